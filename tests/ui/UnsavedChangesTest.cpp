// The question before a modified instrument is lost: when New, Open and closing ask it,
// and what each answer does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFakes.h"
#include "files/InOutError.h"
#include "ui/Application.h"

namespace {

// The form gets the scripted question and save dialog. other.WBT holds ShowableInstrument, so an
// open loads values that differ from the modified ones, with filter position 321 against 555.
class UnsavedChangesTest : public AppTest {
 protected:
  TTempDir dir;
  TScriptedSaveQuestion question;
  TScriptedFileDialog saveInstrument{InstrumentSaveFilter};
  TScriptedFileDialog openInstrument{InstrumentOpenFilter};

  void SetUp() override {
    form.SetSaveQuestion(&question, &saveInstrument);
    saveInstrument.NextName = dir / "saved.WBT";
    TInstrument other = ShowableInstrument();
    WriteBytes(dir / "other.WBT", BytesOf(other));
    openInstrument.NextName = dir / "other.WBT";
  }
  // Moving the filter scroll bar records an undo step, and 555 differs from the new instrument's
  // position of 100.
  void Modify() { form.FilterSB.SetPosition(555); }
};

// The modified mark follows the save point. Redo and then save is clean, undoing the step after
// the save is clean again, and undoing past the save is modified once more.
TEST_F(UnsavedChangesTest, ModifiedAfterAStepUntilSavedAndCleanWhenUndoneToTheSave) {
  EXPECT_FALSE(form.UndoHistory.Modified());
  Modify();
  EXPECT_TRUE(form.UndoHistory.Modified());
  form.Undo1Click();
  EXPECT_FALSE(form.UndoHistory.Modified());
  form.Redo1Click();
  ASSERT_TRUE(form.SaveInstrument1Click(saveInstrument));
  EXPECT_FALSE(form.UndoHistory.Modified());
  form.OverdriveSB.SetPosition(3);
  EXPECT_TRUE(form.UndoHistory.Modified());
  form.Undo1Click();
  EXPECT_FALSE(form.UndoHistory.Modified());
  form.Undo1Click();  // before the save
  EXPECT_TRUE(form.UndoHistory.Modified());
}

// New and Open are undoable steps, yet each leaves the instrument unmodified. Undoing the open
// gives a state that no file holds.
TEST_F(UnsavedChangesTest, NewAndOpenStartUnmodifiedAndCanBeUndone) {
  Modify();
  question.Answer = TSaveAnswer::Discard;
  form.NewInstrument1Click();
  EXPECT_FALSE(form.UndoHistory.Modified());
  EXPECT_EQ(form.UndoHistory.UndoCaption(), "&Undo New Instrument");
  form.LoadInstrument1Click(openInstrument);
  EXPECT_FALSE(form.UndoHistory.Modified());
  EXPECT_EQ(form.UndoHistory.UndoCaption(), "&Undo Open Instrument");
  form.Undo1Click();
  EXPECT_TRUE(form.UndoHistory.Modified());  // no longer what the file holds
}

// Each command on a clean and a modified instrument, with each answer.
TEST_F(UnsavedChangesTest, EachCommandAsksOnlyForAModifiedInstrumentAndFollowsTheAnswer) {
  // Each case lists whether the question is asked, whether the command goes on and whether a file
  // is written. On a clean instrument the answer is Cancel but is never asked, so the command
  // still goes on. A Save answer whose file dialog is cancelled stops the command.
  enum TCommand { Close, New, Open };
  enum TSave { Saves, SaveCancelled };
  struct Case {
    TCommand command;
    bool modified;
    TSaveAnswer answer;
    TSave save;
    bool asked, goesOn, written;
  };
  const Case cases[] = {
      {Close, false, TSaveAnswer::Cancel, Saves, false, true, false},
      {Close, true, TSaveAnswer::Save, Saves, true, true, true},
      {Close, true, TSaveAnswer::Save, SaveCancelled, true, false, false},
      {Close, true, TSaveAnswer::Discard, Saves, true, true, false},
      {Close, true, TSaveAnswer::Cancel, Saves, true, false, false},
      {New, false, TSaveAnswer::Cancel, Saves, false, true, false},
      {New, true, TSaveAnswer::Save, Saves, true, true, true},
      {New, true, TSaveAnswer::Save, SaveCancelled, true, false, false},
      {New, true, TSaveAnswer::Discard, Saves, true, true, false},
      {New, true, TSaveAnswer::Cancel, Saves, true, false, false},
      {Open, false, TSaveAnswer::Cancel, Saves, false, true, false},
      {Open, true, TSaveAnswer::Save, Saves, true, true, true},
      {Open, true, TSaveAnswer::Save, SaveCancelled, true, false, false},
      {Open, true, TSaveAnswer::Discard, Saves, true, true, false},
      {Open, true, TSaveAnswer::Cancel, Saves, true, false, false},
  };
  // Each case gets a fresh application, question and dialogs, so no history or counts carry over
  // between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "command " << c.command << " modified " << c.modified << " answer "
                                    << static_cast<int>(c.answer) << " save " << c.save);
    FakeWavePlayer wave;
    FakeScreen screen2;
    TWobbletrone fresh{wave, screen2, DesktopColor};
    TMainForm& f = fresh.MainForm;
    TScriptedSaveQuestion ask;
    ask.Answer = c.answer;
    TScriptedFileDialog save{InstrumentSaveFilter};
    // The case index from pointer arithmetic names the file, for example case 2 gives case2.WBT,
    // so a file left by an earlier case cannot pass the written check.
    save.NextName = dir / ("case" + std::to_string(&c - cases) + ".WBT");
    save.Cancel = c.save == SaveCancelled;
    TScriptedFileDialog open{InstrumentOpenFilter};
    open.NextName = dir / "other.WBT";
    f.SetSaveQuestion(&ask, &save);
    if (c.modified) f.FilterSB.SetPosition(555);
    // The snapshot is taken after the modification, so a written file must hold the modified
    // instrument.
    const TBytes before = BytesOf(fresh.Engine.Instrument);

