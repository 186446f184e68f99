/*
 * Tests the WAV and RAW exports: the 44-byte header FillWavHeader writes for a sample count,
 * samples stored two bytes each low byte first, RAW as the WAV without its header, and that each
 * export fully replaces the old file, keeps its mode, follows a symbolic link and fills a header
 * of the calling thread's own in ExportWorkArea.
 */
#include "files/WavExport.h"

#include <gtest/gtest.h>
#include <numeric>
#include <thread>

#include "files/ExportWorkArea.h"
#include "support/TestSupport.h"

namespace {

// The 44 bytes expected before the samples of a 33075-sample export at 44100.
const TBytes DefaultWavHeader = {
    0x52, 0x49, 0x46, 0x46, 0x8A, 0x02, 0x01, 0x00, 0x57, 0x41, 0x56, 0x45, 0x66, 0x6D, 0x74, 0x20,
    0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x44, 0xAC, 0x00, 0x00, 0x88, 0x58, 0x01, 0x00,
    0x02, 0x00, 0x10, 0x00, 0x64, 0x61, 0x74, 0x61, 0x66, 0x02, 0x01, 0x00};

// 33075 samples, the default instrument's length, with every byte pattern present.
std::vector<int16_t> Ramp(std::size_t count) {
  std::vector<int16_t> samples(count);
  // The product wraps in 32 bits before the shift, and the cast keeps the low 16 bits.
  for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(i * 2654435761u >> 7);
  return samples;
}

TEST(WavExport, DefaultLengthGivesTheKnownHeaderAndTheSamplesLowByteFirst) {
  TTempDir dir;
  const auto samples = Ramp(33075);
  SaveWavFile(dir / "a.wav", samples, 44100);
  const TBytes file = ReadBytes(dir / "a.wav");
  // 44 header bytes plus 2 × 33075 = 66150 sample bytes.
  ASSERT_EQ(file.size(), 66194u);
  EXPECT_EQ(TBytes(file.begin(), file.begin() + 44), DefaultWavHeader);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto value = static_cast<uint16_t>(samples[i]);
    ASSERT_EQ(file[44 + 2 * i], value & 0xFF) << i;
    ASSERT_EQ(file[45 + 2 * i], value >> 8) << i;
  }
  // The calling thread's work area still holds the header of its last export.
  const auto& header = ExportWorkArea().WavHeader;
  EXPECT_EQ(TBytes(header.begin(), header.end()), DefaultWavHeader);
}

TEST(WavExport, HeaderLengthsFollowTheSampleCount) {
  struct Case { int32_t count; uint32_t riff, data; };
  // The riff field is 36 + 2 × count and the data field 2 × count: 0 gives 36 and 0, 1 gives 38
  // and 2, and 27562500 samples give 55125036 and 55125000.
  for (const Case c : {Case{0, 36, 0}, Case{1, 38, 2}, Case{27562500, 55125036, 55125000}}) {
    uint8_t header[44] = {};
    FillWavHeader(header, c.count, 44100);
    auto u32 = [&](int at) { return header[at] | header[at + 1] << 8 | header[at + 2] << 16 | uint32_t(header[at + 3]) << 24; };
    EXPECT_EQ(u32(4), c.riff) << c.count;
    EXPECT_EQ(u32(40), c.data) << c.count;
    // The field at 28 is 44100 × 2 whatever the count.
    EXPECT_EQ(u32(28), 88200u) << c.count;
  }
}

TEST(WavExport, MinusTwoIsStoredAsFEFF) {
  TTempDir dir;
  const std::vector<int16_t> samples = {-2, 1, -32768, 32767};
  SaveRawFile(dir / "s.raw", samples);
  // -2 is 0xFFFE in two's complement and is written low byte first.
  EXPECT_EQ(ReadBytes(dir / "s.raw"), (TBytes{0xFE, 0xFF, 0x01, 0x00, 0x00, 0x80, 0xFF, 0x7F}));
}

TEST(WavExport, RawFileEqualsTheWaveFileFromOffset44) {
  TTempDir dir;
  const auto samples = Ramp(33075);
  SaveWavFile(dir / "a.wav", samples, 44100);
  SaveRawFile(dir / "a.raw", samples);
  const TBytes wav = ReadBytes(dir / "a.wav");
  const TBytes raw = ReadBytes(dir / "a.raw");
  EXPECT_EQ(raw.size(), 66150u);
  EXPECT_EQ(raw, TBytes(wav.begin() + 44, wav.end()));
}

TEST(WavExport, ASecondShorterExportLeavesNoTraceOfTheFirst) {
  TTempDir dir;
  SaveWavFile(dir / "x.wav", Ramp(1000), 44100);
  SaveWavFile(dir / "x.wav", Ramp(10), 44100);
  // 44 + 2 × 10: the longer first file was truncated, not partly overwritten; the RAW save of 3
  // samples then leaves 6 bytes.
  EXPECT_EQ(ReadBytes(dir / "x.wav").size(), 64u);
  SaveRawFile(dir / "x.wav", Ramp(3));
  EXPECT_EQ(ReadBytes(dir / "x.wav").size(), 6u);
  EXPECT_EQ(FolderEntries(dir.Path), std::vector<std::string>{"x.wav"});
}

TEST(WavExport, ReplacingAFileKeepsItsPermissions) {
  TTempDir dir;
  WriteBytes(dir / "p.wav", {1, 2, 3});
  chmod((dir / "p.wav").c_str(), 0640);
  SaveWavFile(dir / "p.wav", Ramp(5), 44100);
  struct stat info {};
  ASSERT_EQ(stat((dir / "p.wav").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(WavExport, WritingThroughASymbolicLinkReplacesTheFileItLeadsTo) {
  TTempDir dir;
  WriteBytes(dir / "real.raw", {9, 9});
  ASSERT_EQ(symlink((dir / "real.raw").c_str(), (dir / "link.raw").c_str()), 0);
  SaveRawFile(dir / "link.raw", Ramp(2));
  struct stat info {};
  ASSERT_EQ(lstat((dir / "link.raw").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  // Two samples, four bytes, reached the target while the link stayed a link.
  EXPECT_EQ(ReadBytes(dir / "real.raw").size(), 4u);
}

TEST(WavExport, EachThreadFillsAHeaderOfItsOwn) {
  // Exports that run at once on different threads must not write each other's headers.
  TTempDir dir;
  SaveWavFile(dir / "main.wav", Ramp(33075), 44100);
  std::thread([&] { SaveWavFile(dir / "other.wav", Ramp(7), 44100); }).join();
  const auto& header = ExportWorkArea().WavHeader;
  EXPECT_EQ(TBytes(header.begin(), header.end()), DefaultWavHeader);
  // 44 + 2 × 7 bytes: the other thread's export used its own header and left this thread's
  // untouched.
  EXPECT_EQ(ReadBytes(dir / "other.wav").size(), 44u + 14u);
}

}  // namespace
