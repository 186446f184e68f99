/*
 * Checks RenderSample and the arithmetic steps it is built from: EnvelopeGain, InertiaStep,
 * SweepStepFor, SweepAdvance, SyncedFilterValue and Algorithm4Step. Each is compared with
 * hand-worked values or with a plain long double formula. The engine fixtures set up an
 * instrument, Render returns its samples, and the recording canvas and progress fakes capture the
 * trace and progress calls a render makes. Most sample tests switch every stage off but the one
 * they examine, so that each expected sample can be computed directly from a table entry.
 */
#include "engine/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "EngineFakes.h"

namespace {

// Only the internal oscillator sounds, unscaled: each sample is the table entry it reads.
void OnlyInternalOscillator(TInstrument& in) {
  // Amp1 0 silences the synced oscillator, and LFOPower 0 makes the LFO gain exactly 1. Overdrive
  // 0 makes the drive factor 1, and FilterKind 5 selects no filter, so the mix is Amp2 times the
  // internal table entry.
  in.Amp1 = 0.0f;
  in.Amp2 = 1.0f;
  in.LFOPower = 0;
  in.VolEnvelope = 0;
  in.FilterKind = 5;
  in.Overdrive = 0;
}

// C++ % truncates toward zero, so the extra +4410 and second % bring negative positions into
// 0..4409: -3 gives -3 + 4410 = 4407.
int EuclidIndex(long long rounded) { return static_cast<int>(((rounded % 4410) + 4410) % 4410); }

// Seven significant digits are enough to pin a float result as text, for example 0.9989772.
std::string Digits7(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", v);
  return text;
}

TEST(RenderSample, StartUpInstrumentIsSilentWithAFlatTrace) {
  StartedEngine s;
  // The buffer is prefilled with 1234 so that an all-zero result proves every sample was written.
  std::fill(s.Engine.SampleBuffer.begin(), s.Engine.SampleBuffer.end(), int16_t{1234});
  RecordingCanvas canvas;
  RecordingProgress progress;
  RenderSample(s.Engine, canvas, progress);
  EXPECT_TRUE(std::all_of(s.Engine.SampleBuffer.begin(), s.Engine.SampleBuffer.end(), [](int16_t v) { return v == 0; }));
  EXPECT_EQ(canvas.Clears, 1);
  ASSERT_EQ(canvas.Moves.size(), 1u);
  // Row 49 is the trace's zero line: 49 - round(0 / 32760 * 48) = 49.
  EXPECT_EQ(canvas.Moves[0], std::make_pair(0, 49));
  ASSERT_EQ(canvas.Lines.size(), 517u);
  for (size_t i = 0; i < canvas.Lines.size(); ++i) EXPECT_EQ(canvas.Lines[i], std::make_pair(static_cast<int>(i), 49));
  EXPECT_EQ(progress.Shows, 0);
}

// Pinned samples of the sine instrument; the clip limit is ±32766, not 32767, and samples 38 to 56
// sit on it.
TEST(RenderSample, SineExampleFirstSamplesAndClippedRun) {
  SineInstrument s;
  const auto samples = Render(s.Engine);
  const int16_t first[12] = {0, 38, 153, 348, 613, 950, 1357, 1832, 2384, 2990, 3657, 4382};
  for (int n = 0; n < 12; ++n) EXPECT_EQ(samples[n], first[n]) << "sample " << n;
  for (int n = 38; n <= 56; ++n) EXPECT_EQ(samples[n], 32766) << "sample " << n;
  EXPECT_LT(samples[37], 32766);
  EXPECT_LT(samples[57], 32766);
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int16_t v) { return v >= -32766 && v <= 32766; }));
}

// With the low-pass filter the first samples climb to the clip limit by sample 3.
TEST(RenderSample, LowPassExample) {
  SineInstrument s;
  s.Engine.Instrument.FilterKind = 2;
  const auto samples = Render(s.Engine);
  const int16_t first[4] = {0, -577, -11536, -32766};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(samples[n], first[n]) << "sample " << n;
}

