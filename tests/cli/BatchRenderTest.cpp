// Batch rendering: many instruments at many notes into one folder, several at once.
#include "cli/BatchRender.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "cli/RenderCommand.h"
#include "files/InstrumentFile.h"
#include "support/TestSupport.h"

namespace {

// Exit status and everything written to err by one run; out is discarded.
struct TRun {
  int Status;
  std::string Err;
};

TRun Render(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunRenderCommand(args, out, err);
  return {status, err.str()};
}

// Blank-fills the fixed name field, then copies the name without its terminator; the name must not
// be longer than InstrName.
TInstrument Named(TInstrument instr, const char* name) {
  std::memset(instr.InstrName, ' ', sizeof instr.InstrName);
  std::memcpy(instr.InstrName, name, std::strlen(name));
  return instr;
}

// Three instruments that sound unlike each other, through different shapes and filters.
TInstrument Kick() {
  TInstrument instr = StartUpInstrument();
  instr.OscShape = 1;
  return Named(instr, "Kick");
}
TInstrument Bass() { return Named(ShowableInstrument(), "Bass"); }
TInstrument Lead() {
  TInstrument instr = StartUpInstrument();
  instr.OscShape = 2;
  instr.LFOShape = 3;
  instr.SweepEnd = 40;
  instr.FilterKind = 4;
  instr.FilterSync = 1;
  instr.InstrLength = 500;
  return Named(instr, "Lead");
}

class BatchRenderTest : public ::testing::Test {
 protected:
  // Every test works inside its own TTempDir; Path joins a name onto it.
  std::string Path(const std::string& name) const { return dir / name; }

  // Saves the three instruments; returns their paths.
  std::vector<std::string> SaveThree() {
    std::vector<std::string> paths;
    // Saved in the order kick, bass, lead, so inputs[0], inputs[1] and inputs[2] are those three.
    for (const auto& [name, instr] : {std::pair{"kick", Kick()}, {"bass", Bass()}, {"lead", Lead()}}) {
      paths.push_back(Path(std::string(name) + ".WBT"));
      SaveInstrumentFile(paths.back(), instr);
    }
    return paths;
  }

  // The bytes of a single render of input (at note, when given) in format.
  TBytes SingleRender(const std::string& input, const std::string& note, const std::string& format) {
    // Renders to one file named single, overwritten on each call, and reads it back at once.
    std::vector<std::string> args = {input, "--format", format, "-o", Path("single")};
    if (!note.empty()) args.insert(args.end(), {"--note", note});
    const TRun run = Render(args);
    EXPECT_EQ(run.Status, 0) << run.Err;
    return ReadBytes(Path("single"));
  }

  // Every file of a folder with its bytes.
  static std::map<std::string, TBytes> Contents(const std::string& folder) {
    std::map<std::string, TBytes> files;
    // Keyed by file name, so two folders compare by names and bytes regardless of listing order.
    for (const std::string& name : FolderEntries(folder)) files[name] = ReadBytes(folder + "/" + name);
    return files;
  }

  static std::vector<std::string> Args(std::vector<std::string> inputs, const std::vector<std::string>& more) {
    inputs.insert(inputs.end(), more.begin(), more.end());
    return inputs;
  }

  TTempDir dir;
};

// Batch names are input stem, underscore and note label, .wav by default. Each of the nine files
// must equal a single render of the same instrument and note, and all nine must differ.
TEST_F(BatchRenderTest, ThreeInstrumentsAtThreeNotesGiveNineFilesEachEqualToASingleRender) {
  const auto inputs = SaveThree();
  const TRun run = Render(Args(inputs, {"--outdir", Path("out"), "--notes", "C-4,E-4,G-4", "-j", "3"}));
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  const auto files = Contents(Path("out"));
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"bass_C-4.wav", "bass_E-4.wav", "bass_G-4.wav", "kick_C-4.wav",
                                             "kick_E-4.wav", "kick_G-4.wav", "lead_C-4.wav", "lead_E-4.wav",
                                             "lead_G-4.wav"}));
  std::set<std::string> distinct;
  for (const std::string instrument : {"kick", "bass", "lead"})
    for (const std::string note : {"C-4", "E-4", "G-4"}) {
      const std::string name = instrument + "_" + note + ".wav";
      EXPECT_EQ(files.at(name), SingleRender(Path(instrument + ".WBT"), note, "wav")) << name;
      distinct.insert(std::string(files.at(name).begin(), files.at(name).end()));
    }
  EXPECT_EQ(distinct.size(), 9u);  // every instrument and note sounds different
}

TEST_F(BatchRenderTest, EveryFormatEqualsASingleRenderWithTheInstrumentsOwnNote) {
  const auto inputs = SaveThree();
  for (const std::string format : {"xi", "raw", "WAV"}) {
    const std::string out = Path("out-" + format);
    const TRun run = Render(Args(inputs, {"--outdir", out, "--format", format}));
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::string extension = format;
    // The format name is matched regardless of case and the extension is its lowercase: WAV gives
    // .wav.
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    EXPECT_EQ(FolderEntries(out),
              (std::vector<std::string>{"bass." + extension, "kick." + extension, "lead." + extension}));
    for (const std::string instrument : {"kick", "bass", "lead"})
      EXPECT_EQ(ReadBytes(out + "/" + instrument + "." + extension),
                SingleRender(Path(instrument + ".WBT"), "", format))
          << instrument << " " << format;
  }
}

