#pragma once
// TMainForm: the main window's controls as models and its handlers.
#include <array>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/EngineControls.h"
#include "engine/WaveTables.h"
#include "ui/Controls.h"
#include "ui/FileDialog.h"
#include "ui/Form.h"
#include "ui/KeyboardNotes.h"
#include "ui/Seams.h"
#include "ui/UndoHistory.h"
#include "ui/SoundKinds.h"

class TFileHistory;
class ISettingsStore;
class TWaveFormDisplay;
class TSettingsForm;
class TSetupWobbletroneForm;
class TProgressViewForm;
class TAboutWobbletrone;

class TMainForm : public TForm, public IEngineControls, public IEditTarget {
 public:
  TMainForm(TEngine& engine, TWaveFormDisplay& display, IWavePlayer& waveOut, IScreen& screen);
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // The dialogs the window opens; set once they exist (they are created after the window).
  void SetDialogs(TSettingsForm* settings, TSetupWobbletroneForm* setup,
                  TProgressViewForm* progress, TAboutWobbletrone* about);
  // The files and folders remembered between runs, where the program keeps them (the
  // desktop program does): the file commands record into it and start their dialogs
  // in its folders.
  void SetHistory(TFileHistory* history) { history_ = history; }
  // The question asked before New, Open and closing replace a modified instrument, and
  // the dialog its Save answer saves with. Unset, nothing is asked.
  void SetSaveQuestion(ISaveQuestion* question, TFileDialog* SaveInstrument);
  // The timer that Preview on Change waits with; unset, nothing is previewed on change.
  void SetPreviewTimer(ITimer* timer) { previewTimer_ = timer; }
  // Where Preview on Change is remembered between runs; takes the remembered mark now.
  void SetSettings(ISettingsStore* settings);
  TFileHistory* History() const { return history_; }

  // Controls, with the captions, ranges and initial values the window is built with.
  TRadioGroup OscRGroup;       // oscillator shape
  TLabel Label10;              // "Sweep Begin:"
  TLabel Label11;              // sweep begin value
  TLabel Label13;              // "Sweep End:"
  TLabel Label12;              // sweep end value
  TLabel Label14;              // "Sweep Time:"
  TLabel Label15;              // sweep time in seconds
  TScrollBar SweepBgnSB;       // sweep begin, in halves
  TScrollBar SweepEndSB;       // sweep end, in halves
  TScrollBar SweepTimeSB;      // sweep time, in 125 ms steps
  TRadioGroup LFORGroup;       // LFO shape
  TLabel Label7;               // "Amplifications:"
  TScrollBar Amp1SB;           // oscillator amplification
  TScrollBar Amp2SB;           // internal oscillator amplification
  TLabel Label6;               // "]" joining the two amplification bars
  TCheckBox ALockBox;          // the amplification lock
  TLabel Label8;               // "LFO Speed:"
  TScrollBar LFOFreqSB;        // LFO speed, in 0.1 Hz
  TLabel Label9;               // "LFO Power:"
  TScrollBar LFOPowSB;         // LFO power, in %
  TCheckBox VEnvCB;            // volume envelope on or off
  TLabel Label16;              // attack and decay in seconds
  TScrollBar AttackSB;         // attack, in ms
  TScrollBar DecaySB;          // decay, in 125 ms steps
  TButton InstruSet;           // opens the instrument settings
  TLabel Label3;               // "Note:"
  TLabel Label4;               // "Octave:"
  TLabel Label1;               // "Current Note:"
  TButton IncNote;             // next note
  TButton DecNote;             // previous note
  TButton IncOctave;           // next octave
  TButton DecOctave;           // previous octave
  TLabel InstrNote;            // the current note, "C-4"
  TButton Preview;             // renders, draws and plays the sample
  TLabel Label5;               // "Filter:"
  TScrollBar FilterSB;         // the filter's value
  TLabel Label2;               // "Overdrive:"
  TScrollBar OverdriveSB;      // overdrive, in %
  TCheckBox SequentialMode1;   // the menu's radio item; only its own handler touches it
  TCheckBox KeyboardNotes1;    // the Play menu's check item: the tracker keys play notes
  TCheckBox PreviewOnChange1;  // the Play menu's check item, off unless the settings say on
  TControl PaintBox;           // the wave form display's place; carries its hint

