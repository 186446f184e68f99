#pragma once
// TSetupDialog: the synthesizer setup dialog's widgets over TSetupWobbletroneForm; the
// tab control's two tabs show and hide the filter panel through the form.
#include "ui/SetupForm.h"
#include "ui/qt/DialogWindow.h"

class TErrorDisplay;

class TSetupDialog : public TDialogWindow {
 public:
  TSetupDialog(TSetupWobbletroneForm& form, TErrorDisplay& errors, QWidget* parent);
};
