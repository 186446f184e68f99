#include "cli/RenderOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/NoteTable.h"
#include "engine/WaveTables.h"

// The forms of the command line, shared by the usage and the help text.
#define RENDER_SYNOPSIS \
    "Usage: wobbletrone-render [INSTRUMENT.WBT] [-o OUTPUT] [--play] [--format wav|xi|raw]\n" \
    "                          [--note NOTE] [--osc SHAPE] [--lfo SHAPE]\n" \
    "       wobbletrone-render INSTRUMENT.WBT... --outdir FOLDER [--format wav|xi|raw]\n" \
    "                          [--notes NOTES] [-j N] [--note NOTE] [--osc SHAPE] [--lfo SHAPE]\n" \
    "       wobbletrone-render --print INSTRUMENT.WBT\n"

const char* const RenderUsage =
    RENDER_SYNOPSIS
    "       wobbletrone-render --help | --version\n";

const char* const RenderHelp =
    RENDER_SYNOPSIS
    "\n"
    "Renders an instrument (the start-up instrument when none is given) as Preview\n"
    "does, then exports the sample as Save As Sample does (-o), plays it as Preview\n"
    "does (--play), or both.\n"
    "\n"
    "  -o, --output OUTPUT  the sample file to write\n"
    "  --play               play the sample on the default sound device, after writing\n"
    "                       OUTPUT if given; exits 1 when there is no sound device\n"
    "  --format FORMAT      wav, xi or raw; else OUTPUT's extension, else wav\n"
    "  --note NOTE          the note to render at, as the note label reads: C-4, F#6, A#10\n"
    "  --osc SHAPE          the oscillator shape, by number 0-7 or caption: None, Sine,\n"
    "                       Square, Saw Tooth, Triangular, Smoothed Saw Tooth, Zero Peak,\n"
    "                       Pitch Saw\n"
    "  --lfo SHAPE          the LFO shape, the same way\n"
    "  --outdir FOLDER      render every INSTRUMENT.WBT given into FOLDER (made if\n"
    "                       missing), each as NAME.wav (.xi, .raw); a failing one is\n"
    "                       reported and the others still render\n"
    "  --notes NOTES        with --outdir: each instrument at each note, as NAME_C-4.wav;\n"
    "                       a list (C-4,E-4,G-4), a range (C-3..C-6) or both (C-3..E-3,G-4)\n"
    "  -j, --jobs N         with --outdir: N renders at once (default: one per core)\n"
    "  --print INSTRUMENT   list every field of an instrument file, one per line\n"
    "  -h, --help           show this text\n"
    "  --version            show the program's version\n";

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Lower-case letters and digits only, so that "Saw Tooth" and "sawtooth" meet.
std::string Folded(const std::string& text) {
  std::string folded;
  for (unsigned char c : text)
    if (std::isalnum(c)) folded += static_cast<char>(std::tolower(c));
  return folded;
}

// The caption without its parenthesised part: "Square (SSB)" -> "Square ".
std::string WithoutRemark(const std::string& caption) { return caption.substr(0, caption.find('(')); }

std::optional<int> SmallNumber(const std::string& text, int max) {
  if (text.empty() || text.size() > 2 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  const int value = std::stoi(text);
  if (value > max) return std::nullopt;
  return value;
}

}  // namespace

std::optional<TSampleFormat> FormatNamed(const std::string& name) {
  const std::string lower = Lower(name);
  if (lower == "wav") return TSampleFormat::Wav;
  if (lower == "xi") return TSampleFormat::XI;
  if (lower == "raw") return TSampleFormat::Raw;
  return std::nullopt;
}

TSampleFormat OutputFormat(const TRenderOptions& options) {
  if (options.Format) return *options.Format;
  const std::string output = options.Output.value_or("");
  const auto slash = output.find_last_of('/');
  const std::string ownName = output.substr(slash == std::string::npos ? 0 : slash + 1);
  const auto dot = ownName.find_last_of('.');
  if (dot != std::string::npos)
    if (const auto format = FormatNamed(ownName.substr(dot + 1))) return *format;
  return TSampleFormat::Wav;
}

