// The program's speed as the user meets it: start-up to a shown window, Preview to the
// start of playback, and choosing the Square shape. Runs offscreen with SDL's dummy driver
// unless told otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <SDL.h>

#include "audio/SdlWaveDevice.h"
#include "files/FileCommands.h"
#include "ui/qt/Program.h"
#include "ui/qt/QtFileDialog.h"

namespace {

using Clock = std::chrono::steady_clock;

class TPrintedErrorBox : public IErrorBox {
 public:
  void ShowError(const std::string& text) override { std::fprintf(stderr, "bench_app: %s\n", text.c_str()); }
};

// The program as main() builds it, over SDL.
struct TBenchProgram {
  TPrintedErrorBox errorBox;
  TQtFileDialog openInstrument{TFileDialogKind::Open, InstrumentOpenFilter};
  TQtFileDialog saveInstrument{TFileDialogKind::Save, InstrumentSaveFilter};
  TQtFileDialog saveSample{TFileDialogKind::Save, SampleFilter};
  TSdlWaveDevice device;
  TProgram program{device, errorBox, {openInstrument, saveInstrument, saveSample}};
};

void WaitExposed(QWidget& window) {
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) QApplication::processEvents();
}

QRadioButton* ShapeItem(TProgram& program, int index) {
  auto* group = program.MainWindow.centralWidget()->findChild<QGroupBox*>("OscRGroup");
  return group->findChildren<QRadioButton*>().at(index);
}

// From nothing to the main window on screen: sound opened, start-up run, windows built.
void BM_StartUpToShownWindow(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = Clock::now();
    auto bench = std::make_unique<TBenchProgram>();
    bench->program.Show();
    WaitExposed(bench->program.MainWindow);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    bench->program.MainWindow.close();
    bench.reset();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_StartUpToShownWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// From the Preview click (start-up instrument) until SDL takes the first bytes of the block.
void BM_PreviewClickToPlayback(benchmark::State& state) {
  TBenchProgram bench;
  TProgram& program = bench.program;
  program.Show();
  WaitExposed(program.MainWindow);
  auto* preview = program.MainWindow.centralWidget()->findChild<QPushButton*>("Preview");
  double handlerSeconds = 0;
  for (auto _ : state) {
    const uint64_t fed = bench.device.BytesFed();
    const auto start = Clock::now();
    preview->click();
    const auto queued = Clock::now();
    while (bench.device.BytesFed() == fed) {
      if (Clock::now() - queued > std::chrono::seconds(2)) {
        state.SkipWithError("the device took nothing");
        break;
      }
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    handlerSeconds += std::chrono::duration<double>(queued - start).count();
    program.WaveOut().Close();  // stop, then open again for the next click
    program.WaveOut().Open();
    QApplication::processEvents();
  }
  state.counters["handler_ms"] = benchmark::Counter(handlerSeconds * 1000 / state.iterations());
}
BENCHMARK(BM_PreviewClickToPlayback)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Choosing Square: two tables of 25 sines an entry, while the window waits.
void BM_ChooseSquare(benchmark::State& state) {
  TBenchProgram bench;
  TProgram& program = bench.program;
  program.Show();
  WaitExposed(program.MainWindow);
  QRadioButton* none = ShapeItem(program, 0);
  QRadioButton* square = ShapeItem(program, 2);
  for (auto _ : state) {
    const auto start = Clock::now();
    square->click();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    none->click();
  }
  if (program.App.Engine.Instrument.OscShape != 0) state.SkipWithError("the shape did not follow the clicks");
}
BENCHMARK(BM_ChooseSquare)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // SDL would otherwise take over SIGINT and SIGTERM for an event queue nobody reads here,
  // and the program could no longer be interrupted or terminated.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QApplication application(argc, argv);
  QApplication::setApplicationName(ApplicationTitle);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
