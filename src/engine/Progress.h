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

// A progress that shows nothing: for a render without a dialog. The gauge keeps its
// value within 0..100 as a real one does.
class TNoProgress : public IProgress {
 public:
  void Show() override {}
  void Hide() override {}
  void ShowGauge() override {}
  void SetSizeText(const std::string&) override {}
  int GaugeProgress() const override { return progress_; }
  void SetGaugeProgress(int value) override { progress_ = value < 0 ? 0 : value > 100 ? 100 : value; }

 private:
  int progress_ = 0;
};
