/*
 * Runs the wobbletrone-render command: it parses the arguments, then answers help, version or
 * --print, or hands --outdir to the batch renderer. Otherwise it builds one headless program,
 * prepares its instrument, and renders, saves or plays the sample. Usage errors give status 2, and
 * every other failure gives one line on err and status 1. Text meant for stdout goes through
 * WriteOutput, so a failed write fails the command.
 */
#include "cli/RenderCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ostream>

#include "ProgramVersion.h"
#include "cli/BatchRender.h"
#include "cli/Headless.h"
#include "cli/SoundPlayback.h"
#include "cli/TerminalProgress.h"
#include "engine/Renderer.h"
#include "files/InOutError.h"
#include "files/InstrumentFile.h"
#include "files/SampleFile.h"
#include "ui/Application.h"
#include "ui/Generators.h"
#include "ui/SeededRandom.h"

namespace {

// Shows the field's full size, so a name "Hi" in a 4-byte zero-padded field reads "Hi\x00\x00". A
// '"' or '\' gets a backslash in front, and any byte outside printable ASCII becomes \xHH.
std::string Quoted(const char* text, std::size_t size) {
  std::string quoted = "\"";
  for (std::size_t i = 0; i < size; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      quoted += static_cast<char>(c);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      quoted += escaped;
    }
  }
  return quoted + "\"";
}

// The shortest text that reads back as the same float; "nan" and "inf" as such.
std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// Writes text and flushes it; output that cannot be written (a closed pipe gives
// "I/O error 32") fails the command like a file would.
void WriteOutput(std::ostream& out, const std::string& text) {
  // errno is cleared first, so a failure reports this write's error and not a leftover one. A
  // stream that fails without setting errno is reported as EIO.
  errno = 0;
  out << text << std::flush;
  if (!out) RaiseInOutError(errno != 0 ? errno : EIO, "/dev/stdout");
}

}  // namespace

void StepToNote(TWobbletrone& app, TNoteChoice note) { app.MainForm.SelectNote(note.Note, note.Octave); }

void StartSound(TWobbletrone& app, TSoundStart start, uint64_t seed) {
  switch (start.Action) {
    case TSoundStart::Generate: GenerateSound(app.MainForm, start.Kind, seed); break;
    case TSoundStart::Randomize: RandomizeSound(app.MainForm, seed); break;
    case TSoundStart::Mutate: MutateSound(app.MainForm, seed); break;
  }
}

void PrepareInstrument(TWobbletrone& app, const TRenderOptions& options) {
  // The steps run in the order the help text promises: the file is opened first, so that the start
  // acts on it, and name, note and shapes follow.
  if (options.Instrument) app.MainForm.OpenInstrumentFile(*options.Instrument);
  // RunRenderCommand draws and reports a seed before this call whenever Start is set, so 0 is only
  // a fallback.
  if (options.Start) StartSound(app, *options.Start, options.Seed.value_or(0));
  if (options.Name) app.MainForm.TakeName(*options.Name);
  if (options.Note) StepToNote(app, *options.Note);
  if (options.OscShape) app.MainForm.OscRGroup.SetItemIndex(*options.OscShape);
  if (options.LFOShape) app.MainForm.LFORGroup.SetItemIndex(*options.LFOShape);
  // A length from a file may lie beyond what the settings dialog offers.
  const int32_t length = std::clamp(app.Engine.Instrument.InstrLength, 0, LongestInstrumentLength);
  AllocateSampleBuffer(app.Engine, SampleCountFor(length));
}

std::string InstrumentListing(const TInstrument& instr) {
  std::string text;
  // Each name is padded to 13 columns, so "InstrLength" is followed by two spaces and "Amp1" by
  // nine.
  auto line = [&](const char* name, const std::string& value) {
    text += name;
    text += std::string(13 - std::string(name).size(), ' ');
    text += value;
    text += '\n';
  };
  auto number = [](auto value) { return std::to_string(value); };
  line("InstrName", Quoted(instr.InstrName, sizeof instr.InstrName));
  line("InstrLength", number(instr.InstrLength));
  line("CurFreq", FloatText(instr.CurFreq));
  line("NoteFreq", FloatText(instr.NoteFreq));
  line("LFOFreq", FloatText(instr.LFOFreq));
  line("Reserved1", FloatText(instr.Reserved1));
  line("Amp1", FloatText(instr.Amp1));
  line("Amp2", FloatText(instr.Amp2));
  line("OscShape", number(instr.OscShape));
  line("Reserved2", number(instr.Reserved2));
  line("LFOShape", number(instr.LFOShape));
  line("Reserved3", number(instr.Reserved3));
  line("SweepBegin", number(instr.SweepBegin));
  line("SweepEnd", number(instr.SweepEnd));
  line("SweepTime", number(instr.SweepTime));
  line("LFOPower", number(instr.LFOPower));
  line("Reserved4", number(instr.Reserved4));
  line("VolEnvelope", number(instr.VolEnvelope));
  line("Reserved5", number(instr.Reserved5));
  line("Attack", number(instr.Attack));
  line("Decay", number(instr.Decay));
  line("FilterKind", number(instr.FilterKind));
  line("FilterSync", number(instr.FilterSync));
  line("FilterValue", number(instr.FilterValue));
  line("Overdrive", number(instr.Overdrive));
  line("Reserved6", number(instr.Reserved6[0]) + " " + number(instr.Reserved6[1]) + " " +
                        number(instr.Reserved6[2]));
  return text;
}

int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  TRenderOptions options;
  try {
    // A usage error prints the usage text and returns 2 before any other work.
    options = ParseRenderOptions(args);
  } catch (const EUsageError& e) {
    err << RenderProgramName << ": " << e.what() << "\n" << RenderUsage;
    return 2;
  }
  try {
    if (options.Help) {
      WriteOutput(out, RenderHelp);
      return 0;
    }
    if (options.Version) {
      WriteOutput(out, std::string(RenderProgramName) + " " + ProgramVersion + "\n");
      return 0;
    }
    if (options.Print) {
      TInstrument instr{};
      LoadInstrumentFile(*options.Print, instr);
      WriteOutput(out, InstrumentListing(instr));
      return 0;
    }
    // Batch mode returns its own status. Its options cannot carry a start, so no seed is drawn for
    // it.
    if (options.OutDir) return RunBatchRender(options, err);
    // The drawn seed goes to err so that the same sound can be made again with --seed.
    if (options.Start && !options.Seed) {
      options.Seed = FreshSeed();
      err << RenderProgramName << ": seed " << *options.Seed << "\n";
    }
    THeadlessWavePlayer waveOut;
    THeadlessScreen screen;
    TWobbletrone app(waveOut, screen, HeadlessBackground);
    PrepareInstrument(app, options);
    // The record is saved before any render, so --save-instrument alone returns 0 at the next line
    // without rendering.
    if (options.SaveInstrument) SaveInstrumentFile(*options.SaveInstrument, app.Engine.Instrument);
    if (!options.Output && !options.Play) return 0;
    TTerminalProgress progress(stderr, isatty(STDERR_FILENO) == 1);
    RenderSample(app.Engine, app.Display, progress);
    if (options.Output) SaveSampleFile(app.Engine, *options.Output, OutputFormat(options));
    // Without a sound device the sound output has already said why, in one line.
    if (options.Play && !PlaySample(app.Engine)) return 1;
  } catch (...) {
    // An exception of any type becomes one line from FailureText, ending in a full stop, and
    // status 1.
    err << RenderProgramName << ": " << FailureText(std::current_exception()) << ".\n";
    return 1;
  }
  return 0;
}
