#pragma once
// What the program remembers between runs beyond the files themselves: the instruments
// last opened or saved (File > Open Recent) and the folder each kind of file dialog last
// used. Kept behind ISettingsStore; the desktop program's store is QSettings, tests use
// a map. Whatever the store holds is checked on reading, so a damaged store gives at
// worst an empty list and no folder.
#include <cstddef>
#include <string>
#include <vector>

// Named lists of texts that outlive the program. A store that cannot be read answers
// with empty lists; one that cannot be written forgets quietly.
class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;
  virtual std::vector<std::string> Values(const std::string& key) const = 0;
  virtual void SetValues(const std::string& key, const std::vector<std::string>& values) = 0;
};

constexpr std::size_t RecentInstrumentLimit = 8;

class TFileHistory {
 public:
  explicit TFileHistory(ISettingsStore& store) : store_(store) {}

  // Absolute paths, newest first, each once, at most eight.
  std::vector<std::string> RecentInstruments() const;
  // The folders the instrument dialogs (open, save) and the sample dialog last used;
  // empty when none is known.
  std::string InstrumentFolder() const;
  std::string SampleFolder() const;

  // An instrument file was opened or saved: it heads the list and its folder is kept.
  void InstrumentUsed(const std::string& FileName);
  // A sample was saved: its folder is kept.
  void SampleUsed(const std::string& FileName);
  // Takes a file off the list, as when it has gone.
  void Forget(const std::string& FileName);
  // Empties the list; the folders stay.
  void ClearRecent();

 private:
  void StoreRecent(const std::vector<std::string>& names);
  ISettingsStore& store_;
};

// The absolute, lexically normal form of a name ("a/../b.WBT" from /x gives /x/b.WBT).
std::string AbsolutePath(const std::string& FileName);
// The folder part of an absolute path: "/x/b.WBT" gives "/x".
std::string FolderOf(const std::string& path);
