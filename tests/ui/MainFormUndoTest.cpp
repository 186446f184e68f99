// Undo and redo through the main window's control models: what one step is, the Edit
// menu's texts, and a long random session undone and redone to the byte.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "UiFakes.h"
#include "engine/BarScales.h"
#include "support/TestSupport.h"
#include "ui/Application.h"

namespace {

using namespace std::chrono_literals;

// Everything the main window shows of the instrument, one line per control.
std::vector<std::string> Controls(TMainForm& f) {
  // Builds one text line per control so that a whole window state compares as a single vector. A
  // greyed bar gets a suffix, so an undo that brings back the position but not the enabled state
  // shows up as a difference.
  std::vector<std::string> lines;
  for (TBar bar : AllBars) {
    const TScrollBar& b = f.Bar(bar);
    lines.push_back("bar " + std::to_string(static_cast<int>(bar)) + " at " + std::to_string(b.Position()) +
                    (b.Enabled() ? "" : ", greyed"));
  }
  lines.push_back("OscRGroup " + std::to_string(f.OscRGroup.ItemIndex()));
  lines.push_back("LFORGroup " + std::to_string(f.LFORGroup.ItemIndex()));
  lines.push_back(std::string("ALockBox ") + (f.ALockBox.Checked() ? "checked" : "clear"));
  lines.push_back(std::string("VEnvCB ") + (f.VEnvCB.Checked() ? "checked" : "clear"));
  // Labels are compared by caption, which catches a step that restores a field but leaves the
  // label showing it stale.
  for (TLabel* label : {&f.Label11, &f.Label12, &f.Label15, &f.Label16, &f.InstrNote})
    lines.push_back("label " + label->Caption());
  return lines;
}

// What a step must bring back: the record, the note selection, the tables, the length, the controls.
struct TSnapshot {
  // Record holds the instrument's bytes, so fields that no control shows, such as Reserved1 below,
  // are compared too.
  TBytes Record;
  int Note, Octave, SampleCount;
  TWaveTable Osc, LFO;
  std::vector<std::string> Shown;
};

// The fixture drives the form built by AppTest. history is a reference into that form, and now is
// the clock the history reads, which only Key and Drag move forward.
class MainFormUndoTest : public AppTest {
 protected:
  TUndoHistory& history = form.UndoHistory;
  std::chrono::steady_clock::time_point now{};
  TTempDir dir;
  TScriptedFileDialog openInstrument{InstrumentOpenFilter};
  TScriptedFileDialog saveInstrument{InstrumentSaveFilter};

  // Replacing the history's clock makes burst merging depend on the gaps the tests choose, not on
  // wall time.
  void SetUp() override { history.Clock = [this] { return now; }; }

