#pragma once
// Test doubles for the engine's seams: a main window that moves its controls
// by the platform's rule, a canvas and a progress dialog that record calls.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EngineControls.h"
#include "engine/Progress.h"
#include "engine/Renderer.h"
#include "engine/WaveTables.h"

// The controls the engine moves, with the main window's ranges and initial
// positions. A setter clamps, and runs the handler at once, nested, only when
// the value really changes; the handlers write the record as the window does.
class FakeWindow : public IEngineControls {
 public:
  struct Bar {
    int32_t Min, Max, Position;
  };

  explicit FakeWindow(TEngine& engine) : engine_(engine) {}

  std::string Caption;
  std::string InstrNote = "C-4";
  std::array<int32_t, 2> ShapeItems{0, 0};
  bool VEnvChecked = true;
  bool EnvelopeBarsEnabled = true;
  int RedrawCount = 0;
  std::vector<std::string> HandlerLog;
  std::array<Bar, 11> Bars{{
      {1, 10000, 1},  // LFOFreqSB
      {0, 100, 10},   // Amp1SB
      {0, 100, 10},   // Amp2SB
      {1, 256, 1},    // SweepBgnSB
      {1, 256, 1},    // SweepEndSB
      {1, 5000, 1},   // SweepTimeSB
      {0, 100, 0},    // LFOPowSB
      {0, 1000, 0},   // AttackSB
      {0, 524, 0},    // DecaySB
      {1, 800, 1},    // FilterSB
      {0, 100, 0},    // OverdriveSB
  }};

  int32_t Position(TBar bar) const { return Bars[static_cast<int>(bar)].Position; }
  int32_t ShapeItem(TShapeGroup group) const { return ShapeItems[static_cast<int>(group)]; }

  void SetCaption(const std::string& caption) override { Caption = caption; }
  std::string NoteCaption() const override { return InstrNote; }
  void SetNoteCaption(const std::string& caption) override { InstrNote = caption; }

  void SetBarPosition(TBar bar, int32_t position) override {
    Bar& b = Bars[static_cast<int>(bar)];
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
    TInstrument& in = engine_.Instrument;
    switch (bar) {
      case TBar::LFOFreqSB: HandlerLog.push_back("LFOFreqSBChange"); in.LFOFreq = static_cast<float>(p * 0.1L); break;
      case TBar::Amp1SB:
        HandlerLog.push_back("Amp1SBChange");
        in.Amp1 = static_cast<float>(p);
        if (engine_.AmpLock) SetBarPosition(TBar::Amp2SB, p);
        break;
      case TBar::Amp2SB:
        HandlerLog.push_back("Amp2SBChange");
        in.Amp2 = static_cast<float>(p);
        if (engine_.AmpLock) SetBarPosition(TBar::Amp1SB, p);
        break;
      case TBar::SweepBgnSB: HandlerLog.push_back("SweepBgnSBChange"); in.SweepBegin = static_cast<uint16_t>(p); break;
      case TBar::SweepEndSB: HandlerLog.push_back("SweepEndSBChange"); in.SweepEnd = static_cast<uint16_t>(p); break;
      case TBar::SweepTimeSB: HandlerLog.push_back("SweepTimeSBChange"); in.SweepTime = p * 125; break;
      case TBar::LFOPowSB: HandlerLog.push_back("LFOPowSBChange"); in.LFOPower = static_cast<uint8_t>(p); break;
      case TBar::AttackSB: HandlerLog.push_back("AttackSBChange"); in.Attack = static_cast<uint16_t>(p); break;
      case TBar::DecaySB: HandlerLog.push_back("DecaySBChange"); in.Decay = static_cast<uint16_t>(p * 125); break;
      case TBar::FilterSB: HandlerLog.push_back("FilterSBChange"); in.FilterValue = static_cast<uint16_t>(p); break;
      case TBar::OverdriveSB: HandlerLog.push_back("OverdriveSBChange"); in.Overdrive = static_cast<uint8_t>(p); break;
    }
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
