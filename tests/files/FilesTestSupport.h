#pragma once
// Helpers of the file tests: a fresh folder per test, whole-file reads and writes,
// an application with the headless seams, and a scope that drops root's privileges.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/Headless.h"
#include "files/FileDialog.h"
#include "ui/Wobbletrone.h"

using TBytes = std::vector<uint8_t>;

inline TBytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const TBytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// The names in a folder, to see that no temporary file was left behind.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh folder, open to everyone so that an unprivileged scope can write in it.
class TTempDir {
 public:
  TTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wobble-files-XXXXXX").string();
    Path = mkdtemp(pattern.data()) ? pattern : std::string();
    chmod(Path.c_str(), 0777);
  }
  ~TTempDir() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Path, ignored))
      chmod(entry.path().c_str(), 0777);
    std::filesystem::remove_all(Path, ignored);
  }
  std::string operator/(const std::string& name) const { return Path + "/" + name; }
  std::string Path;
};

// Root ignores permission bits. Inside this scope the process acts as an ordinary
// user (nobody), so a read-only file or folder refuses writes as it would for anyone.
class TUnprivileged {
 public:
  TUnprivileged() : wasRoot_(geteuid() == 0) {
    if (wasRoot_ && (setegid(65534) != 0 || seteuid(65534) != 0)) std::abort();
  }
  ~TUnprivileged() {
    if (wasRoot_ && (seteuid(0) != 0 || setegid(0) != 0)) std::abort();
  }

 private:
  bool wasRoot_;
};

// The program as it stands right after start-up.
struct TTestApp {
  THeadlessWavePlayer WaveOut;
  THeadlessScreen Screen;
  TWobbletrone App{WaveOut, Screen, 0xC0C0C0};
};

// A dialog that confirms the next name and filter it is given, or cancels.
class TScriptedDialog : public TFileDialog {
 public:
  using TFileDialog::TFileDialog;
  bool Execute() override {
    ++Executions;
    if (Cancel) return false;
    FileName = NextName;
    FilterIndex = NextFilter;
    return true;
  }
  bool Cancel = false;
  std::string NextName;
  int NextFilter = 1;
  int Executions = 0;
};
