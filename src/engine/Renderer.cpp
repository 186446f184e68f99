#include "engine/Renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/Arith.h"
#include "engine/QuickSine.h"

namespace {

constexpr float ClipLimit = 32766.0f;
constexpr int32_t EnvelopeSamplesPerMs = 44;
constexpr int FilterNone = 5;  // FilterKind 5 and above: no filter

// Clipping to +-32766; a value that is not a number (only a corrupt record
// gives one) counts as silence.
inline float Clip(float v) {
  if (v > ClipLimit) return ClipLimit;
  if (v < -ClipLimit) return -ClipLimit;
  if (v != v) return 0.0f;
  return v;
}

// The table entry for an unrounded position: Round, then the remainder modulo
// the table length, wrapped into 0..4409 for negative positions. Positions
// beyond the 64-bit range are reduced exactly by fmodl (an exact operation;
// the reduced value keeps its fraction and even 4410 keeps the tie parity).
// A position that is not a finite number reads entry 0.
inline int TableIndex(Extended pos) {
  int64_t index;
  if (std::fabs(pos) < 0x1p62L) {
    index = Round(pos) % TableLength;
  } else if (std::isfinite(pos)) {
    index = Round(fmodl(pos, TableLength)) % TableLength;
  } else {
    return 0;
  }
  return static_cast<int>(index < 0 ? index + TableLength : index);
}

// The table entry for a position known to lie in 0 .. 2^62.
inline int PlainTableIndex(Extended pos) { return static_cast<int>(static_cast<uint64_t>(Round(pos)) % TableLength); }

// Clipping of a value known to be a number.
inline float PlainClip(float v) {
  if (v > ClipLimit) return ClipLimit;
  if (v < -ClipLimit) return -ClipLimit;
  return v;
}

// A divisor fixed for a whole render. Dividing by a power of two is exactly
// multiplying by its reciprocal, which is much quicker, so that is used where
// it gives the same value.
struct TDivisor {
  Extended Value;
  Extended Reciprocal = 0.0L;  // 1 / Value, exact for a power of two; 0 for a divisor of 0
  bool PowerOfTwo = false;

  explicit TDivisor(Extended value) : Value(value) {
    if (value == 0.0L || !std::isfinite(value)) return;
    Reciprocal = 1.0L / value;
    int exponent;
    PowerOfTwo = std::fabs(std::frexp(value, &exponent)) == 0.5L;
  }

  Extended Divide(Extended x) const { return PowerOfTwo ? x * Reciprocal : x / Value; }
};

// The float of a step worked out two ways: quick, by a multiplication, for the
// sample-to-sample path, and exact, by the division, only to check it. The
// check lies off that path: the quick float goes on at once and the branch,
// which nearly always agrees, is resolved later; where the two differ the
// exact float is taken (same bits, so zeros of either sign count apart).
inline float CheckedFloat(float quick, float exact) {
  if (std::bit_cast<uint32_t>(quick) != std::bit_cast<uint32_t>(exact)) [[unlikely]] {
    asm volatile("");  // keeps this a branch, not a conditional move that would wait for the division
    return exact;
  }
  return quick;
}

// InertiaStep with the integer difference already formed (an integer value,
// exact in extended precision). The product with D's reciprocal lies within a
// few units in the last place of the quotient, and the float of the sum with
// the accumulator is nearly always the same.
inline float InertiaStepBy(Extended difference, const TDivisor& D, float acc) {
  const float quick = StoreFloat(difference * D.Reciprocal + acc);
  if (D.PowerOfTwo) return quick;
  return CheckedFloat(quick, StoreFloat(difference / D.Value + acc));
}

// The volume envelope with its per-render constants worked out once.
struct TEnvelope {
  int32_t AL;  // attack in samples
  float a;     // gain step of the attack
  float d;     // gain step of the decay

  TEnvelope(uint16_t A, uint16_t D)
      : AL(EnvelopeSamplesPerMs * A),
        a(A != 0 ? StoreFloat(1.0L / AL) : 1.0f),
        d(D != 0 ? StoreFloat(1.0L / (EnvelopeSamplesPerMs * int32_t{D})) : 0.0f) {}

