#pragma once
// The one place where an error leaving a handler is shown: a message box captioned with
// the application title, an error icon, an OK button and the message with a full stop.
#include <functional>
#include <string>

class QWidget;

// Shows one error text; tests replace the message box through this.
class IErrorBox {
 public:
  virtual ~IErrorBox() = default;
  virtual void ShowError(const std::string& text) = 0;  // text ends with its full stop
};

// The real box: QMessageBox, Critical icon, OK, caption "Wobbletrone SoftSynth".
class TMessageErrorBox : public IErrorBox {
 public:
  void ShowError(const std::string& text) override;
  QWidget* Parent = nullptr;  // the box is centred on it
};

constexpr const char* ApplicationTitle = "Wobbletrone SoftSynth";

class TErrorDisplay {
 public:
  explicit TErrorDisplay(IErrorBox& box) : box_(box) {}
  // Runs a handler; an error leaving it is shown once and the program carries on.
  void Run(const std::function<void()>& handler) noexcept;

 private:
  IErrorBox& box_;
};
