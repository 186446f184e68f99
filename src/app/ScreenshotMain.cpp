// wobbletrone-screenshot OUT.png: builds the real main window offscreen, renders a wobbling
// sine into its display and saves the window as a picture.
#include <QApplication>
#include <QGroupBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>

#include "ui/qt/DesktopProgram.h"

namespace {

// An error box that prints, since nobody is there to press OK.
class TPrintedErrorBox : public IErrorBox {
 public:
  void ShowError(const std::string& text) override {
    std::fprintf(stderr, "wobbletrone-screenshot: %s\n", text.c_str());
    failed = true;
  }
  bool failed = false;
};

template <class TWidget>
TWidget& Find(QWidget& window, const char* name) {
  auto* widget = window.findChild<TWidget*>(QString::fromLatin1(name));
  if (!widget) {
    std::fprintf(stderr, "wobbletrone-screenshot: no widget %s\n", name);
    std::exit(1);
  }
  return *widget;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wobbletrone-screenshot OUT.png\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  QApplication application(argc, argv);
  QApplication::setApplicationName(ApplicationTitle);

  TPrintedErrorBox errorBox;
  TDesktopProgram desktop(errorBox);
  TProgram& program = desktop.Program;
  program.Show();

  // A user's few moves: a sine with a slow sine LFO, then Preview.
  QWidget& window = program.MainWindow;
  Find<QGroupBox>(window, "OscRGroup").findChildren<QRadioButton*>().at(1)->click();
  Find<QGroupBox>(window, "LFORGroup").findChildren<QRadioButton*>().at(1)->click();
  Find<QScrollBar>(window, "LFOFreqSB").setValue(40);
  Find<QScrollBar>(window, "LFOPowSB").setValue(60);
  Find<QPushButton>(window, "Preview").click();
  QApplication::processEvents();

  if (errorBox.failed || !window.grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "wobbletrone-screenshot: could not write %s\n", argv[1]);
    return 1;
  }
  program.WaveOut().Close();
  return 0;
}
