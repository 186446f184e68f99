/*
 * Tests the XI export: the 338-byte header FillXIHeader builds, with its fixed texts and values,
 * the length field and the 22-byte sample name cut from a 40-character array, followed by the
 * samples stored as 16-bit differences from the one before. The helpers read little-endian fields
 * and the stored samples back from the bytes.
 */
#include "files/XIExport.h"

#include <gtest/gtest.h>
#include <cstring>

#include "support/TestSupport.h"

namespace {

// Pads text with spaces to 40 characters and cuts longer text; no terminating zero is added.
std::array<char, 40> Name(const std::string& text) {
  std::array<char, 40> name;
  name.fill(' ');
  std::memcpy(name.data(), text.data(), std::min<std::size_t>(text.size(), 40));
  return name;
}

uint32_t U32(const TBytes& b, std::size_t at) {
  // The top byte is widened to uint32_t first, since shifting a promoted int by 24 could reach its
  // sign bit.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const TBytes& b, std::size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
std::string Text(const TBytes& b, std::size_t at, std::size_t size) {
  return std::string(b.begin() + at, b.begin() + at + size);
}

std::vector<int16_t> StoredSamples(const TBytes& file) {
  // Everything past the 338-byte header, two bytes per sample.
  std::vector<int16_t> stored((file.size() - 338) / 2);
  std::memcpy(stored.data(), file.data() + 338, stored.size() * 2);
  return stored;
}

TEST(XIExport, DefaultLengthGivesTheFileLengthAndLengthField) {
  TTempDir dir;
  const std::vector<int16_t> samples(33075, 7);
  SaveXIFile(dir / "i.xi", samples, Name(""));
  const TBytes file = ReadBytes(dir / "i.xi");
  // 338 header bytes plus 66150 sample bytes; the field at 298 holds the sample data's byte
  // length.
  ASSERT_EQ(file.size(), 66488u);
  EXPECT_EQ(U32(file, 298), 66150u);
}

TEST(XIExport, EveryConstantFieldOfTheHeader) {
  uint8_t raw[338];
  // The 0xCC fill shows any byte FillXIHeader leaves unwritten, since none of the expected values
  // is 0xCC.
  std::memset(raw, 0xCC, sizeof raw);
  FillXIHeader(raw, 10, Name("Bass"));
  const TBytes h(raw, raw + 338);
  EXPECT_EQ(Text(h, 0, 21), "Extended Instrument: ");
  EXPECT_EQ(Text(h, 21, 22), "Wobbletrone Instrument");
  EXPECT_EQ(h[43], 0x1A);
  EXPECT_EQ(Text(h, 44, 20), "Wobbletrone 0.5alpha");
  EXPECT_EQ(U16(h, 64), 0x0102);
  EXPECT_EQ(TBytes(h.begin() + 66, h.begin() + 162), TBytes(96, 0));
  const uint16_t volume[12][2] = {{0, 64}, {49, 0}, {80, 0}, {80, 0}, {80, 0}, {80, 0},
                                  {80, 0}, {80, 0}, {80, 0}, {90, 0}, {100, 0}, {110, 0}};
  const uint16_t panning[12][2] = {{0, 32}, {10, 40}, {30, 24}, {50, 32}, {60, 32}, {70, 32},
                                   {80, 32}, {90, 32}, {100, 32}, {110, 32}, {120, 32}, {130, 32}};
  // Twelve point pairs each for volume, from offset 162, and panning, from 210, four bytes per
  // pair.
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(U16(h, 162 + 4 * k), volume[k][0]) << k;
    EXPECT_EQ(U16(h, 164 + 4 * k), volume[k][1]) << k;
    EXPECT_EQ(U16(h, 210 + 4 * k), panning[k][0]) << k;
    EXPECT_EQ(U16(h, 212 + 4 * k), panning[k][1]) << k;
  }
  EXPECT_EQ(TBytes(h.begin() + 258, h.begin() + 272), (TBytes{2, 6, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0}));
  EXPECT_EQ(U16(h, 272), 128);
  EXPECT_EQ(TBytes(h.begin() + 274, h.begin() + 296), TBytes(22, 0));
  EXPECT_EQ(U16(h, 296), 1);
  // The value given to FillXIHeader is stored unchanged; SaveXIFile passes 66150 for 33075
  // samples.
  EXPECT_EQ(U32(h, 298), 10u);
  EXPECT_EQ(U32(h, 302), 0u);
  EXPECT_EQ(U32(h, 306), 0u);
  EXPECT_EQ(TBytes(h.begin() + 310, h.begin() + 316), (TBytes{0x40, 0xE4, 0x10, 0x80, 0x11, 0x16}));
}

TEST(XIExport, SampleNameCases) {
  struct Case { std::array<char, 40> name; std::string expected; };
  std::array<char, 40> letters;
  for (int i = 0; i < 40; ++i) letters[i] = static_cast<char>('A' + i % 26);
  std::array<char, 40> zeroFirst = Name("Lead");
  zeroFirst[0] = '\0';
  std::array<char, 40> zeroInside = Name("Pad one");
  zeroInside[3] = '\0';
  // The 22 bytes at 316 take the first 20 characters and two zeros; a zero in the name ends it and
  // zeros fill the rest, so a leading zero gives 22 zeros and "Pad one" becomes "Pad" plus 19.
  const Case cases[] = {
      {Name("Bass"), "Bass" + std::string(16, ' ') + std::string(2, '\0')},
      {letters, std::string(letters.data(), 20) + std::string(2, '\0')},
      {zeroFirst, std::string(22, '\0')},
      {zeroInside, "Pad" + std::string(19, '\0')},
  };
  for (const Case& c : cases) {
    uint8_t raw[338];
    std::memset(raw, 0xCC, sizeof raw);
    FillXIHeader(raw, 0, c.name);
    EXPECT_EQ(std::string(raw + 316, raw + 338), c.expected);
    EXPECT_EQ(std::string(raw + 21, raw + 43), "Wobbletrone Instrument");
  }
}

TEST(XIExport, SamplesAreStoredAsDeltasWithWrapAround) {
  TTempDir dir;
  const std::vector<int16_t> samples = {0, 100, 50, 32767, -32768};
  SaveXIFile(dir / "d.xi", samples, Name("x"));
  const TBytes file = ReadBytes(dir / "d.xi");
  ASSERT_EQ(file.size(), 348u);
  // Each is the difference from the sample before, the first from 0: 50 − 100 = −50, 32767 − 50 =
  // 32717, and −32768 − 32767 = −65535 wraps to 1.
  EXPECT_EQ(StoredSamples(file), (std::vector<int16_t>{0, 100, -50, 32717, 1}));
  EXPECT_EQ(samples, (std::vector<int16_t>{0, 100, 50, 32767, -32768}));  // the source is untouched
}

TEST(XIExport, TheFirstSampleIsStoredAsItselfAndARunningSumRebuildsAll) {
  TTempDir dir;
  std::vector<int16_t> samples(5000);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i * 40503u ^ 0x5A5A);
  SaveXIFile(dir / "r.xi", samples, Name("x"));
  const auto stored = StoredSamples(ReadBytes(dir / "r.xi"));
  ASSERT_EQ(stored.size(), samples.size());
  EXPECT_EQ(stored[0], samples[0]);
  // An unsigned 16-bit sum wraps with defined results, undoing the wrapped differences.
  uint16_t sum = 0;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    sum = static_cast<uint16_t>(sum + static_cast<uint16_t>(stored[i]));
    ASSERT_EQ(static_cast<int16_t>(sum), samples[i]) << i;
  }
}

TEST(XIExport, SilenceIsStoredAsZeros) {
  TTempDir dir;
  SaveXIFile(dir / "z.xi", std::vector<int16_t>(1234, 0), Name("x"));
  EXPECT_EQ(StoredSamples(ReadBytes(dir / "z.xi")), std::vector<int16_t>(1234, 0));
}

}  // namespace
