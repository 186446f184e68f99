/*
 * Clamps the gauge's progress to 0..100 and repaints its views only when the value changes.
 */
#include "ui/ProgressForm.h"

#include <algorithm>

void TGauge::SetProgress(int value) {
  value = std::clamp(value, 0, 100);
  // An unchanged value, such as 150 clamped onto a current 100, repaints nothing.
  if (value == progress_) return;
  progress_ = value;
  NotifyViews();
}

TProgressViewForm::TProgressViewForm() : TForm("Sound Rendering Progress"), Label1("0Kb"), Label2("0Kb") {}
