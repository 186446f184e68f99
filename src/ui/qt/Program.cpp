/*
 * Builds the Qt program in member order: the error display, event queue, wave output, player,
 * screen and timer come first because the application and windows are made from them. Only then
 * does the main form get the save question and the preview timer.
 */
#include "ui/qt/Program.h"

#include <QApplication>
#include <QPalette>

// The mask drops the alpha byte, leaving 0xRRGGBB.
TColor DesktopBackground() {
  // Qt has no desktop colour; the selection colour follows the user's scheme the same way.
  return QApplication::palette().color(QPalette::Highlight).rgb() & 0xFFFFFFu;
}

TProgram::TProgram(IWaveDevice& device, IErrorBox& errorBox, TFileDialogs files, ISaveQuestion& saveQuestion)
    : errors_(errorBox),
      events_(errors_),
      waveOut_(device, events_),
      player_(waveOut_),
      previewTimer_(errors_),
      App(player_, screen_, DesktopBackground()),
      MainWindow(App, errors_, files),
      SettingsDialog(App.SettingsForm, errors_, &MainWindow),
      SetupDialog(App.SetupWobbletroneForm, errors_, &MainWindow),
      ProgressDialog(App.ProgressViewForm, &MainWindow),
      AboutDialog(App.AboutWobbletrone, errors_, &MainWindow) {
  App.MainForm.SetSaveQuestion(&saveQuestion, &files.SaveInstrument);
  App.MainForm.SetPreviewTimer(&previewTimer_);
}
