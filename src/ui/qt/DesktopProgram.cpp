/*
 * Builds the program in member order: file dialogs, settings and history, save question, sound
 * device, then the program; dialogs are then parented to the main window, which gets history and
 * settings.
 */
#include "ui/qt/DesktopProgram.h"

#include "ui/FileDialog.h"

TDesktopProgram::TDesktopProgram(IErrorBox& errorBox)
    : OpenInstrument(TFileDialogKind::Open, InstrumentOpenFilter),
      SaveInstrument(TFileDialogKind::Save, InstrumentSaveFilter),
      SaveSample(TFileDialogKind::Save, SampleFilter),
      Settings(),
      History(Settings),
      SaveQuestion(),
      Device(),
      Program(Device, errorBox, {OpenInstrument, SaveInstrument, SaveSample}, SaveQuestion) {
  OpenInstrument.Parent = SaveInstrument.Parent = SaveSample.Parent = &Program.MainWindow;
  SaveQuestion.Parent = &Program.MainWindow;
  Program.App.MainForm.SetHistory(&History);
  Program.App.MainForm.SetSettings(&Settings);
}
