#pragma once
// TSettingsForm: the instrument settings dialog (name and length) over a scratch copy.
#include <string>

#include "engine/Engine.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/Seams.h"
#include "ui/WaveFormDisplay.h"

// The name as the name box shows it: without the blanks that pad it to 40 characters.
std::string NameBoxText(std::string name);

class TSettingsForm : public TForm {
 public:
  // Done after a change of the length redraws display from the new, silent buffer.
  TSettingsForm(TEngine& engine, TWaveFormDisplay& display, IScreen& screen);

  TLabel Label2;
  TEditBox InstrNameEB;
  TLabel Label1;
  TScrollBar ISLenSB;
  TLabel Label3;
  TButton Done, Cancel;

  TInstrument SettingsInstrument{};  // the scratch copy
  bool LengthChanged = false;

  void ISLenSBChange();
  void InstrNameEBChange();
  void DoneClick();
  void CancelClick();

 protected:
  void FormShow() override;

 private:
  TEngine& engine_;
  TWaveFormDisplay& display_;
  IScreen& screen_;
};
