#pragma once
// The seams of a program without a window or sound: nothing is played or shown.
#include "ui/Seams.h"
#include "ui/WaveBitmap.h"

// The desktop colour the forms take their background from when there is no desktop.
constexpr TColor HeadlessBackground = 0x808080;

class THeadlessWavePlayer : public IWavePlayer {
 public:
  void Open(int32_t, int32_t, int32_t) override {}
  void Play(const void*, int32_t) override {}
  bool Playing() const override { return false; }
  void Stop() override {}
  void Close() override {}
  std::string OpenFailure() const override { return {}; }  // silence is asked for, not a failure
};

class THeadlessScreen : public IScreen {
 public:
  void SetCursor(TCursor) override {}
  void Beep() override {}
};
