// Pixel rules of the off-screen picture: rectangles and lines as the wave form display draws them.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "ui/WaveBitmap.h"

namespace {

constexpr TColor Red = 0xFF0000;

// Collects the coordinates of every pixel that equals color; a set makes the comparison ignore
// scan order.
std::set<std::pair<int, int>> PixelsOf(const TWaveBitmap& bitmap, TColor color) {
  std::set<std::pair<int, int>> found;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.Pixel(x, y) == color) found.insert({x, y});
  return found;
}

// Right and bottom bounds are exclusive, so the rectangle (0,0,6,5) puts its pen outline on
// columns 0 and 5 and rows 0 and 4, with brush fill inside.
TEST(WaveBitmap, RectangleCoversItsPixelsWithTheOutlineOnTheOutermost) {
  TWaveBitmap bitmap(6, 5);
  bitmap.PenColor = Red;
  bitmap.BrushColor = clWhite;
  bitmap.Rectangle(0, 0, 6, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool edge = x == 0 || x == 5 || y == 0 || y == 4;
      EXPECT_EQ(bitmap.Pixel(x, y), edge ? Red : clWhite) << x << "," << y;
    }
}

TEST(WaveBitmap, RectangleInsideLeavesTheRestAndIsClipped) {
  TWaveBitmap bitmap(8, 8);
  bitmap.PenColor = clBlack;
  bitmap.BrushColor = clBlack;
  bitmap.Rectangle(0, 0, 8, 8);
  bitmap.PenColor = Red;
  bitmap.BrushColor = clWhite;
  bitmap.Rectangle(6, 7, 2, 3);  // corners given the other way round
  // The swapped corners give the same result as (2,3,6,7): outline on columns 2 to 5 and rows 3 to
  // 6, leaving the white fill at columns 3 to 4 and rows 4 to 5.
  EXPECT_EQ(PixelsOf(bitmap, clWhite), (std::set<std::pair<int, int>>{{3, 4}, {4, 4}, {3, 5}, {4, 5}}));
  EXPECT_EQ(bitmap.Pixel(2, 3), Red);
  EXPECT_EQ(bitmap.Pixel(5, 6), Red);
  EXPECT_EQ(bitmap.Pixel(6, 4), clBlack);
  EXPECT_EQ(bitmap.Pixel(3, 7), clBlack);
  bitmap.Rectangle(-100, -100, 3, 3);  // only the part inside the picture is drawn
  // Clipped to (0,0,3,3), the outline still falls on column and row 2, and (1,1) is fill.
  EXPECT_EQ(bitmap.Pixel(2, 2), Red);
  EXPECT_EQ(bitmap.Pixel(1, 1), clWhite);
}

// LineTo leaves its end point undrawn, so a zero-length line sets no pixel; the default pen is
// black on a non-black background.
TEST(WaveBitmap, LineStopsOnePixelShortOfItsEnd) {
  struct TLine { int x0, y0, x1, y1; std::set<std::pair<int, int>> pixels; };
  const TLine lines[] = {
      {0, 2, 5, 2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {3, 0, 3, 4, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {4, 4, 1, 1, {{4, 4}, {3, 3}, {2, 2}}},
      {0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
      {1, 5, 3, 0, {{1, 5}, {1, 4}, {2, 3}, {2, 2}, {3, 1}}},
      {2, 2, 2, 2, {}},
  };
  for (const auto& line : lines) {
    TWaveBitmap bitmap(7, 7);
    bitmap.MoveTo(line.x0, line.y0);
    bitmap.LineTo(line.x1, line.y1);
    EXPECT_EQ(PixelsOf(bitmap, clBlack), line.pixels)
        << line.x0 << "," << line.y0 << " to " << line.x1 << "," << line.y1;
  }
}

// Each LineTo starts at the last end point, so the skipped end (2,1) is drawn by the next segment,
// and only the final end (4,3) stays blank.
TEST(WaveBitmap, LinesContinueFromThePenPosition) {
  TWaveBitmap bitmap(6, 6);
  bitmap.MoveTo(0, 1);
  bitmap.LineTo(2, 1);
  bitmap.LineTo(2, 3);
  bitmap.LineTo(4, 3);
  EXPECT_EQ(PixelsOf(bitmap, clBlack), (std::set<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}, {3, 3}}));
}

TEST(WaveBitmap, LinesLeavingThePictureAreClipped) {
  TWaveBitmap bitmap(4, 3);
  bitmap.PenColor = Red;
  bitmap.MoveTo(-3, 1);
  bitmap.LineTo(10, 1);
  EXPECT_EQ(PixelsOf(bitmap, Red), (std::set<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(bitmap.Pixel(-1, 1), clBlack);  // outside reads as black, and nothing was written there
}

TEST(WaveBitmap, BitsAreOpaqueRgbRowsFromTheTop) {
  TWaveBitmap bitmap(3, 2);
  bitmap.PenColor = 0x123456;
  bitmap.MoveTo(0, 1);
  bitmap.LineTo(2, 1);
  // Bits are row-major, index y * Width + x, so with width 3 index 3 is (0,1); index 5 is the
  // undrawn end (2,1), still white.
  EXPECT_EQ(bitmap.Bits()[3], 0xFF123456u);
  EXPECT_EQ(bitmap.Bits()[4], 0xFF123456u);
  EXPECT_EQ(bitmap.Bits()[5], 0xFFFFFFFFu);
  EXPECT_EQ(bitmap.Bits()[0], 0xFFFFFFFFu);
}

}  // namespace
