#pragma once
// The menu's file commands: Save Instrument, Open Instrument and Save As Sample.
#include <string>

#include "engine/Engine.h"
#include "files/FileDialog.h"

class TWobbletrone;

extern const char* const InstrumentOpenFilter;  // "Wobbletrone Instrument File (*.WBT)|*.WBT"
extern const char* const InstrumentSaveFilter;  // the same and "All files (*.*)|*.*"
extern const char* const SampleFilter;          // WAV, XI and RAW, in FilterIndex order 1 to 3

// The sample formats, numbered as the sample filter's items.
enum class TSampleFormat { Wav = 1, XI = 2, Raw = 3 };

// FileName with extension (".WBT") appended when the file's own name, after the
// last '/', holds no '.'; dots in folder names do not count.
std::string WithDefaultExtension(const std::string& FileName, const char* extension);
const char* DefaultExtension(TSampleFormat format);  // ".WAV", ".XI", ".RAW"

// Loads FileName and applies it; nothing changes unless the whole record was read
// and every bar can show its value.
void OpenInstrumentFile(TWobbletrone& app, const std::string& FileName);
// Writes the engine's sample in the format.
void SaveSampleFile(const TEngine& engine, const std::string& FileName, TSampleFormat format);

void SaveInstrument1Click(TWobbletrone& app, TFileDialog& SaveInstrument);
void LoadInstrument1Click(TWobbletrone& app, TFileDialog& OpenInstrument);
void SaveAsSample1Click(TWobbletrone& app, TFileDialog& SaveSample);
