/*
 * Drives TSdlWaveDevice through TEnhWaveOut on SDL's dummy and disk drivers, checking done
 * reports, fed byte counts, recorded file contents, signal handlers and refused opens. Each test
 * picks the driver through environment variables before anything opens audio. TearDown clears
 * those variables and calls SDL_Quit, so the next test starts SDL afresh and reads its own
 * settings. Open, done and close reports reach the component's handlers only when the test runs
 * the TUIEventQueue, so every wait goes through PumpUntil with a 20-second bound. Pattern builds
 * block contents that never hold zero or a chosen silence byte, which lets the disk test find the
 * blocks inside the recorded file.
 */
#include "audio/SdlWaveDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/EnhWave.h"

namespace {

using Blocks = std::vector<TBlockId>;
using Bytes = std::vector<uint8_t>;

// SDL reads its driver settings when its audio starts, so every test sets them first and
// leaves SDL entirely at the end: tests may share one process.
class SdlWaveDeviceTest : public ::testing::Test {
 protected:
  // Overwrites any existing value (third argument 1) and remembers the name so TearDown can unset
  // it; only the pointer is kept, so the name must outlive the test, as the string literals used
  // here do.
  void SetEnv(const char* name, const std::string& value) {
    setenv(name, value.c_str(), 1);
    names_.push_back(name);
  }
  // Unsets only the names recorded by SetEnv, then shuts SDL down completely so the next test's
  // driver settings are read again on its next start.
  void TearDown() override {
    for (const char* name : names_) unsetenv(name);
    SDL_Quit();
  }
  // Runs the queue until done() holds; the bound is only there so a fault cannot hang the run.
  static bool PumpUntil(TUIEventQueue& queue, const std::function<bool()>& done) {
    // Wall-clock deadline: a failing test returns false here instead of blocking forever.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      // Each wait lasts at most 20 ms, so done() is rechecked often; WaitEvents runs the posted
      // events on this thread, which is where the component's handlers fire.
      queue.WaitEvents(std::chrono::milliseconds(20));
    }
    return true;
  }
  static Bytes Pattern(size_t length, uint8_t seed, uint8_t avoid) {
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) {
      // The cast wraps modulo 256: seed 1 gives 1, 8, 15, ... Values equal to avoid or to zero
      // become 0x55, which differs from both silence bytes used (0x00 and 0x80).
      uint8_t value = static_cast<uint8_t>(seed + i * 7);
      if (value == avoid || value == 0) value = 0x55;
      bytes[i] = value;
    }
    return bytes;
  }

 private:
  std::vector<const char*> names_;
};

// Opens a component on the real back end for the given format.
void OpenComponent(TEnhWaveOut& wave, int32_t channels, int32_t bits, TEWDev device = wvMapper) {
  // Rate, bits, channels and device are set before Open so the component opens with them; at 44100
  // Hz, 16-bit mono, 882000 bytes is ten seconds.
  wave.Setsamples(44100);
  wave.SetSampleBits(bits);
  wave.Setchannels(channels);
  wave.Setdevice(device);
  wave.Open();
}

// A component opened for 16-bit mono on the driver the environment names, counting done reports.
struct TOpenOutput {
  // OnDone is set before opening so no report is missed; members are declared queue, device, wave,
  // so wave is built after and destroyed before the two objects it refers to, and structured
  // bindings in the tests follow this order.
  TOpenOutput() {
    wave.OnDone = [this](TEnhWaveOut&) { ++done; };
    OpenComponent(wave, 1, 16);
  }
  TUIEventQueue queue;
  TSdlWaveDevice device;
  TEnhWaveOut wave{device, queue};
  int done = 0;
};

