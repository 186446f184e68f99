#pragma once
// TMainForm: the main window's controls as models and its handlers.
#include <string>

#include "engine/Engine.h"
#include "engine/EngineControls.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/Seams.h"

class TWaveFormDisplay;
class TSettingsForm;
class TSetupWobbletroneForm;
class TProgressViewForm;
class TAboutWobbletrone;

class TMainForm : public TForm, public IEngineControls {
 public:
  TMainForm(TEngine& engine, TWaveFormDisplay& display, IWavePlayer& waveOut, IScreen& screen);
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // The dialogs the window opens; set once they exist (they are created after the window).
  void SetDialogs(TSettingsForm* settings, TSetupWobbletroneForm* setup,
                  TProgressViewForm* progress, TAboutWobbletrone* about);

  // Controls, with the captions, ranges and initial values the window is built with.
  TRadioGroup OscRGroup;
  TLabel Label10, Label11, Label13, Label12, Label14, Label15;
  TScrollBar SweepBgnSB, SweepEndSB, SweepTimeSB;
  TRadioGroup LFORGroup;
  TLabel Label7;
  TScrollBar Amp1SB, Amp2SB;
  TLabel Label6;
  TCheckBox ALockBox;
  TLabel Label8;
  TScrollBar LFOFreqSB;
  TLabel Label9;
  TScrollBar LFOPowSB;
  TCheckBox VEnvCB;
  TLabel Label16;
  TScrollBar AttackSB, DecaySB;
  TButton InstruSet;
  TLabel Label3, Label4, Label1;
  TButton IncNote, DecNote, IncOctave, DecOctave;
  TLabel InstrNote;
  TButton Preview;
  TLabel Label5;
  TScrollBar FilterSB;
  TLabel Label2;
  TScrollBar OverdriveSB;
  TCheckBox SequentialMode1;  // the menu's radio item; only its own handler touches it
  TControl PaintBox;          // the wave form display's place; carries its hint

  // Window events.
  void FormCreate();  // start-up: opens the wave output, starts the engine, draws the empty field
  void FormClose();   // stops the sound, releases the engine

  // Value handlers.
  void OscRGroupClick();
  void LFORGroupClick();
  void LFOFreqSBChange();
  void LFOPowSBChange();
  void Amp1SBChange();
  void Amp2SBChange();
  void ALockBoxClick();
  void SweepBgnSBChange();
  void SweepEndSBChange();
  void SweepTimeSBChange();
  void VEnvCBClick();
  void AttackSBChange();
  void DecaySBChange();
  void FilterSBChange();
  void OverdriveSBChange();

  // Buttons and menu items.
  void IncNoteClick();
  void DecNoteClick();
  void IncOctaveClick();
  void DecOctaveClick();
  void PreviewClick();
  void InstruSetClick();
  void InstrumentSettings1Click();
  void SetupWobbletroneSynth1Click();
  void AboutWobbletrone1Click();
  void NewInstrument1Click();
  void SequentialMode1Click();

  // IEngineControls: the engine moves these controls.
  void SetCaption(const std::string& caption) override;
  std::string NoteCaption() const override;
  void SetNoteCaption(const std::string& caption) override;
  void SetBarPosition(TBar bar, int32_t position) override;
  void SetShapeItem(TShapeGroup group, int32_t item) override;
  void SetVolumeEnvelopeChecked(bool checked) override;
  void RedrawWaveForm() override;

  // True while Preview renders and plays: the window must not close under the render.
  bool Rendering() const { return rendering_; }

  TScrollBar& Bar(TBar bar);
  TEngine& Engine() { return engine_; }
  TWaveFormDisplay& Display() { return display_; }

 private:
  TEngine& engine_;
  TWaveFormDisplay& display_;
  IWavePlayer& waveOut_;
  IScreen& screen_;
  TSettingsForm* settings_ = nullptr;
  TSetupWobbletroneForm* setup_ = nullptr;
  TProgressViewForm* progress_ = nullptr;
  TAboutWobbletrone* about_ = nullptr;
  bool rendering_ = false;
};

// Label texts, "." whatever the locale.
std::string SweepText(int32_t position);                     // position * 0.5, one decimal
std::string SecondsText(int32_t position);                   // position * 0.125 s: "0.750 sec"
std::string EnvelopeText(int32_t attack, int32_t decay);     // Label16
