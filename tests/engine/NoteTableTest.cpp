/*
 * Tests the note table and the note selection: the layout and values of the frequency table, the
 * note labels, the wrapping steps, direct selection, the exact lookup of a frequency, and the
 * display of a loaded note. A test sets the selection through Select or SelectNote, runs a step,
 * and then checks the note index, octave index, caption and NoteFreq together through
 * ExpectSelection.
 */
#include "engine/NoteTable.h"

#include <gtest/gtest.h>

#include <limits>

#include "EngineFakes.h"

namespace {

// Hz, notes C..B down, octaves 0..10 across.
constexpr uint16_t Expected[12][11] = {
    {16, 32, 65, 131, 262, 524, 1048, 2096, 4192, 8384, 16768},
    {17, 34, 69, 138, 277, 554, 1108, 2216, 4432, 8864, 17728},
    {18, 36, 73, 147, 294, 588, 1176, 2352, 4704, 9408, 18816},
    {19, 38, 77, 155, 311, 622, 1244, 2488, 4976, 9952, 19904},
    {20, 41, 82, 165, 330, 660, 1320, 2640, 5280, 10560, 21120},
    {21, 43, 87, 174, 349, 698, 1396, 2792, 5584, 11168, 22336},
    {23, 46, 92, 185, 370, 740, 1480, 2960, 5920, 11840, 23680},
    {24, 49, 98, 196, 392, 784, 1568, 3136, 6272, 12544, 25088},
    {25, 51, 103, 207, 415, 830, 1660, 3320, 6640, 13280, 26560},
    {27, 55, 110, 220, 440, 880, 1760, 3520, 7040, 14080, 28160},
    {29, 58, 116, 233, 466, 932, 1864, 3728, 7456, 14912, 29824},
    {30, 61, 123, 247, 494, 988, 1976, 3952, 7904, 15808, 31616},
};

// All 132 entries are checked by direct index and through FreqOf. For example, index 9 * 11 + 4 is
// A-4, 440 Hz.
TEST(BuildFreqTable, FillsEveryEntryAtNoteTimes11PlusOctave) {
  TFreqTable table{};
  BuildFreqTable(table);
  for (int n = 0; n < 12; ++n)
    for (int o = 0; o < 11; ++o) {
      EXPECT_EQ(table[n * 11 + o], Expected[n][o]) << NoteLabel(n, o);
      EXPECT_EQ(FreqOf(table, n, o), Expected[n][o]);
    }
}

// A natural note is padded with '-' to two characters, and the octave follows unpadded, so octave
// 10 gives a four-character label such as "A#10".
TEST(NoteLabel, NameAndUnpaddedOctave) {
  EXPECT_EQ(NoteLabel(0, 4), "C-4");
  EXPECT_EQ(NoteLabel(6, 6), "F#6");
  EXPECT_EQ(NoteLabel(10, 10), "A#10");
  EXPECT_EQ(NoteLabel(11, 10), "B-10");
  EXPECT_EQ(NoteLabel(1, 0), "C#0");
  const char* names[] = {"C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"};
  for (int n = 0; n < 12; ++n) EXPECT_STREQ(NoteNames[n], names[n]);
}

struct Selection {
  int note, octave;
  const char* caption;
  float freq;
};

// Sets the indices and the caption directly and leaves NoteFreq alone, so a test can start at any
// note without running a step.
void Select(StartedEngine& s, int note, int octave) {
  s.Engine.NoteIndex = static_cast<uint8_t>(note);
  s.Engine.OctaveIndex = static_cast<uint8_t>(octave);
  s.Window.InstrNote = NoteLabel(note, octave);
}

void ExpectSelection(const StartedEngine& s, const Selection& want) {
  EXPECT_EQ(s.Engine.NoteIndex, want.note);
  EXPECT_EQ(s.Engine.OctaveIndex, want.octave);
  EXPECT_EQ(s.Window.InstrNote, want.caption);
  EXPECT_EQ(s.Engine.Instrument.NoteFreq, want.freq);
}

// Notes wrap within 0..11 and octaves within 0..10, with no carry between them: B-4 up gives C-4,
// not C-5. Each step takes NoteFreq from the table, so octave 10 up to A-0 gives 27.
TEST(NoteSteps, WrapWithoutCarryOrBorrow) {
  using Step = void (*)(TEngine&, IEngineControls&);
  struct Case {
    Step step;
    int note, octave;
    Selection after;
  };
  const Case cases[] = {
      {StepNoteUp, 11, 4, {0, 4, "C-4", 262.0f}},
      {StepNoteDown, 0, 4, {11, 4, "B-4", 494.0f}},
      {StepOctaveUp, 9, 10, {9, 0, "A-0", 27.0f}},
      {StepOctaveDown, 0, 0, {0, 10, "C-10", 16768.0f}},
      {StepOctaveUp, 8, 9, {8, 10, "G#10", 26560.0f}},
      {StepOctaveUp, 1, 10, {1, 0, "C#0", 17.0f}},
      {StepNoteUp, 2, 3, {3, 3, "D#3", 155.0f}},
  };
  for (const Case& c : cases) {
    StartedEngine s;
    Select(s, c.note, c.octave);
    c.step(s.Engine, s.Window);
    ExpectSelection(s, c.after);
  }
}

// NoteFreq is preset to the F-7 table entry, so a full round has to end on the very same four
// values.
TEST(NoteSteps, AFullRoundReturnsToTheStart) {
  StartedEngine s;
  Select(s, 5, 7);
  s.Engine.Instrument.NoteFreq = 2792.0f;
  for (int i = 0; i < 12; ++i) StepNoteUp(s.Engine, s.Window);
  ExpectSelection(s, {5, 7, "F-7", 2792.0f});
  for (int i = 0; i < 12; ++i) StepNoteDown(s.Engine, s.Window);
  ExpectSelection(s, {5, 7, "F-7", 2792.0f});
  for (int i = 0; i < 11; ++i) StepOctaveUp(s.Engine, s.Window);
  ExpectSelection(s, {5, 7, "F-7", 2792.0f});
  for (int i = 0; i < 11; ++i) StepOctaveDown(s.Engine, s.Window);
  ExpectSelection(s, {5, 7, "F-7", 2792.0f});
}

// The caption and NoteFreq are set to unrelated values first, so SelectNote must overwrite both.
TEST(SelectNote, SetsBothIndicesTheFrequencyAndTheCaptionTogether) {
  const Selection cases[] = {
      {0, 4, "C-4", 262.0f}, {9, 0, "A-0", 27.0f}, {1, 10, "C#10", 17728.0f},
      {11, 10, "B-10", 31616.0f}, {6, 3, "F#3", 185.0f},
  };
  for (const Selection& c : cases) {
    StartedEngine s;
    s.Window.InstrNote = "Zz7";  // whatever the caption showed before
    s.Engine.Instrument.NoteFreq = 1000.5f;
    SelectNote(s.Engine, s.Window, c.note, c.octave);
    ExpectSelection(s, c);
  }
}

// The octave digit comes from OctaveIndex while the name comes from the caption: from index 4,
// "Zz7" becomes "Zz5" on the way up, and "Zz4" on the way back down.
TEST(NoteSteps, OctaveStepsKeepTheNameTheCaptionShows) {
  StartedEngine s;
  s.Window.InstrNote = "Zz7";  // the octave steps take the name from the caption
  StepOctaveUp(s.Engine, s.Window);
  EXPECT_EQ(s.Window.InstrNote, "Zz5");
  StepOctaveDown(s.Engine, s.Window);
  EXPECT_EQ(s.Window.InstrNote, "Zz4");
}

// The step goes on from NoteIndex 0, so the off-table 1000.5 is replaced by the table's 277 for
// C#4.
TEST(NoteSteps, AfterALoadedFrequencyTheNextStepUsesTheTable) {
  StartedEngine s;
  s.Engine.Instrument.NoteFreq = 1000.5f;
  StepNoteUp(s.Engine, s.Window);
  ExpectSelection(s, {1, 4, "C#4", 277.0f});
}

// Every entry of the table leads back to its own note and octave; nothing else does.
TEST(NoteOfFreq, FindsExactlyTheTablesEntries) {
  // Only exact table values match. 261.99998 misses 262, 31617 lies above the highest entry, and
  // zero, negatives, NaN and infinity find nothing.
  TFreqTable table{};
  BuildFreqTable(table);
  for (int n = 0; n < 12; ++n)
    for (int o = 0; o < 11; ++o) {
      const auto found = NoteOfFreq(table, static_cast<float>(Expected[n][o]));
      ASSERT_TRUE(found.has_value()) << NoteLabel(n, o);
      EXPECT_EQ(found->Note, n);
      EXPECT_EQ(found->Octave, o);
    }
  for (float freq : {441.0f, 262.5f, 261.99998f, 0.0f, -262.0f, 31617.0f, std::numeric_limits<float>::quiet_NaN(),
                     std::numeric_limits<float>::infinity()})
    EXPECT_FALSE(NoteOfFreq(table, freq).has_value()) << freq;
}

// ShowLoadedNote moves the indices and the caption but keeps the record's pitch, so a later step
// works from the shown note.
TEST(ShowLoadedNote, SetsTheSelectionAndCaptionButNotTheInstrumentsPitch) {
  StartedEngine s;
  s.Engine.Instrument.NoteFreq = 31616.0f;
  ShowLoadedNote(s.Engine, s.Window, {11, 10});
  ExpectSelection(s, {11, 10, "B-10", 31616.0f});
  s.Engine.Instrument.NoteFreq = 1000.5f;
  ShowLoadedNote(s.Engine, s.Window, {9, 4});
  ExpectSelection(s, {9, 4, "A-4", 1000.5f});  // the pitch is not the selection's
  StepNoteUp(s.Engine, s.Window);              // steps on from the selected note
  ExpectSelection(s, {10, 4, "A#4", 466.0f});
}

}  // namespace