// Two renders of the same record must match, so no filter or LFO state may carry over from one
// render into the next.
TEST(RenderSample, RendersTheSameSamplesEveryTime) {
  SineInstrument s;
  s.Window.SetShapeItem(TShapeGroup::LFORGroup, 7);
  s.Engine.Instrument.FilterKind = 0;
  const auto first = Render(s.Engine);
  const auto second = Render(s.Engine);
  EXPECT_EQ(first, second);
}

// With 33075 samples the trace step is round(33075 / 518) = round(63.85) = 64, which gives points
// at 0, 64, ..., 33024: 517 of them.
TEST(RenderSample, TraceTakesEvery64thSample) {
  SineInstrument s;
  RecordingCanvas canvas;
  RecordingProgress progress;
  RenderSample(s.Engine, canvas, progress);
  ASSERT_EQ(canvas.Lines.size(), 517u);
  for (int i = 0; i < 517; ++i) {
    const int sample = s.Engine.SampleBuffer[64 * i];
    // A clipped 32766 gives 49 - round(48.009) = 1, so the trace stays inside the 98-pixel height.
    const int y = 49 - static_cast<int>(std::nearbyint(sample * 48 / 32760.0));
    EXPECT_EQ(canvas.Lines[i], std::make_pair(i, y)) << "point " << i;
  }
  EXPECT_EQ(canvas.Lines.front().second, 49);
  EXPECT_LT(std::min_element(canvas.Lines.begin(), canvas.Lines.end(),
                             [](auto a, auto b) { return a.second < b.second; })->second, 10);
}

// The step is rounded to even, not up: a step of 5513 would give only 6 points, because 6 * 5513 =
// 33078 is past the last sample.
TEST(RenderSample, TraceStepRoundsTiesToEven) {
  SineInstrument s;
  RecordingCanvas canvas(6, 98);  // 33075 / 6 = 5512.5, which rounds to 5512
  RecordingProgress progress;
  RenderSample(s.Engine, canvas, progress);
  EXPECT_EQ(canvas.Lines.size(), 7u);  // n = 0, 5512, ..., 33072
}

TEST(RenderSample, TraceStepOfZeroDrawsEverySample) {
  SineInstrument s;
  // The rounded step 0 is raised to 1, so every sample is drawn, with x running from 0 to 199.
  AllocateSampleBuffer(s.Engine, 200);  // 200 / 518 rounds to 0
  RecordingCanvas canvas;
  RecordingProgress progress;
  RenderSample(s.Engine, canvas, progress);
  ASSERT_EQ(canvas.Lines.size(), 200u);
  EXPECT_EQ(canvas.Lines.back().first, 199);
}

TEST(RenderSample, ACanvasWithoutWidthGetsOnePoint) {
  SineInstrument s;
  RecordingCanvas canvas(0, 98);
  RecordingProgress progress;
  RenderSample(s.Engine, canvas, progress);
  // A zero width still yields exactly one trace point, not one for each sample.
  EXPECT_EQ(canvas.Lines.size(), 1u);
}

// 220500 samples is five seconds at 44100 a second; the progress dialog appears only above that
// count.
TEST(RenderSample, FiveSecondsExactlyShowNoProgress) {
  StartedEngine s;
  AllocateSampleBuffer(s.Engine, 220500);
  RecordingCanvas canvas;
  RecordingProgress progress;
  RenderSample(s.Engine, canvas, progress);
  EXPECT_EQ(progress.Shows, 0);
  EXPECT_EQ(progress.Hides, 0);
  EXPECT_EQ(progress.GaugeSets, 0);
  EXPECT_FALSE(progress.GaugeVisible);
}

