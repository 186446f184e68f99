/*
 * A caption change notifies views only when the text differs; Show counts each request and runs
 * FormShow only when the form was hidden.
 */
#include "ui/Form.h"

TForm::TForm(std::string caption) : caption_(std::move(caption)) { SetVisible(false); }

void TForm::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  NotifyViews();
}

void TForm::Show() {
  ++showRequests_;
  if (Visible()) {
    NotifyViews();  // only brought to the front
    return;
  }
  SetVisible(true);
  FormShow();
}
