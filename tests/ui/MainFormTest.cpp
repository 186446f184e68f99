// The main window's form logic: start-up, value handlers, amplification lock,
// New Instrument through the real control models, note buttons, Preview, the Play menu,
// a missing sound output, close.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <locale>

#include "UiFakes.h"
#include "engine/NoteTable.h"
#include "engine/WaveTables.h"
#include "files/InOutError.h"
#include "ui/Application.h"

namespace {

// Each test gets a fresh fixture, and the form under test works on the fixture's engine and fakes,
// so a test reads the effects of its clicks straight off waveOut, screen, paintBox, app and the
// engine.
class MainFormTest : public ::testing::Test, protected FakeApp {};

TEST_F(MainFormTest, StartUpGivesTheDefaultRecordThroughTheRealControls) {
  // The record after start-up must equal StartUpInstrument as bytes through BytesOf, not only
  // field by field.
  EXPECT_EQ(BytesOf(engine.Instrument), BytesOf(StartUpInstrument()));
  // 33075 samples is the 750 ms default length at 44100 samples a second: 0.75 × 44100 = 33075.
  EXPECT_EQ(engine.SampleCount, 33075);
  ASSERT_EQ(engine.SampleBuffer.size(), 33075u);
  // Start-up sizes the buffer but leaves it all zero; samples appear only after a Preview.
  EXPECT_TRUE(std::all_of(engine.SampleBuffer.begin(), engine.SampleBuffer.end(), [](int16_t s) { return s == 0; }));
  const TWaveTable silence{};
  // With both shape groups at item 0, the "None" shape, the three tables stay all zero at
  // start-up.
  EXPECT_EQ(engine.OscTable, silence);
  EXPECT_EQ(engine.IntOscTable, silence);
  EXPECT_EQ(engine.LFOTable, silence);
  // AmpLock 1 goes with the lock box being checked at start-up.
  EXPECT_EQ(engine.AmpLock, 1);
}

TEST_F(MainFormTest, StartUpLeavesTheControlsAndLabelsAsTheWindowShowsThem) {
  EXPECT_EQ(form.Caption(), "Wobbletrone 0.5alpha");
  EXPECT_EQ(form.Label11.Caption(), "1.0");
  EXPECT_EQ(form.Label12.Caption(), "1.0");
  EXPECT_EQ(form.Label15.Caption(), "0.750 sec");
  EXPECT_EQ(form.Label16.Caption(), "Attack: 0.001 sec - Decay: 1.000 sec");
  EXPECT_EQ(form.InstrNote.Caption(), "C-4");
  // These are the positions after FormCreate, not the ones the form is built with: SweepBgnSB
  // stands at 2 here and at 1 before start-up, which is why Label11 reads "1.0" here and "0.5" in
  // MainFormBuild.
  const std::array<std::pair<TBar, int>, 11> positions = {{{TBar::LFOFreqSB, 50}, {TBar::Amp1SB, 10},
      {TBar::Amp2SB, 10}, {TBar::SweepBgnSB, 2}, {TBar::SweepEndSB, 2}, {TBar::SweepTimeSB, 6},
      {TBar::LFOPowSB, 30}, {TBar::AttackSB, 1}, {TBar::DecaySB, 8}, {TBar::FilterSB, 100},
      {TBar::OverdriveSB, 0}}};
  for (const auto& [bar, position] : positions) EXPECT_EQ(form.Bar(bar).Position(), position);
  EXPECT_EQ(form.OscRGroup.ItemIndex(), 0);
  EXPECT_EQ(form.LFORGroup.ItemIndex(), 0);
  EXPECT_TRUE(form.VEnvCB.Checked());
  EXPECT_TRUE(form.ALockBox.Checked());
  // AttackSB is enabled because VEnvCB is checked; unchecking the box disables both envelope bars.
  EXPECT_TRUE(form.AttackSB.Enabled());
  EXPECT_FALSE(form.SequentialMode1.Checked());
}

// Builds the window by hand with the same kind of fakes as the fixture but never calls FormCreate,
// so captions, hints and bar settings are those the form is built with.
TEST(MainFormBuild, ControlsCarryTheWindowsCaptionsHintsAndRanges) {
  TEngine engine;
  // 518 by 98 is the bitmap size that PreviewRendersPaintsAndQueuesOneBlock reads pixels from.
  TWaveFormDisplay display(518, 98, DesktopColor);
  FakeWavePlayer waveOut;
  FakeScreen screen;
  TMainForm form(engine, display, waveOut, screen);  // built, FormCreate not run yet
  EXPECT_EQ(form.Label11.Caption(), "0.5");
  EXPECT_EQ(form.Label16.Caption(), "n");
  EXPECT_EQ(form.Label10.Caption(), "Sweep Begin:");
  EXPECT_EQ(form.Label6.Caption(), "]");
  EXPECT_EQ(form.OscRGroup.Caption(), " Shapes: ");
  EXPECT_EQ(form.LFORGroup.Caption(), " LFO: ");
  const std::vector<std::string> shapes = {"None", "Sine", "Square (SSB)", "Saw Tooth (SSB)", "Triangular (TB)",
                                           "Smoothed Saw Tooth (ESB)", "Zero Peak", "Pitch Saw"};
  EXPECT_EQ(form.OscRGroup.Items(), shapes);
  EXPECT_EQ(form.LFORGroup.Items(), shapes);
  EXPECT_EQ(form.Preview.Hint, "Build a preview of the sample and plays it");
  EXPECT_EQ(form.ALockBox.Hint, "Lock/Unlock Amplifications");
  EXPECT_EQ(form.PaintBox.Hint, "Sample Wave Form Display");
  // Each row gives a bar's Min, Max, built-in Position and LargeChange; SmallChange is 1 for every
  // bar.
  struct TRange { TScrollBar* bar; int min, max, position, large; };
  const TRange ranges[] = {
      {&form.SweepBgnSB, 1, 256, 1, 4}, {&form.SweepEndSB, 1, 256, 1, 4}, {&form.SweepTimeSB, 1, 5000, 1, 1},
      {&form.Amp1SB, 0, 100, 10, 1},    {&form.Amp2SB, 0, 100, 10, 1},    {&form.LFOFreqSB, 1, 10000, 1, 25},
      {&form.LFOPowSB, 0, 100, 0, 10},  {&form.AttackSB, 0, 1000, 0, 10}, {&form.DecaySB, 0, 524, 0, 10},
      {&form.FilterSB, 1, 800, 1, 1},   {&form.OverdriveSB, 0, 100, 0, 1}};
  for (const auto& r : ranges) {
    EXPECT_EQ(r.bar->Min(), r.min);
    EXPECT_EQ(r.bar->Max(), r.max);
    EXPECT_EQ(r.bar->Position(), r.position);
    EXPECT_EQ(r.bar->SmallChange(), 1);
    EXPECT_EQ(r.bar->LargeChange(), r.large);
  }
  // Building the window runs no handler.
  EXPECT_EQ(BytesOf(engine.Instrument), std::vector<uint8_t>(96, 0));
}

// Checks the order of steps inside FormCreate by watching what the engine holds at the moment the
// wave output opens.
TEST(MainFormStart, WaveOutputOpensBeforeTheNoteTableAndTheDefaults) {
  FakeWavePlayer waveOut;
  FakeScreen screen;
  // seen is set once engine exists and before FormCreate runs, so the OnOpen callback always has
  // an engine to read.
  TEngine* seen = nullptr;
  uint16_t rateAtOpen = 0;
  float noteFreqAtOpen = -1;
  waveOut.OnOpen = [&] {
    rateAtOpen = seen->SampleRate;
    noteFreqAtOpen = seen->Instrument.NoteFreq;
  };
  TEngine engine;
  seen = &engine;
  TWaveFormDisplay display(518, 98, DesktopColor);
  TMainForm form(engine, display, waveOut, screen);
  form.FormCreate();
  ASSERT_EQ(waveOut.Opens.size(), 1u);
  EXPECT_EQ(waveOut.Opens[0].samples, 44100);
  EXPECT_EQ(waveOut.Opens[0].bits, 16);
  EXPECT_EQ(waveOut.Opens[0].channels, 1);
  // The rate of 44100 is already in place at the open, so FormCreate sets it earlier.
  EXPECT_EQ(rateAtOpen, 44100);
  EXPECT_EQ(noteFreqAtOpen, 0.0f);  // the defaults come after
  EXPECT_EQ(engine.Instrument.NoteFreq, 262.0f);
}

// New Instrument puts both sweep bars back at 2, where start-up left them, so their handlers do
// not run and SweepBegin and SweepEnd keep the 1 the record is reset to.
TEST_F(MainFormTest, NewInstrumentRightAfterStartUpKeepsSweepOne) {
  form.NewInstrument1Click();
  EXPECT_EQ(engine.Instrument.SweepBegin, 1);
  EXPECT_EQ(engine.Instrument.SweepEnd, 1);
  EXPECT_EQ(engine.Instrument.Amp1, 1.0f);
  EXPECT_EQ(engine.Instrument.Amp2, 1.0f);
  // The expected record is the start-up one with only the two sweep fields changed to 1; every
  // other byte must match.
  std::vector<uint8_t> expected = BytesOf(StartUpInstrument());
  expected[72] = 1;  // SweepBegin
  expected[74] = 1;  // SweepEnd
  EXPECT_EQ(BytesOf(engine.Instrument), expected);
}

// Amp1 and Amp2 after New Instrument, from where the user left the two bars and the lock.
struct TAmpCase { int p1, p2; bool lock; float amp1, amp2; };

// Each case leaves the two amplification bars and the lock somewhere, then New Instrument returns
// both bars to 10. A field reads 10.0 only where its bar had to move back to 10, and otherwise
// keeps the reset 1.0; with the lock on, Amp2 also keeps 1.0 whenever Amp1's bar moved. So {10,
// 40, true} gives 1.0 and 10.0, since only Amp2 moved, while {40, 10, true} gives 10.0 and 1.0.
TEST_F(MainFormTest, NewInstrumentAfterMovedAmplificationBars) {
  const TAmpCase cases[] = {
      {50, 50, true, 10.0f, 1.0f},  {50, 50, false, 10.0f, 10.0f}, {10, 40, true, 1.0f, 10.0f},
      {10, 40, false, 1.0f, 10.0f}, {40, 10, true, 10.0f, 1.0f},   {40, 10, false, 10.0f, 1.0f},
      {30, 40, true, 10.0f, 1.0f},  {30, 40, false, 10.0f, 10.0f}, {10, 10, true, 1.0f, 1.0f},
      {10, 10, false, 1.0f, 1.0f},  {0, 100, true, 10.0f, 1.0f},   {0, 100, false, 10.0f, 10.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "p1 " << c.p1 << " p2 " << c.p2 << " lock " << c.lock);
    // The lock goes off first so the two bars can be placed apart; turning it back on afterwards
    // moves neither bar, as AmplificationLock shows.
    form.ALockBox.SetChecked(false);
    form.Amp1SB.SetPosition(c.p1);
    form.Amp2SB.SetPosition(c.p2);
    form.ALockBox.SetChecked(c.lock);
    // Guards the setup: had the lock dragged one bar to the other, the case would start from the
    // wrong place.
    ASSERT_EQ(form.Amp1SB.Position(), c.p1);
    ASSERT_EQ(form.Amp2SB.Position(), c.p2);
    form.NewInstrument1Click();
    EXPECT_EQ(engine.Instrument.Amp1, c.amp1);
    EXPECT_EQ(engine.Instrument.Amp2, c.amp2);
    EXPECT_EQ(form.Amp1SB.Position(), 10);
    EXPECT_EQ(form.Amp2SB.Position(), 10);
  }
}

// Only the bar that has to move back runs its handler: SweepBegin gets the bar value 2, SweepEnd
// keeps the reset 1.
TEST_F(MainFormTest, NewInstrumentAfterMovedSweepBarsStoresTheBarsValue) {
  form.SweepBgnSB.SetPosition(7);
  form.SweepEndSB.SetPosition(2);  // already there: no handler
  form.NewInstrument1Click();
  EXPECT_EQ(engine.Instrument.SweepBegin, 2);
  EXPECT_EQ(engine.Instrument.SweepEnd, 1);
  // Label11 shows half the bar position, 2 / 2 = 1.0, whichever value the field holds.
  EXPECT_EQ(form.Label11.Caption(), "1.0");
}

// Changes a shape, the envelope box, the octave, the length and the buffer so New Instrument has
// each one to put back.
TEST_F(MainFormTest, NewInstrumentResetsShapesEnvelopeLengthAndNote) {
  form.OscRGroup.SetItemIndex(1);
  form.VEnvCB.SetChecked(false);
  form.IncOctave.Click();
  engine.Instrument.InstrLength = 5000;
  // 220500 samples is the 5000 ms length at 44100 a second; New Instrument sizes the buffer back
  // to 33075.
  AllocateSampleBuffer(engine, 220500);
  form.NewInstrument1Click();
  const TWaveTable silence{};
  EXPECT_EQ(engine.Instrument.OscShape, 0);
  EXPECT_EQ(engine.OscTable, silence);
  EXPECT_EQ(engine.IntOscTable, silence);
  EXPECT_EQ(engine.Instrument.VolEnvelope, 1);
  EXPECT_TRUE(form.VEnvCB.Checked());
  EXPECT_TRUE(form.AttackSB.Enabled());
  EXPECT_TRUE(form.DecaySB.Enabled());
  EXPECT_EQ(engine.Instrument.InstrLength, 750);
  EXPECT_EQ(engine.SampleCount, 33075);
  EXPECT_EQ(form.InstrNote.Caption(), "C-4");
  EXPECT_EQ(engine.Instrument.NoteFreq, 262.0f);
}

// For every item of both groups, the tables must equal what MakeShape writes, whatever another
// shape or stray values left in them before.
TEST_F(MainFormTest, EveryShapeChoiceFillsTheGeneratorsTableWhateverCameBefore) {
  for (int round = 0; round < 2; ++round) {  // the second time from the tables made before
    for (int item = ShapeCount - 1; item >= 0; --item) {
      SCOPED_TRACE(testing::Message() << "round " << round << " item " << item);
      TWaveTable expected;
      // The expected table, OscTable and LFOTable each start from different marks, so the compare
      // can only pass where every entry is written.
      expected.fill(0x5A5A);
      MakeShape(item, expected);
      engine.OscTable.fill(0x1234);
      engine.LFOTable.fill(-77);
      // Selecting another item first makes the next SetItemIndex a real change, because choosing
      // the item already shown runs no handler.
      form.OscRGroup.SetItemIndex(item == 0 ? 1 : 0);
      form.LFORGroup.SetItemIndex(item == 0 ? 1 : 0);
      form.OscRGroup.SetItemIndex(item);
      form.LFORGroup.SetItemIndex(item);
      EXPECT_EQ(engine.OscTable, expected);
      EXPECT_EQ(engine.IntOscTable, expected);
      EXPECT_EQ(engine.LFOTable, expected);
    }
  }
}

// With the lock on, moving either bar moves the other to the same position and both fields follow;
// each field is its bar's position as a float, 37 → 37.0.
TEST_F(MainFormTest, AmplificationLock) {
  form.Amp1SB.SetPosition(37);
  EXPECT_EQ(form.Amp2SB.Position(), 37);
  EXPECT_EQ(engine.Instrument.Amp1, 37.0f);
  EXPECT_EQ(engine.Instrument.Amp2, 37.0f);

  form.Amp2SB.SetPosition(64);
  EXPECT_EQ(form.Amp1SB.Position(), 64);
  EXPECT_EQ(engine.Instrument.Amp1, 64.0f);
  EXPECT_EQ(engine.Instrument.Amp2, 64.0f);

  // Unlocking writes 0 to AmpLock and lets each bar set only its own field.
  form.ALockBox.SetChecked(false);
  EXPECT_EQ(engine.AmpLock, 0);
  form.Amp1SB.SetPosition(10);
  form.Amp2SB.SetPosition(40);
  EXPECT_EQ(form.Amp1SB.Position(), 10);
  EXPECT_EQ(engine.Instrument.Amp1, 10.0f);
  EXPECT_EQ(engine.Instrument.Amp2, 40.0f);

  form.ALockBox.SetChecked(true);  // turning the lock on moves neither bar
  EXPECT_EQ(engine.AmpLock, 1);
  EXPECT_EQ(form.Amp1SB.Position(), 10);
  EXPECT_EQ(form.Amp2SB.Position(), 40);
  EXPECT_EQ(engine.Instrument.Amp2, 40.0f);

  form.Amp2SB.SetPosition(41);  // the next move brings both to it
  EXPECT_EQ(form.Amp1SB.Position(), 41);
  EXPECT_EQ(engine.Instrument.Amp1, 41.0f);
  EXPECT_EQ(engine.Instrument.Amp2, 41.0f);
}

// Runs the body under a locale whose decimal separator is a comma.
class DecimalCommaLocale {
 public:
  // Saves the global C++ locale and a copy of the C locale's name; the copy is needed because the
  // string setlocale returns may be overwritten by the next setlocale call.
  DecimalCommaLocale() : oldGlobal_(std::locale()), oldC_(std::setlocale(LC_ALL, nullptr)) {
    // The fallback facet, with a comma decimal point, for systems where the named locale is not
    // installed.
    struct CommaPunct : std::numpunct<char> {
      char do_decimal_point() const override { return ','; }
      char do_thousands_sep() const override { return '.'; }
      std::string do_grouping() const override { return "\3"; }
    };
    // When the named locale exists, both the C locale and the C++ global locale use it; otherwise
    // only the C++ global locale gets the comma facet, since an unnamed locale passed to
    // std::locale::global leaves the C locale as it was.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) {
      std::locale::global(std::locale("de_DE.UTF-8"));
    } else {
      // The locale takes ownership of the facet made with new and deletes it with the last locale
      // that uses it.
      std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    }
  }
  // Restores the C++ locale first and the C locale last, so the C locale ends as saved even if
  // restoring a named global locale changed it.
  ~DecimalCommaLocale() {
    std::locale::global(oldGlobal_);
    std::setlocale(LC_ALL, oldC_.c_str());
  }

