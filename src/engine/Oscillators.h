#pragma once
// The sound sources of a render: the sweep, the synced oscillator with its
// sync ramp, and the internal oscillator and the LFO, which run free. Each is a
// small unit: constants for one render in its setup, state set by Reset(), the
// value of the current sample, and Step() after each sample.
// Plain: a record whose table positions lie in 0 .. 2^62 and whose values are
// all numbers (see PlainRecord in the renderer).
//
// The record's float fields that are read every sample are held as doubles,
// which keep their values exactly: a subnormal float is a normal double, and
// an x87 load of a subnormal float is many times slower than any other.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "engine/Arith.h"
#include "engine/Engine.h"
#include "engine/Instrument.h"
#include "engine/RenderArith.h"

// True when n * rate * 0.1 rounds to 0 for every n below count: the rate is
// not a finite number (a position that is not one reads entry 0, like 0), or so
// small that every position stays below 0.5, with a margin of 2.
inline bool PhaseStaysAtEntryZero(Extended rate, int32_t count) {
  return !std::isfinite(rate) || count * std::fabs(rate) * 0.2L < 0.5L;
}

// A table to be read at negative positions, turned round to be read at their
// sizes: Round is symmetric about 0, so the entry of -p is the entry of p
// counted back from the end (TableLength - entry, with 0 staying 0). A
// negative frequency (only from a file) then keeps to the quick path.
template <class TEntry>
void TurnRound(std::array<TEntry, TableLength>& table) {
  std::reverse(table.begin() + 1, table.end());
}

// The sweep of the synced oscillator's speed factor, from SweepBegin * 0.5 in
// SweepStep per sample to E = SweepEnd * 0.5, where it stops exactly:
//   T        = SweepPos + SweepStep, extended
//   SweepPos = E where T has passed E (above it in a rising sweep, below it in
//              a falling or level one), else T as a float
class TSweep {
 public:
  // SweepStep = (SweepEnd * 0.5 - SweepBegin * 0.5) / ((SampleRate * SweepTime) * 0.001),
  // the product an exact integer; a sweep of no length (SweepTime 0, only from a
  // file) takes one sample.
  static float StepFor(const TInstrument& in, uint16_t SampleRate) {
    const Extended Span = in.SweepEnd * 0.5L - in.SweepBegin * 0.5L;
    Extended Length = static_cast<Extended>(int64_t{SampleRate} * in.SweepTime) * 0.001L;
    if (Length == 0.0L) Length = 1.0L;
    return StoreFloat(Span / Length);
  }

  // The sweep factor one sample later.
  static float Advance(float SweepPos, float SweepStep, uint16_t SweepBegin, uint16_t SweepEnd) {
    const Extended T = static_cast<Extended>(SweepPos) + SweepStep;
    const Extended E = SweepEnd * 0.5L;
    if (SweepEnd > SweepBegin) return T > E ? StoreFloat(E) : StoreFloat(T);  // rising
    return T < E ? StoreFloat(E) : StoreFloat(T);                             // falling or level
  }

  TSweep(const TInstrument& in, float SweepStep)
      : SweepStep(SweepStep), SweepBegin(in.SweepBegin), SweepEnd(in.SweepEnd), E(StoreFloat(SweepEnd * 0.5L)) {}

  void Reset() {
    SweepPos = StoreFloat(SweepBegin * 0.5L);
    SweepStill = SweepStep == 0.0f || SweepPos == E;
  }

  float Pos() const { return SweepPos; }
  // True when the sweep stays where it is for good: at its end, or without a step.
  bool Still() const { return SweepStill; }
  // True when the step moves the factor towards E (or not at all), so that it
  // stays between its two ends.
  bool TowardsItsEnd() const { return SweepEnd > SweepBegin ? SweepStep >= 0.0f : SweepStep <= 0.0f; }
  // The largest factor of the render.
  Extended MaxPos() const { return std::max(SweepBegin, SweepEnd) * 0.5L; }

  void Step() {
    if (SweepStill) return;
    SweepPos = Advance(SweepPos, SweepStep, SweepBegin, SweepEnd);
    SweepStill = SweepPos == E;
  }

 private:
  const float SweepStep;
  const uint16_t SweepBegin;  // in halves
  const uint16_t SweepEnd;    // in halves
  const float E;
  float SweepPos;
  bool SweepStill;
};

// The synced oscillator's constants for one render.
struct TSyncSetup {
  // SyncAmpStep = 1.0 / (SampleRate / CurFreq), two divisions, as a float. A
  // pitch of 0 (only from a file) never restarts the oscillator: the ramp
  // stands still, as the limit of the two divisions would give. An infinite
  // pitch has a period of 0 samples: the ramp restarts every sample.
  static float SyncAmpStepFor(float CurFreq, uint16_t SampleRate) {
    if (CurFreq == 0.0f) return 0.0f;
    const Extended Period = SampleRate / static_cast<Extended>(CurFreq);
    if (Period == 0.0L) return std::copysign(std::numeric_limits<float>::infinity(), CurFreq);
    return StoreFloat(1.0L / Period);
  }

