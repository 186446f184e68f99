#include "files/InstrumentFile.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "files/InOutError.h"
#include "FilesTestSupport.h"

namespace {

TBytes StartupRecord() {
  TBytes bytes(40, ' ');
  const TBytes rest = {0xee, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x83, 0x43,
                       0x00, 0x00, 0xa0, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3f,
                       0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00,
                       0xee, 0x02, 0x00, 0x00, 0x1e, 0x1e, 0x01, 0x00, 0x01, 0x00, 0xe8, 0x03,
                       0x01, 0x00, 0x64, 0x00, 0x00, 0x00, 0x00, 0x00};
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

TBytes BytesOf(const TInstrument& instr) {
  const auto* p = reinterpret_cast<const uint8_t*>(&instr);
  return TBytes(p, p + sizeof instr);
}

// Every byte a value no control would leave there, so a copy is easy to see.
TInstrument Marked() {
  TInstrument instr;
  std::memset(&instr, 0xA5, sizeof instr);
  return instr;
}

class InstrumentFileTest : public ::testing::Test {
 protected:
  TTempDir dir;
  TTestApp test;
  TWobbletrone& app = test.App;
  TMainForm& main = app.MainForm;

  // A record that the controls can show exactly, different from the start-up values.
  TInstrument Sample() {
    TInstrument instr = app.Engine.Instrument;
    std::memcpy(instr.InstrName, "Bass drum                               ", 40);
    instr.InstrLength = 2000;
    instr.NoteFreq = 440.0f;
    instr.LFOFreq = 12.5f;
    instr.Amp1 = 37.0f;
    instr.Amp2 = 64.0f;
    instr.OscShape = 3;
    instr.LFOShape = 1;
    instr.SweepBegin = 17;
    instr.SweepEnd = 200;
    instr.SweepTime = 2500;
    instr.LFOPower = 55;
    instr.VolEnvelope = 1;
    instr.Attack = 250;
    instr.Decay = 3000;
    instr.FilterKind = 3;
    instr.FilterSync = 1;
    instr.FilterValue = 321;
    instr.Overdrive = 42;
    instr.Reserved5 = 0x77;
    instr.Reserved6[2] = 0x99;
    return instr;
  }

  std::string Saved(const TInstrument& instr, const std::string& name = "i.WBT") {
    WriteBytes(dir / name, BytesOf(instr));
    return dir / name;
  }
};

TEST_F(InstrumentFileTest, StartupInstrumentIsSavedAsTheKnownNinetySixBytes) {
  SaveInstrumentFile(dir / "s.WBT", app.Engine.Instrument);
  EXPECT_EQ(ReadBytes(dir / "s.WBT"), StartupRecord());
}

TEST_F(InstrumentFileTest, RoundTripRestoresTheRecordAndMovesTheAmplificationBars) {
  ASSERT_EQ(main.Amp1SB.Position(), 10);
  SaveInstrumentFile(dir / "s.WBT", app.Engine.Instrument);
  TInstrument loaded = Marked();
  LoadInstrumentFile(dir / "s.WBT", loaded);
  EXPECT_EQ(BytesOf(loaded), StartupRecord());
  app.Engine.Instrument = loaded;
  ApplyInstrument(app, loaded);
  EXPECT_EQ(BytesOf(app.Engine.Instrument), StartupRecord());
  EXPECT_EQ(main.Amp1SB.Position(), 1);
  EXPECT_EQ(main.Amp2SB.Position(), 1);
}

TEST_F(InstrumentFileTest, ApplyMovesEveryControlAndTheRecordKeepsItsValues) {
  const TInstrument instr = Sample();
  app.Engine.Instrument = instr;
  ApplyInstrument(app, instr);
  EXPECT_EQ(BytesOf(app.Engine.Instrument), BytesOf(instr));
  EXPECT_EQ(app.SettingsForm.InstrNameEB.Text(), std::string("Bass drum") + std::string(31, ' '));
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

TEST_F(InstrumentFileTest, NinetyFiveBytesReadBeyondTheEndAndChangeNothing) {
  TBytes bytes = BytesOf(Sample());
  bytes.pop_back();
  WriteBytes(dir / "short.WBT", bytes);
  TInstrument instr = Marked();
  try {
    LoadInstrumentFile(dir / "short.WBT", instr);
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, 100);
    EXPECT_STREQ(e.what(), "Read beyond end of file");
  }
  EXPECT_EQ(BytesOf(instr), BytesOf(Marked()));
}

TEST_F(InstrumentFileTest, EmptyFileReadsBeyondTheEnd) {
  WriteBytes(dir / "empty.WBT", {});
  TInstrument instr = Marked();
  EXPECT_THROW(LoadInstrumentFile(dir / "empty.WBT", instr), EInOutError);
  EXPECT_EQ(BytesOf(instr), BytesOf(Marked()));
}

TEST_F(InstrumentFileTest, TwoHundredBytesLoadFromTheFirstNinetySix) {
  const TInstrument instr = Sample();
  TBytes bytes = BytesOf(instr);
  bytes.resize(200, 0xEE);
  WriteBytes(dir / "long.WBT", bytes);
  TInstrument loaded = Marked();
  LoadInstrumentFile(dir / "long.WBT", loaded);
  EXPECT_EQ(BytesOf(loaded), BytesOf(instr));
}

TEST_F(InstrumentFileTest, AReadOnlyInstrumentFileLoads) {
  const std::string path = Saved(Sample());
  chmod(path.c_str(), 0444);
  TInstrument loaded = Marked();
  {
    TUnprivileged asUser;
    LoadInstrumentFile(path, loaded);
  }
  EXPECT_EQ(BytesOf(loaded), BytesOf(Sample()));
}

TEST_F(InstrumentFileTest, LFOFreqQuarterRoundsToTheEvenBarPosition) {
  // The bar stands elsewhere: it moves to 2 and its handler stores 0.2.
  TInstrument instr = app.Engine.Instrument;
  instr.LFOFreq = 0.25f;
  app.Engine.Instrument = instr;
  ApplyInstrument(app, instr);
  EXPECT_EQ(main.LFOFreqSB.Position(), 2);
  EXPECT_EQ(app.Engine.Instrument.LFOFreq, 0.2f);
  // The bar already stands at 2: no handler runs and the loaded 0.25 stays.
  app.Engine.Instrument = instr;
  ApplyInstrument(app, instr);
  EXPECT_EQ(main.LFOFreqSB.Position(), 2);
  EXPECT_EQ(app.Engine.Instrument.LFOFreq, 0.25f);
}

TEST_F(InstrumentFileTest, ValuesOutsideTheControlsAreHeldAtTheirEnds) {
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
  ApplyInstrument(app, instr);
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
  EXPECT_EQ(app.Engine.Instrument.FilterKind, 9);
  EXPECT_EQ(app.Engine.Instrument.InstrLength, 0);
}

TEST_F(InstrumentFileTest, VolumeEnvelopeZeroUnchecksAndDisablesTheEnvelopeBars) {
  TInstrument instr = app.Engine.Instrument;
  instr.VolEnvelope = 0;
  app.Engine.Instrument = instr;
  ApplyInstrument(app, instr);
  EXPECT_FALSE(main.VEnvCB.Checked());
  EXPECT_FALSE(main.AttackSB.Enabled());
  EXPECT_FALSE(main.DecaySB.Enabled());
  EXPECT_EQ(app.Engine.Instrument.VolEnvelope, 0);
}

TEST_F(InstrumentFileTest, NameEndsEarlyAtAZeroByte) {
  TInstrument instr = app.Engine.Instrument;
  std::memcpy(instr.InstrName, "Kick\0drum", 9);
  ApplyInstrument(app, instr);
  EXPECT_EQ(app.SettingsForm.InstrNameEB.Text(), "Kick");
}

TEST_F(InstrumentFileTest, AfterApplyTheLockIsOffAndTheBarsMoveAlone) {
  ASSERT_TRUE(main.ALockBox.Checked());
  main.Amp1SB.SetPosition(50);  // with the lock on, both follow
  ASSERT_EQ(main.Amp2SB.Position(), 50);
  TInstrument instr = app.Engine.Instrument;
  instr.Amp1 = 20.0f;
  instr.Amp2 = 80.0f;
  ApplyInstrument(app, instr);
  EXPECT_FALSE(main.ALockBox.Checked());
  EXPECT_EQ(app.Engine.AmpLock, 0);
  EXPECT_EQ(main.Amp1SB.Position(), 20);
  EXPECT_EQ(main.Amp2SB.Position(), 80);
  main.Amp1SB.SetPosition(30);
  EXPECT_EQ(main.Amp2SB.Position(), 80);
}

TEST_F(InstrumentFileTest, AValueWithoutABarPositionFailsBeforeAnyControlMoves) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case { float lfo, amp1, amp2; };
  const Case cases[] = {{nan, 10, 10}, {inf, 10, 10}, {5, -inf, 10}, {5, 10, nan},
                        {3e8f, 10, 10}, {5, 3e9f, 10}, {5, 10, -3e9f}};
  for (const Case& c : cases) {
    TInstrument instr = Sample();
    instr.LFOFreq = c.lfo;
    instr.Amp1 = c.amp1;
    instr.Amp2 = c.amp2;
    const TBytes before = BytesOf(app.Engine.Instrument);
    EXPECT_THROW(CheckBarValues(instr), EInvalidOp);
    try {
      ApplyInstrument(app, instr);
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

TEST_F(InstrumentFileTest, TheLargestRoundableValuesStillGiveABarPosition) {
  TInstrument instr = app.Engine.Instrument;
  instr.Amp1 = 2147483520.0f;  // the largest float below 2^31
  instr.Amp2 = -2147483648.0f;
  instr.LFOFreq = 214748352.0f;
  EXPECT_NO_THROW(CheckBarValues(instr));
  ApplyInstrument(app, instr);
  EXPECT_EQ(main.Amp1SB.Position(), 100);
  EXPECT_EQ(main.Amp2SB.Position(), 0);
  EXPECT_EQ(main.LFOFreqSB.Position(), 10000);
}

}  // namespace
