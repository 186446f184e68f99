/*
 * Tests command-line parsing on its own, without running the program. Argument vectors go to
 * ParseRenderOptions, and the tests check the parsed fields or expect EUsageError. The helpers
 * NoteNamed, ShapeNamed, SeedNamed and OutputFormat are checked on their own inputs, valid and
 * invalid.
 */
#include "cli/RenderOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(RenderOptions, AFullCommandLine) {
  const auto o = ParseRenderOptions(
      {"bass.WBT", "-o", "out.bin", "--format", "XI", "--note", "F#6", "--osc", "Sine", "--lfo", "7"});
  EXPECT_EQ(o.Instrument, "bass.WBT");
  EXPECT_EQ(o.Output, "out.bin");
  EXPECT_EQ(o.Format, TSampleFormat::XI);
  ASSERT_TRUE(o.Note);
  EXPECT_EQ(o.Note->Note, 6);
  EXPECT_EQ(o.Note->Octave, 6);
  // "Sine" is read as oscillator item 1, while "--lfo 7" gives an item by number.
  EXPECT_EQ(o.OscShape, 1);
  EXPECT_EQ(o.LFOShape, 7);
  EXPECT_FALSE(o.Help);
}

TEST(RenderOptions, OutputAloneRendersTheStartupInstrument) {
  const auto o = ParseRenderOptions({"--output", "x.wav"});
  EXPECT_EQ(o.Instrument, std::nullopt);
  EXPECT_EQ(o.Output, "x.wav");
  // Options left out stay empty, so the loaded or start-up instrument keeps its own values.
  EXPECT_FALSE(o.Note || o.OscShape || o.LFOShape || o.Format);
}

TEST(RenderOptions, UsageErrors) {
  // Covers missing output, stray or extra positionals, values out of range, options that need
  // another option, and start actions that exclude each other.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"a.WBT"},
      {"-o"},
      {"-o", "x", "--format", "mp3"},
      {"-o", "x", "--note", "H-4"},
      {"-o", "x", "--note", "C-11"},
      {"-o", "x", "--note", "E#4"},
      {"-o", "x", "--osc", "8"},
      {"-o", "x", "--lfo", "Noise"},
      {"-o", "x", "--volume", "3"},
      {"a.WBT", "b.WBT", "-o", "x"},
      {"--print", "a.WBT", "-o", "x"},
      {"--print"},
      {"--seed", "5", "-o", "x"},
      {"--generate", "kick", "--randomize", "-o", "x"},
      {"--mutate", "--mutate", "-o", "x"},
      {"--generate", "drum", "-o", "x"},
      {"--generate"},
      {"--randomize", "--seed", "-1", "-o", "x"},
      {"--randomize", "--seed", "18446744073709551616", "-o", "x"},
      {"--randomize", "--seed", "12a", "-o", "x"},
      {"--randomize"},
      {"--name", "x"},
      {"--print", "a.WBT", "--generate", "kick"},
      {"--print", "a.WBT", "--save-instrument", "b.WBT"},
      {"a.WBT", "--outdir", "out", "--mutate"},
      {"a.WBT", "--outdir", "out", "--name", "x"},
  };
  for (const auto& args : cases) {
    std::string line;
    // Joins the arguments with spaces only to name the failing case in the message.
    for (const auto& a : args) line.append(a).append(1, ' ');
    EXPECT_THROW(ParseRenderOptions(args), EUsageError) << line;
  }
}

TEST(RenderOptions, HelpWinsOverEverythingElse) {
  EXPECT_TRUE(ParseRenderOptions({"--help"}).Help);
  // Help is reported even with stray positionals that would otherwise be a usage error.
  EXPECT_TRUE(ParseRenderOptions({"a", "b", "-h"}).Help);
}

TEST(RenderOptions, VersionNeedsNoOutput) {
  EXPECT_TRUE(ParseRenderOptions({"--version"}).Version);
  EXPECT_TRUE(ParseRenderOptions({"a", "b", "--version"}).Version);
  EXPECT_FALSE(ParseRenderOptions({"-o", "x"}).Version);
  // An unknown option is still an error next to --version.
  EXPECT_THROW(ParseRenderOptions({"--version", "--volume"}), EUsageError);
}

TEST(RenderOptions, PrintTakesOneFile) {
  const auto o = ParseRenderOptions({"--print", "a.WBT"});
  EXPECT_EQ(o.Print, "a.WBT");
  EXPECT_EQ(o.Output, std::nullopt);
}

