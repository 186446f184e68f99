#pragma once
// The example instruments that come with the program: where they are and what they are
// called. File > Examples lists them by name; choosing one opens it as Open Instrument does.
#include <string>
#include <vector>

struct TExample {
  std::string Name;      // InstrName without its trailing blanks
  std::string FileName;  // the full path
};

// The examples' folder below an installation prefix ("share/wobbletrone/examples").
extern const char* const ExamplesInstallFolder;

// Where to look, in order: beside the build tree when the program runs from it (the
// checkout's examples), below the program's own prefix (an installation anywhere), then
// in the desktop's data folders (XDG_DATA_DIRS and the like).
std::vector<std::string> ExampleFolders(const std::string& programFolder,
                                        const std::vector<std::string>& dataFolders);
// Every readable .WBT file of a folder (any case of the extension), sorted by name then
// file name; files that cannot be read are left out.
std::vector<TExample> ListExamples(const std::string& folder);
// The examples of the first folder that holds any.
std::vector<TExample> FindExamples(const std::vector<std::string>& folders);