  TSyncSetup(const TWaveTable& OscTable, float CurFreq, float Amp1, uint16_t SampleRate, const TSweep& sweep,
             int32_t SampleCount)
      : OscTable(OscTable), CurFreq(CurFreq), Amp1(Amp1), SyncAmpStep(SyncAmpStepFor(CurFreq, SampleRate)) {
    // A negative pitch reads the table turned round, at the positions' sizes.
    if (CurFreq < 0.0f) {
      TurnRound(this->OscTable);
      this->CurFreq = -this->CurFreq;
    }
    // An oscillator that reads entry 0 for good, with a ramp that stands still
    // from its first step on, gives one value at sample 0 and another at every
    // later one; so does an oscillator whose Amp1 is not a number (silence
    // throughout). Both values are worked out here, which also keeps the x87
    // arithmetic on NaNs and infinities, many times slower, out of the loop.
    const bool EntryZero = PhaseStaysAtEntryZero(CurFreq * sweep.MaxPos(), SampleCount);
    const float LaterSyncAmp = NextSyncAmp(1.0f);
    const bool RampStill = SameFloat(NextSyncAmp(LaterSyncAmp), LaterSyncAmp);
    Fixed = (EntryZero && RampStill) || std::isnan(Amp1);
    FirstValue = ValueAtEntryZero(1.0f);
    LaterValue = ValueAtEntryZero(LaterSyncAmp);
  }

  // True when Amp1 is 0 or not tiny: the oscillator's values (at least 2^-49
  // times the amplification, as the ramp never comes nearer 0) stay clear of
  // the subnormal floats.
  bool AmplitudeNotTiny() const { return Amp1 == 0.0 || std::fabs(Amp1) >= 0x1p-64; }

  // SyncAmp one sample later, back at 1.0 where it falls below 0.
  float NextSyncAmp(float SyncAmp) const {
    const float Next = StoreFloat(static_cast<Extended>(SyncAmp) - SyncAmpStep);
    return Next < 0.0f ? 1.0f : Next;
  }

  // OscValue at table entry 0 for a value of the ramp.
  double ValueAtEntryZero(float SyncAmp) const {
    return Clip(StoreValue<double>(OscTable[0] * (static_cast<Extended>(SyncAmp) * Amp1)));
  }

  TWaveTable OscTable;  // the engine's, turned round for a negative pitch
  double CurFreq;       // the record's float, its size for a negative pitch
  double Amp1;
  double SyncAmpStep;  // a float's value
  bool Fixed;          // the two values below stand for every sample of the render
  double FirstValue;   // OscValue of sample 0 (a float's value)
  double LaterValue;   // OscValue of every later sample (a float's value)
};

// The synced oscillator, restarted by its sync ramp:
//   OscPos   = ((SyncCounter * SweepPos) * CurFreq) * 0.1
//   OscValue = OscTable[Round(OscPos)] * (SyncAmp * Amp1), as a float, clipped
// and after each sample
//   SyncCounter = SyncCounter + 1
//   SyncAmp     = SyncAmp - SyncAmpStep, as a float
//   SyncCounter = 0 and SyncAmp = 1.0 where SyncAmp < 0.0 (the restart)
// While the sweep stands still the value depends on nothing but SyncCounter
// (the ramp restarts at exactly 1.0 with it), so the values of one sync period
// are kept and read back in the later ones. A fixed oscillator (see
// TSyncSetup) is never plain.
template <bool Plain, class TValue>
class TSyncedOscillator {
 public:
  explicit TSyncedOscillator(const TSyncSetup& setup) : s(setup) {}

  void Reset() {
    SyncCounter = 0;
    SyncAmp = 1.0f;
    FixedValue = s.FirstValue;
    kept_ = 0;
  }

  TValue Value(float SweepPos, bool SweepStill) {
    if constexpr (!Plain) {
      if (s.Fixed) return FixedValue;
    }
    if (SweepStill && SyncCounter < kept_) return values_[SyncCounter];
    const Extended OscPos = ((SyncCounter * static_cast<Extended>(SweepPos)) * s.CurFreq) * 0.1L;
    const Extended Amplitude = static_cast<Extended>(SyncAmp) * s.Amp1;
    const TValue OscValue = ClipValue<Plain>(StoreValue<TValue>(s.OscTable[Index<Plain>(OscPos)] * Amplitude));
    if (SweepStill && SyncCounter == kept_ && kept_ < KeptLength) values_[kept_++] = OscValue;
    return OscValue;
  }

  void Step() {
    if constexpr (!Plain) {
      if (s.Fixed) {
        FixedValue = s.LaterValue;
        return;
      }
    }
    ++SyncCounter;
    SyncAmp = StoreFloat(static_cast<Extended>(SyncAmp) - s.SyncAmpStep);
    if (SyncAmp < 0.0f) {
      SyncAmp = 1.0f;
      SyncCounter = 0;
    }
  }

 private:
  static constexpr int32_t KeptLength = 4096;  // 2757 samples make the period of the lowest note