  // This is aggregate initialisation, so the values must follow TSnapshot's field order.
  TSnapshot Snapshot() {
    return {BytesOf(engine.Instrument), engine.NoteIndex, engine.OctaveIndex, engine.SampleCount,
            engine.OscTable, engine.LFOTable, Controls(form)};
  }
  // EXPECT rather than ASSERT lets one mismatch still report the others, and where names the step
  // in each failure.
  void ExpectSame(const TSnapshot& expected, const std::string& where) {
    const TSnapshot now = Snapshot();
    EXPECT_EQ(now.Record, expected.Record) << where;
    EXPECT_EQ(now.Note, expected.Note) << where;
    EXPECT_EQ(now.Octave, expected.Octave) << where;
    EXPECT_EQ(now.SampleCount, expected.SampleCount) << where;
    EXPECT_TRUE(now.Osc == expected.Osc) << where;
    EXPECT_TRUE(now.LFO == expected.LFO) << where;
    EXPECT_EQ(now.Shown, expected.Shown) << where;
  }
  // A key press on a bar, a while after everything before it.
  void Key(TScrollBar& bar, int position, std::chrono::milliseconds gap = 5s) {
    // The default 5s gap is longer than the pause that splits key bursts, which lies between 900ms
    // and 1500ms in the burst test. Each Key is therefore its own step unless a shorter gap is
    // given.
    now += gap;
    bar.SetPosition(position);
  }
  // The 2s between moves is longer than the key-burst pause, so the moves stay one step only
  // because Press and Release bracket them.
  void Drag(TScrollBar& bar, std::initializer_list<int> positions) {
    now += 5s;
    bar.Press();
    for (int p : positions) {
      now += 2s;  // a slow drag is still one step
      bar.SetPosition(p);
    }
    bar.Release();
  }
  void Save(const std::string& name) {
    saveInstrument.NextName = dir / name;
    ASSERT_TRUE(form.SaveInstrument1Click(saveInstrument));
  }
  // The result of the load is not checked here; a missing file comes back as an exception, as the
  // failed-open test expects.
  void Open(const std::string& name) {
    openInstrument.NextName = dir / name;
    form.LoadInstrument1Click(openInstrument);
  }
};

// A fresh form has both stacks empty, nothing modified, and an Undo caption with no step name.
TEST_F(MainFormUndoTest, StartUpLeavesNothingToUndoAndAnUnmodifiedInstrument) {
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_FALSE(history.Modified());
  EXPECT_EQ(history.UndoCaption(), "&Undo");
}

// Runs each action in turn, saving the state before it, and checks that the action adds exactly
// one step named in the caption. All steps are then undone in reverse, each compared with its
// saved state and Redo caption, and finally all are redone back to the last state.
TEST_F(MainFormUndoTest, EachActionIsOneStepNamedInTheEditMenu) {
  struct Case {
    const char* step;
    std::function<void()> act;
  };
  // Both Note buttons share one name, and so do both Octave buttons, so the caption names the kind
  // of action rather than the button.
  const std::vector<Case> cases = {
      {"Sweep Time", [&] { Drag(form.SweepTimeSB, {10, 20, 30}); }},
      {"Sweep Begin", [&] { Key(form.SweepBgnSB, 9); }},
      {"Sweep End", [&] { Key(form.SweepEndSB, 9); }},
      {"Oscillator Amplification", [&] { Key(form.Amp1SB, 40); }},  // moves both bars under the lock
      {"Amplification Lock", [&] { form.ALockBox.SetChecked(false); }},
      {"Internal Oscillator Amplification", [&] { Key(form.Amp2SB, 70); }},
      {"LFO Speed", [&] { Key(form.LFOFreqSB, 123); }},
      {"LFO Power", [&] { Key(form.LFOPowSB, 77); }},
      {"Attack Time", [&] { Key(form.AttackSB, 500); }},
      {"Decay Time", [&] { Key(form.DecaySB, 100); }},
      {"Filter", [&] { Key(form.FilterSB, 600); }},
      {"Overdrive", [&] { Key(form.OverdriveSB, 60); }},
      {"Oscillator Shape", [&] { form.OscRGroup.SetItemIndex(3); }},
      {"LFO Shape", [&] { form.LFORGroup.SetItemIndex(5); }},
      {"Volume Envelope", [&] { form.VEnvCB.SetChecked(false); }},
      {"Note", [&] { form.IncNote.Click(); }},
      {"Note", [&] { form.DecNote.Click(); }},
      {"Octave", [&] { form.IncOctave.Click(); }},
      {"Octave", [&] { form.DecOctave.Click(); }},
      {"Instrument Settings",
       [&] {
         app.SettingsForm.Show();
         app.SettingsForm.ISLenSB.SetPosition(16);
         app.SettingsForm.InstrNameEB.SetText("Snare");
         app.SettingsForm.Done.Click();
       }},
      {"Synthesizer Setup",
       [&] {
         app.SetupWobbletroneForm.Show();
         app.SetupWobbletroneForm.FilterRG.SetItemIndex(3);
         app.SetupWobbletroneForm.SynFilter.SetChecked(true);
         app.SetupWobbletroneForm.Done.Click();
       }},
      {"Open Instrument",
       [&] {
         // Writes a second instrument into the temporary directory so that Open has a real file to
         // load.
         TInstrument showable = ShowableInstrument();
         WriteBytes(dir / "other.WBT", BytesOf(showable));
         Open("other.WBT");
       }},
      {"New Instrument", [&] { form.NewInstrument1Click(); }},
  };
  std::vector<TSnapshot> before;
  for (const Case& c : cases) {
    before.push_back(Snapshot());
    // Counting steps around each action, rather than checking a fixed total, keeps each case
    // independent of those before it.
    const size_t steps = history.UndoCount();
    c.act();
    EXPECT_EQ(history.UndoCount(), steps + 1) << c.step;
    EXPECT_EQ(history.UndoCaption(), std::string("&Undo ") + c.step);
  }
  const TSnapshot last = Snapshot();
  // The post-decrement in the condition counts from size down to 0 without the unsigned index
  // wrapping.
  for (size_t i = cases.size(); i-- > 0;) {
    form.Undo1Click();
    ExpectSame(before[i], std::string("undo ") + cases[i].step);
    EXPECT_EQ(history.RedoCaption(), std::string("&Redo ") + cases[i].step);
  }
  EXPECT_EQ(history.UndoCaption(), "&Undo");
  // With every step undone, the record matches the start-up instrument byte for byte.
  EXPECT_EQ(BytesOf(engine.Instrument), BytesOf(StartUpInstrument()));
  for (size_t i = 0; i < cases.size(); ++i) form.Redo1Click();
  ExpectSame(last, "redo all");
  EXPECT_EQ(history.RedoCaption(), "&Redo");
}

// Three moves inside one drag make one step. Undo returns the bar to 6 and the sweep time to 750
// with its label, and redo brings back 500000, the value the drag's last position gave.
TEST_F(MainFormUndoTest, ADragIsOneStepAndUndoBringsBackBarLabelAndField) {
  Drag(form.SweepTimeSB, {10, 200, 4000});
  EXPECT_EQ(form.Label15.Caption(), "500.000 sec");
  ASSERT_EQ(history.UndoCount(), 1u);
  form.Undo1Click();
  EXPECT_EQ(form.SweepTimeSB.Position(), 6);
  EXPECT_EQ(form.Label15.Caption(), "0.750 sec");
  EXPECT_EQ(engine.Instrument.SweepTime, 750);
  form.Redo1Click();
  EXPECT_EQ(form.Label15.Caption(), "500.000 sec");
  EXPECT_EQ(engine.Instrument.SweepTime, 500000);
}

// Gaps of 200ms and 900ms merge into the previous step, but 1500ms does not, and a key on another
// bar always starts a step. That gives four steps: 8→11 merged, 12, attack 3 and decay 13. Three
// undos therefore leave 11, and the fourth returns the start position 8.
TEST_F(MainFormUndoTest, KeyBurstsOfOneBarMergeWhileTheyFollowEachOther) {
  Key(form.DecaySB, 9);
  Key(form.DecaySB, 10, 200ms);
  Key(form.DecaySB, 11, 900ms);
  EXPECT_EQ(history.UndoCount(), 1u);
  Key(form.DecaySB, 12, 1500ms);  // after a pause: a new step
  EXPECT_EQ(history.UndoCount(), 2u);
  Key(form.AttackSB, 3, 10ms);    // another bar: a new step
  Key(form.DecaySB, 13, 10ms);    // and the decay again after it: one more
  EXPECT_EQ(history.UndoCount(), 4u);
  form.Undo1Click();
  form.Undo1Click();
  form.Undo1Click();
  EXPECT_EQ(form.DecaySB.Position(), 11);
  form.Undo1Click();
  EXPECT_EQ(form.DecaySB.Position(), 8);
  EXPECT_EQ(form.Label16.Caption(), "Attack: 0.001 sec - Decay: 1.000 sec");
}

// IncOctave and two IncNote give D-5; two undos leave only the octave step, so C-5 with note index
// 0, octave index 5 and NoteFreq 524. The last IncNote reaching C#5 shows the engine's note index
// was restored, not just the label.
TEST_F(MainFormUndoTest, UndoBringsBackTheNoteSelectionAndItsLabel) {
  form.IncOctave.Click();
  form.IncNote.Click();
  form.IncNote.Click();
  EXPECT_EQ(form.InstrNote.Caption(), "D-5");
  form.Undo1Click();
  form.Undo1Click();
  EXPECT_EQ(form.InstrNote.Caption(), "C-5");
  EXPECT_EQ(engine.NoteIndex, 0);
  EXPECT_EQ(engine.OctaveIndex, 5);
  EXPECT_EQ(engine.Instrument.NoteFreq, 524.0f);
  form.IncNote.Click();  // stepping on from the undone selection
  EXPECT_EQ(form.InstrNote.Caption(), "C#5");
}

// Position 8 is 1000 ms, which gives 44100 samples. Undo brings back 750 ms, resizes the buffer to
// 33075 samples (44.1 per ms) and moves the dialog's bar back to 6.
TEST_F(MainFormUndoTest, UndoingTheSettingsDialogBringsBackTheLengthAndTheBuffer) {
  app.SettingsForm.Show();
  app.SettingsForm.ISLenSB.SetPosition(8);
  app.SettingsForm.Done.Click();
  ASSERT_EQ(engine.SampleCount, 44100);
  form.Undo1Click();
  EXPECT_EQ(engine.Instrument.InstrLength, 750);
  EXPECT_EQ(engine.SampleCount, 33075);
  EXPECT_EQ(engine.SampleBuffer.size(), 33075u);
  EXPECT_EQ(app.SettingsForm.ISLenSB.Position(), 6);
  form.Redo1Click();
  EXPECT_EQ(engine.SampleCount, 44100);
}

// Reserved1 and an out-of-range LFOShape check that undo and redo restore bytes no control could
// rebuild. The open also clears the amplification lock, which undo must set again in both the form
// and the engine.
TEST_F(MainFormUndoTest, UndoingOpenBringsBackTheLockAndEveryByte) {
  TInstrument odd = ShowableInstrument();
  odd.Reserved1 = 3.0f;  // a field no control shows
  odd.LFOShape = 200;    // shown as the last item
  WriteBytes(dir / "odd.WBT", BytesOf(odd));
  const TSnapshot start = Snapshot();
  Open("odd.WBT");
  EXPECT_FALSE(form.ALockBox.Checked());
  const TSnapshot opened = Snapshot();
  form.Undo1Click();
  ExpectSame(start, "undo open");
  EXPECT_TRUE(form.ALockBox.Checked());
  EXPECT_EQ(engine.AmpLock, 1);
  form.Redo1Click();
  ExpectSame(opened, "redo open");
  EXPECT_EQ(engine.Instrument.Reserved1, 3.0f);
  EXPECT_EQ(form.LFORGroup.ItemIndex(), 7);
}

// Neither a load that throws nor a cancelled dialog may leave a step or mark the instrument
// modified.
TEST_F(MainFormUndoTest, AFailedOpenAndACancelledDialogAreNoSteps) {
  EXPECT_ANY_THROW(Open("missing.WBT"));
  openInstrument.Cancel = true;
  form.LoadInstrument1Click(openInstrument);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Modified());
}

