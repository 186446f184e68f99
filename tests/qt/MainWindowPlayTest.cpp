// The Play menu and keyboard notes on real widgets: Preview and Stop Sound with their keys,
// the tracker keys by scan code and by key code, the keys that keep their meaning, and a
// missing sound output told once.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "QtFakes.h"
#include "ui/qt/PaintBoxWidget.h"

namespace {

// A key press as X11 delivers it: the key code of the place on the keyboard as scan code.
bool PressKey(QWidget* target, uint32_t scanCode, int key, const QString& text,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text, autoRepeat);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, scanCode, 0, 0, text, autoRepeat);
  QApplication::sendEvent(target, &release);
  return press.isAccepted();
}

class PlayMenuTest : public ProgramTest {
 protected:
  QString NoteLabel() { return Control<QLabel>("InstrNote")->text(); }
};

TEST_F(PlayMenuTest, F5PreviewsAndEscapeStopsAtOnce) {
  QTest::keyClick(&program.MainWindow, Qt::Key_F5);
  QTest::keyClick(&program.MainWindow, Qt::Key_F5);
  ASSERT_EQ(device.Writes.size(), 2u);  // the second copy is queued behind the first
  EXPECT_EQ(program.WaveOut().QueuedBlocks().size(), 2u);
  EXPECT_TRUE(program.WaveOut().Playing());

  QTest::keyClick(&program.MainWindow, Qt::Key_Escape);
  EXPECT_EQ(device.Resets, 1);
  EXPECT_FALSE(program.WaveOut().Playing());
  EXPECT_TRUE(program.WaveOut().QueuedBlocks().empty());
  EXPECT_EQ(device.Closes, 0);  // still open: the next Preview sounds
  Action("Preview1")->trigger();
  EXPECT_EQ(device.Writes.size(), 3u);
  Action("StopSound1")->trigger();
  EXPECT_EQ(device.Resets, 2);
  EXPECT_TRUE(program.WaveOut().QueuedBlocks().empty());
  EXPECT_TRUE(errorBox.Texts.empty());
}

TEST_F(PlayMenuTest, TrackerKeysPlayTheirNotesWhereverTheFocusIsInTheWindow) {
  const struct {
    QWidget* focus;
    uint32_t scanCode;
    int key;  // what a French layout calls that key
    const char* text;
    const char* label;
  } presses[] = {
      {Control<QPushButton>("Preview"), 52, Qt::Key_W, "w", "C-4"},
      {Control<QScrollBar>("FilterSB"), 25, Qt::Key_Z, "z", "D-5"},  // from octave 4: the rows stay put
      {Control<QPushButton>("IncNote"), 58, Qt::Key_Comma, ",", "B-4"},
      {&program.MainWindow, 33, Qt::Key_P, "p", "E-6"},
  };
  size_t writes = device.Writes.size();
  for (const auto& p : presses) {
    p.focus->setFocus();
    EXPECT_TRUE(PressKey(p.focus, p.scanCode, p.key, p.text)) << p.label;
    EXPECT_EQ(NoteLabel(), p.label);
    EXPECT_EQ(QString::fromStdString(form.InstrNote.Caption()), p.label);
    EXPECT_EQ(device.Writes.size(), ++writes) << p.label;  // one Preview for each press
  }
  EXPECT_EQ(engine.Instrument.NoteFreq, 1320.0f);
  EXPECT_EQ(engine.NoteIndex, 4);
  EXPECT_EQ(engine.OctaveIndex, 6);
  EXPECT_TRUE(errorBox.Texts.empty());
}

TEST_F(PlayMenuTest, WithoutAScanCodeTheKeyCodeDecides) {
  // The offscreen platform gives no scan codes, as QTest's own key clicks show.
  Control<QPushButton>("Preview")->setFocus();
  QTest::keyClick(&program.MainWindow, Qt::Key_Q);
  EXPECT_EQ(NoteLabel(), "C-5");
  EXPECT_EQ(engine.Instrument.NoteFreq, 524.0f);
  QTest::keyClick(Control<QPushButton>("Preview"), Qt::Key_7);
  EXPECT_EQ(NoteLabel(), "A#5");
  EXPECT_EQ(device.Writes.size(), 2u);
}

