#include "engine/Renderer.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "engine/Arith.h"
#include "engine/Envelope.h"
#include "engine/Filters.h"
#include "engine/Oscillators.h"
#include "engine/RenderArith.h"

namespace {

// The render's two side outputs: the trace of the samples drawn into the
// canvas, and the gauge of the progress dialog for a sample longer than five
// seconds.
class TTraceAndGauge {
 public:
  // Clears the canvas and moves the pen to the start of its centre line; for a
  // long sample shows the progress with its size in kilobytes.
  TTraceAndGauge(ICanvas& canvas, IProgress& progress, int32_t SampleCount, uint16_t SampleRate)
      : canvas(canvas), progress(progress) {
    canvas.Clear();
    TraceMid = canvas.Height() / 2;
    const int TraceWidth = std::max(canvas.Width(), 1);
    const float TraceStep = StoreFloat(static_cast<Extended>(SampleCount) / TraceWidth);
    TraceEvery = std::max<int64_t>(Round(TraceStep), 1);  // a step of 0 draws every sample
    canvas.MoveTo(0, TraceMid);

    ShowProgress = SampleCount > 5 * int32_t{SampleRate};
    if (ShowProgress) {
      progress.Show();
      progress.ShowGauge();
      progress.SetSizeText(std::to_string(2 * int64_t{SampleCount} / 1024));
      GaugeStep = Round(SampleCount * 0.01L);
    }
  }

  // Before sample n: the gauge moves on by 1 at every GaugeStep-th sample from sample 0.
  void BeforeSample(int32_t n) {
    if (ShowProgress && n == NextGauge) {
      progress.SetGaugeProgress(progress.GaugeProgress() + 1);
      NextGauge += GaugeStep;
    }
  }

  // After sample n, stored as Stored: at every Round(TraceStep)-th sample from
  // sample 0 a line to the next column, at height
  //   TraceMid - Round((Stored / 32760) * (TraceMid - 1))
  void AfterSample(int32_t n, int32_t Stored) {
    if (n == NextTrace) {
      const int y = TraceMid - static_cast<int>(Round((Stored / static_cast<Extended>(WaveAmplitude)) * (TraceMid - 1)));
      canvas.LineTo(TraceX, y);
      ++TraceX;
      NextTrace += TraceEvery;
    }
  }

  // Hides the progress, if it was shown.
  void Finish() {
    if (ShowProgress) progress.Hide();
  }

