#pragma once
// TDesktopProgram: the program over its real seams: SDL's sound output, Qt's file dialogs
// with the menu's filters, the remembered files in QSettings, and the given error box.
#include "audio/SdlWaveDevice.h"
#include "ui/qt/Program.h"
#include "ui/qt/QtFileDialog.h"
#include "ui/qt/QtSettingsStore.h"
#include "ui/qt/SaveQuestion.h"

// TProgram over the desktop's own seams, as the installed program runs it.
class TDesktopProgram {
 public:
  // Opens the sound and runs the start-up; the error box must outlive the program.
  explicit TDesktopProgram(IErrorBox& errorBox);

  TQtFileDialog OpenInstrument;
  TQtFileDialog SaveInstrument;
  TQtFileDialog SaveSample;
  TQtSettingsStore Settings;
  TFileHistory History;
  TMessageSaveQuestion SaveQuestion;
  TSdlWaveDevice Device;
  TProgram Program;
};
