/*
 * The file dialogs' filter strings, as description|pattern pairs, and the extension helpers
 * applied to a chosen name.
 */
#include "ui/FileDialog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

const char* const InstrumentOpenFilter = "Wobbletrone Instrument File (*.WBT)|*.WBT";
const char* const InstrumentSaveFilter =
    "Wobbletrone Instrument File (*.WBT)|*.WBT|All files (*.*)|*.*";
const char* const SampleFilter =
    "Microsoft Wave (*.WAV)|*.WAV|FastTracker Instrument (*.XI)|*.XI|"
    "RAW 16 Bit Signed Data (*.RAW)|*.RAW";

const char* const InstrumentExtension = ".WBT";

const char* DefaultExtension(TSampleFormat format) {
  switch (format) {
    case TSampleFormat::Wav: return ".WAV";
    case TSampleFormat::XI: return ".XI";
    case TSampleFormat::Raw: return ".RAW";
  }
  // Reached only for a value outside the three formats, which then adds no extension.
  return "";
}

std::string WithDefaultExtension(const std::string& FileName, const char* extension) {
  const auto slash = FileName.find_last_of('/');
  const auto ownName = slash == std::string::npos ? 0 : slash + 1;
  // Only a dot in the last path element counts: "a.b/song" gets the extension, "song.v2" is kept
  // as it is.
  if (FileName.find('.', ownName) != std::string::npos) return FileName;
  return FileName + extension;
}

bool HasInstrumentExtension(const std::string& FileName) {
  // Case does not matter, so "x.wbt" matches; a name without a dot has an empty extension and
  // gives false.
  std::string extension = std::filesystem::path(FileName).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == InstrumentExtension;
}
