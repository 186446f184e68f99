#pragma once
// TEnhWaveOut: plays blocks of PCM audio on an output device. It keeps its own copy of every
// block in a queue until the device reports the block done, then frees it. The device's reports
// reach it as messages through the user-interface event queue, so all its work runs on that
// thread and nothing in it is locked.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/UIEventQueue.h"
#include "audio/WaveDevice.h"

// Which output device Open uses: the default one, or device 0 to 9.
enum TEWDev : uint8_t {
  wvMapper, wvDevice0, wvDevice1, wvDevice2, wvDevice3, wvDevice4,
  wvDevice5, wvDevice6, wvDevice7, wvDevice8, wvDevice9
};

class TEnhWaveOut;
// A notify event: receives the component that sends it; unset events are not called.
using TEWNotifyEvent = std::function<void(TEnhWaveOut& Sender)>;

class TEnhWaveOut {
 public:
  // The device and the queue must outlive the component.
  TEnhWaveOut(IWaveDevice& device, IUIEventQueue& queue);
  ~TEnhWaveOut();  // Close, then drops the reports still on their way
  TEnhWaveOut(const TEnhWaveOut&) = delete;
  TEnhWaveOut& operator=(const TEnhWaveOut&) = delete;

  // Format and device for the next Open; setters store a different value and do nothing else.
  int32_t channels() const { return channels_; }
  void Setchannels(int32_t value);
  int32_t samples() const { return samples_; }
  void Setsamples(int32_t value);
  int32_t SampleBits() const { return sampleBits_; }
  void SetSampleBits(int32_t value);
  TEWDev device() const { return device_; }
  void Setdevice(TEWDev value);
  int32_t DeviceID() const { return deviceID_; }  // handle of the open device

  TEWNotifyEvent OnOpen;   // the device reported it opened
  TEWNotifyEvent OnDone;   // after each block-done report, whether or not it freed a block
  TEWNotifyEvent OnClose;  // the device reported it closed

  // Opens the device with the current properties; an open component is closed first.
  // On failure keeps the reason (OpenFailure) and writes it as one line to standard error.
  void Open();
  // Copies length bytes (a negative length counts as 0), queues the copy and writes it to the device.
  void Play(const void* data, int32_t length);
  // Unprepares, unlinks and frees that block if it is queued; other identities change nothing.
  void ReleaseHeader(TBlockId block);
  // Stops playback at once and frees every queued block; the device stays open for the next Play.
  void Stop();
  // Stops playback, frees every queued block and closes the device if it is open.
  void Close();
  bool Playing() const { return playing_; }
  // Handles the device's reports: open, close and block done; other messages are ignored.
  void WndProc(const TWaveMessage& message);

  bool Opened() const { return opened_; }
  // "Sound output unavailable: <reason>" after a failed Open; empty after a successful one.
  const std::string& OpenFailure() const { return openFailure_; }
  std::vector<TBlockId> QueuedBlocks() const;  // oldest first

 private:
  struct TWaveHeader {
    TBlockId Id;
    std::unique_ptr<uint8_t[]> Data;
    int32_t BufferLength;
  };
  // Stands for the hidden message window: reports reach WndProc only while it exists.
  struct TMessageWindow {
    TEnhWaveOut* Owner;
  };
  TWaveNotify PostToWindow() const;

  IWaveDevice& waveDevice_;
  IUIEventQueue& queue_;
  std::shared_ptr<TMessageWindow> window_;
  int32_t channels_ = 1;
  int32_t samples_ = 8000;
  int32_t sampleBits_ = 8;
  TEWDev device_ = wvMapper;
  bool opened_ = false;
  bool playing_ = false;
  int32_t deviceID_ = 0;
  std::string openFailure_;
  std::deque<TWaveHeader> headers_;  // the queue, oldest first
};

// "Sound output unavailable: <reason>", the reason without its closing full stops or line end.
std::string NoSoundText(std::string reason);
// Writes "<program>: Sound output unavailable: <reason>." as one line on standard error.
void ReportNoSound(const std::string& reason);
// The identifier Open asks for: WAVE_MAPPER for wvMapper or an unknown value, else 0 to 9.
int32_t DeviceIdentifier(TEWDev device);
// The PCM format Open asks for. Channels and bits are kept to 16 bits; the block align is
// channels * bits / 8 with the remainder dropped.
TWaveFormat PcmFormat(int32_t channels, int32_t samples, int32_t bits);
