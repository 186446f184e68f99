#pragma once
// The renderer's exact arithmetic: clipping, table positions, rounding and the
// quick forms of divisions that give the same floats as the plain ones.
// Variants named Plain, or chosen by a Plain template argument, hold only for
// the values every record the controls produce gives: positions in 0 .. 2^62
// and no value that is not a number.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/Arith.h"
#include "engine/Engine.h"

constexpr float ClipLimit = 32766.0f;

// Clipping to +-32766; a value that is not a number (only a corrupt record
// gives one) counts as silence.
template <class TValue>
TValue Clip(TValue v) {
  if (v > ClipLimit) return ClipLimit;
  if (v < -ClipLimit) return -ClipLimit;
  if (v != v) return 0.0f;
  return v;
}

// Clipping of a value known to be a number.
template <class TValue>
TValue PlainClip(TValue v) {
  if (v > ClipLimit) return ClipLimit;
  if (v < -ClipLimit) return -ClipLimit;
  return v;
}

template <bool Plain, class TValue>
TValue ClipValue(TValue value) {
  if constexpr (Plain) {
    return PlainClip(value);
  } else {
    return Clip(value);
  }
}

// The clipped float of an extended value. For a value known to be a number the
// clipping goes first, in extended precision: rounding keeps the order of
// values and the limits are floats, so the float is the same, and the value
// stays in the FPU on a filter's sample-to-sample path.
template <bool Plain, class TValue>
TValue StoreClipped(Extended value) {
  if constexpr (Plain) {
    if (value > ClipLimit) value = ClipLimit;
    if (value < -ClipLimit) value = -ClipLimit;
    return StoreValue<TValue>(value);
  } else {
    return Clip(StoreValue<TValue>(value));
  }
}

// 2^k modulo the table length. From k = 1 on, 2^k mod 4410 is twice
// 2^(k-1) mod 2205, and 2 has the order 84 modulo 2205 = 9 * 5 * 49 (the least
// common multiple of its orders 6, 4 and 21), so 84 values serve every k.
inline int PowerOfTwoModTableLength(int k) {
  static constexpr auto Residues = [] {
    std::array<int, 84> residues{};  // 2^j mod 2205
    int power = 1;
    for (int& r : residues) {
      r = power;
      power = power * 2 % (TableLength / 2);
    }
    return residues;
  }();
  return k == 0 ? 1 : 2 * Residues[(k - 1) % 84];
}

// Round(pos) modulo the table length, exactly, for a finite |pos| of 2^62 or
// more: such a value is m * 2^k with m its 64-bit mantissa and k >= -1, a
// whole number from k = 0 on and a whole or half one at k = -1, so the
// remainder comes from m's and 2^k's in integer arithmetic, with no long
// division. A negative position gives the remainder of its size taken from
// the table length (Round is symmetric about 0).
inline int64_t HugeTableRemainder(Extended pos) {
  uint64_t m;        // the mantissa, with its integer bit
  uint16_t signExp;  // the sign bit and the biased exponent
  std::memcpy(&m, &pos, sizeof m);
  std::memcpy(&signExp, reinterpret_cast<const unsigned char*>(&pos) + sizeof m, sizeof signExp);
  const int k = (signExp & 0x7fff) - 16383 - 63;
  int64_t remainder;
  if (k < 0) {
    uint64_t whole = m >> 1;                 // pos = m / 2
    if ((m & 1) != 0 && (whole & 1) != 0) ++whole;  // a half rounds to the even neighbour
    remainder = static_cast<int64_t>(whole % TableLength);
  } else {
    remainder = static_cast<int64_t>(m % TableLength) * PowerOfTwoModTableLength(k) % TableLength;
  }
  return (signExp & 0x8000) != 0 ? -remainder : remainder;
}

// The table entry for an unrounded position: Round, then the remainder modulo
// the table length, wrapped into 0..4409 for negative positions. Positions
// beyond the 64-bit range are reduced exactly (HugeTableRemainder). A position
// that is not a finite number reads entry 0.
inline int TableIndex(Extended pos) {
  int64_t index;
  if (std::fabs(pos) < 0x1p62L) {
    index = Round(pos) % TableLength;
  } else if (std::isfinite(pos)) {
    index = HugeTableRemainder(pos);
  } else {
    return 0;
  }
  return static_cast<int>(index < 0 ? index + TableLength : index);
}

// The table entry for a position known to lie in 0 .. 2^62.
inline int PlainTableIndex(Extended pos) { return static_cast<int>(static_cast<uint64_t>(Round(pos)) % TableLength); }

template <bool Plain>
int Index(Extended pos) {
  return Plain ? PlainTableIndex(pos) : TableIndex(pos);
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

// True when two floats have the same bits, or are both not a number.
inline bool SameFloat(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) || (a != a && b != b);
}
