/*
 * Holds the note frequency table and turns note and octave picks into engine state. BuildFreqTable
 * fills a flat table indexed note * FreqOctaves + octave, which FreqOf and NoteOfFreq read back.
 * SelectNote and the four steps go through Select, which takes NoteFreq from the table, so the
 * table must be built before any of them runs. Note steps rebuild the caption from NoteNames,
 * while octave steps reuse the name the caption already shows.
 */
#include "engine/NoteTable.h"

const std::array<const char*, 12> NoteNames = {"C-", "C#", "D-", "D#", "E-", "F-",
                                               "F#", "G-", "G#", "A-", "A#", "B-"};

namespace {

constexpr int BaseOctave = 4;
constexpr std::array<uint16_t, FreqNotes> BaseFreqs = {262, 277, 294, 311, 330, 349,
                                                       370, 392, 415, 440, 466, 494};

uint16_t& Entry(TFreqTable& table, int note, int octave) { return table[note * FreqOctaves + octave]; }

// Index first, then NoteFreq from the table, then the caption.
void Select(TEngine& engine, IEngineControls& controls, int note, int octave, const std::string& caption) {
  engine.NoteIndex = static_cast<uint8_t>(note);
  engine.OctaveIndex = static_cast<uint8_t>(octave);
  // NoteFreq is read through the indices stored just above, so they must be set first.
  engine.Instrument.NoteFreq = static_cast<float>(FreqOf(engine.FreqTable, engine.NoteIndex, engine.OctaveIndex));
  controls.SetNoteCaption(caption);
}

// The octave steps keep the note name the caption shows and replace the number.
std::string OctaveCaption(const IEngineControls& controls, int octave) {
  // Stepping up from "A#4" gives "A#5". A caption shorter than two characters is kept whole.
  return controls.NoteCaption().substr(0, 2) + std::to_string(octave);
}

}  // namespace

void BuildFreqTable(TFreqTable& table) {
  // Octave 4 takes the fixed base values and the other octaves follow from their neighbours: A's
  // 440 gives 220, 110, 55 and 27 below it, and 880 above.
  for (int n = 0; n < FreqNotes; ++n) Entry(table, n, BaseOctave) = BaseFreqs[n];
  // Lower octaves halve and drop the remainder; higher ones double.
  for (int o = BaseOctave - 1; o >= 0; --o)
    for (int n = 0; n < FreqNotes; ++n) Entry(table, n, o) = Entry(table, n, o + 1) / 2;
  for (int o = BaseOctave + 1; o < FreqOctaves; ++o)
    for (int n = 0; n < FreqNotes; ++n) Entry(table, n, o) = Entry(table, n, o - 1) * 2;
}

uint16_t FreqOf(const TFreqTable& table, int note, int octave) { return table[note * FreqOctaves + octave]; }

std::string NoteLabel(int note, int octave) { return NoteNames[note] + std::to_string(octave); }

// The comparison is exact, so a pitch that is not a table entry gives no choice.
std::optional<TNoteChoice> NoteOfFreq(const TFreqTable& table, float freq) {
  for (int n = 0; n < FreqNotes; ++n)
    for (int o = 0; o < FreqOctaves; ++o)
      if (static_cast<float>(FreqOf(table, n, o)) == freq) return TNoteChoice{n, o};
  return std::nullopt;
}

void ShowLoadedNote(TEngine& engine, IEngineControls& controls, TNoteChoice choice) {
  engine.NoteIndex = static_cast<uint8_t>(choice.Note);
  engine.OctaveIndex = static_cast<uint8_t>(choice.Octave);
  controls.SetNoteCaption(NoteLabel(choice.Note, choice.Octave));
}

void SelectNote(TEngine& engine, IEngineControls& controls, int note, int octave) {
  Select(engine, controls, note, octave, NoteLabel(note, octave));
}

void StepNoteUp(TEngine& engine, IEngineControls& controls) {
  // From B (11), the modulo wraps to C in the same octave.
  SelectNote(engine, controls, (engine.NoteIndex + 1) % FreqNotes, engine.OctaveIndex);
}

void StepNoteDown(TEngine& engine, IEngineControls& controls) {
  // At C, NoteIndex - 1 would be -1, so the wrap to B is chosen explicitly.
  SelectNote(engine, controls, engine.NoteIndex == 0 ? FreqNotes - 1 : engine.NoteIndex - 1, engine.OctaveIndex);
}

void StepOctaveUp(TEngine& engine, IEngineControls& controls) {
  const int octave = (engine.OctaveIndex + 1) % FreqOctaves;
  Select(engine, controls, engine.NoteIndex, octave, OctaveCaption(controls, octave));
}

void StepOctaveDown(TEngine& engine, IEngineControls& controls) {
  // Octave 0 wraps to the highest octave.
  const int octave = engine.OctaveIndex == 0 ? FreqOctaves - 1 : engine.OctaveIndex - 1;
  Select(engine, controls, engine.NoteIndex, octave, OctaveCaption(controls, octave));
}
