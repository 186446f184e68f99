#pragma once
// Helpers shared by the test suites: a fresh folder per test, whole-file reads and
// writes, the bytes of a record, the start-up record, and a scope that drops root's
// privileges. Knows the engine's types only, so every suite may use it.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Instrument.h"

using TBytes = std::vector<uint8_t>;

inline TBytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline TBytes BytesOf(const TInstrument& instr) {
  const auto* p = reinterpret_cast<const uint8_t*>(&instr);
  return TBytes(p, p + sizeof instr);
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
    std::string pattern = (std::filesystem::temp_directory_path() / "wobble-test-XXXXXX").string();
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

// The record the program starts with, field by field. The sweep bars move at start-up,
// so their handlers leave both sweep fields at 2.
inline TInstrument StartUpInstrument() {
  TInstrument instr{};
  std::memset(instr.InstrName, ' ', sizeof instr.InstrName);
  instr.InstrLength = 750;
  instr.NoteFreq = 262.0f;
  instr.LFOFreq = 5.0f;
  instr.Amp1 = 1.0f;
  instr.Amp2 = 1.0f;
  instr.SweepBegin = 2;
  instr.SweepEnd = 2;
  instr.SweepTime = 750;
  instr.LFOPower = 30;
  instr.Reserved4 = 30;
  instr.VolEnvelope = 1;
  instr.Attack = 1;
  instr.Decay = 1000;
  instr.FilterKind = 1;
  instr.FilterValue = 100;
  return instr;
}

// A record that the controls can show exactly, different from the start-up values.
inline TInstrument ShowableInstrument() {
  TInstrument instr = StartUpInstrument();
  std::memcpy(instr.InstrName, "Bass drum                               ", 40);
  instr.InstrLength = 2000;
  instr.NoteFreq = 440.0f;
  instr.LFOFreq = 12.5f;
  instr.Amp1 = 37.0f;
  instr.Amp2 = 64.0f;
  instr.OscShape = 3;
  instr.LFOShape = 1;
  instr.SweepBegin = 17;
  instr.SweepEnd = 200;
  instr.SweepTime = 2500;
  instr.LFOPower = 55;
  instr.VolEnvelope = 1;
  instr.Attack = 250;
  instr.Decay = 3000;
  instr.FilterKind = 3;
  instr.FilterSync = 1;
  instr.FilterValue = 321;
  instr.Overdrive = 42;
  instr.Reserved5 = 0x77;
  instr.Reserved6[2] = 0x99;
  return instr;
}

// Every byte a value no control would leave there, so a copy is easy to see.
inline TInstrument MarkedInstrument() {
  TInstrument instr;
  std::memset(&instr, 0xA5, sizeof instr);
  return instr;
}
