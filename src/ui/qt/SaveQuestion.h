#pragma once
// TMessageSaveQuestion: "Save changes to the instrument?" in a message box captioned with
// the application title, with Save, Discard and Cancel; Escape and the close box cancel.
#include "ui/Seams.h"

class QWidget;

class TMessageSaveQuestion : public ISaveQuestion {
 public:
  TSaveAnswer AskSaveChanges() override;
  QWidget* Parent = nullptr;  // the box is centred on it
};
