// The Edit menu's starting points on the form logic: every generated record is one the
// controls make, each kind of sound has its kind's character over 200 seeds, and
// Randomize and Mutate move what they should and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <cstring>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "UiFakes.h"
#include "engine/BarScales.h"
#include "engine/NoteTable.h"
#include "engine/Renderer.h"
#include "support/SoundMeasures.h"
#include "support/TestSupport.h"
#include "ui/Application.h"
#include "ui/Examples.h"
#include "ui/Generators.h"
#include "ui/SeededRandom.h"

namespace {

// Each kind is generated from seeds 1 to 200 in the per-kind tests.
constexpr int SeedsPerKind = 200;
// Positions lists the bars first, so indices below BarCount are bars and the five values after
// them are the two shapes, the envelope box, the filter and the sync.
constexpr size_t BarCount = std::size(AllBars);

// A program without sound or screen.
struct TApp {
  FakeWavePlayer waveOut;
  FakeScreen screen;
  TWobbletrone app{waveOut, screen, DesktopColor};
  TMainForm& form = app.MainForm;
  TEngine& engine = app.Engine;

  // Renders the first seconds of the instrument, or all of it when it is shorter.
  TSamples RenderFirst(double seconds) {
    // At 44100 samples a second, 0.55 s becomes 24255 samples, and the cast truncates. A horizon
    // longer than the sample, such as Whole's 1000 s, keeps the full count.
    AllocateSampleBuffer(engine, std::min(engine.SampleCount, static_cast<int32_t>(seconds * 44100)));
    TSilentProgress progress;
    RenderSample(engine, app.Display, progress);
    return engine.SampleBuffer;
  }
};

// What the user sees: every control's position, item or mark, and every label.
std::string ControlsShown(TWobbletrone& app) {
  // The whole visible state becomes one string, so two programs can be compared with a single
  // equality. Bar positions come in AllBars order.
  TMainForm& f = app.MainForm;
  std::ostringstream shown;
  for (const TBar bar : AllBars) shown << f.Bar(bar).Position() << ' ';
  shown << f.OscRGroup.ItemIndex() << ' ' << f.LFORGroup.ItemIndex() << ' ' << f.VEnvCB.Checked() << ' '
        << f.AttackSB.Enabled() << ' ' << f.Label11.Caption() << '|' << f.Label12.Caption() << '|'
        << f.Label15.Caption() << '|' << f.Label16.Caption() << '|' << f.InstrNote.Caption() << '|'
        << app.SettingsForm.InstrNameEB.Text() << '|' << app.SettingsForm.ISLenSB.Position() << '|'
        << app.SetupWobbletroneForm.FilterRG.ItemIndex() << app.SetupWobbletroneForm.SynFilter.Checked();
  return shown.str();
}

// Runs every bar's and the envelope box's handler once more, as if the user nudged each
// back to where it stands; a record the controls made does not change. The shapes must
// equal their groups' items.
void ExpectTheControlsMadeTheRecord(TMainForm& form, const TInstrument& record) {
  // The lock is switched off for the replay and put back afterwards, so the check leaves the
  // form's lock as it found it.
  const bool locked = form.ALockBox.Checked();
  form.ALockBox.SetChecked(false);
  for (const TBar bar : AllBars) form.Bar(bar).OnChange();
  form.VEnvCB.OnClick();
  form.ALockBox.SetChecked(locked);
  // The record must be a copy taken before the handlers ran; compared with the engine's own
  // record, the check could never fail.
  EXPECT_EQ(BytesOf(form.Engine().Instrument), BytesOf(record));
  EXPECT_EQ(record.OscShape, form.OscRGroup.ItemIndex());
  EXPECT_EQ(record.LFOShape, form.LFORGroup.ItemIndex());
}

// Prints one line per record for failure traces. The name is taken as exactly 40 bytes, since it
// need not end in a zero, and the small fields are cast to int so they print as numbers.
std::string Describe(const TInstrument& instr) {
  std::ostringstream text;
  text << std::string(instr.InstrName, 40) << " note " << instr.NoteFreq << " shapes " << int(instr.OscShape) << '/'
       << int(instr.LFOShape) << " sweep " << instr.SweepBegin << "->" << instr.SweepEnd << " in " << instr.SweepTime
       << " amps " << instr.Amp1 << '/' << instr.Amp2 << " lfo " << instr.LFOFreq << '@' << int(instr.LFOPower)
       << " env " << instr.Attack << '/' << instr.Decay << " filter " << int(instr.FilterKind) << '@'
       << instr.FilterValue << " drive " << int(instr.Overdrive) << " length " << instr.InstrLength;
  return text.str();
}

// ---- Each kind's character, measured on its sample

// A sound that has died away: below -40 dB of its loudest from one second on, or, in a
// shorter sample, in its last 10 ms (so a sound cut off while still loud fails).
bool FallsSilentWithinOneSecond(const TLevels& levels) {
  // A 0.5 s sample is measured from 0.49 s on; any sample of 1.01 s or more is measured from one
  // second on.
  return levels.LoudestFrom(std::min(1.0, levels.Seconds() - 0.01)) < -40;
}

struct TKindCheck {
  TSoundKind Kind;
  // How much of the sample the checks need.
  double (*Horizon)(const TInstrument& instr);
  // The checks; an empty text when they pass, else what failed.
  std::string (*Failure)(const TSamples& sample, const TInstrument& instr);
};

// Asks for 1000 seconds, so RenderFirst's minimum keeps the whole sample unless the sample is
// longer still.
double Whole(const TInstrument&) { return 1000; }
// SweepTime is in milliseconds, so 250 becomes 0.25 s.
double SweepTimeSeconds(const TInstrument& instr) { return instr.SweepTime / 1000.0; }

// One check per kind. Each horizon is chosen so the rendered part covers every time its check
// reads; for example, Lead reads at 0.99 s and renders 1 s.
const TKindCheck KindChecks[] = {
    {TSoundKind::Kick, Whole,
     [](const TSamples& s, const TInstrument&) -> std::string {
       if (SpectrumOf(s).Fraction(0, 250) <= 0.5) return "most energy not below 250 Hz";
       if (!FallsSilentWithinOneSecond(TLevels(s))) return "still sounding after a second";
       return "";
     }},
    {TSoundKind::Snare, Whole,
     [](const TSamples& s, const TInstrument&) -> std::string {
       const TSpectrum spectrum = SpectrumOf(s);
       if (spectrum.Fraction(0, 1000) < 0.1) return "no body: under 10 % of the energy below 1 kHz";
       if (spectrum.Fraction(2000, MeasureRate) < 0.1) return "no noise: under 10 % of the energy above 2 kHz";
       if (!FallsSilentWithinOneSecond(TLevels(s))) return "still sounding after a second";
       return "";
     }},
    {TSoundKind::HiHat, Whole,
     [](const TSamples& s, const TInstrument&) -> std::string {
       if (SpectrumOf(s).Fraction(4000, MeasureRate) <= 0.5) return "most energy not above 4 kHz";
       if (!FallsSilentWithinOneSecond(TLevels(s))) return "still sounding after a second";
       return "";
     }},
    {TSoundKind::Bass, Whole,
     [](const TSamples& s, const TInstrument&) -> std::string {
       if (SpectrumOf(s).Fraction(0, 250) <= 0.5) return "most energy not below 250 Hz";
       if (TLevels(s).DecibelsAt(0.25) < -20) return "gone within a quarter second";
       return "";
     }},
    {TSoundKind::Lead, [](const TInstrument&) { return 1.0; },
     [](const TSamples& s, const TInstrument&) -> std::string {
       if (SpectrumOf(s).Fraction(0, 250) >= 0.5) return "most energy below 250 Hz";
       if (TLevels(s).DecibelsAt(0.99) < -12) return "does not hold: 12 dB down after a second";
       return "";
     }},
    {TSoundKind::Pad, [](const TInstrument& instr) { return instr.InstrLength / 2000.0 + 0.02; },
     [](const TSamples& s, const TInstrument& instr) -> std::string {
       const TLevels levels(s);
       if (levels.LoudestUntil(0.05) > -9) return "no slow attack: the first 50 ms within 9 dB of the loudest";
       if (levels.DecibelsAt(instr.InstrLength / 2000.0) < -20) return "gone at half its length";
       return "";
     }},
    {TSoundKind::Pluck, Whole,
     [](const TSamples& s, const TInstrument& instr) -> std::string {
       // Compares the brightness at the start with the brightness where the sweep ends; the Zap
       // check below asks for four times instead of twice.
       if (StretchAt(s, 0).Centroid() < 2 * StretchAt(s, SweepTimeSeconds(instr)).Centroid())
         return "the start is not twice as bright as after the sweep";
       if (!FallsSilentWithinOneSecond(TLevels(s))) return "still sounding after a second";
       return "";
     }},
    {TSoundKind::Zap, [](const TInstrument& instr) { return SweepTimeSeconds(instr) + 0.05; },
     [](const TSamples& s, const TInstrument& instr) -> std::string {
       // Zap renders 50 ms past the sweep, so the stretch measured at the sweep's end lies inside
       // the sample.
       if (StretchAt(s, 0).Centroid() < 4 * StretchAt(s, SweepTimeSeconds(instr)).Centroid())
         return "no fall: the start is not four times as bright as the end of the sweep";
       return "";
     }},
    {TSoundKind::Bell, [](const TInstrument&) { return 0.55; },
     [](const TSamples& s, const TInstrument& instr) -> std::string {
       // A partial counts as a harmonic within 15 Hz or 3 % of the note, whichever is larger: 15
       // Hz at 440 Hz (13.2 < 15) and 30 Hz at 1000 Hz.
       const double tolerance = std::max(15.0, 0.03 * instr.NoteFreq);
       if (SpectrumOf(s).InharmonicFraction(instr.NoteFreq, tolerance) <= 0.5)
         return "most energy on the note's harmonics";
       if (TLevels(s).DecibelsAt(0.5) < -20) return "does not ring: 20 dB down at half a second";
       return "";
     }},
};

// The test's name in listings: the kind, not the bytes of the check.
void PrintTo(const TKindCheck& check, std::ostream* out) { *out << SoundKindName(check.Kind); }

// Parameterized over KindChecks, so each kind runs both tests below.
class KindTest : public ::testing::TestWithParam<TKindCheck> {};

// Each seed builds two programs, one that generates and one that opens the record as a file would.
// Both must show the same controls, and the first one's handlers must rebuild the record
// unchanged.
TEST_P(KindTest, EveryRecordIsOneTheControlsMake) {
  const TSoundKind kind = GetParam().Kind;
  for (uint64_t seed = 1; seed <= SeedsPerKind; ++seed) {
    TApp made;
    GenerateSound(made.form, kind, seed);
    const TInstrument record = made.engine.Instrument;
    SCOPED_TRACE(Describe(record));

    // Opened as Open Instrument opens it, the record shows the same controls and labels
    // and reads back byte for byte.
    TApp opened;
    opened.engine.Instrument = record;
    opened.form.ApplyInstrument(record);
    ASSERT_EQ(BytesOf(opened.engine.Instrument), BytesOf(record));
    ASSERT_EQ(ControlsShown(opened.app), ControlsShown(made.app));
    // Every field that has a control holds that control's value.
    ExpectTheControlsMadeTheRecord(made.form, record);

    // The fields the dialogs and note buttons set hold values they can set.
    EXPECT_EQ(record.NoteFreq, FreqOf(made.engine.FreqTable, made.engine.NoteIndex, made.engine.OctaveIndex));
    EXPECT_EQ(made.form.InstrNote.Caption(), NoteLabel(made.engine.NoteIndex, made.engine.OctaveIndex));
    EXPECT_EQ(record.InstrLength % 125, 0);
    EXPECT_EQ(made.engine.SampleCount, SampleCountFor(record.InstrLength));
    EXPECT_LE(record.FilterKind, 4);
    EXPECT_LE(record.FilterSync, 1);
    // The name field is 40 characters padded with spaces, so the generated name is padded and cut
    // to that width.
    EXPECT_EQ(Name(record), (GeneratedName(kind, seed) + std::string(40, ' ')).substr(0, 40));
  }
}

// Each failing seed is reported with its record. After five failures the loop stops, so a broken
// kind does not print 200 traces.
TEST_P(KindTest, TheSoundHasTheKindsCharacter) {
  const TKindCheck& check = GetParam();
  int failures = 0;
  for (uint64_t seed = 1; seed <= SeedsPerKind; ++seed) {
    TApp app;
    GenerateSound(app.form, check.Kind, seed);
    const TInstrument record = app.engine.Instrument;
    const TSamples sample = app.RenderFirst(check.Horizon(record));
    const std::string failure = check.Failure(sample, record);
    EXPECT_EQ(failure, "") << "seed " << seed << ": " << Describe(record);
    if (!failure.empty() && ++failures == 5) break;
  }
}

// Test names come from the kind's name with the hyphens removed, because test names allow only
// letters, digits and underscores: Hi-Hat becomes HiHat.
INSTANTIATE_TEST_SUITE_P(Kinds, KindTest, ::testing::ValuesIn(KindChecks),
                         [](const ::testing::TestParamInfo<TKindCheck>& info) {
                           std::string name = SoundKindName(info.param.Kind);
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

// The kinds go into a set, so a kind checked twice cannot make up for a kind that is never
// checked.
TEST(Generators, EveryKindIsChecked) {
  std::set<TSoundKind> checked;
  for (const TKindCheck& check : KindChecks) checked.insert(check.Kind);
  EXPECT_EQ(checked.size(), static_cast<size_t>(SoundKindCount));
}

// ---- Seeds

TEST(Generators, TheSameSeedGivesTheSameRecordWhateverCameBefore) {
  // The used program starts far from fresh: lock on, shape 3, an octave up and a randomized
  // record. Generating must still match the fresh program, so no earlier state may leak into a
  // generated sound.
  TApp fresh, used;
  used.form.ALockBox.SetChecked(true);
  used.form.OscRGroup.SetItemIndex(3);
  used.form.IncOctaveClick();
  RandomizeSound(used.form, 99);
  for (const TSoundKind kind : AllSoundKinds) {
    GenerateSound(fresh.form, kind, 4242);
    GenerateSound(used.form, kind, 4242);
    EXPECT_EQ(BytesOf(used.engine.Instrument), BytesOf(fresh.engine.Instrument)) << SoundKindName(kind);
    EXPECT_EQ(ControlsShown(used.app), ControlsShown(fresh.app)) << SoundKindName(kind);
  }
}

// Seeds 0 to 49 must all give different records once the name, which holds the seed, is blanked.
// The differences must therefore lie in the sound fields themselves.
TEST(Generators, DifferentSeedsGiveDifferentRecords) {
  for (const TSoundKind kind : AllSoundKinds) {
    std::set<TBytes> records;
    for (uint64_t seed = 0; seed < 50; ++seed) {
      TApp app;
      GenerateSound(app.form, kind, seed);
      TInstrument unnamed = app.engine.Instrument;
      std::memset(unnamed.InstrName, ' ', sizeof unnamed.InstrName);  // the name holds the seed itself
      records.insert(BytesOf(unnamed));
    }
    EXPECT_EQ(records.size(), 50u) << SoundKindName(kind);
  }
}

TEST(Generators, KindsByNameInAnyCase) {
  const struct {
    const char* name;
    TSoundKind kind;
  } cases[] = {{"Kick", TSoundKind::Kick}, {"snare", TSoundKind::Snare}, {"Hi-Hat", TSoundKind::HiHat},
               {"hihat", TSoundKind::HiHat}, {"HI-HAT", TSoundKind::HiHat}, {"bass", TSoundKind::Bass},
               {"LEAD", TSoundKind::Lead},   {"pad", TSoundKind::Pad},     {"Pluck", TSoundKind::Pluck},
               {"zap", TSoundKind::Zap},     {"bell", TSoundKind::Bell}};
  // Names match in any case, and "hihat" works without the hyphen. A plural, a part of a name or
  // an unknown word gives no kind.
  for (const auto& c : cases) EXPECT_EQ(SoundKindNamed(c.name), c.kind) << c.name;
  for (const char* bad : {"", "-", "kicks", "hat", "noise"}) EXPECT_FALSE(SoundKindNamed(bad)) << bad;
}

// ---- Randomize and Mutate

// Every bar's position, both shapes, the envelope box, filter and sync, as one list.
std::vector<int32_t> Positions(TWobbletrone& app) {
  std::vector<int32_t> positions;
  for (const TBar bar : AllBars) positions.push_back(app.MainForm.Bar(bar).Position());
  positions.push_back(app.MainForm.OscRGroup.ItemIndex());
  positions.push_back(app.MainForm.LFORGroup.ItemIndex());
  positions.push_back(app.MainForm.VEnvCB.Checked());
  positions.push_back(app.Engine.Instrument.FilterKind);
  positions.push_back(app.Engine.Instrument.FilterSync);
  return positions;
}

TEST(Randomize, EveryControlReachesItsWholeRangeButNoteNameAndLengthStay) {
  TApp app;
  GenerateSound(app.form, TSoundKind::Pad, 7);  // a name, a note and a length of its own
  const TInstrument before = app.engine.Instrument;
  const std::string note = app.form.InstrNote.Caption();
  const int32_t sampleCount = app.engine.SampleCount;
  // The ranges start from the Pad record's own positions and widen with each draw.
  std::vector<int32_t> lowest = Positions(app.app), highest = lowest;
  for (uint64_t seed = 0; seed < 300; ++seed) {
    RandomizeSound(app.form, seed);
    const std::vector<int32_t> now = Positions(app.app);
    for (size_t i = 0; i < now.size(); ++i) {
      lowest[i] = std::min(lowest[i], now[i]);
      highest[i] = std::max(highest[i], now[i]);
    }
    ASSERT_EQ(Name(app.engine.Instrument), Name(before));
    ASSERT_EQ(app.engine.Instrument.InstrLength, before.InstrLength);
    ASSERT_EQ(app.engine.Instrument.NoteFreq, before.NoteFreq);
    ASSERT_EQ(app.form.InstrNote.Caption(), note);
    ASSERT_EQ(app.engine.SampleCount, sampleCount);
    // A copy is passed so that the check compares against the record as randomized, taken before
    // the handlers run again.
    ExpectTheControlsMadeTheRecord(app.form, TInstrument(app.engine.Instrument));
  }
  // Each bar reaches its first and last tenth (a bar missing one in 300 draws would
  // happen once in 10^13).
  for (size_t i = 0; i < BarCount; ++i) {
    const TScrollBar& bar = app.form.Bar(AllBars[i]);
    // The tenth is an integer: a bar from 0 to 100 must reach at most 10 and at least 90.
    const int32_t tenth = (bar.Max() - bar.Min()) / 10;
    EXPECT_LE(lowest[i], bar.Min() + tenth) << i;
    EXPECT_GE(highest[i], bar.Max() - tenth) << i;
  }
  // The five values after the bars must each reach both ends of their range: both shapes 0 to 7,
  // the envelope box 0 or 1, the filter kind 0 to 4 and the sync 0 or 1.
  const size_t shapes = BarCount;
  EXPECT_EQ(lowest[shapes], 0);
  EXPECT_EQ(highest[shapes], 7);
  EXPECT_EQ(lowest[shapes + 1], 0);
  EXPECT_EQ(highest[shapes + 1], 7);
  EXPECT_EQ(lowest[shapes + 2], 0);
  EXPECT_EQ(highest[shapes + 2], 1);
  EXPECT_EQ(lowest[shapes + 3], 0);
  EXPECT_EQ(highest[shapes + 3], 4);
  EXPECT_EQ(lowest[shapes + 4], 0);
  EXPECT_EQ(highest[shapes + 4], 1);
}

// Both lock states are tried. In 20 draws the two amplification bars must differ at least once,
// even with the lock on, and the lock box and the engine flag must keep their state.
TEST(Randomize, KeepsTheAmplificationLockAsItWas) {
  for (const bool locked : {true, false}) {
    TApp app;
    app.form.ALockBox.SetChecked(locked);
    bool differ = false;
    for (uint64_t seed = 0; seed < 20; ++seed) {
      RandomizeSound(app.form, seed);
      differ = differ || app.form.Amp1SB.Position() != app.form.Amp2SB.Position();
    }
    EXPECT_EQ(app.form.ALockBox.Checked(), locked);
    EXPECT_EQ(app.engine.AmpLock, locked ? 1 : 0);
    EXPECT_TRUE(differ);  // each amplification drawn on its own
  }
}

// Runs 2000 mutations, each from bar positions drawn anew by a separate seeded generator, with the
// run number as the mutation seed.
TEST(Mutate, BarsMoveByAtMostATenthAboutHalfTheTimeAndShapesRarely) {
  const int runs = 2000;
  std::array<int, BarCount> moved{};
  int shapeChanges = 0;
  TApp app;
  TSeededRandom start(1);
  for (int run = 0; run < runs; ++run) {
    for (const TBar bar : AllBars) {  // from anywhere in the ranges
      TScrollBar& scrollBar = app.form.Bar(bar);
      scrollBar.SetPosition(start.Between(scrollBar.Min(), scrollBar.Max()));
    }
    const std::vector<int32_t> before = Positions(app.app);
    const TInstrument name = app.engine.Instrument;
    MutateSound(app.form, run);
    const std::vector<int32_t> after = Positions(app.app);
    for (size_t i = 0; i < BarCount; ++i) {
      const TScrollBar& bar = app.form.Bar(AllBars[i]);
      // A bar may move at most a tenth of its range, but always at least one step, so a range of 5
      // allows a move of 1.
      ASSERT_LE(std::abs(after[i] - before[i]), std::max(1, (bar.Max() - bar.Min()) / 10)) << i;
      moved[i] += after[i] != before[i];
    }
    shapeChanges += (after[BarCount] != before[BarCount]) + (after[BarCount + 1] != before[BarCount + 1]);
    // Only bars and shapes: the envelope box, the filter, the name and the note stay.
    for (size_t i = BarCount + 2; i < after.size(); ++i) ASSERT_EQ(after[i], before[i]);
    ASSERT_EQ(Name(app.engine.Instrument), Name(name));
    ASSERT_EQ(app.engine.Instrument.NoteFreq, name.NoteFreq);
  }
  // Half the time, less the moves a bar at its end cannot make (at most a few percent).
  for (size_t i = 0; i < BarCount; ++i) {
    // Each bar must move in 840 to 1100 of the 2000 runs.
    EXPECT_GT(moved[i], runs * 0.42) << i;
    EXPECT_LT(moved[i], runs * 0.55) << i;
  }
  // One in ten, for two shapes.
  EXPECT_GT(shapeChanges, 2 * runs * 0.08);
  EXPECT_LT(shapeChanges, 2 * runs * 0.12);
}

TEST(Mutate, TheSameSeedOnTheSameInstrumentGivesTheSameRecord) {
  TApp first, second;
  GenerateSound(first.form, TSoundKind::Lead, 5);
  GenerateSound(second.form, TSoundKind::Lead, 5);
  // Flipping the lock on one copy must not change the result, while a different seed on the second
  // copy must.
  second.form.ALockBox.SetChecked(!second.form.ALockBox.Checked());  // the lock plays no part
  MutateSound(first.form, 77);
  MutateSound(second.form, 77);
  EXPECT_EQ(BytesOf(first.engine.Instrument), BytesOf(second.engine.Instrument));
  MutateSound(second.form, 78);
  EXPECT_NE(BytesOf(first.engine.Instrument), BytesOf(second.engine.Instrument));
}

// ---- The menu handlers

TEST(EditMenu, EachActionTakesTheSeedItIsGiven) {
  TApp window, direct;
  std::vector<uint64_t> seeds = {31, 32, 33};
  // Each call to DrawSeed hands out the next of 31, 32 and 33. Each action must draw exactly one
  // seed, in order, for its record to match the direct call.
  window.form.DrawSeed = [&] {
    const uint64_t seed = seeds.front();
    seeds.erase(seeds.begin());
    return seed;
  };
  window.form.Generate1Click(TSoundKind::Bell);
  GenerateSound(direct.form, TSoundKind::Bell, 31);
  EXPECT_EQ(BytesOf(window.engine.Instrument), BytesOf(direct.engine.Instrument));
  window.form.Randomize1Click();
  RandomizeSound(direct.form, 32);
  EXPECT_EQ(BytesOf(window.engine.Instrument), BytesOf(direct.engine.Instrument));
  window.form.Mutate1Click();
  MutateSound(direct.form, 33);
  EXPECT_EQ(BytesOf(window.engine.Instrument), BytesOf(direct.engine.Instrument));
}

TEST(EditMenu, AWindowSeedFitsTheNameAndSeedsDiffer) {
  TApp app;
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    app.form.Generate1Click(TSoundKind::HiHat);
    const std::string name = Name(app.engine.Instrument);
    // rfind at position 0 is a prefix check, so every name must start with "Hi-Hat ". More than 15
    // distinct names out of 20 shows that the window's seeds vary.
    EXPECT_EQ(name.rfind("Hi-Hat ", 0), 0u) << name;
    names.insert(name);
  }
  EXPECT_GT(names.size(), 15u);
}

// Preview fills the buffer first. Generating a pad must then replace it with a new, all-zero
// buffer sized for the pad's length and move the length bar to the length / 125.
TEST(EditMenu, AGeneratedLengthGivesANewSilentSampleAndRedrawsIt) {
  TApp app;
  FakePaintBox paintBox;
  // The paint box gives the display somewhere to draw.
  app.app.Display.SetPaintBox(&paintBox);
  app.form.PreviewClick();
  GenerateSound(app.form, TSoundKind::Pad, 3);
  EXPECT_EQ(app.engine.SampleCount, SampleCountFor(app.engine.Instrument.InstrLength));
  EXPECT_TRUE(std::all_of(app.engine.SampleBuffer.begin(), app.engine.SampleBuffer.end(),
                          [](int16_t s) { return s == 0; }));
  EXPECT_EQ(app.app.SettingsForm.ISLenSB.Position(), app.engine.Instrument.InstrLength / 125);
}

TEST(EditMenu, EachActionIsOneStepThatUndoesAndRedoesWhole) {
  TApp app;
  app.form.DrawSeed = [] { return 5; };
  // Every action here draws seed 5.
  app.form.Generate1Click(TSoundKind::Bass);  // so the dialogs show the record, as after any load
  const struct {
    std::function<void(TMainForm&)> action;
    const char* undoCaption;
  } actions[] = {
      {[](TMainForm& f) { f.Generate1Click(TSoundKind::Pad); }, "&Undo Generate Pad"},
      {[](TMainForm& f) { f.Generate1Click(TSoundKind::HiHat); }, "&Undo Generate Hi-Hat"},
      {[](TMainForm& f) { f.Randomize1Click(); }, "&Undo Randomize"},
      {[](TMainForm& f) { f.Mutate1Click(); }, "&Undo Mutate"},
  };
  for (const auto& a : actions) {
    const TBytes before = BytesOf(app.engine.Instrument);
    const std::string shownBefore = ControlsShown(app.app);
    const int32_t countBefore = app.engine.SampleCount;
    const size_t steps = app.form.UndoHistory.UndoCount();
    a.action(app.form);
    ASSERT_EQ(app.form.UndoHistory.UndoCount(), steps + 1) << a.undoCaption;
    EXPECT_EQ(app.form.UndoHistory.UndoCaption(), a.undoCaption);
    const TBytes after = BytesOf(app.engine.Instrument);
    const std::string shownAfter = ControlsShown(app.app);
    // Each action must change the record, so undo and redo have something to show.
    ASSERT_NE(after, before) << a.undoCaption;

    // Undo must restore the record, every control and the sample count; redo must bring back the
    // exact result.
    app.form.Undo1Click();
    EXPECT_EQ(BytesOf(app.engine.Instrument), before) << a.undoCaption;
    EXPECT_EQ(ControlsShown(app.app), shownBefore) << a.undoCaption;
    EXPECT_EQ(app.engine.SampleCount, countBefore) << a.undoCaption;
    app.form.Redo1Click();
    EXPECT_EQ(BytesOf(app.engine.Instrument), after) << a.undoCaption;
    EXPECT_EQ(ControlsShown(app.app), shownAfter) << a.undoCaption;
  }
  EXPECT_TRUE(app.form.UndoHistory.Modified());
}

// Opening an example leaves the history unmodified, as after a fresh load, yet it can still be
// undone back to the generated bass.
TEST(EditMenu, AnExampleOpensAsOneCleanStep) {
  TApp app;
  GenerateSound(app.form, TSoundKind::Bass, 1);
  const TBytes before = BytesOf(app.engine.Instrument);
  const std::vector<TExample> examples = ListExamples(WOBBLE_SOURCE_EXAMPLES);
  ASSERT_FALSE(examples.empty());
  app.form.Example1Click(examples.front().FileName);
  EXPECT_EQ(BytesOf(app.engine.Instrument), ReadBytes(examples.front().FileName));
  EXPECT_EQ(app.form.UndoHistory.UndoCaption(), "&Undo Open Example");
  EXPECT_FALSE(app.form.UndoHistory.Modified());
  app.form.Undo1Click();
  EXPECT_EQ(BytesOf(app.engine.Instrument), before);
}

}  // namespace
