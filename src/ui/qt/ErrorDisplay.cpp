#include "ui/qt/ErrorDisplay.h"

#include <QMessageBox>
#include <QString>
#include <exception>
#include <new>

void TMessageErrorBox::ShowError(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QString::fromLatin1(ApplicationTitle), QString::fromStdString(text),
                  QMessageBox::Ok, Parent);
  box.exec();
}

void TErrorDisplay::Run(const std::function<void()>& handler) noexcept {
  std::string text;
  try {
    handler();
    return;
  } catch (const std::bad_alloc&) {
    text = "Out of memory";
  } catch (const std::exception& error) {
    text = error.what();
  } catch (...) {
    text = "Unknown error";
  }
  try {
    box_.ShowError(text + ".");
  } catch (...) {
    // Nothing is left to show the failure of the error box itself with.
  }
}