    bool wentOn = false;
    switch (c.command) {
      case Close: wentOn = f.FormCloseQuery(); break;
      case New:
        f.NewInstrument1Click();
        // NewInstrument1Click returns nothing, so the top undo caption shows whether it went on;
        // when it stops, the filter change is still on top.
        wentOn = f.UndoHistory.UndoCaption() == "&Undo New Instrument";
        break;
      case Open:
        f.LoadInstrument1Click(open);
        wentOn = f.UndoHistory.UndoCaption() == "&Undo Open Instrument";
        EXPECT_EQ(open.Executions, wentOn ? 1 : 0);  // the file dialog comes after the question
        break;
    }
    EXPECT_EQ(ask.Asked, c.asked ? 1 : 0);
    EXPECT_EQ(wentOn, c.goesOn);
    EXPECT_EQ(Exists(save.NextName), c.written);
    if (c.written) {
      EXPECT_EQ(ReadBytes(save.NextName), before);  // the instrument as it was
    }
    if (!c.goesOn) {
      EXPECT_EQ(BytesOf(fresh.Engine.Instrument), before);
      EXPECT_TRUE(f.UndoHistory.Modified());
    }
  }
}

// Saving into a folder that does not exist throws EInOutError out of both New and the close query.
// The instrument stays unchanged and still modified.
TEST_F(UnsavedChangesTest, AFailedSaveStopsTheCommandWithItsError) {
  Modify();
  question.Answer = TSaveAnswer::Save;
  saveInstrument.NextName = dir / "no such folder/x.WBT";
  const TBytes before = BytesOf(app.Engine.Instrument);
  EXPECT_THROW(form.NewInstrument1Click(), EInOutError);
  EXPECT_EQ(BytesOf(app.Engine.Instrument), before);
  EXPECT_THROW(form.FormCloseQuery(), EInOutError);
  EXPECT_TRUE(form.UndoHistory.Modified());
}

// Opening by name asks the same question. Cancel keeps 555, and Discard loads other.WBT with its
// 321.
TEST_F(UnsavedChangesTest, AnOpenNamedElsewhereAsksToo) {
  Modify();
  question.Answer = TSaveAnswer::Cancel;
  form.OpenInstrumentNamed(openInstrument, dir / "other.WBT");
  EXPECT_EQ(question.Asked, 1);
  EXPECT_EQ(form.FilterSB.Position(), 555);
  question.Answer = TSaveAnswer::Discard;
  form.OpenInstrumentNamed(openInstrument, dir / "other.WBT");
  EXPECT_EQ(form.FilterSB.Position(), 321);
}

TEST_F(UnsavedChangesTest, AnExampleAsksAsOpenDoes) {
  Modify();
  question.Answer = TSaveAnswer::Cancel;
  form.Example1Click(dir / "other.WBT");
  EXPECT_EQ(question.Asked, 1);
  EXPECT_EQ(form.FilterSB.Position(), 555);
  question.Answer = TSaveAnswer::Discard;
  form.Example1Click(dir / "other.WBT");
  EXPECT_EQ(form.FilterSB.Position(), 321);
  EXPECT_FALSE(form.UndoHistory.Modified());
}

// With no question and no save dialog, closing goes on and New resets to 100 without asking.
TEST_F(UnsavedChangesTest, WithoutAQuestionNothingIsAsked) {
  form.SetSaveQuestion(nullptr, nullptr);
  Modify();
  EXPECT_TRUE(form.FormCloseQuery());
  form.NewInstrument1Click();
  EXPECT_EQ(form.FilterSB.Position(), 100);
}

}  // namespace
