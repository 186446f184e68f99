#pragma once
// IEngineControls: the main window's controls that the engine moves. A setter
// runs the control's handler at once, nested, and only when the value changes.
#include <cstdint>
#include <string>

enum class TBar {
  LFOFreqSB, Amp1SB, Amp2SB, SweepBgnSB, SweepEndSB, SweepTimeSB,
  LFOPowSB, AttackSB, DecaySB, FilterSB, OverdriveSB
};
enum class TShapeGroup { OscRGroup, LFORGroup };

class IEngineControls {
 public:
  virtual ~IEngineControls() = default;
  virtual void SetCaption(const std::string& caption) = 0;      // the main window's
  virtual std::string NoteCaption() const = 0;                  // InstrNote
  virtual void SetNoteCaption(const std::string& caption) = 0;  // InstrNote
  virtual void SetBarPosition(TBar bar, int32_t position) = 0;
  virtual void SetShapeItem(TShapeGroup group, int32_t item) = 0;
  virtual void SetVolumeEnvelopeChecked(bool checked) = 0;      // VEnvCB
  virtual void RedrawWaveForm() = 0;                            // the display shows SampleBuffer
};
