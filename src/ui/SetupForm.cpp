#include "ui/SetupForm.h"

TSetupWobbletroneForm::TSetupWobbletroneForm(TEngine& engine)
    : TForm("Setup Wobbletrone Synthesizer"),
      FilterTab("", {"Filter", "Misc"}, 0),
      Panel1(),
      FilterRG(" Filter Selection ", FilterCaptions, 0),
      Label1("Filter selection will be saved inside the instrument file."),
      SynFilter("Synchronize Filter with Sweep", false),
      Done("Done"),
      Cancel("Cancel"),
      engine_(engine) {
  FilterTab.OnClick = [this] { FilterTabChange(); };
  FilterRG.OnClick = [this] { FilterRGClick(); };
  SynFilter.OnClick = [this] { SynFilterClick(); };
  Done.OnClick = [this] { DoneClick(); };
  Cancel.OnClick = [this] { CancelClick(); };
}

void TSetupWobbletroneForm::FormShow() {
  // Show the filter in effect first (a kind of 5 or more shows as the last item), then
  // take the copy, so the click handlers run by these moves leave no trace in it.
  FilterRG.SetItemIndex(engine_.Instrument.FilterKind);
  SynFilter.SetChecked(engine_.Instrument.FilterSync == 1);
  SetupInstrument = engine_.Instrument;
}

void TSetupWobbletroneForm::FilterRGClick() {
  SetupInstrument.FilterKind = static_cast<uint8_t>(FilterRG.ItemIndex());
}

void TSetupWobbletroneForm::SynFilterClick() { SetupInstrument.FilterSync = SynFilter.Checked() ? 1 : 0; }

void TSetupWobbletroneForm::FilterTabChange() {
  if (FilterTab.ItemIndex() == 0) Panel1.SetVisible(true);
  if (FilterTab.ItemIndex() == 1) Panel1.SetVisible(false);
}

void TSetupWobbletroneForm::DoneClick() {
  // Only the dialog's own fields go back: the rest of the record may have been
  // changed in the main window while the dialog was open.
  engine_.Instrument.FilterKind = SetupInstrument.FilterKind;
  engine_.Instrument.FilterSync = SetupInstrument.FilterSync;
  Hide();
}

void TSetupWobbletroneForm::CancelClick() { Hide(); }
