/*
 * Keeps the recent-instrument list and the instrument and sample folders under three store keys.
 * Reads keep only absolute paths, and each write starts from that checked read, so damaged entries
 * vanish with the next change.
 */
#include "ui/FileHistory.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr const char* RecentKey = "Recent/Instruments";
constexpr const char* InstrumentFolderKey = "Folders/Instrument";
constexpr const char* SampleFolderKey = "Folders/Sample";

// Absolute means starting with '/'; an empty or relative path is never stored or returned.
bool Usable(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string StoredFolder(const ISettingsStore& store, const char* key) {
  const std::vector<std::string> values = store.Values(key);
  // Zero or several values, or one that is not absolute, give an empty folder.
  return values.size() == 1 && Usable(values.front()) ? values.front() : std::string();
}

}  // namespace

std::string AbsolutePath(const std::string& FileName) {
  std::error_code failed;  // no current folder: the name as it is
  const std::filesystem::path absolute = std::filesystem::absolute(FileName, failed);
  return failed ? FileName : absolute.lexically_normal().string();
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "/" : folder;
}

std::vector<std::string> TFileHistory::RecentInstruments() const {
  std::vector<std::string> names;
  for (const std::string& name : store_.Values(RecentKey)) {
    // Stops at the limit; the first copy of a path wins, which keeps the newest-first order.
    if (names.size() == RecentInstrumentLimit) break;
    if (Usable(name) && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

std::string TFileHistory::InstrumentFolder() const { return StoredFolder(store_, InstrumentFolderKey); }
std::string TFileHistory::SampleFolder() const { return StoredFolder(store_, SampleFolderKey); }

void TFileHistory::InstrumentUsed(const std::string& FileName) {
  const std::string path = AbsolutePath(FileName);
  // A path that could not be made absolute changes neither the list nor the folder.
  if (!Usable(path)) return;
  std::vector<std::string> names = RecentInstruments();
  std::erase(names, path);
  // Moves a listed path to the front: [A,B,C] with B used gives [B,A,C]; a ninth path pushes the
  // oldest out.
  names.insert(names.begin(), path);
  if (names.size() > RecentInstrumentLimit) names.resize(RecentInstrumentLimit);
  StoreRecent(names);
  store_.SetValues(InstrumentFolderKey, {FolderOf(path)});
}

void TFileHistory::SampleUsed(const std::string& FileName) {
  const std::string path = AbsolutePath(FileName);
  if (Usable(path)) store_.SetValues(SampleFolderKey, {FolderOf(path)});
}

void TFileHistory::Forget(const std::string& FileName) {
  std::vector<std::string> names = RecentInstruments();
  // The store is written only when the path was on the list.
  if (std::erase(names, AbsolutePath(FileName)) > 0) StoreRecent(names);
}

void TFileHistory::ClearRecent() { StoreRecent({}); }

void TFileHistory::StoreRecent(const std::vector<std::string>& names) { store_.SetValues(RecentKey, names); }
