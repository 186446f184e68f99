// Sound output speed: how soon a played block reaches SDL's device callback, and what Play of
// the longest sample costs next to a single copy of its bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "audio/EnhWave.h"
#include "audio/SdlWaveDevice.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t StartupSampleBytes = 33075 * 2;  // the sample rendered at start-up, 16-bit mono
constexpr int32_t LongestSampleBytes = 55'000'000;

// Time from Play to the block's first bytes being taken by the device callback, on SDL's dummy
// driver with the device already running, as for a Preview.
void BM_PlayToFirstByteInCallback(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TUIEventQueue queue;
  TSdlWaveDevice device;
  TEnhWaveOut wave(device, queue);
  wave.Setsamples(44100);
  wave.SetSampleBits(16);
  wave.Setchannels(1);
  wave.Open();
  if (!wave.Opened()) {
    state.SkipWithError("the dummy driver did not open");
    return;
  }
  std::vector<uint8_t> sample(StartupSampleBytes, 0x11);
  // The user presses Preview at any moment of the device period, not in step with it.
  const double periodSeconds = TSdlWaveDevice::PeriodFrames / 44100.0;
  std::mt19937 random(4);
  std::uniform_real_distribution<double> phase(0, periodSeconds);
  double worst = 0;
  int overPeriod = 0;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::duration<double>(phase(random)));
    const uint64_t before = device.BytesFed();
    const auto played = Clock::now();
    wave.Play(sample.data(), StartupSampleBytes);
    while (device.BytesFed() == before) std::this_thread::yield();
    const double seconds = std::chrono::duration<double>(Clock::now() - played).count();
    state.SetIterationTime(seconds);
    worst = std::max(worst, seconds);
    if (seconds > periodSeconds) ++overPeriod;
    // Stop the block at once so the next Play finds the device idle, as a new Preview would.
    device.Reset();
    while (wave.Playing()) queue.WaitEvents(std::chrono::milliseconds(10));
  }
  state.counters["worst_ms"] = worst * 1000;
  state.counters["over_period"] = overPeriod;
  state.counters["period_ms"] = periodSeconds * 1000;
  wave.Close();
  queue.ProcessEvents();
}
BENCHMARK(BM_PlayToFirstByteInCallback)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

// A device that takes every block and does nothing with it: what is left is Play's own cost.
class TSilentDevice final : public IWaveDevice {
 public:
  TWaveOpenResult Open(int32_t, const TWaveFormat&, TWaveNotify) override { return {true, 1, {}}; }
  bool Prepare(TBlockId) override { return true; }
  bool Write(TBlockId, std::span<const uint8_t>) override { return true; }
  bool Unprepare(TBlockId) override { return true; }
  bool Reset() override { return true; }
  bool Close() override { return true; }
};

void BM_PlayLongestSample(benchmark::State& state) {
  TUIEventQueue queue;
  TSilentDevice device;
  TEnhWaveOut wave(device, queue);
  wave.Open();
  std::vector<uint8_t> sample(LongestSampleBytes, 0x22);
  for (auto _ : state) {
    wave.Play(sample.data(), LongestSampleBytes);
    state.PauseTiming();
    wave.ReleaseHeader(wave.QueuedBlocks().front());
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{LongestSampleBytes});
}
BENCHMARK(BM_PlayLongestSample)->Unit(benchmark::kMillisecond);

// The floor Play is measured against: one fresh allocation and one copy of the same bytes.
void BM_OneCopyOfLongestSample(benchmark::State& state) {
  std::vector<uint8_t> sample(LongestSampleBytes, 0x22);
  for (auto _ : state) {
    auto copy = std::make_unique_for_overwrite<uint8_t[]>(LongestSampleBytes);
    std::memcpy(copy.get(), sample.data(), LongestSampleBytes);
    benchmark::DoNotOptimize(copy.get());
    state.PauseTiming();
    copy.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * int64_t{LongestSampleBytes});
}
BENCHMARK(BM_OneCopyOfLongestSample)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
