#pragma once
// Random instruments for the reference tests, made through the fake window as the
// controls would make them. Each test writes a recipe, one chooser per control; the
// choosers run in a fixed order, so a seed always gives the same instruments.
#include <array>
#include <functional>
#include <random>

#include "EngineFakes.h"
#include "engine/NoteTable.h"
#include "engine/WaveTables.h"

// Whole numbers from low to high, both included, in a fixed sequence for a seed.
class TPicker {
 public:
  explicit TPicker(unsigned seed) : random_(seed) {}
  int operator()(int low, int high) {
    return low + static_cast<int>(random_() % static_cast<unsigned>(high - low + 1));
  }

 private:
  std::mt19937 random_;
};

// The wave tables of the eight shapes, made once.
struct Shapes {
  std::array<TWaveTable, ShapeCount> Tables;
  Shapes() {
    for (int item = 0; item < ShapeCount; ++item) MakeShape(item, Tables[item]);
  }
};

// One chooser per control, in the order they run. An empty chooser leaves its control
// as the start-up left it.
struct TInstrumentRecipe {
  std::function<int()> OscShape{}, LFOShape{};  // the tables only: the record's shape fields stay
  std::function<int()> LFOFreq{}, Amp1{}, Amp2{}, SweepBegin{};
  std::function<int(int begin)> SweepEnd{};
  std::function<int()> SweepTime{}, LFOPower{}, Attack{}, Decay{}, Filter{}, Overdrive{};
  std::function<bool()> VolumeEnvelope{};
  std::function<int()> FilterKind{}, FilterSync{};  // into the record, as the setup dialog writes them
  std::function<int()> NoteSteps{}, OctaveSteps{};  // presses of the note and octave up buttons
  std::function<int()> SampleCount{};
};

// Makes the recipe's instrument in a started engine, the amplification lock off.
inline void MakeInstrument(StartedEngine& s, const Shapes& shapes, const TInstrumentRecipe& recipe) {
  FakeWindow& w = s.Window;
  TInstrument& in = s.Engine.Instrument;
  s.Engine.OscTable = shapes.Tables[recipe.OscShape()];
  s.Engine.IntOscTable = s.Engine.OscTable;
  s.Engine.LFOTable = shapes.Tables[recipe.LFOShape()];
  s.Engine.AmpLock = 0;
  const auto move = [&](TBar bar, const std::function<int()>& choose) {
    if (choose) w.SetBarPosition(bar, choose());
  };
  move(TBar::LFOFreqSB, recipe.LFOFreq);
  move(TBar::Amp1SB, recipe.Amp1);
  move(TBar::Amp2SB, recipe.Amp2);
  move(TBar::SweepBgnSB, recipe.SweepBegin);
  w.SetBarPosition(TBar::SweepEndSB, recipe.SweepEnd(w.Position(TBar::SweepBgnSB)));
  move(TBar::SweepTimeSB, recipe.SweepTime);
  move(TBar::LFOPowSB, recipe.LFOPower);
  move(TBar::AttackSB, recipe.Attack);
  move(TBar::DecaySB, recipe.Decay);
  move(TBar::FilterSB, recipe.Filter);
  move(TBar::OverdriveSB, recipe.Overdrive);
  w.SetVolumeEnvelopeChecked(recipe.VolumeEnvelope());
  in.FilterKind = static_cast<uint8_t>(recipe.FilterKind());
  if (recipe.FilterSync) in.FilterSync = static_cast<uint8_t>(recipe.FilterSync());
  for (int steps = recipe.NoteSteps(); steps > 0; --steps) StepNoteUp(s.Engine, w);
  for (int steps = recipe.OctaveSteps(); steps > 0; --steps) StepOctaveUp(s.Engine, w);
  AllocateSampleBuffer(s.Engine, recipe.SampleCount());
}
