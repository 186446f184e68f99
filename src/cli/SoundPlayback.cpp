#include "cli/SoundPlayback.h"

#include <cerrno>
#include <cstdio>

#ifdef WOBBLE_WITH_SOUND
#include <chrono>
#include <vector>

#include "audio/EnhWave.h"
#include "audio/SdlWaveDevice.h"

bool PlaySample(const TEngine& engine) {
  TUIEventQueue queue;
  TSdlWaveDevice device;
  TEnhWaveOut waveOut(device, queue);
  waveOut.Setsamples(engine.SampleRate);
  waveOut.SetSampleBits(16);
  waveOut.Setchannels(1);
  waveOut.Setdevice(wvMapper);
  waveOut.Open();
  if (!waveOut.Opened()) return false;
  waveOut.Play(engine.SampleBuffer.data(), engine.SampleCount * 2);
  // A block is done once SDL has taken its last byte, while the device and the sound server
  // still hold some of it; a tenth of a second of silence behind it lets that play out
  // before closing.
  const std::vector<int16_t> tail(engine.SampleRate / 10);
  waveOut.Play(tail.data(), static_cast<int32_t>(tail.size() * 2));
  while (waveOut.Playing()) queue.WaitEvents(std::chrono::milliseconds(100));
  waveOut.Close();
  return true;
}

#else

bool PlaySample(const TEngine&) {
  std::fprintf(stderr, "%s: Sound output unavailable: built without sound.\n", program_invocation_short_name);
  return false;
}

#endif
