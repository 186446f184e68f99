/*
 * Converts between a bar position and the instrument field it sets. StoreBarValue writes a
 * position through the bar's step factor, and BarPositionOf reads a field back as a position,
 * rounding float fields and giving none for a float that has no 32-bit position.
 */
#include "engine/BarScales.h"

#include <cmath>
#include <limits>

namespace {

// Round with ties to even, or none when the value has no 32-bit position.
std::optional<int32_t> RoundedPosition(Extended value) {
  if (!std::isfinite(value)) return std::nullopt;
  const Extended rounded = std::nearbyint(value);
  // The range is checked on the extended value before the cast, because converting an out-of-range
  // value to int32_t is undefined; 3e9, for example, gives none.
  if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(rounded);
}

}  // namespace

void StoreBarValue(TInstrument& instr, TBar bar, int32_t position) {
  switch (bar) {
    // Position 50 stores 50 * 0.1 rounded to a float, 5.0, which is the default LFOFreq.
    case TBar::LFOFreqSB: instr.LFOFreq = StoreFloat(static_cast<Extended>(position) * LFOHzPerStep); break;
    case TBar::Amp1SB: instr.Amp1 = static_cast<float>(position); break;
    case TBar::Amp2SB: instr.Amp2 = static_cast<float>(position); break;
    case TBar::SweepBgnSB: instr.SweepBegin = static_cast<uint16_t>(position); break;
    case TBar::SweepEndSB: instr.SweepEnd = static_cast<uint16_t>(position); break;
    case TBar::SweepTimeSB: instr.SweepTime = position * MsPerStep; break;
    case TBar::LFOPowSB: instr.LFOPower = static_cast<uint8_t>(position); break;
    case TBar::AttackSB: instr.Attack = static_cast<uint16_t>(position); break;
    case TBar::DecaySB: instr.Decay = static_cast<uint16_t>(position * MsPerStep); break;
    case TBar::FilterSB: instr.FilterValue = static_cast<uint16_t>(position); break;
    case TBar::OverdriveSB: instr.Overdrive = static_cast<uint8_t>(position); break;
  }
}

std::optional<int32_t> BarPositionOf(const TInstrument& instr, TBar bar) {
  switch (bar) {
    case TBar::LFOFreqSB: return RoundedPosition(Extended(instr.LFOFreq) * LFOStepsPerHz);
    case TBar::Amp1SB: return RoundedPosition(instr.Amp1);
    case TBar::Amp2SB: return RoundedPosition(instr.Amp2);
    case TBar::SweepBgnSB: return instr.SweepBegin;
    case TBar::SweepEndSB: return instr.SweepEnd;
    // Integer division truncates, so a SweepTime of 800 also gives position 6, the same as the
    // default 750.
    case TBar::SweepTimeSB: return instr.SweepTime / MsPerStep;
    case TBar::LFOPowSB: return instr.LFOPower;
    case TBar::AttackSB: return instr.Attack;
    case TBar::DecaySB: return instr.Decay / MsPerStep;
    case TBar::FilterSB: return instr.FilterValue;
    case TBar::OverdriveSB: return instr.Overdrive;
  }
  // Reached only for a TBar value outside the listed enumerators.
  return std::nullopt;
}
