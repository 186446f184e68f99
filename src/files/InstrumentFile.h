#pragma once
// The instrument file: the 96 bytes of TInstrument, no header.
#include <string>

#include "engine/Instrument.h"

// Writes the 96 bytes of Instr; an existing file is replaced only when all were written.
void SaveInstrumentFile(const std::string& FileName, TInstrument Instr);
// Reads the first 96 bytes into Instr, which changes only when all 96 were read.
// The file is opened for reading only.
void LoadInstrumentFile(const std::string& FileName, TInstrument& Instr);
