// The program's speed as the user meets it: start-up to a shown window, Preview and a
// keyboard note to the start of playback, choosing the Square shape and undoing one step.
// Runs offscreen with SDL's dummy driver unless told otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "ui/qt/DesktopProgram.h"

namespace {

using Clock = std::chrono::steady_clock;

class TPrintedErrorBox : public IErrorBox {
 public:
  void ShowError(const std::string& text) override { std::fprintf(stderr, "bench_app: %s\n", text.c_str()); }
};

TPrintedErrorBox errorBox;

// The program's main window on screen.
TProgram& Shown(TDesktopProgram& desktop) {
  TProgram& program = desktop.Program;
  program.Show();
  QWidget& window = program.MainWindow;
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) QApplication::processEvents();
  return program;
}

QRadioButton* ShapeItem(TProgram& program, int index) {
  auto* group = program.MainWindow.centralWidget()->findChild<QGroupBox*>("OscRGroup");
  return group->findChildren<QRadioButton*>().at(index);
}

// From nothing to the main window on screen: sound opened, start-up run, windows built.
void BM_StartUpToShownWindow(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = Clock::now();
    auto desktop = std::make_unique<TDesktopProgram>(errorBox);
    TProgram& program = Shown(*desktop);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    program.MainWindow.close();
    desktop.reset();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_StartUpToShownWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// From the Preview click (start-up instrument) until SDL takes the first bytes of the block.
void BM_PreviewClickToPlayback(benchmark::State& state) {
  TDesktopProgram desktop(errorBox);
  TProgram& program = Shown(desktop);
  auto* preview = program.MainWindow.centralWidget()->findChild<QPushButton*>("Preview");
  double handlerSeconds = 0;
  for (auto _ : state) {
    const uint64_t fed = desktop.Device.BytesFed();
    const auto start = Clock::now();
    preview->click();
    const auto queued = Clock::now();
    while (desktop.Device.BytesFed() == fed) {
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

// From a keyboard note (Z as X11 delivers it: C of octave 4, the start-up instrument) until
// SDL's callback takes the first bytes of its block. The device keeps running between notes
// and the key comes at any moment of its period, as a player's would.
void BM_KeyboardNoteToPlayback(benchmark::State& state) {
  TDesktopProgram desktop(errorBox);
  TProgram& program = Shown(desktop);
  QWidget& window = program.MainWindow;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> phase(0, TSdlWaveDevice::PeriodFrames / 44100.0);
  double handlerSeconds = 0;
  std::vector<double> latencies;
  for (auto _ : state) {
    std::this_thread::sleep_for(std::chrono::duration<double>(phase(random)));
    const uint64_t fed = desktop.Device.BytesFed();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, 52, 0, 0, "z");
    const auto start = Clock::now();
    QApplication::sendEvent(&window, &press);
    const auto queued = Clock::now();
    while (desktop.Device.BytesFed() == fed) {
      if (Clock::now() - queued > std::chrono::seconds(2)) {
        state.SkipWithError("the device took nothing");
        break;
      }
      std::this_thread::yield();  // leave the core to SDL's audio thread
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    latencies.push_back(seconds);
    handlerSeconds += std::chrono::duration<double>(queued - start).count();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, 52, 0, 0, "z");
    QApplication::sendEvent(&window, &release);
    program.App.MainForm.StopSound1Click();  // silent again for the next note
    QApplication::processEvents();
  }
  if (program.App.MainForm.InstrNote.Caption() != "C-4") state.SkipWithError("the key played another note");
  std::sort(latencies.begin(), latencies.end());
  state.counters["handler_ms"] = benchmark::Counter(handlerSeconds * 1000 / state.iterations());
  state.counters["median_ms"] = latencies[latencies.size() / 2] * 1000;
  state.counters["p90_ms"] = latencies[latencies.size() * 9 / 10] * 1000;
  state.counters["worst_ms"] = latencies.back() * 1000;
  state.counters["period_ms"] = TSdlWaveDevice::PeriodFrames * 1000.0 / 44100;
}
BENCHMARK(BM_KeyboardNoteToPlayback)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// Choosing Square while the window waits. Its table (25 sines an entry) is made the first
// time in a run and copied after: /0 is that first choice, each time in a new program;
// /1 chooses it again and again.
void BM_ChooseSquare(benchmark::State& state) {
  const bool again = state.range(0) == 1;
  auto desktop = std::make_unique<TDesktopProgram>(errorBox);
  for (auto _ : state) {
    if (!again) desktop = std::make_unique<TDesktopProgram>(errorBox);
    TProgram& program = Shown(*desktop);
    QRadioButton* square = ShapeItem(program, 2);
    const auto start = Clock::now();
    square->click();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    ShapeItem(program, 0)->click();
    if (program.App.Engine.Instrument.OscShape != 0) state.SkipWithError("the shape did not follow the clicks");
  }
  state.SetLabel(again ? "again" : "first in a run");
}
BENCHMARK(BM_ChooseSquare)->Arg(0)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseSquare)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Undo of one step through the real window, controls and labels following: a sweep-time
// drag (the usual step), and New Instrument after both shapes were Square (the undo then
// brings back three tables of the dearest shape).
void BM_UndoOneStep(benchmark::State& state) {
  TDesktopProgram desktop(errorBox);
  TProgram& program = Shown(desktop);
  TMainForm& form = program.App.MainForm;
  if (state.range(0) == 0) {
    form.SweepTimeSB.Press();
    for (int p = 7; p <= 400; p += 9) form.SweepTimeSB.SetPosition(p);
    form.SweepTimeSB.Release();
  } else {
    form.OscRGroup.SetItemIndex(2);
    form.LFORGroup.SetItemIndex(2);
    form.SetSaveQuestion(nullptr, nullptr);  // New goes on without asking
    form.NewInstrument1Click();
  }
  const TEditState done = form.CaptureEdit();
  for (auto _ : state) {
    const auto start = Clock::now();
    form.Undo1Click();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    form.Redo1Click();
  }
  if (!SameState(form.CaptureEdit(), done) || form.UndoHistory.RedoCount() != 0)
    state.SkipWithError("undo and redo did not come back to the step");
  state.SetLabel(state.range(0) == 0 ? "sweep time drag" : "New Instrument after Square shapes");
}
BENCHMARK(BM_UndoOneStep)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  QApplication application(argc, argv);
  QApplication::setApplicationName(ApplicationTitle);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