  // The user's steps: every control change, note step, dialog Done, New and Open.
  TUndoHistory UndoHistory;

  // Window events.
  void FormCreate();  // start-up: opens the wave output, starts the engine, draws the empty field
  bool FormCloseQuery();  // whether the window may close: asks about a modified instrument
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

  // Buttons.
  void IncNoteClick();
  void DecNoteClick();
  void IncOctaveClick();
  void DecOctaveClick();
  void PreviewClick();
  void InstruSetClick();

  // The menu: File, Options, About. A file command shows its dialog and does nothing on cancel.
  void NewInstrument1Click();
  void LoadInstrument1Click(TFileDialog& OpenInstrument);  // ".WBT" added to a bare name
  // ".WBT" added whatever the filter; true when the file was written.
  bool SaveInstrument1Click(TFileDialog& SaveInstrument);
  void SaveAsSample1Click(TFileDialog& SaveSample);        // the filter chooses the format
  // File > Open Recent: opens one of the remembered files; one that has gone (with its
  // folder, perhaps) is reported as usual and taken off the list.
  void RecentFileClick(TFileDialog& OpenInstrument, const std::string& FileName);
  void ClearMenu1Click();                                  // empties Open Recent
  void SequentialMode1Click();
  void SetupWobbletroneSynth1Click();
  void InstrumentSettings1Click();
  void AboutWobbletrone1Click();
  void Undo1Click();
  void Redo1Click();
  // The Play menu.
  void Preview1Click();        // the Preview button
  void StopSound1Click();      // silent at once, every queued copy dropped
  void KeyboardNotes1Click();  // turns keyboard notes on and off

  // A key pressed in the window: while keyboard notes are on, a tracker key without Ctrl or
  // Alt plays its note from KeyboardOctave (KeyboardNote); a repeat, or a key above octave 10,
  // plays nothing. Returns whether the key was a note key, which the window then keeps.
  bool NoteKeyDown(const TKeyPress& key);
  // One keyboard note: selects the note and octave as the note buttons do (one undo step,
  // "Keyboard Note"), then previews.
  void KeyboardNote(int note, int octave);
  // The octave the lowest key row plays: the selected octave, except right after a note key,
  // until anything else changes the selection, when it is the octave that key was played from
  // (so the rows stay in place while the upper ones are played).
  int KeyboardOctave() const;

  void Example1Click(const std::string& FileName);  // File > Examples: opens it as Open Instrument does

  // The Edit menu's starting points, each with the seed DrawSeed gives (Generators.h).
  void Generate1Click(TSoundKind kind);
  void Randomize1Click();
  void Mutate1Click();
  std::function<uint64_t()> DrawSeed;  // a fresh seed each time; tests give their own

  void PreviewOnChange1Click();  // flips the mark and remembers it

  // Open Instrument with the name already chosen (the command line, a dropped file, Open
  // Recent), exactly as if it had been confirmed in the dialog.
  void OpenInstrumentNamed(TFileDialog& OpenInstrument, const std::string& FileName);
  // Open Instrument once the name is known: loads FileName and applies it; nothing
  // changes unless the whole record was read and every bar can show its value.
  void OpenInstrumentFile(const std::string& FileName);
  // Sets the controls of this window and of the two editing dialogs from Instr; their
  // handlers write the values back. Checks the bar values first, so a record that
  // fails changes no control. A NoteFreq found in the note table selects that note and
  // octave (NoteFreq itself stays); any other leaves the selection as it was.
  void ApplyInstrument(TInstrument Instr);

  // What the generators set besides this window's controls.
  // Selects note and octave as the note buttons do; pitch from the note table even when
  // they already were (after a file with a pitch of its own).
  void SelectNote(int note, int octave);
  // The name, blank-padded to 40 characters (cut after 40), shown in the settings dialog.
  void TakeName(const std::string& name);
  // The length from the settings bar's position, shown in the settings dialog; a sample of
  // another length gets a new, silent buffer, as New Instrument gives one.
  void TakeLength(int32_t lengthPosition);
  // The setup dialog's filter and sync, stored and shown in that dialog.
  void TakeFilterSelection(uint8_t kind, bool sync);

