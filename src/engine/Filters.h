#pragma once
// The five filters a sample passes through after the mix, each followed by the
// clipping to +-32766. Every filter is a small unit: its constants for one
// render from the constructor, its state set by Reset(), and
//   Step(Mix, n)   the clipped output of sample n (and its state moved on),
//   SilentStep(n)  the same for a silent mix when every later mix is silent too.
// Plain: the clipping of a record known to give no value that is not a number.
// TValue: the type that holds each value stored as a float (see StoreValue).
// The renderer picks the unit by FilterKind at compile time (TFilter below).
#include <cmath>
#include <cstdint>
#include <tuple>

#include "engine/Arith.h"
#include "engine/QuickSine.h"
#include "engine/RenderArith.h"

// What the filters read of the instrument.
struct TFilterSetup {
  uint16_t FilterValue;  // F0, as stored in the record
  uint8_t Overdrive;     // the Delta filter's strength
  bool FilterSync;       // Algorithm #4 follows the sweep (FilterSync = 1)
  float SweepStep;       // the sweep's change per sample
};

enum TFilterKind { FilterInertial, FilterDelta, FilterLowPass, FilterHiPass, FilterAlgorithm4, FilterNone };

// The Inertial filter's divisor D = 10.0 - FilterValue * (1 / 21), as a float; exactly 0 at 210.
inline float InertialDivisor(uint16_t FilterValue) { return StoreFloat(10.0L - FilterValue * (1.0L / 21)); }
// The LowPass filter's divisor FilterValue * 0.000625; exactly 0 at 0.
inline Extended LowPassDivisor(uint16_t FilterValue) { return FilterValue * 0.000625L; }

// Filters 1 to 4 turn a silent mix after a silent output into silence (every
// divisor is non-zero and every factor finite), so they pass it unchanged.
template <class TValue>
bool SilentAfterSilence(TValue Mix, Extended PrevMix) {
  return Mix == 0.0f && PrevMix == 0.0f;
}

// "Inertial Filter": an accumulator of the steps between the rounded mix and
// the last output:
//   InertiaAcc = (Round(Mix) - PrevOut) / D + InertiaAcc, as a float
//   Out        = Mix + InertiaAcc, as a float, clipped
//   PrevOut    = Round(Out)
// with D = InertialDivisor(FilterValue), never 0 here (the renderer leaves the
// filter out at 0).
template <bool Plain, class TValue>
class TInertialFilter {
 public:
  explicit TInertialFilter(const TFilterSetup& s) : D(InertialDivisor(s.FilterValue)) {}

  void Reset() {
    PrevOut = 0.0L;
    InertiaAcc = 0.0f;
  }

  TValue Step(TValue Mix, int32_t) { return Filter<false>(Mix); }
  TValue SilentStep(int32_t) { return Filter<true>(0.0f); }

  // One step of the accumulator with the integer difference already formed (an
  // integer value, exact in extended precision). The product with D's
  // reciprocal lies within a few units in the last place of the quotient, and
  // the float of the sum with the accumulator is nearly always the same.
  static float Accumulate(Extended OutStep, const TDivisor& D, float InertiaAcc) {
    const float quick = StoreFloat(OutStep * D.Reciprocal + InertiaAcc);
    if (D.PowerOfTwo) return quick;
    return CheckedFloat(quick, StoreFloat(OutStep / D.Value + InertiaAcc));
  }

 private:
  // Tail: every later mix is silent; the output step soon stays 0, which
  // leaves the accumulator as it is, so the step is left out then.
  template <bool Tail>
  TValue Filter(TValue Mix) {
    // Both roundings are integers; in a plain record both are small, so their
    // difference is formed exactly in extended precision.
    const Extended OutStep = Plain ? RoundedExtended(Mix) - PrevOut
                                   : static_cast<Extended>(Round(Mix) - static_cast<int64_t>(PrevOut));
    if (!Tail || OutStep != 0.0L) InertiaAcc = Accumulate(OutStep, D, InertiaAcc);
    const TValue Out = ClipValue<Plain>(StoreValue<TValue>(static_cast<Extended>(Mix) + InertiaAcc));
    PrevOut = Plain ? RoundedExtended(Out) : static_cast<Extended>(Round(Out));
    return Out;
  }