TEST(RenderSample, ProgressForOneSampleMoreThanFiveSeconds) {
  StartedEngine s;
  AllocateSampleBuffer(s.Engine, 220501);
  RecordingCanvas canvas;
  RecordingProgress progress;
  RenderSample(s.Engine, canvas, progress);
  EXPECT_EQ(progress.Shows, 1);
  EXPECT_EQ(progress.Hides, 1);
  EXPECT_FALSE(progress.Visible);
  EXPECT_TRUE(progress.GaugeVisible);
  // 430 equals 220501 samples of two bytes, 441002 bytes, divided by 1024 and truncated.
  EXPECT_EQ(progress.SizeText, "430");
  // The gauge is set every 2205 samples, one hundredth of 220500, and 220500 itself is still below
  // the count, so 101 sets are made.
  EXPECT_EQ(progress.GaugeSets, 101);  // n = 0, 2205, ..., 220500
  EXPECT_EQ(progress.Gauge, 100);
  // A later render finds the gauge at 100 and leaves it there.
  RenderSample(s.Engine, canvas, progress);
  EXPECT_EQ(progress.GaugeSets, 202);
  EXPECT_EQ(progress.Gauge, 100);
  EXPECT_EQ(progress.Hides, 2);
}

// FilterValue is moved during an Algorithm 4 render with sync 1, yet the whole record, Reserved5
// and padding included, must come back byte for byte.
TEST(RenderSample, RestoresTheWholeRecord) {
  SineInstrument s;
  TInstrument& in = s.Engine.Instrument;
  in.FilterKind = 4;
  in.FilterSync = 1;
  in.SweepEnd = 256;
  in.SweepTime = 125;
  in.FilterValue = 3;
  in.Reserved5 = 5;
  const TInstrument before = in;
  Render(s.Engine);
  EXPECT_EQ(std::memcmp(&before, &in, sizeof in), 0);
  EXPECT_EQ(in.CurFreq, 0.0f);
}

// With LFOPower 100 the gain is entry / 32766 with no constant part, so a silent result means
// every LFO entry read here is 0.
TEST(RenderSample, LFONoneWithFullPowerSilences) {
  SineInstrument s;
  s.Engine.Instrument.LFOPower = 100;
  const auto samples = Render(s.Engine);
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int16_t v) { return v == 0; }));
}

// The envelope gain is 0 at sample 0 for every attack, attack 0 included, whatever shape is
// playing.
TEST(RenderSample, EnvelopeMakesSampleZeroSilent) {
  for (int shape = 1; shape < ShapeCount; ++shape)
    for (uint16_t attack : {0, 1, 1000}) {
      SineInstrument s;
      s.Window.SetShapeItem(TShapeGroup::OscRGroup, shape);
      s.Window.SetShapeItem(TShapeGroup::LFORGroup, 7);
      s.Engine.Instrument.Attack = attack;
      s.Engine.Instrument.FilterKind = 5;
      EXPECT_EQ(Render(s.Engine)[0], 0) << shape << " " << attack;
    }
}

TEST(RenderSample, KindsFromFiveOnHaveNoFilter) {
  SineInstrument s;
  s.Engine.Instrument.FilterKind = 5;
  const auto unfiltered = Render(s.Engine);
  // Every kind from 5 upward, 255 included, takes the no-filter path, while kinds 0 to 4 must each
  // change the sound.
  for (uint8_t kind : {6, 200, 255}) {
    s.Engine.Instrument.FilterKind = kind;
    EXPECT_EQ(Render(s.Engine), unfiltered) << int{kind};
  }
  for (uint8_t kind : {0, 1, 2, 3, 4}) {
    s.Engine.Instrument.FilterKind = kind;
    EXPECT_NE(Render(s.Engine), unfiltered) << int{kind};
  }
}

// Only FilterKind 4 with FilterSync exactly 1 moves the filter value; sync 2 behaves like 0.
TEST(RenderSample, FilterSyncActsOnlyOnAlgorithm4WithValue1) {
  SineInstrument s;
  TInstrument& in = s.Engine.Instrument;
  in.SweepEnd = 256;
  in.SweepTime = 125;
  for (uint8_t kind : {0, 1, 2, 3}) {
    in.FilterKind = kind;
    in.FilterSync = 0;
    const auto plain = Render(s.Engine);
    in.FilterSync = 1;
    EXPECT_EQ(Render(s.Engine), plain) << int{kind};
  }
  in.FilterKind = 4;
  in.FilterSync = 0;
  const auto plain = Render(s.Engine);
  in.FilterSync = 2;
  EXPECT_EQ(Render(s.Engine), plain);
  in.FilterSync = 1;
  const auto synced = Render(s.Engine);
  // Samples 0 and 1 use the stored value; later ones follow the sweep.
  EXPECT_EQ(synced[0], plain[0]);
  EXPECT_EQ(synced[1], plain[1]);
  EXPECT_NE(synced, plain);
}