 private:
  std::locale oldGlobal_;
  std::string oldC_;
};

TEST_F(MainFormTest, LabelsUseAPointUnderADecimalCommaLocale) {
  DecimalCommaLocale comma;
  // Makes sure the comma took effect, so a point in the labels shows that the formatting ignores
  // the locale.
  ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
  struct TLabelCase { TScrollBar* bar; int position; TLabel* label; std::string text; };
  // Sweep begin and end show position / 2 with one decimal; sweep time and decay show position ×
  // 0.125 sec; attack shows position / 1000 sec, so DecaySB 524 reads 65.500 sec. The cases run in
  // order on one form, so Label16 keeps the other bar's last value: the attack case at 25 still
  // shows Decay 65.500.
  const TLabelCase cases[] = {
      {&form.SweepBgnSB, 1, &form.Label11, "0.5"},
      {&form.SweepBgnSB, 256, &form.Label11, "128.0"},
      {&form.SweepEndSB, 3, &form.Label12, "1.5"},
      {&form.SweepEndSB, 20, &form.Label12, "10.0"},
      {&form.SweepTimeSB, 1, &form.Label15, "0.125 sec"},
      {&form.SweepTimeSB, 5000, &form.Label15, "625.000 sec"},
      {&form.SweepTimeSB, 8, &form.Label15, "1.000 sec"},
      {&form.AttackSB, 0, &form.Label16, "Attack: 0.000 sec - Decay: 1.000 sec"},
      {&form.AttackSB, 1000, &form.Label16, "Attack: 1.000 sec - Decay: 1.000 sec"},
      {&form.DecaySB, 0, &form.Label16, "Attack: 1.000 sec - Decay: 0.000 sec"},
      {&form.DecaySB, 524, &form.Label16, "Attack: 1.000 sec - Decay: 65.500 sec"},
      {&form.AttackSB, 25, &form.Label16, "Attack: 0.025 sec - Decay: 65.500 sec"},
  };
  for (const auto& c : cases) {
    c.bar->SetPosition(c.position);
    EXPECT_EQ(c.label->Caption(), c.text);
  }
}

