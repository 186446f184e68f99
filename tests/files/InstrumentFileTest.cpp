/*
 * Checks instrument files against the byte image BytesOf gives: a saved start-up instrument equals
 * it, a file one byte short or empty throws EInOutError and leaves the target as MarkedInstrument
 * made it, a longer file loads from its first 96 bytes, and a read-only file loads for an
 * unprivileged user.
 */
#include "files/InstrumentFile.h"

#include <gtest/gtest.h>

#include "files/InOutError.h"
#include "support/TestSupport.h"

namespace {

class InstrumentFileTest : public ::testing::Test {
 protected:
  TTempDir dir;

  // Writes the instrument's bytes under name in the fixture's folder and returns the path, for
  // tests that change the file before loading it.
  std::string Saved(const TInstrument& instr, const std::string& name = "i.WBT") {
    WriteBytes(dir / name, BytesOf(instr));
    return dir / name;
  }
};

TEST_F(InstrumentFileTest, StartupInstrumentIsSavedAsTheKnownNinetySixBytes) {
  SaveInstrumentFile(dir / "s.WBT", StartUpInstrument());
  EXPECT_EQ(ReadBytes(dir / "s.WBT"), BytesOf(StartUpInstrument()));
}

TEST_F(InstrumentFileTest, NinetyFiveBytesReadBeyondTheEndAndChangeNothing) {
  TBytes bytes = BytesOf(ShowableInstrument());
  // 96 bytes become 95.
  bytes.pop_back();
  WriteBytes(dir / "short.WBT", bytes);
  TInstrument instr = MarkedInstrument();
  try {
    LoadInstrumentFile(dir / "short.WBT", instr);
    FAIL() << "no error";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, 100);
    EXPECT_STREQ(e.what(), "Read beyond end of file");
  }
  EXPECT_EQ(BytesOf(instr), BytesOf(MarkedInstrument()));
}

TEST_F(InstrumentFileTest, EmptyFileReadsBeyondTheEnd) {
  WriteBytes(dir / "empty.WBT", {});
  TInstrument instr = MarkedInstrument();
  EXPECT_THROW(LoadInstrumentFile(dir / "empty.WBT", instr), EInOutError);
  EXPECT_EQ(BytesOf(instr), BytesOf(MarkedInstrument()));
}

TEST_F(InstrumentFileTest, TwoHundredBytesLoadFromTheFirstNinetySix) {
  const TInstrument instr = ShowableInstrument();
  TBytes bytes = BytesOf(instr);
  // Pads the 96 bytes to 200 with 0xEE; none of the padding may reach the loaded instrument.
  bytes.resize(200, 0xEE);
  WriteBytes(dir / "long.WBT", bytes);
  TInstrument loaded = MarkedInstrument();
  LoadInstrumentFile(dir / "long.WBT", loaded);
  EXPECT_EQ(BytesOf(loaded), BytesOf(instr));
}

TEST_F(InstrumentFileTest, AReadOnlyInstrumentFileLoads) {
  const std::string path = Saved(ShowableInstrument());
  chmod(path.c_str(), 0444);
  TInstrument loaded = MarkedInstrument();
  {
    TUnprivileged asUser;
    LoadInstrumentFile(path, loaded);
  }
  EXPECT_EQ(BytesOf(loaded), BytesOf(ShowableInstrument()));
}

}  // namespace