TEST_F(PlayMenuTest, ShortcutsRepeatsAndTheMenuSwitchLeaveTheNoteAlone) {
  QWidget* preview = Control<QPushButton>("Preview");
  preview->setFocus();
  PressKey(preview, 52, Qt::Key_Z, "\x1a", Qt::ControlModifier);
  PressKey(preview, 52, Qt::Key_Z, "", Qt::AltModifier);
  PressKey(preview, 52, Qt::Key_Z, "z", Qt::NoModifier, true);  // a held key's repeat
  EXPECT_EQ(NoteLabel(), "C-4");
  EXPECT_TRUE(device.Writes.empty());

  QAction* keyboardNotes = Action("KeyboardNotes1");
  EXPECT_TRUE(keyboardNotes->isCheckable());
  EXPECT_TRUE(keyboardNotes->isChecked());
  keyboardNotes->trigger();
  EXPECT_FALSE(keyboardNotes->isChecked());
  EXPECT_FALSE(form.KeyboardNotes1.Checked());
  EXPECT_FALSE(PressKey(preview, 24, Qt::Key_Q, "q"));
  EXPECT_EQ(NoteLabel(), "C-4");
  EXPECT_TRUE(device.Writes.empty());
  keyboardNotes->trigger();
  EXPECT_TRUE(PressKey(preview, 24, Qt::Key_Q, "q"));
  EXPECT_EQ(NoteLabel(), "C-5");

  // The shortcuts themselves still work: Ctrl+Z takes the note back, Ctrl+O asks for a file.
  QTest::keyClick(&program.MainWindow, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(NoteLabel(), "C-4");
  QTest::keyClick(&program.MainWindow, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(openInstrument.Executions, 1);
}

TEST_F(PlayMenuTest, KeysTypedIntoTheNameBoxStayText) {
  Action("InstrumentSettings1")->trigger();
  auto* name = program.SettingsDialog.findChild<QLineEdit*>("InstrNameEB");
  ASSERT_NE(name, nullptr);
  name->setFocus();
  name->selectAll();
  PressKey(name, 52, Qt::Key_Z, "z");
  PressKey(name, 24, Qt::Key_Q, "q");
  EXPECT_EQ(name->text().left(2), "zq");
  EXPECT_EQ(program.App.SettingsForm.InstrNameEB.Text().substr(0, 2), "zq");
  EXPECT_EQ(NoteLabel(), "C-4");
  EXPECT_TRUE(device.Writes.empty());
}

TEST(PlayMenuNoSound, FirstPreviewSaysSoOnceAndEveryPreviewStillDraws) {
  TRecordingWaveDevice device;
  device.OpenSucceeds = false;
  TFakeErrorBox errorBox;
  TScriptedFileDialog open{InstrumentOpenFilter}, save{InstrumentSaveFilter}, sample{SampleFilter};
  TScriptedSaveQuestion saveQuestion;
  testing::internal::CaptureStderr();
  TProgram program(device, errorBox, {open, save, sample}, saveQuestion);
  const std::string stderrText = testing::internal::GetCapturedStderr();
  EXPECT_NE(stderrText.find("Sound output unavailable: no device here."), std::string::npos);
  program.Show();
  EXPECT_TRUE(errorBox.Texts.empty());  // nothing said at start-up

  auto* preview = program.MainWindow.centralWidget()->findChild<QPushButton*>("Preview");
  EXPECT_EQ(program.MainWindow.PaintBox().grab().toImage().pixel(100, 49) & 0xFFFFFF, 0xFFFFFFu);
  QTest::mouseClick(preview, Qt::LeftButton);
  EXPECT_EQ(errorBox.Texts, std::vector<std::string>{"Sound output unavailable: no device here."});
  // The silent trace along the centre row: drawn although nothing could sound.
  EXPECT_EQ(program.MainWindow.PaintBox().grab().toImage().pixel(100, 49) & 0xFFFFFF, 0u);

  QTest::mouseClick(preview, Qt::LeftButton);
  QTest::keyClick(&program.MainWindow, Qt::Key_F5);
  QTest::keyClick(&program.MainWindow, Qt::Key_Q);  // a keyboard note previews too
  EXPECT_EQ(errorBox.Texts.size(), 1u);
  EXPECT_EQ(program.App.MainForm.InstrNote.Caption(), "C-5");
  EXPECT_TRUE(device.Writes.empty());
  EXPECT_FALSE(program.WaveOut().Playing());
  EXPECT_TRUE(program.MainWindow.isVisible());
  program.MainWindow.close();
}

}  // namespace
