#pragma once
// TSetupWobbletroneForm: the synthesizer setup dialog (filter kind and sync) over a scratch copy.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "ui/Controls.h"
#include "ui/Form.h"

// The items of the filter selection, by FilterKind.
inline const std::vector<std::string> FilterCaptions = {"Inertial Filter", "Delta Filter", "LowPass", "HiPass",
                                                        "Algorithm #4"};

class TSetupWobbletroneForm : public TForm {
 public:
  explicit TSetupWobbletroneForm(TEngine& engine);

  TRadioGroup FilterTab;  // the tab control: items "Filter", "Misc"
  TControl Panel1;        // shown or hidden by the tab
  TRadioGroup FilterRG;
  TLabel Label1;
  TCheckBox SynFilter;
  TButton Done, Cancel;

  TInstrument SetupInstrument{};  // the scratch copy

  void FilterRGClick();
  void SynFilterClick();
  void FilterTabChange();
  void DoneClick();
  void CancelClick();

 protected:
  void FormShow() override;

 private:
  TEngine& engine_;
};
