#include "ui/qt/ErrorDisplay.h"

#include <QMessageBox>
#include <QString>
#include <exception>

#include "files/InOutError.h"

void TMessageErrorBox::ShowError(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QString::fromLatin1(ApplicationTitle), QString::fromStdString(text),
                  QMessageBox::Ok, Parent);
  box.exec();
}

void TErrorDisplay::Run(const std::function<void()>& handler) noexcept {
  std::exception_ptr failure;
  try {
    handler();
    return;
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    box_.ShowError(FailureText(failure) + ".");
  } catch (...) {
    // Nothing is left to show the failure of the error box itself with.
  }
}