TEST(RenderSample, Algorithm4MatchesPlainLibrarySines) {
  // Only the internal oscillator sounds, so the filter's input is a table
  // entry; the filter is then followed here with sinl, sample by sample.
  for (uint8_t sync : {0, 1}) {
    SineInstrument s;
    TInstrument& in = s.Engine.Instrument;
    s.Window.SetShapeItem(TShapeGroup::OscRGroup, 3);
    OnlyInternalOscillator(in);
    in.FilterKind = 4;
    in.FilterSync = sync;
    in.FilterValue = 37;
    in.SweepEnd = 256;
    in.SweepTime = 1000;
    in.NoteFreq = 1244.0f;
    AllocateSampleBuffer(s.Engine, 400000);
    const auto samples = Render(s.Engine);
    const float step = SweepStepFor(in, 44100);
    uint16_t filterValue = in.FilterValue;
    float prevMix = 0.0f;
    for (int n = 0; n < 400000; ++n) {
      // (n * 1244 + 5) / 10 is the position n * 124.4 rounded by integer arithmetic; 1244 * n is
      // even, so no position is a half and no tie rule is involved.
      const float input = s.Engine.IntOscTable[EuclidIndex((n * 1244LL + 5) / 10)];
      // With FilterValue 37 the divisor is 37 / 15 + 1, about 3.467.
      const long double k = sinl(n / (filterValue * (1.0L / 15) + 1.0L));
      float mix = static_cast<float>(input - k * (static_cast<long double>(input) - prevMix));
      // The clamp mirrors the renderer's clip for the non-NaN values that arise here.
      mix = std::clamp(mix, -32766.0f, 32766.0f);
      ASSERT_EQ(samples[n], std::llrint(mix)) << "sync " << int{sync} << " sample " << n;
      prevMix = mix;
      // The cast to uint16_t wraps a negative rounded value, as the renderer does.
      if (sync == 1) filterValue = static_cast<uint16_t>(std::llrint(in.FilterValue - n * static_cast<long double>(step)));
    }
  }
}

TEST(Algorithm4Step, EqualsThePlainFormulaWithTheLibrarySine) {
  const auto plain = [](long double x, float mix, float prev) {
    return static_cast<float>(mix - sinl(x) * (static_cast<long double>(mix) - prev));
  };
  std::mt19937_64 random(4);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < 100000; ++i) {
    // x spans 2^-2 up to just below 2^32, and every fifth case has prev equal to mix, where the
    // result must be mix exactly.
    const long double x = std::ldexp(static_cast<long double>(unit(random)), static_cast<int>(random() % 34) - 2);
    const float mix = static_cast<float>(std::ldexp(unit(random) - 0.5, static_cast<int>(random() % 24)));
    const float prev = i % 5 == 0 ? mix : static_cast<float>(std::ldexp(unit(random) - 0.5, static_cast<int>(random() % 24)));
    ASSERT_EQ(Algorithm4Step(x, mix, prev), plain(x, mix, prev)) << static_cast<double>(x) << " " << mix << " " << prev;
  }
  // Results the quick sine cannot vouch for: zero, and too small for a float's spacing to tell.
  EXPECT_EQ(Algorithm4Step(0.0L, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Algorithm4Step(1.0L, 0.0f, 1e-35f), plain(1.0L, 0.0f, 1e-35f));
  EXPECT_EQ(Algorithm4Step(0x1p40L, 5.0f, -7.0f), plain(0x1p40L, 5.0f, -7.0f));
}

