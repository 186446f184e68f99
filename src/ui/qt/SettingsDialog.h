#pragma once
// TSettingsDialog: the instrument settings dialog's widgets over TSettingsForm.
#include "ui/SettingsForm.h"
#include "ui/qt/DialogWindow.h"

class TErrorDisplay;

class TSettingsDialog : public TDialogWindow {
 public:
  TSettingsDialog(TSettingsForm& form, TErrorDisplay& errors, QWidget* parent);
};
