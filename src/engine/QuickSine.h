#pragma once
// A quicker extended-precision sine, and the check that lets its result stand
// in for the C library's sinl wherever a float rounding follows.
#include "engine/Arith.h"

// sin(x), within QuickSinError of sinl(x); quickest for |x| < 2^31.
Extended QuickSin(Extended x);
// Bound on |QuickSin(x) - sinl(x)|, with a wide safety factor.
constexpr Extended QuickSinError = 0x1p-56L;
// True when every value within margin of value rounds to the float that value rounds to.
bool RoundsAlike(Extended value, Extended margin);
