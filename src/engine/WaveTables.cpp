#include "engine/WaveTables.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/Arith.h"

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

// Sum of sin(k * a) / k for k = first, first + 2, ..., last, lowest k first.
Extended HarmonicSum(Extended a, int first, int last) {
  Extended sum = 0.0L;
  for (int k = first; k <= last; k += 2) sum = sum + sinl(k * a) * Weights[k];
  return sum;
}

}  // namespace

void MakeSilence(TWaveTable& table) { table.fill(0); }

void MakeSine(TWaveTable& table) {
  Fill(table, 0.0f, FullCycleStep, [](Extended a) { return sinl(a) * Amplitude; });
}

void MakeSquare(TWaveTable& table) {
  // Odd harmonics 1..49 in three parts, each part's sum stored as a float.
  Fill(table, 0.0f, FullCycleStep, [](Extended a) {
    float S = StoreFloat(HarmonicSum(a, 1, 13));
    S = StoreFloat(HarmonicSum(a, 15, 31) + S);
    S = StoreFloat(HarmonicSum(a, 33, 49) + S);
    return Amplitude * S;
  });
}

void MakeSawTooth(TWaveTable& table) {
  // Even multiples 2..50 over half a cycle, in three parts stored as floats.
  Fill(table, 0.0f, HalfCycleStep, [](Extended a) {
    float S = StoreFloat(HarmonicSum(a, 2, 18));
    S = StoreFloat(HarmonicSum(a, 20, 36) + S);
    S = StoreFloat(HarmonicSum(a, 38, 50) + S);
    return (Amplitude * 1.1L) * S;
  });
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
