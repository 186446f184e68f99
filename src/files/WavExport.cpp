/*
 * Writes 16-bit mono PCM samples as a Wave file (a 44-byte header, then the samples) or as bare
 * samples, each through a TSafeFile that replaces the target only at Commit.
 */
#include "files/WavExport.h"

#include <bit>

#include "files/ExportWorkArea.h"
#include "files/LittleEndian.h"
#include "files/SafeFile.h"

static_assert(std::endian::native == std::endian::little,
              "samples are written straight from memory as little-endian data");

void FillWavHeader(uint8_t* Header, int32_t SampleCount, uint16_t SampleRate) {
  // Two bytes per sample; the RIFF size at offset 4 counts everything after its own 8 bytes, so
  // 1000 samples give 2000 data bytes and 2036.
  const uint32_t dataSize = static_cast<uint32_t>(SampleCount) * 2;
  PutText(Header + 0, "RIFF");
  PutU32(Header + 4, 36 + dataSize);
  PutText(Header + 8, "WAVE");
  PutText(Header + 12, "fmt ");
  PutU32(Header + 16, 16);
  PutU16(Header + 20, 1);       // PCM
  PutU16(Header + 22, 1);       // mono
  PutU32(Header + 24, SampleRate);
  PutU32(Header + 28, 88200);   // bytes per second, a constant of the format we write
  PutU16(Header + 32, 2);       // block align
  PutU16(Header + 34, 16);      // bits per sample
  PutText(Header + 36, "data");
  PutU32(Header + 40, dataSize);
}

void SaveWavFile(const std::string& FileName, std::span<const int16_t> Samples, uint16_t SampleRate) {
  uint8_t* header = ExportWorkArea().WavHeader.data();
  FillWavHeader(header, static_cast<int32_t>(Samples.size()), SampleRate);
  // The header is filled before the file is opened; a Write that throws leaves the file
  // uncommitted, so its destructor removes the temporary.
  TSafeFile file(FileName);
  file.Write(header, WavHeaderSize);
  file.Write(Samples.data(), Samples.size_bytes());
  file.Commit();
}

void SaveRawFile(const std::string& FileName, std::span<const int16_t> Samples) {
  TSafeFile file(FileName);
  file.Write(Samples.data(), Samples.size_bytes());
  file.Commit();
}
