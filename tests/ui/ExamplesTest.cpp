// The example instruments: each loads, renders without clipping more than 1 % of its
// samples and has its name; every kind has one; File > Examples finds and lists them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "UiFakes.h"
#include "engine/Renderer.h"
#include "files/InstrumentFile.h"
#include "support/SoundMeasures.h"
#include "support/TestSupport.h"
#include "ui/Application.h"
#include "ui/Examples.h"
#include "ui/SoundKinds.h"

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

TEST(Examples, EachLoadsRendersCleanlyAndIsNamed) {
  const std::vector<TExample> examples = ListExamples(WOBBLE_SOURCE_EXAMPLES);
  ASSERT_GE(examples.size(), 12u);
  for (const TExample& example : examples) {
    SCOPED_TRACE(example.FileName);
    FakeWavePlayer waveOut;
    FakeScreen screen;
    TWobbletrone app(waveOut, screen, DesktopColor);
    app.MainForm.Example1Click(example.FileName);
    const TInstrument& instr = app.Engine.Instrument;
    EXPECT_EQ(BytesOf(instr), ReadBytes(example.FileName));  // the controls show every value exactly
    EXPECT_FALSE(example.Name.empty());
    EXPECT_EQ(Name(instr).substr(0, example.Name.size()), example.Name);
    // Rendered at its own length, as a new instrument of that length would be.
    AllocateSampleBuffer(app.Engine, SampleCountFor(instr.InstrLength));
    TSilentProgress progress;
    RenderSample(app.Engine, app.Display, progress);
    EXPECT_LE(ClippedFraction(app.Engine.SampleBuffer), 0.01);
    EXPECT_GT(TLevels(app.Engine.SampleBuffer).Loudest(), 0.1);  // and it is heard
  }
}

TEST(Examples, EveryKindOfSoundHasOne) {
  const std::vector<TExample> examples = ListExamples(WOBBLE_SOURCE_EXAMPLES);
  for (const TSoundKind kind : AllSoundKinds) {
    const std::string kindName = Lower(SoundKindName(kind));
    EXPECT_TRUE(std::any_of(examples.begin(), examples.end(), [&](const TExample& e) {
      return Lower(e.Name).find(kindName) != std::string::npos;
    })) << kindName;
  }
}

TEST(Examples, ListedByNameWithUnreadableAndOtherFilesLeftOut) {
  TTempDir dir;
  TInstrument instr = StartUpInstrument();
  std::memcpy(instr.InstrName, "Zebra", 5);
  SaveInstrumentFile(dir / "a.WBT", instr);
  std::memcpy(instr.InstrName, "Alpha", 5);
  SaveInstrumentFile(dir / "z.wbt", instr);  // any case of the extension
  SaveInstrumentFile(dir / "b.txt", instr);
  WriteBytes(dir / "short.WBT", TBytes(95, 'x'));
  std::filesystem::create_directory(dir / "folder.WBT");
  const std::vector<TExample> examples = ListExamples(dir.Path);
  ASSERT_EQ(examples.size(), 2u);
  EXPECT_EQ(examples[0].Name, "Alpha");
  EXPECT_EQ(examples[0].FileName, dir / "z.wbt");
  EXPECT_EQ(examples[1].Name, "Zebra");
  EXPECT_TRUE(ListExamples(dir / "missing").empty());
}

TEST(Examples, FoundBesideTheBuildTreeBelowThePrefixOrInTheDataFolders) {
  // Run from the build tree: the checkout's examples come first.
  const auto fromBuild = ExampleFolders(std::string(WOBBLE_BUILD_FOLDER) + "/src/app", {"/usr/share"});
  ASSERT_EQ(fromBuild.size(), 3u);
  EXPECT_EQ(fromBuild[0], WOBBLE_SOURCE_EXAMPLES);
  // Installed anywhere: below the program's own prefix, then the data folders.
  TTempDir prefix;
  std::filesystem::create_directories(prefix / "bin");
  const auto installed = ExampleFolders(prefix / "bin", {prefix / "data", "/usr/share"});
  const std::vector<std::string> expected = {prefix / ExamplesInstallFolder, prefix / "data/wobbletrone/examples",
                                             "/usr/share/wobbletrone/examples"};
  EXPECT_EQ(installed, expected);
  // The first folder that holds any examples is the one listed.
  std::filesystem::create_directories(prefix / "data/wobbletrone/examples");
  SaveInstrumentFile(prefix / "data/wobbletrone/examples/x.WBT", StartUpInstrument());
  const auto found = FindExamples(installed);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].FileName, prefix / "data/wobbletrone/examples/x.WBT");
}

}  // namespace
