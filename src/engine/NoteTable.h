#pragma once
// The note frequency table, the note names and the four note steps.
#include <array>
#include <optional>
#include <string>

#include "engine/Engine.h"

extern const std::array<const char*, 12> NoteNames;  // "C-", "C#", ...

void BuildFreqTable(TFreqTable& table);
uint16_t FreqOf(const TFreqTable& table, int note, int octave);
// NoteNames[note] followed by the octave in decimal ("C-4", "A#10").
std::string NoteLabel(int note, int octave);

// A note and octave of the table.
struct TNoteChoice {
  int Note;    // 0 (C) to 11 (B)
  int Octave;  // 0 to 10
};

// The note and octave whose table entry is exactly freq, if there is one (no two entries
// are equal).
std::optional<TNoteChoice> NoteOfFreq(const TFreqTable& table, float freq);
// Selects a note and octave and shows them in the caption; NoteFreq is left as it is
// (a loaded instrument keeps its own pitch).
void ShowLoadedNote(TEngine& engine, IEngineControls& controls, TNoteChoice choice);
// Selects a note (0..11) and octave (0..10) together: NoteIndex, OctaveIndex, NoteFreq
// and the note caption, as the note buttons do.
void SelectNote(TEngine& engine, IEngineControls& controls, int note, int octave);

// The note steps, wrapping around: each selects the next note or octave.
void StepNoteUp(TEngine& engine, IEngineControls& controls);
void StepNoteDown(TEngine& engine, IEngineControls& controls);
// The octave steps keep the note name the caption shows and replace its number.
void StepOctaveUp(TEngine& engine, IEngineControls& controls);
void StepOctaveDown(TEngine& engine, IEngineControls& controls);
