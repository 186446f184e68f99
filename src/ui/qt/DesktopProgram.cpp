#include "ui/qt/DesktopProgram.h"

#include "ui/FileDialog.h"

TDesktopProgram::TDesktopProgram(IErrorBox& errorBox)
    : OpenInstrument(TFileDialogKind::Open, InstrumentOpenFilter),
      SaveInstrument(TFileDialogKind::Save, InstrumentSaveFilter),
      SaveSample(TFileDialogKind::Save, SampleFilter),
      Settings(),
      History(Settings),
      Device(),
      Program(Device, errorBox, {OpenInstrument, SaveInstrument, SaveSample}) {
  OpenInstrument.Parent = SaveInstrument.Parent = SaveSample.Parent = &Program.MainWindow;
  Program.App.MainForm.SetHistory(&History);
}
