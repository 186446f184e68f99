#pragma once
// The kinds of sound the generators make, and for each the ranges its controls are
// drawn from. SoundKinds.cpp says beside each kind why its ranges give that sound.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class TSoundKind { Kick, Snare, HiHat, Bass, Lead, Pad, Pluck, Zap, Bell };
constexpr int SoundKindCount = 9;
constexpr TSoundKind AllSoundKinds[SoundKindCount] = {
    TSoundKind::Kick, TSoundKind::Snare, TSoundKind::HiHat, TSoundKind::Bass, TSoundKind::Lead,
    TSoundKind::Pad,  TSoundKind::Pluck, TSoundKind::Zap,   TSoundKind::Bell};

// Positions of one control, both ends included.
struct TSpan {
  int32_t Min, Max;
};

// A filter a kind may take: the setup dialog's item, the filter bar's positions, the sync box.
struct TFilterChoice {
  uint8_t Kind;
  TSpan Value;
  bool Sync;
};

// Where a kind's controls are drawn from. Bars are in their own positions (the length
// and the two time bars in 125 ms steps, LFO speed in 0.1 Hz, sweeps in halves).
struct TKindRanges {
  const char* Name;                   // the start of the instrument's name, the command line's name
  const char* Caption;                // the menu item, with its access key
  std::vector<int32_t> OscShapes;     // radio items, each equally likely
  std::vector<int32_t> LFOShapes;
  TSpan Note;                         // 0 (C) to 11 (B)
  TSpan Octave;
  TSpan Length;                       // the settings dialog's length bar
  TSpan SweepBegin, SweepEnd, SweepTime;
  TSpan Amp1, Amp2;
  TSpan LFOFreq;
  bool LFOFreqFromNote = false;      // LFOFreq in thousandths of the note's pitch, not bar positions
  TSpan LFOPower;
  TSpan Attack, Decay;
  std::vector<TFilterChoice> Filters;  // each equally likely
  TSpan Overdrive;
};

const TKindRanges& KindRanges(TSoundKind kind);
const char* SoundKindName(TSoundKind kind);     // "Kick", "Hi-Hat", ...
const char* SoundKindCaption(TSoundKind kind);  // "&Kick", "Pl&uck", ...
// A kind by its name in any case, with or without the '-': "hi-hat", "HiHat", "pad".
std::optional<TSoundKind> SoundKindNamed(const std::string& name);
