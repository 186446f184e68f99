// The four dialogs on real widgets: opened from the main window, Done and Cancel through
// their buttons, Escape and Enter, the setup dialog's tabs, the gauge and the about picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include "QtFakes.h"

namespace {

// Looks up a child of the given type by object name anywhere below the dialog. A missing widget is
// recorded as a failure tagged with the name, and the null result is still returned to the caller.
template <class TWidget>
TWidget* In(QWidget& dialog, const char* name) {
  auto* widget = dialog.findChild<TWidget*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Clicks with the left mouse button, so the button reacts through its own clicked signal as it
// would for a user.
void Press(QWidget& dialog, const char* button) {
  QTest::mouseClick(In<QPushButton>(dialog, button), Qt::LeftButton);
}

// Moves the bar with arrow keys rather than setValue, so each change arrives as keyboard input.
// The bar takes the focus first so the key events reach it. Right raises the value and Left lowers
// it, so the loops stop once the value equals the target.
void KeyTo(QScrollBar* bar, int position) {
  bar->setFocus();
  while (bar->value() < position) QTest::keyClick(bar, Qt::Key_Right);
  while (bar->value() > position) QTest::keyClick(bar, Qt::Key_Left);
}

}  // namespace

// Runs before anything is opened, so every dialog should still be hidden at startup.
TEST_F(ProgramTest, DialogsAreCreatedHiddenWithFixedSizeAndNoTitleBarButtons) {
  // One row per dialog, holding its expected caption and fixed client size.
  const struct {
    QWidget* dialog;
    const char* caption;
    QSize client;
  } dialogs[] = {
      {&program.SettingsDialog, "Instrument Settings", {278, 129}},
      {&program.SetupDialog, "Setup Wobbletrone Synthesizer", {318, 197}},
      {&program.ProgressDialog, "Sound Rendering Progress", {236, 41}},
      {&program.AboutDialog, "About Wobbletrone...", {494, 122}},
  };
  for (const auto& d : dialogs) {
    EXPECT_FALSE(d.dialog->isVisible()) << d.caption;
    EXPECT_EQ(d.dialog->windowTitle(), d.caption);
    EXPECT_EQ(d.dialog->size(), d.client) << d.caption;
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    EXPECT_EQ(d.dialog->minimumSize(), d.dialog->maximumSize()) << d.caption;
    const Qt::WindowFlags flags = d.dialog->windowFlags();
    // CustomizeWindowHint is needed for the missing close and system-menu hints to take effect, so
    // the title bar has no close button.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << d.caption;
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint)) << d.caption;
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint)) << d.caption;
    // Non-modal, so the main window stays usable while any of these dialogs is open.
    EXPECT_FALSE(static_cast<QDialog*>(d.dialog)->isModal()) << d.caption;
  }
}

// The dialog is opened through the main window's InstruSet button; the Cancel test below opens it
// through the menu action instead.
TEST_F(ProgramTest, SettingsDialogDoneStoresTheLength) {
  Press(*program.MainWindow.centralWidget(), "InstruSet");
  QWidget& dialog = program.SettingsDialog;
  ASSERT_TRUE(dialog.isVisible());
  EXPECT_TRUE(Centred(dialog));
  // The default length of 750 ms shows as bar position 6 and "0.750 sec". Position 8 shows "1.000
  // sec", so one bar step here is 125 ms (6 × 125 = 750, 8 × 125 = 1000).
  EXPECT_EQ(In<QScrollBar>(dialog, "ISLenSB")->value(), 6);
  EXPECT_EQ(In<QLabel>(dialog, "Label3")->text(), "0.750 sec");
  EXPECT_EQ(In<QLineEdit>(dialog, "InstrNameEB")->text(), "");  // 40 blanks of padding
  EXPECT_TRUE(In<QPushButton>(dialog, "Done")->isDefault());

  // Position 8, which is 1000 ms.
  KeyTo(In<QScrollBar>(dialog, "ISLenSB"), 8);
  EXPECT_EQ(In<QLabel>(dialog, "Label3")->text(), "1.000 sec");
  // The name is typed over a full selection, so "Bass" replaces whatever the box held.
  QLineEdit* name = In<QLineEdit>(dialog, "InstrNameEB");
  name->selectAll();
  QTest::keyClicks(name, "Bass");
  Press(dialog, "Done");

  EXPECT_FALSE(dialog.isVisible());
  // 1000 ms gives 44100 samples, which is 44.1 samples per millisecond. The Cancel test below
  // keeps 750 ms and therefore 33075 samples.
  EXPECT_EQ(engine.Instrument.InstrLength, 1000);
  EXPECT_EQ(engine.SampleCount, 44100);
  // The stored name fills a fixed 40-character field padded with blanks: "Bass" followed by 36
  // spaces.
  EXPECT_EQ(std::string(engine.Instrument.InstrName, 40), "Bass" + std::string(36, ' '));
}