// The record's field that a bar writes, as a number.
double FieldOf(const TInstrument& in, TBar bar) {
  // Widens each field to double, so one table can hold expected values for fields of every type.
  switch (bar) {
    case TBar::LFOFreqSB: return in.LFOFreq;
    case TBar::Amp1SB: return in.Amp1;
    case TBar::Amp2SB: return in.Amp2;
    case TBar::SweepBgnSB: return in.SweepBegin;
    case TBar::SweepEndSB: return in.SweepEnd;
    case TBar::SweepTimeSB: return in.SweepTime;
    case TBar::LFOPowSB: return in.LFOPower;
    case TBar::AttackSB: return in.Attack;
    case TBar::DecaySB: return in.Decay;
    case TBar::FilterSB: return in.FilterValue;
    case TBar::OverdriveSB: return in.Overdrive;
  }
  // Reached only for a TBar value that no case names; it keeps every path returning a value.
  return -1;
}

// Each row asks a bar for a position, possibly out of range, and checks where the bar settles and
// what its handler stored.
TEST_F(MainFormTest, BarEdgesStoreTheirConversions) {
  // In this order: the bar, the position asked for, where the bar stands, the field then.
  struct Case { TBar bar; int32_t asked, shown; double field; };
  // Stored fields are the positions scaled: SweepTime and Decay × 125 and LFOFreq / 10, the rest
  // as they are, so SweepTimeSB 5000 → 625000 and LFOFreqSB 3 → 0.3. The LFO values are float
  // literals, so they compare equal to a float field widened to double.
  const Case cases[] = {
      {TBar::SweepBgnSB, 1, 1, 1},
      {TBar::SweepBgnSB, 256, 256, 256},
      {TBar::SweepEndSB, 1000, 256, 256},  // clamped to the bar's range
      {TBar::SweepTimeSB, 1, 1, 125},
      {TBar::SweepTimeSB, 5000, 5000, 625000},
      {TBar::LFOFreqSB, 1, 1, 0.1f},
      {TBar::LFOFreqSB, 10000, 10000, 1000.0f},
      {TBar::LFOFreqSB, 3, 3, 0.3f},
      {TBar::AttackSB, 0, 0, 0},
      {TBar::AttackSB, 1000, 1000, 1000},
      {TBar::DecaySB, 524, 524, 65500},
      {TBar::DecaySB, 5000, 524, 65500},  // beyond the 16-bit field: held at the bar's end
      {TBar::LFOPowSB, 100, 100, 100},
      {TBar::FilterSB, 800, 800, 800},
      {TBar::OverdriveSB, 100, 100, 100},
  };
  for (const Case& c : cases) {
    // A position the bar cannot hold leaves it at its Max, 1000 → 256 for SweepEndSB, and the
    // handler stores the clamped value.
    form.Bar(c.bar).SetPosition(c.asked);
    EXPECT_EQ(form.Bar(c.bar).Position(), c.shown) << static_cast<int>(c.bar) << " at " << c.asked;
    EXPECT_EQ(FieldOf(engine.Instrument, c.bar), c.field) << static_cast<int>(c.bar) << " at " << c.asked;
  }
}

