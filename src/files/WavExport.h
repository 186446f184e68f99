#pragma once
// The Microsoft Wave (RIFF, PCM, 16 bit, mono) and raw 16-bit sample writers.
#include <cstdint>
#include <span>
#include <string>

// Fills the 44 header bytes for SampleCount samples at SampleRate.
void FillWavHeader(uint8_t* Header, int32_t SampleCount, uint16_t SampleRate);
// The work area's header, then the samples in one write straight from Samples.
void SaveWavFile(const std::string& FileName, std::span<const int16_t> Samples, uint16_t SampleRate);
// The samples only, in one write.
void SaveRawFile(const std::string& FileName, std::span<const int16_t> Samples);
