#pragma once
// The engine state and its lifecycle: start-up, a new instrument, release.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/EngineControls.h"
#include "engine/Instrument.h"

constexpr int TableLength = 4410;
constexpr int16_t WaveAmplitude = 32760;
constexpr int FreqNotes = 12;
constexpr int FreqOctaves = 11;

using TWaveTable = std::array<int16_t, TableLength>;
using TFreqTable = std::array<uint16_t, FreqNotes * FreqOctaves>;  // [note * 11 + octave]

// All engine state; the application owns one, a test makes a fresh one.
struct TEngine {
  TInstrument Instrument{};      // all zero before start-up
  TWaveTable OscTable{};
  TWaveTable IntOscTable{};      // always the same shape as OscTable
  TWaveTable LFOTable{};
  uint16_t SampleRate = 0;
  int32_t SampleCount = 0;
  std::vector<int16_t> SampleBuffer;
  TFreqTable FreqTable{};
  uint8_t NoteIndex = 0;
  uint8_t OctaveIndex = 0;
  uint8_t AmpLock = 0;
};

// Resets Instr to the defaults, moving the main window's controls (their handlers may overwrite fields).
void SetDefaultInstrument(TEngine& engine, TInstrument& Instr, IEngineControls& controls);
// Round(SampleRate * (length * 0.001)) for 44100 samples per second.
int32_t SampleCountFor(int32_t length);
// The engine's half of the main window's creation (tables, rate, notes, defaults, buffer, lock).
void InitEngine(TEngine& engine, IEngineControls& controls);
// What New Instrument does: a fresh buffer, the defaults, a silent display.
void StartNewInstrument(TEngine& engine, IEngineControls& controls);
// Releases the tables and the sample buffer at close.
void ReleaseEngine(TEngine& engine);
// Replaces SampleBuffer with count zero samples.
void AllocateSampleBuffer(TEngine& engine, int32_t count);
