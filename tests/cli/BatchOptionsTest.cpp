// The batch options of the command line: note lists and ranges, job counts, and the
// combinations that are refused.
#include <sstream>

#include <gtest/gtest.h>

#include "cli/RenderCommand.h"
#include "cli/RenderOptions.h"
#include "engine/NoteTable.h"

namespace {

// Joins the notes as NoteLabel writes them, with single spaces, for comparison with the expected
// strings.
std::string Labels(const std::vector<TNoteChoice>& notes) {
  std::string text;
  for (const TNoteChoice n : notes) {
    if (!text.empty()) text += ' ';
    text += NoteLabel(n.Note, n.Octave);
  }
  return text;
}

// Lists are comma-separated notes or ascending inclusive ranges; lowercase c4 reads as C-4 and a
// repeated note keeps its first position. The whole table, C-0..B-10, is 11 octaves of 12 notes,
// 132 entries.
TEST(BatchOptions, NoteListsAndRanges) {
  struct Case { const char* list; const char* notes; };
  const Case cases[] = {
      {"C-4", "C-4"},
      {"C-4,E-4,G-4", "C-4 E-4 G-4"},
      {"G-4,c4", "G-4 C-4"},
      {"C-3..C-4", "C-3 C#3 D-3 D#3 E-3 F-3 F#3 G-3 G#3 A-3 A#3 B-3 C-4"},
      {"B-3..C#4", "B-3 C-4 C#4"},
      {"A#9..C-10", "A#9 B-9 C-10"},
      {"E-4..E-4", "E-4"},
      {"G-4,C-4..D-4,C#4", "G-4 C-4 C#4 D-4"},  // each note once, in the order first given
      {"C-0..B-10", nullptr},                   // the whole table
  };
  for (const Case& c : cases) {
    const auto notes = NoteListNamed(c.list);
    ASSERT_TRUE(notes) << c.list;
    if (c.notes) EXPECT_EQ(Labels(*notes), c.notes) << c.list;
    else EXPECT_EQ(notes->size(), 132u);
  }
  // Refused: empty items, descending or open ranges, more than one range, three dots, unknown
  // letters, octave 11, and other separators.
  for (const char* bad : {"", ",", "C-4,", ",C-4", "C-4,,E-4", "C-6..C-3", "C-3..", "..C-3", "C-3..C-4..C-5",
                          "C-3...C-4", "H-4", "C-11", "C-4;E-4", "C-4 E-4", "C-4-E-4"})
    EXPECT_FALSE(NoteListNamed(bad)) << bad;
}

TEST(BatchOptions, JobCounts) {
  EXPECT_EQ(JobCountNamed("1"), 1);
  EXPECT_EQ(JobCountNamed("16"), 16);
  // Only a plain positive decimal count is accepted: no zero, sign, space, suffix, or value too
  // large for the count.
  for (const char* bad : {"", "0", "-1", "+2", "x", "2x", " 2", "99999999999"}) EXPECT_FALSE(JobCountNamed(bad)) << bad;
}

// Inputs may sit on either side of options; -j takes its value attached (-j4) or separate, and
// --note fills Note while leaving Notes empty. Without -j, Jobs stays unset.
TEST(BatchOptions, ABatchCommandLine) {
  const auto o = ParseRenderOptions(
      {"a.WBT", "--outdir", "out", "b.WBT", "--notes", "C-4,E-4", "-j", "2", "--format", "xi", "--osc", "Sine"});
  EXPECT_EQ(o.OutDir, "out");
  EXPECT_EQ(o.Inputs, (std::vector<std::string>{"a.WBT", "b.WBT"}));
  EXPECT_EQ(o.Instrument, std::nullopt);
  EXPECT_EQ(Labels(o.Notes), "C-4 E-4");
  EXPECT_EQ(o.Jobs, 2);
  EXPECT_EQ(o.Format, TSampleFormat::XI);
  EXPECT_EQ(o.OscShape, 1);
  EXPECT_EQ(ParseRenderOptions({"a", "--outdir", "o", "-j4"}).Jobs, 4);
  EXPECT_EQ(ParseRenderOptions({"a", "--outdir", "o", "--jobs", "3"}).Jobs, 3);
  const auto one = ParseRenderOptions({"a", "--outdir", "o", "--note", "D-5"});
  EXPECT_TRUE(one.Notes.empty());
  ASSERT_TRUE(one.Note);
  EXPECT_EQ(one.Note->Octave, 5);
  EXPECT_EQ(ParseRenderOptions({"a", "--outdir", "o"}).Jobs, std::nullopt);
}

// Each case is a usage error: no input, a missing or empty folder, --outdir with -o, --play or
// --print, batch options with -o, --note with --notes, bad notes or counts, and two inputs with
// one -o file. Parsing throws EUsageError and the command returns 2 with the usage text on err.
TEST(BatchOptions, WrongCommandLinesExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--outdir", "o"},
      {"a", "--outdir"},
      {"a", "--outdir", ""},
      {"a", "--outdir", "o", "-o", "x"},
      {"a", "--outdir", "o", "--play"},
      {"--print", "a", "--outdir", "o"},
      {"a", "-o", "x", "--notes", "C-4"},
      {"a", "-o", "x", "-j", "2"},
      {"a", "--outdir", "o", "--note", "C-4", "--notes", "D-4"},
      {"a", "--outdir", "o", "--notes", "C-6..C-3"},
      {"a", "--outdir", "o", "--notes"},
      {"a", "--outdir", "o", "-j", "0"},
      {"a", "--outdir", "o", "-j"},
      {"a", "--outdir", "o", "-jx"},
      {"a", "b", "-o", "x"},
  };
  for (const auto& args : cases) {
    std::string line;
    for (const auto& a : args) line.append(a).append(1, ' ');
    EXPECT_THROW(ParseRenderOptions(args), EUsageError) << line;
    std::ostringstream out, err;
    EXPECT_EQ(RunRenderCommand(args, out, err), 2) << line;
    EXPECT_NE(err.str().find("\nUsage: wobbletrone-render"), std::string::npos) << line;
  }
}

}  // namespace
