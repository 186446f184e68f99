#pragma once
// Tiny fakes for the seams of the form logic, and helpers shared by the ui tests.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Instrument.h"
#include "engine/Progress.h"
#include "support/TestSupport.h"
#include "ui/Application.h"
#include "ui/FileDialog.h"
#include "ui/FileHistory.h"
#include "ui/Seams.h"
#include "ui/WaveFormDisplay.h"

// Records what the window asks of the wave output.
class FakeWavePlayer : public IWavePlayer {
 public:
  struct TOpen { int32_t samples, bits, channels; };
  std::vector<TOpen> Opens;
  std::vector<std::vector<char>> Played;  // each block as it was handed over
  bool IsPlaying = false;
  int Closes = 0;
  int Stops = 0;
  std::string Failure;  // what OpenFailure answers
  bool ThrowOnPlay = false;
  std::function<void()> OnOpen;  // lets a test look at the state at the moment of Open
  std::function<void()> OnPlay;  // runs at the end of a Preview, while it still counts as rendering

  void Open(int32_t samples, int32_t bits, int32_t channels) override {
    Opens.push_back({samples, bits, channels});
    if (OnOpen) OnOpen();
  }
  void Play(const void* data, int32_t bytes) override {
    if (ThrowOnPlay) throw std::runtime_error("device gone");
    const char* bytesAt = static_cast<const char*>(data);
    Played.emplace_back(bytesAt, bytesAt + bytes);
    if (OnPlay) OnPlay();
  }
  bool Playing() const override { return IsPlaying; }
  void Stop() override {
    ++Stops;
    IsPlaying = false;
  }
  void Close() override {
    ++Closes;
    IsPlaying = false;
  }
  std::string OpenFailure() const override { return Failure; }
};

class FakeScreen : public IScreen {
 public:
  std::vector<TCursor> Cursors;
  int Beeps = 0;
  void SetCursor(TCursor cursor) override { Cursors.push_back(cursor); }
  void Beep() override { ++Beeps; }
};

class FakePaintBox : public IPaintBox {
 public:
  int Draws = 0;
  std::vector<uint32_t> LastPicture;
  void Draw(const TWaveBitmap& bitmap) override {
    ++Draws;
    LastPicture.assign(bitmap.Bits(), bitmap.Bits() + bitmap.Width() * bitmap.Height());
  }
};

// A progress that shows nothing, for renders outside Preview.
class TSilentProgress : public IProgress {
 public:
  void Show() override {}
  void Hide() override {}
  void ShowGauge() override {}
  void SetSizeText(const std::string&) override {}
  int GaugeProgress() const override { return 0; }
  void SetGaugeProgress(int) override {}
};

// A timer that runs only when the test says so.
class TManualTimer : public ITimer {
 public:
  void Start(int32_t milliseconds, std::function<void()> onTimeout) override {
    ++Starts;
    Delay = milliseconds;
    Running = true;
    onTimeout_ = std::move(onTimeout);
  }
  void Stop() override { Running = false; }
  // Runs what was started, as the time running out would; false when nothing was waiting.
  bool Fire() {
    if (!Running) return false;
    Running = false;
    const std::function<void()> run = onTimeout_;
    run();
    return true;
  }
  int Starts = 0;
  int32_t Delay = -1;
  bool Running = false;

 private:
  std::function<void()> onTimeout_;
};

// Answers "Save changes to the instrument?" as told, Discard unless a test says otherwise.
class TScriptedSaveQuestion : public ISaveQuestion {
 public:
  TSaveAnswer AskSaveChanges() override {
    ++Asked;
    return Answer;
  }
  TSaveAnswer Answer = TSaveAnswer::Discard;
  int Asked = 0;
};

// A file dialog that answers as told: it cancels while Cancel is set, else confirms
// NextName and NextFilter.
class TScriptedFileDialog : public TFileDialog {
 public:
  using TFileDialog::TFileDialog;
  bool Execute() override {
    ++Executions;
    if (Cancel) return false;
    FileName = NextName;
    FilterIndex = NextFilter;
    return true;
  }
  bool Cancel = false;
  std::string NextName;
  int NextFilter = 1;
  int Executions = 0;
};

// Settings kept in a map, as a store that always reads and writes.
class TMapStore : public ISettingsStore {
 public:
  std::vector<std::string> Values(const std::string& key) const override {
    const auto found = Map.find(key);
    return found == Map.end() ? std::vector<std::string>() : found->second;
  }
  void SetValues(const std::string& key, const std::vector<std::string>& values) override { Map[key] = values; }
  std::map<std::string, std::vector<std::string>> Map;
};

inline std::string Name(const TInstrument& instrument) {
  return std::string(instrument.InstrName, sizeof instrument.InstrName);
}

constexpr TColor DesktopColor = 0x3A6EA5;

// The application over the fakes, its wave form display drawing into paintBox.
class FakeApp {
 public:
  FakeApp() { app.Display.SetPaintBox(&paintBox); }
  FakeWavePlayer waveOut;
  FakeScreen screen;
  FakePaintBox paintBox;
  TWobbletrone app{waveOut, screen, DesktopColor};
  TMainForm& form = app.MainForm;
  TEngine& engine = app.Engine;
};

// The application over the fakes above, as a form test starts with it.
class AppTest : public ::testing::Test {
 protected:
  FakeWavePlayer waveOut;
  FakeScreen screen;
  TWobbletrone app{waveOut, screen, DesktopColor};
  TMainForm& form = app.MainForm;
  TEngine& engine = app.Engine;
};
