#pragma once
// The engine's rendered sample written as a file in one of the three formats.
#include <string>

#include "engine/Engine.h"
#include "files/SampleFormat.h"

// Writes the first SampleCount samples of SampleBuffer; an XI takes the instrument's name.
void SaveSampleFile(const TEngine& engine, const std::string& FileName, TSampleFormat format);
