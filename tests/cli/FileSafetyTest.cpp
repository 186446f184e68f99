// wobbletrone-render as a process: signals in the middle of an export, a file-size
// limit, a closed pipe, empty names, and the order of writes, syncs and the rename.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "SyscallTracer.h"
#include "cli/RenderCommand.h"
#include "files/InstrumentFile.h"
#include "support/TestSupport.h"

namespace {

const TBytes Old(5000, 0x5A);

struct TRun {
  int Status;       // the wait status
  std::string Err;  // standard error
};

class FileSafetyTest : public ::testing::Test {
 protected:
  FileSafetyTest() {
    for (std::string* path : {&dir, &errDir}) {
      std::string pattern = (std::filesystem::temp_directory_path() / "wobble-safety-XXXXXX").string();
      *path = mkdtemp(pattern.data()) ? std::filesystem::canonical(pattern).string() : std::string();
    }
  }
  ~FileSafetyTest() override {
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(errDir);
  }

  std::string Path(const std::string& name) const { return dir + "/" + name; }

  // The start-up instrument with the given length, saved as name.
  void SaveInstrument(const std::string& name, int32_t length) {
    TInstrument instr = StartUpInstrument();
    instr.InstrLength = length;
    SaveInstrumentFile(Path(name), instr);
  }

  // Runs the program in the test's folder with default signal actions, as a shell
  // starts it; setup runs in the child just before the program starts.
  TRun Run(const std::vector<std::string>& args, const std::function<void()>& setup = {}) const {
    const std::string errFile = errDir + "/stderr";
    const pid_t child = fork();
    if (child == 0) {
      if (chdir(dir.c_str()) != 0) _exit(126);
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666), 2);
      for (int signal : {SIGPIPE, SIGXFSZ, SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
      if (setup) setup();
      std::vector<char*> argv{const_cast<char*>(WOBBLE_RENDER_PATH)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const TBytes err = ReadBytes(errFile);
    return {status, std::string(err.begin(), err.end())};
  }

  std::string dir, errDir;
};

bool ExitedWith(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

TEST_F(FileSafetyTest, AnEmptyFileNameIsAnInvalidFilename) {
  SaveInstrument("i.WBT", 750);
  const std::vector<std::vector<std::string>> cases = {
      {"", "-o", "x.wav"}, {"--print", ""}, {"-o", ""}, {"i.WBT", "-o", ""}};
  for (const auto& args : cases) {
    const TRun run = Run(args);
    EXPECT_TRUE(ExitedWith(run.Status, 1)) << args[0] << " " << args[1] << ": " << run.Status;
    EXPECT_EQ(run.Err, "wobbletrone-render: Invalid filename.\n") << args[0] << " " << args[1];
    EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"i.WBT"});
  }
}

TEST_F(FileSafetyTest, WritingToAClosedPipeIsIOError32) {
  SaveInstrument("i.WBT", 750);
  const std::vector<std::vector<std::string>> cases = {
      {"--print", "i.WBT"}, {"--format", "raw", "-o", "/dev/stdout"}, {"--help"}};
  for (const auto& args : cases) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);  // nobody will ever read
    const TRun run = Run(args, [&] { dup2(ends[1], 1); });
    close(ends[1]);
    EXPECT_TRUE(ExitedWith(run.Status, 1)) << args[0] << ": " << run.Status;
    EXPECT_EQ(run.Err, "wobbletrone-render: I/O error 32.\n") << args[0];
  }
}

TEST_F(FileSafetyTest, AFileSizeLimitIsDiskFullAndTheTargetStaysAsItWas) {
  WriteBytes(Path("out.wav"), Old);
  // ulimit -f 64: the start-up instrument's 66194 bytes do not fit.
  const TRun run = Run({"-o", "out.wav"}, [] {
    rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_TRUE(ExitedWith(run.Status, 1)) << run.Status;
  EXPECT_EQ(run.Err, "wobbletrone-render: Disk full.\n");
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"out.wav"});
  EXPECT_EQ(ReadBytes(Path("out.wav")), Old);
}

// The program is stopped at its first write into the folder, the 55 MB of the longest
// sample, and gets the signal there: it ends by that signal, and neither a temporary
// nor a changed target is left.
TEST_F(FileSafetyTest, ASignalInTheMiddleOfAnExportLeavesNoFileOfOurs) {
  SaveInstrument("long.WBT", LongestInstrumentLength);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    WriteBytes(Path("out.wav"), Old);
    TSyscallTracer program({WOBBLE_RENDER_PATH, Path("long.WBT"), "-o", Path("out.wav")});
    bool writing = false;
    while (const auto call = program.NextCall()) {
      if (call->Number == SYS_write && program.DescriptorPath(call->Args[0]).rfind(dir + "/", 0) == 0) {
        writing = true;
        break;
      }
    }
    ASSERT_TRUE(writing) << "signal " << signal << ": the export never started";
    program.SignalAndRelease(signal);
    const int status = program.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal << ": " << status;
    EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"long.WBT", "out.wav"})) << signal;
    EXPECT_EQ(ReadBytes(Path("out.wav")), Old) << signal;
  }
}

// A power cut after the export said nothing wrong keeps the new file: its data reach
// the disk before the rename, and the folder with the new name after it.
TEST_F(FileSafetyTest, TheDataAreSyncedBeforeTheRenameAndTheFolderAfterIt) {
  WriteBytes(Path("out.wav"), Old);
  TSyscallTracer program({WOBBLE_RENDER_PATH, "-o", Path("out.wav")});
  struct TEvent {
    long number;
    std::string path;  // the descriptor's file, or a rename's new name
  };
  std::vector<TEvent> events;
  while (const auto call = program.NextCall()) {
    switch (call->Number) {
      case SYS_write:
      case SYS_fsync:
      case SYS_fdatasync: events.push_back({call->Number, program.DescriptorPath(call->Args[0])}); break;
      case SYS_rename: events.push_back({SYS_rename, program.TextAt(call->Args[1])}); break;
      case SYS_renameat:
      case SYS_renameat2: events.push_back({SYS_rename, program.TextAt(call->Args[3])}); break;
      default: break;
    }
  }
  EXPECT_TRUE(ExitedWith(program.Wait(), 0));
  auto at = [&](auto match) {
    return static_cast<long>(std::find_if(events.begin(), events.end(), match) - events.begin());
  };
  auto lastAt = [&](auto match) {
    return static_cast<long>(events.rend() - std::find_if(events.rbegin(), events.rend(), match)) - 1;
  };
  auto inFolder = [&](const TEvent& e) { return e.path.rfind(dir + "/", 0) == 0; };
  const long rename = at([&](const TEvent& e) { return e.number == SYS_rename && e.path == Path("out.wav"); });
  ASSERT_LT(rename, static_cast<long>(events.size())) << "no rename over the target";
  const long lastWrite = lastAt([&](const TEvent& e) { return e.number == SYS_write && inFolder(e); });
  const long dataSync = lastAt([&](const TEvent& e) {
    return (e.number == SYS_fsync || e.number == SYS_fdatasync) && inFolder(e);
  });
  const long folderSync = lastAt([&](const TEvent& e) { return e.number == SYS_fsync && e.path == dir; });
  EXPECT_GE(lastWrite, 0);
  EXPECT_LT(lastWrite, dataSync);
  EXPECT_LT(dataSync, rename);
  EXPECT_GT(folderSync, rename);
  EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"out.wav"});
  EXPECT_EQ(ReadBytes(Path("out.wav")).size(), 66194u);
}

}  // namespace
