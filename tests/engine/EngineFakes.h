#pragma once
// Test doubles for the engine's seams: a main window that moves its controls
// by the platform's rule, a canvas and a progress dialog that record calls.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/BarScales.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EngineControls.h"
#include "engine/Progress.h"
#include "engine/Renderer.h"
#include "engine/WaveTables.h"

// The controls the engine moves, with the main window's ranges and initial
// positions. A setter clamps, and runs the handler at once, nested, only when
// the value really changes; the handlers write the record through the window's
// own bar scales and lock rule.
class FakeWindow : public IEngineControls {
 public:
  explicit FakeWindow(TEngine& engine) : engine_(engine) {}

  std::string Caption;
  std::string InstrNote = "C-4";
  std::array<int32_t, 2> ShapeItems{0, 0};
  bool VEnvChecked = true;
  bool EnvelopeBarsEnabled = true;
  int RedrawCount = 0;
  std::vector<std::string> HandlerLog;
  std::array<TBarRange, std::size(AllBars)> Bars = [] {
    std::array<TBarRange, std::size(AllBars)> bars{};
    for (const TBar bar : AllBars) bars[static_cast<int>(bar)] = BarRange(bar);
    return bars;
  }();

  int32_t Position(TBar bar) const { return Bars[static_cast<int>(bar)].Position; }
  int32_t ShapeItem(TShapeGroup group) const { return ShapeItems[static_cast<int>(group)]; }

  void SetCaption(const std::string& caption) override { Caption = caption; }
  std::string NoteCaption() const override { return InstrNote; }
  void SetNoteCaption(const std::string& caption) override { InstrNote = caption; }

  void SetBarPosition(TBar bar, int32_t position) override {
    TBarRange& b = Bars[static_cast<int>(bar)];
    position = std::clamp(position, b.Min, b.Max);
    if (position == b.Position) return;
    b.Position = position;
    BarChanged(bar, position);
  }

  void SetShapeItem(TShapeGroup group, int32_t item) override {
    item = std::min(item, ShapeCount - 1);
    int32_t& current = ShapeItems[static_cast<int>(group)];
    if (item == current) return;
    current = item;
    TInstrument& in = engine_.Instrument;
    if (group == TShapeGroup::OscRGroup) {
      HandlerLog.push_back("OscRGroupClick");
      in.OscShape = static_cast<uint8_t>(item);
      MakeShape(item, engine_.OscTable);
      MakeShape(item, engine_.IntOscTable);
    } else {
      HandlerLog.push_back("LFORGroupClick");
      in.LFOShape = static_cast<uint8_t>(item);
      MakeShape(item, engine_.LFOTable);
    }
  }

  void SetVolumeEnvelopeChecked(bool checked) override {
    if (checked == VEnvChecked) return;
    VEnvChecked = checked;
    HandlerLog.push_back("VEnvCBClick");
    engine_.Instrument.VolEnvelope = checked ? 1 : 0;
    EnvelopeBarsEnabled = checked;
  }

  void RedrawWaveForm() override { ++RedrawCount; }

 private:
  void BarChanged(TBar bar, int32_t p) {
    static constexpr const char* HandlerNames[] = {
        "LFOFreqSBChange",  "Amp1SBChange",   "Amp2SBChange",  "SweepBgnSBChange",
        "SweepEndSBChange", "SweepTimeSBChange", "LFOPowSBChange", "AttackSBChange",
        "DecaySBChange",    "FilterSBChange", "OverdriveSBChange"};
    HandlerLog.push_back(HandlerNames[static_cast<int>(bar)]);
    StoreBarValue(engine_.Instrument, bar, p);
    if (!engine_.AmpLock) return;
    if (const auto partner = LockedPartner(bar)) SetBarPosition(*partner, p);
  }

  TEngine& engine_;
};

// A canvas that records what the renderer draws.
class RecordingCanvas : public ICanvas {
 public:
  explicit RecordingCanvas(int width = 518, int height = 98) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear() override {
    ++Clears;
    Lines.clear();
  }
  void MoveTo(int x, int y) override { Moves.emplace_back(x, y); }
  void LineTo(int x, int y) override { Lines.emplace_back(x, y); }

  int Clears = 0;
  std::vector<std::pair<int, int>> Moves;
  std::vector<std::pair<int, int>> Lines;

 private:
  int width_, height_;
};

// A progress dialog that records what the renderer shows; the gauge keeps to 0..100.
class RecordingProgress : public IProgress {
 public:
  void Show() override {
    ++Shows;
    Visible = true;
  }
  void Hide() override {
    ++Hides;
    Visible = false;
  }
  void ShowGauge() override { GaugeVisible = true; }
  void SetSizeText(const std::string& text) override { SizeText = text; }
  int GaugeProgress() const override { return Gauge; }
  void SetGaugeProgress(int value) override {
    ++GaugeSets;
    Gauge = std::clamp(value, 0, 100);
  }

  int Shows = 0, Hides = 0, GaugeSets = 0, Gauge = 0;
  bool Visible = false, GaugeVisible = false;
  std::string SizeText;
};

// A started engine, as the main window's creation leaves it.
struct StartedEngine {
  TEngine Engine;
  FakeWindow Window{Engine};
  StartedEngine() { InitEngine(Engine, Window); }
};

// The start-up instrument with the oscillator shape "Sine".
struct SineInstrument : StartedEngine {
  SineInstrument() { Window.SetShapeItem(TShapeGroup::OscRGroup, 1); }
};

// Renders with recording fakes and returns the samples.
inline std::vector<int16_t> Render(TEngine& engine) {
  RecordingCanvas canvas;
  RecordingProgress progress;
  RenderSample(engine, canvas, progress);
  return engine.SampleBuffer;
}
