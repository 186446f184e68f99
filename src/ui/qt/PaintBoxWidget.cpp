/*
 * Shows a TWaveBitmap in a widget: Draw swaps the stored bitmap pointer and repaints at once, and
 * each paint draws the bitmap's pixels at the top-left.
 */
#include "ui/qt/PaintBoxWidget.h"

#include <QImage>
#include <QPainter>

TPaintBoxWidget::TPaintBoxWidget(const TWaveBitmap& bitmap, QWidget* parent) : QWidget(parent), bitmap_(&bitmap) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBoxWidget::Draw(const TWaveBitmap& bitmap) {
  bitmap_ = &bitmap;
  repaint();
}

// The QImage shares the bitmap's memory without copying, so the bitmap must outlive it.
QImage TPaintBoxWidget::Picture() const {
  // The bitmap's rows are 0xFFRRGGBB words, which is the layout of Format_RGB32.
  return QImage(reinterpret_cast<const uchar*>(bitmap_->Bits()), bitmap_->Width(), bitmap_->Height(),
                bitmap_->Width() * 4, QImage::Format_RGB32);
}

void TPaintBoxWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Picture());
}