// Three blocks are queued and each done report is checked against the queue left behind. BytesFed
// must equal their sum, 4410 + 6002 + 100 = 10512, so the device took every byte and nothing more.
TEST_F(SdlWaveDeviceTest, DummyDriverPlaysThreeBlocksAndReportsThemDoneInOrder) {
  SetEnv("SDL_AUDIODRIVER", "dummy");
  TUIEventQueue queue;
  TSdlWaveDevice device;
  TEnhWaveOut wave(device, queue);
  bool opened = false;
  std::vector<Blocks> queueAfterEachDone;
  wave.OnOpen = [&](TEnhWaveOut&) { opened = true; };
  wave.OnDone = [&](TEnhWaveOut& sender) { queueAfterEachDone.push_back(sender.QueuedBlocks()); };

  OpenComponent(wave, 1, 16);
  ASSERT_TRUE(wave.Opened());
  EXPECT_NE(wave.DeviceID(), 0);
  // Even lengths only, so each block holds whole 16-bit mono frames: 2205, 3001 and 50.
  const Bytes first = Pattern(4410, 1, 0), second = Pattern(3001 * 2, 2, 0), third = Pattern(100, 3, 0);
  for (const Bytes* block : {&first, &second, &third}) wave.Play(block->data(), static_cast<int32_t>(block->size()));
  const Blocks blocks = wave.QueuedBlocks();
  ASSERT_EQ(blocks.size(), 3u);

  ASSERT_TRUE(PumpUntil(queue, [&] { return queueAfterEachDone.size() == 3; }));
  EXPECT_TRUE(opened);
  // Snapshots taken inside each OnDone: after the first report blocks 2 and 3 remain, then block
  // 3, then none, so blocks finish in write order and leave the queue before their handler runs.
  EXPECT_EQ(queueAfterEachDone, (std::vector<Blocks>{{blocks[1], blocks[2]}, {blocks[2]}, {}}));
  EXPECT_FALSE(wave.Playing());
  EXPECT_EQ(device.BytesFed(), first.size() + second.size() + third.size());
}

// silence is the byte SDL writes for an idle stream in the format: 0 for signed 16-bit, 0x80 for
// unsigned 8-bit.
struct DiskCase {
  int32_t channels, bits;
  uint8_t silence;
};

class SdlDiskTest : public SdlWaveDeviceTest, public ::testing::WithParamInterface<DiskCase> {};

TEST_P(SdlDiskTest, DiskDriverFileHoldsExactlyTheBlocksInOrder) {
  const DiskCase c = GetParam();
  // The process id and the format in the name keep parallel runs and the two parameter cases from
  // sharing one file.
  const std::string path = testing::TempDir() + "wobble-disk-" + std::to_string(getpid()) + "-" +
                           std::to_string(c.channels) + "x" + std::to_string(c.bits) + ".raw";
  SetEnv("SDL_AUDIODRIVER", "disk");
  SetEnv("SDL_DISKAUDIOFILE", path);
  SetEnv("SDL_DISKAUDIODELAY", "1");
  Bytes played;
  {
    TUIEventQueue queue;
    TSdlWaveDevice device;
    TEnhWaveOut wave(device, queue);
    int done = 0;
    wave.OnDone = [&](TEnhWaveOut&) { ++done; };
    OpenComponent(wave, c.channels, c.bits);
    ASSERT_TRUE(wave.Opened());
    // Lengths that do not fit the device period, so blocks meet inside one buffer.
    for (size_t length : {size_t{3000}, size_t{4996}, size_t{12}}) {
      // Seeded with its length so the three blocks differ; the silence byte is avoided so the
      // start of the first block can be found by skipping silence.
      const Bytes block = Pattern(length, static_cast<uint8_t>(length), c.silence);
      wave.Play(block.data(), static_cast<int32_t>(block.size()));
      played.insert(played.end(), block.begin(), block.end());
    }
    ASSERT_TRUE(PumpUntil(queue, [&] { return done == 3; }));
    // The scope ends right after Close, destroying the component and device before the file is
    // opened and read.
    wave.Close();
  }
  std::ifstream file(path, std::ios::binary);
  const Bytes written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::remove(path.c_str());

  // SDL may write whole periods of silence before the first block arrives; from there the file
  // holds the blocks byte for byte, then silence.
  const size_t periodBytes = TSdlWaveDevice::PeriodFrames * static_cast<size_t>(c.channels * c.bits / 8);
  size_t start = 0;
  while (start < written.size() && written[start] == c.silence) ++start;
  // Leading silence must be whole periods; the played total is 3000 + 4996 + 12 = 8008 bytes, 4004
  // frames in either format.
  EXPECT_EQ(start % periodBytes, 0u);
  ASSERT_GE(written.size(), start + played.size());
  EXPECT_TRUE(std::equal(played.begin(), played.end(), written.begin() + static_cast<std::ptrdiff_t>(start)));
  const auto tail = written.begin() + static_cast<std::ptrdiff_t>(start + played.size());
  // Every byte after the played ones must be silence.
  EXPECT_EQ(std::count(tail, written.end(), c.silence), written.end() - tail);
  // SDL writes whole periods, so the file length is a multiple of a period too.
  EXPECT_EQ(written.size() % periodBytes, 0u);
}

