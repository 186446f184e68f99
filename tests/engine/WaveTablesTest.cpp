/*
 * Checks each wave generator against recorded entries, extremes and their positions, and checks
 * the harmonic square and saw tables entry for entry against a plain sine-sum reference. It also
 * checks the amplitude bound on every table and that silence clears a table. For MakeShape it
 * checks that each item index runs the matching generator and that an index outside the list
 * leaves the table alone. The last test checks the caption of each item.
 */
#include "engine/WaveTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using Generator = void (*)(TWaveTable&);

// Recorded output of one generator: its first four entries, the largest and smallest value with
// the index where each first occurs, and further (index, value) checkpoints.
struct TableCase {
  const char* name;
  Generator make;
  std::array<int16_t, 4> first;
  int16_t largest;
  int largestAt;  // first entry holding the largest value
  int16_t smallest;
  int smallestAt;
  std::vector<std::pair<int, int16_t>> others;
};

// Built once on first use and shared by the edge-value and amplitude tests.
const std::vector<TableCase>& Cases() {
  static const std::vector<TableCase> cases = {
      {"Sine", MakeSine, {0, 47, 93, 140}, 32760, 1099, -32760, 3304, {{1102, 32760}, {2205, -1}, {4409, -43}}},
      {"Square", MakeSquare, {0, 1167, 2331, 3492}, 30338, 44, -30338, 2249, {{1102, 26057}, {4409, -1081}}},
      {"SawTooth", MakeSawTooth, {0, 642, 1283, 1924}, 32273, 85, -32273, 4325, {{1102, 14497}, {4409, -595}}},
      {"Triangular", MakeTriangular, {0, 29, 59, 88}, 32194, 1100, -32194, 3305, {{2205, -1}, {4409, -27}}},
      {"SmoothSawTooth", MakeSmoothSawTooth, {0, 85, 169, 254}, 31854, 632, -31854, 3772, {{4409, -78}}},
      {"ZeroPeak", MakeZeroPeak, {0, 17, 34, 51}, 32504, 1102, -4399, 3194, {{4409, -16}}},
      {"PitchSaw", MakePitchSaw, {-31795, -31693, -31591, -31490}, 3186, 1740, -31795, 0,
       {{1102, 1849}, {2205, 2934}, {4409, 833}}},
  };
  return cases;
}

TEST(WaveTables, EdgeValuesOfEveryGenerator) {
  for (const TableCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    TWaveTable table;
    // The table is prefilled with a marker, so every checked entry must have been written by the
    // generator.
    table.fill(12345);
    c.make(table);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table[i], c.first[i]) << "entry " << i;
    // max_element and min_element return the first of equal extremes, so largestAt and smallestAt
    // name the first position.
    const auto largest = std::max_element(table.begin(), table.end());
    const auto smallest = std::min_element(table.begin(), table.end());
    EXPECT_EQ(*largest, c.largest);
    EXPECT_EQ(largest - table.begin(), c.largestAt);
    EXPECT_EQ(*smallest, c.smallest);
    EXPECT_EQ(smallest - table.begin(), c.smallestAt);
    for (auto [i, value] : c.others) EXPECT_EQ(table[i], value) << "entry " << i;
  }
}

// The three-part sums evaluated plainly with the C library's sine: for each
// part {first, last}, sum sin(k a) / k for k = first, first + 2, ..., last.
using Parts = std::array<std::pair<int, int>, 3>;

// For each entry, the three partial sums are taken in long double and rounded to float after each
// part. The float sum is scaled, rounded to nearest by llrint and stored. The phase starts at 0
// and advances by the float whose bits are stepBits.
TWaveTable HarmonicReference(uint32_t stepBits, const Parts& parts, long double scale) {
  const float step = std::bit_cast<float>(stepBits);
  TWaveTable table;
  float a = 0.0f;
  for (int i = 0; i < TableLength; ++i) {
    float S = 0.0f;
    for (int part = 0; part < 3; ++part) {
      long double sum = 0.0L;
      for (int k = parts[part].first; k <= parts[part].second; k += 2)
        sum = sum + sinl(k * static_cast<long double>(a)) * (1.0L / k);
      // Part 0 starts the float S afresh. Each later part adds the float S so far in long double
      // and rounds to float again, so rounding happens at each part boundary.
      S = static_cast<float>(part == 0 ? sum : sum + S);
    }
    table[i] = static_cast<int16_t>(std::llrint(scale * S));
    // The phase is built by repeated addition rather than as i * step. Float rounding therefore
    // accumulates entry by entry, and exact equality depends on that order.
    a = static_cast<float>(static_cast<long double>(a) + step);
  }
  return table;
}

TEST(WaveTables, HarmonicTablesMatchThePlainLibrarySineSums) {
  TWaveTable square, sawTooth;
  MakeSquare(square);
  MakeSawTooth(sawTooth);
  // Whole arrays are compared, so every entry must match. The square uses odd harmonics 1 to 49 at
  // 32760; the saw below uses even harmonics 2 to 50 at 32760 * 1.1.
  EXPECT_EQ(square, HarmonicReference(0x3ABABEF7, {{{1, 13}, {15, 31}, {33, 49}}}, 32760.0L));
  EXPECT_EQ(sawTooth, HarmonicReference(0x3A3ABEF7, {{{2, 18}, {20, 36}, {38, 50}}}, 32760 * 1.1L));
}

TEST(WaveTables, EveryEntryStaysWithinTheAmplitude) {
  for (const TableCase& c : Cases()) {
    TWaveTable table;
    c.make(table);
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](int16_t v) { return v >= -32760 && v <= 32760; })) << c.name;
  }
}

TEST(WaveTables, SilenceClearsEveryEntry) {
  TWaveTable table;
  MakeSine(table);
  // The sine is made first, so silence has to overwrite nonzero entries.
  MakeSilence(table);
  EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](int16_t v) { return v == 0; }));
}

TEST(MakeShape, PicksTheGeneratorOfEachItem) {
  // Listed in item order, so generators[item] is what MakeShape(item) must run.
  const Generator generators[ShapeCount] = {MakeSilence, MakeSine, MakeSquare, MakeSawTooth,
                                            MakeTriangular, MakeSmoothSawTooth, MakeZeroPeak, MakePitchSaw};
  for (int item = 0; item < ShapeCount; ++item) {
    TWaveTable viaItem, direct;
    // Prefilled with 7 so that viaItem only equals direct if MakeShape wrote every entry.
    viaItem.fill(7);
    MakeShape(item, viaItem);
    generators[item](direct);
    EXPECT_EQ(viaItem, direct) << "item " << item;
  }
}

TEST(MakeShape, AnItemOutsideTheListLeavesTheTable) {
  TWaveTable table;
  MakeSquare(table);
  const TWaveTable before = table;
  // Both sides are probed, including 8, the first index past the eight items.
  for (int item : {-1, 8, 255, 1000}) {
    MakeShape(item, table);
    EXPECT_EQ(table, before) << "item " << item;
  }
}

TEST(ShapeCaptions, TheEightItems) {
  const char* expected[ShapeCount] = {"None", "Sine", "Square (SSB)", "Saw Tooth (SSB)", "Triangular (TB)",
                                      "Smoothed Saw Tooth (ESB)", "Zero Peak", "Pitch Saw"};
  for (int i = 0; i < ShapeCount; ++i) EXPECT_STREQ(ShapeCaptions[i], expected[i]);
}

}  // namespace
