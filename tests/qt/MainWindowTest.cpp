// The main window on real widgets: start-up state, bounds, focus order, the amplification
// lock under the user's hand, New Instrument, Preview, the menu and its shortcuts.
#include <gtest/gtest.h>

#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWindow>
#include <cstring>

#include "QtFakes.h"
#include "ui/qt/PaintBoxWidget.h"

namespace {

// Counts the group's radio buttons in the order findChildren returns them, so index 0 is the first
// of them; an index past the last is out of range for at().
QRadioButton* Item(QGroupBox* group, int index) { return group->findChildren<QRadioButton*>().at(index); }

// Clicks the arrow at the right end of a horizontal scroll bar.
void ClickRightArrow(QScrollBar* bar) {
  // Four pixels in from the right edge, at half the height: on the 169-wide Amp1SB that is x =
  // 165. The test below relies on one such click moving the bar from 10 to 11.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
}

// Moves a scroll bar with the keyboard to a position.
void KeyTo(QScrollBar* bar, int position) {
  // The bar needs the focus, or the key clicks would not reach its handlers as they do under the
  // user's hand.
  bar->setFocus();
  // Home puts the bar at its minimum, so the count of Right presses does not depend on where the
  // bar was.
  QTest::keyClick(bar, Qt::Key_Home);
  // Presses Right (position - minimum) times, which lands on the position only while each press
  // moves the bar by one.
  for (int i = bar->minimum(); i < position; ++i) QTest::keyClick(bar, Qt::Key_Right);
}

// Checks the half-open range [fromX, toX) of one row; an empty range counts as black.
bool RowIsBlack(const TWaveBitmap& bitmap, int y, int fromX, int toX) {
  for (int x = fromX; x < toX; ++x)
    if (bitmap.Pixel(x, y) != clBlack) return false;
  return true;
}

}  // namespace

TEST_F(ProgramTest, StartUpShowsTheDefaultsInTheWidgets) {
  // The title as the window manager shows it: the modified mark's placeholder is not seen.
  EXPECT_EQ(program.MainWindow.windowHandle()->title(), "Wobbletrone 0.5alpha");
  EXPECT_TRUE(Centred(program.MainWindow));
  const struct {
    const char* name;
    const char* text;
  } labels[] = {
      {"Label11", "1.0"}, {"Label12", "1.0"}, {"Label15", "0.750 sec"},
      {"Label16", "Attack: 0.001 sec - Decay: 1.000 sec"}, {"InstrNote", "C-4"}, {"Label6", "]"},
      {"Label7", "Amplifications:"}, {"Label1", "Current Note:"},
  };
  // The label's name is streamed with each failure, so a mismatch says which label is wrong.
  for (const auto& label : labels) EXPECT_EQ(Control<QLabel>(label.name)->text(), label.text) << label.name;

  const struct {
    const char* name;
    int position;
  } bars[] = {{"LFOFreqSB", 50}, {"Amp1SB", 10},   {"Amp2SB", 10}, {"SweepBgnSB", 2},
              {"SweepEndSB", 2}, {"SweepTimeSB", 6}, {"LFOPowSB", 30}, {"AttackSB", 1},
              {"DecaySB", 8},    {"FilterSB", 100}, {"OverdriveSB", 0}};
  // Each bar's value as the form set it at start-up, before any user input.
  for (const auto& bar : bars) EXPECT_EQ(Control<QScrollBar>(bar.name)->value(), bar.position) << bar.name;

  // A radio group's first button, as Item counts them, is the chosen item at start.
  EXPECT_TRUE(Item(Control<QGroupBox>("OscRGroup"), 0)->isChecked());
  EXPECT_TRUE(Item(Control<QGroupBox>("LFORGroup"), 0)->isChecked());
  EXPECT_TRUE(Control<QCheckBox>("ALockBox")->isChecked());
  EXPECT_TRUE(Control<QCheckBox>("VEnvCB")->isChecked());
  EXPECT_FALSE(Action("SequentialMode1")->isChecked());
  // The wave output was opened for 44100 Hz, 16 bits, mono, on the default device.
  ASSERT_EQ(device.Opens.size(), 1u);
  EXPECT_EQ(device.Opens[0].DeviceId, WAVE_MAPPER);
  EXPECT_EQ(device.Opens[0].Format.SamplesPerSec, 44100u);
  EXPECT_EQ(device.Opens[0].Format.BitsPerSample, 16);
  EXPECT_EQ(device.Opens[0].Format.Channels, 1);
  // The display shows the empty field: white inside a frame, no centre line yet.
  EXPECT_EQ(program.MainWindow.PaintBox().grab().toImage().pixel(10, 49) & 0xFFFFFF, 0xFFFFFFu);
}

