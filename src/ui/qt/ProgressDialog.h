#pragma once
// TProgressDialog: the rendering progress dialog's widgets over TProgressViewForm. The
// render runs on the user-interface thread and keeps the event loop from painting, so the
// dialog paints itself at once when it is shown and whenever the gauge or a label changes.
#include "ui/ProgressForm.h"
#include "ui/qt/DialogWindow.h"

class TProgressDialog : public TDialogWindow {
 public:
  TProgressDialog(TProgressViewForm& form, QWidget* parent);

 private:
  void ShownNow();      // waits briefly for the window system to map the window, then paints
  void PaintNow();      // lets pending events through, then repaints synchronously
  void WaitExposed();   // until the window is exposed, at most ExposeWait
  static constexpr int ExposeWait = 500;  // milliseconds
};