  // IEngineControls: the engine moves these controls.
  void SetCaption(const std::string& caption) override;
  std::string NoteCaption() const override;
  void SetNoteCaption(const std::string& caption) override;
  void SetBarPosition(TBar bar, int32_t position) override;
  void SetShapeItem(TShapeGroup group, int32_t item) override;
  void SetVolumeEnvelopeChecked(bool checked) override;
  void RedrawWaveForm() override;

  // IEditTarget: the state a step keeps, and putting one back through ApplyInstrument.
  TEditState CaptureEdit() const override;
  void RestoreEdit(const TEditState& state) override;

  // True while Preview renders and plays: the window must not close under the render.
  bool Rendering() const { return rendering_; }

  TScrollBar& Bar(TBar bar);
  const TScrollBar& Bar(TBar bar) const { return const_cast<TMainForm*>(this)->Bar(bar); }
  TEngine& Engine() { return engine_; }
  TWaveFormDisplay& Display() { return display_; }

 private:
  void StoreBar(TBar bar);    // the bar's value into its field of the record
  void FollowLock(TBar bar);  // the amplification lock: the partner bar takes this one's position
  // True when the instrument may be replaced: unmodified, or discarded, or saved (Save
  // Instrument ran and wrote the file) at the user's answer.
  bool QuerySaveChanges();
  void OpenNamed(TFileDialog& OpenInstrument, const std::string& FileName);  // without asking
  // Preview on Change: each change of the record previews once, after delay ms (a key or
  // wheel burst waits for its pause); a render still running is followed by one more.
  void SchedulePreview(int32_t delay);
  void PreviewOnChange();
  void RenderAndPlay();  // what Preview does: render, draw, play
  // Fills table with a shape item's wave table, made once in a run and copied after: the
  // additive shapes take milliseconds, and undo and redo bring them back at any time.
  void FillShape(int32_t item, TWaveTable& table);
  static constexpr int32_t PreviewPauseMs = 250;  // after the last key or wheel change
  // Makes each change of a control a step of the history named name; a bar's press
  // until its release is one step too.
  void Step(TControl& control, const char* name);
  void StepBar(TScrollBar& bar, const char* name);

  void ShowNameAndLength(const TInstrument& Instr);  // in the settings dialog's controls
  void ShowFilterSelection(const TInstrument& Instr);  // in the setup dialog's controls
  TEngine& engine_;
  TWaveFormDisplay& display_;
  IWavePlayer& waveOut_;
  IScreen& screen_;
  TSettingsForm* settings_ = nullptr;
  TSetupWobbletroneForm* setup_ = nullptr;
  TProgressViewForm* progress_ = nullptr;
  TAboutWobbletrone* about_ = nullptr;
  TFileHistory* history_ = nullptr;
  ISaveQuestion* saveQuestion_ = nullptr;
  TFileDialog* saveInstrument_ = nullptr;
  ITimer* previewTimer_ = nullptr;
  ISettingsStore* settingsStore_ = nullptr;
  bool previewAgain_ = false;  // a change came while a render ran
  std::array<std::optional<TWaveTable>, ShapeCount> shapeTables_;
  bool rendering_ = false;
  bool noSoundShown_ = false;  // the missing sound output is told at the first Preview only
  struct TPlayedKey {
    int Note = -1, Octave = -1;  // the selection the last note key made; -1 once it changed
    int FromOctave = 0;          // the KeyboardOctave it was played from
  } lastKey_;
  bool selectingKeyNote_ = false;  // a note key's selection, which keeps lastKey_
};

// Raises EInvalidOp when a field has no bar position: LFOFreq x 10, Amp1 or Amp2 not a
// number, infinite, or outside the 32-bit range once rounded.
void CheckBarValues(const TInstrument& Instr);

// Label texts, "." whatever the locale.
std::string SweepText(int32_t position);                     // position * 0.5, one decimal
std::string SecondsText(int32_t position);                   // position * 0.125 s: "0.750 sec"
std::string EnvelopeText(int32_t attack, int32_t decay);     // Label16