  // The first sample from which the gain is 0 for good, or count: past the
  // attack the gain is 0 exactly where n * d (exact) reaches 1.0, and n * d
  // only grows. The search starts just below 1 / d.
  int32_t SilentFrom(bool on, int32_t count) const {
    if (!on || d == 0.0f) return count;
    int64_t n = std::max<int64_t>(int64_t{AL} + 1, static_cast<int64_t>(1.0L / d) - 2);
    while (n < count && Gain(static_cast<int32_t>(n)) != 0.0f) ++n;
    return static_cast<int32_t>(std::min<int64_t>(n, count));
  }

  float Gain(int32_t n) const {
    if (n <= AL) return StoreFloat(n * static_cast<Extended>(a));
    const Extended x = n * static_cast<Extended>(d);
    if (x > 1.0L) return 0.0f;
    return StoreFloat(1.0L - x);
  }
};

// Everything one render computes before its first sample.
struct TVoice {
  const int16_t* OscTable;
  const float* IntOscValues;  // IntOscValue of each entry of IntOscTable
  const float* LFOGains;      // LFOGain of each entry of LFOTable
  bool IntOscUniform;         // every entry of IntOscValues is the same
  bool LFOUniform;            // every entry of LFOGains is the same
  int16_t* Samples;
  int32_t SampleCount;
  float CurFreq;
  float NoteFreq;
  float LFOFreq;
  float Amp1;
  Extended Drive;         // Overdrive * 0.1 + 1.0
  bool DriveIsOne;        // Drive is exactly 1.0 (no overdrive)
  bool VolEnvelope;
  TEnvelope Envelope;
  float SweepStep;
  uint16_t SweepBegin;    // in halves
  uint16_t SweepEnd;      // in halves
  float SyncAmpStep;
  float InertiaDivisor;   // D of the Inertial filter
  TDivisor Inertia;       // the same, as a divisor
  TDivisor Delta;
  TDivisor LowPass;
  Extended HiPassFactor;
  uint16_t FilterValue;   // F0
  bool FilterSync;
  int TraceMid;
  int64_t TraceEvery;     // Round(TraceStep), at least 1
  bool ShowProgress;
  int64_t GaugeStep;
};

float SyncAmpStepFor(float curFreq, uint16_t sampleRate) {
  // A pitch of 0 (only from a file) never restarts the oscillator: the ramp
  // stands still, as the limit of the two divisions would give.
  if (curFreq == 0.0f) return 0.0f;
  const Extended period = sampleRate / static_cast<Extended>(curFreq);
  // An infinite pitch has a period of 0 samples: the ramp restarts every sample.
  if (period == 0.0L) return std::copysign(std::numeric_limits<float>::infinity(), curFreq);
  return StoreFloat(1.0L / period);
}

// True when every value of the table is the same float, zeros of either sign alike.
bool Uniform(const std::array<float, TableLength>& values) {
  return std::all_of(values.begin(), values.end(), [&](float x) { return x == values[0]; });
}

// True when every table position of the render lies in 0 .. 2^62 and no value
// can become NaN, as for every record the controls produce: then the loop can
// leave out the checks that a corrupt record needs.
bool PlainRecord(const TInstrument& in, float SweepStep, float SyncAmpStep, int32_t count) {
  if (!std::isfinite(in.NoteFreq) || !std::isfinite(in.LFOFreq) || !std::isfinite(in.Amp1)) return false;
  if (in.NoteFreq < 0.0f || in.LFOFreq < 0.0f || !std::isfinite(SyncAmpStep) || SyncAmpStep < 0.0f) return false;
  // A sweep that moves towards its end stays between its two ends.
  if (in.SweepEnd > in.SweepBegin ? SweepStep < 0.0f : SweepStep > 0.0f) return false;
  const Extended sweepMax = std::max<Extended>(std::max(in.SweepBegin, in.SweepEnd) * 0.5L, 1.0L);
  const Extended positionBound = count * sweepMax * std::max(in.NoteFreq, in.LFOFreq) * 0.2L;  // twice the largest
  return positionBound < 0x1p62L;
}

template <bool Plain>
int Index(Extended pos) {
  return Plain ? PlainTableIndex(pos) : TableIndex(pos);
}

template <bool Plain>
float ClipValue(float value) {
  return Plain ? PlainClip(value) : Clip(value);
}

// The synced oscillator. While the sweep stands still its value depends on
// nothing but SyncCounter (the ramp restarts at exactly 1.0 with it), so the
// values of one sync period are kept and read back in the later ones.
template <bool Plain>
class TSyncedOscillator {
 public:
  float Value(const TVoice& v, int32_t SyncCounter, float SyncAmp, float SweepPos, bool SweepStill) {
    if (SweepStill && SyncCounter < kept_) return values_[SyncCounter];
    const Extended OscPos = ((SyncCounter * static_cast<Extended>(SweepPos)) * v.CurFreq) * 0.1L;
    const float OscValue =
        ClipValue<Plain>(StoreFloat(v.OscTable[Index<Plain>(OscPos)] * (static_cast<Extended>(SyncAmp) * v.Amp1)));
    if (SweepStill && SyncCounter == kept_ && kept_ < KeptLength) values_[kept_++] = OscValue;
    return OscValue;
  }

