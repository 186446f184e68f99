#pragma once
// The instrument file (the 96 bytes of TInstrument) and bringing the controls into
// line with a loaded instrument.
#include <string>

#include "engine/Instrument.h"

class TWobbletrone;

// Writes the 96 bytes of Instr; an existing file is replaced only when all were written.
void SaveInstrumentFile(const std::string& FileName, TInstrument Instr);
// Reads the first 96 bytes into Instr, which changes only when all 96 were read.
// The file is opened for reading only.
void LoadInstrumentFile(const std::string& FileName, TInstrument& Instr);
// Raises EInvalidOp when LFOFreq x 10, Amp1 or Amp2 has no bar position (not a number,
// infinite, or outside the 32-bit range once rounded).
void CheckBarValues(const TInstrument& Instr);
// Sets the controls of the main window and of the two editing dialogs from Instr;
// their handlers write the values back. Checks the bar values first, so a record
// that fails changes no control.
void ApplyInstrument(TWobbletrone& app, TInstrument Instr);
