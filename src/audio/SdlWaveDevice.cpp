#include "audio/SdlWaveDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

// SDL's sample format for a PCM format, or 0 when SDL is not asked to play it.
SDL_AudioFormat SdlFormat(const TWaveFormat& format) {
  if (format.FormatTag != WAVE_FORMAT_PCM || format.SamplesPerSec == 0 ||
      format.SamplesPerSec > static_cast<uint32_t>(INT32_MAX) || (format.Channels != 1 && format.Channels != 2))
    return 0;
  if (format.BitsPerSample == 8) return AUDIO_U8;
  if (format.BitsPerSample == 16) return AUDIO_S16LSB;
  return 0;
}

TWaveOpenResult Failure(std::string reason) { return {false, 0, std::move(reason)}; }

// ALSA's library reports every step of a failed device search on standard error, several
// lines before SDL's own reason; the program reports the failure itself, in one line.
extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Quiets ALSA's messages in the library SDL loads, when that library is present.
void QuietAlsa() {
  using TErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using TSetHandler = int (*)(TErrorHandler);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);  // kept loaded with SDL
  if (alsa == nullptr) return;
  if (auto set = reinterpret_cast<TSetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaMessage);
}

}  // namespace

TSdlWaveDevice::~TSdlWaveDevice() {
  CloseDevice();
  if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool TSdlWaveDevice::InitAudio(std::string& reason) {
  if (!audioInitialised_) {
    // Starting SDL's audio starts its event queue too, which would catch SIGINT and SIGTERM
    // for a queue that nobody here reads: the program could no longer be interrupted.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      reason = SDL_GetError();
      return false;
    }
    audioInitialised_ = true;
  }
  return true;
}

TWaveOpenResult TSdlWaveDevice::Open(int32_t deviceId, const TWaveFormat& format, TWaveNotify notify) {
  Close();
  std::string reason;
  if (!InitAudio(reason)) return Failure(reason);
  const SDL_AudioFormat sdlFormat = SdlFormat(format);
  if (sdlFormat == 0)
    return Failure("unsupported PCM format: " + std::to_string(format.Channels) + " channels, " +
                   std::to_string(format.BitsPerSample) + " bits, " + std::to_string(format.SamplesPerSec) + " Hz");

  std::string name;
  if (deviceId != WAVE_MAPPER) {
    if (deviceId < 0 || deviceId >= SDL_GetNumAudioDevices(0))
      return Failure("no sound output device " + std::to_string(deviceId));
    const char* deviceName = SDL_GetAudioDeviceName(deviceId, 0);
    if (deviceName == nullptr) return Failure(SDL_GetError());
    name = deviceName;
  }

  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(format.SamplesPerSec);
  wanted.format = sdlFormat;
  wanted.channels = static_cast<Uint8>(format.Channels);
  wanted.samples = PeriodFrames;
  wanted.callback = &TSdlWaveDevice::Callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts our format to the hardware's itself.
  const SDL_AudioDeviceID handle =
      SDL_OpenAudioDevice(deviceId == WAVE_MAPPER ? nullptr : name.c_str(), 0, &wanted, &obtained, 0);
  if (handle == 0) return Failure(SDL_GetError());

  // SDL opens the device paused: the callback first runs after the unpause, which takes the
  // device lock and so publishes these to the audio thread.
  handle_ = handle;
  silence_ = obtained.silence;
  notify_ = std::move(notify);
  SDL_PauseAudioDevice(handle_, 0);
  notify_({MM_WOM_OPEN, 0});
  return {true, static_cast<int32_t>(handle_), {}};
}

bool TSdlWaveDevice::Prepare(TBlockId) { return handle_ != 0; }

bool TSdlWaveDevice::Write(TBlockId block, std::span<const uint8_t> bytes) {
  if (handle_ == 0) return false;
  SDL_LockAudioDevice(handle_);
  pending_.push_back({block, bytes.data(), bytes.size(), 0});
  SDL_UnlockAudioDevice(handle_);
  return true;
}

bool TSdlWaveDevice::Unprepare(TBlockId block) {
  if (handle_ == 0) return false;
  SDL_LockAudioDevice(handle_);
  std::erase_if(pending_, [block](const TPendingBlock& pending) { return pending.Id == block; });
  SDL_UnlockAudioDevice(handle_);
  return true;
}

bool TSdlWaveDevice::Reset() {
  if (handle_ == 0) return false;
  std::deque<TPendingBlock> returned;
  SDL_LockAudioDevice(handle_);
  returned.swap(pending_);
  SDL_UnlockAudioDevice(handle_);
  for (const TPendingBlock& block : returned) notify_({MM_WOM_DONE, block.Id});
  return true;
}

bool TSdlWaveDevice::Close() {
  if (handle_ == 0) return false;
  TWaveNotify notify = notify_;  // the audio thread may still be calling notify_ until the device is closed
  CloseDevice();
  notify({MM_WOM_CLOSE, 0});
  return true;
}

void TSdlWaveDevice::CloseDevice() {
  if (handle_ == 0) return;
  // Returns once SDL's audio thread has ended, so no callback runs after this.
  SDL_CloseAudioDevice(handle_);
  handle_ = 0;
  pending_.clear();
  notify_ = nullptr;
}

void TSdlWaveDevice::Callback(void* self, uint8_t* stream, int length) {
  static_cast<TSdlWaveDevice*>(self)->Feed(stream, static_cast<std::size_t>(length));
}

void TSdlWaveDevice::Feed(uint8_t* stream, std::size_t length) {
  std::size_t filled = 0;
  while (filled < length && !pending_.empty()) {
    TPendingBlock& block = pending_.front();
    const std::size_t count = std::min(length - filled, block.Length - block.Played);
    if (count > 0) std::memcpy(stream + filled, block.Data + block.Played, count);
    filled += count;
    block.Played += count;
    if (block.Played == block.Length) {
      notify_({MM_WOM_DONE, block.Id});
      pending_.pop_front();
    }
  }
  std::memset(stream + filled, silence_, length - filled);
  if (filled > 0) bytesFed_.fetch_add(filled, std::memory_order_release);
}
