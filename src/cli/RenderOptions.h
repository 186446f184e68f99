#pragma once
// The command line of wobbletrone-render, parsed into what the render needs.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/NoteTable.h"
#include "files/SampleFormat.h"
#include "ui/SoundKinds.h"

extern const char* const RenderUsage;  // the forms of the command line
extern const char* const RenderHelp;   // the forms and every option

// A command line that cannot be used; the program shows the usage and exits with 2.
class EUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// --generate KIND, --randomize or --mutate: a starting point drawn from a seed, as the
// Edit menu's items draw it.
struct TSoundStart {
  enum TAction { Generate, Randomize, Mutate } Action;
  TSoundKind Kind = TSoundKind::Kick;  // for Generate
};

struct TRenderOptions {
  bool Help = false;
  bool Version = false;                    // --version
  std::optional<std::string> Print;        // --print: the instrument file to list
  std::optional<std::string> Instrument;   // none: the start-up instrument
  std::optional<std::string> Output;       // -o
  bool Play = false;                       // --play: play the sample as Preview does
  std::optional<TSampleFormat> Format;     // --format
  std::optional<TNoteChoice> Note;         // --note
  std::optional<int> OscShape, LFOShape;   // --osc, --lfo: radio items 0 to 7
  std::optional<TSoundStart> Start;        // --generate, --randomize, --mutate
  std::optional<uint64_t> Seed;            // --seed; none: a fresh one, reported
  std::optional<std::string> Name;         // --name: the instrument's name
  std::optional<std::string> SaveInstrument;  // --save-instrument: the record the command used
  // Batch rendering: several instruments into a folder.
  std::optional<std::string> OutDir;       // --outdir: batch mode
  std::vector<std::string> Inputs;         // the instrument files of a batch
  std::vector<TNoteChoice> Notes;          // --notes: each instrument at each note
  std::optional<int> Jobs;                 // -j, --jobs: renders at once; none: one per core
};

// Raises EUsageError for an unknown option, a missing or bad value, or a wrong mix.
TRenderOptions ParseRenderOptions(const std::vector<std::string>& args);

// A seed: decimal digits, 0 to 2^64 - 1.
std::optional<uint64_t> SeedNamed(const std::string& text);
// "wav", "xi", "raw" in any case.
std::optional<TSampleFormat> FormatNamed(const std::string& name);
// The output's format: --format, else the output's extension, else WAV.
TSampleFormat OutputFormat(const TRenderOptions& options);
// A note as its label reads ("C-4", "F#6", "A#10"), also without the '-' and in lower case.
std::optional<TNoteChoice> NoteNamed(const std::string& name);
// A note list: notes and ranges separated by commas ("C-4,E-4,G-4", "C-3..C-6",
// "C-3..E-3,G-4"), a range rising from its first note to its last, each note once.
std::optional<std::vector<TNoteChoice>> NoteListNamed(const std::string& list);
// A job count for -j: a whole number from 1 up.
std::optional<int> JobCountNamed(const std::string& text);
// A shape item by number (0 to 7) or caption ("Sine", "Square (SSB)", "square", "PitchSaw").
std::optional<int> ShapeNamed(const std::string& name);
