/*
 * Tests command-line handling three ways: ParseProgramOptions on a table of argument lists,
 * AnswerWithoutWindow's status and output for parsed options, and the built program run through
 * the shell. After -- every word is a file name; a second file name or an unknown option is an
 * error, even when help was asked for. Help wins over version, and an empty status means no
 * immediate answer.
 */
#include "app/ProgramOptions.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// One command line and the options it must parse to; an empty Error means no error.
struct TCase {
  std::vector<std::string> Args;
  std::string Instrument;
  bool Help, Version;
  std::string Error;
};

TEST(ProgramOptions, CommandLines) {
  const std::vector<TCase> cases = {
      {{}, "", false, false, ""},
      {{"bass.WBT"}, "bass.WBT", false, false, ""},
      {{"--", "-odd name.WBT"}, "-odd name.WBT", false, false, ""},
      {{"-"}, "-", false, false, ""},
      {{"--help"}, "", true, false, ""},
      {{"-h", "bass.WBT"}, "bass.WBT", true, false, ""},
      {{"--version"}, "", false, true, ""},
      {{"a.WBT", "b.WBT"}, "", false, false, "more than one instrument file"},
      {{"--", "a.WBT", "--help"}, "", false, false, "more than one instrument file"},
      {{"--volume"}, "", false, false, "unknown option --volume"},
      {{"-x", "a.WBT", "b.WBT"}, "", false, false, "unknown option -x"},
      {{"--help", "--bogus"}, "", true, false, "unknown option --bogus"},
  };
  for (const TCase& c : cases) {
    std::string line;
    // The arguments joined by spaces label each failure.
    for (const auto& a : c.Args) line.append(a).append(1, ' ');
    const TProgramOptions o = ParseProgramOptions(c.Args);
    EXPECT_EQ(o.Instrument, c.Instrument) << line;
    EXPECT_EQ(o.Help, c.Help) << line;
    EXPECT_EQ(o.Version, c.Version) << line;
    EXPECT_EQ(o.Error, c.Error) << line;
  }
}

struct TAnswer {
  std::optional<int> Status;
  std::string Out, Err;
};

// Runs AnswerWithoutWindow on the parsed arguments, with string streams standing in for stdout and
// stderr.
TAnswer Answer(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const auto status = AnswerWithoutWindow(ParseProgramOptions(args), out, err);
  return {status, out.str(), err.str()};
}

TEST(ProgramOptions, AnswersWithoutAWindow) {
  const TAnswer two = Answer({"a.WBT", "b.WBT"});
  EXPECT_EQ(two.Status, 2);
  EXPECT_EQ(two.Out, "");
  EXPECT_EQ(two.Err, std::string("wobbletrone: more than one instrument file\n") + ProgramUsage);

  const TAnswer unknown = Answer({"--help", "--bogus"});
  EXPECT_EQ(unknown.Status, 2);
  // Only the start is checked: the error line, then the first line of the usage text.
  EXPECT_EQ(unknown.Err.rfind("wobbletrone: unknown option --bogus\nUsage: wobbletrone [FILE.WBT]\n", 0), 0u);

  const TAnswer help = Answer({"--help", "--version"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Out, ProgramHelp);
  EXPECT_EQ(help.Err, "");

  const TAnswer version = Answer({"--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out, "wobbletrone 0.5alpha\n");

  const TAnswer window = Answer({"bass.WBT"});
  // No status and nothing written: the options call for no answer before the window.
  EXPECT_FALSE(window.Status);
  EXPECT_EQ(window.Out + window.Err, "");
}

// Reads a whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The built program: the toolkit's options are taken out before the program's own are read.
TEST(ProgramOptions, TheProgramAnswersBeforeItsWindowOpens) {
  // mkdtemp replaces the X's in place, so the string must be writable, and afterwards it holds the
  // new folder's path.
  std::string pattern = (std::filesystem::temp_directory_path() / "wobble-app-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data()));
  const std::filesystem::path dir = pattern;
  struct TRun {
    int Status;
    std::string Out, Err;
  };
  auto run = [&](const std::string& args) {
    // -platform offscreen lets Qt start without a display; stdin comes from /dev/null and both
    // outputs go to files in the temporary folder.
    const std::string command = std::string("'") + WOBBLE_PROGRAM_PATH + "' -platform offscreen " + args +
                                " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() +
                                "' </dev/null";
    const int status = std::system(command.c_str());
    // WEXITSTATUS applies only to a normal exit; a process ended any other way gives -1.
    return TRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(dir / "out"), ReadText(dir / "err")};
  };
  const TRun version = run("--version");
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out, "wobbletrone 0.5alpha\n");
  const TRun help = run("-h");
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Out, ProgramHelp);
  const TRun two = run("a.WBT b.WBT");
  EXPECT_EQ(two.Status, 2);
  EXPECT_EQ(two.Out, "");
  EXPECT_EQ(two.Err, std::string("wobbletrone: more than one instrument file\n") + ProgramUsage);
  EXPECT_EQ(run("--bogus").Status, 2);
  std::filesystem::remove_all(dir);
}

// Without any display: the help and the version still answer; a window cannot open.
TEST(ProgramOptions, TheHelpAndTheVersionNeedNoDisplay) {
  const auto run = [](const std::string& args) {
    // env -u removes the platform and display variables, so the program finds no display.
    const std::string command = std::string("env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY '") +
                                WOBBLE_PROGRAM_PATH + "' " + args + " >/dev/null 2>&1 </dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run("--version"), 0);
  EXPECT_EQ(run("--help"), 0);
  EXPECT_EQ(run("-h --version"), 0);
  EXPECT_NE(run("--help --bogus"), 0);  // the usage error wins, as with a display
}

}  // namespace
