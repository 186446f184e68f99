#include "ui/qt/ProgressDialog.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QProgressBar>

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

  // Let the window map and paint while the render keeps the event loop from running.
  form.AddView([this] { PaintNow(); });
  form.Gauge1.AddView([this] { PaintNow(); });
}

void TProgressDialog::PaintNow() {
  if (isVisible()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
