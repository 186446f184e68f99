#pragma once
// TSdlWaveDevice: the output device on SDL2's audio subsystem. SDL's audio thread pulls the
// written blocks through a callback, in order, and reports each one done as soon as its last
// byte has gone to SDL. The pending list is shared with that thread under SDL's device lock,
// which the callback holds while it runs; reports leave through the notify function, which
// only posts, so the callback never waits for the user-interface thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "audio/WaveDevice.h"

class TSdlWaveDevice final : public IWaveDevice {
 public:
  // Frames per device period: about 23 ms at 44100 Hz.
  static constexpr int PeriodFrames = 1024;

  TSdlWaveDevice() = default;
  ~TSdlWaveDevice() override;  // closes without a report and leaves SDL's audio subsystem
  // SDL's audio is started on the first Open; SIGINT and SIGTERM stay with the program.
  TSdlWaveDevice(const TSdlWaveDevice&) = delete;
  TSdlWaveDevice& operator=(const TSdlWaveDevice&) = delete;

  // WAVE_MAPPER opens SDL's default output; 0..9 open SDL's output device of that index.
  // Takes 8-bit unsigned or 16-bit signed little-endian PCM with one or two channels.
  TWaveOpenResult Open(int32_t deviceId, const TWaveFormat& format, TWaveNotify notify) override;
  bool Prepare(TBlockId block) override;
  bool Write(TBlockId block, std::span<const uint8_t> bytes) override;
  bool Unprepare(TBlockId block) override;
  bool Reset() override;
  bool Close() override;

  // Bytes of written blocks handed to SDL so far; readable from any thread.
  uint64_t BytesFed() const { return bytesFed_.load(std::memory_order_acquire); }

 private:
  struct TPendingBlock {
    TBlockId Id;
    const uint8_t* Data;
    std::size_t Length;
    std::size_t Played;  // bytes already handed to SDL
  };
  static void Callback(void* self, uint8_t* stream, int length);
  void Feed(uint8_t* stream, std::size_t length);
  bool InitAudio(std::string& reason);
  void CloseDevice();

  uint32_t handle_ = 0;          // SDL's device id; 0 when closed
  bool audioInitialised_ = false;
  uint8_t silence_ = 0;
  TWaveNotify notify_;
  std::deque<TPendingBlock> pending_;  // shared with the callback under SDL's device lock
  std::atomic<uint64_t> bytesFed_{0};
};
