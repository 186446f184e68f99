#pragma once
// TWaveOutPlayer: the wave output component as the main window uses it.
#include "audio/EnhWave.h"
#include "ui/Seams.h"

class TWaveOutPlayer : public IWavePlayer {
 public:
  explicit TWaveOutPlayer(TEnhWaveOut& waveOut) : waveOut_(waveOut) {}
  // Rate, bits, channels and the default device, in this order, then Open.
  void Open(int32_t samples, int32_t bits, int32_t channels) override;
  void Play(const void* data, int32_t bytes) override { waveOut_.Play(data, bytes); }
  bool Playing() const override { return waveOut_.Playing(); }
  void Stop() override { waveOut_.Stop(); }
  void Close() override { waveOut_.Close(); }
  std::string OpenFailure() const override { return waveOut_.OpenFailure(); }

 private:
  TEnhWaveOut& waveOut_;
};