// Unchecking the volume envelope greys both bars but keeps their positions, the stored Attack and
// Decay (16 × 125 = 2000) and the label text.
TEST_F(MainFormTest, VolumeEnvelopeGreysTheEnvelopeBars) {
  form.AttackSB.SetPosition(40);
  form.DecaySB.SetPosition(16);
  const std::string text = form.Label16.Caption();
  form.VEnvCB.SetChecked(false);
  EXPECT_EQ(engine.Instrument.VolEnvelope, 0);
  EXPECT_FALSE(form.AttackSB.Enabled());
  EXPECT_FALSE(form.DecaySB.Enabled());
  EXPECT_EQ(form.AttackSB.Position(), 40);
  EXPECT_EQ(form.DecaySB.Position(), 16);
  EXPECT_EQ(engine.Instrument.Attack, 40);
  EXPECT_EQ(engine.Instrument.Decay, 2000);
  EXPECT_EQ(form.Label16.Caption(), text);
  // Checking it again enables both bars and sets VolEnvelope back to 1.
  form.VEnvCB.SetChecked(true);
  EXPECT_EQ(engine.Instrument.VolEnvelope, 1);
  EXPECT_TRUE(form.AttackSB.Enabled());
  EXPECT_TRUE(form.DecaySB.Enabled());
}

