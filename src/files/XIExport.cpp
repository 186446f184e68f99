#include "files/XIExport.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "files/ExportWorkArea.h"
#include "files/LittleEndian.h"
#include "files/SafeFile.h"

static_assert(std::endian::native == std::endian::little,
              "the delta-coded samples are stored as little-endian data in memory");
static_assert(XIHeaderSize % 2 == 0, "the samples follow the header on a 16-bit boundary");

namespace {

constexpr int EnvelopePoints = 12;
constexpr uint16_t VolumeX[EnvelopePoints] = {0, 49, 80, 80, 80, 80, 80, 80, 80, 90, 100, 110};
constexpr uint16_t VolumeY[EnvelopePoints] = {64, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr uint16_t PanningX[EnvelopePoints] = {0, 10, 30, 50, 60, 70, 80, 90, 100, 110, 120, 130};
constexpr uint16_t PanningY[EnvelopePoints] = {32, 40, 24, 32, 32, 32, 32, 32, 32, 32, 32, 32};

void SetEnvelope(uint8_t* Points, const uint16_t* x, const uint16_t* y) {
  for (int k = 0; k < EnvelopePoints; ++k) {
    PutU16(Points + 4 * k, x[k]);
    PutU16(Points + 4 * k + 2, y[k]);
  }
}

constexpr int SampleNameSize = 22;
constexpr int SampleNameChars = 20;

}  // namespace

void SetXIVolumeEnvelope(uint8_t* Points) { SetEnvelope(Points, VolumeX, VolumeY); }

void SetXIPanningEnvelope(uint8_t* Points) { SetEnvelope(Points, PanningX, PanningY); }

void FillXIHeader(uint8_t* Header, uint32_t SampleBytes, std::span<const char, 40> InstrName) {
  // Instrument header.
  PutText(Header + 0, "Extended Instrument: ");
  PutText(Header + 21, "Wobbletrone Instrument");
  Header[43] = 0x1A;
  PutText(Header + 44, "Wobbletrone 0.5alpha");
  PutU16(Header + 64, 0x0102);            // version
  std::fill_n(Header + 66, 96, uint8_t{0});  // every note plays sample 0
  SetXIVolumeEnvelope(Header + 162);
  SetXIPanningEnvelope(Header + 210);
  Header[258] = 2;   // volume envelope points
  Header[259] = 6;   // panning envelope points
  Header[260] = 0;   // volume sustain point
  Header[261] = 0;   // volume loop start
  Header[262] = 0;   // volume loop end
  Header[263] = 0;   // panning sustain point
  Header[264] = 0;   // panning loop start
  Header[265] = 0;   // panning loop end
  Header[266] = 3;   // volume envelope on, with sustain
  Header[267] = 0;   // panning envelope off
  std::fill_n(Header + 268, 4, uint8_t{0});  // vibrato type, sweep, depth, rate
  PutU16(Header + 272, 128);                 // volume fadeout
  std::fill_n(Header + 274, 22, uint8_t{0}); // reserved
  PutU16(Header + 296, 1);                   // number of samples
  // Sample header.
  PutU32(Header + 298, SampleBytes);
  PutU32(Header + 302, 0);  // loop start
  PutU32(Header + 306, 0);  // loop length
  Header[310] = 64;         // volume
  Header[311] = 0xE4;       // finetune -28
  Header[312] = 0x10;       // 16-bit data, no loop
  Header[313] = 0x80;       // panning centre
  Header[314] = 17;         // relative note
  Header[315] = 22;         // reserved
  // The sample name: the instrument's name up to its first zero byte, at most 20
  // characters, then zero bytes.
  uint8_t* name = Header + 316;
  const auto end = std::find(InstrName.begin(), InstrName.begin() + SampleNameChars, '\0');
  const auto length = end - InstrName.begin();
  std::copy(InstrName.begin(), end, name);
  std::fill(name + length, name + SampleNameSize, uint8_t{0});
}

void SaveXIFile(const std::string& FileName, std::span<const int16_t> Samples,
                std::span<const char, 40> InstrName) {
  uint8_t* header = ExportWorkArea().XIHeader.data();
  FillXIHeader(header, static_cast<uint32_t>(Samples.size_bytes()), InstrName);
  TSafeFile file(FileName);
  // One block: the header as 16-bit words, then the delta-coded copy of the samples.
  const std::size_t headerWords = XIHeaderSize / 2;
  auto block = std::make_unique_for_overwrite<int16_t[]>(headerWords + Samples.size());
  std::memcpy(block.get(), header, XIHeaderSize);
  // Each stored value is the sample minus the one before it (the first minus 0),
  // modulo 65536, computed while copying so that the block is written in one pass.
  int16_t* delta = block.get() + headerWords;
  const int16_t* sample = Samples.data();
  if (!Samples.empty()) delta[0] = sample[0];
  for (std::size_t n = 1; n < Samples.size(); ++n)
    delta[n] = static_cast<int16_t>(static_cast<uint16_t>(sample[n]) - static_cast<uint16_t>(sample[n - 1]));
  file.Write(block.get(), XIHeaderSize + Samples.size_bytes());
  file.Commit();
}