// Saving an instrument and exporting a sample add no step and leave the Filter step on top.
// Undoing it returns the bar to its start position, 100.
TEST_F(MainFormUndoTest, SavingAndExportingAreNoStepsAndKeepTheHistory) {
  Key(form.FilterSB, 5);
  Save("a.WBT");
  TScriptedFileDialog saveSample{SampleFilter};
  saveSample.NextName = dir / "a.WAV";
  form.SaveAsSample1Click(saveSample);
  EXPECT_EQ(history.UndoCount(), 1u);
  EXPECT_EQ(history.UndoCaption(), "&Undo Filter");
  form.Undo1Click();
  EXPECT_EQ(form.FilterSB.Position(), 100);
}

// After two undos a new key clears the redo stack, so the Redo click does nothing and both bars
// stay at their start positions.
TEST_F(MainFormUndoTest, ANewActionAfterUndoDropsTheStepsToRedo) {
  Key(form.FilterSB, 5);
  Key(form.OverdriveSB, 5);
  form.Undo1Click();
  form.Undo1Click();
  Key(form.LFOPowSB, 1);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.RedoCaption(), "&Redo");
  form.Redo1Click();
  EXPECT_EQ(form.FilterSB.Position(), 100);
  EXPECT_EQ(form.OverdriveSB.Position(), 0);
}

