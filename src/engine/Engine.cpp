/*
 * Sets up and tears down the engine state. InitEngine fills the tables, rate and note, applies the
 * default instrument and sizes the sample buffer from its length. StartNewInstrument repeats the
 * defaults and the buffer and asks for a redraw. ReleaseEngine empties the buffer and zeroes the
 * tables.
 */
#include "engine/Engine.h"

#include <cstring>
#include <limits>

#include "engine/Arith.h"
#include "engine/NoteTable.h"

namespace {

constexpr uint16_t DefaultSampleRate = 44100;
constexpr int32_t DefaultLength = 750;  // ms

}  // namespace

void SetDefaultInstrument(TEngine& engine, TInstrument& Instr, IEngineControls& controls) {
  // Each field is written before its control moves: a control that really
  // changes runs its handler, which then stores the control's own value.
  std::memset(Instr.InstrName, ' ', sizeof Instr.InstrName);
  Instr.InstrLength = DefaultLength;
  controls.SetCaption("Wobbletrone 0.5alpha");
  // Note and octave are set before the caption and NoteFreq, which both read them.
  engine.NoteIndex = 0;
  engine.OctaveIndex = 4;
  controls.SetNoteCaption(NoteLabel(engine.NoteIndex, engine.OctaveIndex));
  Instr.CurFreq = 0.0f;
  // NoteFreq reads FreqTable, so BuildFreqTable must already have run, as InitEngine ensures.
  Instr.NoteFreq = static_cast<float>(FreqOf(engine.FreqTable, engine.NoteIndex, engine.OctaveIndex));
  Instr.LFOFreq = 5.0f;
  controls.SetBarPosition(TBar::LFOFreqSB, 50);
  Instr.Reserved1 = 0.0f;
  Instr.Amp1 = 1.0f;
  controls.SetBarPosition(TBar::Amp1SB, 10);
  Instr.Amp2 = 1.0f;
  controls.SetBarPosition(TBar::Amp2SB, 10);
  Instr.OscShape = 0;
  Instr.Reserved2 = 0;
  Instr.LFOShape = 0;
  Instr.Reserved3 = 0;
  controls.SetShapeItem(TShapeGroup::OscRGroup, 0);
  controls.SetShapeItem(TShapeGroup::LFORGroup, 0);
  Instr.SweepBegin = 1;
  // Position 2 differs from the bar's starting position 1 in BarRange, so this move runs the bar's
  // handler.
  controls.SetBarPosition(TBar::SweepBgnSB, 2);
  Instr.SweepEnd = 1;
  controls.SetBarPosition(TBar::SweepEndSB, 2);
  Instr.SweepTime = 750;
  controls.SetBarPosition(TBar::SweepTimeSB, 6);
  Instr.LFOPower = 30;
  controls.SetBarPosition(TBar::LFOPowSB, 30);
  Instr.Reserved4 = 30;
  Instr.VolEnvelope = 1;
  controls.SetVolumeEnvelopeChecked(true);
  Instr.Attack = 1;
  controls.SetBarPosition(TBar::AttackSB, 1);
  Instr.Decay = 1000;
  // Position 8 is 8 * 125 = 1000 ms, matching the Decay written above.
  controls.SetBarPosition(TBar::DecaySB, 8);
  Instr.FilterKind = 1;
  Instr.FilterSync = 0;
  Instr.FilterValue = 100;
  controls.SetBarPosition(TBar::FilterSB, 100);
  Instr.Overdrive = 0;
  controls.SetBarPosition(TBar::OverdriveSB, 0);
}

int32_t SampleCountFor(int32_t length) {
  // The default 750 ms gives 44100 * 0.75 = 33075 samples.
  const Extended samples = DefaultSampleRate * (length * 0.001L);
  // Lengths the program offers give at most 27562500; a far larger one from
  // elsewhere saturates instead of wrapping.
  if (samples >= static_cast<Extended>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  // A negative length gives a negative count, which AllocateSampleBuffer turns into an empty
  // buffer.
  if (samples <= static_cast<Extended>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(Round(samples));
}

void AllocateSampleBuffer(TEngine& engine, int32_t count) {
  // A negative count (only a corrupt length gives one) is an empty buffer.
  if (count < 0) count = 0;
  // Building the new buffer before the swap leaves the old one in place if the allocation throws.
  std::vector<int16_t> fresh(static_cast<size_t>(count), 0);
  engine.SampleBuffer.swap(fresh);
  engine.SampleCount = count;
}

void InitEngine(TEngine& engine, IEngineControls& controls) {
  engine.OscTable.fill(0);
  engine.IntOscTable.fill(0);
  engine.LFOTable.fill(0);
  engine.SampleRate = DefaultSampleRate;
  engine.NoteIndex = 0;
  engine.OctaveIndex = 4;
  BuildFreqTable(engine.FreqTable);
  SetDefaultInstrument(engine, engine.Instrument, controls);
  AllocateSampleBuffer(engine, SampleCountFor(engine.Instrument.InstrLength));
  engine.AmpLock = 1;
}

void StartNewInstrument(TEngine& engine, IEngineControls& controls) {
  // Frees the old buffer first, so two buffers are never held at once during the new allocation.
  std::vector<int16_t>().swap(engine.SampleBuffer);
  SetDefaultInstrument(engine, engine.Instrument, controls);
  AllocateSampleBuffer(engine, SampleCountFor(engine.Instrument.InstrLength));
  controls.RedrawWaveForm();
}

void ReleaseEngine(TEngine& engine) {
  // Swapping with an empty vector releases the storage, which clear() alone would keep.
  std::vector<int16_t>().swap(engine.SampleBuffer);
  engine.SampleCount = 0;
  engine.OscTable.fill(0);
  engine.IntOscTable.fill(0);
  engine.LFOTable.fill(0);
}