 private:
  static constexpr int32_t KeptLength = 4096;  // 2757 samples make the period of the lowest note
  std::array<float, KeptLength> values_;
  int32_t kept_ = 0;  // values kept for SyncCounter 0 .. kept_ - 1
};

// Round for a value known to lie well within +-2^62, as an extended integer:
// adding 1.5 * 2^63 leaves no fraction bits, so the sum is rounded to an
// integer (ties to even), and taking the constant away again is exact.
inline Extended RoundedExtended(Extended v) {
  constexpr Extended Shift = 0x1.8p63L;
  return (v + Shift) - Shift;
}

// The clipped float of an extended value. For a value known to be a number the
// clipping goes first, in extended precision: rounding keeps the order of
// values and the limits are floats, so the float is the same, and the value
// stays in the FPU on the filter's sample-to-sample path.
template <bool Plain>
float StoreClipped(Extended value) {
  if constexpr (Plain) {
    if (value > ClipLimit) value = ClipLimit;
    if (value < -ClipLimit) value = -ClipLimit;
    return StoreFloat(value);
  } else {
    return Clip(StoreFloat(value));
  }
}

// The per-sample chain for one filter kind (0..4, or FilterNone); Plain: see PlainRecord.
// The filters of kinds 0 to 3 carry a value from one sample to the next; that
// value (PrevMix, or PrevOut for the Inertial filter) is kept as an extended
// local holding exactly the stored float or integer, so that no conversion
// lengthens the chain of operations from one sample to the next.
template <int Kind, bool Plain>
void RenderSamples(const TVoice& v, ICanvas& canvas, IProgress& progress) {
  TSyncedOscillator<Plain> Oscillator;

  float SweepPos = StoreFloat(v.SweepBegin * 0.5L);
  const float SweepTop = StoreFloat(v.SweepEnd * 0.5L);  // E
  // A sweep at its end, or without a step, stays where it is for good.
  bool SweepStill = v.SweepStep == 0.0f || SweepPos == SweepTop;
  float SyncAmp = 1.0f;
  int32_t SyncCounter = 0;
  // PrevMix, as an extended value for the filters that compute with it in
  // extended precision (always a float's value).
  std::conditional_t<Kind >= 1 && Kind <= 3, Extended, float> PrevMix = 0.0f;
  Extended PrevOut = 0.0L;  // always an integer's value
  float InertiaAcc = 0.0f;
  uint16_t FilterValue = v.FilterValue;
  Extended Alg4Divisor = FilterValue * (1.0L / 15) + 1.0L;
  // The Delta filter's power-of-two divisor as a factor of PrevMix: scaling by
  // a power of two is exact, so ((PrevMix - Mix) * r) * PrevMix and
  // (PrevMix - Mix) * (PrevMix * r) round the same exact product.
  const bool DeltaByFactor = v.Delta.PowerOfTwo;
  // n * NoteFreq and n * LFOFreq, summed up sample by sample in a plain record:
  // each product of a float and n needs no more than 55 bits, so every sum is
  // exact and equals the product. The silent samples at the end need neither.
  Extended NoteProduct = 0.0L;
  Extended LFOProduct = 0.0L;
  // The constant 0.1, held in an FPU register for the loop rather than loaded
  // from memory twice a sample (an extended load is several micro-operations).
  // Algorithm #4 calls the sine, which leaves no FPU register intact, so there
  // the constant and the products are not held.
  constexpr bool HoldInFPU = Plain && Kind != 4;
  Extended Tenth = 0.1L;
  if constexpr (HoldInFPU) asm("" : "+t"(Tenth));
  int TraceX = 0;
  int64_t NextTrace = 0;
  int64_t NextGauge = 0;

  // One sample; Silent: the envelope's gain is 0 for this sample and every
  // later one, so the mix is 0 and the oscillators need not move.
  const auto Sample = [&]<bool Silent>(int32_t n) __attribute__((always_inline)) {
    if (v.ShowProgress && n == NextGauge) {
      progress.SetGaugeProgress(progress.GaugeProgress() + 1);
      NextGauge += v.GaugeStep;
    }

    // The envelope's gain comes first: where it is 0 the mix is 0 whatever the
    // oscillators give (their mix is always a finite number), so their tables
    // are not read. Only the sign of that zero could differ, and no later step
    // divides by the mix, so no sample or trace point can.
    const float Gain = Silent ? 0.0f : v.VolEnvelope ? v.Envelope.Gain(n) : 1.0f;
    float Mix = 0.0f;
    if (Gain != 0.0f) {
      const float OscValue = Oscillator.Value(v, SyncCounter, SyncAmp, SweepPos, SweepStill);

      float IntOscValue = v.IntOscValues[0];
      if (!v.IntOscUniform) {
        const Extended IntOscPos = (HoldInFPU ? NoteProduct : n * static_cast<Extended>(v.NoteFreq)) * Tenth;
        IntOscValue = v.IntOscValues[Index<Plain>(IntOscPos)];
      }

      float LFOGain = v.LFOGains[0];
      if (!v.LFOUniform) {
        const Extended LFOPos = (HoldInFPU ? LFOProduct : n * static_cast<Extended>(v.LFOFreq)) * Tenth;
        LFOGain = v.LFOGains[Index<Plain>(LFOPos)];
      }

      const Extended Gained = (static_cast<Extended>(OscValue) + IntOscValue) * LFOGain;
      Mix = StoreFloat(v.DriveIsOne ? Gained : v.Drive * Gained);  // 1.0 * x is x

      if (v.VolEnvelope) Mix = StoreFloat(Gain * static_cast<Extended>(Mix));
    }

    // Filters 1 to 4 turn a silent sample after a silent one into silence
    // (every divisor is non-zero and every factor finite), so they are left out
    // there. A difference of 0 leaves the Inertial filter's accumulator as it is.
    const bool Silence = Mix == 0.0f && PrevMix == 0.0f;
    float Out;
    if constexpr (Kind == 0) {
      // Both roundings are integers; in a plain record both are small, so their
      // difference is formed exactly in extended precision.
      const Extended difference = Plain ? RoundedExtended(Mix) - PrevOut
                                        : static_cast<Extended>(Round(Mix) - static_cast<int64_t>(PrevOut));
      // In the silent tail the difference soon stays 0, and the step is left out.
      if (!Silent || difference != 0.0L) InertiaAcc = InertiaStepBy(difference, v.Inertia, InertiaAcc);
      Out = ClipValue<Plain>(StoreFloat(static_cast<Extended>(Mix) + InertiaAcc));
    } else if constexpr (Kind == 1) {
      if (Silence) {
        Out = ClipValue<Plain>(Mix);
      } else if (DeltaByFactor) {
        const Extended PrevMixByFactor = PrevMix * v.Delta.Reciprocal;
        Out = StoreClipped<Plain>((PrevMix - Mix) * PrevMixByFactor + Mix);
      } else {
        Out = StoreClipped<Plain>(((PrevMix - Mix) / v.Delta.Value) * PrevMix + Mix);
      }
    } else if constexpr (Kind == 2) {
      Out = ClipValue<Plain>(Silence ? Mix : StoreFloat(Mix - v.LowPass.Divide(Mix - PrevMix)));
    } else if constexpr (Kind == 3) {
      Out = ClipValue<Plain>(Silence ? Mix : StoreFloat(Mix - (Mix - PrevMix) * v.HiPassFactor));
    } else if constexpr (Kind == 4) {
      Out = ClipValue<Plain>(Silence ? Mix : Algorithm4Step(n / Alg4Divisor, Mix, PrevMix));
      if (v.FilterSync) {
        FilterValue = SyncedFilterValue(v.FilterValue, n, v.SweepStep);
        Alg4Divisor = FilterValue * (1.0L / 15) + 1.0L;
      }
    } else {
      Out = ClipValue<Plain>(Mix);
    }

    PrevMix = Out;
    const int32_t Stored = static_cast<int32_t>(Round(Out));
    if constexpr (Kind == 0) PrevOut = Plain ? RoundedExtended(Out) : static_cast<Extended>(Stored);
    v.Samples[n] = static_cast<int16_t>(Stored);

    if (n == NextTrace) {
      const int y = v.TraceMid - static_cast<int>(Round((Stored / static_cast<Extended>(WaveAmplitude)) * (v.TraceMid - 1)));
      canvas.LineTo(TraceX, y);
      ++TraceX;
      NextTrace += v.TraceEvery;
    }

    if constexpr (Silent) return;

    ++SyncCounter;
    SyncAmp = StoreFloat(static_cast<Extended>(SyncAmp) - v.SyncAmpStep);
    if (SyncAmp < 0.0f) {
      SyncAmp = 1.0f;
      SyncCounter = 0;
    }

    if (!SweepStill) {
      SweepPos = SweepAdvance(SweepPos, v.SweepStep, v.SweepBegin, v.SweepEnd);
      SweepStill = SweepPos == SweepTop;
    }

    if constexpr (HoldInFPU) {
      NoteProduct += v.NoteFreq;
      LFOProduct += v.LFOFreq;
    }
  };

  const int32_t SilentFrom = v.Envelope.SilentFrom(v.VolEnvelope, v.SampleCount);
  int32_t n = 0;
  for (; n < SilentFrom; ++n) Sample.template operator()<false>(n);
  for (; n < v.SampleCount; ++n) Sample.template operator()<true>(n);
}

template <bool Plain>
void RenderWithFilter(int kind, const TVoice& v, ICanvas& canvas, IProgress& progress) {
  switch (kind) {
    case 0: RenderSamples<0, Plain>(v, canvas, progress); break;
    case 1: RenderSamples<1, Plain>(v, canvas, progress); break;
    case 2: RenderSamples<2, Plain>(v, canvas, progress); break;
    case 3: RenderSamples<3, Plain>(v, canvas, progress); break;
    case 4: RenderSamples<4, Plain>(v, canvas, progress); break;
    default: RenderSamples<FilterNone, Plain>(v, canvas, progress); break;
  }
}

}  // namespace

