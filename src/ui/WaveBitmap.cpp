/*
 * Keeps a width by height array of opaque 0xFFRRGGBB pixels, white at first, and draws into it.
 * Rectangle and LineTo paint through PenDot and Plot, which skip pixels outside the picture.
 * LineTo starts from the pen position set by MoveTo or by the previous LineTo.
 */
#include "ui/WaveBitmap.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {
// Set on every stored pixel; Pixel masks it off again.
constexpr uint32_t Opaque = 0xFF000000u;
}

TWaveBitmap::TWaveBitmap(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Opaque | clWhite) {}

TColor TWaveBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
  return pixels_[static_cast<size_t>(y) * width_ + x] & 0xFFFFFFu;
}

void TWaveBitmap::Plot(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = Opaque | (color & 0xFFFFFFu);
}

// A pen wider than one pixel paints a square of PenWidth pixels around each point.
void TWaveBitmap::PenDot(int x, int y) {
  const int width = std::max(PenWidth, 1);
  // Width 3 gives from = -1 and dots -1..1; width 2 gives from = 0 and dots 0..1, so even pens
  // lean right and down.
  const int from = -(width - 1) / 2;
  for (int dy = from; dy < from + width; ++dy)
    for (int dx = from; dx < from + width; ++dx) Plot(x + dx, y + dy, PenColor);
}

void TWaveBitmap::Rectangle(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // The outline lies on the outermost pixels, PenWidth pixels thick, inside the rectangle.
  const int frame = std::max(PenWidth, 1);
  for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
    for (int x = std::max(left, 0); x < std::min(right, width_); ++x) {
      // Widened so right - frame cannot overflow near the int limits. Example: left 0, right 10,
      // PenWidth 2 puts pen on columns 0, 1, 8 and 9.
      const bool onFrame = x < int64_t{left} + frame || x >= int64_t{right} - frame ||
                           y < int64_t{top} + frame || y >= int64_t{bottom} - frame;
      Plot(x, y, onFrame ? PenColor : BrushColor);
    }
}

void TWaveBitmap::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void TWaveBitmap::LineTo(int x, int y) {
  // Bresenham from the pen position; the end point itself is not drawn.
  int px = penX_, py = penY_;
  const int64_t dx = std::llabs(int64_t{x} - px);
  const int sx = px < x ? 1 : -1;
  const int64_t dy = -std::llabs(int64_t{y} - py);
  const int sy = py < y ? 1 : -1;
  int64_t err = int64_t{dx} + dy;
  // The test comes before plotting, so the end point is never drawn: MoveTo(3, 5) then LineTo(3,
  // 5) draws nothing.
  while (px != x || py != y) {
    PenDot(px, py);
    const int64_t err2 = 2 * err;
    if (err2 >= dy) {
      err += dy;
      px += sx;
    }
    if (err2 <= dx) {
      err += dx;
      py += sy;
    }
  }
  // Consecutive LineTo calls join end to start.
  penX_ = x;
  penY_ = y;
}
