/*
 * Checks the built render program against the headless window application. Most tests build a
 * TWobbletrone, drive its form as a user would, and capture its Preview as WAV bytes. They then
 * run the program through the shell with matching options and compare the files byte for byte. Run
 * keeps standard output and error in files in a temporary folder made for each test. The seed
 * tests pin the window's DrawSeed so that both sides draw the same numbers, and a last test checks
 * the terminal progress bar on a temporary stream.
 */
#include "cli/RenderCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "cli/Headless.h"
#include "cli/TerminalProgress.h"
#include "files/InstrumentFile.h"
#include "files/WavExport.h"
#include "support/TestSupport.h"
#include "ui/Application.h"
#include "ui/Generators.h"

namespace {

// Reads the whole file as bytes into a string, so captured output is compared exactly, control
// bytes included.
std::string ReadText(const std::string& path) {
  const TBytes bytes = ReadBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

struct TRun {
  int Status;
  std::string Out, Err;
};

// Each test gets its own TTempDir; the headless player and screen are shared by every TWobbletrone
// the test builds.
class RenderCommandTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir / name; }

  // Runs the built program with its standard output and error in files.
  TRun Run(const std::string& args) const {
    // Arguments are spliced into a shell command as they are, so callers wrap paths in single
    // quotes themselves; standard input is /dev/null so the program can never wait for input.
    const std::string command = std::string("'") + WOBBLE_RENDER_PATH + "' " + args + " >'" +
                                Path("stdout") + "' 2>'" + Path("stderr") + "' </dev/null";
    const int status = std::system(command.c_str());
    // A process that did not exit normally yields -1, which no test expects, so any status check
    // fails on it.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(Path("stdout")),
            ReadText(Path("stderr"))};
  }

  // What the window's Preview and Save As Sample (Wave) give for the app as it stands.
  TBytes PreviewedWav(TWobbletrone& app) {
    // PreviewClick renders into Engine.SampleBuffer; saving that with the engine's rate gives the
    // WAV the window would save, ready to compare with the program's file.
    app.MainForm.PreviewClick();
    SaveWavFile(Path("window.wav"), app.Engine.SampleBuffer, app.Engine.SampleRate);
    return ReadBytes(Path("window.wav"));
  }

  static bool Silent(const TBytes& wav) {
    // Skips the 44-byte WAV header and looks only at the sample data, so two silent renders cannot
    // pass a comparison by accident.
    return std::all_of(wav.begin() + 44, wav.end(), [](uint8_t b) { return b == 0; });
  }

  TTempDir dir;
  THeadlessWavePlayer waveOut;
  THeadlessScreen screen;
};

TEST_F(RenderCommandTest, StartupInstrumentWithSineEqualsTheWindowsPreview) {
  TWobbletrone app(waveOut, screen, 0x808080);
  // Item 1 of the oscillator group is the shape that "--osc Sine" selects.
  app.MainForm.OscRGroup.SetItemIndex(1);
  const TBytes expected = PreviewedWav(app);
  // The start-up InstrLength is 750: 750 ms at 44100 Hz is 33075 samples of 2 bytes, 66150 bytes,
  // plus the 44-byte header gives 66194.
  ASSERT_EQ(expected.size(), 66194u);
  ASSERT_FALSE(Silent(expected));

  const TRun run = Run("--osc Sine -o '" + Path("sine.wav") + "'");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(ReadBytes(Path("sine.wav")), expected);
}

TEST_F(RenderCommandTest, ASavedAndReloadedInstrumentRendersTheSameBytes) {
  TWobbletrone app(waveOut, screen, 0x808080);
  TMainForm& main = app.MainForm;
  main.OscRGroup.SetItemIndex(2);
  main.LFORGroup.SetItemIndex(1);
  main.Amp1SB.SetPosition(40);  // the lock moves the internal oscillator too
  main.Amp2SB.SetPosition(25);
  main.LFOFreqSB.SetPosition(73);
  main.LFOPowSB.SetPosition(60);
  main.SweepBgnSB.SetPosition(9);
  main.SweepEndSB.SetPosition(3);
  main.FilterSB.SetPosition(420);
  main.OverdriveSB.SetPosition(35);
  // Moves the note off the start-up pitch so the saved record and the preview both carry a changed
  // note.
  for (int i = 0; i < 7; ++i) main.IncNoteClick();
  main.DecOctaveClick();
  app.SetupWobbletroneForm.Show();
  app.SetupWobbletroneForm.FilterRG.SetItemIndex(2);
  // The filter choice reaches the instrument only on DoneClick; the assertion confirms it is in
  // the record before the record is saved.
  app.SetupWobbletroneForm.DoneClick();
  ASSERT_EQ(app.Engine.Instrument.FilterKind, 2);
  const TBytes expected = PreviewedWav(app);
  ASSERT_FALSE(Silent(expected));
  // Saved after the preview, so the file holds exactly the record that produced the expected
  // bytes.
  SaveInstrumentFile(Path("lead.WBT"), app.Engine.Instrument);

  const TRun run = Run("'" + Path("lead.WBT") + "' -o '" + Path("lead.wav") + "'");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(ReadBytes(Path("lead.wav")), expected);
}

