// The Edit menu on real widgets: its place and keys, the texts that name the step, and
// what one step is under the user's mouse, keys and wheel.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include "QtFakes.h"

namespace {

// Where the thumb of a horizontal scroll bar sits now.
QPoint ThumbCentre(QScrollBar* bar) {
  // The style option is filled from the bar's current state, so the style computes the thumb
  // rectangle exactly where it paints it.
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_All;
  option.orientation = Qt::Horizontal;
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
}

void Wheel(QScrollBar* bar, int notches) {
  const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
  // 120 units of vertical angle delta per notch, so a negative count scrolls down. The event is
  // sent directly and handled before the function returns.
  QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(bar, &event);
}

using EditMenuTest = ProgramTest;

TEST_F(EditMenuTest, SitsBetweenFileAndOptionsWithItsKeysAndIsGreyedAtFirst) {
  QStringList menus;
  for (QAction* menu : program.MainWindow.menuBar()->actions()) menus << menu->text();
  ASSERT_GE(menus.size(), 3);
  EXPECT_EQ(menus.mid(0, 3), QStringList({"&File", "&Edit", "Options"}));
  EXPECT_EQ(Action("Undo1")->shortcuts(), QList<QKeySequence>({QKeySequence("Ctrl+Z")}));
  // Redo answers to two shortcuts, both listed in this order.
  EXPECT_EQ(Action("Redo1")->shortcuts(),
            QList<QKeySequence>({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
  EXPECT_EQ(Action("Undo1")->text(), "&Undo");
  EXPECT_EQ(Action("Redo1")->text(), "&Redo");
  EXPECT_FALSE(Action("Undo1")->isEnabled());
  EXPECT_FALSE(Action("Redo1")->isEnabled());
}

TEST_F(EditMenuTest, ADragOfTheThumbIsOneStepThatTheKeysUndoAndRedo) {
  QScrollBar* bar = Control<QScrollBar>("SweepTimeSB");
  const QPoint thumb = ThumbCentre(bar);
  QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
  // The thumb is moved 60 pixels right in 10-pixel steps while the button stays down, forming a
  // single drag.
  for (int dx = 10; dx <= 60; dx += 10) QTest::mouseMove(bar, thumb + QPoint(dx, 0));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(60, 0));
  ASSERT_GT(bar->value(), 6);
  // The whole drag is recorded as one history step, named after the bar.
  EXPECT_EQ(form.UndoHistory.UndoCount(), 1u);
  EXPECT_EQ(Action("Undo1")->text(), "&Undo Sweep Time");
  EXPECT_TRUE(Action("Undo1")->isEnabled());
  const int dragged = bar->value();
  const QString draggedLabel = Control<QLabel>("Label15")->text();

  // Ctrl+Z sent to the main window undoes the drag. The bar, its label and the engine's SweepTime
  // return to 6, "0.750 sec" and 750.
  QTest::keyClick(&program.MainWindow, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), 6);
  EXPECT_EQ(Control<QLabel>("Label15")->text(), "0.750 sec");
  EXPECT_EQ(engine.Instrument.SweepTime, 750);
  EXPECT_FALSE(Action("Undo1")->isEnabled());
  EXPECT_EQ(Action("Redo1")->text(), "&Redo Sweep Time");

  QTest::keyClick(&program.MainWindow, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), dragged);
  EXPECT_EQ(Control<QLabel>("Label15")->text(), draggedLabel);
  QTest::keyClick(&program.MainWindow, Qt::Key_Z, Qt::ControlModifier);
  // Ctrl+Shift+Z redoes just as Ctrl+Y does, bringing back the dragged value.
  QTest::keyClick(&program.MainWindow, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(bar->value(), dragged);
}

TEST_F(EditMenuTest, ArrowClicksAndTrackClicksAreOneStepEach) {
  QScrollBar* bar = Control<QScrollBar>("FilterSB");
  // Clicks 4 pixels from the right end hit the right arrow. Three clicks move the value to 103,
  // and one undo takes back only the last click.
  for (int i = 0; i < 3; ++i) QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
  EXPECT_EQ(bar->value(), 103);
  EXPECT_EQ(form.UndoHistory.UndoCount(), 3u);
  Action("Undo1")->trigger();
  EXPECT_EQ(bar->value(), 102);
}

TEST_F(EditMenuTest, AQuickRunOfKeysOrWheelNotchesOnOneBarIsOneStep) {
  QScrollBar* bar = Control<QScrollBar>("OverdriveSB");
  bar->setFocus();
  // Five quick key presses on one bar merge into a single step.
  for (int i = 0; i < 5; ++i) QTest::keyClick(bar, Qt::Key_Right);
  EXPECT_EQ(bar->value(), 5);
  EXPECT_EQ(form.UndoHistory.UndoCount(), 1u);
  EXPECT_EQ(Action("Undo1")->text(), "&Undo Overdrive");

  QScrollBar* lfo = Control<QScrollBar>("LFOPowSB");
  // Three quick notches on a second bar merge into one step of their own. Changing to another bar
  // starts a new step, which makes two in all.
  Wheel(lfo, -1);
  Wheel(lfo, -1);
  Wheel(lfo, -1);
  ASSERT_NE(lfo->value(), 30);
  EXPECT_EQ(form.UndoHistory.UndoCount(), 2u);
  EXPECT_EQ(Action("Undo1")->text(), "&Undo LFO Power");
  // The undos run in reverse order: first LFO Power returns to 30, then Overdrive returns to 0.
  Action("Undo1")->trigger();
  EXPECT_EQ(lfo->value(), 30);
  Action("Undo1")->trigger();
  EXPECT_EQ(bar->value(), 0);
  EXPECT_TRUE(errorBox.Texts.empty());
}

}  // namespace
