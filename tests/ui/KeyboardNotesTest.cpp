// Keyboard notes: the tracker keys by scan code and by key code, the octave edges, the keys
// that play nothing, and one Preview for each note played.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "UiFakes.h"
#include "engine/NoteTable.h"
#include "ui/Application.h"
#include "ui/KeyboardNotes.h"

namespace {

class KeyboardNotesTest : public ::testing::Test, protected FakeApp {
 protected:
  void ExpectSelection(const std::string& label, float freq, const std::string& key) {
    EXPECT_EQ(form.InstrNote.Caption(), label) << key;
    EXPECT_EQ(NoteLabel(engine.NoteIndex, engine.OctaveIndex), label) << key;
    EXPECT_EQ(engine.Instrument.NoteFreq, freq) << key;
  }
};

TKeyPress Scan(uint32_t scanCode, int keyCode = 0) { return {scanCode, keyCode, false, false}; }
TKeyPress Code(int keyCode) { return {0, keyCode, false, false}; }

struct TKeyCase {
  TKeyPress key;
  const char* label;  // played from C-4
  float freq;
};

// Every note key by its X11 key code, with the key code a French (AZERTY) layout gives the
// same place; and the key codes alone, as a platform without scan codes delivers them.
const TKeyCase KeyCases[] = {
    {Scan(52, 'W'), "C-4", 262}, {Scan(39, 'S'), "C#4", 277}, {Scan(53, 'X'), "D-4", 294},
    {Scan(40, 'D'), "D#4", 311}, {Scan(54, 'C'), "E-4", 330}, {Scan(55, 'V'), "F-4", 349},
    {Scan(42, 'G'), "F#4", 370}, {Scan(56, 'B'), "G-4", 392}, {Scan(43, 'H'), "G#4", 415},
    {Scan(57, 'N'), "A-4", 440}, {Scan(44, 'J'), "A#4", 466}, {Scan(58, ','), "B-4", 494},
    {Scan(24, 'A'), "C-5", 524}, {Scan(11, 0xC9), "C#5", 554}, {Scan(25, 'Z'), "D-5", 588},
    {Scan(12, '"'), "D#5", 622}, {Scan(26, 'E'), "E-5", 660}, {Scan(27, 'R'), "F-5", 698},
    {Scan(14, '('), "F#5", 740}, {Scan(28, 'T'), "G-5", 784}, {Scan(15, '-'), "G#5", 830},
    {Scan(29, 'Y'), "A-5", 880}, {Scan(16, 0xC8), "A#5", 932}, {Scan(30, 'U'), "B-5", 988},
    {Scan(31, 'I'), "C-6", 1048}, {Scan(18, 0xC7), "C#6", 1108}, {Scan(32, 'O'), "D-6", 1176},
    {Scan(19, 0xC0), "D#6", 1244}, {Scan(33, 'P'), "E-6", 1320},
    {Code('Z'), "C-4", 262}, {Code('S'), "C#4", 277}, {Code('M'), "B-4", 494}, {Code('Q'), "C-5", 524},
    {Code('2'), "C#5", 554}, {Code('W'), "D-5", 588}, {Code('7'), "A#5", 932}, {Code('U'), "B-5", 988},
    {Code('I'), "C-6", 1048}, {Code('0'), "D#6", 1244}, {Code('P'), "E-6", 1320},
};

std::string Describe(const TKeyPress& key) {
  return "scan code " + std::to_string(key.ScanCode) + ", key code " + std::to_string(key.KeyCode);
}

TEST_F(KeyboardNotesTest, EachKeySelectsItsNoteAsTheButtonsWouldAndPreviewsOnce) {
  size_t previews = 0;
  for (const TKeyCase& c : KeyCases) {
    SelectNote(engine, form, 0, 4);
    EXPECT_TRUE(form.NoteKeyDown(c.key)) << Describe(c.key);
    ExpectSelection(c.label, c.freq, Describe(c.key));
    // One Preview: rendered at the new note, drawn, queued, with the hourglass meanwhile.
    ASSERT_EQ(waveOut.Played.size(), ++previews) << Describe(c.key);
    EXPECT_EQ(paintBox.Draws, static_cast<int>(previews));
    EXPECT_EQ(waveOut.Played.back().size(), static_cast<size_t>(engine.SampleCount) * 2);
    EXPECT_EQ(std::memcmp(waveOut.Played.back().data(), engine.SampleBuffer.data(), engine.SampleCount * 2), 0);
  }
  EXPECT_EQ(screen.Cursors.size(), 2 * previews);
}

TEST_F(KeyboardNotesTest, ThePreviewSoundsTheNewNote) {
  form.OscRGroup.SetItemIndex(1);
  form.NoteKeyDown(Scan(57));
  const std::vector<char> atA4 = waveOut.Played.back();
  SelectNote(engine, form, 9, 4);
  form.PreviewClick();
  EXPECT_EQ(waveOut.Played.back(), atA4);
  form.NoteKeyDown(Scan(52));  // C-4
  EXPECT_NE(waveOut.Played.back(), atA4);
}

TEST_F(KeyboardNotesTest, RowsAboveOctaveTenPlayNothing) {
  const struct {
    int octave;
    TKeyPress key;
    const char* label;  // empty: nothing happens
    float freq;
  } cases[] = {
      {9, Scan(24), "C-10", 16768}, {9, Scan(30), "B-10", 31616}, {9, Scan(52), "C-9", 8384},
      {9, Scan(31), "", 0},         {9, Scan(33), "", 0},         {9, Code('I'), "", 0},
      {10, Scan(52), "C-10", 16768}, {10, Scan(58), "B-10", 31616}, {10, Code('M'), "B-10", 31616},
      {10, Scan(24), "", 0},         {10, Scan(11), "", 0},         {10, Code('U'), "", 0},
      {8, Scan(33), "E-10", 21120},
  };
  for (const auto& c : cases) {
    SelectNote(engine, form, 5, c.octave);
    const float before = engine.Instrument.NoteFreq;
    const size_t previews = waveOut.Played.size();
    EXPECT_TRUE(form.NoteKeyDown(c.key)) << Describe(c.key);  // still a note key: kept from other uses
    if (*c.label) {
      ExpectSelection(c.label, c.freq, Describe(c.key));
      EXPECT_EQ(waveOut.Played.size(), previews + 1);
    } else {
      ExpectSelection(NoteLabel(5, c.octave), before, Describe(c.key));
      EXPECT_EQ(waveOut.Played.size(), previews);
    }
  }
}

TEST_F(KeyboardNotesTest, ShortcutsRepeatsOtherKeysAndTheMenuSwitchPlayNothing) {
  const struct {
    TKeyPress key;
    bool taken;
    bool notesOn;
  } cases[] = {
      {{52, 'Z', true, false}, false, true},   // Ctrl+Z, Alt+Z: shortcuts
      {{0, 'Q', true, false}, false, true},
      {{52, 'Z', false, true}, true, true},    // a held key repeating: kept, silent
      {Scan(38, 'A'), false, true},            // A, L, Space, F5: no note keys
      {Scan(46, 'L'), false, true},
      {Scan(65, ' '), false, true},
      {Code('A'), false, true},
      {Code(0x01000034), false, true},
      {Scan(52, 'Z'), false, false},           // Play > Keyboard Notes off
      {Code('Q'), false, false},
  };
  for (const auto& c : cases) {
    if (form.KeyboardNotes1.Checked() != c.notesOn) form.KeyboardNotes1Click();
    EXPECT_EQ(form.NoteKeyDown(c.key), c.taken) << Describe(c.key);
    ExpectSelection("C-4", 262, Describe(c.key));
  }
  EXPECT_TRUE(waveOut.Played.empty());
  EXPECT_EQ(paintBox.Draws, 0);
}

TEST_F(KeyboardNotesTest, TheRowsStayInPlaceWhileTheUpperOnesArePlayed) {
  const struct {
    TKeyPress key;
    const char* label;
  } melody[] = {{Scan(24), "C-5"}, {Scan(24), "C-5"}, {Scan(52), "C-4"}, {Scan(33), "E-6"},
                {Scan(58), "B-4"}, {Scan(30), "B-5"}};
  for (const auto& step : melody) {
    form.NoteKeyDown(step.key);
    EXPECT_EQ(form.InstrNote.Caption(), step.label);
  }
  EXPECT_EQ(form.KeyboardOctave(), 4);
  // Any other change of the selection puts the rows at the octave it shows.
  form.IncNoteClick();  // B-5 -> C-5
  EXPECT_EQ(form.KeyboardOctave(), 5);
  form.NoteKeyDown(Scan(52));
  EXPECT_EQ(form.InstrNote.Caption(), "C-5");
  form.NoteKeyDown(Scan(24));  // C-6, from octave 5
  form.DecOctaveClick();
  form.IncOctaveClick();  // back at C-6, but by the buttons
  EXPECT_EQ(form.KeyboardOctave(), 6);
  form.NoteKeyDown(Scan(40));  // D#6, from octave 6
  form.NewInstrument1Click();
  EXPECT_EQ(form.InstrNote.Caption(), "C-4");
  EXPECT_EQ(form.KeyboardOctave(), 4);
}

TEST_F(KeyboardNotesTest, EachKeyboardNoteIsOneUndoStep) {
  form.NoteKeyDown(Scan(24));  // C-5
  form.NoteKeyDown(Scan(24));  // the same note again changes nothing: no step
  form.NoteKeyDown(Scan(57));
  EXPECT_EQ(form.UndoHistory.UndoCount(), 2u);
  EXPECT_EQ(form.UndoHistory.UndoCaption(), "&Undo Keyboard Note");
  form.Undo1Click();
  ExpectSelection("C-5", 524, "undo");
  EXPECT_EQ(form.KeyboardOctave(), 5);  // the rows follow the selection undo brought back
  form.Undo1Click();
  ExpectSelection("C-4", 262, "undo");
  form.Redo1Click();
  ExpectSelection("C-5", 524, "redo");
  EXPECT_EQ(waveOut.Played.size(), 3u);  // undo and redo do not preview
}

TEST_F(KeyboardNotesTest, KeyboardNoteSelectsAndPreviewsWithoutAKey) {
  form.KeyboardNote(10, 10);
  ExpectSelection("A#10", 29824, "A#10");
  EXPECT_EQ(waveOut.Played.size(), 1u);
}

TEST(KeyNote, ScanCodeDecidesAndKeyCodeStandsInOnlyWithoutOne) {
  EXPECT_EQ(NoteKeySemitones(52, 'Q'), 0);   // the place of Z, whatever the layout calls it
  EXPECT_EQ(NoteKeySemitones(0, 'Q'), 12);
  EXPECT_EQ(NoteKeySemitones(38, 'Z'), std::nullopt);  // a scan code that is no note key
  EXPECT_EQ(NoteKeySemitones(0, 'z'), std::nullopt);   // key codes are the uppercase ones
  EXPECT_EQ(NoteKeySemitones(0, 0), std::nullopt);
  for (int semitones = 0; semitones <= 28; ++semitones) {
    const uint32_t scanCodes[] = {52, 39, 53, 40, 54, 55, 42, 56, 43, 57, 44, 58, 24, 11, 25,
                                  12, 26, 27, 14, 28, 15, 29, 16, 30, 31, 18, 32, 19, 33};
    const auto note = KeyNote(scanCodes[semitones], 0, 3);
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(note->Note, semitones % 12);
    EXPECT_EQ(note->Octave, 3 + semitones / 12);
  }
  EXPECT_EQ(KeyNote(33, 0, 9), std::nullopt);
  EXPECT_EQ(KeyNote(33, 0, 8)->Octave, 10);
}

}  // namespace
