/*
 * Tests TSafeFile and the saves built on it: bytes go to a temporary that replaces the target only
 * on Commit, and otherwise the old content stays. The temporary is unnamed where the file system
 * allows it, else a named file; TNoUnnamedFiles forces the named case by swapping the
 * OpenUnnamedFile hook. Signal and file-size tests run in a child forked by InChild, and files
 * that must keep their inode, owner or links are written in place.
 */
#include "files/SafeFile.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "files/InOutError.h"
#include "files/InstrumentFile.h"
#include "files/WavExport.h"
#include "files/XIExport.h"
#include "support/TestSupport.h"

namespace {

const TBytes Old(5000, 0x5A);
const std::vector<int16_t> Samples = {-2, 1, -32768, 32767};
const TBytes SampleBytes = {0xFE, 0xFF, 0x01, 0x00, 0x00, 0x80, 0xFF, 0x7F};
constexpr uid_t Stranger = 12345;  // a user that is neither root nor nobody

// True when name starts with the named temporaries' prefix; rfind from position 0 can match only
// at the start.
bool IsTemporary(const std::string& name) { return name.rfind(".wobbletrone-", 0) == 0; }

// Within its scope the folder refuses unnamed files with err, as a file system without
// them does.
class TNoUnnamedFiles {
 public:
  // Keeps the hook it replaces so the destructor puts it back when the scope ends.
  explicit TNoUnnamedFiles(int err) : previous_(OpenUnnamedFile) {
    Refusal = err;
    // The replacement must capture nothing to convert to the hook's function-pointer type, so the
    // error comes from the static Refusal rather than from a capture.
    OpenUnnamedFile = [](const std::string&) {
      errno = Refusal;
      return -1;
    };
  }
  ~TNoUnnamedFiles() { OpenUnnamedFile = previous_; }

 private:
  static inline int Refusal = 0;
  int (*previous_)(const std::string&);
};

// The code and message that f raises, or -1 and "".
std::pair<int, std::string> ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EInOutError& e) {
    return {e.ErrorCode, e.what()};
  }
  return {-1, ""};
}