TEST_F(RenderCommandTest, TheSampleLengthComesFromTheInstrument) {
  TWobbletrone app(waveOut, screen, 0x808080);
  TInstrument instr = app.Engine.Instrument;
  instr.InstrLength = 2000;
  SaveInstrumentFile(Path("two.WBT"), instr);
  instr.InstrLength = -5;
  SaveInstrumentFile(Path("negative.WBT"), instr);
  EXPECT_EQ(Run("'" + Path("two.WBT") + "' -o '" + Path("two") + "'").Status, 0);
  // 2000 ms at 44100 Hz is 88200 samples of 2 bytes behind the 44-byte header; the output has no
  // extension, so WAV is the default format.
  EXPECT_EQ(ReadBytes(Path("two")).size(), 44u + 88200u * 2);
  // A negative length is not an error: it renders an empty sample, and raw format leaves no header
  // to hide that.
  EXPECT_EQ(Run("'" + Path("negative.WBT") + "' --format raw -o '" + Path("none") + "'").Status, 0);
  EXPECT_EQ(ReadBytes(Path("none")).size(), 0u);
}

TEST_F(RenderCommandTest, FormatFromTheExtensionOrTheOption) {
  EXPECT_EQ(Run("-o '" + Path("a.XI") + "'").Status, 0);
  // The XI file carries the same 66150 sample bytes plus 338 bytes of XI framing.
  EXPECT_EQ(ReadBytes(Path("a.XI")).size(), 66488u);
  EXPECT_EQ(Run("--format RAW -o '" + Path("a.wav") + "'").Status, 0);
  // The format option overrides the .wav extension: raw output is the 66150 sample bytes alone.
  EXPECT_EQ(ReadBytes(Path("a.wav")).size(), 66150u);
}

TEST_F(RenderCommandTest, AMissingInstrumentFailsWithTheMessageAndWritesNothing) {
  const TRun run = Run("'" + Path("missing.WBT") + "' -o '" + Path("out.wav") + "'");
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "wobbletrone-render: File not found.\n");
  // A failed load must not leave an empty or partial output file behind.
  EXPECT_FALSE(std::filesystem::exists(Path("out.wav")));
  const TRun noFolder = Run("-o '" + Path("nowhere/out.wav") + "'");
  EXPECT_EQ(noFolder.Status, 1);
  // A target in a folder that does not exist reports an invalid filename, not a missing file.
  EXPECT_EQ(noFolder.Err, "wobbletrone-render: Invalid filename.\n");
}

TEST_F(RenderCommandTest, AnInstrumentWithoutBarPositionsFails) {
  TWobbletrone app(waveOut, screen, 0x808080);
  TInstrument instr = app.Engine.Instrument;
  // An infinite amplitude survives saving and only fails at render time, with exit status 1.
  instr.Amp2 = std::numeric_limits<float>::infinity();
  SaveInstrumentFile(Path("inf.WBT"), instr);
  const TRun run = Run("'" + Path("inf.WBT") + "' -o '" + Path("out.wav") + "'");
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "wobbletrone-render: Invalid floating point operation.\n");
}

TEST_F(RenderCommandTest, UsageErrorsExitWithTwoHelpAndVersionWithZero) {
  const TRun usage = Run("--osc Noise -o x.wav");
  EXPECT_EQ(usage.Status, 2);
  // The usage text follows the one-line reason; only its start is pinned so the help wording can
  // change.
  EXPECT_EQ(usage.Err.rfind("wobbletrone-render: unknown shape Noise\nUsage: ", 0), 0u) << usage.Err;
  EXPECT_EQ(Run("").Status, 2);
  const TRun help = Run("--help");
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("--format"), std::string::npos);
  EXPECT_NE(help.Out.find("--version"), std::string::npos);
  EXPECT_EQ(help.Err, "");
  const TRun version = Run("--version");
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out, "wobbletrone-render 0.5alpha\n");
  EXPECT_EQ(version.Err, "");
}

