// wobbletrone: the synthesizer's window on the desktop.
#include <QApplication>

#include <SDL.h>

#include "audio/SdlWaveDevice.h"
#include "files/FileCommands.h"
#include "files/InOutError.h"
#include "ui/qt/Program.h"
#include "ui/qt/QtFileDialog.h"

int main(int argc, char* argv[]) {
  // SDL would otherwise take over SIGINT and SIGTERM for an event queue nobody reads here,
  // and the program could no longer be interrupted or terminated.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  QApplication application(argc, argv);
  // The title names the application, not its windows: their captions stay their own.
  QApplication::setApplicationName(ApplicationTitle);

  TMessageErrorBox errorBox;
  TQtFileDialog openInstrument(TFileDialogKind::Open, InstrumentOpenFilter);
  TQtFileDialog saveInstrument(TFileDialogKind::Save, InstrumentSaveFilter);
  TQtFileDialog saveSample(TFileDialogKind::Save, SampleFilter);
  TSdlWaveDevice device;
  try {
    TProgram program(device, errorBox, {openInstrument, saveInstrument, saveSample});
    errorBox.Parent = &program.MainWindow;
    openInstrument.Parent = saveInstrument.Parent = saveSample.Parent = &program.MainWindow;
    program.Show();
    const int result = QApplication::exec();
    errorBox.Parent = nullptr;
    return result;
  } catch (...) {
    // The start-up itself failed: nothing to carry on with.
    errorBox.ShowError(FailureText(std::current_exception()) + ".");
    return 1;
  }
}
