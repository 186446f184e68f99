// Qt's file dialog behind TFileDialog, driven once for real: the chosen name and filter are
// kept, proposed at the next use, and an existing file is taken without a question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "ui/FileDialog.h"
#include "ui/qt/QtFileDialog.h"

namespace {

// Runs action on the modal file dialog once it is open; closes any modal window left after
// a few seconds, so a failing run ends instead of hanging.
void WhenDialogOpens(const std::function<void(QFileDialog&)>& action) {
  QTimer::singleShot(0, [action] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) action(*dialog);
  });
  QTimer::singleShot(5000, [] {
    while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
}

}  // namespace

TEST(QtFileDialog, KeepsTheConfirmedNameAndFilterAndReplacesWithoutAsking) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString existing = folder.filePath("take.XI");
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  TQtFileDialog dialog(TFileDialogKind::Save, SampleFilter);
  const QStringList filters = QtNameFilters(SampleFilter);
  WhenDialogOpens([&](QFileDialog& shown) {
    shown.selectNameFilter(filters[1]);
    shown.selectFile(existing);
    QMetaObject::invokeMethod(&shown, "accept", Qt::DirectConnection);  // as the Save button does
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName, existing.toStdString());
  EXPECT_EQ(dialog.FilterIndex, 2);

  // The next use proposes them; cancelling keeps them.
  QStringList proposed;
  QString proposedFilter;
  WhenDialogOpens([&](QFileDialog& shown) {
    proposed = shown.selectedFiles();
    proposedFilter = shown.selectedNameFilter();
    shown.reject();
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(proposed, QStringList{existing});
  EXPECT_EQ(proposedFilter, filters[1]);
  EXPECT_EQ(dialog.FileName, existing.toStdString());
  EXPECT_EQ(dialog.FilterIndex, 2);
}

TEST(QtFileDialog, StartsInTheRememberedFolderUntilItHasANameOfItsOwn) {
  QTemporaryDir remembered, other;
  ASSERT_TRUE(remembered.isValid() && other.isValid());
  TQtFileDialog dialog(TFileDialogKind::Open, InstrumentOpenFilter);
  auto shownFolder = [&dialog] {
    QString folder;
    WhenDialogOpens([&](QFileDialog& shown) {
      folder = shown.directory().absolutePath();
      shown.reject();
    });
    EXPECT_FALSE(dialog.Execute());
    return folder;
  };
  dialog.InitialDir = remembered.path().toStdString();
  EXPECT_EQ(shownFolder(), remembered.path());
  // A remembered folder that has gone is not forced on the dialog.
  dialog.InitialDir = remembered.filePath("gone").toStdString();
  const QString instead = shownFolder();
  EXPECT_NE(instead, remembered.filePath("gone"));
  EXPECT_TRUE(QDir(instead).exists()) << instead.toStdString();
  // The dialog's own name, once it has one, proposes its folder.
  dialog.InitialDir = remembered.path().toStdString();
  dialog.FileName = other.filePath("bass.WBT").toStdString();
  EXPECT_EQ(shownFolder(), other.path());
}
