/*
 * Checks how file errors become EInOutError codes and messages. It covers the fixed message per
 * code, the mapping of system error numbers and the text FailureText gives for each exception
 * kind. The on-disk tests run the four writers and the instrument loader against real failures in
 * a fresh TTempDir: missing folders, missing files, bad paths, read-only files and folders, a
 * folder as target, a file size limit, exhausted descriptors and a symlink loop. Besides the code
 * and message, they check that an existing target keeps its bytes and that no stray file is left
 * in the folder.
 */
#include "files/InOutError.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <functional>
#include <new>

#include "files/InstrumentFile.h"
#include "files/WavExport.h"
#include "files/XIExport.h"
#include "support/TestSupport.h"

namespace {

// 33075 samples of 16 bits give 66150 bytes, far above the 50-byte size limit used below.
const std::vector<int16_t> Samples(33075, 1234);
const std::array<char, 40> Blanks = [] { std::array<char, 40> a; a.fill(' '); return a; }();

// The four writers, each saving to the given name.
const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> Writers = {
    {"WAV", [](const std::string& name) { SaveWavFile(name, Samples, 44100); }},
    {"RAW", [](const std::string& name) { SaveRawFile(name, Samples); }},
    {"XI", [](const std::string& name) { SaveXIFile(name, Samples, Blanks); }},
    {"WBT", [](const std::string& name) { SaveInstrumentFile(name, TInstrument{}); }},
};

// The loaded instrument is discarded; only the error the load raises matters.
void Load(const std::string& name) {
  TInstrument instr{};
  LoadInstrumentFile(name, instr);
}

// The code and message of the error that f raises, or -1 and "" when it raises none.
std::pair<int, std::string> ErrorOf(const std::function<void()>& f) {
  // Only EInOutError is caught; any other exception escapes and fails the test.
  try {
    f();
  } catch (const EInOutError& e) {
    return {e.ErrorCode, e.what()};
  }
  return {-1, ""};
}

TEST(InOutError, MessagesByCode) {
  struct Case { int code; const char* message; };
  // Codes without a message of their own, such as 32 and 1, fall back to "I/O error N".
  const Case cases[] = {{2, "File not found"},       {3, "Invalid filename"},
                        {4, "Too many open files"},  {5, "File access denied"},
                        {100, "Read beyond end of file"}, {101, "Disk full"},
                        {32, "I/O error 32"},        {1, "I/O error 1"}};
  for (const Case& c : cases) {
    EXPECT_EQ(InOutErrorMessage(c.code), c.message);
    EXPECT_STREQ(EInOutError(c.code).what(), c.message);
  }
}

TEST(InOutError, SystemNumbersWithoutAMessageOfTheirOwnStayIOErrors) {
  // EIO shows as "I/O error 5", not the "File access denied" of code 5, so system numbers go
  // through their own mapping. Numbers without a match keep their value as ErrorCode.
  EXPECT_STREQ(InOutErrorFor(EIO, "x").what(), "I/O error 5");
  EXPECT_EQ(InOutErrorFor(EIO, "x").ErrorCode, EIO);
  EXPECT_STREQ(InOutErrorFor(EFBIG, "x").what(), "Disk full");
  EXPECT_STREQ(InOutErrorFor(ENOSPC, "x").what(), "Disk full");
  EXPECT_STREQ(InOutErrorFor(EMFILE, "x").what(), "Too many open files");
  EXPECT_STREQ(InOutErrorFor(EROFS, "x").what(), "File access denied");
}

TEST(InOutError, FailureTextOfEachKind) {
  // textOf hands the caught exception to FailureText and returns an empty string if raise throws
  // nothing.
  auto textOf = [](auto&& raise) {
    try {
      raise();
    } catch (...) {
      return FailureText(std::current_exception());
    }
    return std::string();
  };
  EXPECT_EQ(textOf([] { throw std::bad_alloc(); }), "Out of memory");
  EXPECT_EQ(textOf([] { throw EInOutError(101); }), "Disk full");
  EXPECT_EQ(textOf([] { throw EInvalidOp(); }), "Invalid floating point operation");
}

TEST(InOutErrorOnDisk, MissingFolderIsAnInvalidFilename) {
  TTempDir dir;
  for (const auto& [kind, save] : Writers)
    EXPECT_EQ(ErrorOf([&] { save(dir / "nowhere/x"); }), std::make_pair(3, std::string("Invalid filename"))) << kind;
  EXPECT_EQ(ErrorOf([&] { Load(dir / "nowhere/x.WBT"); }).first, 3);
}

TEST(InOutErrorOnDisk, MissingFileIsNotFound) {
  TTempDir dir;
  EXPECT_EQ(ErrorOf([&] { Load(dir / "x.WBT"); }), std::make_pair(2, std::string("File not found")));
}

TEST(InOutErrorOnDisk, PathThroughAFileOrATooLongNameIsAnInvalidFilename) {
  TTempDir dir;
  WriteBytes(dir / "plain", {1});
  // A 300-character name is longer than a single path component may be on common file systems.
  const std::string tooLong = dir / std::string(300, 'n');
  for (const auto& [kind, save] : Writers) {
    EXPECT_EQ(ErrorOf([&] { save(dir / "plain/x"); }).first, 3) << kind;
    EXPECT_EQ(ErrorOf([&] { save(tooLong); }).first, 3) << kind;
  }
  EXPECT_EQ(ErrorOf([&] { Load(dir / "plain/x"); }).first, 3);
  EXPECT_EQ(ErrorOf([&] { Load(tooLong); }).first, 3);
}

TEST(InOutErrorOnDisk, AReadOnlyTargetIsRefusedAndKeepsEveryByte) {
  TTempDir dir;
  const TBytes old = {'o', 'l', 'd', 0, 1, 2};
  for (const auto& [kind, save] : Writers) {
    const std::string name = dir / (std::string("ro.") + kind);
    WriteBytes(name, old);
    // Root ignores the 0444 bits, so the save below runs inside TUnprivileged.
    chmod(name.c_str(), 0444);
    std::pair<int, std::string> error;
    {
      TUnprivileged asUser;
      error = ErrorOf([&] { save(name); });
    }
    EXPECT_EQ(error, std::make_pair(5, std::string("File access denied"))) << kind;
    EXPECT_EQ(ReadBytes(name), old) << kind;
  }
  // Only the four targets remain, so no writer left a temporary file behind after being refused.
  EXPECT_EQ(FolderEntries(dir.Path), (std::vector<std::string>{"ro.RAW", "ro.WAV", "ro.WBT", "ro.XI"}));
}

TEST(InOutErrorOnDisk, AReadOnlyFolderRefusesANewFile) {
  TTempDir dir;
  ASSERT_EQ(mkdir((dir / "locked").c_str(), 0555), 0);
  for (const auto& [kind, save] : Writers) {
    // A scope per writer restores privileges between rounds.
    TUnprivileged asUser;
    EXPECT_EQ(ErrorOf([&] { save(dir / "locked/new"); }).first, 5) << kind;
  }
  EXPECT_TRUE(FolderEntries(dir / "locked").empty());
}

TEST(InOutErrorOnDisk, AFolderWhereAFileShouldBeIsAccessDenied) {
  TTempDir dir;
  ASSERT_EQ(mkdir((dir / "sub").c_str(), 0777), 0);
  for (const auto& [kind, save] : Writers) EXPECT_EQ(ErrorOf([&] { save(dir / "sub"); }).first, 5) << kind;
  EXPECT_EQ(ErrorOf([&] { Load(dir / "sub"); }).first, 5);
  EXPECT_TRUE(FolderEntries(dir / "sub").empty());
}

TEST(InOutErrorOnDisk, AFileSizeLimitIsDiskFullAndLeavesTheTargetAsItWas) {
  TTempDir dir;
  const TBytes old(5000, 0x5A);
  // With SIGXFSZ ignored, exceeding RLIMIT_FSIZE makes the write fail with EFBIG instead of
  // killing the process. EFBIG maps to Disk full.
  struct sigaction ignore {}, previousAction {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previousAction), 0);
  rlimit previous {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  for (const auto& [kind, save] : Writers) {
    const std::string name = dir / (std::string("full.") + kind);
    WriteBytes(name, old);
    rlimit limit = previous;
    limit.rlim_cur = 50;  // below every file, also the 96-byte instrument
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto error = ErrorOf([&] { save(name); });
    // The limit is lifted right after the save, so ReadBytes and the next 5000-byte WriteBytes are
    // not refused.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
    EXPECT_EQ(error, std::make_pair(101, std::string("Disk full"))) << kind;
    EXPECT_EQ(ReadBytes(name), old) << kind;
    // A new name: nothing at all is left behind.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The same "fresh" name is tried each round; the listing at the end proves it was never
    // created.
    const auto newError = ErrorOf([&] { save(dir / "fresh"); });
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
    EXPECT_EQ(newError.first, 101) << kind;
  }
  sigaction(SIGXFSZ, &previousAction, nullptr);
  EXPECT_EQ(FolderEntries(dir.Path), (std::vector<std::string>{"full.RAW", "full.WAV", "full.WBT", "full.XI"}));
}

TEST(InOutErrorOnDisk, NoFreeDescriptorIsTooManyOpenFiles) {
  TTempDir dir;
  WriteBytes(dir / "i.WBT", TBytes(96, 0));
  // Raise the error once while descriptors are free: a sanitizer's first check of a
  // thrown type needs a descriptor of its own.
  EXPECT_EQ(ErrorOf([&] { Load(dir / "missing.WBT"); }).first, 2);
  // dup returns the lowest free descriptor, so every descriptor below it is in use. With the soft
  // limit set to that number, for example 7, descriptors 0 to 6 are all taken and any new open
  // fails with EMFILE.
  const int lowestFree = dup(0);
  ASSERT_GE(lowestFree, 0);
  close(lowestFree);
  rlimit previous {};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &previous), 0);
  rlimit limit = previous;
  limit.rlim_cur = static_cast<rlim_t>(lowestFree);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
  // Both calls run under the limit; it is restored before any expectation so gtest can open what
  // it needs.
  const auto loadError = ErrorOf([&] { Load(dir / "i.WBT"); });
  const auto saveError = ErrorOf([&] { SaveRawFile(dir / "new.RAW", Samples); });
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &previous), 0);
  EXPECT_EQ(loadError, std::make_pair(4, std::string("Too many open files")));
  EXPECT_EQ(saveError.first, 4);
  EXPECT_EQ(FolderEntries(dir.Path), std::vector<std::string>{"i.WBT"});
}

TEST(InOutErrorOnDisk, OtherFailuresCarryTheSystemNumber) {
  TTempDir dir;
  // a and b point at each other, so resolving either fails with ELOOP. That number has no message
  // of its own, so the text is "I/O error" followed by it.
  ASSERT_EQ(symlink((dir / "b").c_str(), (dir / "a").c_str()), 0);
  ASSERT_EQ(symlink((dir / "a").c_str(), (dir / "b").c_str()), 0);
  const std::string loop = "I/O error " + std::to_string(ELOOP);
  for (const auto& [kind, save] : Writers)
    EXPECT_EQ(ErrorOf([&] { save(dir / "a"); }), std::make_pair(ELOOP, loop)) << kind;
  EXPECT_EQ(ErrorOf([&] { Load(dir / "a"); }), std::make_pair(ELOOP, loop));
}

}  // namespace