float SweepStepFor(const TInstrument& instr, uint16_t sampleRate) {
  const Extended span = instr.SweepEnd * 0.5L - instr.SweepBegin * 0.5L;
  Extended length = static_cast<Extended>(int64_t{sampleRate} * instr.SweepTime) * 0.001L;
  // A sweep of no length (SweepTime 0, only from a file) takes one sample.
  if (length == 0.0L) length = 1.0L;
  return StoreFloat(span / length);
}

float SweepAdvance(float SweepPos, float SweepStep, uint16_t SweepBegin, uint16_t SweepEnd) {
  const Extended T = static_cast<Extended>(SweepPos) + SweepStep;
  const Extended E = SweepEnd * 0.5L;
  if (SweepEnd > SweepBegin) return T > E ? StoreFloat(E) : StoreFloat(T);  // rising
  return T < E ? StoreFloat(E) : StoreFloat(T);                             // falling or level
}

// Algorithm #4 on one sample, k = sin(x). The quick sine's result stands
// where its float rounding is sure to be that of sinl's; the two sines differ
// by at most QuickSinError, the product and the difference then by far less
// than the margin below.
float Algorithm4Step(Extended x, float Mix, float PrevMix) {
  const Extended difference = static_cast<Extended>(Mix) - PrevMix;
  if (difference == 0.0L) return Mix;  // Mix - k * 0, whatever k
  const Extended quick = Mix - QuickSin(x) * difference;
  const Extended margin = 0x1p-50L * (std::fabs(static_cast<Extended>(Mix)) + std::fabs(difference) + 1.0L);
  if (RoundsAlike(quick, margin)) return StoreFloat(quick);
  const Extended k = sinl(x);
  return StoreFloat(Mix - k * (static_cast<Extended>(Mix) - PrevMix));
}

