#pragma once
// Small seams between the forms' logic and what lies above it (sound, cursor, beep, the
// question about unsaved changes, a timer).
#include <cstdint>
#include <string>
#include <functional>

// What Preview and closing need of the wave output component.
class IWavePlayer {
 public:
  virtual ~IWavePlayer() = default;
  // Sets the format (rate, bits, channels) on the default device, in this order, and opens it.
  virtual void Open(int32_t samples, int32_t bits, int32_t channels) = 0;
  virtual void Play(const void* data, int32_t bytes) = 0;  // copies the bytes
  virtual bool Playing() const = 0;
  virtual void Stop() = 0;  // silent at once, every queued block dropped; stays open
  virtual void Close() = 0;
  // "Sound output unavailable: <reason>" when Open failed; empty when the sound is there.
  virtual std::string OpenFailure() const = 0;
};

enum class TCursor { crDefault = 0, crHourGlass = -11 };

// The screen cursor and the default message beep.
class IScreen {
 public:
  virtual ~IScreen() = default;
  virtual void SetCursor(TCursor cursor) = 0;
  virtual void Beep() = 0;
};

enum class TSaveAnswer { Save, Discard, Cancel };

// The question before a modified instrument is replaced or the window closes:
// "Save changes to the instrument?" with Save, Discard and Cancel.
class ISaveQuestion {
 public:
  virtual ~ISaveQuestion() = default;
  virtual TSaveAnswer AskSaveChanges() = 0;
};

// A one-shot timer on the user-interface thread: Start calls onTimeout once, milliseconds
// later; a second Start before then replaces the first, and Stop cancels it.
class ITimer {
 public:
  virtual ~ITimer() = default;
  virtual void Start(int32_t milliseconds, std::function<void()> onTimeout) = 0;
  virtual void Stop() = 0;
};
