/*
 * Binds Qt widgets to the control models: each Bind function sets the widget from its model,
 * registers an update closure with the model's AddView so later model changes reach the widget,
 * and connects the widget's user signal to the model's setter inside TErrorDisplay::Run. Updates
 * block the widget's signals while moving it, so a change made by the model never comes back as a
 * user move. The file also holds the font and Latin-1 text helpers, anchored label placement,
 * focus-frame painting, and the form binding that centres, shows, raises or hides a window.
 */
#include "ui/qt/ControlViews.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionFocusRect>
#include <QTabWidget>
#include <algorithm>
#include <memory>

#include "ui/qt/ErrorDisplay.h"

QFont SansFont(int pixels, bool bold, bool italic) {
  // Only the family of the system's general font is taken; SansSerif is a hint for matching when
  // that family is missing.
  QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  // The layout was made for a narrow bitmap font; a semi-condensed face keeps the
  // captions inside their controls.
  font.setStretch(QFont::SemiCondensed);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// Latin-1 maps each byte to one character, so any byte string reaches Qt unchanged; on the way
// back QString::toLatin1 replaces characters outside Latin-1.
QString ToQt(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

std::string FromQt(const QString& text) { return text.toLatin1().toStdString(); }

// ---- Labels

TAutoLabel::TAutoLabel(QWidget* parent, const QRect& anchor, TPlacing placing, const QFont& font)
    : QLabel(parent), anchor_(anchor), placing_(placing) {
  setFont(font);
  setAlignment(placing == Centre ? Qt::AlignCenter : placing == Right ? (Qt::AlignRight | Qt::AlignVCenter)
                                                                      : (Qt::AlignLeft | Qt::AlignTop));
  // The label is placed at once from its anchor, before any text is bound.
  Fit();
}

void TAutoLabel::Fit() {
  const QSize hint = sizeHint();
  switch (placing_) {
    case AutoSize:
      setGeometry(anchor_.left(), anchor_.top(), hint.width(), hint.height());
      break;
    case Centre: {
      const int width = std::max(anchor_.width(), hint.width());
      const int height = std::max(anchor_.height(), hint.height());
      // With anchor {72, 117, 47, 13} the centre x is 95; a text 61 pixels wide would start at 96
      // - 31 = 65, which is clamped to 72, so the label spans 72 to 132.
      const int left = std::max(anchor_.left(), anchor_.center().x() + 1 - (width + 1) / 2);
      setGeometry(left, anchor_.top(), width, height);
      break;
    }
    case Right: {
      const int width = std::max(anchor_.width(), hint.width());
      // The right edge stays at the anchor's right edge: anchor left 10, width 50 (right 59) and a
      // text 70 wide give left 60 - 70 = -10.
      setGeometry(anchor_.right() + 1 - width, anchor_.top(), width, std::max(anchor_.height(), hint.height()));
      break;
    }
  }
}

void BindLabel(TLabel& model, QLabel* label) {
  auto update = [&model, label] {
    const QString text = ToQt(model.Caption());
    // Only a changed text is set and refitted, so repeated model notifications with the same
    // caption cost nothing; plain QLabels keep their geometry.
    if (label->text() != text) {
      label->setText(text);
      if (auto* placed = dynamic_cast<TAutoLabel*>(label)) placed->Fit();
    }
  };
  model.AddView(update);
  update();
  // The common state is bound after the text, so the label's first update already has its placed
  // size.
  BindControl(model, label);
}

// ---- Scroll bar

THorizontalBar::THorizontalBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void THorizontalBar::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      // Left and Up both trigger the decrementing single step, whatever Qt's default mapping is.
      triggerAction(SliderSingleStepSub);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      triggerAction(SliderSingleStepAdd);
      break;
    default:
      QScrollBar::keyPressEvent(event);
      return;
  }
  // Handled keys are accepted so they do not travel on to the parent widget.
  event->accept();
}

namespace {

// The style's focus frame over a widget's area, also before the keyboard first moved the focus.
void DrawFocusMark(QWidget* widget, const QRect& area) {
  QPainter painter(widget);
  QStyleOptionFocusRect mark;
  mark.initFrom(widget);
  mark.rect = area;
  mark.state |= QStyle::State_KeyboardFocusChange;
  // The frame is drawn against the window colour so styles that draw it as an inverted line match
  // the background.
  mark.backgroundColor = widget->palette().color(QPalette::Window);
  widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, widget);
}

}  // namespace

void THorizontalBar::paintEvent(QPaintEvent* event) {
  QScrollBar::paintEvent(event);
  if (hasFocus()) DrawFocusMark(this, rect());
}

