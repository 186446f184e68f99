// Preview on Change on real widgets: its place in the Play menu, previews driven by Qt's
// own timer, and the mark remembered in the settings file from one program to the next.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QRadioButton>
#include <QGroupBox>
#include <QScrollBar>

#include "QtFakes.h"
#include "support/TestSupport.h"
#include "ui/qt/QtSettingsStore.h"

namespace {

using PreviewOnChangeTest = ProgramTest;

TEST_F(PreviewOnChangeTest, ACheckItemOfThePlayMenuOffAtFirst) {
  QStringList menus;
  for (QAction* menu : program.MainWindow.menuBar()->actions()) menus << menu->text();
  // Finds the Options menu by its caption. value() gives an empty string past the end, so a
  // missing Play menu fails as a plain mismatch.
  const qsizetype options = menus.indexOf("Options");
  ASSERT_GE(options, 0);
  EXPECT_EQ(menus.value(options + 1), "&Play");
  QAction* item = Action("PreviewOnChange1");
  EXPECT_EQ(item->text(), "Preview on &Change");
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  // The Play menu is found by its object name under the menu bar. The item must be among that
  // menu's own actions.
  auto* play = program.MainWindow.menuBar()->findChild<QMenu*>("Play1");
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->actions().contains(item));
}

TEST_F(PreviewOnChangeTest, AShapeIsHeardRightAfterItsClickAndKeysAfterTheyPause) {
  Action("PreviewOnChange1")->trigger();
  ASSERT_TRUE(form.PreviewOnChange1.Checked());
  ClickRadio(Control<QGroupBox>("OscRGroup")->findChildren<QRadioButton*>().at(1));
  // The preview is not written during the click itself. It arrives later, from the timer, within
  // the 2000 ms wait.
  EXPECT_TRUE(device.Writes.empty());  // not inside the click
  EXPECT_TRUE(QTest::qWaitFor([&] { return device.Writes.size() == 1; }, 2000));

  QScrollBar* bar = Control<QScrollBar>("LFOPowSB");
  bar->setFocus();
  // Four steps in a row, then 100 ms, which is too soon for the pause to have ended.
  for (int i = 0; i < 4; ++i) QTest::keyClick(bar, Qt::Key_Right);
  QTest::qWait(100);
  EXPECT_EQ(device.Writes.size(), 1u);  // still within the pause
  EXPECT_TRUE(QTest::qWaitFor([&] { return device.Writes.size() == 2; }, 2000));
  // Another 400 ms with no further write shows the four keys made one preview between them.
  QTest::qWait(400);
  EXPECT_EQ(device.Writes.size(), 2u);  // once for the whole run of keys
  EXPECT_EQ(device.Writes.back(), static_cast<size_t>(engine.SampleCount) * 2);
  EXPECT_TRUE(errorBox.Texts.empty());
}

TEST(PreviewOnChangeSettingsFile, RememberedFromOneRunToTheNextAndOffWhenTheFileIsDamaged) {
  TConfigHome config;
  // Each run builds a fresh program with its own settings store. What one run leaves in the
  // settings file is what the next run reads.
  auto run = [&](const std::function<void(TProgram&)>& use) {
    TRecordingWaveDevice device;
    TFakeErrorBox errorBox;
    TScriptedFileDialog open{InstrumentOpenFilter}, save{InstrumentSaveFilter}, sample{SampleFilter};
    TScriptedSaveQuestion question;
    TQtSettingsStore settings;
    TProgram program{device, errorBox, {open, save, sample}, question};
    program.App.MainForm.SetSettings(&settings);
    use(program);
    EXPECT_TRUE(errorBox.Texts.empty());
  };
  auto item = [](TProgram& program) { return program.MainWindow.findChild<QAction*>("PreviewOnChange1"); };
  run([&](TProgram& program) {
    EXPECT_FALSE(item(program)->isChecked());  // no file yet
    item(program)->trigger();
  });
  run([&](TProgram& program) { EXPECT_TRUE(item(program)->isChecked()); });
  // Bytes that do not form a settings file: the item comes up off, and no error box appears.
  WriteBytes(config.SettingsFile(), {0x00, 0xFF, '[', '\n', '=', 0x01});
  run([&](TProgram& program) { EXPECT_FALSE(item(program)->isChecked()); });
  // A well-formed section whose key holds 42: the test expects this to read as off as well.
  WriteBytes(config.SettingsFile(), TBytes{'[', 'G', 'e', 'n', 'e', 'r', 'a', 'l', ']', '\n', 'P', 'r', 'e', 'v', 'i',
                                           'e', 'w', 'O', 'n', 'C', 'h', 'a', 'n', 'g', 'e', '=', '4', '2', '\n'});
  run([&](TProgram& program) { EXPECT_FALSE(item(program)->isChecked()); });
}

}  // namespace
