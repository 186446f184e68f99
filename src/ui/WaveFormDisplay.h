#pragma once
// TWaveFormDisplay: the wave form picture (WaveBitmap) and its copy onto the paint box.
#include <cstdint>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "ui/WaveBitmap.h"

// Where the finished picture is shown; the window's paint box implements it.
class IPaintBox {
 public:
  virtual ~IPaintBox() = default;
  virtual void Draw(const TWaveBitmap& bitmap) = 0;  // copies the picture at (0, 0)
};

class TWaveFormDisplay : public ICanvas {
 public:
  // backgroundColor stands for the desktop background of the frame.
  TWaveFormDisplay(int width, int height, TColor backgroundColor);
  void SetPaintBox(IPaintBox* paintBox) { paintBox_ = paintBox; }

  void DrawEmptyField();                          // start-up: white field in its frame, no centre line
  void RedrawWaveForm(const TEngine& engine);     // clear, trace of SampleBuffer, copy to the paint box
  void FormPaint();                               // copies the picture onto the paint box

  const TWaveBitmap& Bitmap() const { return bitmap_; }

  // ICanvas, used by the renderer.
  int Width() const override { return bitmap_.Width(); }
  int Height() const override { return bitmap_.Height(); }
  void Clear() override;
  void MoveTo(int x, int y) override { bitmap_.MoveTo(x, y); }
  void LineTo(int x, int y) override { bitmap_.LineTo(x, y); }

 private:
  TWaveBitmap bitmap_;
  TColor background_;
  IPaintBox* paintBox_ = nullptr;
};
