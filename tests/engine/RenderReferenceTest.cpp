// RenderSample against a plain renderer that follows the steps one by one,
// with none of the shortcuts that make the real one quick: every table read,
// every division, sinl for Algorithm #4. Same samples, same trace, for
// instruments the controls make and for records of any bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "EngineFakes.h"
#include "RandomInstrument.h"
#include "engine/Renderer.h"

namespace {

struct PlainResult {
  std::vector<int16_t> Samples;
  std::vector<std::pair<int, int>> Trace;
};

float PlainClip(float v) {
  if (v > 32766.0f) return 32766.0f;
  if (v < -32766.0f) return -32766.0f;
  if (std::isnan(v)) return 0.0f;
  return v;
}

int PlainEntry(long double pos) {
  if (!std::isfinite(pos)) return 0;
  const long double reduced = std::fabs(pos) < 0x1p62L ? pos : fmodl(pos, 4410.0L);
  const long long index = std::llrint(reduced) % 4410;
  return static_cast<int>(index < 0 ? index + 4410 : index);
}

float PlainSyncAmpStep(float freq) {
  if (freq == 0.0f) return 0.0f;
  const long double period = 44100 / static_cast<long double>(freq);
  if (period == 0.0L) return std::copysign(INFINITY, freq);
  return static_cast<float>(1.0L / period);
}

PlainResult PlainRender(const TEngine& e) {
  const TInstrument& in = e.Instrument;
  const int32_t count = e.SampleCount;
  PlainResult out;
  out.Samples.resize(count);
  const long long traceEvery = std::max<long long>(std::llrint(static_cast<float>(static_cast<long double>(count) / 518)), 1);
  const float sweepStep = SweepStepFor(in, 44100);
  const float curFreq = in.NoteFreq;
  const float syncAmpStep = PlainSyncAmpStep(curFreq);
  const long double p = in.LFOPower * 0.01L;
  float sweepPos = static_cast<float>(in.SweepBegin * 0.5L);
  float syncAmp = 1.0f, prevMix = 0.0f, inertiaAcc = 0.0f;
  int32_t syncCounter = 0, prevOut = 0;
  uint16_t filterValue = in.FilterValue;
  int traceX = 0;
  for (int32_t n = 0; n < count; ++n) {
    const long double oscPos = ((syncCounter * static_cast<long double>(sweepPos)) * curFreq) * 0.1L;
    const float osc = PlainClip(static_cast<float>(e.OscTable[PlainEntry(oscPos)] * (static_cast<long double>(syncAmp) * in.Amp1)));
    const float intOsc = PlainClip(static_cast<float>(e.IntOscTable[PlainEntry((n * static_cast<long double>(in.NoteFreq)) * 0.1L)] * static_cast<long double>(in.Amp2)));
    const int t = e.LFOTable[PlainEntry((n * static_cast<long double>(in.LFOFreq)) * 0.1L)];
    const float lfoGain = static_cast<float>(((t * (1.0L / 32766)) * p) + (1.0L - p));
    float mix = static_cast<float>((in.Overdrive * 0.1L + 1.0L) * ((static_cast<long double>(osc) + intOsc) * lfoGain));
    if (in.VolEnvelope != 0) mix = static_cast<float>(EnvelopeGain(n, in.Attack, in.Decay) * static_cast<long double>(mix));
    switch (in.FilterKind) {
      case 0: {
        const float D = static_cast<float>(10.0L - filterValue * (1.0L / 21));
        if (D == 0.0f) break;
        inertiaAcc = static_cast<float>((std::llrint(mix) - prevOut) / static_cast<long double>(D) + inertiaAcc);
        mix = static_cast<float>(static_cast<long double>(mix) + inertiaAcc);
        break;
      }
      case 1:
        mix = static_cast<float>(((prevMix - static_cast<long double>(mix)) / ((in.Overdrive * 0.1L + 1.0L) * 65536.0L)) * prevMix + mix);
        break;
      case 2:
        if (filterValue * 0.000625L == 0.0L) break;
        mix = static_cast<float>(mix - (static_cast<long double>(mix) - prevMix) / (filterValue * 0.000625L));
        break;
      case 3:
        mix = static_cast<float>(mix - (static_cast<long double>(mix) - prevMix) * (-(filterValue + 1) * (1.0L / 810)));
        break;
      case 4: {
        const long double k = sinl(n / (filterValue * (1.0L / 15) + 1.0L));
        mix = static_cast<float>(mix - k * (static_cast<long double>(mix) - prevMix));
        if (in.FilterSync == 1) filterValue = static_cast<uint16_t>(std::llrint(in.FilterValue - n * static_cast<long double>(sweepStep)));
        break;
      }
      default:
        break;
    }
    mix = PlainClip(mix);
    prevMix = mix;
    prevOut = static_cast<int32_t>(std::llrint(mix));
    out.Samples[n] = static_cast<int16_t>(prevOut);
    if (n % traceEvery == 0) out.Trace.emplace_back(traceX++, 49 - static_cast<int>(std::llrint((prevOut / 32760.0L) * 48)));
    ++syncCounter;
    syncAmp = static_cast<float>(static_cast<long double>(syncAmp) - syncAmpStep);
    if (syncAmp < 0.0f) {
      syncAmp = 1.0f;
      syncCounter = 0;
    }
    sweepPos = SweepAdvance(sweepPos, sweepStep, in.SweepBegin, in.SweepEnd);
  }
  return out;
}

void ExpectSameAsPlain(StartedEngine& s, const std::string& what) {
  const TInstrument before = s.Engine.Instrument;
  const PlainResult plain = PlainRender(s.Engine);
  RecordingCanvas canvas;
  RecordingProgress progress;
  RenderSample(s.Engine, canvas, progress);
  ASSERT_EQ(s.Engine.SampleBuffer, plain.Samples) << what;
  ASSERT_EQ(canvas.Lines, plain.Trace) << what;
  ASSERT_EQ(std::memcmp(&before, &s.Engine.Instrument, sizeof before), 0) << what;
}

TEST(RenderReference, InstrumentsTheControlsMake) {
  const Shapes shapes;
  TPicker pick(2024);
  const TInstrumentRecipe recipe{
      .OscShape = [&] { return pick(0, 7); },
      .LFOShape = [&] { return pick(0, 7); },
      .LFOFreq = [&] { return pick(1, 10000); },
      .Amp1 = [&] { return pick(0, 100); },
      .Amp2 = [&] { return pick(0, 100); },
      .SweepBegin = [&] { return pick(1, 256); },
      .SweepEnd = [&](int begin) { return pick(0, 2) == 0 ? begin : pick(1, 256); },
      .SweepTime = [&] { return pick(0, 1) == 0 ? pick(1, 4) : pick(1, 5000); },
      .LFOPower = [&] { return pick(0, 100); },
      .Attack = [&] { return pick(0, 1) == 0 ? pick(0, 20) : pick(0, 1000); },
      .Decay = [&] { return pick(0, 1) == 0 ? pick(0, 2) : pick(0, 524); },
      .Filter = [&] {
        const int filterValues[] = {1, 42, 100, 210, 400, 800, pick(1, 800)};
        return filterValues[pick(0, 6)];
      },
      .Overdrive = [&] {
        const int overdrives[] = {0, 0, 100, pick(0, 100)};
        return overdrives[pick(0, 3)];
      },
      .VolumeEnvelope = [&] { return pick(0, 3) != 0; },
      .FilterKind = [&] { return pick(0, 6); },
      .FilterSync = [&] { return pick(0, 2); },
      .NoteSteps = [&] { return pick(0, 11); },
      .OctaveSteps = [&] { return pick(0, 10); },
      .SampleCount = [&] { return pick(2000, 30000); },
  };
  for (int i = 0; i < 250; ++i) {
    StartedEngine s;
    MakeInstrument(s, shapes, recipe);
    ExpectSameAsPlain(s, "instrument " + std::to_string(i));
  }
}

// The top notes with the envelope off, the first six long enough for the
// table positions to pass 2^31: every sample runs the whole chain, through
// each filter with drives and filter values whose divisors are and are not
// powers of two.
TEST(RenderReference, EveryFilterAtTheTopNotes) {
  const Shapes shapes;
  TPicker pick(4410);
  const int overdrives[] = {0, 10, 30, 37, 100};
  const int filterValues[] = {1, 42, 100, 126, 168, 333, 800};
  int i = 0;
  const TInstrumentRecipe recipe{
      .OscShape = [&] { return pick(1, 7); },
      .LFOShape = [&] { return pick(1, 7); },
      .LFOFreq = [&] { return pick(1, 10000); },
      .Amp1 = [&] { return pick(0, 100); },
      .Amp2 = [&] { return pick(0, 100); },
      .SweepBegin = [&] { return pick(1, 256); },
      .SweepEnd = [&](int begin) { return pick(0, 1) == 0 ? begin : pick(1, 256); },
      .SweepTime = [&] { return pick(1, 50); },
      .LFOPower = [&] { return pick(0, 100); },
      .Filter = [&] { return filterValues[pick(0, 6)]; },
      .Overdrive = [&] { return overdrives[pick(0, 4)]; },
      .VolumeEnvelope = [] { return false; },
      .FilterKind = [&] { return i % 6; },
      .NoteSteps = [&] { return pick(9, 11); },
      .OctaveSteps = [] { return 10; },
      .SampleCount = [&] { return i < 6 ? 700000 : pick(60000, 120000); },
  };
  for (; i < 36; ++i) {
    StartedEngine s;
    MakeInstrument(s, shapes, recipe);
    ExpectSameAsPlain(s, "top note instrument " + std::to_string(i));
  }
}

TEST(RenderReference, RecordsOfAnyBytes) {
  const Shapes shapes;
  std::mt19937 random(77);
  for (int i = 0; i < 1500; ++i) {
    StartedEngine s;
    std::array<uint8_t, 96> bytes;
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    if (random() % 3 == 0) bytes[88] = static_cast<uint8_t>(random() % 6);
    if (random() % 4 == 0) std::memset(bytes.data() + 76, 0, 4);
    if (random() % 4 == 0) { bytes[90] = 210; bytes[91] = 0; }
    if (random() % 2 == 0) {  // ordinary frequencies and amplifications now and then
      const float values[] = {static_cast<float>(random() % 40000), static_cast<float>(random() % 2000) * 0.1f,
                              static_cast<float>(random() % 101), static_cast<float>(random() % 101)};
      std::memcpy(bytes.data() + 48, &values[0], 8);
      std::memcpy(bytes.data() + 60, &values[2], 8);
    }
    std::memcpy(&s.Engine.Instrument, bytes.data(), 96);
    s.Engine.OscTable = shapes.Tables[s.Engine.Instrument.OscShape % ShapeCount];
    s.Engine.IntOscTable = s.Engine.OscTable;
    s.Engine.LFOTable = shapes.Tables[s.Engine.Instrument.LFOShape % ShapeCount];
    AllocateSampleBuffer(s.Engine, 1 + static_cast<int32_t>(random() % 400));
    ExpectSameAsPlain(s, "record " + std::to_string(i));
  }
}

// Frequencies and amplifications only a corrupt file holds: not a number,
// infinite, subnormal, the smallest normal ones (whose sync ramp steps by a
// subnormal or not at all), normal ones so small that the values become
// subnormal floats, zeros, and negative ones (whose tables are read backwards
// and whose ramp rises, as far as the largest floats). The renderer works out once per render what
// such an oscillator gives, and holds values near the subnormal floats in a
// form of its own; every sample and trace point stays the same, through every
// filter, with the envelope on and off and a still or moving sweep.
TEST(RenderReference, FrequenciesThatAreNoNumbersOrSubnormal) {
  const Shapes shapes;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float tiniest = std::numeric_limits<float>::denorm_min();
  const float values[] = {nan,    -nan,   inf,     -inf,    tiniest, -tiniest, 1e-39f, std::numeric_limits<float>::min(),
                          1e-36f, 1e-20f, 0x1p-64f, -3e-42f, 0.0f,    -0.0f, -440.0f, -2.5e6f, -1e37f};
  enum TField { NoteFreq, LFOFreq, Amp1, Amp2, BothAmps };
  TPicker pick(4096);
  int record = 0;
  const TInstrumentRecipe recipe{
      .OscShape = [&] { return pick(1, 7); },
      .LFOShape = [&] { return pick(1, 7); },
      .Amp1 = [&] { return pick(1, 100); },
      // Without the internal oscillator now and then, so that a tiny Amp1 makes a tiny mix.
      .Amp2 = [&] { return pick(0, 2) == 0 ? 0 : pick(1, 100); },
      .SweepBegin = [] { return 2; },
      .SweepEnd = [&](int begin) { return pick(0, 1) == 0 ? begin : 200; },
      .SweepTime = [&] { return pick(1, 4); },
      .LFOPower = [&] { return pick(0, 100); },
      .Filter = [&] { return pick(1, 800); },
      .Overdrive = [&] { return pick(0, 1) == 0 ? 0 : 37; },
      .VolumeEnvelope = [&] { return pick(0, 1) == 0; },
      .FilterKind = [&] { return record % 6; },
      .FilterSync = [] { return 1; },
      .NoteSteps = [&] { return pick(0, 11); },
      .OctaveSteps = [&] { return pick(0, 6); },
      // Longer than the synced oscillator's kept period, once in a while far longer.
      .SampleCount = [&] { return record % 16 == 0 ? 120000 : 5000; },
  };
  for (TField field : {NoteFreq, LFOFreq, Amp1, Amp2, BothAmps}) {
    for (float value : values) {
      for (int kind = 0; kind < 6; ++kind, ++record) {
        StartedEngine s;
        MakeInstrument(s, shapes, recipe);
        TInstrument& in = s.Engine.Instrument;
        if (field == NoteFreq) in.NoteFreq = value;
        if (field == LFOFreq) in.LFOFreq = value;
        if (field == Amp1 || field == BothAmps) in.Amp1 = value;
        if (field == Amp2 || field == BothAmps) in.Amp2 = value;
        ExpectSameAsPlain(s, "field " + std::to_string(field) + " value " + std::to_string(value) + " kind " +
                                 std::to_string(kind));
      }
    }
  }
}

}  // namespace
