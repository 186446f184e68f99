/*
 * Turns the arguments of wobbletrone-render into a TRenderOptions, and holds the usage and help
 * texts. Each option is an entry in a table of names and setter lambdas. ParseRenderOptions walks
 * the arguments once: it gives each option the next argument as its value and collects the rest as
 * instrument files. It then checks the batch options and, for a single render, the mix of options.
 * The value parsers (format, note, note list, job count, shape, seed) return an empty optional on
 * bad text, and the setters turn that into EUsageError.
 */
#include "cli/RenderOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>

#include "engine/NoteTable.h"
#include "engine/WaveTables.h"

// The forms of the command line, shared by the usage and the help text.
#define RENDER_SYNOPSIS \
    "Usage: wobbletrone-render [INSTRUMENT.WBT] [-o OUTPUT] [--play] [--format wav|xi|raw]\n" \
    "                          [--note NOTE] [--osc SHAPE] [--lfo SHAPE] [--name NAME]\n" \
    "                          [--generate KIND | --randomize | --mutate] [--seed N]\n" \
    "                          [--save-instrument OUT.WBT]\n" \
    "       wobbletrone-render INSTRUMENT.WBT... --outdir FOLDER [--format wav|xi|raw]\n" \
    "                          [--notes NOTES] [-j N] [--note NOTE] [--osc SHAPE] [--lfo SHAPE]\n" \
    "       wobbletrone-render --print INSTRUMENT.WBT\n"

// The usage and the help both start from RENDER_SYNOPSIS, so their command forms always agree.
// Only the usage adds the --help and --version line.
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
    "  --generate KIND      a new instrument of a kind, as Edit > Generate makes it: Kick,\n"
    "                       Snare, Hi-Hat, Bass, Lead, Pad, Pluck, Zap, Bell\n"
    "  --randomize          every control at random, as Edit > Randomize\n"
    "  --mutate             a small random change, as Edit > Mutate\n"
    "  --seed N             the seed of --generate, --randomize or --mutate (0 to\n"
    "                       18446744073709551615); the same seed gives the same instrument\n"
    "                       as in the window; without it a fresh one is drawn and reported\n"
    "  --name NAME          the instrument's name, as the settings dialog sets it\n"
    "  --save-instrument OUT.WBT\n"
    "                       write the instrument the command rendered (or would render)\n"
    "  --outdir FOLDER      render every INSTRUMENT.WBT given into FOLDER (made if\n"
    "                       missing), each as NAME.wav (.xi, .raw); a failing one is\n"
    "                       reported and the others still render\n"
    "  --notes NOTES        with --outdir: each instrument at each note, as NAME_C-4.wav;\n"
    "                       a list (C-4,E-4,G-4), a range (C-3..C-6) or both (C-3..E-3,G-4)\n"
    "  -j, --jobs N         with --outdir: N renders at once (default: one per core)\n"
    "  --print INSTRUMENT   list every field of an instrument file, one per line\n"
    "  -h, --help           show this text\n"
    "  --version            show the program's version\n"
    "\n"
    "The instrument file is opened first, then --generate, --randomize or --mutate acts\n"
    "on it, then --name, --note, --osc and --lfo.\n";