  const TSyncSetup& s;
  int32_t SyncCounter;
  float SyncAmp;
  TValue FixedValue;
  std::array<TValue, KeptLength> values_;
  int32_t kept_;  // values kept for SyncCounter 0 .. kept_ - 1
};

// A free-running oscillator's constants for one render: the value of each
// table entry, worked out once, and its rate.
struct TFreeSetup {
  // ValueOf(entry): the oscillator's value for a table entry; rate in hertz.
  template <class ValueOfEntry>
  TFreeSetup(const TWaveTable& table, ValueOfEntry ValueOf, float rate, int32_t SampleCount) : Rate(rate) {
    std::transform(table.begin(), table.end(), Values.begin(), ValueOf);
    // A negative rate reads the values turned round, at the positions' sizes.
    if (rate < 0.0f) {
      TurnRound(Values);
      Rate = -Rate;
    }
    // Zeros of either sign count alike: the sign of a zero reaches no sample.
    const bool OneValue = std::all_of(Values.begin(), Values.end(), [&](float x) { return x == Values[0]; });
    Constant = OneValue || PhaseStaysAtEntryZero(rate, SampleCount);
    if (Constant) Rate = 0.0;
    ValuesNotTiny =
        std::all_of(Values.begin(), Values.end(), [](float x) { return x == 0.0f || !(std::fabs(x) < 0x1p-64f); });
  }

  std::array<float, TableLength> Values;
  double Rate;    // the record's float, its size where negative; 0 where Constant, so that a held sum stays a number
  bool Constant;  // every sample reads Values[0]: a table of one value, or a phase that stays at entry 0
  bool ValuesNotTiny;  // every value is 0 or at least 2^-64 in size
};

// The internal oscillator and the LFO, which run free from sample 0 and never restart:
//   IntOscValue = IntOscTable[Round((n * NoteFreq) * 0.1)] * Amp2, as a float, clipped
//   LFOGain     = ((t * (1 / 32766)) * p) + (1.0 - p), as a float,
//                 t = LFOTable[Round((n * LFOFreq) * 0.1)], p = LFOPower * 0.01
// Each value depends on nothing but the table entry read (see TFreeSetup).
// HoldInFPU: n * NoteFreq and n * LFOFreq are summed up sample by sample, each
// sum exact (the product of a float and n needs no more than 55 bits) in a
// plain record, and the constant 0.1 is held in an FPU register for the loop
// rather than loaded from memory twice a sample (an extended load is several
// micro-operations). Not where the sample calls the sine, which leaves no FPU
// register intact.
// The values are read from the setups as floats, or from a copy as doubles
// (see StoreValue).
template <bool Plain, class TValue, bool HoldInFPU>
class TFreeRunning {
 public:
  TFreeRunning(const TFreeSetup& IntOsc, const TFreeSetup& LFO) : IntOsc(IntOsc), LFO(LFO) {
    if constexpr (std::is_same_v<TValue, float>) {
      IntOscValues = IntOsc.Values.data();
      LFOValues = LFO.Values.data();
    } else {
      std::copy(IntOsc.Values.begin(), IntOsc.Values.end(), IntOscCopy.begin());
      std::copy(LFO.Values.begin(), LFO.Values.end(), LFOCopy.begin());
      IntOscValues = IntOscCopy.data();
      LFOValues = LFOCopy.data();
    }
  }
  TFreeRunning(const TFreeRunning&) = delete;
  TFreeRunning& operator=(const TFreeRunning&) = delete;

  void Reset() {
    NoteProduct = 0.0L;
    LFOProduct = 0.0L;
    Tenth = 0.1L;
    if constexpr (HoldInFPU) asm("" : "+t"(Tenth));
  }

  TValue IntOscValue(int32_t n) const {
    return IntOsc.Constant ? IntOscValues[0] : IntOscValues[Entry(n, IntOsc, NoteProduct)];
  }
  TValue LFOGain(int32_t n) const {
    return LFO.Constant ? LFOValues[0] : LFOValues[Entry(n, LFO, LFOProduct)];
  }

  void Step() {
    if constexpr (HoldInFPU) {
      NoteProduct += IntOsc.Rate;
      LFOProduct += LFO.Rate;
    }
  }

 private:
  // The table entry of sample n: Round((n * Rate) * 0.1).
  int Entry(int32_t n, const TFreeSetup& setup, Extended product) const {
    const Extended Pos = (HoldInFPU ? product : n * static_cast<Extended>(setup.Rate)) * Tenth;
    return Index<Plain>(Pos);
  }

  const TFreeSetup& IntOsc;
  const TFreeSetup& LFO;
  // The setups' values as doubles, for a loop that holds its values so.
  static constexpr size_t CopyLength = std::is_same_v<TValue, float> ? 0 : TableLength;
  std::array<TValue, CopyLength> IntOscCopy, LFOCopy;
  const TValue* IntOscValues;
  const TValue* LFOValues;
  Extended NoteProduct;  // n * NoteFreq
  Extended LFOProduct;   // n * LFOFreq
  Extended Tenth;
};
