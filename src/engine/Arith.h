#pragma once
// The engine's number rules: every expression in x87 extended precision (64-bit
// mantissa) in the written order, 32-bit floats only where a value is stored,
// and Round to the nearest integer with ties to even.
#include <cfloat>
#include <cmath>
#include <cstdint>

static_assert(LDBL_MANT_DIG == 64, "the engine needs x87 extended precision long double");

using Extended = long double;

// Rounds an extended value to the 32-bit float that stores it (nearest, ties to even).
inline float StoreFloat(Extended v) { return static_cast<float>(v); }

// Round: nearest integer, ties to even (default rounding mode).
inline int64_t Round(Extended v) { return std::llrint(v); }