  const TDivisor D;
  // PrevOut as an extended value (always an integer's), so that no conversion
  // lengthens the chain of operations from one sample to the next.
  Extended PrevOut;
  float InertiaAcc;
};

// "Delta Filter", whose strength comes from Overdrive:
//   Out = ((PrevMix - Mix) / ((Overdrive * 0.1 + 1.0) * 65536.0)) * PrevMix + Mix, as a float, clipped
template <bool Plain, class TValue>
class TDeltaFilter {
 public:
  explicit TDeltaFilter(const TFilterSetup& s) : Divisor((s.Overdrive * 0.1L + 1.0L) * 65536.0L) {}

  void Reset() { PrevMix = 0.0L; }

  TValue Step(TValue Mix, int32_t) {
    TValue Out;
    if (SilentAfterSilence(Mix, PrevMix)) {
      Out = Mix;
    } else if (Divisor.PowerOfTwo) {
      // Scaling by a power of two is exact, so ((PrevMix - Mix) * r) * PrevMix
      // and (PrevMix - Mix) * (PrevMix * r) round the same exact product, and
      // PrevMix * r does not wait for this sample's mix.
      const Extended PrevMixByFactor = PrevMix * Divisor.Reciprocal;
      Out = StoreClipped<Plain, TValue>((PrevMix - Mix) * PrevMixByFactor + Mix);
    } else {
      const Extended Slope = (PrevMix - Mix) / Divisor.Value;
      Out = StoreClipped<Plain, TValue>(Slope * PrevMix + Mix);
    }
    PrevMix = Out;
    return Out;
  }
  TValue SilentStep(int32_t n) { return Step(0.0f, n); }

 private:
  const TDivisor Divisor;
  Extended PrevMix;  // the last output, extended so that the filter computes on without a conversion
};

// "LowPass" and "HiPass" take a correction of the rise from the last output off the mix:
//   Rise = Mix - PrevMix
//   Out  = Mix - Correction(Rise), as a float, clipped
template <bool Plain, class TValue, class TCorrection>
class TRiseFilter {
 public:
  explicit TRiseFilter(const TFilterSetup& s) : Correction(s) {}

  void Reset() { PrevMix = 0.0L; }

  TValue Step(TValue Mix, int32_t) {
    TValue Out = Mix;
    if (!SilentAfterSilence(Mix, PrevMix)) {
      const Extended Rise = Mix - PrevMix;
      Out = StoreValue<TValue>(Mix - Correction(Rise));
    }
    Out = ClipValue<Plain>(Out);
    PrevMix = Out;
    return Out;
  }
  TValue SilentStep(int32_t n) { return Step(0.0f, n); }

 private:
  const TCorrection Correction;
  Extended PrevMix;  // the last output, extended so that the filter computes on without a conversion
};

// "LowPass": Correction = Rise / (FilterValue * 0.000625), with a FilterValue
// above 0 (the renderer leaves the filter out at 0).
struct TLowPassDamping {
  explicit TLowPassDamping(const TFilterSetup& s) : Divisor(LowPassDivisor(s.FilterValue)) {}
  Extended operator()(Extended Rise) const { return Divisor.Divide(Rise); }
  const TDivisor Divisor;
};
template <bool Plain, class TValue>
using TLowPassFilter = TRiseFilter<Plain, TValue, TLowPassDamping>;

// "HiPass": Correction = Rise * (-(FilterValue + 1) * (1 / 810)), the integer
// -(FilterValue + 1) formed first.
struct THiPassBoost {
  explicit THiPassBoost(const TFilterSetup& s) : Factor(-(s.FilterValue + 1) * (1.0L / 810)) {}
  Extended operator()(Extended Rise) const { return Rise * Factor; }
  const Extended Factor;
};
template <bool Plain, class TValue>
using THiPassFilter = TRiseFilter<Plain, TValue, THiPassBoost>;