// Here step = 127.5 / 5512.5, about 0.02313: 100 - 1000 * step = 76.87 rounds to 77, and 3 - 260 *
// step = -3.01 rounds to -3, which wraps to 65533.
TEST(SyncedFilterValue, MovesAgainstTheSweepAndWrapsBelowZero) {
  TInstrument in{};
  in.SweepBegin = 1;
  in.SweepEnd = 256;
  in.SweepTime = 125;
  const float step = SweepStepFor(in, 44100);  // about 0.0231 a sample
  EXPECT_EQ(SyncedFilterValue(100, 0, step), 100);
  EXPECT_EQ(SyncedFilterValue(100, 1000, step), 77);
  EXPECT_EQ(SyncedFilterValue(3, 130, step), 0);
  EXPECT_EQ(SyncedFilterValue(3, 260, step), 65533);  // -3 wraps
  EXPECT_EQ(SyncedFilterValue(800, 27562499, step), static_cast<uint16_t>(std::llrint(800 - 27562499 * static_cast<long double>(step))));
  EXPECT_EQ(SyncedFilterValue(10, 100, -0.5f), 60);  // a falling sweep raises it
  // 65535 + 5 = 65540 wraps to 4.
  EXPECT_EQ(SyncedFilterValue(65535, 10, -0.5f), 4);  // and wraps above 65535
}

TEST(RenderSample, OverdriveClipsThePeaks) {
  SineInstrument s;
  s.Engine.Instrument.FilterKind = 5;
  s.Engine.Instrument.VolEnvelope = 0;
  const auto clean = Render(s.Engine);
  // Overdrive 100 multiplies the mix by 100 * 0.1 + 1 = 11 before the clip.
  s.Engine.Instrument.Overdrive = 100;
  const auto driven = Render(s.Engine);
  const auto clipped = [](const std::vector<int16_t>& v) {
    return std::count_if(v.begin(), v.end(), [](int16_t x) { return x == 32766 || x == -32766; });
  };
  EXPECT_EQ(*std::max_element(driven.begin(), driven.end()), 32766);
  EXPECT_EQ(*std::min_element(driven.begin(), driven.end()), -32766);
  EXPECT_GT(clipped(driven), 2 * clipped(clean));
}

TEST(RenderSample, RisingSweepHoldsAtTheTopAfterItsTime) {
  // Without a filter a sample depends only on its own index, the sync ramp and
  // the sweep factor, so once the sweep holds at 128.0 it matches a level sweep there.
  SineInstrument s;
  TInstrument& in = s.Engine.Instrument;
  in.FilterKind = 5;
  // The sweep starts at SweepBegin * 0.5 = 0.5 and reaches 256 * 0.5 = 128 after about 125 * 44.1
  // = 5512 samples; the level sweep starts at 128.
  in.SweepBegin = 1;
  in.SweepEnd = 256;
  in.SweepTime = 125;
  const auto swept = Render(s.Engine);
  in.SweepBegin = 256;
  const auto level = Render(s.Engine);
  int firstEqualRun = 0;
  for (int n = 0; n < 5400; ++n)
    if (swept[n] != level[n]) firstEqualRun = n + 1;
  EXPECT_GT(firstEqualRun, 5000);
  EXPECT_TRUE(std::equal(swept.begin() + 5520, swept.end(), level.begin() + 5520));
}

TEST(SweepAdvance, RisingSweepReachesAndHoldsExactly128) {
  TInstrument in{};
  in.SweepBegin = 1;
  in.SweepEnd = 256;
  in.SweepTime = 125;
  const float step = SweepStepFor(in, 44100);
  EXPECT_EQ(step, static_cast<float>(127.5L / (5512500 * 0.001L)));
  float pos = 0.5f;
  int samples = 0;
  while (pos != 128.0f && samples < 100000) {
    pos = SweepAdvance(pos, step, 1, 256);
    EXPECT_LE(pos, 128.0f);
    ++samples;
  }
  // From 0.5 to 128 is 127.5 / step = 5512.5 steps; SweepAdvance never overshoots, so float
  // rounding can only shift the count slightly.
  EXPECT_NEAR(samples, 5512, 2);
  for (int i = 0; i < 1000; ++i) pos = SweepAdvance(pos, step, 1, 256);
  EXPECT_EQ(pos, 128.0f);
}