TEST_F(RenderCommandTest, PrintListsEveryFieldOnePerLine) {
  TWobbletrone app(waveOut, screen, 0x808080);
  TInstrument instr = app.Engine.Instrument;
  // The name holds a quote and the control byte 0x01 to check escaping in the listing.
  std::memcpy(instr.InstrName, "Bass\"1\x01", 7);
  instr.Reserved6[2] = 9;
  SaveInstrumentFile(Path("p.WBT"), instr);
  const TRun run = Run("--print '" + Path("p.WBT") + "'");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, InstrumentListing(instr));
  // The listing shows all 40 bytes of the name: the 7 set bytes, escaped, then 33 spaces.
  const std::string expectedStart =
      "InstrName    \"Bass\\\"1\\x01" + std::string(33, ' ') + "\"\n"
      "InstrLength  750\n"
      "CurFreq      0\n"
      "NoteFreq     262\n"
      "LFOFreq      5\n";
  EXPECT_EQ(run.Out.substr(0, expectedStart.size()), expectedStart);
  EXPECT_NE(run.Out.find("\nSweepBegin   2\n"), std::string::npos);
  EXPECT_NE(run.Out.find("\nReserved6    0 0 9\n"), std::string::npos);
  // One line per field, 26 in all; a field that spilled onto two lines would change the count.
  EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 26);
}

TEST_F(RenderCommandTest, StepToNotePressesTheButtonsAndSetsThePitch) {
  TWobbletrone app(waveOut, screen, 0x808080);
  struct Case { TNoteChoice note; const char* label; float freq; };
  // The cases reach both ends of the octave range; C-4 gives 262, the start-up pitch.
  for (const Case& c : {Case{{6, 6}, "F#6", 1480.0f}, Case{{10, 10}, "A#10", 29824.0f},
                        Case{{0, 4}, "C-4", 262.0f}, Case{{11, 0}, "B-0", 30.0f}}) {
    StepToNote(app, c.note);
    EXPECT_EQ(app.MainForm.InstrNote.Caption(), c.label);
    EXPECT_EQ(app.Engine.Instrument.NoteFreq, c.freq) << c.label;
  }
  // A loaded pitch of its own gives way to the table's, also when the label already shows the note.
  app.Engine.Instrument.NoteFreq = 440.0f;
  StepToNote(app, {11, 0});
  EXPECT_EQ(app.Engine.Instrument.NoteFreq, 30.0f);
}

TEST_F(RenderCommandTest, NoteOptionRendersAtThatNote) {
  TWobbletrone app(waveOut, screen, 0x808080);
  app.MainForm.OscRGroup.SetItemIndex(4);
  // Nine steps up from the start-up C-4 reach A-4, the note the command line names in lower case.
  for (int i = 0; i < 9; ++i) app.MainForm.IncNoteClick();
  const TBytes expected = PreviewedWav(app);
  const TRun run = Run("--osc 4 --note a-4 -o '" + Path("a4.wav") + "'");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(ReadBytes(Path("a4.wav")), expected);
}

// ---- Generate, Randomize and Mutate from a seed

TEST_F(RenderCommandTest, EachSeedGivesTheRecordTheWindowGivesForIt) {
  TWobbletrone lead(waveOut, screen, 0x808080);
  // A generated lead is the input for both the window's and the program's mutate.
  GenerateSound(lead.MainForm, TSoundKind::Lead, 5);
  SaveInstrumentFile(Path("lead.WBT"), lead.Engine.Instrument);

  struct TCase {
    std::string action;                               // the command line's
    std::function<void(TWobbletrone&)> windowAction;  // the same through the menu's handler
  };
  std::vector<TCase> cases;
  for (const TSoundKind kind : AllSoundKinds)
    cases.push_back({"--generate " + std::string(SoundKindName(kind)),
                     [kind](TWobbletrone& app) { app.MainForm.Generate1Click(kind); }});
  cases.push_back({"--randomize", [](TWobbletrone& app) { app.MainForm.Randomize1Click(); }});
  cases.push_back({"--mutate '" + Path("lead.WBT") + "'", [this](TWobbletrone& app) {
                     app.MainForm.OpenInstrumentFile(Path("lead.WBT"));
                     app.MainForm.Mutate1Click();
                   }});
  // The seeds run from 0 to 18446744073709551615, the largest 64-bit value, so both ends of the
  // seed range are parsed and used.
  for (const uint64_t seed : {uint64_t{0}, uint64_t{77}, uint64_t{4000000000}, uint64_t{18446744073709551615u}}) {
    for (const TCase& c : cases) {
      // A fresh window for each case, so no state from an earlier action leaks into the next
      // record.
      TWobbletrone window(waveOut, screen, 0x808080);
      window.MainForm.DrawSeed = [seed] { return seed; };
      c.windowAction(window);
      const std::string args = c.action + " --seed " + std::to_string(seed);
      const TRun run = Run(args + " --save-instrument '" + Path("out.WBT") + "'");
      ASSERT_EQ(run.Status, 0) << args << run.Err;
      EXPECT_EQ(run.Err, "") << args;
      // Compares the whole saved record, reserved bytes included, not only the fields that sound.
      EXPECT_EQ(ReadBytes(Path("out.WBT")), BytesOf(window.Engine.Instrument)) << args;
    }
  }
}

