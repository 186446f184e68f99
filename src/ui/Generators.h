#pragma once
// The Edit menu's starting points: an instrument of a kind, every control at random, a
// small random change. Each moves the controls as a user would, so the record, the
// labels and the controls agree, and the same seed gives the same record, in the window
// and on the command line.
#include <cstdint>
#include <string>

#include "ui/SoundKinds.h"

class TMainForm;

// Draws every control from the kind's ranges, and the note, octave and length; names
// the instrument "<kind> <seed>" so the seed can be read back from the name.
void GenerateSound(TMainForm& form, TSoundKind kind, uint64_t seed);
// Every control of the window and the filter selection to a random position in its
// range; the note, the name and the length stay.
void RandomizeSound(TMainForm& form, uint64_t seed);
// Each scroll bar moves with probability 1/2 by up to a tenth of its range (never by 0,
// held at its ends); each shape changes to another with probability 1/10.
void MutateSound(TMainForm& form, uint64_t seed);

std::string GeneratedName(TSoundKind kind, uint64_t seed);  // "Kick 1234"
