#pragma once
// TFileDialog: an open or save dialog as the menu's file commands see it. The name and
// the filter are kept from one confirmed use to the next and left unchanged on cancel.
// Beside it the filters the three dialogs are built with and the default-extension rule.
#include <string>

#include "files/SampleFormat.h"

class TFileDialog {
 public:
  explicit TFileDialog(std::string filter) : Filter(std::move(filter)) {}
  virtual ~TFileDialog() = default;
  // Shows the dialog proposing FileName and FilterIndex; on confirm stores the chosen
  // path and filter (1-based) and returns true; on cancel changes nothing and returns false.
  virtual bool Execute() = 0;

  std::string Filter;       // "text|pattern|text|pattern..."
  std::string FileName;     // empty at start
  int FilterIndex = 1;
  std::string InitialDir;   // the folder shown while FileName is empty; empty: the current one
};

extern const char* const InstrumentOpenFilter;  // "Wobbletrone Instrument File (*.WBT)|*.WBT"
extern const char* const InstrumentSaveFilter;  // the same and "All files (*.*)|*.*"
extern const char* const SampleFilter;          // WAV, XI and RAW, in TSampleFormat order 1 to 3

extern const char* const InstrumentExtension;   // ".WBT"
const char* DefaultExtension(TSampleFormat format);  // ".WAV", ".XI", ".RAW"
// FileName with extension appended when the file's own name, after the last '/',
// holds no '.'; dots in folder names do not count.
std::string WithDefaultExtension(const std::string& FileName, const char* extension);
// Whether the file's own name ends in ".WBT", in any case: what a drop on the window takes.
bool HasInstrumentExtension(const std::string& FileName);
