// The renderer's exact arithmetic against its plain definitions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/RenderArith.h"

namespace {

// Round(pos) modulo 4410 in 0..4409 by the library's exact remainder.
int LibraryTableIndex(long double pos) {
  if (!std::isfinite(pos)) return 0;
  const long double reduced = std::fabs(pos) < 0x1p62L ? pos : fmodl(pos, 4410.0L);
  const long long index = std::llrint(reduced) % 4410;
  return static_cast<int>(index < 0 ? index + 4410 : index);
}

TEST(TableIndex, EqualsTheExactRemainderAtEverySize) {
  std::mt19937_64 random(62);
  for (int i = 0; i < 200000; ++i) {
    // A random 64-bit mantissa at a random exponent from 2^0 to the largest extended value.
    const long double mantissa = static_cast<long double>(random() | (uint64_t{1} << 63)) * 0x1p-63L;
    const int exponent = static_cast<int>(random() % 16384);
    long double pos = ldexpl(mantissa, exponent);
    if (random() % 2 == 0) pos = -pos;
    ASSERT_EQ(TableIndex(pos), LibraryTableIndex(pos)) << static_cast<double>(pos) << " exponent " << exponent;
  }
}

TEST(TableIndex, HalvesBetween2To62And2To63RoundToEven) {
  for (long double whole : {0x1p62L, 0x1p62L + 1, 0x1p62L + 4409, 0x1p63L - 2, 0x1p63L - 1}) {
    for (long double pos : {whole + 0.5L, whole - 0.5L, -(whole + 0.5L)}) {
      if (std::fabs(pos) < 0x1p62L) continue;
      ASSERT_EQ(TableIndex(pos), LibraryTableIndex(pos)) << static_cast<double>(pos);
    }
  }
}

TEST(TableIndex, PowersOfTwoAndTheLargestValues) {
  for (int k = 62; k < 16384; ++k) {
    ASSERT_EQ(TableIndex(ldexpl(1.0L, k)), LibraryTableIndex(ldexpl(1.0L, k))) << k;
    ASSERT_EQ(TableIndex(-ldexpl(1.0L, k)), LibraryTableIndex(-ldexpl(1.0L, k))) << k;
  }
  const long double largest = std::numeric_limits<long double>::max();
  EXPECT_EQ(TableIndex(largest), LibraryTableIndex(largest));
  EXPECT_EQ(TableIndex(std::numeric_limits<long double>::infinity()), 0);
  EXPECT_EQ(TableIndex(std::numeric_limits<long double>::quiet_NaN()), 0);
}

}  // namespace