 private:
  ICanvas& canvas;
  IProgress& progress;
  int TraceMid;
  int64_t TraceEvery;  // Round(TraceStep), at least 1
  bool ShowProgress;
  int64_t GaugeStep = 1;
  int TraceX = 0;
  int64_t NextTrace = 0;
  int64_t NextGauge = 0;
};

// Everything one render works out before its first sample, by the unit that uses it.
struct TVoice {
  // The output: SampleBuffer and the number of samples written into it.
  int16_t* Samples;
  int32_t SampleCount;
  // The sources.
  TSweep Sweep;
  TSyncSetup Osc;
  TFreeSetup IntOsc;
  TFreeSetup LFO;
  // The mix: Drive * ((OscValue + IntOscValue) * LFOGain), then the envelope's gain times it.
  Extended Drive;   // Overdrive * 0.1 + 1.0
  bool DriveIsOne;  // no overdrive: 1.0 * x is x, and the product is left out
  bool VolEnvelope;
  TEnvelope Envelope;
  // The filter's part of the record.
  TFilterSetup Filter;
};

// The filter kind a record renders with: kinds 5 and above have no filter, and
// a filter whose divisor is exactly 0 (Inertial at 210, LowPass at 0) is left out.
int RenderedFilterKind(const TInstrument& in) {
  const int kind = std::min<int>(in.FilterKind, FilterNone);
  if (kind == FilterInertial && InertialDivisor(in.FilterValue) == 0.0f) return FilterNone;
  if (kind == FilterLowPass && LowPassDivisor(in.FilterValue) == 0.0L) return FilterNone;
  return kind;
}

// True when every table position the render computes lies in 0 .. 2^62 and no
// value can become NaN, as for every record the controls produce: then the
// loop can leave out the checks that a corrupt record needs, the fixed
// oscillator among them.
bool PlainRecord(const TVoice& v) {
  // Positions rate * 0.1 * (up to SampleCount) below 2^62, with a margin of 2.
  const auto PlainRate = [&](Extended rate) { return rate >= 0.0L && v.SampleCount * rate * 0.2L < 0x1p62L; };
  const TSyncSetup& osc = v.Osc;
  // A ramp that falls by a finite step restarts before it leaves 0 .. 1; one
  // that rises (a negative pitch) stays below about 2^100 here, far from the
  // largest float; a sweep that moves towards its end stays between its two ends.
  const bool RampFinite =
      std::isfinite(osc.SyncAmpStep) && (osc.SyncAmpStep >= 0.0 || v.SampleCount * -osc.SyncAmpStep < 0x1p100);
  const bool PlainOsc = !osc.Fixed && std::isfinite(osc.Amp1) && RampFinite && v.Sweep.TowardsItsEnd() &&
                        PlainRate(osc.CurFreq * v.Sweep.MaxPos());
  return PlainOsc && (v.IntOsc.Constant || PlainRate(v.IntOsc.Rate)) && (v.LFO.Constant || PlainRate(v.LFO.Rate));
}

// True when no amplification is tiny, as for every record the controls
// produce: then the values stay clear of the subnormal floats, and the loop
// holds them as floats (see StoreValue).
bool FloatValues(const TVoice& v) {
  return v.Osc.AmplitudeNotTiny() && v.IntOsc.ValuesNotTiny && v.LFO.ValuesNotTiny;
}

// Every sample of the render through one filter kind (Plain: see PlainRecord),
// each value stored as a float held in a TValue (see StoreValue).
// Sample n, in this order:
//   the gauge
//   OscValue, IntOscValue and LFOGain of the three sources
//   Mix = (Overdrive * 0.1 + 1.0) * ((OscValue + IntOscValue) * LFOGain), as a float
//   Mix = Gain(n) * Mix, as a float, with the envelope on
//   Out = the filter on Mix, clipped to +-32766
//   SampleBuffer[n] = Round(Out), and the trace
// then the sync ramp, the sweep and the free-running oscillators move on.
// display is the loop's own copy, so that its counters stay in registers.
template <int Kind, bool Plain, class TValue>
__attribute__((noinline)) void RenderSamples(const TVoice& v, TTraceAndGauge display) {
  TSweep Sweep = v.Sweep;
  TSyncedOscillator<Plain, TValue> Oscillator(v.Osc);
  TFreeRunning<Plain, TValue, Plain && Kind != FilterAlgorithm4> Free(v.IntOsc, v.LFO);
  TFilter<Kind, Plain, TValue> Filter(v.Filter);
  Sweep.Reset();
  Oscillator.Reset();
  Free.Reset();
  Filter.Reset();

  // One sample; Silent: the envelope's gain is 0 for this sample and every
  // later one, so the mix is 0 and the sources need not move.
  const auto Sample = [&]<bool Silent>(int32_t n) __attribute__((always_inline)) {
    display.BeforeSample(n);

    TValue Out;
    if constexpr (Silent) {
      Out = Filter.SilentStep(n);
    } else {
      // The envelope's gain comes first: where it is 0 the mix is 0 whatever
      // the sources give (their mix is always a finite number), so their
      // tables are not read. Only the sign of that zero could differ, and no
      // later step divides by the mix, so no sample or trace point can.
      const float Gain = v.VolEnvelope ? v.Envelope.Gain(n) : 1.0f;
      TValue Mix = 0.0f;
      if (Gain != 0.0f) {
        const TValue OscValue = Oscillator.Value(Sweep.Pos(), Sweep.Still());
        const TValue IntOscValue = Free.IntOscValue(n);
        const TValue LFOGain = Free.LFOGain(n);
        const Extended LFOGained = (static_cast<Extended>(OscValue) + IntOscValue) * LFOGain;
        Mix = StoreValue<TValue>(v.DriveIsOne ? LFOGained : v.Drive * LFOGained);
        if (v.VolEnvelope) Mix = StoreValue<TValue>(Gain * static_cast<Extended>(Mix));
      }
      Out = Filter.Step(Mix, n);
    }

    const int32_t Stored = static_cast<int32_t>(Round(Out));
    v.Samples[n] = static_cast<int16_t>(Stored);
    display.AfterSample(n, Stored);

    if constexpr (!Silent) {
      Oscillator.Step();
      Sweep.Step();
      Free.Step();
    }
  };

  const int32_t SilentFrom = v.VolEnvelope ? v.Envelope.SilentFrom(v.SampleCount) : v.SampleCount;
  int32_t n = 0;
  for (; n < SilentFrom; ++n) Sample.template operator()<false>(n);
  for (; n < v.SampleCount; ++n) Sample.template operator()<true>(n);
}

template <bool Plain, class TValue>
void RenderWithFilter(int kind, const TVoice& v, TTraceAndGauge& display) {
  switch (kind) {
    case FilterInertial: RenderSamples<FilterInertial, Plain, TValue>(v, display); break;
    case FilterDelta: RenderSamples<FilterDelta, Plain, TValue>(v, display); break;
    case FilterLowPass: RenderSamples<FilterLowPass, Plain, TValue>(v, display); break;
    case FilterHiPass: RenderSamples<FilterHiPass, Plain, TValue>(v, display); break;
    case FilterAlgorithm4: RenderSamples<FilterAlgorithm4, Plain, TValue>(v, display); break;
    default: RenderSamples<FilterNone, Plain, TValue>(v, display); break;
  }
}

}  // namespace

