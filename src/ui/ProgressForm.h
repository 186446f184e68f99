#pragma once
// TProgressViewForm: the rendering progress dialog, the renderer's IProgress.
#include "engine/Progress.h"
#include "ui/Controls.h"
#include "ui/Form.h"

// The gauge: a progress value held within 0..100.
class TGauge : public TControl {
 public:
  int Progress() const { return progress_; }
  void SetProgress(int value);  // clamped to 0..100; views repaint at once

 private:
  int progress_ = 0;
};

class TProgressViewForm : public TForm, public IProgress {
 public:
  TProgressViewForm();
  TGauge Gauge1;
  TLabel Label1, Label2;

  void Show() override { TForm::Show(); }
  void Hide() override { TForm::Hide(); }
  void ShowGauge() override { Gauge1.SetVisible(true); }
  void SetSizeText(const std::string& text) override { Label2.SetCaption(text); }
  int GaugeProgress() const override { return Gauge1.Progress(); }
  void SetGaugeProgress(int value) override { Gauge1.SetProgress(value); }
};