TEST(RenderOptions, FormatFollowsTheOptionThenTheExtensionThenWav) {
  struct Case { std::vector<std::string> args; TSampleFormat format; };
  const Case cases[] = {
      {{"-o", "a.wav"}, TSampleFormat::Wav},
      {{"-o", "a.XI"}, TSampleFormat::XI},
      {{"-o", "dir/a.Raw"}, TSampleFormat::Raw},
      {{"-o", "a"}, TSampleFormat::Wav},
      {{"-o", "a.mp3"}, TSampleFormat::Wav},
      {{"-o", "my.xi/a"}, TSampleFormat::Wav},  // a folder's extension does not count
      {{"-o", "a.xi", "--format", "raw"}, TSampleFormat::Raw},
      {{"-o", "a.raw", "--format", "wav"}, TSampleFormat::Wav},
  };
  // The format option comes first, then the extension of the last path part in any case, then WAV.
  for (const Case& c : cases) EXPECT_EQ(OutputFormat(ParseRenderOptions(c.args)), c.format) << c.args[1];
}

TEST(RenderOptions, NotesAsTheLabelReadsThem) {
  struct Case { const char* name; int note, octave; };
  // The hyphen is optional, lower case is accepted, and octaves run from 0 to 10.
  const Case cases[] = {{"C-4", 0, 4},  {"C4", 0, 4},  {"c#4", 1, 4}, {"F#6", 6, 6},
                        {"A#10", 10, 10}, {"B-0", 11, 0}, {"g8", 7, 8}};
  for (const Case& c : cases) {
    const auto note = NoteNamed(c.name);
    ASSERT_TRUE(note) << c.name;
    EXPECT_EQ(note->Note, c.note) << c.name;
    EXPECT_EQ(note->Octave, c.octave) << c.name;
  }
  // B#4 and E#4 name no note; C-100 is past the highest octave.
  for (const char* bad : {"", "C", "C-", "C#", "X-4", "C--4", "C-4x", "B#4", "C-100"})
    EXPECT_FALSE(NoteNamed(bad)) << bad;
}

TEST(RenderOptions, ShapesByNumberOrCaption) {
  struct Case { const char* name; int item; };
  // A shape can be given by number, full caption, lower case, without spaces or without the
  // bracketed part; "saw" is rejected.
  const Case cases[] = {{"0", 0},         {"None", 0},          {"sine", 1},
                        {"Square (SSB)", 2}, {"square", 2},     {"Saw Tooth", 3},
                        {"sawtooth", 3},  {"Triangular (TB)", 4}, {"Smoothed Saw Tooth", 5},
                        {"zero peak", 6}, {"PitchSaw", 7},      {"7", 7}};
  for (const Case& c : cases) EXPECT_EQ(ShapeNamed(c.name), c.item) << c.name;
  for (const char* bad : {"", "8", "-1", "saw", "SSB", "()"}) EXPECT_FALSE(ShapeNamed(bad)) << bad;
}

TEST(RenderOptions, StartingPointsWithTheirSeed) {
  // "Hi-Hat" parses as TSoundKind::HiHat, and the largest 64-bit seed is accepted.
  const auto generated = ParseRenderOptions({"--generate", "Hi-Hat", "--seed", "18446744073709551615",
                                             "--name", "Closed", "--save-instrument", "h.WBT"});
  ASSERT_TRUE(generated.Start);
  EXPECT_EQ(generated.Start->Action, TSoundStart::Generate);
  EXPECT_EQ(generated.Start->Kind, TSoundKind::HiHat);
  EXPECT_EQ(generated.Seed, 18446744073709551615u);
  EXPECT_EQ(generated.Name, "Closed");
  EXPECT_EQ(generated.SaveInstrument, "h.WBT");
  EXPECT_FALSE(generated.Output);  // saving the instrument is output enough

  const auto mutated = ParseRenderOptions({"bass.WBT", "--mutate", "-o", "x.wav"});
  ASSERT_TRUE(mutated.Start);
  EXPECT_EQ(mutated.Start->Action, TSoundStart::Mutate);
  EXPECT_EQ(mutated.Instrument, "bass.WBT");
  EXPECT_FALSE(mutated.Seed);  // a fresh one is drawn when the command runs
  EXPECT_EQ(ParseRenderOptions({"--randomize", "--play"}).Start->Action, TSoundStart::Randomize);
}

TEST(RenderOptions, SeedsAreDecimalNumbersOf64Bits) {
  EXPECT_EQ(SeedNamed("0"), 0u);
  EXPECT_EQ(SeedNamed("007"), 7u);
  EXPECT_EQ(SeedNamed("18446744073709551615"), 18446744073709551615u);
  // Only plain decimal digits are accepted: no sign, spaces, hex or exponent, and
  // 18446744073709551616 overflows 64 bits.
  for (const char* bad : {"", "-1", "+1", " 1", "1 ", "0x10", "1e3", "18446744073709551616"})
    EXPECT_FALSE(SeedNamed(bad)) << bad;
}

}  // namespace