// Bounds are geometry(), so they are relative to the parent: SweepTimeSB's (6,99) is inside
// SweepGB, and PaintBox's (4,4) is inside Panel1. An empty hint expects no tooltip at all.
TEST_F(ProgramTest, ControlsSitAtTheirBoundsWithTheirHints) {
  const struct {
    const char* name;
    QRect bounds;
    const char* hint;
  } controls[] = {
      {"OscRGroup", {0, 0, 169, 136}, "Oscillator Shapes"},
      {"SweepGB", {171, 0, 184, 136}, ""},
      {"SweepTimeSB", {6, 99, 172, 14}, ""},
      {"LFORGroup", {357, 0, 169, 136}, "LFO Shapes"},
      {"Amp1SB", {1, 153, 169, 14}, "Oscillator Amplification"},
      {"Amp2SB", {1, 171, 169, 14}, "Internal Oscillator Amplification"},
      {"ALockBox", {180, 161, 16, 17}, "Lock/Unlock Amplifications"},
      {"LFOFreqSB", {357, 153, 169, 14}, "LFO Speed"},
      {"VEnvCB", {3, 192, 112, 17}, "Enable/Disable Volume Envelope"},
      {"DecaySB", {129, 213, 226, 14}, "Decay Time"},
      {"InstruSet", {375, 210, 130, 23}, ""},
      {"NoteGBox", {0, 234, 232, 61}, ""},
      {"DecOctave", {102, 36, 19, 16}, "Decrease Octave"},
      {"Preview", {234, 243, 91, 52}, "Build a preview of the sample and plays it"},
      {"OverdriveSB", {330, 279, 193, 14}, "Overdrive"},
      {"Panel1", {0, 297, 526, 106}, ""},
      {"PaintBox", {4, 4, 518, 98}, "Sample Wave Form Display"},
  };
  for (const auto& control : controls) {
    QWidget* widget = Control<QWidget>(control.name);
    EXPECT_EQ(widget->geometry(), control.bounds) << control.name;
    EXPECT_EQ(widget->toolTip(), control.hint) << control.name;
  }
  const QWidget* client = program.MainWindow.centralWidget();
  EXPECT_EQ(client->size(), QSize(MainClientWidth, MainClientHeight));
  // Equal minimum and maximum sizes leave the user no room to resize the window.
  EXPECT_EQ(program.MainWindow.minimumSize(), program.MainWindow.maximumSize());  // fixed size
  EXPECT_EQ(Control<QLabel>("Label6")->font().pixelSize(), 24);
  const QFont note = Control<QLabel>("InstrNote")->font();
  EXPECT_TRUE(note.bold() && note.italic());
  EXPECT_EQ(note.pixelSize(), 15);
  EXPECT_EQ(Control<QLabel>("InstrNote")->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_TRUE(Control<QLabel>("Label7")->font().bold());
  EXPECT_FALSE(Control<QLabel>("Label3")->font().bold());
}

TEST_F(ProgramTest, TabMovesThroughTheControlsInTheirOrder) {
  const std::vector<QString> expected{"IncNote",  "DecNote",     "DecOctave",   "IncOctave", "OscRGroup",
                                      "LFORGroup", "LFOFreqSB",  "LFOPowSB",    "Preview",   "FilterSB",
                                      "OverdriveSB", "Amp1SB",   "Amp2SB",      "ALockBox",  "SweepBgnSB",
                                      "SweepEndSB", "SweepTimeSB", "VEnvCB",     "AttackSB",  "DecaySB",
                                      "InstruSet"};
  std::vector<QString> order;
  QWidget* widget = Control<QWidget>("IncNote");
  // The focus chain is circular, so the 200-step bound ends the walk if some expected name never
  // turns up. The loop also stops once it has as many names as expected.
  for (int steps = 0; steps < 200 && order.size() < expected.size(); ++steps, widget = widget->nextInFocusChain()) {
    // Skips menu and frame widgets, and anything that takes no Tab focus, so only the form's own
    // controls count.
    if (!(widget->focusPolicy() & Qt::TabFocus) || !program.MainWindow.centralWidget()->isAncestorOf(widget)) continue;
    // A radio button counts as its group.
    const QString name = qobject_cast<QRadioButton*>(widget) ? widget->parentWidget()->objectName() : widget->objectName();
    // Only consecutive repeats collapse. A group's radio buttons follow one another in the chain,
    // so they give its name once.
    if (order.empty() || order.back() != name) order.push_back(name);
  }
  EXPECT_EQ(order, expected);
}

TEST_F(ProgramTest, AmplificationLockMovesBothBarsUnderTheUsersHand) {
  QScrollBar* amp1 = Control<QScrollBar>("Amp1SB");
  QScrollBar* amp2 = Control<QScrollBar>("Amp2SB");
  // With the lock on, one arrow click on Amp1 moves Amp2 too: both go from 10 to 11, in the bars
  // and in the engine.
  ClickRightArrow(amp1);
  EXPECT_EQ(amp1->value(), 11);
  EXPECT_EQ(amp2->value(), 11);
  EXPECT_EQ(engine.Instrument.Amp1, 11.0f);
  EXPECT_EQ(engine.Instrument.Amp2, 11.0f);

  // Moving the other bar drags Amp1 along as well. The form's mirror of Amp1SB follows too.
  KeyTo(amp2, 37);
  EXPECT_EQ(amp1->value(), 37);
  EXPECT_EQ(form.Amp1SB.Position(), 37);
  EXPECT_EQ(engine.Instrument.Amp1, 37.0f);
  EXPECT_EQ(engine.Instrument.Amp2, 37.0f);

  // Unchecking the lock sets the engine's AmpLock to 0. After that, the next click moves Amp1
  // alone, from 37 to 38.
  QTest::mouseClick(Control<QCheckBox>("ALockBox"), Qt::LeftButton);
  EXPECT_EQ(engine.AmpLock, 0);
  ClickRightArrow(amp1);
  EXPECT_EQ(amp1->value(), 38);
  EXPECT_EQ(amp2->value(), 37);
  EXPECT_EQ(engine.Instrument.Amp1, 38.0f);
  EXPECT_EQ(engine.Instrument.Amp2, 37.0f);
}

TEST_F(ProgramTest, VolumeEnvelopeBoxGreysTheEnvelopeBars) {
  // Unchecking greys both envelope bars, but the label keeps its text. The second click turns the
  // envelope back on.
  QTest::mouseClick(Control<QCheckBox>("VEnvCB"), Qt::LeftButton);
  EXPECT_EQ(engine.Instrument.VolEnvelope, 0);
  EXPECT_FALSE(Control<QScrollBar>("AttackSB")->isEnabled());
  EXPECT_FALSE(Control<QScrollBar>("DecaySB")->isEnabled());
  EXPECT_EQ(Control<QLabel>("Label16")->text(), "Attack: 0.001 sec - Decay: 1.000 sec");
  QTest::mouseClick(Control<QCheckBox>("VEnvCB"), Qt::LeftButton);
  EXPECT_EQ(engine.Instrument.VolEnvelope, 1);
  EXPECT_TRUE(Control<QScrollBar>("AttackSB")->isEnabled());
}

TEST_F(ProgramTest, ChoosingAShapeRunsItsHandlerOnceAndFillsTheTables) {
  // Index 2 of the oscillator group. The engine's shape number and the form's ItemIndex both
  // follow this index.
  QRadioButton* square = Item(Control<QGroupBox>("OscRGroup"), 2);
  ClickRadio(square);
  EXPECT_EQ(engine.Instrument.OscShape, 2);
  EXPECT_EQ(form.OscRGroup.ItemIndex(), 2);
  EXPECT_NE(engine.OscTable, TWaveTable{});
  EXPECT_EQ(engine.IntOscTable, engine.OscTable);
  // Choosing the chosen item again regenerates nothing.
  engine.OscTable.fill(0);
  ClickRadio(square);
  EXPECT_EQ(engine.OscTable, TWaveTable{});
}

TEST_F(ProgramTest, NewInstrumentFromTheMenuAfterMovedBars) {
  // Moves Amp1 to 37 and sweeps other bars and the shape away from their defaults, so the reset
  // has something to undo.
  KeyTo(Control<QScrollBar>("Amp1SB"), 37);
  KeyTo(Control<QScrollBar>("SweepBgnSB"), 5);
  KeyTo(Control<QScrollBar>("DecaySB"), 20);
  ClickRadio(Item(Control<QGroupBox>("OscRGroup"), 1));
  // Amp2 is at 37 only because the lock carried Amp1's key presses over to it.
  ASSERT_EQ(engine.Instrument.Amp2, 37.0f);

  Action("NewInstrument1")->trigger();

  EXPECT_EQ(Control<QScrollBar>("Amp1SB")->value(), 10);
  EXPECT_EQ(Control<QScrollBar>("Amp2SB")->value(), 10);
  EXPECT_EQ(Control<QScrollBar>("SweepBgnSB")->value(), 2);
  EXPECT_EQ(Control<QScrollBar>("DecaySB")->value(), 8);
  EXPECT_EQ(engine.Instrument.Amp1, 10.0f);  // both bars moved together with the lock on
  EXPECT_EQ(engine.Instrument.Amp2, 1.0f);
  EXPECT_EQ(engine.Instrument.SweepBegin, 2);
  EXPECT_EQ(engine.Instrument.Decay, 1000);
  EXPECT_EQ(Control<QLabel>("Label11")->text(), "1.0");
  EXPECT_EQ(Control<QLabel>("Label16")->text(), "Attack: 0.001 sec - Decay: 1.000 sec");
  EXPECT_TRUE(Item(Control<QGroupBox>("OscRGroup"), 0)->isChecked());
  // The default shape leaves the oscillator table empty, just as it was before any shape was
  // chosen.
  EXPECT_EQ(engine.OscTable, TWaveTable{});
  // The silent buffer's flat trace along the centre row, on screen too.
  EXPECT_TRUE(RowIsBlack(program.App.Display.Bitmap(), 49, 0, 518));
  EXPECT_EQ(program.MainWindow.PaintBox().grab().toImage().pixel(100, 49) & 0xFFFFFF, 0u);
  EXPECT_TRUE(errorBox.Texts.empty());
}

TEST_F(ProgramTest, PreviewDrawsTheTraceAndQueuesOneBlock) {
  ClickRadio(Item(Control<QGroupBox>("OscRGroup"), 1));  // Sine
  ClickRadio(Item(Control<QGroupBox>("LFORGroup"), 1));  // and a sine LFO
  // Counts the writes made before the click, so that only the click's own block is checked.
  const size_t opened = device.Writes.size();
  QTest::mouseClick(Control<QPushButton>("Preview"), Qt::LeftButton);

  ASSERT_EQ(device.Writes.size(), opened + 1);
  // The device was opened for 16-bit mono, so one block of SampleCount samples is SampleCount × 2
  // bytes.
  EXPECT_EQ(device.Writes.back(), static_cast<size_t>(engine.SampleCount) * 2);
  EXPECT_TRUE(program.WaveOut().Playing());
  // The trace leaves the centre row: a sine at full level reaches near the top and bottom.
  const TWaveBitmap& bitmap = program.App.Display.Bitmap();
  // Starting top at Height and bottom at 0 means a trace with no black pixels fails both checks
  // below. The scan leaves out the one-pixel border.
  int top = bitmap.Height(), bottom = 0;
  for (int x = 1; x < bitmap.Width() - 1; ++x)
    for (int y = 1; y < bitmap.Height() - 1; ++y)
      if (bitmap.Pixel(x, y) == clBlack) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // On the 98-high display, these limits ask for black within 20 rows of the top and within 19
  // rows of the bottom.
  EXPECT_LT(top, 20);
  EXPECT_GT(bottom, 78);
  // The paint box shows exactly the picture.
  EXPECT_EQ(program.MainWindow.PaintBox().grab().toImage().convertToFormat(QImage::Format_RGB32),
            program.MainWindow.PaintBox().Picture());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the hourglass is gone again
  EXPECT_EQ(program.Screen().Cursor(), TCursor::crDefault);
}

TEST_F(ProgramTest, NoteButtonsStepTheNoteLabel) {
  QTest::mouseClick(Control<QPushButton>("IncNote"), Qt::LeftButton);
  EXPECT_EQ(Control<QLabel>("InstrNote")->text(), QString::fromStdString(form.InstrNote.Caption()));
  EXPECT_NE(Control<QLabel>("InstrNote")->text(), "C-4");
  QTest::mouseClick(Control<QPushButton>("DecNote"), Qt::LeftButton);
  EXPECT_EQ(Control<QLabel>("InstrNote")->text(), "C-4");
}

TEST_F(ProgramTest, MenuItemsHaveTheirCaptionsAndShortcuts) {
  const struct {
    const char* name;
    const char* caption;
    const char* shortcut;
  } items[] = {
      {"NewInstrument1", "&New Instrument...", "Ctrl+N"},  {"LoadInstrument1", "&Open Instrument...", "Ctrl+O"},
      {"SaveInstrument1", "&Save Instrument...", "Ctrl+I"}, {"SequentialMode1", "Sequential Mode", ""},
      {"SaveAsSample1", "Save &As Sample...", "Ctrl+S"},   {"Quit1", "&Quit", "Ctrl+Q"},
      {"SetupWobbletroneSynth1", "Setup Wobbletrone Synth...", ""},
      {"InstrumentSettings1", "Instrument Settings...", ""},
      {"Preview1", "&Preview", "F5"},
      {"StopSound1", "&Stop Sound", "Esc"},
      {"KeyboardNotes1", "Keyboard Notes", ""},
      {"AboutWobbletrone1", "About Wobbletrone...", ""},
      {"ContributorsBetaTesters1", "Contributors/Beta-Testers...", ""},
      {"Greetings1", "Greetings...", ""},
      {"Undo1", "&Undo", "Ctrl+Z"},
      {"Redo1", "&Redo", "Ctrl+Shift+Z"},
      {"PreviewOnChange1", "Preview on &Change", ""},
  };
  // An ampersand in a caption marks the mnemonic letter. An empty shortcut string compares equal
  // to an empty key sequence, that is, to no shortcut.
  for (const auto& item : items) {
    EXPECT_EQ(Action(item.name)->text(), item.caption) << item.name;
    EXPECT_EQ(Action(item.name)->shortcut(), QKeySequence(item.shortcut)) << item.name;
  }
  QStringList menus;
  for (QAction* menu : program.MainWindow.menuBar()->actions()) menus << menu->text();
  // The menu bar's titles, in the order they appear from left to right.
  EXPECT_EQ(menus, QStringList({"&File", "&Edit", "Options", "&Play", "About"}));
}

TEST_F(ProgramTest, ShortcutsRunTheirCommands) {
  const struct {
    int key;
    TScriptedFileDialog* dialog;
  } commands[] = {{Qt::Key_O, &openInstrument}, {Qt::Key_I, &saveInstrument}, {Qt::Key_S, &saveSample}};
  for (const auto& command : commands) {
    QTest::keyClick(&program.MainWindow, command.key, Qt::ControlModifier);
    EXPECT_EQ(command.dialog->Executions, 1) << command.key;
  }
  // A total of 3, with each dialog at 1, shows that no shortcut opened a second dialog as well.
  EXPECT_EQ(openInstrument.Executions + saveInstrument.Executions + saveSample.Executions, 3);

  // FilterSB starts at 100. Moving it to 7 gives Ctrl+N a change to reset.
  KeyTo(Control<QScrollBar>("FilterSB"), 7);
  // Returns activation to the main window after the scroll bar had the focus, before the shortcut
  // is sent.
  program.MainWindow.activateWindow();
  QTest::keyClick(&program.MainWindow, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(Control<QScrollBar>("FilterSB")->value(), 100);
}

TEST_F(ProgramTest, QuitClosesTheWindowAndReleasesTheEngine) {
  // Starts a preview first, so that Quit has sound playing to stop.
  QTest::mouseClick(Control<QPushButton>("Preview"), Qt::LeftButton);
  ASSERT_TRUE(program.WaveOut().Playing());
  QTest::keyClick(&program.MainWindow, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(program.MainWindow.isVisible());
  EXPECT_FALSE(program.WaveOut().Playing());  // the sound stopped
  EXPECT_TRUE(engine.SampleBuffer.empty());
  // Closed exactly once: Quit releases the device, and nothing closed it earlier.
  EXPECT_EQ(device.Closes, 1);
}

TEST_F(ProgramTest, SequentialModeFlipsOnlyItsOwnRadioMark) {
  QAction* sequential = Action("SequentialMode1");
  ASSERT_NE(sequential->actionGroup(), nullptr);
  EXPECT_TRUE(sequential->actionGroup()->isExclusive());  // drawn as a radio item
  TInstrument before = engine.Instrument;
  sequential->trigger();
  EXPECT_TRUE(sequential->isChecked());
  EXPECT_TRUE(form.SequentialMode1.Checked());
  sequential->trigger();
  EXPECT_FALSE(sequential->isChecked());
  EXPECT_FALSE(form.SequentialMode1.Checked());
  Action("ContributorsBetaTesters1")->trigger();
  Action("Greetings1")->trigger();
  // Compared byte for byte: neither the mode switch nor the About items touched the instrument.
  EXPECT_EQ(std::memcmp(&before, &engine.Instrument, sizeof before), 0);
  EXPECT_TRUE(errorBox.Texts.empty());
}
