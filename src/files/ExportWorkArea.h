#pragma once
// The export work area: the headers that the sample exporters fill, kept for the
// whole run and filled anew by every export. Each thread has its own, so exports
// running at once on different threads never share a header.
#include <array>
#include <cstdint>

constexpr int WavHeaderSize = 44;
constexpr int XIHeaderSize = 338;  // 298-byte instrument header and one 40-byte sample header

struct TExportWorkArea {
  std::array<uint8_t, WavHeaderSize> WavHeader{};
  std::array<uint8_t, XIHeaderSize> XIHeader{};
};

// The calling thread's work area, alive until the thread ends.
TExportWorkArea& ExportWorkArea();
