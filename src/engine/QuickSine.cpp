#include "engine/QuickSine.h"

#include <bit>
#include <cmath>
#include <cstdint>

Extended QuickSin(Extended x) {
  // sinl reduces a larger argument by pi/2 with a multi-precision method, most
  // of its work. Here x is reduced by pi/2 split in three parts: the products
  // with the first two are exact for |x| < 2^31, and so is the first
  // difference, so r is within a few units of the last place of the true
  // remainder. The library's sine or cosine of r then needs no reduction.
  constexpr Extended TwoOverPi = 0.63661977236758134307553505349005744813784L;
  constexpr Extended HalfPiHigh = 0xc90fdaa2p-31L;  // 32 bits
  constexpr Extended HalfPiMid = 0x2168c234p-63L;   // 30 bits
  constexpr Extended HalfPiLow = 8.3337429185208783282958644685340386073410e-20L;
  if (!(std::fabs(x) < 0x1p31L)) return sinl(x);
  const int64_t quadrant = Round(x * TwoOverPi);
  const Extended n = static_cast<Extended>(quadrant);
  const Extended r = ((x - n * HalfPiHigh) - n * HalfPiMid) - n * HalfPiLow;
  switch (quadrant & 3) {
    case 0: return sinl(r);
    case 1: return cosl(r);
    case 2: return -sinl(r);
    default: return -cosl(r);
  }
}

bool RoundsAlike(Extended value, Extended margin) {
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
