#pragma once
// The FastTracker 2 extended instrument (XI) writer: one instrument holding one
// delta-coded 16-bit sample, with fixed envelopes.
#include <cstdint>
#include <span>
#include <string>

// The 12 points (x, y as 16-bit pairs, 48 bytes) of the volume envelope.
void SetXIVolumeEnvelope(uint8_t* Points);
// The 12 points of the panning envelope.
void SetXIPanningEnvelope(uint8_t* Points);
// Fills the 338-byte instrument and sample header; the sample name comes from the
// instrument's 40-character name (up to its first zero byte, at most 20 characters).
void FillXIHeader(uint8_t* Header, uint32_t SampleBytes, std::span<const char, 40> InstrName);
// The header and the delta-coded copy of Samples in one block, written once.
void SaveXIFile(const std::string& FileName, std::span<const int16_t> Samples,
                std::span<const char, 40> InstrName);
