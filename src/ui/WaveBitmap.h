#pragma once
// TWaveBitmap: an off-screen 32-bit RGB picture with the pen, brush, rectangle,
// move-to and line-to rules of the wave form display (a line stops one pixel short).
#include <cstdint>
#include <vector>

using TColor = uint32_t;  // 0xRRGGBB
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

class TWaveBitmap {
 public:
  TWaveBitmap(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  TColor Pixel(int x, int y) const;  // 0xRRGGBB; black outside the picture
  const uint32_t* Bits() const { return pixels_.data(); }  // rows top to bottom, 0xFFRRGGBB

  TColor PenColor = clBlack;
  int PenWidth = 1;
  TColor BrushColor = clWhite;
  // Fills (left, top)-(right, bottom) exclusive with the brush and outlines its
  // outermost pixels with the pen.
  void Rectangle(int left, int top, int right, int bottom);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);  // draws from the pen position up to, not including, (x, y)

 private:
  void Plot(int x, int y, TColor color);  // out-of-range pixels are left out
  void PenDot(int x, int y);
  int width_, height_;
  int penX_ = 0, penY_ = 0;
  std::vector<uint32_t> pixels_;
};