// An oscillator shape fills both OscTable and IntOscTable and leaves LFOTable alone; an LFO shape
// fills only LFOTable.
TEST_F(MainFormTest, ShapeGroupsFillTheirTables) {
  form.OscRGroup.SetItemIndex(2);
  TWaveTable square{};
  MakeSquare(square);
  EXPECT_EQ(engine.Instrument.OscShape, 2);
  EXPECT_EQ(engine.OscTable, square);
  EXPECT_EQ(engine.IntOscTable, square);
  EXPECT_EQ(engine.LFOTable, TWaveTable{});

  form.LFORGroup.SetItemIndex(1);
  TWaveTable sine{};
  MakeSine(sine);
  EXPECT_EQ(engine.Instrument.LFOShape, 1);
  EXPECT_EQ(engine.LFOTable, sine);
  EXPECT_EQ(engine.OscTable, square);
}

// Setting a group to the item it already shows must run no handler, so the marks in the tables and
// shape fields survive.
TEST_F(MainFormTest, ChoosingTheChosenItemRunsNothing) {
  form.OscRGroup.SetItemIndex(1);
  form.LFORGroup.SetItemIndex(3);
  engine.OscTable[0] = 1234;  // marks: a rerun handler would overwrite them
  engine.IntOscTable[0] = 1234;
  engine.LFOTable[0] = 1234;
  engine.Instrument.OscShape = 99;
  engine.Instrument.LFOShape = 99;
  form.OscRGroup.SetItemIndex(1);
  form.LFORGroup.SetItemIndex(3);
  EXPECT_EQ(engine.OscTable[0], 1234);
  EXPECT_EQ(engine.IntOscTable[0], 1234);
  EXPECT_EQ(engine.LFOTable[0], 1234);
  EXPECT_EQ(engine.Instrument.OscShape, 99);
  EXPECT_EQ(engine.Instrument.LFOShape, 99);
}

