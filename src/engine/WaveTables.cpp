#include "engine/WaveTables.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/Arith.h"
#include "engine/QuickSine.h"

const std::array<const char*, ShapeCount> ShapeCaptions = {
    "None", "Sine", "Square (SSB)", "Saw Tooth (SSB)", "Triangular (TB)",
    "Smoothed Saw Tooth (ESB)", "Zero Peak", "Pitch Saw"};

namespace {

// Phase steps, as the 32-bit floats the generators accumulate.
const float FullCycleStep = std::bit_cast<float>(uint32_t{0x3ABABEF7});  // 2 pi / 4410
const float HalfCycleStep = std::bit_cast<float>(uint32_t{0x3A3ABEF7});  // pi / 4410
const float PitchSawStart = std::bit_cast<float>(uint32_t{0x3E8E2EB2});  // 0.2777
const float PitchSawStep = std::bit_cast<float>(uint32_t{0x3A5D43D6});   // 3.7223 / 4410

constexpr Extended Amplitude = WaveAmplitude;

// Runs the common frame: entry i := Round(f(a)), then the 32-bit phase advances.
template <typename F>
void Fill(TWaveTable& table, float start, float step, F f) {
  float a = start;
  for (int i = 0; i < TableLength; ++i) {
    table[i] = static_cast<int16_t>(Round(f(static_cast<Extended>(a))));
    a = StoreFloat(static_cast<Extended>(a) + step);
  }
}

// The harmonic weights 1 / k, each the extended value nearest to it.
constexpr std::array<Extended, 51> Weights = [] {
  std::array<Extended, 51> weights{};
  for (int k = 1; k < 51; ++k) weights[k] = 1.0L / k;
  return weights;
}();

// Sum of sine(k * a) / k for k = first, first + 2, ..., last, lowest k first.
template <typename Sine>
Extended HarmonicSum(Extended a, int first, int last, Sine sine) {
  Extended sum = 0.0L;
  for (int k = first; k <= last; k += 2) sum = sum + sine(k * a) * Weights[k];
  return sum;
}

Extended LibrarySin(Extended x) { return sinl(x); }

// How far a part's sum must lie from a float rounding boundary for the quick
// sines to be sure to round it as sinl's would: the nine sines weigh at most
// 2.5 together, and the sums' own roundings add a few units of 2^-62.
constexpr Extended PartMargin = 0x1p-50L;
static_assert(PartMargin > 4 * QuickSinError);

// Stores a part's sum as a float; certain turns false near a rounding boundary.
float StorePart(Extended sum, bool& certain) {
  certain = certain && RoundsAlike(sum, PartMargin);
  return StoreFloat(sum);
}

struct TPart {
  int first, last;
};
using TParts = std::array<TPart, 3>;

// S of the square and saw tooth waves: three partial sums, each stored as a float.
template <typename Sine>
float SeriesWith(Extended a, const TParts& parts, Sine sine, bool& certain) {
  float S = StorePart(HarmonicSum(a, parts[0].first, parts[0].last, sine), certain);
  S = StorePart(HarmonicSum(a, parts[1].first, parts[1].last, sine) + S, certain);
  S = StorePart(HarmonicSum(a, parts[2].first, parts[2].last, sine) + S, certain);
  return S;
}

// S with the library's sines: the quick sines' result where each rounding is
// certain to come out the same, else the sum again with sinl.
float Series(Extended a, const TParts& parts) {
  bool certain = true;
  const float quick = SeriesWith(a, parts, QuickSin, certain);
  if (certain) return quick;
  return SeriesWith(a, parts, LibrarySin, certain);
}

constexpr TParts SquareParts = {{{1, 13}, {15, 31}, {33, 49}}};   // odd harmonics
constexpr TParts SawToothParts = {{{2, 18}, {20, 36}, {38, 50}}};  // even multiples

}  // namespace

void MakeSilence(TWaveTable& table) { table.fill(0); }

void MakeSine(TWaveTable& table) {
  Fill(table, 0.0f, FullCycleStep, [](Extended a) { return sinl(a) * Amplitude; });
}

void MakeSquare(TWaveTable& table) {
  Fill(table, 0.0f, FullCycleStep, [](Extended a) { return Amplitude * Series(a, SquareParts); });
}

void MakeSawTooth(TWaveTable& table) {
  // Over half a cycle.
  Fill(table, 0.0f, HalfCycleStep, [](Extended a) { return (Amplitude * 1.1L) * Series(a, SawToothParts); });
}

void MakeTriangular(TWaveTable& table) {
  Fill(table, 0.0f, FullCycleStep, [](Extended a) { return tanl(sinl(a)) * (Amplitude * 0.631L); });
}

void MakeSmoothSawTooth(TWaveTable& table) {
  Fill(table, 0.0f, FullCycleStep,
       [](Extended a) { return ((expl(cosl(a)) * sinl(a)) * Amplitude) * 0.666666666L; });
}

void MakeZeroPeak(TWaveTable& table) {
  Fill(table, 0.0f, FullCycleStep,
       [](Extended a) { return ((expl(sinl(a)) * sinl(a)) * Amplitude) * 0.365L; });
}

void MakePitchSaw(TWaveTable& table) {
  Fill(table, PitchSawStart, PitchSawStep, [](Extended a) { return (logl(a) / expl(a)) * Amplitude; });
}

void MakeShape(int item, TWaveTable& table) {
  switch (item) {
    case 0: MakeSilence(table); break;
    case 1: MakeSine(table); break;
    case 2: MakeSquare(table); break;
    case 3: MakeSawTooth(table); break;
    case 4: MakeTriangular(table); break;
    case 5: MakeSmoothSawTooth(table); break;
    case 6: MakeZeroPeak(table); break;
    case 7: MakePitchSaw(table); break;
    default: break;  // not a shape: the table stays as it was
  }
}
