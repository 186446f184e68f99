#include "ui/Generators.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "engine/BarScales.h"
#include "engine/NoteTable.h"
#include "ui/MainForm.h"
#include "ui/SeededRandom.h"
#include "ui/SetupForm.h"

namespace {

// A position for every control that Generate and Randomize set.
struct TControlSettings {
  std::array<int32_t, std::size(AllBars)> Bar{};  // in the order of AllBars
  int32_t OscShape = 0, LFOShape = 0;
  bool Envelope = true;
  uint8_t FilterKind = 0;
  bool FilterSync = false;

  int32_t& operator[](TBar bar) { return Bar[static_cast<size_t>(bar)]; }
  int32_t operator[](TBar bar) const { return Bar[static_cast<size_t>(bar)]; }
};

// Moves controls as a user does. The amplification lock is released meanwhile, so that
// each bar takes its own value, and put back as it was: turning it on moves no bar.
class TControlHand {
 public:
  explicit TControlHand(TMainForm& form) : form_(form), locked_(form.ALockBox.Checked()) {
    form_.ALockBox.SetChecked(false);
  }
  ~TControlHand() { form_.ALockBox.SetChecked(locked_); }
  TControlHand(const TControlHand&) = delete;
  TControlHand& operator=(const TControlHand&) = delete;

  // Sets a control and runs its handler even when it already stood at the value, so
  // the record holds what the control shows (a loaded file may hold another value).
  void Set(TBar bar, int32_t position) {
    TScrollBar& scrollBar = form_.Bar(bar);
    const int32_t before = scrollBar.Position();
    scrollBar.SetPosition(position);
    if (scrollBar.Position() == before) scrollBar.OnChange();
  }
  void Check(TCheckBox& box, bool checked) {
    const bool before = box.Checked();
    box.SetChecked(checked);
    if (box.Checked() == before) box.OnClick();
  }
  // A shape's handler also fills the wave tables, which always follow the group: it
  // runs again only when the record's field disagrees with the item shown.
  void Choose(TRadioGroup& group, int32_t item, const uint8_t& field) {
    group.SetItemIndex(item);
    if (field != group.ItemIndex()) group.OnClick();
  }

  // Everything but the note, the name and the length, in the order loading an instrument uses.
  void SetAll(const TControlSettings& settings) {
    const TInstrument& record = form_.Engine().Instrument;
    Set(TBar::LFOFreqSB, settings[TBar::LFOFreqSB]);
    Set(TBar::Amp1SB, settings[TBar::Amp1SB]);
    Set(TBar::Amp2SB, settings[TBar::Amp2SB]);
    Choose(form_.OscRGroup, settings.OscShape, record.OscShape);
    Choose(form_.LFORGroup, settings.LFOShape, record.LFOShape);
    Set(TBar::SweepBgnSB, settings[TBar::SweepBgnSB]);
    Set(TBar::SweepEndSB, settings[TBar::SweepEndSB]);
    Set(TBar::SweepTimeSB, settings[TBar::SweepTimeSB]);
    Set(TBar::LFOPowSB, settings[TBar::LFOPowSB]);
    Check(form_.VEnvCB, settings.Envelope);
    Set(TBar::AttackSB, settings[TBar::AttackSB]);
    Set(TBar::DecaySB, settings[TBar::DecaySB]);
    form_.TakeFilterSelection(settings.FilterKind, settings.FilterSync);
    Set(TBar::FilterSB, settings[TBar::FilterSB]);
    Set(TBar::OverdriveSB, settings[TBar::OverdriveSB]);
  }

 private:
  TMainForm& form_;
  bool locked_;
};

template <class TItems>
auto Pick(TSeededRandom& random, const TItems& items) {
  return items[static_cast<size_t>(random.Below(items.size()))];
}

int32_t Draw(TSeededRandom& random, TSpan span) { return random.Between(span.Min, span.Max); }

}  // namespace

std::string GeneratedName(TSoundKind kind, uint64_t seed) {
  return std::string(SoundKindName(kind)) + " " + std::to_string(seed);
}

