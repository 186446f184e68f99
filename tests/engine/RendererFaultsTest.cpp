// Records that only a loaded file can bring, and the Inertial filter's zero
// divisor: the render still writes every sample, restores the record and hides
// the progress, with the substitutes pinned here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "EngineFakes.h"
#include "engine/Renderer.h"

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
const float NaN = std::numeric_limits<float>::quiet_NaN();

// Both oscillators read Pitch Saw, whose entry 0 is -31795; nothing else shapes the sound.
struct PitchSawInstrument : StartedEngine {
  PitchSawInstrument() {
    Window.SetShapeItem(TShapeGroup::OscRGroup, 7);
    TInstrument& in = Engine.Instrument;
    in.LFOPower = 0;
    in.VolEnvelope = 0;
    in.FilterKind = 5;
    AllocateSampleBuffer(Engine, 1000);
  }
};

bool All(const std::vector<int16_t>& samples, int16_t value) {
  return std::all_of(samples.begin(), samples.end(), [&](int16_t v) { return v == value; });
}

TEST(RenderFaults, InertialFilterAt210LeavesTheFilterOut) {
  SineInstrument s;
  s.Engine.Instrument.FilterValue = 210;  // divisor 10 - 210 / 21 is exactly 0
  s.Engine.Instrument.FilterKind = 5;
  const auto unfiltered = Render(s.Engine);
  s.Engine.Instrument.FilterKind = 0;
  EXPECT_EQ(Render(s.Engine), unfiltered);
  s.Engine.Instrument.FilterValue = 209;
  EXPECT_NE(Render(s.Engine), unfiltered);
  EXPECT_EQ(InertiaStep(100, -7, 0.0f, 3.25f), 3.25f);
}

TEST(RenderFaults, InertialFilterWithNegativeDivisorsStillRenders) {
  SineInstrument s;
  s.Engine.Instrument.FilterKind = 0;
  for (uint16_t value : {211, 400, 800}) {
    s.Engine.Instrument.FilterValue = value;
    const auto samples = Render(s.Engine);
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](int16_t v) { return v != 0; })) << value;
  }
}

TEST(RenderFaults, LowPassAtZeroLeavesTheFilterOut) {
  SineInstrument s;
  s.Engine.Instrument.FilterKind = 5;
  const auto unfiltered = Render(s.Engine);
  s.Engine.Instrument.FilterKind = 2;
  s.Engine.Instrument.FilterValue = 0;
  EXPECT_EQ(Render(s.Engine), unfiltered);
}

TEST(RenderFaults, SweepTimeZeroReachesTheEndAfterOneSample) {
  TInstrument in{};
  in.SweepBegin = 1;
  in.SweepEnd = 256;
  in.SweepTime = 0;
  EXPECT_EQ(SweepStepFor(in, 44100), 127.5f);
  in.SweepEnd = 1;
  EXPECT_EQ(SweepStepFor(in, 44100), 0.0f);

  for (uint16_t end : {256, 1}) {
    SineInstrument s;
    TInstrument& instr = s.Engine.Instrument;
    instr.FilterKind = 5;
    instr.SweepBegin = 40;
    instr.SweepEnd = end;
    instr.SweepTime = 0;
    const auto instant = Render(s.Engine);
    instr.SweepBegin = end;  // a level sweep at the end from the start
    instr.SweepTime = 750;
    const auto level = Render(s.Engine);
    // Sample 0 plays position 0 whatever the sweep, so the two agree throughout.
    EXPECT_EQ(instant, level) << end;
  }
}

TEST(RenderFaults, ZeroPitchNeverRestartsTheOscillator) {
  PitchSawInstrument s;
  s.Engine.Instrument.NoteFreq = 0.0f;
  // Both oscillators stay at entry 0 at full amplitude: -63590 clips.
  EXPECT_TRUE(All(Render(s.Engine), -32766));
  s.Engine.Instrument.Amp2 = 0.0f;
  EXPECT_TRUE(All(Render(s.Engine), -31795));
}