// Steps run in order from the start-up C-4. DecNote and IncNote wrap within the octave, between
// C-4 and B-4; DecOctave wraps from octave 0 to 10 and IncOctave from 10 back to 0. The
// frequencies fit the octave-4 value scaled by the octave distance and cut to a whole number: 277
// / 8 = 34.6 gives 34, and 277 × 64 = 17728.
TEST_F(MainFormTest, NoteButtonsStepTheNoteLabel) {
  struct TStep { TButton* button; std::string label; float freq; };
  const TStep steps[] = {
      {&form.DecNote, "B-4", 494.0f},   {&form.IncNote, "C-4", 262.0f},   {&form.IncNote, "C#4", 277.0f},
      {&form.DecOctave, "C#3", 138.0f}, {&form.DecOctave, "C#2", 69.0f},  {&form.DecOctave, "C#1", 34.0f},
      {&form.DecOctave, "C#0", 17.0f},  {&form.DecOctave, "C#10", 17728.0f}, {&form.IncOctave, "C#0", 17.0f},
  };
  for (const auto& s : steps) {
    s.button->Click();
    EXPECT_EQ(form.InstrNote.Caption(), s.label);
    EXPECT_EQ(engine.Instrument.NoteFreq, s.freq);
  }
}

// Sequential Mode only toggles its menu check; after two clicks the record is unchanged byte for
// byte.
TEST_F(MainFormTest, SequentialModeFlipsOnlyItsOwnMark) {
  const auto before = BytesOf(engine.Instrument);
  form.SequentialMode1Click();
  EXPECT_TRUE(form.SequentialMode1.Checked());
  form.SequentialMode1Click();
  EXPECT_FALSE(form.SequentialMode1.Checked());
  EXPECT_EQ(BytesOf(engine.Instrument), before);
}

