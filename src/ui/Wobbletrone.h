#pragma once
// TWobbletrone: the program's forms and engine, created in start-up order: the
// main window (its FormCreate starts the engine), then the four dialogs, hidden.
#include "engine/Engine.h"
#include "ui/AboutWobbletrone.h"
#include "ui/MainForm.h"
#include "ui/ProgressView.h"
#include "ui/Seams.h"
#include "ui/SetupWobbletrone.h"
#include "ui/WaveFormDisplay.h"
#include "ui/WobbletroneSet.h"

constexpr int PaintBoxWidth = 518;
constexpr int PaintBoxHeight = 98;

class TWobbletrone {
 public:
  TWobbletrone(IWavePlayer& waveOut, IScreen& screen, TColor desktopBackground);
  TWobbletrone(const TWobbletrone&) = delete;
  TWobbletrone& operator=(const TWobbletrone&) = delete;

  TEngine Engine;
  TWaveFormDisplay Display;
  TMainForm MainForm;
  TSettingsForm SettingsForm;
  TSetupWobbletroneForm SetupWobbletroneForm;
  TProgressViewForm ProgressViewForm;
  TAboutWobbletrone AboutWobbletrone;

 private:
  // Runs the main window's FormCreate before the first dialog is built.
  TEngine& CreatedMainForm();
};
