// The renderer's exact arithmetic against its plain definitions.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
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

// StoreValue<double> holds exactly the float the x87 stores, bit for bit once
// made a float again: around and below the smallest normal float, at the ties
// between subnormals, with both signs, and for values that are no numbers.
TEST(StoreValue, HoldsTheFloatTheX87Stores) {
  const auto SameBits = [](long double v) {
    const float stored = static_cast<float>(v);
    const double held = StoreValue<double>(v);
    return std::bit_cast<uint32_t>(static_cast<float>(held)) == std::bit_cast<uint32_t>(stored) &&
           (stored != stored || held == stored);
  };
  const long double cases[] = {0.0L,          0x1p-149L,        0x1.8p-149L,       0x1.4p-149L,       0x1p-150L,
                               0x1.0000001p-150L, 0x1.8p-148L,  0x1p-127L,         0x1.fffffep-127L,  0x1.ffffffp-127L,
                               0x1.fffffffp-127L, 0x1p-126L,    1e-300L,           1e-4000L,          12345.678L,
                               std::numeric_limits<long double>::infinity(),       std::numeric_limits<long double>::quiet_NaN()};
  for (long double v : cases) {
    EXPECT_TRUE(SameBits(v)) << static_cast<double>(v);
    EXPECT_TRUE(SameBits(-v)) << -static_cast<double>(v);
  }
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 200000; ++i) {
    // Half of them on the grid of quarters of the smallest subnormal, where the ties lie.
    const long double v = i % 2 == 0 ? std::ldexp(static_cast<long double>(unit(random)), -100 - static_cast<int>(random() % 60))
                                     : std::ldexp(static_cast<long double>(static_cast<int64_t>(random() % (1 << 26)) - (1 << 25)), -151);
    ASSERT_TRUE(SameBits(v)) << static_cast<double>(v);
  }
  EXPECT_EQ(StoreValue<float>(0x1p-149L), std::numeric_limits<float>::denorm_min());
}

}  // namespace
