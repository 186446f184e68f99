#pragma once
// wobbletrone-render's work: the program as it starts, an instrument opened as Open
// Instrument does, note and shapes chosen through their controls, a render as
// Preview does and an export as Save As Sample does.
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/RenderOptions.h"
#include "engine/Instrument.h"
#include "engine/Progress.h"

class TWobbletrone;

constexpr const char* RenderProgramName = "wobbletrone-render";
constexpr int32_t LongestInstrumentLength = 625000;  // ms, the settings dialog's longest

// Presses the note and octave buttons from the current selection until it is note;
// the instrument's pitch is the table's for that note even when no step was needed.
void StepToNote(TWobbletrone& app, TNoteChoice note);
// Generates, randomizes or mutates the instrument from seed as the Edit menu does.
void StartSound(TWobbletrone& app, TSoundStart start, uint64_t seed);
// Opens the instrument, starts the sound from the seed, names it, steps to the note,
// chooses the shapes and sizes the sample.
void PrepareInstrument(TWobbletrone& app, const TRenderOptions& options);
// Every field of a record, one "Name value" per line.
std::string InstrumentListing(const TInstrument& instr);

// Runs the command line; returns the exit status: 0 done, 1 failed, 2 usage error.
int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
