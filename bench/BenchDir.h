#pragma once
// The folder the file benchmarks write in, on the disk under test.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh folder in $WOBBLE_BENCH_DIR, else in the system's temporary folder; removed at exit.
class TBenchDir {
 public:
  TBenchDir() {
    const char* base = std::getenv("WOBBLE_BENCH_DIR");
    std::string pattern =
        ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "wobble-bench-XXXXXX")
            .string();
    // Without a folder of its own the benchmark stops: removing a stand-in would remove others' files.
    if (!mkdtemp(pattern.data())) {
      std::perror(pattern.c_str());
      std::exit(1);
    }
    Path = pattern;
  }
  ~TBenchDir() { std::filesystem::remove_all(Path); }
  std::string Path;
};

inline const TBenchDir& Dir() {
  static TBenchDir dir;
  return dir;
}
