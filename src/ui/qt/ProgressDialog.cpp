#include "ui/qt/ProgressDialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QProgressBar>
#include <QTimer>
#include <QWindow>

#include "ui/qt/ControlViews.h"

TProgressDialog::TProgressDialog(TProgressViewForm& form, QWidget* parent)
    : TDialogWindow(form, parent, "ProgressViewForm", 236, 41) {
  const QFont plain = SansFont(11);

  auto* gauge = new QProgressBar(this);
  gauge->setObjectName("Gauge1");
  gauge->setGeometry(3, 6, 229, 16);
  gauge->setFormat("%p%");
  gauge->setTextVisible(true);
  gauge->setAlignment(Qt::AlignCenter);
  // Black on white, as a plain gauge.
  QPalette colours = gauge->palette();
  colours.setColor(QPalette::Highlight, Qt::black);
  colours.setColor(QPalette::HighlightedText, Qt::white);
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Window, Qt::white);
  colours.setColor(QPalette::Text, Qt::black);
  gauge->setPalette(colours);
  BindGauge(form.Gauge1, gauge);

  auto* label1 = new TAutoLabel(this, {3, 24, 0, 0}, TAutoLabel::AutoSize, plain);
  label1->setObjectName("Label1");
  BindLabel(form.Label1, label1);

  // Right-aligned: its right edge stays where the first text put it.
  const int firstWidth = QFontMetrics(plain).horizontalAdvance(ToQt(form.Label2.Caption()));
  auto* label2 = new TAutoLabel(this, {210, 24, firstWidth, 13}, TAutoLabel::Right, plain);
  label2->setObjectName("Label2");
  BindLabel(form.Label2, label2);

  // The views above update the widgets first; these then put the new look on the screen.
  form.AddView([this] { ShownNow(); });
  form.Gauge1.AddView([this] { PaintNow(); });
  form.Label1.AddView([this] { PaintNow(); });
  form.Label2.AddView([this] { PaintNow(); });
}

void TProgressDialog::ShownNow() {
  if (!isVisible()) return;
  WaitExposed();
  PaintNow();
}

void TProgressDialog::PaintNow() {
  if (!isVisible()) return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  repaint();
}

namespace {

// Ends a wait when the window it watches becomes exposed.
class TExposeWatch : public QObject {
 public:
  TExposeWatch(QWindow& window, QEventLoop& wait) : window_(window), wait_(wait) { window.installEventFilter(this); }
  ~TExposeWatch() override { window_.removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose && window_.isExposed()) wait_.quit();
    return false;
  }

 private:
  QWindow& window_;
  QEventLoop& wait_;
};

}  // namespace

void TProgressDialog::WaitExposed() {
  // A window system maps a new window a moment after show(); a repaint before then draws
  // nothing, and the render leaves no idle time for the first paint.
  QWindow* window = windowHandle();
  if (!window || window->isExposed()) return;
  QEventLoop wait;
  TExposeWatch watch(*window, wait);
  QTimer::singleShot(ExposeWait, &wait, &QEventLoop::quit);
  wait.exec(QEventLoop::ExcludeUserInputEvents);
}
