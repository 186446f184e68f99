// What is remembered between runs: the recent instruments, newest first and at most
// eight, and the folders of the file dialogs; and how the File menu's commands use them.
#include "ui/FileHistory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "UiFakes.h"
#include "files/InOutError.h"
#include "files/InstrumentFile.h"
#include "support/TestSupport.h"
#include "ui/Application.h"

namespace {

using TNames = std::vector<std::string>;

// Nine names go in and the oldest, "/i/1.WBT", falls off the end. A name used again moves to the
// top instead of appearing twice, and forgetting a name that is not in the list changes nothing.
TEST(FileHistory, NewestFirstEachOnceAtMostEight) {
  TMapStore store;
  TFileHistory history(store);
  EXPECT_EQ(history.RecentInstruments(), TNames());
  for (int i = 1; i <= 9; ++i) history.InstrumentUsed("/i/" + std::to_string(i) + ".WBT");
  EXPECT_EQ(history.RecentInstruments(),
            (TNames{"/i/9.WBT", "/i/8.WBT", "/i/7.WBT", "/i/6.WBT", "/i/5.WBT", "/i/4.WBT", "/i/3.WBT",
                    "/i/2.WBT"}));
  history.InstrumentUsed("/i/5.WBT");  // used again: back to the top, not twice
  EXPECT_EQ(history.RecentInstruments(),
            (TNames{"/i/5.WBT", "/i/9.WBT", "/i/8.WBT", "/i/7.WBT", "/i/6.WBT", "/i/4.WBT", "/i/3.WBT",
                    "/i/2.WBT"}));
  history.Forget("/i/9.WBT");
  history.Forget("/i/never.WBT");
  EXPECT_EQ(history.RecentInstruments(),
            (TNames{"/i/5.WBT", "/i/8.WBT", "/i/7.WBT", "/i/6.WBT", "/i/4.WBT", "/i/3.WBT", "/i/2.WBT"}));
  // A second history over the same store reads what the first one wrote.
  EXPECT_EQ(TFileHistory(store).RecentInstruments(), history.RecentInstruments());
}

// Names are stored absolute and normalized against the working folder, so "sounds/../bass.WBT"
// becomes the working folder plus "/bass.WBT". Each kind's folder is that of the last file of that
// kind, and a file at the root gives "/".
TEST(FileHistory, NamesAreKeptAbsoluteAndFoldersFollowTheirKind) {
  TMapStore store;
  TFileHistory history(store);
  const std::string here = std::filesystem::current_path().string();
  history.InstrumentUsed("sounds/../bass.WBT");
  EXPECT_EQ(history.RecentInstruments(), TNames{here + "/bass.WBT"});
  EXPECT_EQ(history.InstrumentFolder(), here);
  EXPECT_EQ(history.SampleFolder(), "");
  history.SampleUsed("/samples/kick.WAV");
  history.InstrumentUsed("/top.WBT");
  EXPECT_EQ(history.SampleFolder(), "/samples");
  EXPECT_EQ(history.InstrumentFolder(), "/");
  EXPECT_EQ(history.RecentInstruments(), (TNames{"/top.WBT", here + "/bass.WBT"}));
  history.ClearRecent();
  EXPECT_EQ(history.RecentInstruments(), TNames());
  EXPECT_EQ(history.InstrumentFolder(), "/");  // the folders outlive Clear Menu
  EXPECT_EQ(history.SampleFolder(), "/samples");
}

// A stored list may hold anything. Empty and relative names are dropped, the duplicate "/a.WBT" is
// kept once and the rest is cut to eight, so "/i.WBT" is lost. A folder entry counts only when it
// is a single absolute path, so two folders or a relative one read as "".
TEST(FileHistory, WhatADamagedStoreHoldsIsSiftedOnReading) {
  TMapStore store;
  store.Map["Recent/Instruments"] = {"", "relative.WBT", "/a.WBT", "/a.WBT", "/b.WBT", "/c.WBT", "/d.WBT",
                                     "/e.WBT", "/f.WBT", "/g.WBT", "/h.WBT", "/i.WBT"};
  store.Map["Folders/Instrument"] = {"/one", "/two"};
  store.Map["Folders/Sample"] = {"samples"};
  TFileHistory history(store);
  EXPECT_EQ(history.RecentInstruments(),
            (TNames{"/a.WBT", "/b.WBT", "/c.WBT", "/d.WBT", "/e.WBT", "/f.WBT", "/g.WBT", "/h.WBT"}));
  EXPECT_EQ(history.InstrumentFolder(), "");
  EXPECT_EQ(history.SampleFolder(), "");
  // The first write stores the sifted list rather than the damaged one: "/z.WBT" goes on top and
  // pushes "/h.WBT" out.
  history.InstrumentUsed("/z.WBT");
  EXPECT_EQ(store.Map["Recent/Instruments"],
            (TNames{"/z.WBT", "/a.WBT", "/b.WBT", "/c.WBT", "/d.WBT", "/e.WBT", "/f.WBT", "/g.WBT"}));
}

// Only the last path element is looked at, and its extension must be .wbt in any case. A name that
// is nothing but the extension, such as "/x/.wbt", is refused.
TEST(FileHistory, OnlyAnInstrumentExtensionInAnyCaseIsTakenFromADrop) {
  const struct {
    const char* name;
    bool taken;
  } cases[] = {{"/x/bass.WBT", true}, {"/x/bass.wbt", true}, {"bass.Wbt", true},  {"/x.WBT/bass", false},
               {"/x/bass.txt", false}, {"/x/.wbt", false},   {"/x/bass.WBT.txt", false}, {"/x/bassWBT", false}};
  for (const auto& c : cases) EXPECT_EQ(HasInstrumentExtension(c.name), c.taken) << c.name;
}

// The File menu's commands with a history: what they record and where their dialogs start.
class FileHistoryCommandsTest : public ::testing::Test {
 protected:
  // All members are built, in declaration order, before this body runs, so the store and the
  // history already exist when the form is given the history.
  FileHistoryCommandsTest() { main.SetHistory(&history); }