// InstruSet and the Instrument Settings menu item both show the Settings dialog, and ShowRequests
// counts each request.
TEST_F(MainFormTest, MenuAndButtonShowTheDialogs) {
  EXPECT_FALSE(app.SettingsForm.Visible());
  EXPECT_FALSE(app.SetupWobbletroneForm.Visible());
  EXPECT_FALSE(app.ProgressViewForm.Visible());
  EXPECT_FALSE(app.AboutWobbletrone.Visible());
  form.InstruSet.Click();
  EXPECT_TRUE(app.SettingsForm.Visible());
  form.InstrumentSettings1Click();  // already open: only brought to the front
  EXPECT_EQ(app.SettingsForm.ShowRequests(), 2);
  form.SetupWobbletroneSynth1Click();
  EXPECT_TRUE(app.SetupWobbletroneForm.Visible());
  form.AboutWobbletrone1Click();
  EXPECT_TRUE(app.AboutWobbletrone.Visible());
  // Clicking the About box's image closes it.
  app.AboutWobbletrone.Image1Click();
  EXPECT_FALSE(app.AboutWobbletrone.Visible());
  // None of these clicks touches the progress dialog.
  EXPECT_FALSE(app.ProgressViewForm.Visible());
}

// A sine preview renders the buffer, queues it unchanged as one block of 16-bit samples, paints
// the display once and shows the hourglass only while it works.
TEST_F(MainFormTest, PreviewRendersPaintsAndQueuesOneBlock) {
  form.OscRGroup.SetItemIndex(1);
  form.Preview.Click();
  ASSERT_EQ(waveOut.Played.size(), 1u);
  ASSERT_EQ(waveOut.Played[0].size(), 33075u * 2);
  std::vector<char> samples(33075 * 2);
  std::memcpy(samples.data(), engine.SampleBuffer.data(), samples.size());
  EXPECT_EQ(waveOut.Played[0], samples);
  const int16_t first[] = {0, 38, 153, 348};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(engine.SampleBuffer[n], first[n]);
  EXPECT_EQ(waveOut.Played[0][2], 38);  // little-endian 16-bit samples, as the buffer holds them
  EXPECT_EQ(paintBox.Draws, 1);
  const TWaveBitmap& bitmap = app.Display.Bitmap();
  // The picture handed to the paint box is the whole 518 × 98 display bitmap.
  EXPECT_EQ(paintBox.LastPicture, std::vector<uint32_t>(bitmap.Bits(), bitmap.Bits() + 518 * 98));
  // Each trace point (every 64th sample) starts the segment drawn from it.
  bool offCentre = false;
  // Columns 1 to 515 each hold a black pixel at the row for sample 64 × x, where 32760 maps to 48
  // rows above centre row 49; a sample of 16380, for example, lands on row 49 − 24 = 25.
  for (int x = 1; x < 516; ++x) {
    const int row = 49 - static_cast<int>(std::llrint(engine.SampleBuffer[64 * x] / 32760.0L * 48));
    EXPECT_EQ(bitmap.Pixel(x, row), clBlack) << "column " << x;
    offCentre = offCentre || row != 49;
  }
  // A flat trace along row 49 would also pass the loop; offCentre makes sure the wave left the
  // centre.
  EXPECT_TRUE(offCentre);
  EXPECT_EQ(screen.Cursors, (std::vector<TCursor>{TCursor::crHourGlass, TCursor::crDefault}));

  form.PreviewClick();  // pressed again: a second copy is queued behind the first
  EXPECT_EQ(waveOut.Played.size(), 2u);
}

