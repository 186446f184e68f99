// Unsaved changes on real widgets: the modified mark in the title, and Quit, the close
// box, New and Open asking about a modified instrument, with each answer; one look at the
// real question box.
#include <gtest/gtest.h>

#include <algorithm>

#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include "QtFakes.h"
#include "files/InstrumentFile.h"
#include "support/TestSupport.h"
#include "ui/qt/SaveQuestion.h"

namespace {

enum class TCommand { Quit, CloseBox, New, Open };

struct TCase {
  TCommand command;
  bool modified;
  TSaveAnswer answer;
};

std::ostream& operator<<(std::ostream& out, const TCase& c) {
  const char* commands[] = {"Quit", "CloseBox", "New", "Open"};
  const char* answers[] = {"Save", "Discard", "Cancel"};
  return out << commands[static_cast<int>(c.command)] << (c.modified ? " modified " : " clean ")
             << answers[static_cast<int>(c.answer)];
}

class UnsavedChangesTest : public ProgramTest, public testing::WithParamInterface<TCase> {
 protected:
  QString Title() { return program.MainWindow.windowHandle()->title(); }
  void Modify() {
    QScrollBar* filter = Control<QScrollBar>("FilterSB");
    QTest::mouseClick(filter, Qt::LeftButton, {}, QPoint(filter->width() - 4, filter->height() / 2));
  }
  TTempDir dir;
};

TEST_F(UnsavedChangesTest, TheTitleCarriesTheModifiedMarkUntilSavedOrUndone) {
  EXPECT_EQ(Title(), "Wobbletrone 0.5alpha");
  Modify();
  EXPECT_EQ(Title(), "Wobbletrone 0.5alpha*");
  QTest::keyClick(&program.MainWindow, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Title(), "Wobbletrone 0.5alpha");
  Modify();
  saveInstrument.Cancel = false;
  // The name is given without an extension, and the file appears as "saved.WBT", so the save adds
  // the extension.
  saveInstrument.NextName = dir / "saved";
  QTest::keyClick(&program.MainWindow, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(Title(), "Wobbletrone 0.5alpha");
  EXPECT_EQ(ReadBytes(dir / "saved.WBT"), BytesOf(engine.Instrument));
  EXPECT_EQ(Action("Undo1")->text(), "&Undo Filter");  // saving keeps the history
}

TEST_P(UnsavedChangesTest, AsksAboutAModifiedInstrumentAndFollowsTheAnswer) {
  const TCase c = GetParam();
  saveQuestion.Answer = c.answer;
  saveInstrument.Cancel = false;
  saveInstrument.NextName = dir / "kept.WBT";
  openInstrument.Cancel = false;
  openInstrument.NextName = dir / "other.WBT";
  // The file to open holds the showable record, whose filter value 321 tells an opened file apart
  // from a new one (100) and a modified one (101).
  SaveInstrumentFile(openInstrument.NextName, ShowableInstrument());
  if (c.modified) Modify();
  // Taken after Modify, so a Save answer must write exactly the modified record.
  const TBytes before = BytesOf(engine.Instrument);

  switch (c.command) {
    case TCommand::Quit: QTest::keyClick(&program.MainWindow, Qt::Key_Q, Qt::ControlModifier); break;
    case TCommand::CloseBox: program.MainWindow.close(); break;
    case TCommand::New: Action("NewInstrument1")->trigger(); break;
    case TCommand::Open: Action("LoadInstrument1")->trigger(); break;
  }

  // A clean instrument is never asked about, so its scripted answer cannot stop the command; only
  // Cancel on a modified instrument does.
  const bool goesOn = !c.modified || c.answer != TSaveAnswer::Cancel;
  EXPECT_EQ(saveQuestion.Asked, c.modified ? 1 : 0);
  const bool saved = c.modified && c.answer == TSaveAnswer::Save;
  // kept.WBT may appear only for Save on a modified instrument; the dialog named it, so no other
  // path writes it.
  EXPECT_EQ(Exists(dir / "kept.WBT"), saved);
  if (saved) {
    EXPECT_EQ(ReadBytes(dir / "kept.WBT"), before);
  }
  switch (c.command) {
    case TCommand::Quit:
    case TCommand::CloseBox:
      EXPECT_EQ(program.MainWindow.isVisible(), !goesOn);
      EXPECT_EQ(engine.SampleBuffer.empty(), goesOn);  // released only when the window closed
      break;
    case TCommand::New:
      // A click on Modify's arrow moves the filter bar from 100 to 101; New brings it back to 100.
      EXPECT_EQ(Control<QScrollBar>("FilterSB")->value(), goesOn ? 100 : 101);
      break;
    case TCommand::Open:
      // The open dialog runs only after the question, so a cancelled question never shows it.
      EXPECT_EQ(openInstrument.Executions, goesOn ? 1 : 0);
      EXPECT_EQ(Control<QScrollBar>("FilterSB")->value(), goesOn ? 321 : 101);
      break;
  }
  const bool closes = c.command == TCommand::Quit || c.command == TCommand::CloseBox;
  // A closed window's title is not checked.
  if (!closes || !goesOn) {
    EXPECT_EQ(Title(), goesOn ? "Wobbletrone 0.5alpha" : "Wobbletrone 0.5alpha*");
  }
  EXPECT_TRUE(errorBox.Texts.empty());
}

// Four commands, two states and three answers give 24 cases. The clean ones repeat across answers,
// so each answer is seen to be ignored there.
std::vector<TCase> AllCases() {
  std::vector<TCase> cases;
  for (TCommand command : {TCommand::Quit, TCommand::CloseBox, TCommand::New, TCommand::Open})
    for (bool modified : {false, true})
      for (TSaveAnswer answer : {TSaveAnswer::Save, TSaveAnswer::Discard, TSaveAnswer::Cancel})
        cases.push_back({command, modified, answer});
  return cases;
}
INSTANTIATE_TEST_SUITE_P(EachCommand, UnsavedChangesTest, testing::ValuesIn(AllCases()));

// The save dialog's Cancel stays true from ProgramTest's constructor, so Save opens the dialog
// once, it cancels, and Quit stops.
TEST_F(UnsavedChangesTest, ASaveThatIsCancelledKeepsTheWindowOpen) {
  Modify();
  saveQuestion.Answer = TSaveAnswer::Save;  // the save dialog cancels
  QTest::keyClick(&program.MainWindow, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(program.MainWindow.isVisible());
  EXPECT_EQ(saveInstrument.Executions, 1);
  EXPECT_EQ(Title(), "Wobbletrone 0.5alpha*");
}

// The real box, driven once from a timer: its caption, text, buttons, and Escape as Cancel.
TEST(SaveQuestionBox, AsksWithSaveDiscardAndCancel) {
  TMessageSaveQuestion question;
  QString caption, text;
  QList<QMessageBox::StandardButton> buttons;
  // A zero-delay timer fires inside the modal box's own event loop, started by AskSaveChanges.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    caption = box->windowTitle();
    text = box->text();
    for (QAbstractButton* button : box->buttons()) buttons << box->standardButton(button);
    QTest::keyClick(box, Qt::Key_Escape);
  });
  EXPECT_EQ(question.AskSaveChanges(), TSaveAnswer::Cancel);
  EXPECT_EQ(caption, "Wobbletrone SoftSynth");
  EXPECT_EQ(text, "Save changes to the instrument?");
  // Sorted because the box may lay its buttons out in any order. The expected list is in ascending
  // enum value.
  std::sort(buttons.begin(), buttons.end());
  EXPECT_EQ(buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Save, QMessageBox::Cancel,
                                                          QMessageBox::Discard}));
}

}  // namespace
