/*
 * Turns the program's arguments into options and answers the requests that need no window.
 * ParseProgramOptions collects flags, the first unknown option and the plain arguments;
 * AnswerWithoutWindow then picks, in that order, a usage error, the help or the version, and
 * otherwise lets the caller start the window.
 */
#include "app/ProgramOptions.h"

#include <ostream>

#include "ProgramVersion.h"

#define PROGRAM_SYNOPSIS \
    "Usage: wobbletrone [FILE.WBT]\n" \
    "       wobbletrone --help | --version\n"

const char* const ProgramUsage = PROGRAM_SYNOPSIS;

const char* const ProgramHelp =
    PROGRAM_SYNOPSIS
    "\n"
    "Opens the synthesizer's window. With FILE.WBT, the window starts with that\n"
    "instrument, opened as File > Open Instrument does.\n"
    "\n"
    "  -h, --help     show this text\n"
    "  --version      show the program's version\n"
    "\n"
    "Qt's own options (-platform NAME, -style NAME, ...) are accepted as well.\n";

TProgramOptions ParseProgramOptions(const std::vector<std::string>& args) {
  TProgramOptions options;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // An argument shorter than two characters, such as "-", or one not starting with '-' counts as
    // a file; after "--" every argument does, even "--help".
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      options.Help = true;
    } else if (arg == "--version") {
      options.Version = true;
    } else if (options.Error.empty()) {
      options.Error = "unknown option " + arg;
    }
  }
  // An unknown option outranks too many files, and a single file still fills Instrument even when
  // Error is set.
  if (options.Error.empty() && files.size() > 1) options.Error = "more than one instrument file";
  if (files.size() == 1) options.Instrument = files[0];
  return options;
}

std::optional<int> AnswerWithoutWindow(const TProgramOptions& options, std::ostream& out,
                                       std::ostream& err) {
  if (!options.Error.empty()) {
    err << ProgramName << ": " << options.Error << "\n" << ProgramUsage;
    return 2;
  }
  if (options.Help) {
    out << ProgramHelp;
    return 0;
  }
  if (options.Version) {
    out << ProgramName << " " << ProgramVersion << "\n";
    return 0;
  }
  return std::nullopt;
}