// When queuing the block throws, the error reaches the caller, yet the cursor still goes back to
// the default.
TEST_F(MainFormTest, PreviewPutsTheCursorBackWhenPlayingFails) {
  waveOut.ThrowOnPlay = true;
  EXPECT_THROW(form.PreviewClick(), std::runtime_error);
  EXPECT_EQ(screen.Cursors, (std::vector<TCursor>{TCursor::crHourGlass, TCursor::crDefault}));
}

// Asks for 41 × 0.125 = 5.125 s through the Settings dialog: 5.125 × 44100 = 226012.5, kept as
// 226012 samples.
TEST_F(MainFormTest, LongPreviewShowsProgressInTheProgressDialog) {
  app.SettingsForm.Show();
  app.SettingsForm.ISLenSB.SetPosition(41);  // 5.125 s, longer than five seconds
  app.SettingsForm.Done.Click();
  ASSERT_EQ(engine.SampleCount, 226012);
  form.PreviewClick();
  EXPECT_EQ(app.ProgressViewForm.Label2.Caption(), "441");
  // The gauge ends at 100 and the dialog is hidden again once rendering finishes; the whole
  // preview is still queued.
  EXPECT_EQ(app.ProgressViewForm.Gauge1.Progress(), 100);
  EXPECT_FALSE(app.ProgressViewForm.Visible());
  ASSERT_EQ(waveOut.Played.size(), 1u);
  EXPECT_EQ(waveOut.Played[0].size(), 226012u * 2);
}

// Each Preview menu click queues another block; Stop Sound stops playback; the Keyboard Notes item
// starts checked and toggles its check.
TEST_F(MainFormTest, PlayMenuPreviewsStopsAndTurnsKeyboardNotesOnAndOff) {
  form.Preview1Click();
  form.Preview1Click();  // a second copy queued behind the first, as with the button
  EXPECT_EQ(waveOut.Played.size(), 2u);
  EXPECT_EQ(paintBox.Draws, 2);
  waveOut.IsPlaying = true;
  form.StopSound1Click();
  EXPECT_EQ(waveOut.Stops, 1);
  EXPECT_FALSE(waveOut.IsPlaying);
  EXPECT_EQ(waveOut.Closes, 0);  // the output stays open for the next Preview
  form.Preview1Click();
  EXPECT_EQ(waveOut.Played.size(), 3u);

  EXPECT_TRUE(form.KeyboardNotes1.Checked());
  EXPECT_EQ(form.KeyboardNotes1.Caption(), "Keyboard Notes");
  form.KeyboardNotes1Click();
  EXPECT_FALSE(form.KeyboardNotes1.Checked());
  form.KeyboardNotes1Click();
  EXPECT_TRUE(form.KeyboardNotes1.Checked());
}

// With Failure set, the fake output cannot play. The first Preview reports this as an EInOutError
// carrying the output's message, after drawing and with the cursor restored; later Previews stay
// silent but keep drawing.
TEST_F(MainFormTest, WithoutSoundTheFirstPreviewSaysSoOnceAndEveryPreviewStillDraws) {
  waveOut.Failure = "Sound output unavailable: ALSA: Couldn't open audio device";
  form.OscRGroup.SetItemIndex(1);
  try {
    form.PreviewClick();
    // Reached only if the first Preview returned without throwing.
    ADD_FAILURE() << "the first Preview told nothing";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.what(), "Sound output unavailable: ALSA: Couldn't open audio device");
  }
  EXPECT_EQ(paintBox.Draws, 1);  // the wave form was drawn before the failure was told
  // A non-zero sample shows the render ran even though nothing could be played.
  EXPECT_NE(engine.SampleBuffer[1], 0);
  EXPECT_EQ(screen.Cursors.back(), TCursor::crDefault);

  // Presses 2 to 4 each draw once more and throw nothing, so the failure is told only the first
  // time.
  for (int press = 2; press <= 4; ++press) {
    EXPECT_NO_THROW(form.PreviewClick());
    EXPECT_EQ(paintBox.Draws, press);
  }
  EXPECT_TRUE(waveOut.Played.empty());  // no copy queued for an output that is not there
}

// Closing while something plays closes the output and frees the sample buffer, leaving SampleCount
// at 0.
TEST_F(MainFormTest, FormCloseStopsPlaybackAndReleasesTheEngine) {
  waveOut.IsPlaying = true;
  form.FormClose();
  EXPECT_EQ(waveOut.Closes, 1);
  EXPECT_EQ(engine.SampleCount, 0);
  EXPECT_TRUE(engine.SampleBuffer.empty());
}

// With nothing playing, FormClose does not close the output.
TEST_F(MainFormTest, FormCloseLeavesAQuietOutputAlone) {
  form.FormClose();
  EXPECT_EQ(waveOut.Closes, 0);
}

}  // namespace
