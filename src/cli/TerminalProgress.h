#pragma once
// TTerminalProgress: the renderer's progress as a one-line bar on a terminal.
#include <cstdio>
#include <string>

#include "engine/Progress.h"

class TTerminalProgress : public IProgress {
 public:
  // Draws on stream only when enabled (the program enables it when the stream is a terminal).
  TTerminalProgress(std::FILE* stream, bool enabled) : stream_(stream), enabled_(enabled) {}

  void Show() override { shown_ = true; }
  void Hide() override;                          // ends the bar's line
  void ShowGauge() override {}
  void SetSizeText(const std::string& text) override { sizeText_ = text; }
  int GaugeProgress() const override { return progress_; }
  void SetGaugeProgress(int value) override;     // clamped to 0..100, redrawn when it changes

 private:
  void Draw();
  std::FILE* stream_;
  bool enabled_;
  bool shown_ = false;
  bool drawn_ = false;
  std::string sizeText_;
  int progress_ = 0;
};