TEST(RenderFaults, NaNPitchSilencesTheOscillatorAfterSampleZero) {
  PitchSawInstrument s;
  s.Engine.Instrument.NoteFreq = NaN;
  const auto samples = Render(s.Engine);
  // Positions that are not numbers read entry 0; the oscillator's NaN ramp counts as silence.
  EXPECT_EQ(samples[0], -32766);
  EXPECT_TRUE(std::all_of(samples.begin() + 1, samples.end(), [](int16_t v) { return v == -31795; }));
  EXPECT_TRUE(std::isnan(s.Engine.Instrument.NoteFreq));
}

TEST(RenderFaults, InfinitePitchRestartsEverySampleAndReadsEntryZero) {
  for (float freq : {Inf, -Inf}) {
    PitchSawInstrument s;
    s.Engine.Instrument.NoteFreq = freq;
    const auto samples = Render(s.Engine);
    EXPECT_TRUE(All(samples, -32766)) << freq;
  }
}

TEST(RenderFaults, NaNAndInfiniteAmplificationsAndLFOFrequency) {
  PitchSawInstrument s;
  TInstrument& in = s.Engine.Instrument;
  in.NoteFreq = 0.0f;
  in.Amp1 = NaN;  // the oscillator is silence
  EXPECT_TRUE(All(Render(s.Engine), -31795));
  in.Amp1 = 0.0f;
  in.Amp2 = -Inf;  // -31795 * -inf clips to the upper limit
  EXPECT_TRUE(All(Render(s.Engine), 32766));
  in.Amp2 = 1.0f;
  in.LFOFreq = NaN;  // reads LFO entry 0
  in.LFOPower = 100;
  s.Window.SetShapeItem(TShapeGroup::LFORGroup, 7);
  const auto withNaNRate = Render(s.Engine);
  in.LFOFreq = 0.0f;
  EXPECT_EQ(withNaNRate, Render(s.Engine));
  in.LFOFreq = -Inf;
  EXPECT_EQ(withNaNRate, Render(s.Engine));
}

TEST(RenderFaults, NegativeLFORateWrapsIntoTheTable) {
  // Round(-x) = -Round(x), so a negative rate reading entry (4410 - i) mod 4410
  // must sound exactly like the positive rate reading a mirrored table.
  SineInstrument s;
  s.Window.SetShapeItem(TShapeGroup::LFORGroup, 7);
  s.Engine.Instrument.LFOPower = 100;
  s.Engine.Instrument.LFOFreq = -5.3f;
  const auto negative = Render(s.Engine);
  const TWaveTable table = s.Engine.LFOTable;
  for (int i = 0; i < TableLength; ++i) s.Engine.LFOTable[i] = table[(TableLength - i) % TableLength];
  s.Engine.Instrument.LFOFreq = 5.3f;
  EXPECT_EQ(Render(s.Engine), negative);
}

TEST(RenderFaults, HugeValuesStayInRange) {
  SineInstrument s;
  TInstrument& in = s.Engine.Instrument;
  s.Window.SetShapeItem(TShapeGroup::LFORGroup, 2);
  in.Amp1 = 3.0e38f;
  in.Amp2 = -3.0e38f;
  in.LFOFreq = 3.0e38f;
  in.NoteFreq = 3.0e38f;
  in.LFOPower = 255;
  in.Overdrive = 255;
  in.SweepBegin = 65535;
  in.SweepEnd = 0;
  in.SweepTime = 1;
  in.Attack = 65535;
  in.Decay = 1;
  for (uint8_t kind = 0; kind <= 5; ++kind) {
    in.FilterKind = kind;
    in.FilterSync = 1;
    in.FilterValue = 65535;
    const TInstrument before = in;
    const auto samples = Render(s.Engine);
    EXPECT_EQ(std::memcmp(&before, &in, sizeof in), 0);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int16_t v) { return v >= -32766 && v <= 32766; }));
  }
}

TEST(RenderFaults, ABufferShorterThanTheCountIsNotOverrun) {
  SineInstrument s;
  s.Engine.SampleBuffer.resize(100);  // SampleCount still says 33075
  RecordingCanvas canvas;
  RecordingProgress progress;
  RenderSample(s.Engine, canvas, progress);
  EXPECT_EQ(s.Engine.SampleBuffer[1], 38);
}

