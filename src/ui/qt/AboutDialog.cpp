/*
 * Builds the about dialog, a fixed-size window filled by one label that shows a picture painted in
 * code: a gradient sky, three layered wobbling sine traces and the program's title with a drop
 * shadow. A left click let go inside the label is passed to the form's Image1Click through the
 * error display, so a failure there ends in a message box and not in Qt's event handling.
 */
#include "ui/qt/AboutDialog.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

#include "ui/qt/ControlViews.h"
#include "ui/qt/ErrorDisplay.h"

namespace {

constexpr int PictureWidth = 494;
constexpr int PictureHeight = 122;

// The picture; a click on it runs the form's Image1Click.
class TImage : public QLabel {
 public:
  TImage(TAboutWobbletrone& form, TErrorDisplay& errors, QWidget* parent)
      : QLabel(parent), form_(form), errors_(errors) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Both the left button and a release point still inside the label are required, so a press
    // dragged off the picture and let go elsewhere does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      errors_.Run([this] { form_.Image1Click(); });
  }

 private:
  TAboutWobbletrone& form_;
  TErrorDisplay& errors_;
};

}  // namespace

QImage MakeAboutPicture() {
  QImage picture(PictureWidth, PictureHeight, QImage::Format_RGB888);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, PictureHeight);
  sky.setColorAt(0.0, QColor(16, 24, 64));
  sky.setColorAt(1.0, QColor(72, 16, 88));
  painter.fillRect(picture.rect(), sky);

  // A swept sine whose loudness wobbles with a slow LFO, as the synthesizer makes them.
  const double mid = PictureHeight * 0.62;
  // Each later layer is fainter, thinner, smaller and shifted in phase and hue: layer 0 swings 34
  // pixels with a 2.5 pen, layer 2 swings 16 pixels with a 1.1 pen.
  for (int layer = 0; layer < 3; ++layer) {
    QPainterPath wave;
    for (int x = 0; x <= PictureWidth; ++x) {
      const double t = static_cast<double>(x) / PictureWidth;
      // The loudness factor stays between 0.1 and 1.0 and makes two full cycles across the width.
      const double lfo = 0.55 + 0.45 * std::sin(2 * M_PI * (2.0 * t + 0.15 * layer));
      // The phase grows as 6t + 9t², so the wave speeds up to the right: about 6 cycles per width
      // at the left edge and 24 at the right.
      const double phase = 2 * M_PI * (6.0 * t + 9.0 * t * t) + layer * 0.6;
      const double y = mid - std::sin(phase) * lfo * (34.0 - 9.0 * layer);
      if (x == 0) wave.moveTo(x, y);
      else wave.lineTo(x, y);
    }
    painter.setPen(QPen(QColor::fromHsv(180 + 40 * layer, 200, 255, 255 - 70 * layer), 2.5 - 0.7 * layer));
    painter.drawPath(wave);
  }

  QFont title = SansFont(44, true, true);
  painter.setFont(title);
  painter.setPen(QColor(0, 0, 0, 150));
  // The title is drawn twice, first in translucent black two pixels right and down as its shadow,
  // then in yellow on top.
  painter.drawText(QRect(2, 4, PictureWidth, 64), Qt::AlignHCenter | Qt::AlignVCenter, "Wobbletrone");
  painter.setPen(QColor(250, 236, 120));
  painter.drawText(QRect(0, 2, PictureWidth, 64), Qt::AlignHCenter | Qt::AlignVCenter, "Wobbletrone");

  painter.setFont(SansFont(13, true));
  painter.setPen(QColor(230, 230, 255));
  painter.drawText(QRect(0, PictureHeight - 24, PictureWidth - 10, 20), Qt::AlignRight | Qt::AlignVCenter,
                   "SoftSynth 0.5alpha");
  painter.end();
  return picture;
}

// The dialog's client area is exactly the picture's size, and the label covers it from (0, 0).
TAboutDialog::TAboutDialog(TAboutWobbletrone& form, TErrorDisplay& errors, QWidget* parent)
    : TDialogWindow(form, parent, "AboutWobbletrone", PictureWidth, PictureHeight) {
  auto* image = new TImage(form, errors, this);
  image->setObjectName("Image1");
  image->setGeometry(0, 0, PictureWidth, PictureHeight);
  image->setPixmap(QPixmap::fromImage(MakeAboutPicture()));
}
