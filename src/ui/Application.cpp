/*
 * Members are built in declaration order; the dialogs are handed to the main window only after all
 * exist.
 */
#include "ui/Application.h"

TWobbletrone::TWobbletrone(IWavePlayer& waveOut, IScreen& screen, TColor desktopBackground)
    : Engine(),
      Display(PaintBoxWidth, PaintBoxHeight, desktopBackground),
      MainForm(Engine, Display, waveOut, screen),
      SettingsForm(CreatedMainForm(), Display, screen),
      SetupWobbletroneForm(Engine),
      ProgressViewForm(),
      AboutWobbletrone() {
  MainForm.SetDialogs(&SettingsForm, &SetupWobbletroneForm, &ProgressViewForm, &AboutWobbletrone);
}

// Called from SettingsForm's initializer, so MainForm, declared earlier, already exists.
TEngine& TWobbletrone::CreatedMainForm() {
  MainForm.FormCreate();
  return Engine;
}
