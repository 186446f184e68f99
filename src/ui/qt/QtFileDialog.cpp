/*
 * Turns "text|pattern" filter strings into Qt name filters, then runs a non-native QFileDialog
 * from TFileDialog's fields and writes the chosen name and filter back.
 */
#include "ui/qt/QtFileDialog.h"

#include <QFile>
#include <QFileDialog>

QStringList QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // Semicolons become spaces, so "*.a;*.b" reads "*.a *.b". A text with no pattern after it is
    // dropped by the loop bound.
    const QString patterns = QString(parts[i + 1]).replace(';', ' ').simplified();
    const QString text = parts[i].trimmed();
    // Qt reads the patterns from the parentheses at the end; most texts already end with them.
    filters << (text.endsWith("(" + patterns + ")") ? text : text + " (" + patterns + ")");
  }
  return filters;
}

bool TQtFileDialog::Execute() {
  QFileDialog dialog(Parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(kind_ == TFileDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);  // a typed name goes to the command, which reports a missing file
  const QStringList filters = QtNameFilters(Filter);
  dialog.setNameFilters(filters);
  // FilterIndex counts from 1; an index out of range leaves the dialog's own choice.
  if (FilterIndex >= 1 && FilterIndex <= filters.size()) dialog.selectNameFilter(filters[FilterIndex - 1]);
  if (!FileName.empty())
    dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(FileName)));
  else if (!InitialDir.empty())
    dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(InitialDir)));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  // encodeName turns the name back into the local 8-bit form that FileName holds, matching the
  // decodeName used above.
  FileName = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
  const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
  if (chosen >= 0) FilterIndex = static_cast<int>(chosen) + 1;
  return true;
}
