#pragma once
// TAboutWobbletrone: the about dialog; clicking its picture hides it.
#include "ui/Form.h"

class TAboutWobbletrone : public TForm {
 public:
  TAboutWobbletrone() : TForm("About Wobbletrone...") {}
  void Image1Click() { Hide(); }
};
