// Keyboard focus in the three working windows: each starts on the first control of its tab
// order, and every control that takes the focus shows it, scroll bars included.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTabWidget>

#include "QtFakes.h"

namespace {

QImage Look(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

bool TakesFocus(const QWidget* widget, const QWidget* window) {
  return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(window) && widget->isEnabled() &&
         !widget->focusProxy();
}

// The controls that look the same with and without the focus.
std::string WithoutFocusMark(QWidget* window) {
  std::string unmarked;
  int controls = 0;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!TakesFocus(widget, window)) continue;
    ++controls;
    // The focus elsewhere: on any other control of the window.
    for (QWidget* other : window->findChildren<QWidget*>())
      if (other != widget && TakesFocus(other, window)) {
        other->setFocus(Qt::OtherFocusReason);
        break;
      }
    const QImage without = Look(widget);
    widget->setFocus(Qt::OtherFocusReason);
    if (!widget->hasFocus()) unmarked += "(no focus) ";
    if (Look(widget) == without) unmarked += widget->objectName().toStdString() + "/" + widget->metaObject()->className() + " ";
  }
  return controls > 3 ? unmarked : "too few controls";
}

QWidget* ActiveFocus(QWidget& window) {
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; })) << window.objectName().toStdString();
  return QApplication::focusWidget();
}

}  // namespace

TEST_F(ProgramTest, EachWindowStartsOnTheFirstControlOfItsTabOrder) {
  EXPECT_EQ(ActiveFocus(program.MainWindow), Control<QWidget>("IncNote"));
  program.App.SettingsForm.Show();
  EXPECT_EQ(ActiveFocus(program.SettingsDialog), program.SettingsDialog.findChild<QWidget*>("Done"));
  program.App.SetupWobbletroneForm.Show();
  EXPECT_EQ(ActiveFocus(program.SetupDialog), program.SetupDialog.findChild<QTabWidget*>("FilterTab")->tabBar());
}

TEST_F(ProgramTest, EveryFocusableControlShowsTheFocus) {
  struct {
    const char* name;
    QWidget* window;
    TForm* form;
  } windows[] = {{"main window", &program.MainWindow, nullptr},
                 {"settings", &program.SettingsDialog, &program.App.SettingsForm},
                 {"setup", &program.SetupDialog, &program.App.SetupWobbletroneForm}};
  for (const auto& w : windows) {
    if (w.form) w.form->Show();
    ActiveFocus(*w.window);
    EXPECT_EQ(WithoutFocusMark(w.window), "") << w.name;
  }
}