// A long session of random user actions through the models, then everything undone and redone.
TEST_F(MainFormUndoTest, ARandomSessionUndoesToTheStartAndRedoesToTheEnd) {
  // A fixed seed makes the 400 actions the same on every run, so a failure can be reproduced.
  std::mt19937 random(20261213);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  // pick includes both bounds, so this chooses among the first eleven entries of AllBars.
  auto anyBar = [&]() -> TScrollBar& { return form.Bar(AllBars[pick(0, 10)]); };
  auto anyPosition = [&](TScrollBar& bar) { return pick(bar.Min(), bar.Max()); };
  // states holds the start state and then one snapshot for each action that changed something, so
  // states[i] is the state after i steps.
  std::vector<TSnapshot> states{Snapshot()};
  std::vector<std::string> saved;
  int actions = 0;

  for (; actions < 400; ++actions) {
    const size_t steps = history.UndoCount();
    // The last recorded state equals the current one, because actions that change nothing are
    // never pushed.
    const TSnapshot before = states.back();
    switch (pick(0, 11)) {
      case 0: {
        TScrollBar& bar = anyBar();
        Drag(bar, {anyPosition(bar), anyPosition(bar), anyPosition(bar)});
        break;
      }
      case 1: {
        TScrollBar& bar = anyBar();
        Key(bar, bar.Position() + pick(-3, 3));
        Key(bar, bar.Position() + pick(-3, 3), 100ms);  // the same burst
        break;
      }
      case 2: (pick(0, 1) ? form.OscRGroup : form.LFORGroup).SetItemIndex(pick(0, 7)); break;
      case 3: form.ALockBox.SetChecked(!form.ALockBox.Checked()); break;
      case 4: form.VEnvCB.SetChecked(!form.VEnvCB.Checked()); break;
      case 5: {
        TButton* buttons[] = {&form.IncNote, &form.DecNote, &form.IncOctave, &form.DecOctave};
        buttons[pick(0, 3)]->Click();
        break;
      }
      case 6:
        app.SettingsForm.Show();
        app.SettingsForm.ISLenSB.SetPosition(pick(1, 40));
        if (pick(0, 1)) app.SettingsForm.InstrNameEB.SetText("Take " + std::to_string(actions));
        (pick(0, 3) ? app.SettingsForm.Done : app.SettingsForm.Cancel).Click();
        break;
      case 7:
        app.SetupWobbletroneForm.Show();
        app.SetupWobbletroneForm.FilterRG.SetItemIndex(pick(0, 4));
        app.SetupWobbletroneForm.SynFilter.SetChecked(pick(0, 1));
        (pick(0, 3) ? app.SetupWobbletroneForm.Done : app.SetupWobbletroneForm.Cancel).Click();
        break;
      case 8:
        // Three times out of four this case does nothing, which checks that doing nothing adds no
        // step.
        if (pick(0, 3) == 0) form.NewInstrument1Click();
        break;
      case 9:
        saved.push_back("take" + std::to_string(actions) + ".WBT");
        Save(saved.back());
        break;
      case 10:
        // Reopening a file saved from the current state can leave everything as it was; the check
        // below then expects no step.
        if (!saved.empty()) Open(saved[pick(0, static_cast<int>(saved.size()) - 1)]);
        break;
      case 11: {
        TScrollBar& bar = anyBar();  // a drag that ends where it began
        const int start = bar.Position();
        Drag(bar, {anyPosition(bar), start});
        break;
      }
    }
    TSnapshot after = Snapshot();
    // An action counts as a step only if it changed the record, the note, the sample count or the
    // shown controls. A cancel, a save, a drag back to its start or a repeated choice must add
    // nothing.
    const bool changed = after.Record != before.Record || after.Note != before.Note ||
                         after.SampleCount != before.SampleCount || after.Shown != before.Shown;
    ASSERT_EQ(history.UndoCount(), steps + (changed ? 1 : 0)) << "action " << actions;
    if (changed) states.push_back(std::move(after));
  }
  // Makes sure the seed gives enough real steps for the undo and redo walk to test something.
  ASSERT_GT(states.size(), 250u);
  ASSERT_EQ(history.UndoCount(), states.size() - 1);

  // Walks from the last state back to the start, comparing after each undo with states[i].
  for (size_t i = states.size() - 1; i-- > 0;) {
    form.Undo1Click();
    ExpectSame(states[i], "undo to state " + std::to_string(i));
  }
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(BytesOf(engine.Instrument), BytesOf(StartUpInstrument()));
  EXPECT_EQ(Controls(form), states.front().Shown);
  for (size_t i = 1; i < states.size(); ++i) {
    form.Redo1Click();
    ExpectSame(states[i], "redo to state " + std::to_string(i));
  }
  EXPECT_FALSE(history.CanRedo());
}

}  // namespace
