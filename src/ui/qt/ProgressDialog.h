#pragma once
// TProgressDialog: the rendering progress dialog's widgets over TProgressViewForm. The
// render runs on the user-interface thread, so the dialog paints itself as it changes.
#include "ui/ProgressForm.h"
#include "ui/qt/DialogWindow.h"

class TProgressDialog : public TDialogWindow {
 public:
  TProgressDialog(TProgressViewForm& form, QWidget* parent);

 private:
  void PaintNow();
};
