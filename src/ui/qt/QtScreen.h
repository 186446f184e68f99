#pragma once
// TQtScreen: the screen cursor and the message beep on Qt. The cursor is one value, as
// the screen's is: the hourglass overrides every window's cursor until set back.
#include "ui/Seams.h"

class TQtScreen : public IScreen {
 public:
  ~TQtScreen() override;
  void SetCursor(TCursor cursor) override;
  void Beep() override;
  TCursor Cursor() const { return cursor_; }

 private:
  TCursor cursor_ = TCursor::crDefault;
};