TEST_F(RenderCommandTest, AGeneratedInstrumentSoundsAsTheWindowPreviewsIt) {
  TWobbletrone app(waveOut, screen, 0x808080);
  app.MainForm.DrawSeed = [] { return 12; };
  app.MainForm.Generate1Click(TSoundKind::Zap);
  const TBytes expected = PreviewedWav(app);
  ASSERT_FALSE(Silent(expected));
  const TRun run = Run("--generate zap --seed 12 -o '" + Path("zap.wav") + "'");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(ReadBytes(Path("zap.wav")), expected);
}

TEST_F(RenderCommandTest, WithoutASeedAFreshOneIsDrawnAndReported) {
  const TRun first = Run("--randomize --save-instrument '" + Path("a.WBT") + "'");
  ASSERT_EQ(first.Status, 0) << first.Err;
  const std::string prefix = "wobbletrone-render: seed ";
  ASSERT_EQ(first.Err.rfind(prefix, 0), 0u) << first.Err;
  // Drops the prefix and the trailing newline, leaving only the digits of the reported seed.
  const std::string seed = first.Err.substr(prefix.size(), first.Err.size() - prefix.size() - 1);
  ASSERT_TRUE(SeedNamed(seed)) << first.Err;
  // Passing the reported seed back reproduces the unseeded run's record exactly.
  ASSERT_EQ(Run("--randomize --seed " + seed + " --save-instrument '" + Path("b.WBT") + "'").Status, 0);
  EXPECT_EQ(ReadBytes(Path("a.WBT")), ReadBytes(Path("b.WBT")));
  const TRun second = Run("--randomize --save-instrument '" + Path("c.WBT") + "'");
  EXPECT_NE(second.Err, first.Err);
}

TEST_F(RenderCommandTest, SaveInstrumentWritesTheRecordTheCommandUsed) {
  const TRun run = Run("--generate pad --seed 3 --name 'Soft Pad' --note E-5 --osc Sine --save-instrument '" +
                       Path("pad.WBT") + "'");
  ASSERT_EQ(run.Status, 0) << run.Err;
  TWobbletrone app(waveOut, screen, 0x808080);
  GenerateSound(app.MainForm, TSoundKind::Pad, 3);
  app.MainForm.TakeName("Soft Pad");
  // E is note 4 counting from C at 0, so this is E-5 as on the command line.
  app.MainForm.SelectNote(4, 5);
  app.MainForm.OscRGroup.SetItemIndex(1);
  EXPECT_EQ(ReadBytes(Path("pad.WBT")), BytesOf(app.Engine.Instrument));
  // The name is padded with spaces in the fixed-size field, not ended with a zero byte.
  EXPECT_EQ(std::string(app.Engine.Instrument.InstrName, 10), "Soft Pad  ");

  // Rendered too, the sample is the saved instrument's.
  ASSERT_EQ(Run("--generate pad --seed 3 --name 'Soft Pad' --note E-5 --osc Sine -o '" + Path("pad.wav") +
                "' --save-instrument '" + Path("again.WBT") + "'").Status, 0);
  EXPECT_EQ(ReadBytes(Path("again.WBT")), ReadBytes(Path("pad.WBT")));
  EXPECT_EQ(ReadBytes(Path("pad.wav")), PreviewedWav(app));
}

TEST(TerminalProgress, DrawsABarOnlyWhenEnabledAndEndsItsLine) {
  for (bool enabled : {true, false}) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    TTerminalProgress progress(stream, enabled);
    progress.Show();
    progress.ShowGauge();
    progress.SetSizeText("430");
    // 101 steps push past 100 to show the gauge stops at 100.
    for (int step = 0; step < 101; ++step) progress.SetGaugeProgress(progress.GaugeProgress() + 1);
    EXPECT_EQ(progress.GaugeProgress(), 100);
    progress.Hide();
    std::rewind(stream);
    std::string text;
    for (int c; (c = std::fgetc(stream)) != EOF;) text += static_cast<char>(c);
    std::fclose(stream);
    if (!enabled) {
      EXPECT_EQ(text, "");
      continue;
    }
    EXPECT_NE(text.find("Rendering 430 KB ["), std::string::npos);
    EXPECT_NE(text.find("] 100%\n"), std::string::npos);
    // The bar is redrawn in place with a carriage return, and the count of 100 pins how often that
    // happens over the 101 steps.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 100);
    // Hide ends the bar's line so later output starts on a fresh line.
    EXPECT_EQ(text.back(), '\n');
  }
}

}  // namespace
