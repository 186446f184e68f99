#include "engine/QuickSine.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

TEST(QuickSin, StaysFarWithinItsBoundOfTheLibrarySine) {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  long double worst = 0.0L;
  for (int i = 0; i < 200000; ++i) {
    // Arguments over the whole range the generators and the filter use, on a logarithmic spread.
    const long double x = std::pow(2.0L, -10.0L + 41.0L * unit(random));
    const long double signedX = i % 7 == 0 ? -x : x;
    worst = std::max(worst, std::fabs(QuickSin(signedX) - sinl(signedX)));
  }
  EXPECT_LT(worst, QuickSinError / 16);
  EXPECT_EQ(QuickSin(0.0L), 0.0L);
  for (long double x : {0x1p31L, 1e12L, 1e300L}) EXPECT_EQ(QuickSin(x), sinl(x)) << static_cast<double>(x);
  EXPECT_TRUE(std::isnan(QuickSin(NAN)));
}

TEST(RoundsAlike, NearTheMidpointsBetweenFloats) {
  // Around 1.5 the floats lie 2^-23 apart, so the midpoints are 2^-24 away.
  EXPECT_TRUE(RoundsAlike(1.5L, 0x1p-30L));
  EXPECT_TRUE(RoundsAlike(1.5L + 0x1p-24L - 0x1p-40L, 0x1p-45L));
  EXPECT_FALSE(RoundsAlike(1.5L + 0x1p-24L - 0x1p-40L, 0x1p-39L));
  EXPECT_FALSE(RoundsAlike(1.5L + 0x1p-24L, 0x1p-60L));  // a tie
  EXPECT_TRUE(RoundsAlike(1.5L - 0x1p-25L, 0x1p-30L));
  // Below 1.0 they lie 2^-24 apart; around it the narrower spacing counts on both sides.
  EXPECT_TRUE(RoundsAlike(1.0L - 0x1p-26L, 0x1p-28L));
  EXPECT_FALSE(RoundsAlike(1.0L - 0x1p-25L, 0x1p-60L));
  EXPECT_FALSE(RoundsAlike(1.0L + 0x1p-24L - 0x1p-40L, 0x1p-45L));
  EXPECT_FALSE(RoundsAlike(0.0L, 0x1p-60L));
  EXPECT_FALSE(RoundsAlike(INFINITY, 0.0L));
  EXPECT_FALSE(RoundsAlike(NAN, 0.0L));
  EXPECT_TRUE(RoundsAlike(-32766.25L, 0x1p-20L));
}

TEST(RoundsAlike, WhatItClaimsHoldsAtBothEndsOfTheMargin) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  int claims = 0;
  for (int i = 0; i < 300000; ++i) {
    const long double value = std::ldexp(static_cast<long double>(unit(random)), static_cast<int>(random() % 60) - 20);
    const long double margin = std::fabs(value) * std::ldexp(1.0L, -20 - static_cast<int>(random() % 12));
    if (!RoundsAlike(value, margin)) continue;
    ++claims;
    const float f = static_cast<float>(value);
    ASSERT_EQ(static_cast<float>(value + margin), f);
    ASSERT_EQ(static_cast<float>(value - margin), f);
  }
  EXPECT_GT(claims, 100000);
}

// Values down among the subnormal floats, where the floats lie 2^-149 apart
// and the x87's own rounding is the one to match, to the bit.
TEST(RoundsAlike, WhatItClaimsHoldsAmongTheSubnormalFloats) {
  std::mt19937_64 random(12);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const auto Bits = [](long double v) { return std::bit_cast<uint32_t>(static_cast<float>(v)); };
  int claims = 0;
  for (int i = 0; i < 300000; ++i) {
    const long double value = std::ldexp(static_cast<long double>(unit(random)), -160 + static_cast<int>(random() % 62));
    const long double margin = std::ldexp(1.0L, -150 - static_cast<int>(random() % 30));
    if (!RoundsAlike(value, margin)) continue;
    ++claims;
    ASSERT_EQ(Bits(value + margin), Bits(value));
    ASSERT_EQ(Bits(value - margin), Bits(value));
  }
  EXPECT_GT(claims, 100000);
  EXPECT_TRUE(RoundsAlike(0x1p-149L, 0x1p-160L));
  EXPECT_TRUE(RoundsAlike(0x1.4p-111L + 0x1p-140L, 0x1p-160L));  // a normal float, 2^-134 from the next
  EXPECT_FALSE(RoundsAlike(0x1p-111L - 0x1p-136L, 0x1p-160L));    // just below a power of two the spacing halves
  EXPECT_FALSE(RoundsAlike(0x1.8p-149L, 0x1p-200L));  // a tie between the two smallest subnormals
  EXPECT_FALSE(RoundsAlike(0x1p-152L, 0x1p-200L));    // a zero, whose sign a margin may turn
}

}  // namespace