namespace {

std::string Lower(std::string text) {
  // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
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

// Accepts one or two decimal digits, leading zero allowed, up to max. For example, "07" gives 7,
// while "100", "+1" and "" give nothing. The length limit also keeps stoi far from overflow.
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
  // Only the text after the last '/' is searched for a dot. So "out.d/take" has no extension and
  // is WAV, and "take.XI" is XI through FormatNamed's lowering. An unknown extension such as
  // "take.flac" also falls back to WAV.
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
  // The letter is upper-cased, and the second character is kept only when it is '#' or '-'.
  // Otherwise '-' is inserted and the octave starts at the second character. So "c4" becomes "C-"
  // with octave text "4", and "f#6" becomes "F#" with "6".
  std::string note(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
  std::size_t at = 1;
  if (name[at] == '#' || name[at] == '-') note += name[at++];
  else note += '-';
  const auto found = std::find_if(NoteNames.begin(), NoteNames.end(),
                                  [&](const char* n) { return note == n; });
  // The octave text must be one or two digits, at most FreqOctaves - 1. A name such as "C-" leaves
  // empty octave text and is refused.
  const auto octave = SmallNumber(name.substr(at), FreqOctaves - 1);
  if (found == NoteNames.end() || !octave) return std::nullopt;
  // The note number is the matching entry's position in NoteNames.
  return TNoteChoice{static_cast<int>(found - NoteNames.begin()), *octave};
}

namespace {

// Counts octaves and notes as one number, so that ranges can be stepped and duplicates found by a
// single comparison.
int Semitone(TNoteChoice note) { return note.Octave * FreqNotes + note.Note; }

}  // namespace

std::optional<std::vector<TNoteChoice>> NoteListNamed(const std::string& list) {
  std::vector<TNoteChoice> notes;
  // Duplicates are found by semitone, and each note keeps the place where it first appeared.
  auto add = [&](TNoteChoice note) {
    const bool listed = std::any_of(notes.begin(), notes.end(),
                                    [&](TNoteChoice n) { return Semitone(n) == Semitone(note); });
    if (!listed) notes.push_back(note);
  };
  std::size_t start = 0;
  while (true) {
    // A missing comma gives npos, which min turns into the list's size; that marks the last item.
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string item = list.substr(start, comma - start);
    const std::size_t dots = item.find("..");
    const auto first = NoteNamed(item.substr(0, dots));
    // An item without ".." is a range of one note. For "C-3..E-3,G-4", the first item yields every
    // semitone from C-3 to E-3, and the second adds G-4.
    const auto last = dots == std::string::npos ? first : NoteNamed(item.substr(dots + 2));
    // An empty item, as from "" or a trailing comma, fails NoteNamed and rejects the whole list. A
    // falling range such as "G-4..C-4" is rejected too.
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
  // from_chars takes no leading space or '+'. "-2" parses but fails count < 1, "4x" stops before
  // the end, and a number beyond int's range sets an error.
  const auto [at, error] = std::from_chars(text.data(), end, count);
  if (text.empty() || error != std::errc() || at != end || count < 1) return std::nullopt;
  return count;
}

std::optional<int> ShapeNamed(const std::string& name) {
  // A number from 0 to ShapeCount - 1 is tried first. After that, names are compared on letters
  // and digits only, against each caption whole and without its bracketed part. For a caption
  // "Square (SSB)", the texts "square", "squaressb" and "Square (SSB)" all match.
  if (const auto number = SmallNumber(name, ShapeCount - 1)) return number;
  const std::string wanted = Folded(name);
  // A name of only spaces or punctuation folds to nothing and is refused before any comparison.
  if (wanted.empty()) return std::nullopt;
  for (int item = 0; item < ShapeCount; ++item)
    if (wanted == Folded(ShapeCaptions[item]) || wanted == Folded(WithoutRemark(ShapeCaptions[item])))
      return item;
  return std::nullopt;
}

std::optional<uint64_t> SeedNamed(const std::string& text) {
  uint64_t seed = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, seed);
  // The empty check must come before text[0] is read. A first character other than a digit is
  // refused, and a value above 2^64 - 1 makes from_chars report result_out_of_range.
  if (text.empty() || error != std::errc() || at != end || !std::isdigit(static_cast<unsigned char>(text[0])))
    return std::nullopt;
  return seed;
}

namespace {

// One option of the command line: its names, whether it takes a value, and what it sets.
struct TOptionEntry {
  // Every spelling that selects this entry, compared exactly.
  std::vector<const char*> Names;
  bool TakesValue;
  // Take gets the option as typed, so one entry can serve both --osc and --lfo. For options
  // without a value it gets an empty string.
  std::function<void(TRenderOptions&, const std::string& name, const std::string& value)> Take;
};

void SetStart(TRenderOptions& options, TSoundStart start) {
  // A second start is refused even when it repeats the first, such as --mutate twice.
  if (options.Start) throw EUsageError("only one of --generate, --randomize and --mutate");
  options.Start = start;
}

const std::vector<TOptionEntry>& OptionTable() {
  // The table is built once, on the first call. A value option given twice keeps the last value,
  // and --notes replaces the whole list.
  static const std::vector<TOptionEntry> table = {
      {{"-h", "--help"}, false, [](TRenderOptions& o, auto&, auto&) { o.Help = true; }},
      {{"--version"}, false, [](TRenderOptions& o, auto&, auto&) { o.Version = true; }},
      {{"-o", "--output"}, true, [](TRenderOptions& o, auto&, const std::string& v) { o.Output = v; }},
      {{"--format"}, true,
       [](TRenderOptions& o, auto&, const std::string& v) {
         o.Format = FormatNamed(v);
         if (!o.Format) throw EUsageError("unknown format " + v);
       }},
      {{"--note"}, true,
       [](TRenderOptions& o, auto&, const std::string& v) {
         o.Note = NoteNamed(v);
         if (!o.Note) throw EUsageError("unknown note " + v);
       }},
      {{"--osc", "--lfo"}, true,
       [](TRenderOptions& o, const std::string& name, const std::string& v) {
         const auto shape = ShapeNamed(v);
         if (!shape) throw EUsageError("unknown shape " + v);
         (name == "--osc" ? o.OscShape : o.LFOShape) = shape;
       }},
      {{"--play"}, false, [](TRenderOptions& o, auto&, auto&) { o.Play = true; }},
      {{"--print"}, true, [](TRenderOptions& o, auto&, const std::string& v) { o.Print = v; }},
      {{"--generate"}, true,
       [](TRenderOptions& o, auto&, const std::string& v) {
         const auto kind = SoundKindNamed(v);
         if (!kind) throw EUsageError("unknown kind of sound " + v);
         SetStart(o, {TSoundStart::Generate, *kind});
       }},
      {{"--randomize"}, false, [](TRenderOptions& o, auto&, auto&) { SetStart(o, {TSoundStart::Randomize}); }},
      {{"--mutate"}, false, [](TRenderOptions& o, auto&, auto&) { SetStart(o, {TSoundStart::Mutate}); }},
      {{"--seed"}, true,
       [](TRenderOptions& o, auto&, const std::string& v) {
         o.Seed = SeedNamed(v);
         if (!o.Seed) throw EUsageError("bad seed " + v);
       }},
      {{"--name"}, true, [](TRenderOptions& o, auto&, const std::string& v) { o.Name = v; }},
      {{"--save-instrument"}, true,
       [](TRenderOptions& o, auto&, const std::string& v) { o.SaveInstrument = v; }},
      {{"--outdir"}, true, [](TRenderOptions& o, auto&, const std::string& v) { o.OutDir = v; }},
      {{"--notes"}, true,
       [](TRenderOptions& o, auto&, const std::string& v) {
         const auto notes = NoteListNamed(v);
         if (!notes) throw EUsageError("bad note list " + v);
         o.Notes = *notes;
       }},
      {{"-j", "--jobs"}, true,
       [](TRenderOptions& o, auto&, const std::string& v) {
         o.Jobs = JobCountNamed(v);
         if (!o.Jobs) throw EUsageError("bad job count " + v);
       }},
  };
  return table;
}

const TOptionEntry* OptionNamed(const std::string& arg) {
  // A linear scan with exact comparison. "-j4" is not found here; the parser catches it earlier.
  for (const TOptionEntry& entry : OptionTable())
    for (const char* name : entry.Names)
      if (arg == name) return &entry;
  return nullptr;
}

// "-j4" is "-j 4".
bool IsAttachedJobCount(const std::string& arg) { return arg.starts_with("-j") && arg.size() > 2; }

// --outdir takes the instrument files; the batch-only options need it, and the options
// of one output file do not go with it. Raises EUsageError.
void CheckBatchOptions(TRenderOptions& options, const std::vector<std::string>& positional) {
  // Without --outdir the batch-only options are refused. With it, the single-render options are
  // refused.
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
  // A batch renders each instrument unchanged, so nothing may start, seed, name or save one.
  // --note, --osc and --lfo still pass this check.
  if (options.Start || options.Seed || options.Name || options.SaveInstrument)
    throw EUsageError("--outdir renders instruments as they are: no --generate, --randomize, --mutate, "
                      "--seed, --name or --save-instrument");
  if (positional.empty()) throw EUsageError("no instrument files for --outdir");
  // A batch takes every positional argument. The single-render path allows at most one.
  options.Inputs = positional;
}

// The options of a single render that do not go together. Raises EUsageError.
void CheckCombination(const TRenderOptions& options) {
  if (options.Print) {
    // With --print, an instrument file or any single-render option is an error.
    if (options.Instrument || options.Output || options.Play || options.Format || options.Note ||
        options.OscShape || options.LFOShape || options.Start || options.Seed || options.Name ||
        options.SaveInstrument)
      throw EUsageError("--print takes no other argument");
    return;
  }
  if (options.Seed && !options.Start) throw EUsageError("--seed needs --generate, --randomize or --mutate");
  // At least one of -o, --play and --save-instrument must be given, so a single render always
  // yields something.
  if (!options.Output && !options.Play && !options.SaveInstrument)
    throw EUsageError("no output file (-o OUTPUT), no --play and no --save-instrument");
}

}  // namespace

TRenderOptions ParseRenderOptions(const std::vector<std::string>& args) {
  TRenderOptions options;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Checked before the table, because "-j4" matches no name there. "-j" alone goes through the
    // table and takes the next argument.
    if (IsAttachedJobCount(arg)) {
      OptionNamed("-j")->Take(options, "-j", arg.substr(2));
    } else if (const TOptionEntry* entry = OptionNamed(arg)) {
      // The value is the next argument as it stands, even when it begins with '-'. So "--name -x"
      // names the instrument "-x".
      if (entry->TakesValue && i + 1 >= args.size()) throw EUsageError("option " + arg + " needs a value");
      entry->Take(options, arg, entry->TakesValue ? args[++i] : std::string());
    } else if (arg.size() > 1 && arg[0] == '-') {
      throw EUsageError("unknown option " + arg);
    } else {
      positional.push_back(arg);
    }
  }
  // Help and version skip every combination check, so any other arguments that parsed are ignored.
  if (options.Help || options.Version) return options;
  CheckBatchOptions(options, positional);
  // Batch mode keeps its files in Inputs and never sets Instrument.
  if (options.OutDir) return options;
  if (positional.size() > 1) throw EUsageError("more than one instrument file");
  if (!positional.empty()) options.Instrument = positional[0];
  CheckCombination(options);
  return options;
}
