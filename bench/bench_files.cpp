// Export of the longest sample (625 s, 27,562,500 samples) as WAV, RAW and XI,
// against copying a file of the same size on the same disk, as such and synced to the
// disk (data and folder) as every export is.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchDir.h"
#include "files/WavExport.h"
#include "files/XIExport.h"

namespace {

// 625 s at 44,100 samples a second: 625 × 44,100 = 27,562,500 samples, 55,125,000 bytes at 16
// bits.
constexpr std::size_t LongestSample = 27562500;

const std::vector<int16_t>& Samples() {
  // Built on first use and shared by every benchmark, so making the samples is never timed.
  static const std::vector<int16_t> samples = [] {
    std::vector<int16_t> s(LongestSample);
    // The index times a fixed multiplier, shifted and cut to 16 bits, gives changing values
    // instead of one repeated byte.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(i * 2654435761u >> 9);
    return s;
  }();
  return samples;
}

// Forty spaces for the XI name field.
const std::array<char, 40> Name = [] {
  std::array<char, 40> n;
  n.fill(' ');
  return n;
}();

void SetBytes(benchmark::State& state, std::size_t bytes) {
  // Google Benchmark turns iterations times bytes into the reported throughput.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_CopyFileOfTheSameSize(benchmark::State& state) {
  const std::string source = Dir().Path + "/source.wav";
  const std::string target = Dir().Path + "/copy.wav";
  // The source is written once, outside the timed loop, so only the copy is measured.
  SaveWavFile(source, Samples(), 44100);
  for (auto _ : state)
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
  // A 44-byte WAV header plus 2 bytes a sample: 44 + 55,125,000 = 55,125,044 bytes.
  SetBytes(state, 44 + LongestSample * 2);
}

// The file's data, then its folder, on the disk.
void Sync(const std::string& path) {
  // Syncing the folder as well makes the file's entry durable, not only its data.
  for (const std::string& name : {path, std::filesystem::path(path).parent_path().string()}) {
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    // Any failure aborts the run, so a time is never reported for a sync that did not happen.
    if (fd < 0 || fsync(fd) != 0) std::abort();
    close(fd);
  }
}

void BM_CopyFileOfTheSameSizeSynced(benchmark::State& state) {
  const std::string source = Dir().Path + "/source.wav";
  const std::string target = Dir().Path + "/copy.wav";
  SaveWavFile(source, Samples(), 44100);
  for (auto _ : state) {
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    Sync(target);
  }
  SetBytes(state, 44 + LongestSample * 2);
}

void BM_ExportWav(benchmark::State& state) {
  const std::string target = Dir().Path + "/export.wav";
  for (auto _ : state) SaveWavFile(target, Samples(), 44100);
  SetBytes(state, 44 + LongestSample * 2);
}

void BM_ExportRaw(benchmark::State& state) {
  const std::string target = Dir().Path + "/export.raw";
  for (auto _ : state) SaveRawFile(target, Samples());
  SetBytes(state, LongestSample * 2);
}

void BM_ExportXI(benchmark::State& state) {
  const std::string target = Dir().Path + "/export.xi";
  for (auto _ : state) SaveXIFile(target, Samples(), Name);
  // An XI header takes 338 bytes before the samples.
  SetBytes(state, 338 + LongestSample * 2);
}

}  // namespace

// Real time, because waits for the disk do not show in CPU time.
BENCHMARK(BM_CopyFileOfTheSameSize)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyFileOfTheSameSizeSynced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportWav)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportRaw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportXI)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
