#pragma once
// The note frequency table, the note names and the four note steps.
#include <array>
#include <string>

#include "engine/Engine.h"

extern const std::array<const char*, 12> NoteNames;  // "C-", "C#", ...

void BuildFreqTable(TFreqTable& table);
uint16_t FreqOf(const TFreqTable& table, int note, int octave);
// NoteNames[note] followed by the octave in decimal ("C-4", "A#10").
std::string NoteLabel(int note, int octave);

void IncNoteClick(TEngine& engine, IEngineControls& controls);
void DecNoteClick(TEngine& engine, IEngineControls& controls);
void IncOctaveClick(TEngine& engine, IEngineControls& controls);
void DecOctaveClick(TEngine& engine, IEngineControls& controls);
