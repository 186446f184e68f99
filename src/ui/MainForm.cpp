#include "ui/MainForm.h"

#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/BarScales.h"
#include "engine/NoteTable.h"
#include "engine/Renderer.h"
#include "files/InOutError.h"
#include "files/InstrumentFile.h"
#include "files/SampleFile.h"
#include "ui/AboutForm.h"
#include "ui/FileHistory.h"
#include "ui/Generators.h"
#include "ui/ProgressForm.h"
#include "ui/SeededRandom.h"
#include "ui/SettingsForm.h"
#include "ui/SetupForm.h"
#include "ui/WaveFormDisplay.h"

// ---- Label texts: integer arithmetic and to_chars, so no locale can change the "."

namespace {

std::string Decimal(int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

// value / 10^decimals with exactly that many decimals.
std::string Fixed(int64_t value, int decimals) {
  int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const std::string sign = value < 0 ? "-" : "";
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string fraction = Decimal(static_cast<int64_t>(magnitude % scale));
  fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
  return sign + Decimal(static_cast<int64_t>(magnitude / scale)) + "." + fraction;
}

}  // namespace

std::string SweepText(int32_t position) { return Fixed(int64_t{position} * SweepTenthsPerStep, 1); }

std::string SecondsText(int32_t position) { return Fixed(int64_t{position} * MsPerStep, 3) + " sec"; }

std::string EnvelopeText(int32_t attack, int32_t decay) {
  return "Attack: " + Fixed(attack, 3) + " sec - Decay: " + Fixed(int64_t{decay} * MsPerStep, 3) + " sec";
}

// ---- The window

namespace {

std::vector<std::string> ShapeItems() { return {ShapeCaptions.begin(), ShapeCaptions.end()}; }

TScrollBar MakeBar(TBar which, int32_t largeChange, const char* hint) {
  const TBarRange range = BarRange(which);
  TScrollBar bar(range.Min, range.Max, range.Position, 1, largeChange);
  bar.Hint = hint;
  return bar;
}

template <class TControlKind>
TControlKind Hinted(TControlKind control, const char* hint) {
  control.Hint = hint;
  return control;
}

// Puts the default cursor back however the block is left.
class TBusyCursor {
 public:
  explicit TBusyCursor(IScreen& screen) : screen_(screen) { screen_.SetCursor(TCursor::crHourGlass); }
  ~TBusyCursor() { screen_.SetCursor(TCursor::crDefault); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;

 private:
  IScreen& screen_;
};

// Sets a flag for as long as the block runs, however it is left.
class TFlagWhile {
 public:
  explicit TFlagWhile(bool& flag) : flag_(flag) { flag_ = true; }
  ~TFlagWhile() { flag_ = false; }
  TFlagWhile(const TFlagWhile&) = delete;
  TFlagWhile& operator=(const TFlagWhile&) = delete;

