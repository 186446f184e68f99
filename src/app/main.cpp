// wobbletrone: the synthesizer's window on the desktop.
#include <QApplication>
#include <iostream>

#include "app/DesktopIdentity.h"
#include "app/ProgramOptions.h"
#include "files/InOutError.h"
#include "files/SafeFile.h"
#include "ui/qt/DesktopProgram.h"

int main(int argc, char* argv[]) {
  // A command line that asks only for the help or the version is answered before
  // the toolkit starts, so that it needs no display (a terminal over ssh, a
  // packaging script). Any other, a toolkit option among them, goes the long way.
  const TProgramOptions early = ParseProgramOptions({argv + 1, argv + argc});
  if (early.Error.empty() && (early.Help || early.Version)) return *AnswerWithoutWindow(early, std::cout, std::cerr);

  InstallFileSignalHandling();
  QApplication application(argc, argv);
  // The title names the application, not its windows: their captions stay their own.
  QApplication::setApplicationName(ApplicationTitle);
  // The application object has taken its own options out of argv.
  const TProgramOptions options = ParseProgramOptions({argv + 1, argv + argc});
  if (const auto status = AnswerWithoutWindow(options, std::cout, std::cerr)) return *status;
  SetDesktopIdentity();

  TMessageErrorBox errorBox;
  try {
    TDesktopProgram desktop(errorBox);
    errorBox.Parent = &desktop.Program.MainWindow;
    desktop.Program.Show();
    if (!options.Instrument.empty()) desktop.Program.MainWindow.OpenInstrumentNamed(options.Instrument);
    const int result = QApplication::exec();
    errorBox.Parent = nullptr;
    return result;
  } catch (...) {
    // The start-up itself failed: nothing to carry on with.
    errorBox.Parent = nullptr;
    errorBox.ShowError(FailureText(std::current_exception()) + ".");
    return 1;
  }
}
