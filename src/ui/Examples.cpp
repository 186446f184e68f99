/*
 * Finds the example instruments: ExampleFolders builds the ordered candidate folders, FindExamples
 * takes the first whose ListExamples result is non-empty, and ListExamples loads each .WBT file
 * with LoadInstrumentFile to read its name. Unset, the build macros are empty and the install
 * folder is a relative path joined below the program's parent folder.
 */
#include "ui/Examples.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <tuple>

#include "engine/Instrument.h"
#include "files/InOutError.h"
#include "files/InstrumentFile.h"

// Set by the build: the build tree and the checkout's examples folder.
#ifndef WOBBLE_BUILD_FOLDER
#define WOBBLE_BUILD_FOLDER ""
#endif
#ifndef WOBBLE_SOURCE_EXAMPLES
#define WOBBLE_SOURCE_EXAMPLES ""
#endif
#ifndef WOBBLE_INSTALL_EXAMPLES
#define WOBBLE_INSTALL_EXAMPLES "share/wobbletrone/examples"
#endif

const char* const ExamplesInstallFolder = WOBBLE_INSTALL_EXAMPLES;

namespace {

namespace fs = std::filesystem;

// Compares whole path elements, so /a/build holds /a/build/bin but not /a/buildx; an empty folder
// holds nothing.
bool Inside(const fs::path& path, const fs::path& folder) {
  if (folder.empty()) return false;
  const auto [end, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return end == folder.end();
}

bool IsInstrumentFile(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == ".WBT";
}

std::string TrimmedName(const TInstrument& instr) {
  std::string name(instr.InstrName, sizeof instr.InstrName);
  // Cut at the first zero byte, then at trailing blanks; in an all-blank name find_last_not_of
  // gives npos, npos + 1 wraps to 0, and the whole name is erased.
  name = name.substr(0, name.find('\0'));
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

}  // namespace

std::vector<std::string> ExampleFolders(const std::string& programFolder,
                                        const std::vector<std::string>& dataFolders) {
  std::vector<std::string> folders;
  std::error_code ignored;
  // On failure weakly_canonical gives an empty path, and Inside then matches nothing, so the
  // checkout's folder is skipped.
  const fs::path program = fs::weakly_canonical(programFolder, ignored);
  const fs::path build = fs::weakly_canonical(WOBBLE_BUILD_FOLDER, ignored);
  if (*WOBBLE_BUILD_FOLDER && Inside(program, build)) folders.push_back(WOBBLE_SOURCE_EXAMPLES);
  folders.push_back((program.parent_path() / ExamplesInstallFolder).string());
  for (const std::string& data : dataFolders) folders.push_back((fs::path(data) / "wobbletrone/examples").string());
  return folders;
}

std::vector<TExample> ListExamples(const std::string& folder) {
  std::vector<TExample> examples;
  std::error_code error;
  // A folder that cannot be opened, or an error while iterating, ends the loop with what was found
  // so far; a missing folder gives an empty list and FindExamples moves on.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (!IsInstrumentFile(entry->path()) || !entry->is_regular_file(error)) continue;
    TInstrument instr{};
    try {
      LoadInstrumentFile(entry->path().string(), instr);
    } catch (const EInOutError&) {
      continue;  // unreadable or short: not offered
    }
    examples.push_back({TrimmedName(instr), entry->path().string()});
  }
  std::sort(examples.begin(), examples.end(), [](const TExample& a, const TExample& b) {
    return std::tie(a.Name, a.FileName) < std::tie(b.Name, b.FileName);
  });
  return examples;
}

std::vector<TExample> FindExamples(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders)
    if (auto examples = ListExamples(folder); !examples.empty()) return examples;
  return {};
}
