/*
 * Sets up each dialog: named, modeless, 11-pixel font, fixed size, focus marks shown, bound to its
 * form; close requests are ignored.
 */
#include "ui/qt/DialogWindow.h"

#include <QCloseEvent>

#include "ui/qt/ControlViews.h"

TDialogWindow::TDialogWindow(TForm& model, QWidget* parent, const char* name, int clientWidth, int clientHeight)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QString::fromLatin1(name));
  setModal(false);
  setFont(SansFont(11));
  setFixedSize(clientWidth, clientHeight);
  ShowFocusMarks(this);
  BindForm(model, this);
}

void TDialogWindow::closeEvent(QCloseEvent* event) { event->ignore(); }
