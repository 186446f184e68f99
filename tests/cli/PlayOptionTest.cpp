// wobbletrone-render --play: the option, and the program run end to end on SDL's disk driver,
// which writes what the device would have played into a file.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cli/Headless.h"
#include "cli/RenderOptions.h"
#include "files/InstrumentFile.h"
#include "support/TestSupport.h"
#include "ui/Application.h"

namespace {

#ifdef WOBBLE_WITH_SOUND
constexpr bool HasSound = true;
#else
constexpr bool HasSound = false;  // --play then always finds no device
#endif

TEST(PlayOption, PlayWithOrWithoutAnOutputFile) {
  const auto alone = ParseRenderOptions({"--play"});
  EXPECT_TRUE(alone.Play);
  EXPECT_EQ(alone.Output, std::nullopt);
  const auto both = ParseRenderOptions({"a.WBT", "--play", "-o", "x.raw", "--note", "C-5"});
  EXPECT_TRUE(both.Play);
  EXPECT_EQ(both.Output, "x.raw");
  EXPECT_EQ(both.Instrument, "a.WBT");
  EXPECT_FALSE(ParseRenderOptions({"-o", "x.raw"}).Play);
  EXPECT_THROW(ParseRenderOptions({"--print", "a.WBT", "--play"}), EUsageError);
  EXPECT_THROW(ParseRenderOptions({"a.WBT"}), EUsageError);
}

class PlayCommandTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir / name; }

  // Runs the built program with the given environment; returns its exit status.
  int Run(const std::string& environment, const std::string& args) const {
    const std::string command = "env " + environment + " '" + WOBBLE_RENDER_PATH + "' " + args + " >'" +
                                Path("stdout") + "' 2>'" + Path("stderr") + "' </dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string DiskDriver() const {
    return "SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=1 SDL_DISKAUDIOFILE='" + Path("device.raw") + "'";
  }
  std::string Stderr() const {
    const TBytes bytes = ReadBytes(Path("stderr"));
    return {bytes.begin(), bytes.end()};
  }

  // The device's file is whole device periods of silence before the sample (SDL may write one
  // while it starts), the sample byte for byte, then silence.
  static void ExpectPlayed(const TBytes& device, const TBytes& sample) {
    constexpr size_t periodBytes = 1024 * 2;
    size_t start = 0;
    while (start + sample.size() <= device.size() &&
           !std::equal(sample.begin(), sample.end(), device.begin() + static_cast<std::ptrdiff_t>(start))) {
      ASSERT_TRUE(std::all_of(device.begin() + static_cast<std::ptrdiff_t>(start),
                              device.begin() + static_cast<std::ptrdiff_t>(start + periodBytes),
                              [](uint8_t b) { return b == 0; }))
          << "the sample is not at the start of the device's output";
      start += periodBytes;
    }
    ASSERT_LE(start + sample.size(), device.size()) << "the sample is not in the device's output";
    EXPECT_LE(start, 4 * periodBytes);
    const auto tail = device.begin() + static_cast<std::ptrdiff_t>(start + sample.size());
    EXPECT_TRUE(std::all_of(tail, device.end(), [](uint8_t b) { return b == 0; }));
    // The silence behind the sample went out too before the device closed.
    EXPECT_GE(static_cast<size_t>(device.end() - tail), size_t{44100 / 10 * 2});
  }

  TTempDir dir;
};

TEST_F(PlayCommandTest, PlayAloneSendsTheRenderedSampleToTheDevice) {
  if (!HasSound) GTEST_SKIP() << "built without sound output";
  ASSERT_EQ(Run("", "--osc Sine --format raw -o '" + Path("rendered.raw") + "'"), 0);
  const TBytes rendered = ReadBytes(Path("rendered.raw"));
  ASSERT_GT(rendered.size(), 10000u);

  ASSERT_EQ(Run(DiskDriver(), "--osc Sine --play"), 0) << Stderr();
  ExpectPlayed(ReadBytes(Path("device.raw")), rendered);
}

TEST_F(PlayCommandTest, PlayWithAnOutputWritesTheFileAndPlaysTheSameSample) {
  if (!HasSound) GTEST_SKIP() << "built without sound output";
  ASSERT_EQ(Run(DiskDriver(), "--osc 2 --note A-3 --play -o '" + Path("out.raw") + "'"), 0) << Stderr();
  const TBytes written = ReadBytes(Path("out.raw"));
  ASSERT_GT(written.size(), 10000u);
  ExpectPlayed(ReadBytes(Path("device.raw")), written);
}

// While a long sample plays, Ctrl+C or a kill stops the program as they stop any other.
TEST_F(PlayCommandTest, InterruptOrTerminateStopsThePlayingProgram) {
  if (!HasSound) GTEST_SKIP() << "built without sound output";
  THeadlessWavePlayer waveOut;
  THeadlessScreen screen;
  TWobbletrone app(waveOut, screen, 0x808080);
  TInstrument instr = app.Engine.Instrument;
  instr.InstrLength = 20000;
  SaveInstrumentFile(Path("long.WBT"), instr);
  const std::string device = Path("device.raw");

  for (int signal : {SIGINT, SIGTERM}) {
    std::filesystem::remove(device);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Default dispositions, as a shell gives a program it starts in the foreground.
      std::signal(SIGINT, SIG_DFL);
      std::signal(SIGTERM, SIG_DFL);
      setenv("SDL_AUDIODRIVER", "disk", 1);
      setenv("SDL_DISKAUDIOFILE", device.c_str(), 1);
      const std::string instrument = Path("long.WBT");
      execl(WOBBLE_RENDER_PATH, WOBBLE_RENDER_PATH, instrument.c_str(), "--play", static_cast<char*>(nullptr));
      _exit(127);
    }
    // The device writes its file in real time once it plays: wait for its first bytes.
    struct stat info {};
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while ((stat(device.c_str(), &info) != 0 || info.st_size == 0) && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GT(info.st_size, 0) << "the device never started";
    kill(child, signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
        << "signal " << signal << ": the program went on and exited with " << WEXITSTATUS(status);
  }
}

TEST_F(PlayCommandTest, WithoutASoundDeviceSaysSoInOneLineAndExitsOneAfterWritingTheFile) {
  ASSERT_EQ(Run("", "--format raw -o '" + Path("expected.raw") + "'"), 0);
  EXPECT_EQ(Run("SDL_AUDIODRIVER=nosuchdriver", "--play --format raw -o '" + Path("out.raw") + "'"), 1);
  const std::string err = Stderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // Like every other failure of the program: its name, the message, a full stop.
  EXPECT_EQ(err.rfind("wobbletrone-render: Sound output unavailable: ", 0), 0u) << err;
  EXPECT_TRUE(err.ends_with(".\n")) << err;
  if (HasSound) {
    EXPECT_NE(err.find("nosuchdriver"), std::string::npos) << err;  // SDL's reason
  }
  EXPECT_EQ(ReadBytes(Path("out.raw")), ReadBytes(Path("expected.raw")));
}

// ALSA's own library reports a failed device search on several lines of its own; the
// program's one line is all that reaches standard error.
TEST_F(PlayCommandTest, AFailedAlsaDeviceStillGivesOneLine) {
  if (!HasSound) GTEST_SKIP() << "built without sound output";
  EXPECT_EQ(Run("SDL_AUDIODRIVER=alsa AUDIODEV=nosuchpcm", "--play"), 1);
  const std::string err = Stderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
  EXPECT_EQ(err.rfind("wobbletrone-render: Sound output unavailable: ALSA", 0), 0u) << err;
}

}  // namespace
