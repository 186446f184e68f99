/*
 * Opens the wave output on the mapper device with the given format.
 */
#include "ui/qt/WaveOutPlayer.h"

void TWaveOutPlayer::Open(int32_t samples, int32_t bits, int32_t channels) {
  waveOut_.Setsamples(samples);
  waveOut_.SetSampleBits(bits);
  waveOut_.Setchannels(channels);
  waveOut_.Setdevice(wvMapper);
  waveOut_.Open();
}
