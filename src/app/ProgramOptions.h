#pragma once
// The command line of wobbletrone, once the toolkit has taken out its own options
// (-platform, -style, ...): at most one instrument file to open after start-up.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

constexpr const char* ProgramName = "wobbletrone";
extern const char* const ProgramUsage;  // the forms of the command line
extern const char* const ProgramHelp;   // the forms and every option

struct TProgramOptions {
  bool Help = false;
  bool Version = false;
  std::string Instrument;  // opened as Open Instrument does; empty: none
  std::string Error;       // why the command line cannot be used; empty: it can
};

// Reads the arguments after the program's name; "--" ends the options.
TProgramOptions ParseProgramOptions(const std::vector<std::string>& args);

// Answers what needs no window: the help and the version on out, a usage error on err.
// Returns the exit status then (0, or 2 for a usage error); nothing when the window starts.
std::optional<int> AnswerWithoutWindow(const TProgramOptions& options, std::ostream& out,
                                       std::ostream& err);
