/*
 * Tests the engine's start-up, the reset to a new instrument, and the allocation and release of
 * the sample buffer. Each test builds a StartedEngine, so the FakeWindow has already run the
 * handlers of every control that start-up moved. Results are checked in three ways: byte by byte
 * against StartUpInstrument through BytesOf, by the window's HandlerLog, which shows which control
 * handlers ran, and by RedrawCount.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "EngineFakes.h"
#include "engine/NoteTable.h"
#include "support/TestSupport.h"

namespace {

bool AllZero(const TWaveTable& table) {
  return std::all_of(table.begin(), table.end(), [](int16_t v) { return v == 0; });
}

// Compares over the length of the start-up bytes and tags each mismatch with its offset, so a
// failure points at the field that differs.
void ExpectStartUpBytes(const TInstrument& instr) {
  const TBytes bytes = BytesOf(instr);
  const TBytes expected = BytesOf(StartUpInstrument());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(bytes[i], expected[i]) << "offset " << i;
}

// Lengths are in milliseconds at 44100 Hz: 750 gives 750 * 44.1 = 33075 exactly, while 125 gives
// 5512.5, a tie, which goes to the even 5512.
TEST(SampleCountFor, RoundsTheExtendedProductTiesToEven) {
  const std::pair<int32_t, int32_t> cases[] = {
      {750, 33075}, {1000, 44100}, {625000, 27562500}, {125, 5512}, {375, 16537},
      {625, 27562}, {5000, 220500}, {0, 0},
  };
  for (auto [length, count] : cases) EXPECT_EQ(SampleCountFor(length), count) << "length " << length;
}

// At 2147483647 the product overflows a 32-bit count and is held at INT32_MAX, and INT32_MIN is
// held at its own end. A negative length such as -1000 still scales to -44100 and is not clamped
// to zero.
TEST(SampleCountFor, SaturatesLengthsBeyondThe32BitCount) {
  EXPECT_EQ(SampleCountFor(2147483647), 2147483647);
  EXPECT_EQ(SampleCountFor(-2147483647 - 1), -2147483647 - 1);
  EXPECT_EQ(SampleCountFor(-1000), -44100);
}

// 33075 is SampleCountFor(750). The wave tables stay silent until a shape is chosen. FreqTable is
// indexed note * 11 + octave, so entry 4 is C in octave 4, 262 Hz.
TEST(InitEngine, LeavesTheStartUpRecordAndState) {
  StartedEngine s;
  ExpectStartUpBytes(s.Engine.Instrument);
  EXPECT_EQ(s.Engine.SampleRate, 44100);
  EXPECT_EQ(s.Engine.SampleCount, 33075);
  ASSERT_EQ(s.Engine.SampleBuffer.size(), 33075u);
  EXPECT_TRUE(std::all_of(s.Engine.SampleBuffer.begin(), s.Engine.SampleBuffer.end(), [](int16_t v) { return v == 0; }));
  EXPECT_TRUE(AllZero(s.Engine.OscTable));
  EXPECT_TRUE(AllZero(s.Engine.IntOscTable));
  EXPECT_TRUE(AllZero(s.Engine.LFOTable));
  EXPECT_EQ(s.Engine.AmpLock, 1);
  EXPECT_EQ(s.Engine.NoteIndex, 0);
  EXPECT_EQ(s.Engine.OctaveIndex, 4);
  EXPECT_EQ(s.Engine.FreqTable[0 * 11 + 4], 262);
  EXPECT_EQ(s.Window.Caption, "Wobbletrone 0.5alpha");
  EXPECT_EQ(s.Window.InstrNote, "C-4");
}

// The fake setter returns early when a position does not change, so Amp1SB, Amp2SB and OverdriveSB
// are missing from the log: start-up leaves them where the window's ranges already put them.
TEST(InitEngine, RunsOnlyTheHandlersOfControlsThatMove) {
  StartedEngine s;
  const std::vector<std::string> expected = {
      "LFOFreqSBChange", "SweepBgnSBChange", "SweepEndSBChange", "SweepTimeSBChange", "LFOPowSBChange",
      "AttackSBChange",  "DecaySBChange",    "FilterSBChange"};
  EXPECT_EQ(s.Window.HandlerLog, expected);
  EXPECT_EQ(s.Window.Position(TBar::DecaySB), 8);
  EXPECT_EQ(s.Window.Position(TBar::SweepTimeSB), 6);
  EXPECT_EQ(s.Window.Position(TBar::FilterSB), 100);
}

// Reserved6[1] is never written, so it keeps the zero it had in the fresh engine.
TEST(InitEngine, LeavesReserved5And6AsTheyWere) {
  TEngine engine;
  engine.Instrument.Reserved5 = 0xAB;
  engine.Instrument.Reserved6[0] = 1;
  engine.Instrument.Reserved6[2] = 3;
  FakeWindow window(engine);
  InitEngine(engine, window);
  EXPECT_EQ(engine.Instrument.Reserved5, 0xAB);
  EXPECT_EQ(engine.Instrument.Reserved6[0], 1);
  EXPECT_EQ(engine.Instrument.Reserved6[1], 0);
  EXPECT_EQ(engine.Instrument.Reserved6[2], 3);
}

// The sweep bars never move, so no handler runs and the record keeps SweepBegin and SweepEnd at 1.
// The start-up record holds 2 in both fields, so these are the only bytes that differ from it.
TEST(NewInstrument, RightAfterStartUpKeepsTheSweepAtOneHalf) {
  StartedEngine s;
  s.Window.HandlerLog.clear();
  StartNewInstrument(s.Engine, s.Window);
  const TInstrument& in = s.Engine.Instrument;
  EXPECT_EQ(in.SweepBegin, 1);
  EXPECT_EQ(in.SweepEnd, 1);
  EXPECT_EQ(in.Amp1, 1.0f);
  EXPECT_EQ(in.Amp2, 1.0f);
  EXPECT_TRUE(s.Window.HandlerLog.empty());
  // Every other byte equals the start-up record.
  TInstrument expected = in;
  expected.SweepBegin = 2;
  expected.SweepEnd = 2;
  ExpectStartUpBytes(expected);
  EXPECT_EQ(s.Window.RedrawCount, 1);
}

// Before each reset the bars are left at the case's positions. After the reset both bars are
// always back at 10, while Amp1 and Amp2 in the record keep the values listed for the case.
TEST(NewInstrument, AmplificationLockCases) {
  struct Case {
    bool lock;
    int32_t p1, p2;  // where the user left Amp1SB and Amp2SB
    float amp1, amp2;
  };
  const Case cases[] = {
      {true, 50, 50, 10.0f, 1.0f},   // moved together with the lock on
      {false, 50, 50, 10.0f, 10.0f}, // both moved with the lock off
      {false, 10, 50, 1.0f, 10.0f},  // only Amp2SB moved
      {false, 50, 10, 10.0f, 1.0f},  // only Amp1SB moved
      {true, 10, 10, 1.0f, 1.0f},    // nothing moved
      {true, 10, 50, 1.0f, 10.0f},   // lock turned on after moving only Amp2SB: Amp1SB stays put
      {true, 50, 10, 10.0f, 1.0f},   // lock turned on after moving only Amp1SB: Amp2SB is already at 10
  };
  // A fresh engine for each case, so no positions or lock state carry over from the case before.
  for (const Case& c : cases) {
    StartedEngine s;
    // With the lock off, BarChanged skips its partner step, so each setter moves only its own bar.
    s.Engine.AmpLock = 0;
    s.Window.SetBarPosition(TBar::Amp1SB, c.p1);
    s.Window.SetBarPosition(TBar::Amp2SB, c.p2);
    s.Engine.AmpLock = c.lock ? 1 : 0;
    StartNewInstrument(s.Engine, s.Window);
    EXPECT_EQ(s.Engine.Instrument.Amp1, c.amp1) << c.lock << " " << c.p1 << " " << c.p2;
    EXPECT_EQ(s.Engine.Instrument.Amp2, c.amp2) << c.lock << " " << c.p1 << " " << c.p2;
    EXPECT_EQ(s.Window.Position(TBar::Amp1SB), 10);
    EXPECT_EQ(s.Window.Position(TBar::Amp2SB), 10);
  }
}

// With the lock on, the Amp1SB handler moves its locked partner through a nested SetBarPosition,
// so Amp2SB reaches 50 as well.
TEST(NewInstrument, WithTheLockOnBothBarsFollowAndEndAsThePartTableSays) {
  StartedEngine s;
  s.Window.SetBarPosition(TBar::Amp1SB, 50);
  EXPECT_EQ(s.Window.Position(TBar::Amp2SB), 50);
  StartNewInstrument(s.Engine, s.Window);
  EXPECT_EQ(s.Engine.Instrument.Amp1, 10.0f);
  EXPECT_EQ(s.Engine.Instrument.Amp2, 1.0f);
}

// Shape 1 fills OscTable through MakeShape, so the first assertion shows that the reset really has
// something to silence.
TEST(NewInstrument, SilencesTheOscillatorTablesAfterAShapeWasChosen) {
  StartedEngine s;
  s.Window.SetShapeItem(TShapeGroup::OscRGroup, 1);
  s.Window.SetShapeItem(TShapeGroup::LFORGroup, 2);
  ASSERT_FALSE(AllZero(s.Engine.OscTable));
  ASSERT_EQ(s.Engine.Instrument.OscShape, 1);
  StartNewInstrument(s.Engine, s.Window);
  EXPECT_EQ(s.Engine.Instrument.OscShape, 0);
  EXPECT_EQ(s.Engine.Instrument.LFOShape, 0);
  EXPECT_TRUE(AllZero(s.Engine.OscTable));
  EXPECT_TRUE(AllZero(s.Engine.IntOscTable));
  EXPECT_TRUE(AllZero(s.Engine.LFOTable));
}

// Unchecking runs VEnvCBClick, which clears VolEnvelope and disables the envelope bars. The reset
// has to turn all three back.
TEST(NewInstrument, ChecksTheEnvelopeAgain) {
  StartedEngine s;
  s.Window.SetVolumeEnvelopeChecked(false);
  ASSERT_EQ(s.Engine.Instrument.VolEnvelope, 0);
  ASSERT_FALSE(s.Window.EnvelopeBarsEnabled);
  StartNewInstrument(s.Engine, s.Window);
  EXPECT_EQ(s.Engine.Instrument.VolEnvelope, 1);
  EXPECT_TRUE(s.Window.VEnvChecked);
  EXPECT_TRUE(s.Window.EnvelopeBarsEnabled);
}

// A length of 5000 gives a buffer of 220500 samples filled with 77. The reset must shrink it to
// 33075 samples and zero every one.
TEST(NewInstrument, ResetsALongerLengthAndClearsTheBuffer) {
  StartedEngine s;
  s.Engine.Instrument.InstrLength = 5000;
  AllocateSampleBuffer(s.Engine, SampleCountFor(5000));
  std::fill(s.Engine.SampleBuffer.begin(), s.Engine.SampleBuffer.end(), int16_t{77});
  StartNewInstrument(s.Engine, s.Window);
  EXPECT_EQ(s.Engine.Instrument.InstrLength, 750);
  EXPECT_EQ(s.Engine.SampleCount, 33075);
  ASSERT_EQ(s.Engine.SampleBuffer.size(), 33075u);
  EXPECT_TRUE(std::all_of(s.Engine.SampleBuffer.begin(), s.Engine.SampleBuffer.end(), [](int16_t v) { return v == 0; }));
  EXPECT_EQ(s.Window.RedrawCount, 1);
}

// After the two steps the selection is C#5. NoteFreq is then overwritten with a value that is not
// in the selection, and the reset must still restore the C-4 entry, 262.
TEST(NewInstrument, ReturnsTheNoteToC4) {
  StartedEngine s;
  StepNoteUp(s.Engine, s.Window);
  StepOctaveUp(s.Engine, s.Window);
  s.Engine.Instrument.NoteFreq = 440.0f;  // as a loaded record may hold
  StartNewInstrument(s.Engine, s.Window);
  EXPECT_EQ(s.Engine.Instrument.NoteFreq, 262.0f);
  EXPECT_EQ(s.Window.InstrNote, "C-4");
  EXPECT_EQ(s.Engine.NoteIndex, 0);
  EXPECT_EQ(s.Engine.OctaveIndex, 4);
}

// Record fields that have no bar (FilterKind, FilterSync, Reserved4 and the name) are written
// directly, so the reset must restore them itself. The name is copied without a terminator.
TEST(NewInstrument, ResetsEveryMovedBarAndField) {
  StartedEngine s;
  s.Window.SetBarPosition(TBar::LFOFreqSB, 1234);
  s.Window.SetBarPosition(TBar::SweepTimeSB, 4000);
  s.Window.SetBarPosition(TBar::LFOPowSB, 77);
  s.Window.SetBarPosition(TBar::AttackSB, 900);
  s.Window.SetBarPosition(TBar::DecaySB, 524);
  s.Window.SetBarPosition(TBar::FilterSB, 3);
  s.Window.SetBarPosition(TBar::OverdriveSB, 100);
  s.Engine.Instrument.FilterKind = 4;
  s.Engine.Instrument.FilterSync = 1;
  s.Engine.Instrument.Reserved4 = 9;
  std::memcpy(s.Engine.Instrument.InstrName, "Bass", 4);
  StartNewInstrument(s.Engine, s.Window);
  TInstrument expected = s.Engine.Instrument;
  expected.SweepBegin = 2;  // the sweep bars did not move, so only these differ
  expected.SweepEnd = 2;
  ExpectStartUpBytes(expected);
}

// A negative count is treated as zero and leaves an empty buffer.
TEST(AllocateSampleBuffer, SetsCountAndZeroesAndTreatsNegativeAsEmpty) {
  TEngine engine;
  AllocateSampleBuffer(engine, 5);
  EXPECT_EQ(engine.SampleCount, 5);
  EXPECT_EQ(engine.SampleBuffer, std::vector<int16_t>(5, 0));
  AllocateSampleBuffer(engine, -3);
  EXPECT_EQ(engine.SampleCount, 0);
  EXPECT_TRUE(engine.SampleBuffer.empty());
}

// A capacity of zero shows that the memory is given back, not just cleared.
TEST(ReleaseEngine, FreesTheBufferAndSilencesTheTables) {
  StartedEngine s;
  s.Window.SetShapeItem(TShapeGroup::OscRGroup, 2);
  ReleaseEngine(s.Engine);
  EXPECT_EQ(s.Engine.SampleCount, 0);
  EXPECT_TRUE(s.Engine.SampleBuffer.empty());
  EXPECT_EQ(s.Engine.SampleBuffer.capacity(), 0u);
  EXPECT_TRUE(AllZero(s.Engine.OscTable));
}

}  // namespace
