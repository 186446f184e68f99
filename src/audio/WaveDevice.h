#pragma once
// The seam between the wave output component and a sound back end: the device operations
// and the reports the device sends back.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

// Identity of one queued block: a serial that is never reused; 0 names no block.
using TBlockId = uint64_t;

// Device identifier that asks for the default output device; 0 to 9 name numbered devices.
constexpr int32_t WAVE_MAPPER = -1;

constexpr uint16_t WAVE_FORMAT_PCM = 1;

// A PCM format as the component asks for it.
struct TWaveFormat {
  uint16_t FormatTag = WAVE_FORMAT_PCM;
  uint16_t Channels = 0;
  uint32_t SamplesPerSec = 0;
  uint32_t AvgBytesPerSec = 0;
  uint16_t BlockAlign = 0;
  uint16_t BitsPerSample = 0;
};

// Reports from the device: it opened, it closed, or it is done with a block.
constexpr uint32_t MM_WOM_OPEN = 0x3BB;
constexpr uint32_t MM_WOM_CLOSE = 0x3BC;
constexpr uint32_t MM_WOM_DONE = 0x3BD;

struct TWaveMessage {
  uint32_t Msg = 0;
  TBlockId Block = 0;  // the finished block, for MM_WOM_DONE
};

// Where the device sends its reports; callable from any thread, never blocks for long.
using TWaveNotify = std::function<void(const TWaveMessage&)>;

struct TWaveOpenResult {
  bool Ok = false;
  int32_t Handle = 0;   // the open device's handle, when Ok
  std::string Reason;   // why it failed, one line, when not Ok
};

// One output device. All calls come from the user-interface thread. The device plays written
// blocks back to back in the order written and reports each block done once, after its last
// byte went out or when a reset returned it. It reads a block's bytes only between Write and
// that report; once Unprepare, Reset or Close has returned it no longer touches them.
class IWaveDevice {
 public:
  virtual ~IWaveDevice() = default;
  // Opens the format on deviceId (WAVE_MAPPER or 0..9); reports MM_WOM_OPEN on success.
  virtual TWaveOpenResult Open(int32_t deviceId, const TWaveFormat& format, TWaveNotify notify) = 0;
  // Readies a block for writing; false when the device refuses it.
  virtual bool Prepare(TBlockId block) = 0;
  // Appends a block to the device's queue; false when the device refuses it (no report comes).
  virtual bool Write(TBlockId block, std::span<const uint8_t> bytes) = 0;
  // Gives up the device's hold on a block; one still waiting is dropped without a report.
  virtual bool Unprepare(TBlockId block) = 0;
  // Stops output at once; every pending block is reported done (the reports arrive later).
  virtual bool Reset() = 0;
  // Closes the device; reports MM_WOM_CLOSE on success.
  virtual bool Close() = 0;
};
