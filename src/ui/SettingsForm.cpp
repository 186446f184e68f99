#include "ui/SettingsForm.h"

#include <algorithm>
#include <cstring>

#include "engine/Arith.h"
#include "engine/BarScales.h"
#include "ui/MainForm.h"

namespace {
constexpr size_t NameLength = sizeof(TInstrument::InstrName);
}  // namespace

std::string NameBoxText(std::string name) {
  name.erase(name.find_last_not_of(' ') + 1);  // npos + 1 is 0: all blanks give ""
  return name;
}

TSettingsForm::TSettingsForm(TEngine& engine, TWaveFormDisplay& display, IScreen& screen)
    : TForm("Instrument Settings"),
      Label2("Instrument Name:"),
      InstrNameEB(""),
      Label1("Instrument Length:"),
      ISLenSB(LengthBarRange.Min, LengthBarRange.Max, LengthBarRange.Position, 1, 4),
      Label3("0.750 sec"),
      Done("Done"),
      Cancel("Cancel"),
      engine_(engine),
      display_(display),
      screen_(screen) {
  ISLenSB.OnChange = [this] { ISLenSBChange(); };
  InstrNameEB.OnChange = [this] { InstrNameEBChange(); };
  Done.OnClick = [this] { DoneClick(); };
  Cancel.OnClick = [this] { CancelClick(); };
}

void TSettingsForm::FormShow() {
  LengthChanged = false;
  SettingsInstrument = engine_.Instrument;
  ISLenSB.SetPosition(SettingsInstrument.InstrLength / MsPerStep);  // the bar clamps it to 1..5000
  // Shown without its padding, so that the box has room for typing; Done pads it again.
  InstrNameEB.SetText(NameBoxText(std::string(SettingsInstrument.InstrName, NameLength)));
}

void TSettingsForm::ISLenSBChange() {
  SettingsInstrument.InstrLength = ISLenSB.Position() * MsPerStep;
  Label3.SetCaption(SecondsText(ISLenSB.Position()));
  LengthChanged = true;
}

void TSettingsForm::InstrNameEBChange() {
  if (InstrNameEB.Text().size() <= NameLength) return;
  screen_.Beep();
  InstrNameEB.SetText(InstrNameEB.Text().substr(0, NameLength));  // runs this handler once more
}

void TSettingsForm::DoneClick() {
  if (LengthChanged) {
    const Extended samples = static_cast<Extended>(ISLenSB.Position()) * SecondsPerStep * engine_.SampleRate;
    AllocateSampleBuffer(engine_, static_cast<int32_t>(Round(samples)));  // also sets SampleCount
    // The old trace no longer stands for the buffer: show the silence that an export would write.
    display_.RedrawWaveForm(engine_);
  }
  Hide();
  const std::string& name = InstrNameEB.Text();
  std::memset(SettingsInstrument.InstrName, ' ', NameLength);
  std::memcpy(SettingsInstrument.InstrName, name.data(), std::min(name.size(), NameLength));
  // Only the dialog's own fields go back: the rest of the record may have been
  // changed in the main window while the dialog was open.
  std::memcpy(engine_.Instrument.InstrName, SettingsInstrument.InstrName, NameLength);
  engine_.Instrument.InstrLength = SettingsInstrument.InstrLength;
}

void TSettingsForm::CancelClick() { Hide(); }
