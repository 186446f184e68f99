#pragma once
// IProgress: what the renderer needs of the rendering progress dialog.
#include <string>

class IProgress {
 public:
  virtual ~IProgress() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void ShowGauge() = 0;                              // makes Gauge1 visible
  virtual void SetSizeText(const std::string& text) = 0;     // Label2, the size in KB
  virtual int GaugeProgress() const = 0;
  virtual void SetGaugeProgress(int value) = 0;              // clamped to 0..100
};