void GenerateSound(TMainForm& form, TSoundKind kind, uint64_t seed) {
  const TKindRanges& ranges = KindRanges(kind);
  TSeededRandom random(seed);
  // Every value is drawn first, one statement each in this order, which fixes the
  // sequence of draws for a seed.
  const int32_t note = Draw(random, ranges.Note);
  const int32_t octave = Draw(random, ranges.Octave);
  const int32_t length = Draw(random, ranges.Length);
  TControlSettings settings;
  settings.OscShape = Pick(random, ranges.OscShapes);
  settings.LFOShape = Pick(random, ranges.LFOShapes);
  settings[TBar::SweepBgnSB] = Draw(random, ranges.SweepBegin);
  settings[TBar::SweepEndSB] = Draw(random, ranges.SweepEnd);
  settings[TBar::SweepTimeSB] = Draw(random, ranges.SweepTime);
  settings[TBar::Amp1SB] = Draw(random, ranges.Amp1);
  settings[TBar::Amp2SB] = Draw(random, ranges.Amp2);
  settings[TBar::LFOFreqSB] = Draw(random, ranges.LFOFreq);
  if (ranges.LFOFreqFromNote)  // thousandths of the note's pitch, in bar steps of 0.1 Hz
    settings[TBar::LFOFreqSB] = static_cast<int32_t>(
        (int64_t{FreqOf(form.Engine().FreqTable, note, octave)} * settings[TBar::LFOFreqSB] + 50) / 100);
  settings[TBar::LFOPowSB] = Draw(random, ranges.LFOPower);
  settings[TBar::AttackSB] = Draw(random, ranges.Attack);
  settings[TBar::DecaySB] = Draw(random, ranges.Decay);
  const TFilterChoice filter = Pick(random, ranges.Filters);
  settings.FilterKind = filter.Kind;
  settings.FilterSync = filter.Sync;
  settings[TBar::FilterSB] = Draw(random, filter.Value);
  settings[TBar::OverdriveSB] = Draw(random, ranges.Overdrive);
  settings.Envelope = true;

  form.SelectNote(note, octave);
  form.TakeName(GeneratedName(kind, seed));
  form.TakeLength(length);
  TControlHand(form).SetAll(settings);
}

void RandomizeSound(TMainForm& form, uint64_t seed) {
  TSeededRandom random(seed);
  TControlSettings settings;
  for (const TBar bar : AllBars) settings[bar] = random.Between(form.Bar(bar).Min(), form.Bar(bar).Max());
  settings.OscShape = random.Between(0, static_cast<int32_t>(form.OscRGroup.Items().size()) - 1);
  settings.LFOShape = random.Between(0, static_cast<int32_t>(form.LFORGroup.Items().size()) - 1);
  settings.Envelope = random.OneIn(2);
  settings.FilterKind = static_cast<uint8_t>(random.Between(0, static_cast<int32_t>(FilterCaptions.size()) - 1));
  settings.FilterSync = random.OneIn(2);
  TControlHand(form).SetAll(settings);
}

void MutateSound(TMainForm& form, uint64_t seed) {
  TSeededRandom random(seed);
  TControlHand hand(form);
  for (const TBar bar : AllBars) {
    if (!random.OneIn(2)) continue;
    TScrollBar& scrollBar = form.Bar(bar);
    const int32_t reach = std::max(1, (scrollBar.Max() - scrollBar.Min()) / 10);
    int32_t step = random.Between(-reach, reach - 1);
    if (step >= 0) ++step;  // -reach..-1 or 1..reach
    scrollBar.SetPosition(scrollBar.Position() + step);
  }
  for (TRadioGroup* group : {&form.OscRGroup, &form.LFORGroup}) {
    if (!random.OneIn(10)) continue;
    const int32_t current = std::max(0, group->ItemIndex());
    int32_t other = random.Between(0, static_cast<int32_t>(group->Items().size()) - 2);
    if (other >= current) ++other;  // any item but the current one
    group->SetItemIndex(other);
  }
}
