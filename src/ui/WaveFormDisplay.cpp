#include "ui/WaveFormDisplay.h"

#include <algorithm>

#include "engine/Arith.h"

TWaveFormDisplay::TWaveFormDisplay(int width, int height, TColor backgroundColor)
    : bitmap_(width, height), background_(backgroundColor) {}

void TWaveFormDisplay::DrawEmptyField() {
  bitmap_.PenColor = background_;
  bitmap_.BrushColor = clWhite;
  bitmap_.Rectangle(0, 0, bitmap_.Width(), bitmap_.Height());
}

void TWaveFormDisplay::Clear() {
  DrawEmptyField();
  bitmap_.PenColor = clBlack;
  bitmap_.PenWidth = 1;
  bitmap_.BrushColor = clBlack;
  const int mid = bitmap_.Height() / 2;
  bitmap_.MoveTo(0, mid);
  bitmap_.LineTo(bitmap_.Width(), mid);
}

// Row of a sample value: full scale WaveAmplitude one row below the top of the field.
static int TraceRow(int16_t sample, int traceMid) {
  return traceMid - static_cast<int>(Round((static_cast<Extended>(sample) / WaveAmplitude) * (traceMid - 1)));
}

void TWaveFormDisplay::RedrawWaveForm(const TEngine& engine) {
  Clear();
  const int width = bitmap_.Width();
  const int traceMid = bitmap_.Height() / 2;
  const int64_t sampleCount = std::min<int64_t>(engine.SampleCount, engine.SampleBuffer.size());
  // Bytes of the buffer per column (two bytes a sample).
  const float byteStep = width > 0 ? StoreFloat(Extended(int64_t{engine.SampleCount} * 2) / width) : 0.0f;
  const int64_t columnBytes = Round(byteStep);
  bitmap_.MoveTo(0, traceMid);
  for (int x = 1; x <= width; ++x) {
    const int64_t index = ((x - 1) * columnBytes) / 2;
    // Columns past the end of the buffer stay on the centre row.
    const int16_t sample = index >= 0 && index < sampleCount ? engine.SampleBuffer[index] : 0;
    bitmap_.LineTo(x, TraceRow(sample, traceMid));
  }
  FormPaint();
}

void TWaveFormDisplay::FormPaint() {
  if (paintBox_) paintBox_->Draw(bitmap_);
}
