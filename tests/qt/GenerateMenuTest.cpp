// The Edit menu's starting points and File > Examples on the real window: where they sit,
// their shortcuts, and that each sets the widgets as the form logic would.
#include <gtest/gtest.h>

#include <QMenu>
#include <algorithm>
#include <QMenuBar>
#include <QScrollBar>

#include "QtFakes.h"
#include "files/InstrumentFile.h"
#include "ui/Examples.h"
#include "ui/Generators.h"
#include "ui/qt/ControlViews.h"

namespace {

// Adds lookup of menus by name, and compares instruments byte by byte with those of a second
// program.
class GenerateMenuTest : public ProgramTest {
 protected:
  QMenu* Menu(const char* name) {
    auto* menu = program.MainWindow.findChild<QMenu*>(QString::fromLatin1(name));
    EXPECT_NE(menu, nullptr) << name;
    return menu;
  }
  // The record a fresh program gets from the same action and seed.
  template <class TAction>
  std::vector<uint8_t> Expected(TAction action) {
    // The second program gets its own device, error box and save question, and shares only the
    // file dialogs with the fixture.
    TRecordingWaveDevice otherDevice;
    TFakeErrorBox otherErrors;
    TScriptedSaveQuestion otherQuestion;
    TProgram other{otherDevice, otherErrors, {openInstrument, saveInstrument, saveSample}, otherQuestion};
    action(other.App.MainForm);
    // The whole TInstrument object is copied as raw bytes, so every byte of the record takes part
    // in the comparison.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&other.App.Engine.Instrument);
    return {bytes, bytes + sizeof(TInstrument)};
  }
  std::vector<uint8_t> Record() const {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&engine.Instrument);
    return {bytes, bytes + sizeof(TInstrument)};
  }
};

TEST_F(GenerateMenuTest, GenerateHasOneItemPerKindThenRandomizeAndMutate) {
  QStringList edit;
  for (QAction* item : Menu("Edit1")->actions()) edit << item->text();
  // The empty entry is the separator between Redo and the generate items.
  EXPECT_EQ(edit, QStringList({"&Undo", "&Redo", "", "&Generate", "&Randomize", "&Mutate"}));
  QStringList kinds;
  for (QAction* item : Menu("Generate1")->actions()) kinds << item->text();
  EXPECT_EQ(kinds, QStringList({"&Kick", "&Snare", "&Hi-Hat", "&Bass", "&Lead", "&Pad", "Pl&uck", "&Zap", "B&ell"}));
  EXPECT_EQ(Action("Randomize1")->shortcut(), QKeySequence("Ctrl+R"));
  EXPECT_EQ(Action("Mutate1")->shortcut(), QKeySequence("Ctrl+M"));
}

TEST_F(GenerateMenuTest, EachItemSetsTheWidgetsAsTheFormLogicDoes) {
  // A fixed seed, so the second program can repeat exactly the same draw.
  form.DrawSeed = [] { return 2024; };
  for (const TSoundKind kind : AllSoundKinds) {
    const std::string name = "Generate" + std::string(SoundKindName(kind)) + "1";
    Action(name.c_str())->trigger();
    // Each menu item must leave the same record as calling GenerateSound directly with the same
    // kind and seed.
    EXPECT_EQ(Record(), Expected([kind](TMainForm& f) { GenerateSound(f, kind, 2024); })) << name;
    EXPECT_EQ(Control<QScrollBar>("SweepBgnSB")->value(), engine.Instrument.SweepBegin) << name;
    // The decay bar shows the stored Decay divided by 125.
    EXPECT_EQ(Control<QScrollBar>("DecaySB")->value(), engine.Instrument.Decay / 125) << name;
    EXPECT_EQ(Action("Undo1")->text(), "&Undo Generate " + QString::fromLatin1(SoundKindName(kind)));
  }
  EXPECT_TRUE(errorBox.Texts.empty());

  // The shortcuts, from anywhere in the window.
  form.DrawSeed = [] { return 9; };
  // The loop ended on Bell, so the expected program replays that sound before randomizing with
  // seed 9.
  QTest::keyClick(&program.MainWindow, Qt::Key_R, Qt::ControlModifier);
  const auto randomized = Record();
  EXPECT_EQ(randomized, Expected([](TMainForm& f) {
              GenerateSound(f, TSoundKind::Bell, 2024);
              RandomizeSound(f, 9);
            }));
  // Mutate works on top of the randomized sound, so the expected program replays all three steps.
  QTest::keyClick(&program.MainWindow, Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(Record(), Expected([](TMainForm& f) {
              GenerateSound(f, TSoundKind::Bell, 2024);
              RandomizeSound(f, 9);
              MutateSound(f, 9);
            }));
  EXPECT_EQ(Control<QScrollBar>("FilterSB")->value(), engine.Instrument.FilterValue);
}

TEST_F(GenerateMenuTest, ExamplesAreListedByNameAndOpenAsOpenInstrumentDoes) {
  QMenu* examples = Menu("Examples1");
  ASSERT_TRUE(examples->isEnabled());
  QStringList names;
  for (QAction* item : examples->actions()) names << item->text();
  // At least 12 examples, listed in sorted order.
  ASSERT_GE(names.size(), 12);
  QStringList sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(names, sorted);
  EXPECT_TRUE(names.contains("Round Kick"));

  // FindExamples over the source example folder must give the same list, and its first entry is
  // the file that Example1 opens.
  const std::vector<TExample> listed = FindExamples({WOBBLE_SOURCE_EXAMPLES});
  ASSERT_EQ(static_cast<size_t>(names.size()), listed.size());
  Action("Example1")->trigger();
  TInstrument file{};
  // The first example is loaded straight from its file, and its record must match what the menu
  // item loaded.
  LoadInstrumentFile(listed[0].FileName, file);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&file);
  EXPECT_EQ(Record(), std::vector<uint8_t>(bytes, bytes + sizeof file));
  EXPECT_EQ(Control<QScrollBar>("SweepEndSB")->value(), file.SweepEnd);
  EXPECT_TRUE(errorBox.Texts.empty());
}

}  // namespace