TEST(SweepAdvance, FallingSweepHoldsExactlyAtItsLowerEnd) {
  TInstrument in{};
  in.SweepBegin = 200;
  in.SweepEnd = 3;
  in.SweepTime = 375;
  // step = (3 - 200) * 0.5 / (375 * 44.1), about -0.005956, so the fall from 100 to 1.5 takes
  // about 16537 samples, fewer than the 20000 run.
  const float step = SweepStepFor(in, 44100);
  EXPECT_LT(step, 0.0f);
  float pos = 100.0f;
  for (int i = 0; i < 20000; ++i) {
    pos = SweepAdvance(pos, step, 200, 3);
    EXPECT_GE(pos, 1.5f);
  }
  EXPECT_EQ(pos, 1.5f);
}

TEST(SweepAdvance, LevelSweepStaysAndLongestBarTimeStillRises) {
  TInstrument in{};
  in.SweepBegin = 7;
  in.SweepEnd = 7;
  in.SweepTime = 750;
  EXPECT_EQ(SweepStepFor(in, 44100), 0.0f);
  EXPECT_EQ(SweepAdvance(3.5f, 0.0f, 7, 7), 3.5f);
  in.SweepBegin = 1;
  in.SweepEnd = 256;
  // At 625000 the step is 127.5 / 27562500, about 4.6e-6, still larger than the float spacing near
  // 0.5, so the position still moves.
  for (int32_t time : {60000, 625000}) {
    in.SweepTime = time;
    const float step = SweepStepFor(in, 44100);
    EXPECT_GT(step, 0.0f) << time;
    EXPECT_GT(SweepAdvance(0.5f, step, 1, 256), 0.5f) << time;
  }
  in.SweepTime = 60000;
  EXPECT_EQ(SweepStepFor(in, 44100), static_cast<float>(127.5L / (2646000000LL * 0.001L)));
}

TEST(EnvelopeGain, DefaultAndEdgeEnvelopes) {
  // The attack rises linearly over 44 * Attack samples: with attack 1, sample 22 gives 0.5 and
  // sample 44 gives 1.
  EXPECT_EQ(EnvelopeGain(0, 1, 1000), 0.0f);
  EXPECT_EQ(EnvelopeGain(22, 1, 1000), 0.5f);
  EXPECT_EQ(EnvelopeGain(44, 1, 1000), 1.0f);
  // The decay is 1 - n / (44 * Decay) counted from sample 0: 1 - 45 / 44000 = 0.9989772.
  EXPECT_EQ(Digits7(EnvelopeGain(45, 1, 1000)), "0.9989772");
  EXPECT_EQ(Digits7(EnvelopeGain(33074, 1, 1000)), "0.2483182");
  EXPECT_EQ(EnvelopeGain(44000, 1000, 1000), 1.0f);
  EXPECT_EQ(EnvelopeGain(44001, 1000, 1000), 0.0f);
  EXPECT_EQ(EnvelopeGain(90000, 1000, 1000), 0.0f);
  // Decay 0 means no decay at all, up to the last sample of the longest render.
  EXPECT_EQ(EnvelopeGain(45, 1, 0), 1.0f);
  EXPECT_EQ(EnvelopeGain(27562499, 1, 0), 1.0f);
  EXPECT_EQ(EnvelopeGain(0, 0, 1000), 0.0f);
  // Attack 0 gives 0 only at sample 0; sample 1 is already on the decay line, 1 - 1 / 44000.
  EXPECT_EQ(Digits7(EnvelopeGain(1, 0, 1000)), "0.9999773");
  EXPECT_EQ(EnvelopeGain(0, 0, 0), 0.0f);
  EXPECT_EQ(EnvelopeGain(1, 0, 0), 1.0f);
  EXPECT_EQ(EnvelopeGain(2883540, 65535, 65535), 1.0f);  // the longest attack ends at 44 * 65535
  EXPECT_LT(EnvelopeGain(2883541, 65535, 65535), 1e-5f);
}

