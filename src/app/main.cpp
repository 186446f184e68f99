// wobbletrone: the synthesizer's window on the desktop.
#include <QApplication>

#include "audio/SdlWaveDevice.h"
#include "files/FileCommands.h"
#include "files/InOutError.h"
#include "ui/qt/Program.h"
#include "ui/qt/QtFileDialog.h"

int main(int argc, char* argv[]) {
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
