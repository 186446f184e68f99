// Widgets following models: a user's move runs the handler once, a model's move runs it
// once and moves the widget, radio groups act on the new choice only; and the small Qt
// seams (event queue, cursor, file filters).
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <thread>

#include "QtFakes.h"
#include "ui/qt/ControlViews.h"
#include "ui/qt/QtEventQueue.h"
#include "ui/qt/QtFileDialog.h"
#include "ui/qt/QtScreen.h"
#include "ui/qt/RadioGroupBox.h"

namespace {

// Widgets made with new take window as parent, so Qt deletes them with the fixture; errors routes
// handler failures to the fake box.
class ControlViews : public testing::Test {
 protected:
  TFakeErrorBox box;
  TErrorDisplay errors{box};
  QWidget window;
  int runs = 0;
};

}  // namespace

TEST_F(ControlViews, ScrollBarRunsTheHandlerOnceForEitherSide) {
  // Position 10 and page step 5, as the bar's value and pageStep show; 150 below is clamped to
  // 100.
  TScrollBar model(0, 100, 10, 1, 5);
  model.OnChange = [&] { ++runs; };
  auto* bar = new QScrollBar(Qt::Horizontal, &window);
  BindScrollBar(model, bar, errors);
  EXPECT_EQ(bar->value(), 10);
  EXPECT_EQ(bar->pageStep(), 5);

  // One page step moves 10 to 15 and runs OnChange once.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);  // a click in the track
  EXPECT_EQ(model.Position(), 15);
  EXPECT_EQ(runs, 1);

  model.SetPosition(150);  // clamped
  EXPECT_EQ(bar->value(), 100);
  EXPECT_EQ(runs, 2);
  // Setting the position it already has runs nothing.
  model.SetPosition(100);
  EXPECT_EQ(runs, 2);
}

TEST_F(ControlViews, RadioGroupActsOnTheNewChoiceOnly) {
  TRadioGroup model(" Shapes: ", {"None", "Sine", "Square"}, 0);
  std::vector<int> chosen;
  model.OnClick = [&] { chosen.push_back(model.ItemIndex()); };
  TRadioGroupBox group(model, errors, &window, {0, 0, 120, 80}, SansFont(11));
  ASSERT_EQ(group.Count(), 3);
  EXPECT_TRUE(group.Item(0)->isChecked());

  group.Item(2)->click();
  EXPECT_EQ(chosen, std::vector<int>{2});
  // A second click on the checked item changes nothing and must not run OnClick.
  group.Item(2)->click();  // the chosen item again
  EXPECT_EQ(chosen, std::vector<int>{2});

  // A change from the model checks the widget and runs OnClick once more, with the new index.
  model.SetItemIndex(1);
  EXPECT_TRUE(group.Item(1)->isChecked());
  EXPECT_FALSE(group.Item(2)->isChecked());
  EXPECT_EQ(chosen, (std::vector<int>{2, 1}));

  // -1 means no choice: no button stays checked.
  model.SetItemIndex(-1);
  for (int i = 0; i < group.Count(); ++i) EXPECT_FALSE(group.Item(i)->isChecked()) << i;
}

TEST_F(ControlViews, CheckBoxEditBoxAndLabelFollowTheirModels) {
  TCheckBox check("Volume Envelope", true);
  check.OnClick = [&] { ++runs; };
  auto* box = new QCheckBox(&window);
  BindCheckBox(check, box, errors);
  EXPECT_EQ(box->text(), "Volume Envelope");
  // Starts checked, so the click clears it.
  box->click();
  EXPECT_FALSE(check.Checked());
  EXPECT_EQ(runs, 1);
  check.SetChecked(true);
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(runs, 2);

  TEditBox edit("abc");
  int edits = 0;
  edit.OnChange = [&] { ++edits; };
  auto* line = new QLineEdit(&window);
  BindEditBox(edit, line, errors);
  EXPECT_EQ(line->text(), "abc");
  // SetText updates the line edit and runs OnChange once, not again for the widget's own update.
  edit.SetText("xyz");
  EXPECT_EQ(line->text(), "xyz");
  EXPECT_EQ(edits, 1);
  // Cursor to the end without selecting, so the key is appended rather than replacing text.
  line->end(false);
  QTest::keyClick(line, Qt::Key_Q);
  EXPECT_EQ(edit.Text(), "xyzq");
  EXPECT_EQ(edits, 2);

  TLabel label("0.5");
  label.Hint = "shows the sweep";
  // AutoSize: the width follows the text, checked below against sizeHint.
  auto* text = new TAutoLabel(&window, {10, 10, 0, 0}, TAutoLabel::AutoSize, SansFont(11));
  BindLabel(label, text);
  label.SetCaption("128.0");
  EXPECT_EQ(text->text(), "128.0");
  EXPECT_EQ(text->toolTip(), "shows the sweep");
  EXPECT_GE(text->width(), text->sizeHint().width());
  label.SetEnabled(false);
  EXPECT_FALSE(text->isEnabled());
  label.SetVisible(false);
  EXPECT_TRUE(text->isHidden());
}

TEST_F(ControlViews, ErrorInAHandlerIsShownOnceAndTheWidgetStaysWithTheModel) {
  TScrollBar model(0, 10, 0, 1, 1);
  // A throwing handler: the move must still happen in model and widget, and the error must show
  // once.
  model.OnChange = [] { throw std::bad_alloc(); };
  auto* bar = new QScrollBar(Qt::Horizontal, &window);
  BindScrollBar(model, bar, errors);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(model.Position(), 1);
  EXPECT_EQ(bar->value(), 1);
  EXPECT_EQ(box.Texts, std::vector<std::string>{"Out of memory."});
}

TEST(QtEventQueue, EventsPostedFromAnotherThreadRunInOrderOnThisOne) {
  TFakeErrorBox box;
  TErrorDisplay errors(box);
  TQtEventQueue queue(errors);
  const std::thread::id ui = std::this_thread::get_id();
  std::vector<int> ran;
  bool onUiThread = true;
  std::thread poster([&] {
    // Posted from a second thread; nothing may run until this thread's event loop delivers it.
    for (int i = 0; i < 5; ++i)
      queue.Post([&, i] {
        onUiThread = onUiThread && std::this_thread::get_id() == ui;
        ran.push_back(i);
      });
  });
  poster.join();
  EXPECT_TRUE(ran.empty());  // nothing runs inside Post
  // Processes events for up to 5000 ms until all five have run.
  QTRY_COMPARE_WITH_TIMEOUT(ran.size(), size_t{5}, 5000);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(onUiThread);
}

TEST(QtScreen, HourglassOverridesTheCursorUntilSetBack) {
  TQtScreen screen;
  screen.SetCursor(TCursor::crHourGlass);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Two hourglass calls, then one default call, must clear the override.
  screen.SetCursor(TCursor::crHourGlass);
  screen.SetCursor(TCursor::crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // one value, not a stack
}

TEST(QtFileDialog, FiltersBecomeQtNameFilters) {
  // Text between pipes alternates description and pattern; only descriptions become filters, and a
  // bare description gets its patterns appended, semicolons turned to spaces.
  EXPECT_EQ(QtNameFilters("Wobbletrone Instrument File (*.WBT)|*.WBT|All files (*.*)|*.*"),
            QStringList({"Wobbletrone Instrument File (*.WBT)", "All files (*.*)"}));
  EXPECT_EQ(QtNameFilters("Samples|*.WAV;*.RAW"), QStringList({"Samples (*.WAV *.RAW)"}));
  EXPECT_EQ(QtNameFilters(""), QStringList());
}
