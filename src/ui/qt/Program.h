#pragma once
// TProgram: the running program above its seams. Creating it opens the wave output and
// runs the start-up (the model's creation), then builds the main window and the four
// dialogs, hidden. The sound device, the error box and the file dialogs come from outside,
// so tests run the very same program with fakes.
#include "audio/EnhWave.h"
#include "ui/Application.h"
#include "ui/qt/AboutDialog.h"
#include "ui/qt/ErrorDisplay.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/ProgressDialog.h"
#include "ui/qt/QtEventQueue.h"
#include "ui/qt/QtScreen.h"
#include "ui/qt/QtTimer.h"
#include "ui/qt/SettingsDialog.h"
#include "ui/qt/SetupDialog.h"
#include "ui/qt/WaveOutPlayer.h"

// The colour that stands for the desktop background in the wave form display's frame.
TColor DesktopBackground();

// The application in Qt widgets: TWobbletrone, a widget for every form, and the seams given.
class TProgram {
 public:
  // The device, the boxes and the dialogs must outlive the program.
  TProgram(IWaveDevice& device, IErrorBox& errorBox, TFileDialogs files, ISaveQuestion& saveQuestion);
  void Show() { App.MainForm.Show(); }  // the main window, centred

  TErrorDisplay& Errors() { return errors_; }
  TEnhWaveOut& WaveOut() { return waveOut_; }
  TQtScreen& Screen() { return screen_; }

 private:
  TErrorDisplay errors_;
  TQtEventQueue events_;
  TEnhWaveOut waveOut_;
  TWaveOutPlayer player_;
  TQtScreen screen_;
  TQtTimer previewTimer_;  // Preview on Change waits with it

 public:
  TWobbletrone App;
  TMainWindow MainWindow;
  TSettingsDialog SettingsDialog;
  TSetupDialog SetupDialog;
  TProgressDialog ProgressDialog;
  TAboutDialog AboutDialog;
};