TEST(EnvelopeGain, DecayCountsFromSampleZero) {
  // The decay reaches 0 at 44 * Decay whatever the attack.
  EXPECT_LT(EnvelopeGain(44 * 500, 1, 500), 1e-7f);
  EXPECT_EQ(EnvelopeGain(44 * 500 + 1, 1, 500), 0.0f);
  EXPECT_EQ(EnvelopeGain(44 * 500 + 1, 100, 500), 0.0f);
  EXPECT_GT(EnvelopeGain(44 * 500 - 1, 100, 500), 0.0f);
  // The attack ends at 17600 with gain 1, and the next sample drops straight onto the decay line
  // at 1 - 17601 / 22000, about 0.2.
  EXPECT_EQ(EnvelopeGain(44 * 400, 400, 500), 1.0f);
  EXPECT_EQ(EnvelopeGain(44 * 400 + 1, 400, 500), static_cast<float>(1.0L - (44 * 400 + 1) * static_cast<long double>(static_cast<float>(1.0L / 22000))));
}

TEST(InertiaStep, DifferenceOverDivisorPlusAccumulator) {
  // (10 - 4) / 2 + 0.5 = 3.5 and (-5 - 5) / -4 + 1 = 3.5.
  EXPECT_EQ(InertiaStep(10, 4, 2.0f, 0.5f), 3.5f);
  EXPECT_EQ(InertiaStep(-5, 5, -4.0f, 1.0f), 3.5f);
  EXPECT_EQ(InertiaStep(1, 0, 3.0f, 0.0f), static_cast<float>(1.0L / 3));
  // The difference is formed exactly, wider than 32 bits.
  EXPECT_EQ(InertiaStep(2147483647, -2147483647 - 1, 1.0f, 0.0f), 4294967296.0f);
}

TEST(InertiaStep, EqualsThePlainDivisionForAnyInput) {
  const auto plain = [](int32_t v, int32_t previous, float D, float acc) {
    return static_cast<float>((int64_t{v} - previous) / static_cast<long double>(D) + acc);
  };
  std::mt19937_64 random(8);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 200000; ++i) {
    const int32_t v = static_cast<int32_t>(random() % 200001) - 100000;
    const int32_t previous = static_cast<int32_t>(random() % 65533) - 32766;
    // Every divisor the filter bar gives, and arbitrary ones.
    const float D = i % 2 == 0 ? static_cast<float>(10.0L - static_cast<int>(random() % 800 + 1) * (1.0L / 21))
                               : static_cast<float>(std::ldexp(unit(random), static_cast<int>(random() % 40) - 20));
    // A zero divisor comes from FilterValue 210, for which the renderer skips the filter, so it is
    // not a case InertiaStep must handle.
    if (D == 0.0f) continue;
    const float acc = static_cast<float>(std::ldexp(unit(random), static_cast<int>(random() % 40)));
    ASSERT_EQ(InertiaStep(v, previous, D, acc), plain(v, previous, D, acc)) << v << " " << previous << " " << D << " " << acc;
  }
  EXPECT_EQ(InertiaStep(1, 0, 3e38f, 0.0f), plain(1, 0, 3e38f, 0.0f));  // too small to vouch for: divided
}

// Quotients that are exactly a midpoint between two floats: the division
// gives the midpoint and the float rounds it to even, while a product with
// the reciprocal lands a unit off and rounds away. The bar's divisor -15
// (FilterValue 525) times odd integers between 2^24 and 2^25 gives such
// quotients; from 19173965 on, the reciprocal's error is large enough to miss.
TEST(InertiaStep, ExactWhereTheReciprocalMissesATie) {
  const float D = static_cast<float>(10.0L - 525 * (1.0L / 21));
  ASSERT_EQ(D, -15.0f);
  const long double reciprocal = 1.0L / D;
  int missed = 0;
  for (int32_t midpoint = 19173965; midpoint < 19173965 + 20000; midpoint += 2) {
    const int32_t v = -15 * midpoint;
    // The + 0.0f stands for the accumulator, as in the renderer's step.
    const float exact = static_cast<float>(v / static_cast<long double>(D) + 0.0f);
    // The floats here are the even integers; the tie goes to the multiple of 4.
    ASSERT_EQ(exact, static_cast<float>(midpoint % 4 == 1 ? midpoint - 1 : midpoint + 1));
    if (static_cast<float>(v * reciprocal + 0.0f) != exact) ++missed;
    ASSERT_EQ(InertiaStep(v, 0, D, 0.0f), exact) << v;
    // Shifting both v and previous by 1000 leaves the difference, and so the result, unchanged.
    ASSERT_EQ(InertiaStep(v + 1000, 1000, D, 0.0f), exact) << v;
  }
  EXPECT_GT(missed, 100);  // the reciprocal alone would get these wrong
}

