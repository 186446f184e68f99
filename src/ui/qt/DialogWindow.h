#pragma once
// TDialogWindow: a modeless, fixed-size dialog without title-bar buttons that follows
// its form: centred when shown, raised when shown again, hidden by Hide. Escape and
// the window manager's close do nothing; the dialog's own buttons hide it.
#include <QDialog>

#include "ui/Form.h"

class TDialogWindow : public QDialog {
 public:
  TDialogWindow(TForm& model, QWidget* parent, const char* name, int clientWidth, int clientHeight);

 protected:
  void reject() override {}
  void closeEvent(QCloseEvent* event) override;
};
