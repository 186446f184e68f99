/*
 * Tracks the cursor value so that the hourglass pushes an override cursor and moving away from it
 * pops it.
 */
#include "ui/qt/QtScreen.h"

#include <QApplication>
#include <QCursor>

// Going back to the default pops any override still set.
TQtScreen::~TQtScreen() { SetCursor(TCursor::crDefault); }

void TQtScreen::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  if (cursor_ != TCursor::crDefault) QApplication::restoreOverrideCursor();
  if (cursor == TCursor::crHourGlass) QApplication::setOverrideCursor(Qt::WaitCursor);
  cursor_ = cursor;
}

void TQtScreen::Beep() { QApplication::beep(); }