TEST_F(ProgramTest, SettingsDialogCancelLeavesTheInstrument) {
  Action("InstrumentSettings1")->trigger();
  QWidget& dialog = program.SettingsDialog;
  ASSERT_TRUE(dialog.isVisible());
  // Position 10 would be 1250 ms, but Cancel must discard it.
  KeyTo(In<QScrollBar>(dialog, "ISLenSB"), 10);
  Press(dialog, "Cancel");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(engine.Instrument.InstrLength, 750);
  EXPECT_EQ(engine.SampleCount, 33075);
  // Shown again, it takes the instrument's length afresh.
  Action("InstrumentSettings1")->trigger();
  // Reopening reloads the bar from the stored 750 ms instead of keeping the cancelled 10.
  EXPECT_EQ(In<QScrollBar>(dialog, "ISLenSB")->value(), 6);
}

TEST_F(ProgramTest, NameIsTypedIntoTheBoxAndCutBackAtFortyWithTheCaretInPlace) {
  Action("InstrumentSettings1")->trigger();
  QLineEdit* name = In<QLineEdit>(program.SettingsDialog, "InstrNameEB");
  name->setFocus();
  QTest::keyClicks(name, "Bass");  // into the empty box of the padded default name
  EXPECT_EQ(name->text(), "Bass");
  EXPECT_EQ(program.App.SettingsForm.InstrNameEB.Text(), "Bass");

  // Exactly 40 characters, the full width of the name field.
  const QString full = QString("0123456789").repeated(4);
  name->selectAll();
  QTest::keyClicks(name, full);
  name->setCursorPosition(5);
  // The box is already full, so inserting "x" after position 5 pushes the last digit off the end.
  QTest::keyClick(name, Qt::Key_X);  // a 41st character, typed in the middle
  // The expected text is the full string with "x" at index 5, cut back to 40 characters.
  EXPECT_EQ(name->text(), QString(full).insert(5, 'x').left(40));
  EXPECT_EQ(name->cursorPosition(), 6);  // right after the typed character
  // end(false) puts the caret at the end without selecting anything.
  name->end(false);
  QTest::keyClick(name, Qt::Key_Y);  // and one at the end
  // With the box full and the caret at the end, the typed "y" is dropped and the text stays
  // unchanged.
  EXPECT_EQ(name->text(), QString(full).insert(5, 'x').left(40));
  EXPECT_EQ(name->cursorPosition(), 40);
  Press(program.SettingsDialog, "Done");
  // The name that reaches the engine is the same 40 characters as the box, with no padding,
  // because the box is full.
  EXPECT_EQ(std::string(engine.Instrument.InstrName, 40), QString(full).insert(5, 'x').left(40).toStdString());
}

TEST_F(ProgramTest, ShowingAnOpenDialogOnlyRaisesIt) {
  Action("InstrumentSettings1")->trigger();
  QWidget& dialog = program.SettingsDialog;
  QScrollBar* length = In<QScrollBar>(dialog, "ISLenSB");
  KeyTo(length, 9);
  // The dialog is moved by hand so that any re-centring on the second show would be detected.
  dialog.move(dialog.pos() + QPoint(17, 5));
  const QPoint moved = dialog.pos();
  Press(*program.MainWindow.centralWidget(), "InstruSet");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(length->value(), 9);  // no new scratch copy
  EXPECT_EQ(dialog.pos(), moved);
  // Both requests reached the form. The second one neither reloaded the bar from the instrument
  // nor moved the window.
  EXPECT_EQ(program.App.SettingsForm.ShowRequests(), 2);
}

