// The synthesizer setup dialog: filter kind and sync on a scratch copy.
#include <gtest/gtest.h>

#include "UiFakes.h"
#include "ui/Application.h"

namespace {

// Builds the whole application over the fake wave player and screen. setup and engine are
// references into app, so they must stay declared after it, because members are initialised in
// declaration order.
class SetupTest : public ::testing::Test {
 protected:
  FakeWavePlayer waveOut;
  FakeScreen screen;
  TWobbletrone app{waveOut, screen, DesktopColor};
  TSetupWobbletroneForm& setup = app.SetupWobbletroneForm;
  TEngine& engine = app.Engine;
};

TEST_F(SetupTest, BuiltHiddenWithItsControls) {
  EXPECT_EQ(setup.Caption(), "Setup Wobbletrone Synthesizer");
  EXPECT_FALSE(setup.Visible());
  EXPECT_EQ(setup.FilterTab.Items(), (std::vector<std::string>{"Filter", "Misc"}));
  EXPECT_EQ(setup.FilterTab.ItemIndex(), 0);
  EXPECT_EQ(setup.FilterRG.Caption(), " Filter Selection ");
  EXPECT_EQ(setup.FilterRG.Items(),
            (std::vector<std::string>{"Inertial Filter", "Delta Filter", "LowPass", "HiPass", "Algorithm #4"}));
  EXPECT_EQ(setup.FilterRG.ItemIndex(), 0);
  EXPECT_EQ(setup.Label1.Caption(), "Filter selection will be saved inside the instrument file.");
  EXPECT_EQ(setup.SynFilter.Caption(), "Synchronize Filter with Sweep");
  EXPECT_FALSE(setup.SynFilter.Checked());
  EXPECT_TRUE(setup.Panel1.Visible());
}

TEST_F(SetupTest, ShowsTheFilterInEffect) {
  setup.Show();
  EXPECT_EQ(setup.FilterRG.ItemIndex(), 1);  // the default instrument's Delta filter
  EXPECT_FALSE(setup.SynFilter.Checked());
  setup.Done.Click();
  EXPECT_EQ(engine.Instrument.FilterKind, 1);
  EXPECT_EQ(engine.Instrument.FilterSync, 0);
}

TEST_F(SetupTest, DoneWithoutAClickKeepsTheInstrumentsOwnValues) {
  // Kinds above 4 show as the last button, so 9, 5 and 255 show index 4. Any sync other than 1,
  // such as 2 or 7, shows unchecked. A Done with no clicks must still write back the raw values,
  // so 9 stays 9 rather than becoming 4.
  const std::pair<uint8_t, uint8_t> cases[] = {{9, 1}, {5, 2}, {255, 0}, {0, 1}, {4, 7}};
  for (const auto& [kind, sync] : cases) {
    engine.Instrument.FilterKind = kind;
    engine.Instrument.FilterSync = sync;
    setup.Show();
    EXPECT_EQ(setup.FilterRG.ItemIndex(), std::min<int>(kind, 4));
    EXPECT_EQ(setup.SynFilter.Checked(), sync == 1);
    setup.Done.Click();
    EXPECT_EQ(engine.Instrument.FilterKind, kind);
    EXPECT_EQ(engine.Instrument.FilterSync, sync);
  }
}

// Done writes the selected index and the check box (1 when checked, 0 when not). The second round
// changes only the check box, so the kind stays at 3.
TEST_F(SetupTest, ChosenFilterAndSyncGoBackOnDone) {
  setup.Show();
  setup.FilterRG.SetItemIndex(3);
  setup.SynFilter.SetChecked(true);
  setup.Done.Click();
  EXPECT_FALSE(setup.Visible());
  EXPECT_EQ(engine.Instrument.FilterKind, 3);
  EXPECT_EQ(engine.Instrument.FilterSync, 1);

  setup.Show();
  setup.SynFilter.SetChecked(false);
  setup.Done.Click();
  EXPECT_EQ(engine.Instrument.FilterSync, 0);
  EXPECT_EQ(engine.Instrument.FilterKind, 3);
}

// BytesOf compares the whole record byte for byte, so Cancel must change no field at all, not only
// the filter ones.
TEST_F(SetupTest, CancelLeavesTheInstrument) {
  const auto record = BytesOf(engine.Instrument);
  setup.Show();
  setup.FilterRG.SetItemIndex(3);
  setup.Cancel.Click();
  EXPECT_FALSE(setup.Visible());
  EXPECT_EQ(BytesOf(engine.Instrument), record);
  EXPECT_EQ(setup.FilterRG.ItemIndex(), 3);  // still shows what the user chose
}

// The main window and the settings dialog change other fields while the setup copy is open. Done
// must write back only the filter fields, or it would overwrite those edits with the values copied
// at Show.
TEST_F(SetupTest, DoneKeepsMainWindowEditsMadeWhileOpen) {
  setup.Show();
  app.MainForm.FilterSB.SetPosition(321);
  app.MainForm.SweepEndSB.SetPosition(90);
  app.SettingsForm.Show();
  app.SettingsForm.ISLenSB.SetPosition(16);
  app.SettingsForm.Done.Click();
  setup.FilterRG.SetItemIndex(4);
  setup.Done.Click();
  EXPECT_EQ(engine.Instrument.FilterKind, 4);
  EXPECT_EQ(engine.Instrument.FilterValue, 321);
  EXPECT_EQ(engine.Instrument.SweepEnd, 90);
  EXPECT_EQ(engine.Instrument.InstrLength, 2000);  // agrees with the buffer the settings dialog made
  // The engine's sample count is checked with the instrument length, so Done must leave the buffer
  // the settings dialog made as it is.
  EXPECT_EQ(engine.SampleCount, 88200);
}

// Panel1 is visible only on tab 0, and a tab chosen before Show is not reset by Show.
TEST_F(SetupTest, TabsShowAndHideTheFilterPanel) {
  setup.FilterTab.SetItemIndex(1);
  EXPECT_FALSE(setup.Panel1.Visible());
  setup.Show();
  EXPECT_EQ(setup.FilterTab.ItemIndex(), 1);  // opens again on the tab it was left on
  EXPECT_FALSE(setup.Panel1.Visible());
  setup.FilterTab.SetItemIndex(0);
  EXPECT_TRUE(setup.Panel1.Visible());
}

// A second Show on an open dialog must not copy from the engine again. The engine's kind is now 0,
// but both the radio group and the scratch SetupInstrument keep the chosen 2.
TEST_F(SetupTest, ShowingAnOpenDialogTakesNoNewCopy) {
  setup.Show();
  setup.FilterRG.SetItemIndex(2);
  engine.Instrument.FilterKind = 0;
  setup.Show();
  EXPECT_EQ(setup.FilterRG.ItemIndex(), 2);
  EXPECT_EQ(setup.SetupInstrument.FilterKind, 2);
}

}  // namespace