TEST_F(BatchRenderTest, BrokenInputsAreReportedByNameOnceAndTheOthersStillRender) {
  const auto inputs = SaveThree();
  WriteBytes(Path("short.WBT"), TBytes(50, 0));
  std::filesystem::create_directories(Path("out/lead_D-4.wav"));  // a folder where one output goes
  const TRun run = Render({inputs[0], Path("missing.WBT"), Path("short.WBT"), inputs[1], inputs[2],
                           "--outdir", Path("out"), "--notes", "C-4,D-4", "-j", "2"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "wobbletrone-render: " + Path("missing.WBT") + ": File not found.\n" +
                         "wobbletrone-render: " + Path("short.WBT") + ": Read beyond end of file.\n" +
                         "wobbletrone-render: " + inputs[2] + ": File access denied.\n");
  EXPECT_EQ(FolderEntries(Path("out")), (std::vector<std::string>{"bass_C-4.wav", "bass_D-4.wav", "kick_C-4.wav",
                                                                 "kick_D-4.wav", "lead_C-4.wav", "lead_D-4.wav"}));
  EXPECT_EQ(ReadBytes(Path("out/bass_D-4.wav")), SingleRender(inputs[1], "D-4", "wav"));
  EXPECT_EQ(ReadBytes(Path("out/lead_C-4.wav")), SingleRender(inputs[2], "C-4", "wav"));
}

// Four inputs at A-3..B-3, three notes, give 12 files; one and two threads must give identical
// names and bytes.
TEST_F(BatchRenderTest, OneJobAndTwoJobsWriteTheSameFiles) {
  std::vector<std::string> inputs = SaveThree();
  inputs.push_back(Path("sine.WBT"));
  SaveInstrumentFile(inputs.back(), Named(Kick(), "Sine at its own pitch"));
  const auto args = [&](const std::string& out, const std::string& jobs) {
    return Args(inputs, {"--outdir", out, "--format", "xi", "--notes", "A-3..B-3", "-j", jobs});
  };
  ASSERT_EQ(Render(args(Path("one"), "1")).Status, 0);
  ASSERT_EQ(Render(args(Path("two"), "2")).Status, 0);
  const auto one = Contents(Path("one"));
  EXPECT_EQ(one.size(), 12u);
  EXPECT_EQ(Contents(Path("two")), one);
}

// a/kick and b/kick both map to out/kick.wav; the first input's render is kept and the second is
// reported with status 1.
TEST_F(BatchRenderTest, InputsOfTheSameNameWriteOneFileAndTheLaterIsReported) {
  std::filesystem::create_directories(Path("a"));
  std::filesystem::create_directories(Path("b"));
  SaveInstrumentFile(Path("a/kick.WBT"), Kick());
  SaveInstrumentFile(Path("b/kick.WBT"), Bass());
  const TRun run = Render({Path("a/kick.WBT"), Path("b/kick.WBT"), "--outdir", Path("out")});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "wobbletrone-render: " + Path("b/kick.WBT") + ": " + Path("out/kick.wav") +
                         " is the output of " + Path("a/kick.WBT") + " already.\n");
  EXPECT_EQ(FolderEntries(Path("out")), std::vector<std::string>{"kick.wav"});
  EXPECT_EQ(ReadBytes(Path("out/kick.wav")), SingleRender(Path("a/kick.WBT"), "", "wav"));
}

// A missing folder, nested ones included, is created; a regular file at the folder's path fails
// with status 1.
TEST_F(BatchRenderTest, TheFolderIsMadeWhenMissingAndAFileInItsPlaceFails) {
  SaveInstrumentFile(Path("kick.WBT"), Kick());
  EXPECT_EQ(Render({Path("kick.WBT"), "--outdir", Path("new/deeper")}).Status, 0);
  EXPECT_EQ(FolderEntries(Path("new/deeper")), std::vector<std::string>{"kick.wav"});
  WriteBytes(Path("file"), TBytes(3, 0));
  const TRun run = Render({Path("kick.WBT"), "--outdir", Path("file")});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "wobbletrone-render: " + Path("file") + ": Invalid filename.\n");
}

// The output is the folder, a slash when missing, the input's name without its last extension, an
// underscore and note label when a note is given, and the format's extension. Note {1,4} is C#4,
// {10,10} is A#10 and {0,0} is C-0; the dot in dir.v2 is left alone.
TEST(BatchRender, OutputNamesFromTheInputNames) {
  struct Case { const char* input; std::optional<TNoteChoice> note; TSampleFormat format; const char* folder, *output; };
  const Case cases[] = {
      {"kick.WBT", std::nullopt, TSampleFormat::Wav, "out", "out/kick.wav"},
      {"sounds/kick.wbt", std::nullopt, TSampleFormat::XI, "out/", "out/kick.xi"},
      {"/abs/my.bass.WBT", TNoteChoice{1, 4}, TSampleFormat::Raw, "/o", "/o/my.bass_C#4.raw"},
      {"lead", TNoteChoice{10, 10}, TSampleFormat::Wav, ".", "./lead_A#10.wav"},
      {"dir.v2/pad", TNoteChoice{0, 0}, TSampleFormat::XI, "out", "out/pad_C-0.xi"},
  };
  for (const Case& c : cases) EXPECT_EQ(BatchOutputName(c.input, c.note, c.format, c.folder), c.output) << c.input;
}

// The count is Jobs capped by the number of files and never below 1: 2 for 9 files, 3 for 3 files,
// 1 for none. Without Jobs and with 1000 files it equals the hardware concurrency, at least 1.
TEST(BatchRender, ThreadsFollowTheJobOptionUpToTheNumberOfFiles) {
  TRenderOptions options;
  options.Jobs = 2;
  EXPECT_EQ(BatchThreadCount(options, 9), 2);
  options.Jobs = 8;
  EXPECT_EQ(BatchThreadCount(options, 3), 3);
  EXPECT_EQ(BatchThreadCount(options, 0), 1);
  options.Jobs.reset();
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  EXPECT_EQ(BatchThreadCount(options, 1000), cores);
}

}  // namespace
