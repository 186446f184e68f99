#include "engine/QuickSine.h"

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