TEST_F(ProgramTest, EscapeDoesNothingAndEnterPressesDone) {
  Action("SetupWobbletroneSynth1")->trigger();
  QWidget& dialog = program.SetupDialog;
  ASSERT_TRUE(dialog.isVisible());
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  // A programmatic close is refused as well, so Escape and close() both leave the dialog open.
  dialog.close();  // the window manager's close box is not there either
  EXPECT_TRUE(dialog.isVisible());
  QCheckBox* sync = In<QCheckBox>(dialog, "SynFilter");
  sync->setFocus();
  // Return on a control that is not a button triggers the default button, Done, which hides the
  // dialog.
  QTest::keyClick(sync, Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ProgramTest, SetupDialogTabsShowAndHideTheFilterPanel) {
  Action("SetupWobbletroneSynth1")->trigger();
  QWidget& dialog = program.SetupDialog;
  QTabBar* tabs = In<QTabWidget>(dialog, "FilterTab")->tabBar();
  QWidget* panel = In<QWidget>(dialog, "Panel1");
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_TRUE(panel->isVisible());

  // A real mouse click at the centre of the second tab, so the switch happens through the tab
  // bar's own input handling.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  // The form's own tab index and panel visibility follow the widget.
  EXPECT_EQ(program.App.SetupWobbletroneForm.FilterTab.ItemIndex(), 1);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(program.App.SetupWobbletroneForm.Panel1.Visible());

  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  EXPECT_TRUE(panel->isVisible());
}

TEST_F(ProgramTest, SetupDialogDoneAndCancelWithTheFilterChoice) {
  Action("SetupWobbletroneSynth1")->trigger();
  QWidget& dialog = program.SetupDialog;
  QGroupBox* filters = In<QGroupBox>(dialog, "FilterRG");
  // The fourth radio button (index 3) is expected to store FilterKind 3. This depends on
  // findChildren returning the buttons in their creation order.
  QRadioButton* hiPass = filters->findChildren<QRadioButton*>().at(3);
  ClickRadio(hiPass);
  // Clicking the checkbox turns sync on, so FilterSync is stored as 1 when Done is pressed.
  QTest::mouseClick(In<QCheckBox>(dialog, "SynFilter"), Qt::LeftButton);
  Press(dialog, "Done");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(engine.Instrument.FilterKind, 3);
  EXPECT_EQ(engine.Instrument.FilterSync, 1);

  Action("SetupWobbletroneSynth1")->trigger();
  // The fifth button is chosen, but Cancel must keep the FilterKind of 3 stored above.
  ClickRadio(filters->findChildren<QRadioButton*>().at(4));
  Press(dialog, "Cancel");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(engine.Instrument.FilterKind, 3);
}

TEST_F(ProgramTest, GaugeShowsItsPercentageAtOnce) {
  QProgressBar* gauge = In<QProgressBar>(program.ProgressDialog, "Gauge1");
  // The form is driven directly, with no render running, to check how the gauge shows each value.
  program.App.ProgressViewForm.Show();
  EXPECT_TRUE(program.ProgressDialog.isVisible());
  program.App.ProgressViewForm.SetGaugeProgress(42);
  EXPECT_EQ(gauge->value(), 42);
  EXPECT_EQ(gauge->text(), "42%");
  // A value above 100 is clamped, so 250 shows as "100%".
  program.App.ProgressViewForm.SetGaugeProgress(250);
  EXPECT_EQ(gauge->text(), "100%");
  program.App.ProgressViewForm.SetSizeText("2584Kb");
  EXPECT_EQ(In<QLabel>(program.ProgressDialog, "Label2")->text(), "2584Kb");
  program.App.ProgressViewForm.Hide();
  EXPECT_FALSE(program.ProgressDialog.isVisible());
}

TEST_F(ProgramTest, AboutPictureHidesTheDialogWhenClicked) {
  Action("AboutWobbletrone1")->trigger();
  QWidget& dialog = program.AboutDialog;
  ASSERT_TRUE(dialog.isVisible());
  QLabel* image = In<QLabel>(dialog, "Image1");
  // The picture covers the whole 494 × 122 client area, so a click anywhere in the dialog lands on
  // it.
  EXPECT_EQ(image->geometry(), QRect(0, 0, 494, 122));
  const QImage picture = image->pixmap().toImage();
  EXPECT_EQ(picture.size(), QSize(494, 122));
  // Two distant pixels differ, which shows a picture was loaded rather than a single flat colour.
  EXPECT_NE(picture.pixel(5, 5), picture.pixel(247, 30));  // a picture, not a plain field
  QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(100, 60));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(program.App.AboutWobbletrone.Visible());
}

// The progress dialog lets the window paint during a long render; a request to close the
// window that arrives then waits until the render has finished instead of freeing its buffer.
TEST_F(ProgramTest, CloseRequestDuringALongRenderWaitsForTheRender) {
  Action("InstrumentSettings1")->trigger();
  // Calling setValue directly is enough here: 48 steps × 125 ms gives 6000 ms.
  In<QScrollBar>(program.SettingsDialog, "ISLenSB")->setValue(48);  // 6 seconds
  Press(program.SettingsDialog, "Done");
  ASSERT_EQ(engine.SampleCount, 6 * 44100);

  // The close request is only queued. It is delivered when events are next processed, which
  // happens while the progress dialog paints during the render.
  QCoreApplication::postEvent(&program.MainWindow, new QCloseEvent);
  // The render runs inside this click and finishes before the call returns.
  QTest::mouseClick(In<QPushButton>(*program.MainWindow.centralWidget(), "Preview"), Qt::LeftButton);

  // When the click returns, the buffer still holds every sample, which shows the queued close did
  // not release it mid-render.
  ASSERT_EQ(engine.SampleBuffer.size(), size_t{6 * 44100});  // not released under the render
  ASSERT_EQ(device.Writes.size(), 1u);
  // The single write is twice the sample count long.
  EXPECT_EQ(device.Writes.back(), size_t{6 * 44100 * 2});
  EXPECT_TRUE(program.MainWindow.isVisible());
  // QTRY_VERIFY keeps the event loop running until the deferred close has taken effect. Only after
  // that is the buffer found empty.
  QTRY_VERIFY(!program.MainWindow.isVisible());  // then the window closes
  EXPECT_TRUE(engine.SampleBuffer.empty());
}