// ---- Push button

void TFocusButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  // The frame is inset 3 pixels on each side so it lies inside the button's bevel.
  if (hasFocus()) DrawFocusMark(this, rect().adjusted(3, 3, -3, -3));
}

// ---- Common state

void BindControl(TControl& model, QWidget* widget) {
  auto update = [&model, widget] {
    widget->setEnabled(model.Enabled());
    // isVisibleTo(parent) reports the widget's own shown state even while its window is hidden,
    // where isVisible would be false and setVisible would run on every update.
    if (widget->isVisibleTo(widget->parentWidget()) != model.Visible()) widget->setVisible(model.Visible());
    // The hint is taken as UTF-8 by fromStdString, unlike captions, which go through ToQt.
    widget->setToolTip(QString::fromStdString(model.Hint));
  };
  model.AddView(update);
  update();
}

// ---- Value controls

namespace {

// Tells a bar's model when a mouse button goes down on the bar and when it is let go
// (or the bar goes away under it), so that a whole drag can be one step.
class TPressWatch : public QObject {
 public:
  TPressWatch(TScrollBar& model, QScrollBar* bar, TErrorDisplay& errors)
      : QObject(bar), model_(model), errors_(errors) {
    bar->installEventFilter(this);
  }

 protected:
  // Returning false lets the bar still receive every event it watches.
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        errors_.Run([this] { model_.Press(); });
        break;
      case QEvent::MouseButtonRelease:
        // buttons() on a release lists the buttons still held after it, so Release runs only once
        // the last button is let go.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) errors_.Run([this] { model_.Release(); });
        break;
      // Hidden or disabled under a held button, the bar gets no release event, so these end the
      // press too; Release can therefore also come without a preceding Press.
      case QEvent::Hide:
      case QEvent::EnabledChange:
        errors_.Run([this] { model_.Release(); });
        break;
      default:
        break;
    }
    return false;
  }

 private:
  TScrollBar& model_;
  TErrorDisplay& errors_;
};

}  // namespace

void BindScrollBar(TScrollBar& model, QScrollBar* bar, TErrorDisplay& errors) {
  // Range and step sizes are copied once here; the update closure follows only the position.
  bar->setRange(model.Min(), model.Max());
  bar->setSingleStep(model.SmallChange());
  bar->setPageStep(model.LargeChange());
  auto update = [&model, bar] {
    // Blocking stops the model's own position from coming back through valueChanged into
    // SetPosition.
    const QSignalBlocker blocker(bar);
    bar->setValue(model.Position());
  };
  model.AddView(update);
  update();
  BindControl(model, bar);
  QObject::connect(bar, &QScrollBar::valueChanged, bar,
                   [&model, &errors](int value) { errors.Run([&] { model.SetPosition(value); }); });
  // The watch is parented to the bar, so Qt deletes it with the bar.
  new TPressWatch(model, bar, errors);
}

void BindRadioGroup(TRadioGroup& model, QWidget* box, QButtonGroup* buttons, TErrorDisplay& errors) {
  auto update = [&model, buttons] {
    const QSignalBlocker blocker(buttons);
    // button() returns null for an ItemIndex of -1 or any id without a button, which takes the
    // branch that clears the check.
    if (QAbstractButton* chosen = buttons->button(model.ItemIndex())) {
      const QSignalBlocker buttonBlocker(chosen);
      chosen->setChecked(true);
    } else if (QAbstractButton* checked = buttons->checkedButton()) {
      // No item chosen: an exclusive group cannot clear its last checked button itself.
      buttons->setExclusive(false);
      const QSignalBlocker buttonBlocker(checked);
      checked->setChecked(false);
      buttons->setExclusive(true);
    }
  };
  model.AddView(update);
  update();
  BindControl(model, box);
  // The group reports the old button unchecked and the new one checked: act on the new choice only.
  QObject::connect(buttons, &QButtonGroup::idToggled, buttons, [&model, &errors](int id, bool checked) {
    if (checked) errors.Run([&] { model.SetItemIndex(id); });
  });
}

void BindTabs(TRadioGroup& model, QTabWidget* tabs, TErrorDisplay& errors) {
  auto update = [&model, tabs] {
    const QSignalBlocker blocker(tabs);
    // A negative index, no item chosen, leaves the current tab as it is, since a tab widget always
    // shows one tab.
    if (model.ItemIndex() >= 0) tabs->setCurrentIndex(model.ItemIndex());
  };
  model.AddView(update);
  update();
  BindControl(model, tabs);
  QObject::connect(tabs, &QTabWidget::currentChanged, tabs,
                   [&model, &errors](int index) { errors.Run([&] { model.SetItemIndex(index); }); });
}