 private:
  bool& flag_;
};

}  // namespace

TMainForm::TMainForm(TEngine& engine, TWaveFormDisplay& display, IWavePlayer& waveOut, IScreen& screen)
    : TForm("Wobbletrone 0.5alpha"),
      OscRGroup(Hinted(TRadioGroup(" Shapes: ", ShapeItems(), 0), "Oscillator Shapes")),
      Label10("Sweep Begin:"), Label11("0.5"), Label13("Sweep End:"), Label12("0.5"),
      Label14("Sweep Time:"), Label15("0.750 sec"),
      SweepBgnSB(MakeBar(TBar::SweepBgnSB, 4, "")),
      SweepEndSB(MakeBar(TBar::SweepEndSB, 4, "")),
      SweepTimeSB(MakeBar(TBar::SweepTimeSB, 1, "")),
      LFORGroup(Hinted(TRadioGroup(" LFO: ", ShapeItems(), 0), "LFO Shapes")),
      Label7("Amplifications:"),
      Amp1SB(MakeBar(TBar::Amp1SB, 1, "Oscillator Amplification")),
      Amp2SB(MakeBar(TBar::Amp2SB, 1, "Internal Oscillator Amplification")),
      Label6("]"),
      ALockBox(Hinted(TCheckBox("", true), "Lock/Unlock Amplifications")),
      Label8("LFO Speed:"),
      LFOFreqSB(MakeBar(TBar::LFOFreqSB, 25, "LFO Speed")),
      Label9("LFO Power:"),
      LFOPowSB(MakeBar(TBar::LFOPowSB, 10, "LFO Power")),
      VEnvCB(Hinted(TCheckBox("Volume Envelope", true), "Enable/Disable Volume Envelope")),
      Label16("n"),
      AttackSB(MakeBar(TBar::AttackSB, 10, "Attack Time")),
      DecaySB(MakeBar(TBar::DecaySB, 10, "Decay Time")),
      InstruSet("Instrument Settings..."),
      Label3("Note:"), Label4("Octave:"), Label1("Current Note:"),
      IncNote(Hinted(TButton("+"), "Increase Note")),
      DecNote(Hinted(TButton("-"), "Decrease Note")),
      IncOctave(Hinted(TButton("+"), "Increase Octave")),
      DecOctave(Hinted(TButton("-"), "Decrease Octave")),
      InstrNote("C-4"),
      Preview(Hinted(TButton("Preview"), "Build a preview of the sample and plays it")),
      Label5("Filter:"),
      FilterSB(MakeBar(TBar::FilterSB, 1, "Filter")),
      Label2("Overdrive:"),
      OverdriveSB(MakeBar(TBar::OverdriveSB, 1, "Overdrive")),
      SequentialMode1("Sequential Mode", false),
      KeyboardNotes1("Keyboard Notes", true),
      PreviewOnChange1("Preview on Change", false),
      PaintBox(Hinted(TControl(), "Sample Wave Form Display")),
      UndoHistory(*this),
      DrawSeed(FreshSeed),
      engine_(engine), display_(display), waveOut_(waveOut), screen_(screen) {
  OscRGroup.OnClick = [this] { OscRGroupClick(); };
  LFORGroup.OnClick = [this] { LFORGroupClick(); };
  LFOFreqSB.OnChange = [this] { LFOFreqSBChange(); };
  LFOPowSB.OnChange = [this] { LFOPowSBChange(); };
  Amp1SB.OnChange = [this] { Amp1SBChange(); };
  Amp2SB.OnChange = [this] { Amp2SBChange(); };
  ALockBox.OnClick = [this] { ALockBoxClick(); };
  SweepBgnSB.OnChange = [this] { SweepBgnSBChange(); };
  SweepEndSB.OnChange = [this] { SweepEndSBChange(); };
  SweepTimeSB.OnChange = [this] { SweepTimeSBChange(); };
  VEnvCB.OnClick = [this] { VEnvCBClick(); };
  AttackSB.OnChange = [this] { AttackSBChange(); };
  DecaySB.OnChange = [this] { DecaySBChange(); };
  FilterSB.OnChange = [this] { FilterSBChange(); };
  OverdriveSB.OnChange = [this] { OverdriveSBChange(); };
  InstruSet.OnClick = [this] { InstruSetClick(); };
  IncNote.OnClick = [this] { IncNoteClick(); };
  DecNote.OnClick = [this] { DecNoteClick(); };
  IncOctave.OnClick = [this] { IncOctaveClick(); };
  DecOctave.OnClick = [this] { DecOctaveClick(); };
  Preview.OnClick = [this] { PreviewClick(); };
  // SequentialMode1 has no OnClick: the menu calls SequentialMode1Click, which sets the mark itself.

  // A change of the record, undone and redone ones too, is previewed when the mark is on.
  UndoHistory.OnChange = [this](const TEditState& before, const TEditState& after, bool burst) {
    if (!SameRecord(before, after)) SchedulePreview(burst ? PreviewPauseMs : 0);
  };

  // Each change a user makes is one step of the history, named as the Edit menu shows it.
  StepBar(LFOFreqSB, "LFO Speed");
  StepBar(LFOPowSB, "LFO Power");
  StepBar(Amp1SB, "Oscillator Amplification");
  StepBar(Amp2SB, "Internal Oscillator Amplification");
  StepBar(SweepBgnSB, "Sweep Begin");
  StepBar(SweepEndSB, "Sweep End");
  StepBar(SweepTimeSB, "Sweep Time");
  StepBar(AttackSB, "Attack Time");
  StepBar(DecaySB, "Decay Time");
  StepBar(FilterSB, "Filter");
  StepBar(OverdriveSB, "Overdrive");
  Step(OscRGroup, "Oscillator Shape");
  Step(LFORGroup, "LFO Shape");
  Step(ALockBox, "Amplification Lock");
  Step(VEnvCB, "Volume Envelope");
  Step(IncNote, "Note");
  Step(DecNote, "Note");
  Step(IncOctave, "Octave");
  Step(DecOctave, "Octave");
}

void TMainForm::SetDialogs(TSettingsForm* settings, TSetupWobbletroneForm* setup,
                           TProgressViewForm* progress, TAboutWobbletrone* about) {
  settings_ = settings;
  setup_ = setup;
  progress_ = progress;
  about_ = about;
  // A dialog's Done writes the instrument: one step each.
  auto asStep = [this](TButton& done, const char* name) {
    done.AroundChange = [this, name](const TNotifyEvent& click) { UndoHistory.RunAsStep(name, click); };
  };
  if (settings_) asStep(settings_->Done, "Instrument Settings");
  if (setup_) asStep(setup_->Done, "Synthesizer Setup");
}

void TMainForm::Step(TControl& control, const char* name) {
  control.AroundChange = [this, name](const TNotifyEvent& change) { UndoHistory.RunAsChange(name, nullptr, change); };
}

void TMainForm::StepBar(TScrollBar& bar, const char* name) {
  // A key or wheel change merges with the next ones of the same bar; a press holds one
  // step open until its release.
  bar.AroundChange = [this, name, &bar](const TNotifyEvent& change) { UndoHistory.RunAsChange(name, &bar, change); };
  bar.OnPress = [this, name] { UndoHistory.BeginGesture(name); };
  bar.OnRelease = [this] { UndoHistory.EndGesture(); };
}

// ---- Window events

void TMainForm::FormCreate() {
  // The wave output is opened between setting the sample rate and building the note table.
  engine_.SampleRate = 44100;
  waveOut_.Open(engine_.SampleRate, 16, 1);  // whether the device opened is not looked at
  UndoHistory.RunUnrecorded([this] { InitEngine(engine_, *this); });  // the start is no step
  engine_.AmpLock = 1;
  display_.DrawEmptyField();
}

bool TMainForm::FormCloseQuery() { return QuerySaveChanges(); }

void TMainForm::FormClose() {
  if (previewTimer_) previewTimer_->Stop();
  previewTimer_ = nullptr;  // nothing renders once the engine is released
  if (waveOut_.Playing()) waveOut_.Close();
  ReleaseEngine(engine_);
}

// ---- Value handlers

void TMainForm::OscRGroupClick() {
  const int32_t item = OscRGroup.ItemIndex();
  engine_.Instrument.OscShape = static_cast<uint8_t>(item);
  FillShape(item, engine_.OscTable);
  engine_.IntOscTable = engine_.OscTable;  // the internal oscillator always has the same shape
}

void TMainForm::LFORGroupClick() {
  const int32_t item = LFORGroup.ItemIndex();
  engine_.Instrument.LFOShape = static_cast<uint8_t>(item);
  FillShape(item, engine_.LFOTable);
}

void TMainForm::FillShape(int32_t item, TWaveTable& table) {
  if (item < 0 || item >= ShapeCount) return;  // not a shape: the table stays as it was
  std::optional<TWaveTable>& made = shapeTables_[static_cast<size_t>(item)];
  if (!made) MakeShape(item, made.emplace());
  table = *made;
}

void TMainForm::LFOFreqSBChange() { StoreBar(TBar::LFOFreqSB); }

void TMainForm::LFOPowSBChange() { StoreBar(TBar::LFOPowSB); }

void TMainForm::Amp1SBChange() {
  StoreBar(TBar::Amp1SB);
  FollowLock(TBar::Amp1SB);
}

void TMainForm::Amp2SBChange() {
  StoreBar(TBar::Amp2SB);
  FollowLock(TBar::Amp2SB);
}

void TMainForm::ALockBoxClick() { engine_.AmpLock = ALockBox.Checked() ? 1 : 0; }

void TMainForm::SweepBgnSBChange() {
  StoreBar(TBar::SweepBgnSB);
  Label11.SetCaption(SweepText(SweepBgnSB.Position()));
}

void TMainForm::SweepEndSBChange() {
  StoreBar(TBar::SweepEndSB);
  Label12.SetCaption(SweepText(SweepEndSB.Position()));
}

void TMainForm::SweepTimeSBChange() {
  StoreBar(TBar::SweepTimeSB);
  Label15.SetCaption(SecondsText(SweepTimeSB.Position()));
}

void TMainForm::VEnvCBClick() {
  const bool checked = VEnvCB.Checked();
  engine_.Instrument.VolEnvelope = checked ? 1 : 0;
  AttackSB.SetEnabled(checked);
  DecaySB.SetEnabled(checked);
}

void TMainForm::AttackSBChange() {
  StoreBar(TBar::AttackSB);
  Label16.SetCaption(EnvelopeText(AttackSB.Position(), DecaySB.Position()));
}

void TMainForm::DecaySBChange() {
  StoreBar(TBar::DecaySB);
  Label16.SetCaption(EnvelopeText(AttackSB.Position(), DecaySB.Position()));
}

void TMainForm::FilterSBChange() { StoreBar(TBar::FilterSB); }

void TMainForm::OverdriveSBChange() { StoreBar(TBar::OverdriveSB); }

void TMainForm::StoreBar(TBar bar) { StoreBarValue(engine_.Instrument, bar, Bar(bar).Position()); }

void TMainForm::FollowLock(TBar bar) {
  if (!engine_.AmpLock) return;
  if (const auto partner = LockedPartner(bar)) Bar(*partner).SetPosition(Bar(bar).Position());
}

// ---- Buttons

void TMainForm::IncNoteClick() { StepNoteUp(engine_, *this); }
void TMainForm::DecNoteClick() { StepNoteDown(engine_, *this); }
void TMainForm::IncOctaveClick() { StepOctaveUp(engine_, *this); }
void TMainForm::DecOctaveClick() { StepOctaveDown(engine_, *this); }

void TMainForm::PreviewClick() {
  if (previewTimer_) previewTimer_->Stop();  // this render takes in every change so far
  previewAgain_ = false;
  RenderAndPlay();
  if (previewAgain_) SchedulePreview(0);  // changed while it rendered: once more, as it is now
}

void TMainForm::RenderAndPlay() {
  TBusyCursor busy(screen_);
  TFlagWhile rendering(rendering_);
  TNoProgress noProgress;  // stands in for the progress dialog until the dialogs exist
  IProgress& progress = progress_ ? static_cast<IProgress&>(*progress_) : noProgress;
  RenderSample(engine_, display_, progress);
  display_.FormPaint();
  const std::string noSound = waveOut_.OpenFailure();
  if (noSound.empty()) {
    waveOut_.Play(engine_.SampleBuffer.data(), engine_.SampleCount * 2);
    return;
  }
  // Without sound output the wave form is all there is; the reason is told once, and the
  // copy that could never play is not queued.
  if (noSoundShown_) return;
  noSoundShown_ = true;
  throw EInOutError(ENODEV, noSound);
}

void TMainForm::InstruSetClick() {
  if (settings_) settings_->Show();
}

// ---- The menu

void TMainForm::NewInstrument1Click() {
  if (!QuerySaveChanges()) return;
  UndoHistory.RunAsStep("New Instrument", [this] { StartNewInstrument(engine_, *this); });
  UndoHistory.MarkClean();
}

void TMainForm::LoadInstrument1Click(TFileDialog& OpenInstrument) {
  if (!QuerySaveChanges()) return;
  if (history_) OpenInstrument.InitialDir = history_->InstrumentFolder();
  if (!OpenInstrument.Execute()) return;
  OpenNamed(OpenInstrument, OpenInstrument.FileName);
}

void TMainForm::OpenInstrumentNamed(TFileDialog& OpenInstrument, const std::string& FileName) {
  if (QuerySaveChanges()) OpenNamed(OpenInstrument, FileName);
}

void TMainForm::OpenNamed(TFileDialog& OpenInstrument, const std::string& FileName) {
  OpenInstrument.FileName = WithDefaultExtension(FileName, InstrumentExtension);
  UndoHistory.RunAsStep("Open Instrument", [&] { OpenInstrumentFile(OpenInstrument.FileName); });
  UndoHistory.MarkClean();  // only reached when the file loaded
  if (history_) history_->InstrumentUsed(OpenInstrument.FileName);
}

bool TMainForm::SaveInstrument1Click(TFileDialog& SaveInstrument) {
  if (history_) SaveInstrument.InitialDir = history_->InstrumentFolder();
  if (!SaveInstrument.Execute()) return false;
  // The filter is not consulted: "All files" gets the instrument extension too.
  SaveInstrument.FileName = WithDefaultExtension(SaveInstrument.FileName, InstrumentExtension);
  SaveInstrumentFile(SaveInstrument.FileName, engine_.Instrument);
  UndoHistory.MarkClean();
  if (history_) history_->InstrumentUsed(SaveInstrument.FileName);
  return true;
}

void TMainForm::SaveAsSample1Click(TFileDialog& SaveSample) {
  if (history_) SaveSample.InitialDir = history_->SampleFolder();
  if (!SaveSample.Execute()) return;
  if (SaveSample.FilterIndex < 1 || SaveSample.FilterIndex > 3) return;
  const auto format = static_cast<TSampleFormat>(SaveSample.FilterIndex);
  SaveSample.FileName = WithDefaultExtension(SaveSample.FileName, DefaultExtension(format));
  SaveSampleFile(engine_, SaveSample.FileName, format);
  if (history_) history_->SampleUsed(SaveSample.FileName);
}

void TMainForm::RecentFileClick(TFileDialog& OpenInstrument, const std::string& FileName) {
  try {
    OpenInstrumentNamed(OpenInstrument, FileName);
  } catch (const EInOutError& e) {
    if (history_ && (e.ErrorCode == ioFileNotFound || e.ErrorCode == ioInvalidFilename))
      history_->Forget(FileName);
    throw;  // shown as any other failed open
  }
}

void TMainForm::ClearMenu1Click() {
  if (history_) history_->ClearRecent();
}

void TMainForm::SequentialMode1Click() { SequentialMode1.SetChecked(!SequentialMode1.Checked()); }

void TMainForm::SetupWobbletroneSynth1Click() {
  if (setup_) setup_->Show();
}

void TMainForm::InstrumentSettings1Click() { InstruSetClick(); }

void TMainForm::AboutWobbletrone1Click() {
  if (about_) about_->Show();
}

// ---- Unsaved changes

void TMainForm::SetSaveQuestion(ISaveQuestion* question, TFileDialog* SaveInstrument) {
  saveQuestion_ = question;
  saveInstrument_ = SaveInstrument;
}

bool TMainForm::QuerySaveChanges() {
  UndoHistory.EndGesture();  // a drag still held counts as a change
  if (!UndoHistory.Modified() || !saveQuestion_) return true;
  switch (saveQuestion_->AskSaveChanges()) {
    case TSaveAnswer::Save: return saveInstrument_ && SaveInstrument1Click(*saveInstrument_);
    case TSaveAnswer::Discard: return true;
    case TSaveAnswer::Cancel: return false;
  }
  return false;
}

// ---- Preview on Change

namespace {

const std::string PreviewOnChangeKey = "PreviewOnChange";

// A mark kept as "true" or "false"; anything else, or nothing, is the default.
bool ReadFlag(const ISettingsStore& store, const std::string& key, bool byDefault) {
  const std::vector<std::string> values = store.Values(key);
  if (values.size() != 1) return byDefault;
  if (values[0] == "true") return true;
  if (values[0] == "false") return false;
  return byDefault;
}

}  // namespace

void TMainForm::SetSettings(ISettingsStore* settings) {
  settingsStore_ = settings;
  if (settingsStore_) PreviewOnChange1.SetChecked(ReadFlag(*settingsStore_, PreviewOnChangeKey, false));
}

void TMainForm::PreviewOnChange1Click() {
  PreviewOnChange1.SetChecked(!PreviewOnChange1.Checked());
  if (settingsStore_) settingsStore_->SetValues(PreviewOnChangeKey, {PreviewOnChange1.Checked() ? "true" : "false"});
}

void TMainForm::SchedulePreview(int32_t delay) {
  if (PreviewOnChange1.Checked() && previewTimer_) previewTimer_->Start(delay, [this] { PreviewOnChange(); });
}

void TMainForm::PreviewOnChange() {
  if (rendering_) {
    previewAgain_ = true;  // the render running is not interrupted; the latest change follows it
    return;
  }
  PreviewClick();
}

// ---- Edit

void TMainForm::Undo1Click() { UndoHistory.Undo(); }

void TMainForm::Redo1Click() { UndoHistory.Redo(); }

// ---- The Play menu and keyboard notes

void TMainForm::Preview1Click() { Preview.Click(); }

void TMainForm::StopSound1Click() { waveOut_.Stop(); }

void TMainForm::KeyboardNotes1Click() { KeyboardNotes1.SetChecked(!KeyboardNotes1.Checked()); }

bool TMainForm::NoteKeyDown(const TKeyPress& key) {
  if (!KeyboardNotes1.Checked() || key.CtrlOrAlt || !NoteKeySemitones(key.ScanCode, key.KeyCode)) return false;
  if (key.AutoRepeat) return true;
  const int from = KeyboardOctave();
  if (const std::optional<TNoteChoice> note = KeyNote(key.ScanCode, key.KeyCode, from)) {
    TFlagWhile selecting(selectingKeyNote_);
    lastKey_ = {note->Note, note->Octave, from};
    KeyboardNote(note->Note, note->Octave);
  }
  return true;
}

int TMainForm::KeyboardOctave() const {
  const bool keysSelection = engine_.NoteIndex == lastKey_.Note && engine_.OctaveIndex == lastKey_.Octave;
  return keysSelection ? lastKey_.FromOctave : engine_.OctaveIndex;
}

void TMainForm::KeyboardNote(int note, int octave) {
  UndoHistory.RunAsStep("Keyboard Note", [&] { ::SelectNote(engine_, *this, note, octave); });
  PreviewClick();
}

void TMainForm::Example1Click(const std::string& FileName) {
  if (!QuerySaveChanges()) return;  // an example replaces the instrument as Open does
  UndoHistory.RunAsStep("Open Example", [&] { OpenInstrumentFile(FileName); });
  UndoHistory.MarkClean();  // only reached when the file loaded
}

// Each is one step of the history, however many controls it moves.
void TMainForm::Generate1Click(TSoundKind kind) {
  UndoHistory.RunAsStep("Generate " + std::string(SoundKindName(kind)),
                        [&] { GenerateSound(*this, kind, DrawSeed()); });
}

void TMainForm::Randomize1Click() {
  UndoHistory.RunAsStep("Randomize", [&] { RandomizeSound(*this, DrawSeed()); });
}

void TMainForm::Mutate1Click() {
  UndoHistory.RunAsStep("Mutate", [&] { MutateSound(*this, DrawSeed()); });
}

// ---- Loading an instrument

namespace {

// The name as the edit box shows it: ending early at a zero byte, without the padding blanks.
std::string NameText(const char (&InstrName)[40]) {
  const void* zero = std::memchr(InstrName, 0, sizeof InstrName);
  const std::size_t length = zero ? static_cast<const char*>(zero) - InstrName : sizeof InstrName;
  return NameBoxText(std::string(InstrName, length));
}

}  // namespace

void CheckBarValues(const TInstrument& Instr) {
  for (const TBar bar : AllBars)
    if (!BarPositionOf(Instr, bar)) throw EInvalidOp();
}

void TMainForm::OpenInstrumentFile(const std::string& FileName) {
  TInstrument loaded = engine_.Instrument;
  LoadInstrumentFile(FileName, loaded);
  CheckBarValues(loaded);
  engine_.Instrument = loaded;
  ApplyInstrument(engine_.Instrument);
}

void TMainForm::ApplyInstrument(TInstrument Instr) {
  CheckBarValues(Instr);
  // Moves a bar to the field's position; CheckBarValues made sure there is one.
  const auto show = [&](TBar bar) { Bar(bar).SetPosition(*BarPositionOf(Instr, bar)); };
  ShowNameAndLength(Instr);
  show(TBar::LFOFreqSB);
  ALockBox.SetChecked(false);  // so that each amplification bar takes its own value
  show(TBar::Amp1SB);
  show(TBar::Amp2SB);
  OscRGroup.SetItemIndex(Instr.OscShape);
  LFORGroup.SetItemIndex(Instr.LFOShape);
  show(TBar::SweepBgnSB);
  show(TBar::SweepEndSB);
  show(TBar::SweepTimeSB);
  show(TBar::LFOPowSB);
  VEnvCB.SetChecked(Instr.VolEnvelope == 1);
  show(TBar::AttackSB);
  show(TBar::DecaySB);
  ShowFilterSelection(Instr);
  show(TBar::FilterSB);
  show(TBar::OverdriveSB);
  // A pitch of the note table selects its note, so the label shows what Preview sounds.
  if (const auto note = NoteOfFreq(engine_.FreqTable, Instr.NoteFreq)) ShowLoadedNote(engine_, *this, *note);
}

void TMainForm::ShowNameAndLength(const TInstrument& Instr) {
  if (!settings_) return;
  settings_->InstrNameEB.SetText(NameText(Instr.InstrName));
  settings_->ISLenSB.SetPosition(Instr.InstrLength / MsPerStep);
}

void TMainForm::ShowFilterSelection(const TInstrument& Instr) {
  if (!setup_) return;
  setup_->FilterRG.SetItemIndex(Instr.FilterKind);
  setup_->SynFilter.SetChecked(Instr.FilterSync == 1);
}

// ---- What the generators set

void TMainForm::SelectNote(int note, int octave) { ::SelectNote(engine_, *this, note, octave); }

void TMainForm::TakeName(const std::string& name) {
  TInstrument& instr = engine_.Instrument;
  std::memset(instr.InstrName, ' ', sizeof instr.InstrName);
  std::memcpy(instr.InstrName, name.data(), std::min(name.size(), sizeof instr.InstrName));
  ShowNameAndLength(instr);
}

void TMainForm::TakeLength(int32_t lengthPosition) {
  TInstrument& instr = engine_.Instrument;
  instr.InstrLength = lengthPosition * MsPerStep;
  ShowNameAndLength(instr);
  const int32_t count = SampleCountFor(instr.InstrLength);
  if (count == engine_.SampleCount) return;
  AllocateSampleBuffer(engine_, count);
  RedrawWaveForm();
}

void TMainForm::TakeFilterSelection(uint8_t kind, bool sync) {
  engine_.Instrument.FilterKind = kind;
  engine_.Instrument.FilterSync = sync ? 1 : 0;
  ShowFilterSelection(engine_.Instrument);
}

// ---- IEngineControls

void TMainForm::SetCaption(const std::string& caption) { TForm::SetCaption(caption); }

std::string TMainForm::NoteCaption() const { return InstrNote.Caption(); }

void TMainForm::SetNoteCaption(const std::string& caption) {
  // Every change of the selection sets the caption: one made otherwise than by a note key
  // puts the key rows back at the selected octave.
  if (!selectingKeyNote_) lastKey_ = {};
  InstrNote.SetCaption(caption);
}

void TMainForm::SetBarPosition(TBar bar, int32_t position) { Bar(bar).SetPosition(position); }

void TMainForm::SetShapeItem(TShapeGroup group, int32_t item) {
  (group == TShapeGroup::OscRGroup ? OscRGroup : LFORGroup).SetItemIndex(item);
}

void TMainForm::SetVolumeEnvelopeChecked(bool checked) { VEnvCB.SetChecked(checked); }

void TMainForm::RedrawWaveForm() { display_.RedrawWaveForm(engine_); }

// ---- IEditTarget


TEditState TMainForm::CaptureEdit() const {
  TEditState state;
  state.Instrument = engine_.Instrument;
  state.NoteIndex = engine_.NoteIndex;
  state.OctaveIndex = engine_.OctaveIndex;
  state.SampleCount = engine_.SampleCount;
  for (size_t i = 0; i < std::size(AllBars); ++i) state.Controls.Bars[i] = Bar(AllBars[i]).Position();
  state.Controls.OscItem = OscRGroup.ItemIndex();
  state.Controls.LFOItem = LFORGroup.ItemIndex();
  state.Controls.Envelope = VEnvCB.Checked();
  state.Controls.AmpLock = ALockBox.Checked();
  return state;
}

void TMainForm::RestoreEdit(const TEditState& state) {
  // The controls follow the record the way a loaded file sets them, so every label
  // agrees; then those that stood elsewhere than their field says (the amplification
  // bars right after start-up) go back to where they stood, the lock last, so that no
  // bar moves another; then the record itself, byte for byte, whatever the handlers stored.
  ApplyInstrument(state.Instrument);
  for (size_t i = 0; i < std::size(AllBars); ++i) Bar(AllBars[i]).SetPosition(state.Controls.Bars[i]);
  OscRGroup.SetItemIndex(state.Controls.OscItem);
  LFORGroup.SetItemIndex(state.Controls.LFOItem);
  VEnvCB.SetChecked(state.Controls.Envelope);
  ALockBox.SetChecked(state.Controls.AmpLock);
  engine_.Instrument = state.Instrument;
  engine_.NoteIndex = state.NoteIndex;
  engine_.OctaveIndex = state.OctaveIndex;
  SetNoteCaption(NoteLabel(state.NoteIndex, state.OctaveIndex));
  // The length the settings dialog had set comes back with its buffer, unrendered.
  if (engine_.SampleCount != state.SampleCount) AllocateSampleBuffer(engine_, state.SampleCount);
}

TScrollBar& TMainForm::Bar(TBar bar) {
  switch (bar) {
    case TBar::LFOFreqSB: return LFOFreqSB;
    case TBar::Amp1SB: return Amp1SB;
    case TBar::Amp2SB: return Amp2SB;
    case TBar::SweepBgnSB: return SweepBgnSB;
    case TBar::SweepEndSB: return SweepEndSB;
    case TBar::SweepTimeSB: return SweepTimeSB;
    case TBar::LFOPowSB: return LFOPowSB;
    case TBar::AttackSB: return AttackSB;
    case TBar::DecaySB: return DecaySB;
    case TBar::FilterSB: return FilterSB;
    case TBar::OverdriveSB: return OverdriveSB;
  }
  std::abort();  // every TBar is listed above
}