// Runs f in a child process; its wait status.
int InChild(const std::function<void()>& f) {
  const pid_t child = fork();
  if (child == 0) {
    f();
    // _exit ends the child without running the rest of the test or any exit handlers, so only the
    // parent reports results.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(SafeFile, WhileWritingTheTemporaryHasNoNameInTheFolder) {
  TTempDir dir;
  WriteBytes(dir / "x.raw", Old);
  {
    TSafeFile file(dir / "x.raw");
    file.Write(SampleBytes.data(), SampleBytes.size());
    // Before Commit the temporary has no folder entry and the name still reads the old 5000 bytes.
    EXPECT_EQ(FolderEntries(dir.Path), std::vector<std::string>{"x.raw"});
    EXPECT_EQ(ReadBytes(dir / "x.raw"), Old);
    file.Commit();
  }
  EXPECT_EQ(ReadBytes(dir / "x.raw"), SampleBytes);
  EXPECT_EQ(FolderEntries(dir.Path), std::vector<std::string>{"x.raw"});
}

TEST(SafeFile, WithoutUnnamedFilesANamedTemporaryIsUsedAndRemoved) {
  // Both errors stand for a file system without unnamed files; each must lead to the named
  // fallback.
  for (int refusal : {EOPNOTSUPP, EISDIR}) {
    TTempDir dir;
    TNoUnnamedFiles noUnnamed(refusal);
    WriteBytes(dir / "x.raw", Old);
    {
      TSafeFile file(dir / "x.raw");
      file.Write(SampleBytes.data(), SampleBytes.size());
      const auto entries = FolderEntries(dir.Path);
      ASSERT_EQ(entries.size(), 2u) << refusal;
      EXPECT_TRUE(IsTemporary(entries[0])) << entries[0];
      file.Commit();
    }
    EXPECT_EQ(ReadBytes(dir / "x.raw"), SampleBytes) << refusal;
    {
      // Destroyed without Commit: its temporary is removed and the committed 8 bytes stay.
      TSafeFile abandoned(dir / "x.raw");
      abandoned.Write(Old.data(), Old.size());
    }
    EXPECT_EQ(FolderEntries(dir.Path), std::vector<std::string>{"x.raw"}) << refusal;
    EXPECT_EQ(ReadBytes(dir / "x.raw"), SampleBytes) << refusal;
  }
}

// A signal in the middle of a save ends the program and leaves no file of ours: the
// named temporary is removed by the handler, the unnamed one goes with the process.
TEST(SafeFileSignals, NoTemporaryRemainsAfterASignalMidWrite) {
  struct Case { bool named; int signal; };
  // SIGKILL is tried only with the unnamed temporary, since no handler can run for it and a named
  // file would stay behind.
  for (const Case c : {Case{true, SIGINT}, Case{true, SIGTERM}, Case{true, SIGHUP}, Case{false, SIGINT},
                       Case{false, SIGTERM}, Case{false, SIGHUP}, Case{false, SIGKILL}}) {
    TTempDir dir;
    WriteBytes(dir / "x.raw", Old);
    const int status = InChild([&] {
      InstallFileSignalHandling();
      std::optional<TNoUnnamedFiles> noUnnamed;
      if (c.named) noUnnamed.emplace(EOPNOTSUPP);
      TSafeFile file(dir / "x.raw");
      file.Write(SampleBytes.data(), SampleBytes.size());
      // Exit codes 3 and 4 end the child normally and so fail the WIFSIGNALED check: 3 if the
      // entries are not as the case expects, 4 if raise returned.
      if (FolderEntries(dir.Path).size() != (c.named ? 2u : 1u)) _exit(3);
      raise(c.signal);
      _exit(4);
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal)
        << "named " << c.named << ", signal " << c.signal << ": status " << status;
    EXPECT_EQ(FolderEntries(dir.Path), std::vector<std::string>{"x.raw"}) << c.named << " " << c.signal;
    EXPECT_EQ(ReadBytes(dir / "x.raw"), Old);
  }
}

TEST(SafeFileSignals, ASignalIgnoredAtStartStaysIgnored) {
  const int status = InChild([] {
    // Ignored before installation; installing must keep that, so raise returns and the child exits
    // 0.
    signal(SIGHUP, SIG_IGN);
    InstallFileSignalHandling();
    raise(SIGHUP);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(SafeFileSignals, AFileSizeLimitIsDiskFullAndNoSignal) {
  TTempDir dir;
  WriteBytes(dir / "x.raw", Old);
  const int status = InChild([&] {
    InstallFileSignalHandling();
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &limit);
    // The error code becomes the exit status; -1, for no error, would read as 255.
    _exit(ErrorOf([&] { SaveRawFile(dir / "x.raw", Samples); }).first);
  });
  // Passing the 4-byte limit with an 8-byte save must surface as ioDiskFull rather than a signal
  // ending the child, and the old file must be untouched.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == ioDiskFull) << status;
  EXPECT_EQ(FolderEntries(dir.Path), std::vector<std::string>{"x.raw"});
  EXPECT_EQ(ReadBytes(dir / "x.raw"), Old);
}

TEST(SafeFileInPlace, HardLinksAllSeeTheNewContent) {
  TTempDir dir;
  WriteBytes(dir / "a.raw", Old);
  // A second name for the same inode, so replacing a.raw by rename would leave b.raw on the old
  // content.
  ASSERT_EQ(link((dir / "a.raw").c_str(), (dir / "b.raw").c_str()), 0);
  struct stat before {};
  ASSERT_EQ(stat((dir / "a.raw").c_str(), &before), 0);
  SaveRawFile(dir / "a.raw", Samples);
  EXPECT_EQ(ReadBytes(dir / "b.raw"), SampleBytes);  // cut to the new, shorter length
  struct stat after {};
  ASSERT_EQ(stat((dir / "a.raw").c_str(), &after), 0);
  // Same inode and two links show the bytes went into the existing file rather than a new one.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(FolderEntries(dir.Path), (std::vector<std::string>{"a.raw", "b.raw"}));
}

TEST(SafeFileInPlace, EveryWriteInPlaceIsChecked) {
  TTempDir dir;
  // Two bytes, under the 4-byte limit the 8-byte save passes; the save in place must still report
  // ioDiskFull.
  WriteBytes(dir / "a.raw", TBytes(2, 0));
  ASSERT_EQ(link((dir / "a.raw").c_str(), (dir / "b.raw").c_str()), 0);
  const int status = InChild([&] {
    InstallFileSignalHandling();
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(ErrorOf([&] { SaveRawFile(dir / "a.raw", Samples); }).first);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == ioDiskFull) << status;
  EXPECT_EQ(FolderEntries(dir.Path), (std::vector<std::string>{"a.raw", "b.raw"}));
}

// A writable file that a rename could not replace, or only by changing its owner, is
// written in place, by an ordinary user (nobody) or by root.
TEST(SafeFileInPlace, AWritableFileKeepsItsOwnerWhereverItLies) {
  struct Case {
    const char* what;
    mode_t folderMode;
    uid_t owner;
    bool asUser;
  };
  // nobody cannot write the 0555 folder; in the sticky folder nobody may not rename over another
  // user's file; in the open folder a rename would make nobody the owner; root would take the file
  // over too.
  const Case cases[] = {
      {"a folder that may not be written", 0555, 0, true},
      {"another user's file in a sticky folder", 01777, Stranger, true},
      {"another user's file in an open folder", 0777, Stranger, true},
      {"another user's file, saved by root", 0755, Stranger, false},
  };
  for (const Case& c : cases) {
    TTempDir dir;
    const std::string folder = dir / "f";
    const std::string name = folder + "/x.raw";
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    WriteBytes(name, Old);
    // chown needs the test to run as root; the mode is set to 0666 afterwards so every case can
    // write the file.
    ASSERT_EQ(chown(name.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(chmod(name.c_str(), 0666), 0);
    // The folder mode comes last, since 0555 would have stopped WriteBytes creating the file.
    ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
    std::pair<int, std::string> error;
    if (c.asUser) {
      TUnprivileged asUser;
      error = ErrorOf([&] { SaveRawFile(name, Samples); });
    } else {
      error = ErrorOf([&] { SaveRawFile(name, Samples); });
    }
    EXPECT_EQ(error.first, -1) << c.what << ": " << error.second;
    EXPECT_EQ(ReadBytes(name), SampleBytes) << c.what;
    struct stat info {};
    ASSERT_EQ(stat(name.c_str(), &info), 0);
    // Owner, group and mode unchanged, with no temporary left, show the file was written in place.
    EXPECT_EQ(info.st_uid, c.owner) << c.what;
    EXPECT_EQ(info.st_gid, c.owner) << c.what;
    EXPECT_EQ(info.st_mode & 07777, 0666u) << c.what;
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"x.raw"}) << c.what;
  }
}

TEST(SafeFileLinks, ALinkIsFollowedToItsTargetAlsoWhenThatDoesNotExistYet) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name, what it points to
    std::string written;                                      // the file that gets the bytes
  };
  const Case cases[] = {
      {"a dangling link", {{"l.raw", "made.raw"}}, "made.raw"},
      {"a link into another folder", {{"a/l.raw", "../b/real.raw"}}, "b/real.raw"},
      {"a chain of links ending nowhere", {{"l1", "a/l2"}, {"a/l2", "/B/new.raw"}}, "b/new.raw"},
  };
  for (const Case& c : cases) {
    TTempDir dir;
    ASSERT_EQ(mkdir((dir / "a").c_str(), 0777), 0);
    ASSERT_EQ(mkdir((dir / "b").c_str(), 0777), 0);
    WriteBytes(dir / "b/real.raw", Old);
    for (auto [name, to] : c.links) {
      // A target starting with /B/ is rewritten to the absolute path of that name in this run's b
      // folder, known only once TTempDir exists.
      if (to.rfind("/B/", 0) == 0) to = dir / ("b/" + to.substr(3));
      ASSERT_EQ(symlink(to.c_str(), (dir / name).c_str()), 0) << c.what;
    }
    // The save starts at the first link and follows the chain to the file named in written.
    SaveRawFile(dir / c.links.front().first, Samples);
    EXPECT_EQ(ReadBytes(dir / c.written), SampleBytes) << c.what;
    for (const auto& [name, to] : c.links) {
      struct stat info {};
      ASSERT_EQ(lstat((dir / name).c_str(), &info), 0) << c.what;
      EXPECT_TRUE(S_ISLNK(info.st_mode)) << c.what << ": " << name;
    }
    for (const char* folder : {"", "a", "b"})
      for (const auto& entry : FolderEntries(dir / folder)) EXPECT_FALSE(IsTemporary(entry)) << c.what;
  }
}

TEST(SafeFileLinks, ADanglingLinkIntoAMissingFolderIsAnInvalidFilename) {
  TTempDir dir;
  ASSERT_EQ(symlink("nowhere/x.raw", (dir / "l.raw").c_str()), 0);
  // The link leads into a folder that does not exist; the save reports code 3 instead of creating
  // anything.
  EXPECT_EQ(ErrorOf([&] { SaveRawFile(dir / "l.raw", Samples); }),
            std::make_pair(3, std::string("Invalid filename")));
  EXPECT_EQ(FolderEntries(dir.Path), std::vector<std::string>{"l.raw"});
}

TEST(SafeFileNames, AnEmptyNameIsAnInvalidFilenameForEverySaveAndTheLoad) {
  TTempDir dir;
  const std::array<char, 40> blanks = [] { std::array<char, 40> a; a.fill(' '); return a; }();
  const std::vector<std::pair<const char*, std::function<void()>>> routines = {
      {"WAV", [] { SaveWavFile("", Samples, 44100); }},
      {"RAW", [] { SaveRawFile("", Samples); }},
      {"XI", [&] { SaveXIFile("", Samples, blanks); }},
      {"WBT", [] { SaveInstrumentFile("", TInstrument{}); }},
      {"load", [] { TInstrument instr{}; LoadInstrumentFile("", instr); }},
  };
  const auto previous = std::filesystem::current_path();
  // Working in the temporary folder, anything an empty name created would land there and fail the
  // check below.
  std::filesystem::current_path(dir.Path);
  for (const auto& [what, routine] : routines)
    EXPECT_EQ(ErrorOf(routine), std::make_pair(3, std::string("Invalid filename"))) << what;
  std::filesystem::current_path(previous);
  EXPECT_TRUE(FolderEntries(dir.Path).empty());
}

}  // namespace
