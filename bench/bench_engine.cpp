// Engine speed: renders of the start-up and the longest instrument, and the wave table generators.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/NoteTable.h"
#include "engine/Renderer.h"
#include "engine/WaveTables.h"

namespace {

// Controls that only take note of what the engine sets.
class QuietControls : public IEngineControls {
 public:
  void SetCaption(const std::string&) override {}
  std::string NoteCaption() const override { return caption_; }
  void SetNoteCaption(const std::string& caption) override { caption_ = caption; }
  void SetBarPosition(TBar, int32_t) override {}
  void SetShapeItem(TShapeGroup, int32_t) override {}
  void SetVolumeEnvelopeChecked(bool) override {}
  void RedrawWaveForm() override {}

 private:
  std::string caption_;
};

class QuietCanvas : public ICanvas {
 public:
  int Width() const override { return 518; }
  int Height() const override { return 98; }
  void Clear() override {}
  void MoveTo(int, int) override {}
  void LineTo(int x, int y) override { benchmark::DoNotOptimize(x + y); }
};

class QuietProgress : public IProgress {
 public:
  void Show() override {}
  void Hide() override {}
  void ShowGauge() override {}
  void SetSizeText(const std::string&) override {}
  int GaugeProgress() const override { return gauge_; }
  void SetGaugeProgress(int value) override { gauge_ = value < 0 ? 0 : value > 100 ? 100 : value; }

 private:
  int gauge_ = 0;
};

// The engine after start-up, with the oscillator shape chosen. The window's
// sweep bars move at start-up, so their handlers leave both sweep fields at 2.
TEngine StartedEngine(int oscShape, int lfoShape) {
  TEngine engine;
  QuietControls controls;
  InitEngine(engine, controls);
  engine.Instrument.SweepBegin = 2;
  engine.Instrument.SweepEnd = 2;
  engine.Instrument.OscShape = static_cast<uint8_t>(oscShape);
  engine.Instrument.LFOShape = static_cast<uint8_t>(lfoShape);
  MakeShape(oscShape, engine.OscTable);
  MakeShape(oscShape, engine.IntOscTable);
  MakeShape(lfoShape, engine.LFOTable);
  return engine;
}

// Renders the engine's instrument once per iteration, counting samples.
void RenderRepeatedly(benchmark::State& state, TEngine& engine) {
  QuietCanvas canvas;
  QuietProgress progress;
  for (auto _ : state) {
    RenderSample(engine, canvas, progress);
    benchmark::DoNotOptimize(engine.SampleBuffer.data());
  }
  state.SetItemsProcessed(state.iterations() * engine.SampleCount);
}

void BM_RenderStartUpSine(benchmark::State& state) {
  TEngine engine = StartedEngine(1, 0);
  RenderRepeatedly(state, engine);
}
BENCHMARK(BM_RenderStartUpSine)->Unit(benchmark::kMicrosecond);

// 625 s at B octave 10 with the Square oscillator and the Sine LFO, for filter
// kind range(0); range(1) 0 turns the volume envelope off, so that no sample
// falls silent and every one runs the whole chain.
// The longest instrument (625 s) at B octave 10 through one filter kind.
TEngine LongestInstrument(int filterKind) {
  TEngine engine = StartedEngine(2, 1);
  engine.Instrument.InstrLength = 625000;
  engine.Instrument.SweepTime = 625000;
  engine.Instrument.NoteFreq = FreqOf(engine.FreqTable, 11, 10);
  engine.Instrument.FilterKind = static_cast<uint8_t>(filterKind);
  AllocateSampleBuffer(engine, SampleCountFor(engine.Instrument.InstrLength));
  return engine;
}

void BM_RenderLongest(benchmark::State& state) {
  TEngine engine = LongestInstrument(static_cast<int>(state.range(0)));
  engine.Instrument.VolEnvelope = static_cast<uint8_t>(state.range(1));
  RenderRepeatedly(state, engine);
}
BENCHMARK(BM_RenderLongest)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {1, 0}})
    ->ArgNames({"kind", "envelope"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The same with the envelope off and Overdrive 37: the Delta filter's divisor
// is then no power of two, and the mix is driven into clipping.
void BM_RenderLongestDriven(benchmark::State& state) {
  TEngine engine = LongestInstrument(static_cast<int>(state.range(0)));
  engine.Instrument.VolEnvelope = 0;
  engine.Instrument.Overdrive = 37;
  RenderRepeatedly(state, engine);
}
BENCHMARK(BM_RenderLongestDriven)->DenseRange(0, 3)->ArgName("kind")->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The longest instrument through the Delta filter (the start-up filter) with
// the envelope off and the note replaced by a value only a corrupt file holds:
// range(0) 0 keeps B octave 10, 1 NaN, 2 infinity, 3 the smallest subnormal,
// 4 B octave 10 made negative (a ramp that never restarts, tables read backwards).
void BM_RenderLongestCorruptNote(benchmark::State& state) {
  TEngine engine = LongestInstrument(1);
  engine.Instrument.VolEnvelope = 0;
  const float notes[] = {engine.Instrument.NoteFreq, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min(),
                         -engine.Instrument.NoteFreq};
  engine.Instrument.NoteFreq = notes[state.range(0)];
  RenderRepeatedly(state, engine);
}
BENCHMARK(BM_RenderLongestCorruptNote)->DenseRange(0, 4)->ArgName("note")->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The longest instrument with the envelope off through filter kind range(0),
// with an amplification only a corrupt file holds: range(1) 0 keeps both
// amplifications, 1 makes Amp1 and 2 makes Amp2 the smallest subnormal, 3
// makes both the largest subnormal.
void BM_RenderLongestSubnormalAmp(benchmark::State& state) {
  TEngine engine = LongestInstrument(static_cast<int>(state.range(0)));
  engine.Instrument.VolEnvelope = 0;
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float largest = std::nextafter(std::numeric_limits<float>::min(), 0.0f);
  switch (state.range(1)) {
    case 1: engine.Instrument.Amp1 = tiny; break;
    case 2: engine.Instrument.Amp2 = tiny; break;
    case 3: engine.Instrument.Amp1 = engine.Instrument.Amp2 = largest; break;
    default: break;
  }
  RenderRepeatedly(state, engine);
}
BENCHMARK(BM_RenderLongestSubnormalAmp)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0, 1, 2, 3}})
    ->ArgNames({"kind", "amp"})
    ->Unit(benchmark::kMillisecond);

void BM_MakeShape(benchmark::State& state) {
  const int item = static_cast<int>(state.range(0));
  TWaveTable table;
  for (auto _ : state) {
    MakeShape(item, table);
    benchmark::DoNotOptimize(table.data());
  }
  state.SetLabel(ShapeCaptions[item]);
}
BENCHMARK(BM_MakeShape)->DenseRange(0, ShapeCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
