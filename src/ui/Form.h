#pragma once
// TForm: a window as a model, created hidden. Show makes it visible, runs FormShow
// only when it was hidden, and asks its view to bring it to the front; Hide hides it.
#include <string>

#include "ui/Controls.h"

class TForm : public TControl {
 public:
  explicit TForm(std::string caption);
  virtual ~TForm() = default;
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  void Show();
  void Hide() { SetVisible(false); }
  // Counts Show calls, so a view raises the window also when it was visible already.
  int ShowRequests() const { return showRequests_; }

 protected:
  virtual void FormShow() {}

 private:
  std::string caption_;
  int showRequests_ = 0;
};
