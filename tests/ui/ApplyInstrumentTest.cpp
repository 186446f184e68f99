// Open Instrument's second half: a loaded record moves the controls of the main window
// and of the two editing dialogs, whose handlers write the values back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "UiFakes.h"
#include "files/InOutError.h"
#include "files/InstrumentFile.h"
#include "support/TestSupport.h"
#include "ui/Application.h"

namespace {

// Builds the whole application over a fake wave player and screen. Each test sets the engine's
// record before ApplyInstrument, since the controls' handlers write into that record.
class ApplyInstrumentTest : public ::testing::Test {
 protected:
  TTempDir dir;
  FakeWavePlayer waveOut;
  FakeScreen screen;
  TWobbletrone app{waveOut, screen, DesktopColor};
  TMainForm& main = app.MainForm;
};

// The amplification bars start at 10. The start-up record's Amp1 and Amp2 of 1.0 must move them to
// 1 while the record survives the load and the apply unchanged.
TEST_F(ApplyInstrumentTest, RoundTripRestoresTheRecordAndMovesTheAmplificationBars) {
  ASSERT_EQ(main.Amp1SB.Position(), 10);
  SaveInstrumentFile(dir / "s.WBT", app.Engine.Instrument);
  // Starting from marked bytes shows any byte the load leaves unwritten.
  TInstrument loaded = MarkedInstrument();
  LoadInstrumentFile(dir / "s.WBT", loaded);
  EXPECT_EQ(BytesOf(loaded), BytesOf(StartUpInstrument()));
  app.Engine.Instrument = loaded;
  main.ApplyInstrument(loaded);
  EXPECT_EQ(BytesOf(app.Engine.Instrument), BytesOf(StartUpInstrument()));
  EXPECT_EQ(main.Amp1SB.Position(), 1);
  EXPECT_EQ(main.Amp2SB.Position(), 1);
}

TEST_F(ApplyInstrumentTest, ApplyMovesEveryControlAndTheRecordKeepsItsValues) {
  const TInstrument instr = ShowableInstrument();
  app.Engine.Instrument = instr;
  main.ApplyInstrument(instr);
  // Byte equality with the source proves every handler wrote back exactly what was loaded.
  EXPECT_EQ(BytesOf(app.Engine.Instrument), BytesOf(instr));
  EXPECT_EQ(app.SettingsForm.InstrNameEB.Text(), "Bass drum");  // without the padding blanks
  // Lengths and times map to bars at 125 per step: 2000 gives 16, the sweep time of 2500 gives 20,
  // and the decay of 3000 gives 24. The LFO frequency is shown times ten, so 12.5 gives 125.
  EXPECT_EQ(app.SettingsForm.ISLenSB.Position(), 16);
  EXPECT_EQ(main.LFOFreqSB.Position(), 125);
  EXPECT_FALSE(main.ALockBox.Checked());
  EXPECT_EQ(main.Amp1SB.Position(), 37);
  EXPECT_EQ(main.Amp2SB.Position(), 64);
  EXPECT_EQ(main.OscRGroup.ItemIndex(), 3);
  EXPECT_EQ(main.LFORGroup.ItemIndex(), 1);
  EXPECT_EQ(main.SweepBgnSB.Position(), 17);
  EXPECT_EQ(main.SweepEndSB.Position(), 200);
  EXPECT_EQ(main.SweepTimeSB.Position(), 20);
  EXPECT_EQ(main.LFOPowSB.Position(), 55);
  EXPECT_TRUE(main.VEnvCB.Checked());
  EXPECT_EQ(main.AttackSB.Position(), 250);
  EXPECT_EQ(main.DecaySB.Position(), 24);
  EXPECT_EQ(app.SetupWobbletroneForm.FilterRG.ItemIndex(), 3);
  EXPECT_TRUE(app.SetupWobbletroneForm.SynFilter.Checked());
  EXPECT_EQ(main.FilterSB.Position(), 321);
  EXPECT_EQ(main.OverdriveSB.Position(), 42);
  // The shape handlers ran: the tables hold the loaded shapes.
  EXPECT_NE(app.Engine.OscTable, TWaveTable{});
  EXPECT_EQ(app.Engine.OscTable, app.Engine.IntOscTable);
  EXPECT_NE(app.Engine.LFOTable, TWaveTable{});
}

TEST_F(ApplyInstrumentTest, LFOFreqQuarterRoundsToTheEvenBarPosition) {
  // The bar stands elsewhere: it moves to 2 and its handler stores 0.2.
  TInstrument instr = app.Engine.Instrument;
  instr.LFOFreq = 0.25f;
  app.Engine.Instrument = instr;
  main.ApplyInstrument(instr);
  EXPECT_EQ(main.LFOFreqSB.Position(), 2);
  // 0.25 times ten is 2.5, which rounds to the even 2; the handler stores 2 / 10.
  EXPECT_EQ(app.Engine.Instrument.LFOFreq, 0.2f);
  // The bar already stands at 2: no handler runs and the loaded 0.25 stays.
  app.Engine.Instrument = instr;
  main.ApplyInstrument(instr);
  EXPECT_EQ(main.LFOFreqSB.Position(), 2);
  EXPECT_EQ(app.Engine.Instrument.LFOFreq, 0.25f);
}

// Each value outside its control's range is held at the nearer end. Amp1 3.5 rounds to 4, and Amp2
// 250 stops at 100. Filter kind 9 takes the last item, index 4, and shape 200 takes the last item,
// 7. Length 0, sweep time -1000 and filter 0 stop at 1. Decay 65535 / 125 gives 524.
TEST_F(ApplyInstrumentTest, ValuesOutsideTheControlsAreHeldAtTheirEnds) {
  TInstrument instr = app.Engine.Instrument;
  instr.Amp1 = 3.5f;
  instr.Amp2 = 250.0f;
  instr.FilterKind = 9;
  instr.OscShape = 200;
  instr.InstrLength = 0;
  instr.SweepTime = -1000;
  instr.Decay = 65535;
  instr.FilterValue = 0;
  app.Engine.Instrument = instr;
  main.ApplyInstrument(instr);
  EXPECT_EQ(main.Amp1SB.Position(), 4);
  EXPECT_EQ(main.Amp2SB.Position(), 100);
  EXPECT_EQ(app.SetupWobbletroneForm.FilterRG.ItemIndex(), 4);
  EXPECT_EQ(app.SetupWobbletroneForm.FilterRG.Items().back(), "Algorithm #4");
  EXPECT_EQ(main.OscRGroup.ItemIndex(), 7);
  EXPECT_EQ(main.OscRGroup.Items()[7], "Pitch Saw");
  EXPECT_EQ(app.SettingsForm.ISLenSB.Position(), 1);
  EXPECT_EQ(main.SweepTimeSB.Position(), 1);
  EXPECT_EQ(main.DecaySB.Position(), 524);
  EXPECT_EQ(main.FilterSB.Position(), 1);
  // The handlers stored what the bars show; the dialogs' fields keep the loaded values.
  EXPECT_EQ(app.Engine.Instrument.Amp1, 4.0f);
  EXPECT_EQ(app.Engine.Instrument.OscShape, 7);
  // The filter kind and the length sit in the editing dialogs, whose handlers keep the loaded
  // out-of-range values.
  EXPECT_EQ(app.Engine.Instrument.FilterKind, 9);
  EXPECT_EQ(app.Engine.Instrument.InstrLength, 0);
}

TEST_F(ApplyInstrumentTest, VolumeEnvelopeZeroUnchecksAndDisablesTheEnvelopeBars) {
  TInstrument instr = app.Engine.Instrument;
  instr.VolEnvelope = 0;
  app.Engine.Instrument = instr;
  main.ApplyInstrument(instr);
  EXPECT_FALSE(main.VEnvCB.Checked());
  EXPECT_FALSE(main.AttackSB.Enabled());
  EXPECT_FALSE(main.DecaySB.Enabled());
  EXPECT_EQ(app.Engine.Instrument.VolEnvelope, 0);
}

TEST_F(ApplyInstrumentTest, NameEndsEarlyAtAZeroByte) {
  TInstrument instr = app.Engine.Instrument;
  // The name is read up to its first zero byte.
  std::memcpy(instr.InstrName, "Kick\0drum", 9);
  main.ApplyInstrument(instr);
  EXPECT_EQ(app.SettingsForm.InstrNameEB.Text(), "Kick");
}

// A pitch of the note table selects its note and octave, so the label shows what Preview
// sounds; another pitch leaves the selection and the label. NoteFreq stays as loaded.
TEST_F(ApplyInstrumentTest, ATablePitchSelectsItsNoteAndAnyOtherLeavesTheSelection) {
  // Moves the selection away from the start-up note first, so the first case visibly changes it.
  main.IncNote.Click();
  main.IncNote.Click();
  main.IncOctave.Click();  // D-5
  const struct {
    float freq;
    const char* caption;
    int note, octave;
  } cases[] = {
      {31616.0f, "B-10", 11, 10},  // the highest entry
      {300.5f, "B-10", 11, 10},    // no entry: the selection stays
      {16.0f, "C-0", 0, 0},        // the lowest
      {std::numeric_limits<float>::quiet_NaN(), "C-0", 0, 0},
      {440.0f, "A-4", 9, 4},
      {0.0f, "A-4", 9, 4},
  };
  // The cases run in order on one application, so a pitch without an entry is checked against the
  // selection the case before it left.
  for (const auto& c : cases) {
    TInstrument instr = app.Engine.Instrument;
    instr.NoteFreq = c.freq;
    app.Engine.Instrument = instr;
    main.ApplyInstrument(instr);
    EXPECT_EQ(main.InstrNote.Caption(), c.caption) << c.freq;
    EXPECT_EQ(app.Engine.NoteIndex, c.note) << c.freq;
    EXPECT_EQ(app.Engine.OctaveIndex, c.octave) << c.freq;
    EXPECT_EQ(BytesOf(app.Engine.Instrument), BytesOf(instr)) << c.freq;  // NoteFreq as loaded
  }
}

TEST_F(ApplyInstrumentTest, AfterApplyTheLockIsOffAndTheBarsMoveAlone) {
  ASSERT_TRUE(main.ALockBox.Checked());
  main.Amp1SB.SetPosition(50);  // with the lock on, both follow
  ASSERT_EQ(main.Amp2SB.Position(), 50);
  TInstrument instr = app.Engine.Instrument;
  instr.Amp1 = 20.0f;
  instr.Amp2 = 80.0f;
  main.ApplyInstrument(instr);
  EXPECT_FALSE(main.ALockBox.Checked());
  EXPECT_EQ(app.Engine.AmpLock, 0);
  EXPECT_EQ(main.Amp1SB.Position(), 20);
  EXPECT_EQ(main.Amp2SB.Position(), 80);
  main.Amp1SB.SetPosition(30);
  EXPECT_EQ(main.Amp2SB.Position(), 80);
}

// Each value has no bar position as a whole number: NaN, an infinity, or a number beyond the int
// range. For the LFO that range applies after multiplying by ten, so 3e8 becomes 3e9. The error
// must come before any control moves, so the start-up name, length bar 6, LFO bar 50, lock and
// shape remain.
TEST_F(ApplyInstrumentTest, AValueWithoutABarPositionFailsBeforeAnyControlMoves) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case { float lfo, amp1, amp2; };
  const Case cases[] = {{nan, 10, 10}, {inf, 10, 10}, {5, -inf, 10}, {5, 10, nan},
                        {3e8f, 10, 10}, {5, 3e9f, 10}, {5, 10, -3e9f}};
  for (const Case& c : cases) {
    TInstrument instr = ShowableInstrument();
    instr.LFOFreq = c.lfo;
    instr.Amp1 = c.amp1;
    instr.Amp2 = c.amp2;
    // Taken in each case; since nothing may change, it stays the start-up record throughout.
    const TBytes before = BytesOf(app.Engine.Instrument);
    EXPECT_THROW(CheckBarValues(instr), EInvalidOp);
    try {
      main.ApplyInstrument(instr);
      ADD_FAILURE() << "no error for " << c.lfo << " " << c.amp1 << " " << c.amp2;
    } catch (const EInvalidOp& e) {
      EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
    EXPECT_EQ(BytesOf(app.Engine.Instrument), before);
    EXPECT_EQ(app.SettingsForm.InstrNameEB.Text(), "");
    EXPECT_EQ(app.SettingsForm.ISLenSB.Position(), 6);
    EXPECT_EQ(main.LFOFreqSB.Position(), 50);
    EXPECT_TRUE(main.ALockBox.Checked());
    EXPECT_EQ(main.OscRGroup.ItemIndex(), 0);
  }
}

// Amp2 is exactly -2^31, and the LFO's 214748352 times ten is the largest float below 2^31. All
// three round to an int and are then held at the bars' ends.
TEST_F(ApplyInstrumentTest, TheLargestRoundableValuesStillGiveABarPosition) {
  TInstrument instr = app.Engine.Instrument;
  instr.Amp1 = 2147483520.0f;  // the largest float below 2^31
  instr.Amp2 = -2147483648.0f;
  instr.LFOFreq = 214748352.0f;
  EXPECT_NO_THROW(CheckBarValues(instr));
  main.ApplyInstrument(instr);
  EXPECT_EQ(main.Amp1SB.Position(), 100);
  EXPECT_EQ(main.Amp2SB.Position(), 0);
  EXPECT_EQ(main.LFOFreqSB.Position(), 10000);
}

}  // namespace