// "Algorithm #4":
//   k   = sin(n / (FilterValue * (1 / 15) + 1.0))
//   Out = Mix - k * (Mix - PrevMix), as a float, clipped
// and with filter sync, after sample n,
//   FilterValue = the low 16 bits of Round(F0 - n * SweepStep)
// which the next sample uses.
template <bool Plain, class TValue>
class TAlgorithm4Filter {
 public:
  explicit TAlgorithm4Filter(const TFilterSetup& s) : F0(s.FilterValue), Sync(s.FilterSync), SweepStep(s.SweepStep) {}

  void Reset() {
    PrevMix = 0.0f;
    FilterValue = F0;
    Stretch = StretchOf(FilterValue);
  }

  TValue Step(TValue Mix, int32_t n) {
    const TValue Out =
        ClipValue<Plain>(SilentAfterSilence(Mix, PrevMix) ? Mix : Filtered(n / Stretch, Mix, PrevMix));
    PrevMix = Out;
    if (Sync) {
      FilterValue = SyncedValue(F0, n, SweepStep);
      Stretch = StretchOf(FilterValue);
    }
    return Out;
  }
  TValue SilentStep(int32_t n) { return Step(0.0f, n); }

  // Mix - sin(x) * (Mix - PrevMix), as a float. The quick sine's result stands
  // where its float rounding is sure to be that of sinl's; the two sines differ
  // by at most QuickSinError, so the two results by at most QuickSinError times
  // |Rise| and a few roundings of |Mix| + |Rise|: far less than the margin
  // below, which scales with the values, so that tiny ones keep the quick path.
  // Kept out of line: it calls the sine, which leaves no FPU register intact,
  // and the loop around it keeps its own registers better without it.
  __attribute__((noinline)) static TValue Filtered(Extended x, TValue Mix, TValue PrevMix) {
    const Extended Rise = static_cast<Extended>(Mix) - PrevMix;
    if (Rise == 0.0L) return Mix;  // Mix - k * 0, whatever k
    const Extended quick = Mix - QuickSin(x) * Rise;
    const Extended margin = 0x1p-50L * (std::fabs(static_cast<Extended>(Mix)) + std::fabs(Rise));
    if (RoundsAlike(quick, margin)) return StoreValue<TValue>(quick);
    const Extended k = sinl(x);
    return StoreValue<TValue>(Mix - k * (static_cast<Extended>(Mix) - PrevMix));
  }

  // FilterValue after sample n with filter sync; two's complement: a result
  // below 0 wraps to 65536 plus the result.
  static uint16_t SyncedValue(uint16_t F0, int32_t n, float SweepStep) {
    return static_cast<uint16_t>(Round(F0 - n * static_cast<Extended>(SweepStep)));
  }

 private:
  static Extended StretchOf(uint16_t FilterValue) { return FilterValue * (1.0L / 15) + 1.0L; }

  const uint16_t F0;
  const bool Sync;
  const float SweepStep;
  TValue PrevMix;
  uint16_t FilterValue;
  Extended Stretch;  // FilterValue * (1 / 15) + 1.0, the divisor of n
};

// FilterKind 5 and above: the mix passes unfiltered, only clipped.
template <bool Plain, class TValue>
class TNoFilter {
 public:
  explicit TNoFilter(const TFilterSetup&) {}

  void Reset() {}

  TValue Step(TValue Mix, int32_t) { return ClipValue<Plain>(Mix); }
  TValue SilentStep(int32_t n) { return Step(0.0f, n); }
};

// The unit of each filter kind, FilterInertial .. FilterNone.
template <int Kind, bool Plain, class TValue>
using TFilter = std::tuple_element_t<Kind, std::tuple<TInertialFilter<Plain, TValue>, TDeltaFilter<Plain, TValue>,
                                                      TLowPassFilter<Plain, TValue>, THiPassFilter<Plain, TValue>,
                                                      TAlgorithm4Filter<Plain, TValue>, TNoFilter<Plain, TValue>>>;
