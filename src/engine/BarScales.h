#pragma once
// Between a bar's position and the record field it writes: each bar's range, the step
// factors, and the bars the amplification lock ties together. The window's handlers,
// loading an instrument and the tests' fake window all read them from here.
#include <cstdint>
#include <optional>

#include "engine/Arith.h"
#include "engine/EngineControls.h"
#include "engine/Instrument.h"

// A bar's range and the position it is built with.
struct TBarRange {
  int32_t Min, Max, Position;
};

constexpr int32_t MsPerStep = 125;             // a step of a time bar: sweep time, decay, length
constexpr Extended SecondsPerStep = 0.125L;    // the same step in seconds
constexpr Extended LFOHzPerStep = 0.1L;        // a step of the LFO speed bar
constexpr Extended LFOStepsPerHz = 10.0L;      // its inverse, for a loaded LFOFreq
constexpr int32_t SweepTenthsPerStep = 5;      // a step of the sweep bars is a factor of 0.5

// The main window's bars. Decay is a 16-bit count of milliseconds: position 524
// (65500 ms) is the last that fits.
constexpr TBarRange BarRange(TBar bar) {
  switch (bar) {
    case TBar::LFOFreqSB: return {1, 10000, 1};
    case TBar::Amp1SB: return {0, 100, 10};
    case TBar::Amp2SB: return {0, 100, 10};
    case TBar::SweepBgnSB: return {1, 256, 1};
    case TBar::SweepEndSB: return {1, 256, 1};
    case TBar::SweepTimeSB: return {1, 5000, 1};
    case TBar::LFOPowSB: return {0, 100, 0};
    case TBar::AttackSB: return {0, 1000, 0};
    case TBar::DecaySB: return {0, 524, 0};
    case TBar::FilterSB: return {1, 800, 1};
    case TBar::OverdriveSB: return {0, 100, 0};
  }
  return {0, 0, 0};
}
constexpr TBarRange LengthBarRange{1, 5000, 6};  // the settings dialog's length bar, in steps

constexpr TBar AllBars[] = {TBar::LFOFreqSB, TBar::Amp1SB,    TBar::Amp2SB,  TBar::SweepBgnSB,
                            TBar::SweepEndSB, TBar::SweepTimeSB, TBar::LFOPowSB, TBar::AttackSB,
                            TBar::DecaySB,   TBar::FilterSB,  TBar::OverdriveSB};

// What a bar's change handler stores: LFOFreq = position * 0.1, SweepTime and Decay
// = position * 125, every other field the position itself.
void StoreBarValue(TInstrument& instr, TBar bar, int32_t position);
// The position that shows the field's value before the bar clamps it: LFOFreq * 10,
// SweepTime / 125 and Decay / 125, the others as they are; a float field rounds with
// ties to even. None when a float field has no position (not a number, infinite, or
// outside the 32-bit range once rounded).
std::optional<int32_t> BarPositionOf(const TInstrument& instr, TBar bar);

// The amplification lock: while AmpLock is set, moving one of these bars moves the other
// to the same position.
constexpr std::optional<TBar> LockedPartner(TBar bar) {
  if (bar == TBar::Amp1SB) return TBar::Amp2SB;
  if (bar == TBar::Amp2SB) return TBar::Amp1SB;
  return std::nullopt;
}