uint16_t SyncedFilterValue(uint16_t F0, int32_t n, float SweepStep) {
  // Two's complement: a result below 0 wraps to 65536 plus the result.
  return static_cast<uint16_t>(Round(F0 - n * static_cast<Extended>(SweepStep)));
}

float EnvelopeGain(int32_t n, uint16_t A, uint16_t D) { return TEnvelope(A, D).Gain(n); }

float InertiaStep(int32_t v, int32_t previous, float D, float acc) {
  // A zero divisor leaves the step out: the accumulator keeps its value.
  if (D == 0.0f) return acc;
  return InertiaStepBy(int64_t{v} - previous, TDivisor(D), acc);
}

void RenderSample(TEngine& engine, ICanvas& canvas, IProgress& progress) {
  TInstrument& Instr = engine.Instrument;
  const int32_t SampleCount = engine.SampleCount;
  const uint16_t SampleRate = engine.SampleRate;

  canvas.Clear();
  const int TraceMid = canvas.Height() / 2;
  const int TraceWidth = std::max(canvas.Width(), 1);
  const float TraceStep = StoreFloat(static_cast<Extended>(SampleCount) / TraceWidth);
  canvas.MoveTo(0, TraceMid);

  const bool ShowProgress = SampleCount > 5 * int32_t{SampleRate};
  int64_t GaugeStep = 1;
  if (ShowProgress) {
    progress.Show();
    progress.ShowGauge();
    progress.SetSizeText(std::to_string(2 * int64_t{SampleCount} / 1024));
    GaugeStep = Round(SampleCount * 0.01L);
  }

  const TInstrument SavedInstrument = Instr;
  const float SweepStep = SweepStepFor(Instr, SampleRate);
  Instr.CurFreq = Instr.NoteFreq;
  const Extended Drive = Instr.Overdrive * 0.1L + 1.0L;
  const float InertiaDivisor = StoreFloat(10.0L - Instr.FilterValue * (1.0L / 21));

  // The internal oscillator's value and the LFO's gain depend on nothing but
  // the table entry read, so each is worked out once per entry.
  std::array<float, TableLength> IntOscValues;
  std::array<float, TableLength> LFOGains;
  const Extended p = Instr.LFOPower * 0.01L;
  for (int i = 0; i < TableLength; ++i) {
    IntOscValues[i] = Clip(StoreFloat(engine.IntOscTable[i] * static_cast<Extended>(Instr.Amp2)));
    const int t = engine.LFOTable[i];
    LFOGains[i] = StoreFloat(((t * (1.0L / 32766)) * p) + (1.0L - p));
  }

  TVoice v{
      .OscTable = engine.OscTable.data(),
      .IntOscValues = IntOscValues.data(),
      .LFOGains = LFOGains.data(),
      .IntOscUniform = Uniform(IntOscValues),
      .LFOUniform = Uniform(LFOGains),
      .Samples = engine.SampleBuffer.data(),
      // Never write past the buffer, even if a caller let the two drift apart.
      .SampleCount = std::clamp<int32_t>(SampleCount, 0, static_cast<int32_t>(std::min<size_t>(
                                                        engine.SampleBuffer.size(), std::numeric_limits<int32_t>::max()))),
      .CurFreq = Instr.CurFreq,
      .NoteFreq = Instr.NoteFreq,
      .LFOFreq = Instr.LFOFreq,
      .Amp1 = Instr.Amp1,
      .Drive = Drive,
      .DriveIsOne = Drive == 1.0L,
      .VolEnvelope = Instr.VolEnvelope != 0,
      .Envelope = TEnvelope(Instr.Attack, Instr.Decay),
      .SweepStep = SweepStep,
      .SweepBegin = Instr.SweepBegin,
      .SweepEnd = Instr.SweepEnd,
      .SyncAmpStep = SyncAmpStepFor(Instr.CurFreq, SampleRate),
      .InertiaDivisor = InertiaDivisor,
      .Inertia = TDivisor(InertiaDivisor),
      .Delta = TDivisor(Drive * 65536.0L),
      .LowPass = TDivisor(Instr.FilterValue * 0.000625L),
      .HiPassFactor = -(Instr.FilterValue + 1) * (1.0L / 810),
      .FilterValue = Instr.FilterValue,
      .FilterSync = Instr.FilterSync == 1,
      .TraceMid = TraceMid,
      .TraceEvery = std::max<int64_t>(Round(TraceStep), 1),  // a step of 0 draws every sample
      .ShowProgress = ShowProgress,
      .GaugeStep = GaugeStep,
  };

  // A filter whose divisor is exactly 0 (Inertial at 210, LowPass at 0) is left out.
  int kind = std::min<int>(Instr.FilterKind, FilterNone);
  if (kind == 0 && v.InertiaDivisor == 0.0f) kind = FilterNone;
  if (kind == 2 && v.LowPass.Value == 0.0L) kind = FilterNone;

  if (PlainRecord(Instr, v.SweepStep, v.SyncAmpStep, v.SampleCount))
    RenderWithFilter<true>(kind, v, canvas, progress);
  else
    RenderWithFilter<false>(kind, v, canvas, progress);

  if (ShowProgress) progress.Hide();
  Instr = SavedInstrument;
}
