#pragma once
// TInstrument: the 96-byte instrument record, also the layout of the .WBT file.
#include <cstddef>
#include <cstdint>
#include <type_traits>

struct TInstrument {
  char InstrName[40];     // blank-padded, no terminator
  int32_t InstrLength;    // ms
  float CurFreq;          // Hz, set by the renderer for one render
  float NoteFreq;         // Hz
  float LFOFreq;          // Hz
  float Reserved1;
  float Amp1;             // oscillator amplification
  float Amp2;             // internal oscillator amplification
  uint8_t OscShape;
  uint8_t Reserved2;
  uint8_t LFOShape;
  uint8_t Reserved3;
  uint16_t SweepBegin;    // sweep factor in halves
  uint16_t SweepEnd;      // sweep factor in halves
  int32_t SweepTime;      // ms
  uint8_t LFOPower;       // %
  uint8_t Reserved4;
  uint8_t VolEnvelope;    // 0 off, else on
  uint8_t Reserved5;
  uint16_t Attack;        // ms
  uint16_t Decay;         // ms from the start of the sample
  uint8_t FilterKind;     // 0..4; 5 or more: no filter
  uint8_t FilterSync;     // 1: filter follows the sweep
  uint16_t FilterValue;
  uint8_t Overdrive;      // 0..100; also the Delta filter's strength
  uint8_t Reserved6[3];
};

static_assert(sizeof(TInstrument) == 96);
static_assert(std::is_trivially_copyable_v<TInstrument>);
static_assert(std::is_standard_layout_v<TInstrument>);
static_assert(offsetof(TInstrument, InstrName) == 0);
static_assert(offsetof(TInstrument, InstrLength) == 40);
static_assert(offsetof(TInstrument, CurFreq) == 44);
static_assert(offsetof(TInstrument, NoteFreq) == 48);
static_assert(offsetof(TInstrument, LFOFreq) == 52);
static_assert(offsetof(TInstrument, Reserved1) == 56);
static_assert(offsetof(TInstrument, Amp1) == 60);
static_assert(offsetof(TInstrument, Amp2) == 64);
static_assert(offsetof(TInstrument, OscShape) == 68);
static_assert(offsetof(TInstrument, Reserved2) == 69);
static_assert(offsetof(TInstrument, LFOShape) == 70);
static_assert(offsetof(TInstrument, Reserved3) == 71);
static_assert(offsetof(TInstrument, SweepBegin) == 72);
static_assert(offsetof(TInstrument, SweepEnd) == 74);
static_assert(offsetof(TInstrument, SweepTime) == 76);
static_assert(offsetof(TInstrument, LFOPower) == 80);
static_assert(offsetof(TInstrument, Reserved4) == 81);
static_assert(offsetof(TInstrument, VolEnvelope) == 82);
static_assert(offsetof(TInstrument, Reserved5) == 83);
static_assert(offsetof(TInstrument, Attack) == 84);
static_assert(offsetof(TInstrument, Decay) == 86);
static_assert(offsetof(TInstrument, FilterKind) == 88);
static_assert(offsetof(TInstrument, FilterSync) == 89);
static_assert(offsetof(TInstrument, FilterValue) == 90);
static_assert(offsetof(TInstrument, Overdrive) == 92);
static_assert(offsetof(TInstrument, Reserved6) == 93);