void BindCheckBox(TCheckBox& model, QCheckBox* box, TErrorDisplay& errors) {
  // The caption is set once; later caption changes in the model are not followed.
  box->setText(QString::fromStdString(model.Caption()));
  auto update = [&model, box] {
    const QSignalBlocker blocker(box);
    box->setChecked(model.Checked());
  };
  model.AddView(update);
  update();
  BindControl(model, box);
  QObject::connect(box, &QCheckBox::toggled, box,
                   [&model, &errors](bool checked) { errors.Run([&] { model.SetChecked(checked); }); });
}

void BindEditBox(TEditBox& model, QLineEdit* edit, TErrorDisplay& errors) {
  auto update = [&model, edit] {
    const QString text = ToQt(model.Text());
    if (edit->text() == text) return;
    const QSignalBlocker blocker(edit);
    // A text the model cut back keeps the caret where the typing left it.
    const int caret = edit->cursorPosition();
    // Example: the model cuts "12345" to "123" with the caret at 5; the old text starts with
    // "123", so the caret goes to min(5, 3) = 3. Any other new text leaves the caret where setText
    // puts it.
    const bool cutBack = edit->text().startsWith(text);
    edit->setText(text);
    if (cutBack) edit->setCursorPosition(std::min(caret, static_cast<int>(text.size())));
  };
  model.AddView(update);
  update();
  BindControl(model, edit);
  // textEdited fires only for the user's edits, not for setText from the update closure.
  QObject::connect(edit, &QLineEdit::textEdited, edit,
                   [&model, &errors](const QString& text) { errors.Run([&] { model.SetText(FromQt(text)); }); });
}

void BindButton(TButton& model, QPushButton* button, TErrorDisplay& errors) {
  button->setText(QString::fromStdString(model.Caption()));
  BindControl(model, button);
  QObject::connect(button, &QPushButton::clicked, button, [&model, &errors] { errors.Run([&] { model.Click(); }); });
}

void BindGauge(TGauge& model, QProgressBar* gauge) {
  gauge->setRange(0, 100);
  auto update = [&model, gauge] {
    // An unchanged progress skips the forced repaint below.
    if (gauge->value() == model.Progress()) return;
    gauge->setValue(model.Progress());
    gauge->repaint();  // the render keeps the event loop busy: paint now
  };
  model.AddView(update);
  update();
  BindControl(model, gauge);
}

// Only the mark and state follow the model here; the action's triggered signal is connected by the
// caller.
void BindMenuCheck(TCheckBox& model, QAction* action) {
  auto update = [&model, action] {
    const QSignalBlocker blocker(action);
    action->setChecked(model.Checked());
    action->setEnabled(model.Enabled());
    action->setVisible(model.Visible());
  };
  model.AddView(update);
  update();
}

// ---- Windows

void CentreOnScreen(QWidget* window) {
  // A window not yet on a screen is centred on the primary one; with no screen at all it stays
  // where it is.
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize size = window->frameGeometry().size();
  // Example: an available area of 1920 x 1080 at (0, 0) and a 540 x 440 frame move the window to
  // (690, 320).
  window->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

namespace {

// Sets a window's keyboard-focus flag each time the window is shown: Qt clears it then.
class TFocusMarks : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType())
      static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
    return false;
  }
};

}  // namespace

// The filter is parented to the window and goes away with it.
void ShowFocusMarks(QWidget* window) { window->installEventFilter(new TFocusMarks(window)); }

void BindForm(TForm& model, QWidget* window, bool modifiedMark) {
  // The count is shared so every copy of the closure sees the last count seen; a count that has
  // changed since then means Show was called again and the window is raised.
  auto requests = std::make_shared<int>(model.ShowRequests());
  auto update = [&model, window, requests, modifiedMark] {
    window->setWindowTitle(QString::fromStdString(model.Caption()) + (modifiedMark ? "[*]" : ""));
    const bool raise = model.ShowRequests() != *requests;
    *requests = model.ShowRequests();
    if (!model.Visible()) {
      if (window->isVisible()) window->hide();
      return;
    }
    if (!window->isVisible()) {
      CentreOnScreen(window);
      window->show();  // a newly shown window comes up in front
      CentreOnScreen(window);  // again, now that the frame may be known
    } else if (raise) {
      window->raise();
    } else {
      return;
    }
    // Reached only after showing or raising; an update that changes neither returns before
    // activating the window.
    window->activateWindow();
  };
  model.AddView(update);
  update();
}