TEST(RenderSample, InternalOscillatorPositionsBeyond32Bits) {
  SineInstrument s;
  OnlyInternalOscillator(s.Engine.Instrument);
  // Each sample advances 3e9 * 0.1 = 3e8, an exact float product, and 8 * 3e8 = 2.4e9 passes 2^31
  // = 2.147e9.
  s.Engine.Instrument.NoteFreq = 3.0e9f;  // past 2^31 from sample 8 on
  AllocateSampleBuffer(s.Engine, 3000);
  const auto samples = Render(s.Engine);
  for (int n = 0; n < 3000; ++n)
    ASSERT_EQ(samples[n], s.Engine.IntOscTable[EuclidIndex(300000000LL * n)]) << "sample " << n;
}

TEST(RenderSample, NegativePositionsWrapIntoTheTable) {
  SineInstrument s;
  OnlyInternalOscillator(s.Engine.Instrument);
  s.Engine.Instrument.NoteFreq = -262.0f;
  AllocateSampleBuffer(s.Engine, 5000);
  const auto samples = Render(s.Engine);
  for (int n = 0; n < 5000; ++n)
    ASSERT_EQ(samples[n], s.Engine.IntOscTable[EuclidIndex(-((n * 262LL + 5) / 10))]) << "sample " << n;
}

TEST(RenderSample, PositionsBeyond64BitsAreReducedExactly) {
  // The largest position, 1e30 * 1999 * 0.1, is about 2e32, within the range of __int128.
  for (float freq : {1.0e30f, -3.0e25f, 1.0e21f}) {
    SineInstrument s;
    OnlyInternalOscillator(s.Engine.Instrument);
    s.Engine.Instrument.NoteFreq = freq;
    AllocateSampleBuffer(s.Engine, 2000);
    const auto samples = Render(s.Engine);
    for (int n = 0; n < 2000; ++n) {
      const long double pos = (n * static_cast<long double>(freq)) * 0.1L;
      const __int128 whole = static_cast<__int128>(pos);  // already a whole number this large
      const int index = static_cast<int>(((whole % 4410) + 4410) % 4410);
      ASSERT_EQ(samples[n], s.Engine.IntOscTable[index]) << freq << " sample " << n;
    }
  }
}

TEST(RenderSample, LongestInstrumentAtB10) {
  StartedEngine s;
  s.Window.SetShapeItem(TShapeGroup::OscRGroup, 1);
  OnlyInternalOscillator(s.Engine.Instrument);
  s.Engine.Instrument.NoteFreq = 31616.0f;
  // 625000 * 44.1 = 27562500 samples, so the gauge step is 275625 and the last set is at 99 *
  // 275625, which gives 100 sets.
  AllocateSampleBuffer(s.Engine, SampleCountFor(625000));
  RecordingCanvas canvas;
  RecordingProgress progress;
  RenderSample(s.Engine, canvas, progress);
  // 53833 equals 27562500 samples of two bytes, divided by 1024 and truncated.
  EXPECT_EQ(progress.SizeText, "53833");
  EXPECT_EQ(progress.GaugeSets, 100);
  EXPECT_EQ(progress.Hides, 1);
  const auto& samples = s.Engine.SampleBuffer;
  ASSERT_EQ(samples.size(), 27562500u);
  const auto expected = [&](long long n) { return s.Engine.IntOscTable[EuclidIndex((n * 31616 + 5) / 10)]; };
  // Every 101st sample and the last 3000 are checked, which keeps the test short while covering
  // positions where n * 3161.6 is largest.
  for (long long n = 0; n < 27562500; n += 101) ASSERT_EQ(samples[n], expected(n)) << "sample " << n;
  for (long long n = 27562500 - 3000; n < 27562500; ++n) ASSERT_EQ(samples[n], expected(n)) << "sample " << n;
}

}  // namespace
