#pragma once
// TWobbletrone: the application without a platform, its engine and its forms, created
// in start-up order: the main window (its FormCreate starts the engine), then the four
// dialogs, hidden. The Qt program, the command line and the tests each build one.
#include "engine/Engine.h"
#include "ui/AboutForm.h"
#include "ui/MainForm.h"
#include "ui/ProgressForm.h"
#include "ui/Seams.h"
#include "ui/SettingsForm.h"
#include "ui/SetupForm.h"
#include "ui/WaveFormDisplay.h"

constexpr int PaintBoxWidth = 518;
constexpr int PaintBoxHeight = 98;

// The engine and the forms of one running program, over the sound and screen seams.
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
