#pragma once
// The volume envelope: a linear attack from 0 and a linear decay counted from sample 0.
#include <algorithm>
#include <cstdint>

#include "engine/Arith.h"

// Gain at sample n, with 44 samples to the millisecond:
//   AL = 44 * Attack
//   a  = 1.0 / AL as a float (1.0 when Attack is 0)
//   d  = 1.0 / (44 * Decay) as a float (0.0 when Decay is 0)
//   Gain = n * a as a float                     while n <= AL
//          0.0 if n * d > 1.0, else 1.0 - n * d  after the attack
// The gain depends on n alone, so the envelope keeps no state.
class TEnvelope {
 public:
  static constexpr int32_t SamplesPerMs = 44;

  TEnvelope(uint16_t Attack, uint16_t Decay)
      : AL(SamplesPerMs * Attack),
        a(Attack != 0 ? StoreFloat(1.0L / AL) : 1.0f),
        d(Decay != 0 ? StoreFloat(1.0L / (SamplesPerMs * int32_t{Decay})) : 0.0f) {}

  float Gain(int32_t n) const {
    if (n <= AL) return StoreFloat(n * static_cast<Extended>(a));
    const Extended DecayFall = n * static_cast<Extended>(d);
    if (DecayFall > 1.0L) return 0.0f;
    return StoreFloat(1.0L - DecayFall);
  }

  // The first sample from which the gain is 0 for good, or count: past the
  // attack the gain is 0 exactly where n * d (exact) passes 1.0, and n * d
  // only grows. The search starts just below 1 / d.
  int32_t SilentFrom(int32_t count) const {
    if (d == 0.0f) return count;
    int64_t n = std::max<int64_t>(int64_t{AL} + 1, static_cast<int64_t>(1.0L / d) - 2);
    while (n < count && Gain(static_cast<int32_t>(n)) != 0.0f) ++n;
    return static_cast<int32_t>(std::min<int64_t>(n, count));
  }

 private:
  int32_t AL;  // attack in samples
  float a;     // gain step of the attack
  float d;     // gain step of the decay
};
