// The wave form display: start-up field, clear with its centre line, and the trace of the buffer.
#include <gtest/gtest.h>

#include <vector>

#include "UiFakes.h"
#include "ui/Application.h"
#include "ui/WaveFormDisplay.h"

namespace {

// The field, the centre line and a polyline through (x, rows[x - 1]) for x = 1..n, drawn step by step.
TWaveBitmap ExpectedTrace(int width, int height, const std::vector<int>& rows) {
  TWaveBitmap picture(width, height);
  picture.PenColor = DesktopColor;
  picture.BrushColor = clWhite;
  picture.Rectangle(0, 0, width, height);
  picture.PenColor = clBlack;
  picture.MoveTo(0, height / 2);
  picture.LineTo(width, height / 2);
  picture.MoveTo(0, height / 2);
  for (size_t i = 0; i < rows.size(); ++i) picture.LineTo(static_cast<int>(i) + 1, rows[i]);
  return picture;
}

std::vector<uint32_t> PixelsOf(const TWaveBitmap& bitmap) {
  return {bitmap.Bits(), bitmap.Bits() + bitmap.Width() * bitmap.Height()};
}

TEST(WaveFormDisplay, StartUpShowsAWhiteFieldInAFrameWithoutCentreLine) {
  FakeWavePlayer waveOut;
  FakeScreen screen;
  TWobbletrone app(waveOut, screen, DesktopColor);
  const TWaveBitmap& bitmap = app.Display.Bitmap();
  ASSERT_EQ(bitmap.Width(), 518);
  ASSERT_EQ(bitmap.Height(), 98);
  for (int y = 0; y < 98; ++y)
    for (int x = 0; x < 518; ++x) {
      const bool frame = x == 0 || x == 517 || y == 0 || y == 97;
      ASSERT_EQ(bitmap.Pixel(x, y), frame ? DesktopColor : clWhite) << x << "," << y;
    }
}

TEST(WaveFormDisplay, NewInstrumentDrawsTheCentreLineOnRow49) {
  FakeWavePlayer waveOut;
  FakeScreen screen;
  FakePaintBox paintBox;
  TWobbletrone app(waveOut, screen, DesktopColor);
  app.Display.SetPaintBox(&paintBox);
  app.MainForm.NewInstrument1Click();
  const TWaveBitmap& bitmap = app.Display.Bitmap();
  for (int x = 0; x < 518; ++x) {
    EXPECT_EQ(bitmap.Pixel(x, 49), clBlack) << x;
    if (x > 0 && x < 517) {
      EXPECT_EQ(bitmap.Pixel(x, 48), clWhite) << x;
      EXPECT_EQ(bitmap.Pixel(x, 50), clWhite) << x;
    }
  }
  EXPECT_EQ(bitmap.Pixel(0, 48), DesktopColor);
  EXPECT_EQ(bitmap.Pixel(517, 50), DesktopColor);
  EXPECT_EQ(paintBox.Draws, 1);  // the picture reached the paint box
  EXPECT_EQ(paintBox.LastPicture, PixelsOf(bitmap));
}

TEST(WaveFormDisplay, FullScaleReachesRowOneAndMinusFullScaleRow97) {
  const std::pair<int16_t, int> cases[] = {{32766, 1}, {32760, 1}, {-32766, 97}, {-32760, 97}, {0, 49}};
  for (const auto& [value, row] : cases) {
    TEngine engine;
    AllocateSampleBuffer(engine, 33075);
    std::fill(engine.SampleBuffer.begin(), engine.SampleBuffer.end(), value);
    TWaveFormDisplay display(518, 98, DesktopColor);
    display.RedrawWaveForm(engine);
    EXPECT_EQ(display.Bitmap().Pixel(200, row), clBlack) << value;
    if (row == 1) {
      EXPECT_EQ(display.Bitmap().Pixel(200, 0), DesktopColor);
    }
  }
}

TEST(WaveFormDisplay, ColumnsPastTheBufferDrawAtTheCentre) {
  // 33075 samples on 518 columns step 128 bytes: the last column's sample 33088 lies beyond the end.
  TEngine engine;
  AllocateSampleBuffer(engine, 33075);
  std::fill(engine.SampleBuffer.begin(), engine.SampleBuffer.end(), int16_t{-32766});
  TWaveFormDisplay display(518, 98, DesktopColor);
  display.RedrawWaveForm(engine);
  std::vector<int> rows(517, 97);
  rows.push_back(49);
  EXPECT_EQ(PixelsOf(display.Bitmap()), PixelsOf(ExpectedTrace(518, 98, rows)));
}

TEST(WaveFormDisplay, TraceStepsThroughTheBufferByRoundedBytes) {
  // 7 samples on 4 columns: 14 / 4 = 3.5 bytes a column, rounded to 4: samples 0, 2, 4, 6.
  TEngine engine;
  AllocateSampleBuffer(engine, 7);
  engine.SampleBuffer = {32760, -32760, -16380, 32760, 8190, 32760, -32760};
  TWaveFormDisplay display(4, 12, DesktopColor);
  display.RedrawWaveForm(engine);
  // mid 6: 32760 -> row 1, -16380 -> 6 + Round(2.5) = 8, 8190 -> 6 - Round(1.25) = 5, -32760 -> 11.
  EXPECT_EQ(PixelsOf(display.Bitmap()), PixelsOf(ExpectedTrace(4, 12, {1, 8, 5, 11})));
}

TEST(WaveFormDisplay, ReadsOnlySampleCountSamples) {
  TEngine engine;
  AllocateSampleBuffer(engine, 10);
  std::fill(engine.SampleBuffer.begin(), engine.SampleBuffer.end(), int16_t{-32760});
  engine.SampleCount = 3;  // the samples past the count are not the sample's
  engine.SampleBuffer[0] = engine.SampleBuffer[1] = engine.SampleBuffer[2] = 32760;
  TWaveFormDisplay display(4, 12, DesktopColor);
  display.RedrawWaveForm(engine);
  // 6 bytes on 4 columns: 1.5, rounded to 2 (ties to even): samples 0, 1, 2, then the centre.
  EXPECT_EQ(PixelsOf(display.Bitmap()), PixelsOf(ExpectedTrace(4, 12, {1, 1, 1, 6})));
}

TEST(WaveFormDisplay, FormPaintCopiesThePictureAsItIs) {
  TWaveFormDisplay display(518, 98, DesktopColor);
  FakePaintBox paintBox;
  display.FormPaint();  // no paint box yet: nothing to copy onto
  display.SetPaintBox(&paintBox);
  display.DrawEmptyField();
  display.FormPaint();
  display.FormPaint();
  EXPECT_EQ(paintBox.Draws, 2);
  EXPECT_EQ(paintBox.LastPicture, PixelsOf(display.Bitmap()));
}

TEST(WaveFormDisplay, ClearDrawsFrameFieldAndCentreLine) {
  TWaveFormDisplay display(10, 7, DesktopColor);
  display.Clear();
  EXPECT_EQ(PixelsOf(display.Bitmap()), PixelsOf(ExpectedTrace(10, 7, {})));
  EXPECT_EQ(display.Bitmap().Pixel(0, 3), clBlack);
  EXPECT_EQ(display.Bitmap().Pixel(9, 3), clBlack);
}

}  // namespace
