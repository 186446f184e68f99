// Batch rendering as wobbletrone-render runs it: 100 instruments of the start-up size
// (750 ms each) rendered and exported as WAV into a folder, with 1, 2 and 4 renders at
// once. Each export is synced to the disk, so set WOBBLE_BENCH_DIR to the disk to measure.
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchDir.h"
#include "cli/Headless.h"
#include "cli/RenderCommand.h"
#include "files/InstrumentFile.h"
#include "ui/Application.h"

namespace {

constexpr int Instruments = 100;

// The start-up instrument with each oscillator and LFO shape in turn, saved once.
const std::vector<std::string>& Inputs() {
  static const std::vector<std::string> inputs = [] {
    std::vector<std::string> paths;
    for (int i = 0; i < Instruments; ++i) {
      THeadlessWavePlayer waveOut;
      THeadlessScreen screen;
      TWobbletrone app(waveOut, screen, HeadlessBackground);
      app.MainForm.OscRGroup.SetItemIndex(1 + i % 7);
      app.MainForm.LFORGroup.SetItemIndex(i % 8);
      paths.push_back(Dir().Path + "/instrument" + std::to_string(i) + ".WBT");
      SaveInstrumentFile(paths.back(), app.Engine.Instrument);
    }
    return paths;
  }();
  return inputs;
}

void BM_BatchRenderWav(benchmark::State& state) {
  std::vector<std::string> args = Inputs();
  args.insert(args.end(), {"--outdir", Dir().Path + "/out", "-j", std::to_string(state.range(0))});
  for (auto _ : state) {
    std::ostringstream out, err;
    if (RunRenderCommand(args, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
  state.SetItemsProcessed(state.iterations() * Instruments);
}

}  // namespace

BENCHMARK(BM_BatchRenderWav)->ArgName("jobs")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
