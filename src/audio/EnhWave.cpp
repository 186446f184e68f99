/*
 * Keeps the component's block queue and the device in step. Play copies each block under a fresh
 * identity and writes it to the device. The device's reports come back through PostToWindow as
 * events on the user-interface queue. WndProc hands block-done reports to ReleaseHeader, which
 * unprepares and frees the copy. Stop and Close release whatever remains, and opened_ and playing_
 * follow each step.
 */
#include "audio/EnhWave.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Shared by every component, so an identity never comes back, not even after a reopen.
std::atomic<TBlockId> lastBlockId{0};

}  // namespace

// Strips trailing full stops and line ends, so "busy.\n" becomes "Sound output unavailable: busy".
std::string NoSoundText(std::string reason) {
  while (!reason.empty() && (reason.back() == '.' || reason.back() == '\n')) reason.pop_back();
  return "Sound output unavailable: " + reason;
}

void ReportNoSound(const std::string& reason) {
  std::fprintf(stderr, "%s: %s.\n", program_invocation_short_name, NoSoundText(reason).c_str());
}

int32_t DeviceIdentifier(TEWDev device) {
  // Relies on the device enumerators being consecutive, so wvDevice3 gives 3.
  if (device >= wvDevice0 && device <= wvDevice9) return device - wvDevice0;
  return WAVE_MAPPER;
}

TWaveFormat PcmFormat(int32_t channels, int32_t samples, int32_t bits) {
  TWaveFormat format;
  format.FormatTag = WAVE_FORMAT_PCM;
  format.Channels = static_cast<uint16_t>(channels);
  format.SamplesPerSec = static_cast<uint32_t>(samples);
  format.BitsPerSample = static_cast<uint16_t>(bits);
  // For example, 2 channels of 16 bits at 44100 Hz give a block align of 4 and 176400 bytes per
  // second, while 1 channel of 12 bits gives a block align of 1.
  format.BlockAlign = static_cast<uint16_t>(format.Channels * format.BitsPerSample / 8);
  format.AvgBytesPerSec = format.BlockAlign * format.SamplesPerSec;
  return format;
}

TEnhWaveOut::TEnhWaveOut(IWaveDevice& device, IUIEventQueue& queue)
    : waveDevice_(device), queue_(queue), window_(std::make_shared<TMessageWindow>(TMessageWindow{this})) {}

TEnhWaveOut::~TEnhWaveOut() {
  Close();
  // Dropping the window after Close means the close report Close posted, and any done reports
  // still queued, find no owner and are not handled.
  window_.reset();
}

void TEnhWaveOut::Setchannels(int32_t value) {
  if (value != channels_) channels_ = value;
}

void TEnhWaveOut::Setsamples(int32_t value) {
  if (value != samples_) samples_ = value;
}

void TEnhWaveOut::SetSampleBits(int32_t value) {
  if (value != sampleBits_) sampleBits_ = value;
}

void TEnhWaveOut::Setdevice(TEWDev value) {
  if (value != device_) device_ = value;
}

TWaveNotify TEnhWaveOut::PostToWindow() const {
  // Each posted report holds only a weak reference, so an event run after the component is gone
  // does nothing instead of reaching a destroyed owner.
  std::weak_ptr<TMessageWindow> window = window_;
  IUIEventQueue* queue = &queue_;
  return [window, queue](const TWaveMessage& message) {
    queue->Post([window, message] {
      if (auto target = window.lock()) target->Owner->WndProc(message);
    });
  };
}

void TEnhWaveOut::Open() {
  if (opened_) Close();
  TWaveOpenResult result =
      waveDevice_.Open(DeviceIdentifier(device_), PcmFormat(channels_, samples_, sampleBits_), PostToWindow());
  if (result.Ok) {
    deviceID_ = result.Handle;
    openFailure_.clear();
  } else {
    openFailure_ = NoSoundText(result.Reason);
    ReportNoSound(result.Reason);
  }
  opened_ = result.Ok;
}

void TEnhWaveOut::Play(const void* data, int32_t length) {
  const int32_t bufferLength = std::max(length, int32_t{0});
  // The pre-increment makes the first identity 1, so no block ever gets 0, which names no block.
  TWaveHeader header{++lastBlockId, std::make_unique_for_overwrite<uint8_t[]>(bufferLength), bufferLength};
  if (bufferLength > 0) std::memcpy(header.Data.get(), data, bufferLength);
  headers_.push_back(std::move(header));
  const TWaveHeader& queued = headers_.back();
  waveDevice_.Prepare(queued.Id);
  waveDevice_.Write(queued.Id, {queued.Data.get(), static_cast<size_t>(queued.BufferLength)});
  // The copy stays queued even when the device refuses it, as when it is not open, and Stop clears
  // such blocks.
  playing_ = !headers_.empty();
}

void TEnhWaveOut::ReleaseHeader(TBlockId block) {
  auto queued = std::find_if(headers_.begin(), headers_.end(),
                             [block](const TWaveHeader& header) { return header.Id == block; });
  // An identity of 0, or one already released by Stop, changes only playing_.
  if (block != 0 && queued != headers_.end()) {
    waveDevice_.Unprepare(block);
    headers_.erase(queued);
  }
  playing_ = !headers_.empty();
}

void TEnhWaveOut::Stop() {
  // The reset hands every block back; once it has returned the device reads none of them,
  // so each can be unprepared and freed now. Their late done reports find nothing queued.
  if (playing_) waveDevice_.Reset();
  if (opened_)
    while (!headers_.empty()) ReleaseHeader(headers_.front().Id);
  headers_.clear();  // blocks the device never took, queued while it was not open
  playing_ = false;
}

void TEnhWaveOut::Close() {
  Stop();
  // If the device's Close reports failure, the component stays marked open.
  if (opened_) opened_ = !waveDevice_.Close();
}

void TEnhWaveOut::WndProc(const TWaveMessage& message) {
  switch (message.Msg) {
    case MM_WOM_OPEN:
      if (OnOpen) OnOpen(*this);
      break;
    case MM_WOM_CLOSE:
      if (OnClose) OnClose(*this);
      break;
    case MM_WOM_DONE:
      ReleaseHeader(message.Block);
      if (OnDone) OnDone(*this);
      break;
    default:
      break;
  }
}

std::vector<TBlockId> TEnhWaveOut::QueuedBlocks() const {
  std::vector<TBlockId> blocks;
  for (const TWaveHeader& header : headers_) blocks.push_back(header.Id);
  return blocks;
}
