#pragma once
// The sample renderer: Instrument and the wave tables into SampleBuffer.
#include <cstdint>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Progress.h"

// Renders every sample, drawing the trace into canvas and showing progress for long samples.
void RenderSample(TEngine& engine, ICanvas& canvas, IProgress& progress);
// Change of the sweep factor per sample; a sweep of no length takes one sample.
float SweepStepFor(const TInstrument& instr, uint16_t sampleRate);
// The sweep factor one sample later: moves by SweepStep and stops exactly at SweepEnd * 0.5.
float SweepAdvance(float SweepPos, float SweepStep, uint16_t SweepBegin, uint16_t SweepEnd);
// Algorithm #4 on one sample: Mix - sin(x) * (Mix - PrevMix), stored as a float.
float Algorithm4Step(long double x, float Mix, float PrevMix);
// Algorithm #4's parameter after sample n with filter sync: the low 16 bits of Round(F0 - n * SweepStep).
uint16_t SyncedFilterValue(uint16_t F0, int32_t n, float SweepStep);
// Volume envelope gain at sample n (44 samples to the millisecond).
float EnvelopeGain(int32_t n, uint16_t A, uint16_t D);
// Inertial filter step: (v - previous) / D + acc, stored as a float.
float InertiaStep(int32_t v, int32_t previous, float D, float acc);
