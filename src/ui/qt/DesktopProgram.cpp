#include "ui/qt/DesktopProgram.h"

#include <SDL.h>

#include "files/FileCommands.h"

namespace {

// SDL would otherwise catch SIGINT and SIGTERM for an event queue that nobody reads here,
// and the program could no longer be interrupted or terminated.
bool LeaveSignalsAlone() { return SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1") == SDL_TRUE; }

}  // namespace

TDesktopProgram::TDesktopProgram(IErrorBox& errorBox)
    : signalsLeftAlone_(LeaveSignalsAlone()),
      OpenInstrument(TFileDialogKind::Open, InstrumentOpenFilter),
      SaveInstrument(TFileDialogKind::Save, InstrumentSaveFilter),
      SaveSample(TFileDialogKind::Save, SampleFilter),
      Device(),
      Program(Device, errorBox, {OpenInstrument, SaveInstrument, SaveSample}) {
  OpenInstrument.Parent = SaveInstrument.Parent = SaveSample.Parent = &Program.MainWindow;
}