INSTANTIATE_TEST_SUITE_P(Formats, SdlDiskTest,
                         ::testing::Values(DiskCase{1, 16, 0x00}, DiskCase{2, 8, 0x80}),
                         [](const auto& info) {
                           // Names the cases 1ch16bit and 2ch8bit.
                           return std::to_string(info.param.channels) + "ch" + std::to_string(info.param.bits) + "bit";
                         });

// Ten seconds are queued and Close is called once the device has taken some bytes. The fed count
// must stay below the block size and be unchanged 100 ms later, while the block's single done
// report and the close report still arrive through the queue.
TEST_F(SdlWaveDeviceTest, CloseWhilePlayingStopsAtOnceAndTheResetReportFreesNothing) {
  SetEnv("SDL_AUDIODRIVER", "dummy");
  TUIEventQueue queue;
  TSdlWaveDevice device;
  TEnhWaveOut wave(device, queue);
  int done = 0, closed = 0;
  wave.OnDone = [&](TEnhWaveOut&) { ++done; };
  wave.OnClose = [&](TEnhWaveOut&) { ++closed; };
  OpenComponent(wave, 1, 16);
  ASSERT_TRUE(wave.Opened());
  const Bytes tenSeconds = Pattern(882000, 9, 0);
  wave.Play(tenSeconds.data(), static_cast<int32_t>(tenSeconds.size()));
  ASSERT_TRUE(PumpUntil(queue, [&] { return device.BytesFed() > 0; }));
  wave.Close();
  EXPECT_FALSE(wave.Playing());
  EXPECT_FALSE(wave.Opened());
  const uint64_t fedAtClose = device.BytesFed();
  EXPECT_LT(fedAtClose, tenSeconds.size());
  ASSERT_TRUE(PumpUntil(queue, [&] { return done == 1 && closed == 1; }));
  // Gives SDL's audio side time to take more bytes if it were still pulling.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(device.BytesFed(), fedAtClose);
}

