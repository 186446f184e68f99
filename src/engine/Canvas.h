#pragma once
// ICanvas: what the renderer needs of the wave form picture.

class ICanvas {
 public:
  virtual ~ICanvas() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Clear() = 0;  // white field in its frame, black centre line
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;  // stops one pixel short of (x, y)
};