  TTempDir dir;
  FakeWavePlayer waveOut;
  FakeScreen screen;
  TWobbletrone app{waveOut, screen, DesktopColor};
  TMainForm& main = app.MainForm;
  TMapStore store;
  TFileHistory history{store};
  TScriptedFileDialog saveInstrument{InstrumentSaveFilter};
  TScriptedFileDialog openInstrument{InstrumentOpenFilter};
  TScriptedFileDialog saveSample{SampleFilter};
};

// "lead" is saved and then opened, yet it is listed only once. The sample export only moves the
// sample folder and never enters the recent list.
TEST_F(FileHistoryCommandsTest, OpenedAndSavedInstrumentsAreRecordedSamplesOnlyByFolder) {
  ASSERT_EQ(mkdir((dir / "samples").c_str(), 0777), 0);
  saveInstrument.NextName = dir / "lead";
  main.SaveInstrument1Click(saveInstrument);
  openInstrument.NextName = dir / "lead";
  main.LoadInstrument1Click(openInstrument);
  saveInstrument.NextName = dir / "pad.WBT";
  main.SaveInstrument1Click(saveInstrument);
  saveSample.NextName = dir / "samples/kick";
  main.SaveAsSample1Click(saveSample);
  EXPECT_EQ(history.RecentInstruments(), (TNames{dir / "pad.WBT", dir / "lead.WBT"}));
  EXPECT_EQ(history.InstrumentFolder(), dir.Path);
  EXPECT_EQ(history.SampleFolder(), dir / "samples");

  // Cancelled, failed or refused commands record nothing.
  saveInstrument.Cancel = openInstrument.Cancel = true;
  main.SaveInstrument1Click(saveInstrument);
  main.LoadInstrument1Click(openInstrument);
  openInstrument.Cancel = false;
  openInstrument.NextName = dir / "missing.WBT";
  EXPECT_THROW(main.LoadInstrument1Click(openInstrument), EInOutError);
  saveSample.NextFilter = 4;
  saveSample.NextName = "/elsewhere/x";
  main.SaveAsSample1Click(saveSample);
  EXPECT_EQ(history.RecentInstruments(), (TNames{dir / "pad.WBT", dir / "lead.WBT"}));
  EXPECT_EQ(history.SampleFolder(), dir / "samples");
}

// The dialogs' start folders come from the store alone. All three dialogs are cancelled, so only
// InitialDir is observed; open and save share the instrument folder.
TEST_F(FileHistoryCommandsTest, EachDialogStartsInTheFolderLastUsedForItsKind) {
  store.Map["Folders/Instrument"] = {"/instruments"};
  store.Map["Folders/Sample"] = {"/samples"};
  openInstrument.Cancel = saveInstrument.Cancel = saveSample.Cancel = true;
  main.LoadInstrument1Click(openInstrument);
  main.SaveInstrument1Click(saveInstrument);
  main.SaveAsSample1Click(saveSample);
  EXPECT_EQ(openInstrument.InitialDir, "/instruments");
  EXPECT_EQ(saveInstrument.InitialDir, "/instruments");
  EXPECT_EQ(saveSample.InitialDir, "/samples");
  // Saving an instrument elsewhere moves the open dialog there too.
  saveInstrument.Cancel = false;
  saveInstrument.NextName = dir / "x.WBT";
  main.SaveInstrument1Click(saveInstrument);
  main.LoadInstrument1Click(openInstrument);
  EXPECT_EQ(openInstrument.InitialDir, dir.Path);
}

// Opening by name never executes the dialog but still sets its FileName. It adds ".WBT", moves the
// controls and records the file.
TEST_F(FileHistoryCommandsTest, ANamedOpenIsOpenInstrumentWithoutTheDialog) {
  TInstrument instr = ShowableInstrument();
  SaveInstrumentFile(dir / "bass.WBT", instr);
  main.OpenInstrumentNamed(openInstrument, dir / "bass");  // ".WBT" added as the dialog's command does
  EXPECT_EQ(openInstrument.Executions, 0);
  EXPECT_EQ(openInstrument.FileName, dir / "bass.WBT");
  EXPECT_EQ(main.Amp2SB.Position(), 64);
  EXPECT_EQ(main.OscRGroup.ItemIndex(), 3);
  EXPECT_EQ(history.RecentInstruments(), TNames{dir / "bass.WBT"});
}

// The recent list holds four entries, newest first: "/no/such/folder/x.WBT", then kept, gone and
// locked. A missing file or folder is dropped from the list after its error, while a file that
// exists but cannot be read stays.
TEST_F(FileHistoryCommandsTest, ARecentFileThatHasGoneIsReportedAndForgotten) {
  SaveInstrumentFile(dir / "kept.WBT", ShowableInstrument());
  SaveInstrumentFile(dir / "gone.WBT", ShowableInstrument());
  SaveInstrumentFile(dir / "locked.WBT", ShowableInstrument());
  // Mode 0 clears every permission bit, so reading must fail once privileges are dropped below.
  chmod((dir / "locked.WBT").c_str(), 0);
  for (const char* name : {"locked.WBT", "gone.WBT", "kept.WBT"}) history.InstrumentUsed(dir / name);
  history.InstrumentUsed("/no/such/folder/x.WBT");
  std::filesystem::remove(dir / "gone.WBT");

  const struct {
    std::string name;
    std::string message;
  } failures[] = {{dir / "gone.WBT", "File not found"},
                  {"/no/such/folder/x.WBT", "Invalid filename"},
                  {dir / "locked.WBT", "File access denied"}};
  TUnprivileged user;  // so that the unreadable file refuses, as it would for anyone
  for (const auto& f : failures) {
    try {
      main.RecentFileClick(openInstrument, f.name);
      ADD_FAILURE() << "no error for " << f.name;
    } catch (const EInOutError& e) {
      EXPECT_EQ(std::string(e.what()), f.message);
    }
  }
  // Gone files are off the list; the one that is only locked stays.
  EXPECT_EQ(history.RecentInstruments(), (TNames{dir / "kept.WBT", dir / "locked.WBT"}));
  // The remaining entry still opens, and Clear Menu then empties the list.
  main.RecentFileClick(openInstrument, dir / "kept.WBT");
  EXPECT_EQ(main.OscRGroup.ItemIndex(), 3);
  main.ClearMenu1Click();
  EXPECT_EQ(history.RecentInstruments(), TNames());
}

// A null history turns recording off: the store stays empty, the save dialog gets no start folder
// and Clear Menu still runs.
TEST_F(FileHistoryCommandsTest, WithoutAHistoryTheCommandsWorkAsBefore) {
  main.SetHistory(nullptr);
  saveInstrument.NextName = dir / "plain";
  main.SaveInstrument1Click(saveInstrument);
  main.OpenInstrumentNamed(openInstrument, dir / "plain.WBT");
  main.ClearMenu1Click();
  EXPECT_EQ(saveInstrument.InitialDir, "");
  EXPECT_EQ(openInstrument.FileName, dir / "plain.WBT");
  EXPECT_TRUE(store.Map.empty());
}

}  // namespace
