/*
 * Asks whether to save the instrument in a modal warning box and maps the pressed button to a
 * TSaveAnswer.
 */
#include "ui/qt/SaveQuestion.h"

#include <QMessageBox>

#include "ui/qt/ErrorDisplay.h"

TSaveAnswer TMessageSaveQuestion::AskSaveChanges() {
  QMessageBox box(QMessageBox::Warning, QString::fromLatin1(ApplicationTitle),
                  QStringLiteral("Save changes to the instrument?"),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, Parent);
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save: return TSaveAnswer::Save;
    case QMessageBox::Discard: return TSaveAnswer::Discard;
    // Any other result, such as the close box, counts as Cancel.
    default: return TSaveAnswer::Cancel;
  }
}
