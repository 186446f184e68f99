// Preview on Change through the form models: which changes preview and after how long,
// one preview per burst, a change during a render, and the mark remembered in the settings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFakes.h"
#include "ui/Application.h"

namespace {

class PreviewOnChangeTest : public AppTest {
 protected:
  TManualTimer timer;
  TTempDir dir;

  void SetUp() override {
    form.SetPreviewTimer(&timer);
    form.PreviewOnChange1Click();  // on
  }
  // Lets the waiting time run out; the number of previews that followed.
  size_t Previews() {
    while (timer.Fire()) {
    }
    return waveOut.Played.size();
  }
};

TEST(PreviewOnChangeOff, NothingIsPreviewedWhileTheMarkIsOff) {
  FakeWavePlayer waveOut;
  FakeScreen screen;
  TWobbletrone app{waveOut, screen, DesktopColor};
  TManualTimer timer;
  app.MainForm.SetPreviewTimer(&timer);
  EXPECT_FALSE(app.MainForm.PreviewOnChange1.Checked());
  app.MainForm.OscRGroup.SetItemIndex(1);
  app.MainForm.FilterSB.SetPosition(5);
  EXPECT_EQ(timer.Starts, 0);
  EXPECT_TRUE(waveOut.Played.empty());
}

TEST_F(PreviewOnChangeTest, EachKindOfStepPreviewsOnceAtOnceAndKeysAfterTheirPause) {
  TInstrument other = ShowableInstrument();
  WriteBytes(dir / "other.WBT", BytesOf(other));
  TScriptedFileDialog open{InstrumentOpenFilter};
  open.NextName = dir / "other.WBT";
  struct Case {
    const char* what;
    std::function<void()> act;
    int32_t delay;
  };
  const std::vector<Case> cases = {
      {"a radio choice", [&] { form.OscRGroup.SetItemIndex(1); }, 0},
      {"a check box", [&] { form.VEnvCB.SetChecked(false); }, 0},
      {"a note step", [&] { form.IncNote.Click(); }, 0},
      {"a key on a bar", [&] { form.FilterSB.SetPosition(7); }, 250},
      {"a drag, on its release",
       [&] {
         form.SweepTimeSB.Press();
         form.SweepTimeSB.SetPosition(9);
         form.SweepTimeSB.SetPosition(12);
         EXPECT_EQ(timer.Running, false);  // nothing while the bar is held
         form.SweepTimeSB.Release();
       },
       0},
      {"the settings dialog's Done",
       [&] {
         app.SettingsForm.Show();
         app.SettingsForm.InstrNameEB.SetText("Lead");
         app.SettingsForm.Done.Click();
       },
       0},
      {"New Instrument", [&] { form.NewInstrument1Click(); }, 0},
      {"Open Instrument", [&] { form.LoadInstrument1Click(open); }, 0},
      {"an undo", [&] { form.Undo1Click(); }, 0},
      {"a redo", [&] { form.Redo1Click(); }, 0},
  };
  size_t previews = 0;
  for (const Case& c : cases) {
    c.act();
    EXPECT_TRUE(timer.Running) << c.what;
    EXPECT_EQ(timer.Delay, c.delay) << c.what;
    EXPECT_EQ(Previews(), ++previews) << c.what;
  }
  // Each preview played the sample of the instrument as it stood.
  EXPECT_EQ(waveOut.Played.back().size(), static_cast<size_t>(app.Engine.SampleCount) * 2);
}

TEST_F(PreviewOnChangeTest, ABurstOfKeysPreviewsOnceAfterTheLastAndAChangeWithoutSoundNotAtAll) {
  for (int p = 2; p <= 9; ++p) form.OverdriveSB.SetPosition(p);
  EXPECT_EQ(timer.Starts, 8);  // each key waits again
  EXPECT_EQ(Previews(), 1u);
  form.ALockBox.SetChecked(false);  // a step, but the sound stays the same
  EXPECT_EQ(Previews(), 1u);
  EXPECT_EQ(form.UndoHistory.UndoCaption(), "&Undo Amplification Lock");
}

TEST_F(PreviewOnChangeTest, APreviewTakesInTheChangesWaitingForTheirs) {
  form.FilterSB.SetPosition(7);
  ASSERT_TRUE(timer.Running);
  form.Preview.Click();
  EXPECT_FALSE(timer.Running);
  EXPECT_EQ(Previews(), 1u);
}

TEST_F(PreviewOnChangeTest, AChangeDuringARenderIsPreviewedOnceAfterItAsItStandsThen) {
  form.OscRGroup.SetItemIndex(1);
  bool once = false;
  waveOut.OnPlay = [&] {
    if (once) return;
    once = true;
    // While the first preview still renders: two more changes, and their time runs out.
    form.LFORGroup.SetItemIndex(1);
    form.LFOPowSB.SetPosition(90);
    while (timer.Fire()) {
    }
  };
  EXPECT_EQ(Previews(), 2u);
  EXPECT_FALSE(timer.Running);
  // The second sample was rendered with both changes.
  const std::vector<char> second = waveOut.Played[1];
  form.Preview.Click();
  EXPECT_EQ(waveOut.Played[2], second);
}

TEST_F(PreviewOnChangeTest, NothingIsPreviewedOnceTheWindowClosed) {
  form.FilterSB.SetPosition(7);
  form.FormClose();
  EXPECT_FALSE(timer.Running);
  form.OverdriveSB.SetPosition(7);
  EXPECT_FALSE(timer.Running);
  EXPECT_TRUE(waveOut.Played.empty());
}

TEST(PreviewOnChangeSettings, TheMarkIsRememberedAndAnythingUnknownMeansOff) {
  struct Case {
    std::vector<std::string> stored;
    bool checked;
  };
  const Case cases[] = {
      {{}, false},          {{"true"}, true},        {{"false"}, false},
      {{"yes"}, false},     {{"true", "true"}, false}, {{""}, false},
  };
  for (const Case& c : cases) {
    FakeWavePlayer waveOut;
    FakeScreen screen;
    TWobbletrone app{waveOut, screen, DesktopColor};
    TMapStore store;
    if (!c.stored.empty()) store.Map["PreviewOnChange"] = c.stored;
    app.MainForm.SetSettings(&store);
    EXPECT_EQ(app.MainForm.PreviewOnChange1.Checked(), c.checked) << testing::PrintToString(c.stored);
    app.MainForm.PreviewOnChange1Click();
    EXPECT_EQ(store.Map["PreviewOnChange"], std::vector<std::string>{c.checked ? "false" : "true"});
  }
}

}  // namespace
