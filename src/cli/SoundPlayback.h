#pragma once
// Playing the rendered sample from the command line through the wave output component.
#include "engine/Engine.h"

// Plays SampleCount samples of SampleBuffer on the default sound device in the format the main
// window opens (SampleRate, 16 bits, one channel) and returns once the device has played them.
// False when no device opened: the wave output has then said why on standard error.
bool PlaySample(const TEngine& engine);