// Two ten-second blocks are queued; Stop empties the queue and silences output but leaves the
// device open. Both blocks are reported done, the fed count stays frozen, and a later 3000-byte
// block plays in full, ending at fedAtStop + 3000.
TEST_F(SdlWaveDeviceTest, StopWhilePlayingSilencesAtOnceDropsTheQueueAndPlaysTheNextBlock) {
  SetEnv("SDL_AUDIODRIVER", "dummy");
  TOpenOutput output;
  auto& [queue, device, wave, done] = output;
  ASSERT_TRUE(wave.Opened());
  const Bytes tenSeconds = Pattern(882000, 9, 0), next = Pattern(3000, 4, 0);
  wave.Play(tenSeconds.data(), static_cast<int32_t>(tenSeconds.size()));
  wave.Play(tenSeconds.data(), static_cast<int32_t>(tenSeconds.size()));
  ASSERT_TRUE(PumpUntil(queue, [&] { return device.BytesFed() > 0; }));
  wave.Stop();
  EXPECT_FALSE(wave.Playing());
  EXPECT_TRUE(wave.QueuedBlocks().empty());
  EXPECT_TRUE(wave.Opened());
  const uint64_t fedAtStop = device.BytesFed();
  EXPECT_LT(fedAtStop, tenSeconds.size());
  // Both blocks come back from the reset; the device takes nothing more of them.
  ASSERT_TRUE(PumpUntil(queue, [&] { return done == 2; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Runs any report that arrived during the sleep, so a stray third done report would be counted
  // before the checks.
  queue.ProcessEvents();
  EXPECT_EQ(device.BytesFed(), fedAtStop);
  EXPECT_EQ(done, 2);

  wave.Play(next.data(), static_cast<int32_t>(next.size()));
  ASSERT_TRUE(PumpUntil(queue, [&] { return done == 3; }));
  EXPECT_EQ(device.BytesFed(), fedAtStop + next.size());
  EXPECT_FALSE(wave.Playing());
}

// SDL's audio starts its event queue, which by default takes SIGINT and SIGTERM for itself;
// a program playing a sound must still stop on Ctrl+C or a kill.
TEST_F(SdlWaveDeviceTest, OpeningLeavesSigintAndSigtermToTheProgram) {
  SetEnv("SDL_AUDIODRIVER", "dummy");
  // Default handlers are installed first, so the check below passes only if opening left them in
  // place.
  for (int signal : {SIGINT, SIGTERM}) ASSERT_NE(std::signal(signal, SIG_DFL), SIG_ERR);
  {
    TUIEventQueue queue;
    TSdlWaveDevice device;
    TEnhWaveOut wave(device, queue);
    OpenComponent(wave, 1, 16);
    ASSERT_TRUE(wave.Opened());
    for (int signal : {SIGINT, SIGTERM}) {
      struct sigaction action {};
      // A null new action reads the current handler without changing it.
      ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
      EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
    }
  }
}

// Close then Open, and Open on a component that is already open, must each leave it open and able
// to play a block through to its done report.
TEST_F(SdlWaveDeviceTest, ReopenAfterCloseOpensAgainAndPlays) {
  SetEnv("SDL_AUDIODRIVER", "dummy");
  TOpenOutput output;
  auto& [queue, device, wave, done] = output;
  ASSERT_TRUE(wave.Opened());
  wave.Close();
  wave.Open();
  ASSERT_TRUE(wave.Opened());
  wave.Open();  // open again while open: closes and opens
  ASSERT_TRUE(wave.Opened());
  const Bytes block = Pattern(2000, 4, 0);
  wave.Play(block.data(), static_cast<int32_t>(block.size()));
  ASSERT_TRUE(PumpUntil(queue, [&] { return done == 1; }));
  EXPECT_FALSE(wave.Playing());
}

// Uses the device directly. Block 1 is ten seconds, so it is still playing when block 2 is
// unprepared while queued; Reset then reports only block 1. The expected sequence is open, done
// for block 1, close: the dropped block gets no report.
TEST_F(SdlWaveDeviceTest, UnpreparedPendingBlockIsDroppedWithoutAReport) {
  SetEnv("SDL_AUDIODRIVER", "dummy");
  // Guards the report list in case the callback runs on a thread other than the test's.
  std::mutex mutex;
  std::vector<TWaveMessage> reports;
  TSdlWaveDevice device;
  const TWaveFormat format = PcmFormat(1, 44100, 16);
  const TWaveOpenResult result = device.Open(WAVE_MAPPER, format, [&](const TWaveMessage& message) {
    std::lock_guard lock(mutex);
    reports.push_back(message);
  });
  ASSERT_TRUE(result.Ok) << result.Reason;
  const Bytes longBlock = Pattern(882000, 5, 0), shortBlock = Pattern(10, 6, 0);
  ASSERT_TRUE(device.Write(1, longBlock));
  ASSERT_TRUE(device.Write(2, shortBlock));
  EXPECT_TRUE(device.Unprepare(2));
  EXPECT_TRUE(device.Reset());
  EXPECT_TRUE(device.Close());
  // Held to the end so the reads below see a settled list.
  std::lock_guard lock(mutex);
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].Msg, MM_WOM_OPEN);
  EXPECT_EQ(reports[1].Msg, MM_WOM_DONE);
  EXPECT_EQ(reports[1].Block, 1u);
  EXPECT_EQ(reports[2].Msg, MM_WOM_CLOSE);
}

// wvDevice0 opens on the dummy driver; wvDevice9 fails with exactly one stderr line that contains
// the number 9.
TEST_F(SdlWaveDeviceTest, NumberedDevicesAreSdlOutputDevicesAndAMissingOneFailsCleanly) {
  SetEnv("SDL_AUDIODRIVER", "dummy");
  TUIEventQueue queue;
  TSdlWaveDevice device;
  TEnhWaveOut wave(device, queue);
  OpenComponent(wave, 1, 16, wvDevice0);  // the dummy driver lists one output device
  EXPECT_TRUE(wave.Opened());
  wave.Close();

  testing::internal::CaptureStderr();
  OpenComponent(wave, 1, 16, wvDevice9);
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(wave.Opened());
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
  EXPECT_NE(written.find("9"), std::string::npos) << written;
}

// An unknown driver fails with one stderr line naming it, yet the component still queues a played
// block, which Close drops without posting any event. Afterwards a dummy driver opens in the same
// process without an SDL_Quit in between.
TEST_F(SdlWaveDeviceTest, UnavailableDriverFailsCleanlyAndAWorkingOneOpensAfterwards) {
  SetEnv("SDL_AUDIODRIVER", "nosuchdriver");
  {
    TUIEventQueue queue;
    TSdlWaveDevice device;
    TEnhWaveOut wave(device, queue);
    testing::internal::CaptureStderr();
    OpenComponent(wave, 1, 16);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(wave.Opened());
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
    EXPECT_NE(written.find("nosuchdriver"), std::string::npos) << written;
    // Preview still works without sound: the block waits and Close frees it.
    const Bytes block = Pattern(100, 1, 0);
    wave.Play(block.data(), static_cast<int32_t>(block.size()));
    EXPECT_TRUE(wave.Playing());
    wave.Close();
    EXPECT_FALSE(wave.Playing());
    // Zero events: the dropped block produced no done report.
    EXPECT_EQ(queue.ProcessEvents(), 0u);
  }
  SetEnv("SDL_AUDIODRIVER", "dummy");
  TUIEventQueue queue;
  TSdlWaveDevice device;
  TEnhWaveOut wave(device, queue);
  OpenComponent(wave, 1, 16);
  EXPECT_TRUE(wave.Opened());
}

// Only 1 or 2 channels at 8 or 16 bits open; every refusal writes to stderr and every success
// writes nothing. One device and one queue serve all nine components in turn.
TEST_F(SdlWaveDeviceTest, OnlyEightAndSixteenBitPcmWithOneOrTwoChannelsOpens) {
  SetEnv("SDL_AUDIODRIVER", "dummy");
  struct Case { int32_t channels, bits; bool opens; };
  const Case cases[] = {{1, 16, true}, {2, 16, true}, {1, 8, true}, {2, 8, true}, {3, 16, false},
                        {0, 16, false}, {1, 24, false}, {1, 12, false}, {2, 32, false}};
  TUIEventQueue queue;
  TSdlWaveDevice device;
  for (const Case& c : cases) {
    TEnhWaveOut wave(device, queue);
    testing::internal::CaptureStderr();
    OpenComponent(wave, c.channels, c.bits);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(wave.Opened(), c.opens) << c.channels << " channels, " << c.bits << " bits";
    EXPECT_EQ(written.empty(), c.opens) << written;
  }
  // Drains the reports the opened components posted.
  queue.ProcessEvents();
}

}  // namespace