// Any 96 bytes at all: the render completes, restores the record, divides by no
// zero, and hides any progress it showed.
void RenderRandomRecords(uint32_t seed, int records, bool finiteFloats, int32_t maxCount) {
  std::mt19937 random(seed);
  StartedEngine s;
  std::array<TWaveTable, ShapeCount> shapes;
  for (int item = 0; item < ShapeCount; ++item) MakeShape(item, shapes[item]);
  for (int r = 0; r < records; ++r) {
    std::array<uint8_t, 96> bytes;
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    // Bias a few fields towards the values that break divisions.
    if (random() % 4 == 0) std::memset(bytes.data() + 76, 0, 4);   // SweepTime 0
    if (random() % 4 == 0) std::memset(bytes.data() + 90, 0, 2);   // FilterValue 0
    if (random() % 4 == 0) { bytes[90] = 210; bytes[91] = 0; }     // FilterValue 210
    if (random() % 3 == 0) bytes[88] = static_cast<uint8_t>(random() % 6);
    if (random() % 8 == 0) std::memset(bytes.data() + 48, 0, 4);   // NoteFreq 0
    TInstrument& in = s.Engine.Instrument;
    std::memcpy(&in, bytes.data(), sizeof in);
    if (finiteFloats)
      for (float* f : {&in.CurFreq, &in.NoteFreq, &in.LFOFreq, &in.Amp1, &in.Amp2})
        if (!std::isfinite(*f)) *f = static_cast<float>(static_cast<int32_t>(random())) * 1e-3f;
    s.Engine.OscTable = shapes[in.OscShape % ShapeCount];
    s.Engine.IntOscTable = s.Engine.OscTable;
    s.Engine.LFOTable = shapes[in.LFOShape % ShapeCount];
    AllocateSampleBuffer(s.Engine, 1 + static_cast<int32_t>(random() % maxCount));
    const TInstrument before = in;
    RecordingCanvas canvas;
    RecordingProgress progress;
    std::feclearexcept(FE_ALL_EXCEPT);
    RenderSample(s.Engine, canvas, progress);
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID);
    ASSERT_EQ(raised & FE_DIVBYZERO, 0) << "record " << r;
    // With finite fields no value that is not a number arises, so nothing invalid reaches a conversion.
    if (finiteFloats) {
      ASSERT_EQ(raised & FE_INVALID, 0) << "record " << r;
    }
    ASSERT_EQ(std::memcmp(&before, &in, sizeof in), 0) << "record " << r;
    ASSERT_EQ(progress.Shows, progress.Hides);
    ASSERT_FALSE(progress.Visible);
    ASSERT_LE(canvas.Lines.size(), static_cast<size_t>(s.Engine.SampleCount));
    ASSERT_TRUE(std::all_of(s.Engine.SampleBuffer.begin(), s.Engine.SampleBuffer.end(),
                            [](int16_t v) { return v >= -32766 && v <= 32766; }));
  }
}

TEST(RenderFaults, RandomRecords) { RenderRandomRecords(20240611, 3000, false, 300); }

TEST(RenderFaults, RandomRecordsWithFiniteFloats) { RenderRandomRecords(77, 2000, true, 300); }

TEST(RenderFaults, RandomRecordLongerThanFiveSeconds) {
  StartedEngine s;
  std::mt19937 random(9);
  for (int r = 0; r < 3; ++r) {
    std::array<uint8_t, 96> bytes;
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    std::memcpy(&s.Engine.Instrument, bytes.data(), 96);
    AllocateSampleBuffer(s.Engine, 220501);
    RecordingCanvas canvas;
    RecordingProgress progress;
    RenderSample(s.Engine, canvas, progress);
    EXPECT_EQ(progress.Shows, 1);
    EXPECT_EQ(progress.Hides, 1);
    EXPECT_EQ(std::memcmp(bytes.data(), &s.Engine.Instrument, 96), 0);
  }
}

}  // namespace
