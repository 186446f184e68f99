#pragma once
// TPaintBoxWidget: the paint box of the wave form display; shows the picture it was last
// given, copied in one piece.
#include <QWidget>

#include "ui/WaveFormDisplay.h"

class TPaintBoxWidget : public QWidget, public IPaintBox {
 public:
  TPaintBoxWidget(const TWaveBitmap& bitmap, QWidget* parent);
  void Draw(const TWaveBitmap& bitmap) override;  // repaints at once
  QImage Picture() const;                          // the picture as the widget paints it

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TWaveBitmap* bitmap_;
};
