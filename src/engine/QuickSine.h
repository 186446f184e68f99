#pragma once
// A quicker extended-precision sine, and the check that lets its result stand
// in for the C library's sinl wherever a float rounding follows.
#include <algorithm>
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
  if (!(std::fabs(value) >= 0x1p-102L)) {
    // Small values are rounded without storing a subnormal float, which the
    // x87 does many times slower; the spacing comes from the exponent of the
    // float's value, held as a double, and the subnormals share that of 2^-126.
    // Near 0 the two zeros are told apart by the sign, so no value there
    // rounds alike.
    const double nearest = StoreValue<double>(value);
    const uint64_t bits = std::bit_cast<uint64_t>(nearest);
    const int exponent = std::max(static_cast<int>((bits >> 52) & 0x7ff) - 1023, -126);
    Extended halfSpacing = std::bit_cast<double>(static_cast<uint64_t>(exponent - 24 + 1023) << 52);
    if ((bits & 0xfffffffffffffu) == 0 && exponent > -126) halfSpacing *= 0.5L;
    return nearest != 0.0 && std::fabs(value - nearest) < halfSpacing - margin;
  }
  const float f = StoreFloat(value);
  const uint32_t bits = std::bit_cast<uint32_t>(f);
  const uint32_t exponent = bits & 0x7f800000u;
  if (exponent == 0x7f800000u) return false;  // infinite
  Extended halfSpacing = std::bit_cast<float>(exponent - (24u << 23));
  if ((bits & 0x007fffffu) == 0) halfSpacing *= 0.5L;
  return std::fabs(value - f) < halfSpacing - margin;
}