std::optional<TNoteChoice> NoteNamed(const std::string& name) {
  if (name.size() < 2) return std::nullopt;
  std::string note(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
  std::size_t at = 1;
  if (name[at] == '#' || name[at] == '-') note += name[at++];
  else note += '-';
  const auto found = std::find_if(NoteNames.begin(), NoteNames.end(),
                                  [&](const char* n) { return note == n; });
  const auto octave = SmallNumber(name.substr(at), FreqOctaves - 1);
  if (found == NoteNames.end() || !octave) return std::nullopt;
  return TNoteChoice{static_cast<int>(found - NoteNames.begin()), *octave};
}

namespace {

int Semitone(TNoteChoice note) { return note.Octave * FreqNotes + note.Note; }

}  // namespace

std::optional<std::vector<TNoteChoice>> NoteListNamed(const std::string& list) {
  std::vector<TNoteChoice> notes;
  auto add = [&](TNoteChoice note) {
    const bool listed = std::any_of(notes.begin(), notes.end(),
                                    [&](TNoteChoice n) { return Semitone(n) == Semitone(note); });
    if (!listed) notes.push_back(note);
  };
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string item = list.substr(start, comma - start);
    const std::size_t dots = item.find("..");
    const auto first = NoteNamed(item.substr(0, dots));
    const auto last = dots == std::string::npos ? first : NoteNamed(item.substr(dots + 2));
    if (!first || !last || Semitone(*last) < Semitone(*first)) return std::nullopt;
    for (int semitone = Semitone(*first); semitone <= Semitone(*last); ++semitone)
      add({semitone % FreqNotes, semitone / FreqNotes});
    if (comma == list.size()) return notes;
    start = comma + 1;
  }
}

std::optional<int> JobCountNamed(const std::string& text) {
  int count = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, count);
  if (text.empty() || error != std::errc() || at != end || count < 1) return std::nullopt;
  return count;
}

std::optional<int> ShapeNamed(const std::string& name) {
  if (const auto number = SmallNumber(name, ShapeCount - 1)) return number;
  const std::string wanted = Folded(name);
  if (wanted.empty()) return std::nullopt;
  for (int item = 0; item < ShapeCount; ++item)
    if (wanted == Folded(ShapeCaptions[item]) || wanted == Folded(WithoutRemark(ShapeCaptions[item])))
      return item;
  return std::nullopt;
}

namespace {

// --outdir takes the instrument files; the batch-only options need it, and the options
// of one output file do not go with it. Raises EUsageError.
void CheckBatchOptions(TRenderOptions& options, const std::vector<std::string>& positional) {
  if (!options.OutDir) {
    if (!options.Notes.empty()) throw EUsageError("--notes needs --outdir");
    if (options.Jobs) throw EUsageError("-j needs --outdir");
    return;
  }
  if (options.OutDir->empty()) throw EUsageError("--outdir needs a folder name");
  if (options.Output) throw EUsageError("--outdir and -o do not go together");
  if (options.Play) throw EUsageError("--outdir and --play do not go together");
  if (options.Print) throw EUsageError("--print takes no other argument");
  if (options.Note && !options.Notes.empty()) throw EUsageError("--note and --notes do not go together");
  if (positional.empty()) throw EUsageError("no instrument files for --outdir");
  options.Inputs = positional;
}

}  // namespace

TRenderOptions ParseRenderOptions(const std::vector<std::string>& args) {
  TRenderOptions options;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw EUsageError("option " + arg + " needs a value");
      return args[++i];
    };
    if (arg == "-h" || arg == "--help") {
      options.Help = true;
    } else if (arg == "--version") {
      options.Version = true;
    } else if (arg == "-o" || arg == "--output") {
      options.Output = value();
    } else if (arg == "--format") {
      const std::string& name = value();
      options.Format = FormatNamed(name);
      if (!options.Format) throw EUsageError("unknown format " + name);
    } else if (arg == "--note") {
      const std::string& name = value();
      options.Note = NoteNamed(name);
      if (!options.Note) throw EUsageError("unknown note " + name);
    } else if (arg == "--osc" || arg == "--lfo") {
      const std::string& name = value();
      const auto shape = ShapeNamed(name);
      if (!shape) throw EUsageError("unknown shape " + name);
      (arg == "--osc" ? options.OscShape : options.LFOShape) = shape;
    } else if (arg == "--play") {
      options.Play = true;
    } else if (arg == "--print") {
      options.Print = value();
    } else if (arg == "--outdir") {
      options.OutDir = value();
    } else if (arg == "--notes") {
      const std::string& list = value();
      const auto notes = NoteListNamed(list);
      if (!notes) throw EUsageError("bad note list " + list);
      options.Notes = *notes;
    } else if (arg == "-j" || arg == "--jobs" || (arg.starts_with("-j") && arg.size() > 2)) {
      const std::string& count = arg.size() > 2 && arg[1] == 'j' ? arg.substr(2) : value();
      options.Jobs = JobCountNamed(count);
      if (!options.Jobs) throw EUsageError("bad job count " + count);
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw EUsageError("unknown option " + arg);
    } else {
      positional.push_back(arg);
    }
  }
  if (options.Help || options.Version) return options;
  CheckBatchOptions(options, positional);
  if (options.OutDir) return options;
  if (positional.size() > 1) throw EUsageError("more than one instrument file");
  if (!positional.empty()) options.Instrument = positional[0];
  if (options.Print) {
    if (options.Instrument || options.Output || options.Play || options.Format ||
        options.Note || options.OscShape || options.LFOShape)
      throw EUsageError("--print takes no other argument");
    return options;
  }
  if (!options.Output && !options.Play) throw EUsageError("no output file (-o OUTPUT) and no --play");
  return options;
}
