// The File menu's commands: Open Instrument, Save Instrument and Save As Sample with
// their dialogs, filters and default extensions.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "UiFakes.h"
#include "files/InOutError.h"
#include "support/TestSupport.h"
#include "ui/Application.h"
#include "ui/FileDialog.h"

namespace {

// Each test gets a fresh program over fake sound and screen, its own temporary folder and one
// scripted dialog per command. Members are built in declaration order, so main refers to an app
// that already exists.
class FileCommandsTest : public ::testing::Test {
 protected:
  TTempDir dir;
  FakeWavePlayer waveOut;
  FakeScreen screen;
  TWobbletrone app{waveOut, screen, DesktopColor};
  TMainForm& main = app.MainForm;
  TScriptedFileDialog saveInstrument{InstrumentSaveFilter};
  TScriptedFileDialog openInstrument{InstrumentOpenFilter};
  TScriptedFileDialog saveSample{SampleFilter};

  // Fills the whole buffer with a ramp that rises 37 per sample and wraps in 16 bits (sample 1000
  // gives 37000 - 65536 = -28536). Every export therefore has varied, nonzero data to compare.
  void FillSample() {
    for (int32_t i = 0; i < app.Engine.SampleCount; ++i)
      app.Engine.SampleBuffer[i] = static_cast<int16_t>(i * 37);
  }
};

// The extension is added only when the last path element has none. A dot in a folder name does not
// count, while a leading dot (".hidden") or a trailing one ("kick.") leaves the name as given.
TEST(DefaultExtension, OnlyTheFilesOwnNameCounts) {
  struct Case { const char* name; const char* expected; };
  const Case cases[] = {
      {"kick", "kick.WAV"},
      {"/tmp/Samples/kick", "/tmp/Samples/kick.WAV"},
      {"/tmp/My.Samples/kick", "/tmp/My.Samples/kick.WAV"},
      {"./kick", "./kick.WAV"},
      {"take1.raw", "take1.raw"},
      {"/a.b/kick.wav", "/a.b/kick.wav"},
      {".hidden", ".hidden"},
      {"kick.", "kick."},
  };
  for (const Case& c : cases) EXPECT_EQ(WithDefaultExtension(c.name, ".WAV"), c.expected) << c.name;
}

// Each filter is a run of text and pattern pairs joined by bars. The dialogs' filter index counts
// those pairs from 1, which is how the sample export picks Wave, XI or RAW.
TEST(Filters, TextAndPatternPairsInOrder) {
  EXPECT_STREQ(InstrumentOpenFilter, "Wobbletrone Instrument File (*.WBT)|*.WBT");
  EXPECT_STREQ(InstrumentSaveFilter, "Wobbletrone Instrument File (*.WBT)|*.WBT|All files (*.*)|*.*");
  EXPECT_STREQ(SampleFilter,
               "Microsoft Wave (*.WAV)|*.WAV|FastTracker Instrument (*.XI)|*.XI|"
               "RAW 16 Bit Signed Data (*.RAW)|*.RAW");
}

TEST_F(FileCommandsTest, SampleFormatFollowsTheFilterAndTheExtensionIsAppendedToTheDialogsName) {
  FillSample();
  ASSERT_EQ(mkdir((dir / "My.Samples").c_str(), 0777), 0);
  struct Case { std::string name; int filter; std::string written; std::size_t size; };
  // Filters 1, 2 and 3 give Wave, XI and RAW. The RAW file holds two bytes per sample, so 66150
  // bytes means 33075 samples; the Wave and XI files of the same buffer are larger.
  const Case cases[] = {
      {dir / "kick", 1, dir / "kick.WAV", 66194},
      {dir / "bass", 2, dir / "bass.XI", 66488},
      {dir / "pad", 3, dir / "pad.RAW", 66150},
      {dir / "My.Samples/kick", 1, dir / "My.Samples/kick.WAV", 66194},
      {dir / "take1.raw", 1, dir / "take1.raw", 66194},  // a Wave file, as the filter says
  };
  for (const Case& c : cases) {
    saveSample.NextName = c.name;
    saveSample.NextFilter = c.filter;
    main.SaveAsSample1Click(saveSample);
    EXPECT_EQ(saveSample.FileName, c.written);
    EXPECT_EQ(ReadBytes(c.written).size(), c.size) << c.written;
  }
  // The name already had an extension, so it was kept, but the bytes follow the chosen filter: the
  // file opens with the RIFF tag of a Wave file.
  const TBytes take1 = ReadBytes(dir / "take1.raw");
  EXPECT_EQ(TBytes(take1.begin(), take1.begin() + 4), (TBytes{'R', 'I', 'F', 'F'}));
}

// Writes an XI and then a RAW export under the same name "a" and checks that the buffer survived
// both. The RAW file must be the buffer's bytes in memory order, two per sample.
TEST_F(FileCommandsTest, ExportsWriteTheBufferAsItIsAndLeaveItUnchanged) {
  FillSample();
  const std::vector<int16_t> before = app.Engine.SampleBuffer;
  saveSample.NextName = dir / "a";
  saveSample.NextFilter = 2;
  main.SaveAsSample1Click(saveSample);
  saveSample.NextFilter = 3;
  main.SaveAsSample1Click(saveSample);
  EXPECT_EQ(app.Engine.SampleBuffer, before);
  const TBytes raw = ReadBytes(dir / "a.RAW");
  ASSERT_EQ(raw.size(), before.size() * 2);
  EXPECT_EQ(0, std::memcmp(raw.data(), before.data(), raw.size()));
}

// After a cancel the dialog's FileName stays at the last name it accepted, and a save dialog that
// never accepted a name keeps an empty one.
TEST_F(FileCommandsTest, CancelWritesNothingAlsoAfterAnEarlierExport) {
  saveSample.NextName = dir / "first";
  main.SaveAsSample1Click(saveSample);
  ASSERT_EQ(FolderEntries(dir.Path), std::vector<std::string>{"first.WAV"});
  saveSample.Cancel = true;
  saveSample.NextName = dir / "second";
  main.SaveAsSample1Click(saveSample);
  saveInstrument.Cancel = true;
  saveInstrument.NextName = dir / "third";
  main.SaveInstrument1Click(saveInstrument);
  EXPECT_EQ(FolderEntries(dir.Path), std::vector<std::string>{"first.WAV"});
  EXPECT_EQ(saveSample.FileName, dir / "first.WAV");
  EXPECT_EQ(saveInstrument.FileName, "");
}

// The sample filter has only three pairs, so index 4 matches no format and the command returns
// without creating any file.
TEST_F(FileCommandsTest, AFilterBeyondTheThreeWritesNothing) {
  saveSample.NextName = dir / "x";
  saveSample.NextFilter = 4;
  main.SaveAsSample1Click(saveSample);
  EXPECT_TRUE(FolderEntries(dir.Path).empty());
}

// Filter 2 is All files, yet the instrument is still saved as the name plus ".WBT", byte for byte
// the engine's record.
TEST_F(FileCommandsTest, SaveInstrumentAppendsWBTWhateverTheFilter) {
  for (int filter : {1, 2}) {
    const std::string name = dir / ("bass" + std::to_string(filter));
    saveInstrument.NextName = name;
    saveInstrument.NextFilter = filter;
    main.SaveInstrument1Click(saveInstrument);
    EXPECT_EQ(saveInstrument.FileName, name + ".WBT");
    EXPECT_EQ(ReadBytes(name + ".WBT"), BytesOf(app.Engine.Instrument));
  }
}

// Sets fields that have controls, the pitch and a reserved byte, then opens the file by a name
// without its extension. The reserved byte shows that the record is taken whole, and 440 Hz must
// show as A-4.
TEST_F(FileCommandsTest, OpenInstrumentLoadsAndMovesTheControls) {
  TInstrument instr = app.Engine.Instrument;
  instr.Amp1 = 33.0f;
  instr.Amp2 = 66.0f;
  instr.OscShape = 1;
  instr.NoteFreq = 440.0f;
  instr.Reserved6[0] = 0x42;
  WriteBytes(dir / "bass.WBT", BytesOf(instr));
  openInstrument.NextName = dir / "bass";
  main.LoadInstrument1Click(openInstrument);
  EXPECT_EQ(openInstrument.FileName, dir / "bass.WBT");
  EXPECT_EQ(BytesOf(app.Engine.Instrument), BytesOf(instr));
  EXPECT_EQ(app.MainForm.Amp1SB.Position(), 33);
  EXPECT_EQ(app.MainForm.Amp2SB.Position(), 66);
  EXPECT_EQ(app.MainForm.OscRGroup.ItemIndex(), 1);
  EXPECT_EQ(app.MainForm.InstrNote.Caption(), "A-4");  // the loaded pitch's note
}

// The sample count follows the loaded length. The settings bar shows the length / 125, so 2000
// gives 16.
TEST_F(FileCommandsTest, LoadingKeepsTheSampleLength) {
  TInstrument instr = app.Engine.Instrument;
  instr.InstrLength = 2000;
  WriteBytes(dir / "long.WBT", BytesOf(instr));
  openInstrument.NextName = dir / "long.WBT";
  main.LoadInstrument1Click(openInstrument);
  EXPECT_EQ(app.Engine.Instrument.InstrLength, 2000);
  EXPECT_EQ(app.Engine.SampleCount, 33075);
  EXPECT_EQ(app.Engine.SampleBuffer.size(), 33075u);
  EXPECT_EQ(app.SettingsForm.ISLenSB.Position(), 16);
}

// Three ways to fail: a NaN field, a file cut to 95 bytes and a file that does not exist. Each
// must throw with its own message and leave the record and the controls at the fresh form's
// values, so the NaN file's Amp1 of 77 and shape 2 never reach the controls.
TEST_F(FileCommandsTest, AFailedLoadChangesNeitherTheRecordNorTheControls) {
  TInstrument nan = app.Engine.Instrument;
  nan.LFOFreq = std::numeric_limits<float>::quiet_NaN();
  nan.Amp1 = 77.0f;
  nan.OscShape = 2;
  WriteBytes(dir / "nan.WBT", BytesOf(nan));
  TBytes shortFile = BytesOf(nan);
  shortFile.resize(95);
  WriteBytes(dir / "short.WBT", shortFile);
  const TBytes before = BytesOf(app.Engine.Instrument);
  struct Case { std::string name; std::string message; };
  for (const Case& c : {Case{dir / "nan.WBT", "Invalid floating point operation"},
                        Case{dir / "short.WBT", "Read beyond end of file"},
                        Case{dir / "missing.WBT", "File not found"}}) {
    openInstrument.NextName = c.name;
    try {
      main.LoadInstrument1Click(openInstrument);
      ADD_FAILURE() << "no error for " << c.name;
    } catch (const std::exception& e) {
      EXPECT_EQ(FailureText(std::current_exception()), c.message);
    }
    EXPECT_EQ(BytesOf(app.Engine.Instrument), before);
    EXPECT_EQ(app.MainForm.Amp1SB.Position(), 10);
    EXPECT_EQ(app.MainForm.OscRGroup.ItemIndex(), 0);
    EXPECT_TRUE(app.MainForm.ALockBox.Checked());
  }
}

// With the settings dialog never shown, loading still sets its length bar (5000 / 125 = 40) and
// its name box, and marks the length as changed.
TEST_F(FileCommandsTest, LoadingWhileTheSettingsDialogIsHiddenMovesItsBarAndName) {
  TInstrument instr = app.Engine.Instrument;
  std::memcpy(instr.InstrName, "Loaded", 6);
  instr.InstrLength = 5000;
  WriteBytes(dir / "s.WBT", BytesOf(instr));
  openInstrument.NextName = dir / "s.WBT";
  main.LoadInstrument1Click(openInstrument);
  EXPECT_EQ(app.SettingsForm.ISLenSB.Position(), 40);
  EXPECT_EQ(app.SettingsForm.InstrNameEB.Text(), "Loaded");
  EXPECT_TRUE(app.SettingsForm.LengthChanged);
}

}  // namespace