float SweepStepFor(const TInstrument& instr, uint16_t sampleRate) { return TSweep::StepFor(instr, sampleRate); }

float SweepAdvance(float SweepPos, float SweepStep, uint16_t SweepBegin, uint16_t SweepEnd) {
  return TSweep::Advance(SweepPos, SweepStep, SweepBegin, SweepEnd);
}

float Algorithm4Step(Extended x, float Mix, float PrevMix) { return TAlgorithm4Filter<false, float>::Filtered(x, Mix, PrevMix); }

uint16_t SyncedFilterValue(uint16_t F0, int32_t n, float SweepStep) {
  return TAlgorithm4Filter<false, float>::SyncedValue(F0, n, SweepStep);
}

float EnvelopeGain(int32_t n, uint16_t A, uint16_t D) { return TEnvelope(A, D).Gain(n); }

float InertiaStep(int32_t v, int32_t previous, float D, float acc) {
  // A zero divisor leaves the step out: the accumulator keeps its value.
  if (D == 0.0f) return acc;
  return TInertialFilter<false, float>::Accumulate(int64_t{v} - previous, TDivisor(D), acc);
}

void RenderSample(TEngine& engine, ICanvas& canvas, IProgress& progress) {
  TInstrument& Instr = engine.Instrument;
  const uint16_t SampleRate = engine.SampleRate;

  TTraceAndGauge display(canvas, progress, engine.SampleCount, SampleRate);

  const TInstrument SavedInstrument = Instr;
  const float SweepStep = TSweep::StepFor(Instr, SampleRate);
  Instr.CurFreq = Instr.NoteFreq;

  // Never write past the buffer, even if a caller let the two drift apart.
  const int32_t SampleCount = std::clamp<int32_t>(
      engine.SampleCount, 0,
      static_cast<int32_t>(std::min<size_t>(engine.SampleBuffer.size(), std::numeric_limits<int32_t>::max())));
  const TSweep Sweep(Instr, SweepStep);
  const Extended p = Instr.LFOPower * 0.01L;
  const Extended Drive = Instr.Overdrive * 0.1L + 1.0L;
  const TVoice v{
      .Samples = engine.SampleBuffer.data(),
      .SampleCount = SampleCount,
      .Sweep = Sweep,
      .Osc = TSyncSetup(engine.OscTable, Instr.CurFreq, Instr.Amp1, SampleRate, Sweep, SampleCount),
      .IntOsc = TFreeSetup(
          engine.IntOscTable, [&](int16_t entry) { return Clip(StoreFloat(entry * static_cast<Extended>(Instr.Amp2))); },
          Instr.NoteFreq, SampleCount),
      // The table value is scaled by 1 / 32766, not by 1 / 32760.
      .LFO = TFreeSetup(
          engine.LFOTable, [&](int16_t t) { return StoreFloat(((t * (1.0L / 32766)) * p) + (1.0L - p)); },
          Instr.LFOFreq, SampleCount),
      .Drive = Drive,
      .DriveIsOne = Drive == 1.0L,
      .VolEnvelope = Instr.VolEnvelope != 0,
      .Envelope = TEnvelope(Instr.Attack, Instr.Decay),
      .Filter = {.FilterValue = Instr.FilterValue,
                 .Overdrive = Instr.Overdrive,
                 .FilterSync = Instr.FilterSync == 1,
                 .SweepStep = SweepStep},
  };

  const int kind = RenderedFilterKind(Instr);
  if (!PlainRecord(v))
    RenderWithFilter<false, double>(kind, v, display);
  else if (!FloatValues(v))
    RenderWithFilter<true, double>(kind, v, display);
  else
    RenderWithFilter<true, float>(kind, v, display);

  display.Finish();
  Instr = SavedInstrument;
}
