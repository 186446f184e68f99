#pragma once
// TAboutDialog: the about dialog, a picture filling the window; clicking it hides the dialog.
#include <QImage>

#include "ui/AboutForm.h"
#include "ui/qt/DialogWindow.h"

class TErrorDisplay;

// The 494 x 122 picture: a wobbling wave and the program's name, drawn here.
QImage MakeAboutPicture();

class TAboutDialog : public TDialogWindow {
 public:
  TAboutDialog(TAboutWobbletrone& form, TErrorDisplay& errors, QWidget* parent);
};