TEST_F(ProgramTest, LongPreviewShowsTheProgressDialogWhileItRenders) {
  Action("InstrumentSettings1")->trigger();
  In<QScrollBar>(program.SettingsDialog, "ISLenSB")->setValue(48);  // 6 seconds
  Press(program.SettingsDialog, "Done");
  ASSERT_EQ(engine.SampleCount, 6 * 44100);

  QProgressBar* gauge = In<QProgressBar>(program.ProgressDialog, "Gauge1");
  bool shownWhileRendering = false;
  int lastShown = -1;
  // This view runs on every gauge update. It records whether the dialog was visible at any update,
  // and the last value the gauge showed.
  program.App.ProgressViewForm.Gauge1.AddView([&] {
    shownWhileRendering = shownWhileRendering || program.ProgressDialog.isVisible();
    lastShown = gauge->value();
  });
  QTest::mouseClick(In<QPushButton>(*program.MainWindow.centralWidget(), "Preview"), Qt::LeftButton);

  EXPECT_TRUE(shownWhileRendering);
  EXPECT_GT(lastShown, 90);
  EXPECT_EQ(gauge->text(), QString::number(gauge->value()) + "%");
  EXPECT_FALSE(program.ProgressDialog.isVisible());  // hidden again at the end
  ASSERT_FALSE(device.Writes.empty());
  EXPECT_EQ(device.Writes.back(), size_t{6 * 44100 * 2});
}

namespace {

// What the window system shows of a window: its painted pixels, as opposed to grab(),
// which paints the widgets afresh.
QImage OnScreen(QWidget& window) {
  // grabWindow reads the window's pixels as the window system holds them. Both images are
  // converted to RGB32 so that comparing them compares pixels, not formats.
  return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// grab() repaints the widgets into a new pixmap, so this shows what the dialog would look like if
// it were painted now.
QImage Fresh(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Scans the rectangle with its bottom and right edges included. Any pixel with a grey level below
// 96 counts as text.
bool HasDarkPixels(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 96) return true;
  return false;
}

}  // namespace

// During a long render the event loop does not run; the dialog must still show its gauge
// and its size label as they are at every moment: when shown, when the label is written and
// at each gauge step, also in a second render that finds the gauge at 100 already.
TEST_F(ProgramTest, ProgressDialogIsPaintedWhileARenderRuns) {
  QWidget& dialog = program.ProgressDialog;
  TProgressViewForm& progress = program.App.ProgressViewForm;
  int checks = 0;
  std::string stale;
  // Skips any moment when the dialog is hidden. Otherwise it flags a screen image that differs
  // from a fresh paint, and a size-label area with no dark pixels, noting the moment and the gauge
  // percentage.
  auto check = [&](const char* moment) {
    if (!dialog.isVisible()) return;
    ++checks;
    const QImage shown = OnScreen(dialog);
    if (shown != Fresh(dialog)) stale += std::string(moment) + " at " + std::to_string(progress.Gauge1.Progress()) + "%; ";
    if (!HasDarkPixels(shown, In<QLabel>(dialog, "Label2")->geometry())) stale += std::string(moment) + ": no size text; ";
  };
  // Three hooks: the dialog being shown, the size label being written, and every gauge step.
  progress.AddView([&] { check("shown"); });
  progress.Label2.AddView([&] { check("size written"); });
  progress.Gauge1.AddView([&] { check("gauge step"); });

  // The second render starts with the gauge still at 100 from the first one, so its first frames
  // must already show the new state.
  for (int position : {48, 56}) {  // 6 s, then 7 s
    Action("InstrumentSettings1")->trigger();
    In<QScrollBar>(program.SettingsDialog, "ISLenSB")->setValue(position);
    Press(program.SettingsDialog, "Done");
    QTest::mouseClick(In<QPushButton>(*program.MainWindow.centralWidget(), "Preview"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
  }
  // After both renders the label keeps the last size text that was written.
  EXPECT_EQ(In<QLabel>(dialog, "Label2")->text(), "602");
  // More than 100 checks shows the gauge hooks really fired during the render.
  EXPECT_GT(checks, 100);  // every step of the first render, the show and label of both
  EXPECT_EQ(stale, "");
}
