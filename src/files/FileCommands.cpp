/*
 * Carries the menu's file commands from a confirmed dialog to the instrument and sample files.
 * Each click handler runs its dialog, returns on cancel, completes the chosen name with a default
 * extension and stores it back, so the dialog proposes that full name next time. Opening reads
 * into a copy of the engine's instrument and checks its bar values before the engine and the
 * controls take it.
 */
#include "files/FileCommands.h"

#include <algorithm>
#include <span>

#include "files/InstrumentFile.h"
#include "files/WavExport.h"
#include "files/XIExport.h"
#include "ui/Wobbletrone.h"

const char* const InstrumentOpenFilter = "Wobbletrone Instrument File (*.WBT)|*.WBT";
const char* const InstrumentSaveFilter =
    "Wobbletrone Instrument File (*.WBT)|*.WBT|All files (*.*)|*.*";
const char* const SampleFilter =
    "Microsoft Wave (*.WAV)|*.WAV|FastTracker Instrument (*.XI)|*.XI|"
    "RAW 16 Bit Signed Data (*.RAW)|*.RAW";

namespace {
constexpr const char* InstrumentExtension = ".WBT";
}

// A name whose own part starts with a dot counts as having an extension: "songs.v2/lead" becomes
// "songs.v2/lead.WBT", but "lead.old" and ".lead" stay as they are.
std::string WithDefaultExtension(const std::string& FileName, const char* extension) {
  const auto slash = FileName.find_last_of('/');
  const auto ownName = slash == std::string::npos ? 0 : slash + 1;
  if (FileName.find('.', ownName) != std::string::npos) return FileName;
  return FileName + extension;
}

const char* DefaultExtension(TSampleFormat format) {
  switch (format) {
    case TSampleFormat::Wav: return ".WAV";
    case TSampleFormat::XI: return ".XI";
    case TSampleFormat::Raw: return ".RAW";
  }
  // Reached only for a value outside the three enumerators, which then gets no extension at all.
  return "";
}

void OpenInstrumentFile(TWobbletrone& app, const std::string& FileName) {
  // Loading into a copy leaves the engine's instrument untouched when LoadInstrumentFile or
  // CheckBarValues throws.
  TInstrument loaded = app.Engine.Instrument;
  LoadInstrumentFile(FileName, loaded);
  CheckBarValues(loaded);
  app.Engine.Instrument = loaded;
  ApplyInstrument(app, app.Engine.Instrument);
}

void SaveSampleFile(const TEngine& engine, const std::string& FileName, TSampleFormat format) {
  // A negative SampleCount writes no samples, and a count above the buffer is cut to its size:
  // 50000 with a 44100-entry buffer writes 44100.
  const std::size_t count =
      std::min(static_cast<std::size_t>(std::max(engine.SampleCount, 0)), engine.SampleBuffer.size());
  const std::span<const int16_t> samples(engine.SampleBuffer.data(), count);
  switch (format) {
    case TSampleFormat::Wav: SaveWavFile(FileName, samples, engine.SampleRate); break;
    case TSampleFormat::XI: SaveXIFile(FileName, samples, engine.Instrument.InstrName); break;
    case TSampleFormat::Raw: SaveRawFile(FileName, samples); break;
  }
}

void SaveInstrument1Click(TWobbletrone& app, TFileDialog& SaveInstrument) {
  if (!SaveInstrument.Execute()) return;
  // The filter is not consulted: "All files" gets the instrument extension too.
  SaveInstrument.FileName = WithDefaultExtension(SaveInstrument.FileName, InstrumentExtension);
  SaveInstrumentFile(SaveInstrument.FileName, app.Engine.Instrument);
}

void LoadInstrument1Click(TWobbletrone& app, TFileDialog& OpenInstrument) {
  if (!OpenInstrument.Execute()) return;
  OpenInstrument.FileName = WithDefaultExtension(OpenInstrument.FileName, InstrumentExtension);
  OpenInstrumentFile(app, OpenInstrument.FileName);
}

void SaveAsSample1Click(TWobbletrone& app, TFileDialog& SaveSample) {
  if (!SaveSample.Execute()) return;
  // Any other index has no format, so the save is dropped rather than cast to an enumerator that
  // does not exist.
  if (SaveSample.FilterIndex < 1 || SaveSample.FilterIndex > 3) return;
  const auto format = static_cast<TSampleFormat>(SaveSample.FilterIndex);
  SaveSample.FileName = WithDefaultExtension(SaveSample.FileName, DefaultExtension(format));
  SaveSampleFile(app.Engine, SaveSample.FileName, format);
}
