#pragma once
// A quicker extended-precision sine, and the check that lets its result stand
// in for the C library's sinl wherever a float rounding follows.
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/Arith.h"

// sin(x), within QuickSinError of sinl(x); quickest for |x| < 2^31.
Extended QuickSin(Extended x);
// Bound on |QuickSin(x) - sinl(x)|, with a wide safety factor.
constexpr Extended QuickSinError = 0x1p-56L;
// True when every value within margin of value rounds to the float that value rounds to.
inline bool RoundsAlike(Extended value, Extended margin) {
  // The float changes where value crosses a midpoint between two floats. Half
  // the spacing of the floats around f comes from f's exponent; just above a
  // power of two the spacing below is half as wide, so the narrower is taken.
  const float f = StoreFloat(value);
  const uint32_t bits = std::bit_cast<uint32_t>(f);
  const uint32_t exponent = bits & 0x7f800000u;
  if (exponent <= (24u << 23) || exponent == 0x7f800000u) return false;  // tiny, zero, infinite, NaN
  Extended halfSpacing = std::bit_cast<float>(exponent - (24u << 23));
  if ((bits & 0x007fffffu) == 0) halfSpacing *= 0.5L;
  return std::fabs(value - f) < halfSpacing - margin;
}
