// The one error display: what reaches the box from a failing command, the texts of the
// failures, and the real message box once.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <new>
#include <stdexcept>

#include "QtFakes.h"
#include "files/InOutError.h"

TEST_F(ProgramTest, FailingCommandShowsOneMessageAndTheProgramCarriesOn) {
  openInstrument.Cancel = false;
  openInstrument.NextName = "/nonexistent-folder-of-wobbletrone/missing.WBT";
  QTest::keyClick(&program.MainWindow, Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(errorBox.Texts.size(), 1u);
  EXPECT_EQ(errorBox.Texts[0], "Invalid filename.");

  openInstrument.NextName = QDir::tempPath().toStdString() + "/wobbletrone-no-such-instrument.WBT";
  Action("LoadInstrument1")->trigger();
  ASSERT_EQ(errorBox.Texts.size(), 2u);
  EXPECT_EQ(errorBox.Texts[1], "File not found.");
  EXPECT_TRUE(program.MainWindow.isVisible());
  EXPECT_EQ(engine.Instrument.InstrLength, 750);
}

TEST(ErrorDisplay, ShowsEachFailureWithItsTextAndAFullStop) {
  const struct {
    std::function<void()> handler;
    const char* shown;
  } cases[] = {
      {[] { throw std::bad_alloc(); }, "Out of memory."},
      {[] { throw EInOutError(ioDiskFull); }, "Disk full."},
      {[] { throw EInOutError(ioReadBeyondEnd); }, "Read beyond end of file."},
      {[] { throw EInvalidOp(); }, "Invalid floating point operation."},
  };
  for (const auto& c : cases) {
    TFakeErrorBox box;
    TErrorDisplay errors(box);
    errors.Run(c.handler);
    ASSERT_EQ(box.Texts.size(), 1u);
    EXPECT_EQ(box.Texts[0], c.shown);
  }
  TFakeErrorBox box;
  TErrorDisplay(box).Run([] {});
  EXPECT_TRUE(box.Texts.empty());
}

TEST(ErrorDisplay, RealMessageBoxHasTheApplicationCaptionErrorIconAndOk) {
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  // The checks run after the box is gone; the timer only reads and dismisses it.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      caption = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->standardButtons();
      box->button(QMessageBox::Ok)->click();
    }
  });
  // Should the box not be found, close whatever is modal so the test ends.
  QTimer::singleShot(5000, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  TMessageErrorBox box;
  TErrorDisplay(box).Run([] { throw EInOutError(ioFileNotFound); });
  EXPECT_EQ(caption, "Wobbletrone SoftSynth");
  EXPECT_EQ(text, "File not found.");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}
