#pragma once
// The engine's number rules: every expression in x87 extended precision (64-bit
// mantissa) in the written order, 32-bit floats only where a value is stored,
// and Round to the nearest integer with ties to even.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <type_traits>

static_assert(LDBL_MANT_DIG == 64, "the engine needs x87 extended precision long double");

using Extended = long double;

// Rounds an extended value to the 32-bit float that stores it (nearest, ties to even).
inline float StoreFloat(Extended v) { return static_cast<float>(v); }

// Round: nearest integer, ties to even (default rounding mode).
inline int64_t Round(Extended v) { return std::llrint(v); }

// Round for a value known to lie well within +-2^62, as an extended integer:
// adding 1.5 * 2^63 leaves no fraction bits, so the sum is rounded to an
// integer (ties to even), and taking the constant away again is exact.
inline Extended RoundedExtended(Extended v) {
  constexpr Extended Shift = 0x1.8p63L;
  return (v + Shift) - Shift;
}

// The sample loop holds each value that is stored as a float in a TValue: a
// float, or in a record whose values come near the subnormal floats (only a
// tiny amplification from a file gives such values) a double with the float's
// value. A subnormal float is a normal double, and the x87 stores and loads a
// subnormal float many times slower than any other value.

// StoreFloat(v) as a TValue. For a double, below the smallest normal float,
// where the floats lie 2^-149 apart, the float is |v| in units of 2^-149
// rounded to an integer (ties to even) with v's sign, a zero's included: every
// step is exact in extended precision and no subnormal float is stored.
template <class TValue>
TValue StoreValue(Extended v) {
  if constexpr (std::is_same_v<TValue, double>) {
    if (std::fabs(v) < 0x1p-126L) {
      const Extended Units = RoundedExtended(std::fabs(v) * 0x1p149L);
      return static_cast<double>(std::copysign(Units, v) * 0x1p-149L);
    }
  }
  return StoreFloat(v);
}
