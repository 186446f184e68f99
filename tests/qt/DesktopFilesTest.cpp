// The window as the desktop uses it: an instrument named on the command line or dropped
// on the window opens as Open Instrument does, and File > Open Recent remembers the
// instruments in QSettings under $XDG_CONFIG_HOME, from one program object to the next.
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdlib>
#include <optional>

#include "QtFakes.h"
#include "files/InstrumentFile.h"
#include "support/TestSupport.h"
#include "ui/FileHistory.h"
#include "ui/qt/QtSettingsStore.h"

namespace {

// One more program over fakes, with the remembered files in the settings folder.
struct TDesktopFakes {
  TDesktopFakes() {
    openInstrument.Cancel = saveInstrument.Cancel = saveSample.Cancel = true;
    program.App.MainForm.SetHistory(&history);
  }
  TRecordingWaveDevice device;
  TFakeErrorBox errorBox;
  TScriptedFileDialog openInstrument{InstrumentOpenFilter};
  TScriptedFileDialog saveInstrument{InstrumentSaveFilter};
  TScriptedFileDialog saveSample{SampleFilter};
  TQtSettingsStore settings;
  TFileHistory history{settings};
  TScriptedSaveQuestion saveQuestion;
  TProgram program{device, errorBox, {openInstrument, saveInstrument, saveSample}, saveQuestion};
};

QMenu* RecentMenu(TProgram& program) {
  auto* menu = program.MainWindow.findChild<QMenu*>("OpenRecent1");
  EXPECT_NE(menu, nullptr);
  return menu;
}

// The captions of Open Recent as it shows when opened, separators as "-".
QStringList RecentCaptions(TProgram& program) {
  QMenu* menu = RecentMenu(program);
  emit menu->aboutToShow();
  QStringList captions;
  for (QAction* action : menu->actions())
    captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return captions;
}

QAction* RecentAction(TProgram& program, const char* name) {
  emit RecentMenu(program)->aboutToShow();
  auto* action = RecentMenu(program)->findChild<QAction*>(QString::fromLatin1(name));
  EXPECT_NE(action, nullptr) << name;
  return action;
}

class DesktopFilesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    form.SetHistory(&history);
  }
  // A file the controls can show exactly: Amp1 37, Amp2 64, "Saw Tooth (SSB)".
  std::string Instrument(const std::string& name) {
    const std::string path = files / name;
    SaveInstrumentFile(path, ShowableInstrument());
    return path;
  }
  bool ShowsTheInstrument() {
    return Control<QScrollBar>("Amp1SB")->value() == 37 && Control<QScrollBar>("Amp2SB")->value() == 64 &&
           Control<QGroupBox>("OscRGroup")->findChildren<QRadioButton*>().at(3)->isChecked();
  }

  TConfigHome config;
  TTempDir files;
  TQtSettingsStore settings;
  TFileHistory history{settings};
};

TEST_F(DesktopFilesTest, TheFileOnTheCommandLineOpensAsOpenInstrumentDoes) {
  program.MainWindow.OpenInstrumentNamed(Instrument("bass.WBT"));
  EXPECT_TRUE(ShowsTheInstrument());
  EXPECT_EQ(openInstrument.FileName, files / "bass.WBT");
  EXPECT_EQ(openInstrument.Executions, 0);
  EXPECT_TRUE(errorBox.Texts.empty());
}

TEST_F(DesktopFilesTest, AMissingFileOnTheCommandLineIsReportedOnceAndTheProgramCarriesOn) {
  program.MainWindow.OpenInstrumentNamed(files / "missing.WBT");
  EXPECT_EQ(errorBox.Texts, std::vector<std::string>{"File not found."});
  EXPECT_TRUE(program.MainWindow.isVisible());
  EXPECT_EQ(Control<QScrollBar>("Amp1SB")->value(), 10);  // the start-up instrument
  QTest::mouseClick(Control<QPushButton>("Preview"), Qt::LeftButton);
  EXPECT_EQ(device.Writes.size(), 1u);
  EXPECT_EQ(errorBox.Texts.size(), 1u);
  EXPECT_EQ(RecentCaptions(program), (QStringList{"Clear Menu"}));
}

TEST_F(DesktopFilesTest, OneDroppedInstrumentOpensOtherDropsAreRefused) {
  const std::string text = files / "notes.txt";
  WriteBytes(text, {'h', 'i'});
  const std::string bass = Instrument("bass.wbt");
  const struct {
    QList<QUrl> urls;
    bool taken;
  } cases[] = {
      {{QUrl::fromLocalFile(QString::fromStdString(text))}, false},
      {{QUrl::fromLocalFile(QString::fromStdString(bass)), QUrl::fromLocalFile(QString::fromStdString(bass))}, false},
      {{QUrl("https://example.org/bass.WBT")}, false},
      {{}, false},
      {{QUrl::fromLocalFile(QString::fromStdString(bass))}, true},
  };
  for (const auto& c : cases) {
    QMimeData data;
    data.setUrls(c.urls);
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(&program.MainWindow, &enter);
    EXPECT_EQ(enter.isAccepted(), c.taken) << c.urls.size();
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(&program.MainWindow, &drop);
    EXPECT_EQ(drop.isAccepted(), c.taken);
    QTest::qWait(20);  // the drop opens the file after it has ended
    EXPECT_EQ(ShowsTheInstrument(), c.taken);
  }
  EXPECT_TRUE(errorBox.Texts.empty());
  EXPECT_EQ(openInstrument.FileName, bass);
  EXPECT_TRUE(program.MainWindow.acceptDrops());
}

TEST_F(DesktopFilesTest, OpenRecentListsTheLastEightNewestFirstAndClears) {
  for (int i = 1; i <= 9; ++i) {
    saveInstrument.Cancel = false;
    saveInstrument.NextName = files / ("i" + std::to_string(i));
    QTest::keyClick(&program.MainWindow, Qt::Key_I, Qt::ControlModifier);  // Save Instrument...
  }
  program.MainWindow.OpenInstrumentNamed(Instrument("a&b.WBT"));
  EXPECT_EQ(RecentCaptions(program), (QStringList{"&1 a&&b.WBT", "&2 i9.WBT", "&3 i8.WBT", "&4 i7.WBT", "&5 i6.WBT",
                                                  "&6 i5.WBT", "&7 i4.WBT", "&8 i3.WBT", "-", "Clear Menu"}));
  EXPECT_EQ(RecentAction(program, "RecentFile1")->toolTip(), QString::fromStdString(files / "a&b.WBT"));
  EXPECT_TRUE(RecentAction(program, "ClearMenu1")->isEnabled());

  // Choosing one opens it and brings it to the top.
  form.NewInstrument1Click();
  SaveInstrumentFile(files / "i6.WBT", ShowableInstrument());
  RecentAction(program, "RecentFile5")->trigger();
  EXPECT_TRUE(ShowsTheInstrument());
  EXPECT_EQ(RecentCaptions(program).mid(0, 3), (QStringList{"&1 i6.WBT", "&2 a&&b.WBT", "&3 i9.WBT"}));

  // One that has gone: the usual error, once, and it is off the list.
  std::filesystem::remove(files / "i9.WBT");
  RecentAction(program, "RecentFile3")->trigger();
  EXPECT_EQ(errorBox.Texts, std::vector<std::string>{"File not found."});
  EXPECT_EQ(RecentCaptions(program), (QStringList{"&1 i6.WBT", "&2 a&&b.WBT", "&3 i8.WBT", "&4 i7.WBT", "&5 i5.WBT",
                                                  "&6 i4.WBT", "&7 i3.WBT", "-", "Clear Menu"}));

  RecentAction(program, "ClearMenu1")->trigger();
  EXPECT_EQ(RecentCaptions(program), (QStringList{"Clear Menu"}));
  EXPECT_FALSE(RecentAction(program, "ClearMenu1")->isEnabled());
  EXPECT_EQ(errorBox.Texts.size(), 1u);
}

TEST_F(DesktopFilesTest, TheListAndTheFoldersOutliveTheProgram) {
  ASSERT_EQ(mkdir((files / "samples").c_str(), 0777), 0);
  program.MainWindow.OpenInstrumentNamed(Instrument("one.WBT"));
  program.MainWindow.OpenInstrumentNamed(Instrument("two.WBT"));
  saveSample.Cancel = false;
  saveSample.NextName = files / "samples/kick";
  QTest::keyClick(&program.MainWindow, Qt::Key_S, Qt::ControlModifier);  // Save As Sample...
  ASSERT_TRUE(Exists(files / "samples/kick.WAV"));
  EXPECT_TRUE(Exists(config.SettingsFile()));

  // A program started later with the same settings folder.
  TDesktopFakes later;
  EXPECT_EQ(RecentCaptions(later.program), (QStringList{"&1 two.WBT", "&2 one.WBT", "-", "Clear Menu"}));
  later.program.App.MainForm.LoadInstrument1Click(later.openInstrument);  // cancelled
  later.program.App.MainForm.SaveAsSample1Click(later.saveSample);        // cancelled
  EXPECT_EQ(later.openInstrument.InitialDir, files.Path);
  EXPECT_EQ(later.saveSample.InitialDir, files / "samples");
  RecentAction(later.program, "RecentFile2")->trigger();
  EXPECT_TRUE(later.errorBox.Texts.empty());
  EXPECT_EQ(later.program.App.MainForm.Amp2SB.Position(), 64);
  // What the later one did shows in the first one's menu as well.
  EXPECT_EQ(RecentCaptions(program), (QStringList{"&1 one.WBT", "&2 two.WBT", "-", "Clear Menu"}));
}

TEST(DesktopSettings, AMissingCorruptOrUnreadableFileMeansDefaultsSilently) {
  const std::string good = "[Recent]\nInstruments=/x/a.WBT, /x/b.WBT\n[Folders]\nInstrument=/x\n";
  // A readable line before damaged ones: nothing of it is trusted.
  const std::string damaged = "[Recent]\nInstruments=/x/partial.WBT\n" + std::string("\0\1\2\n[[\n\xff\xfe=\n", 11);
  const TBytes garbage(damaged.begin(), damaged.end());
  const struct {
    const char* what;
    std::optional<TBytes> content;
    bool readable;
    std::vector<std::string> recent;
    std::string folder;
  } cases[] = {
      {"missing", std::nullopt, true, {}, ""},
      {"corrupt", garbage, true, {}, ""},
      {"empty", TBytes{}, true, {}, ""},
      {"unreadable", TBytes(good.begin(), good.end()), false, {}, ""},
      {"good", TBytes(good.begin(), good.end()), true, {"/x/a.WBT", "/x/b.WBT"}, "/x"},
  };
  for (const auto& c : cases) {
    // A folder of its own each time: within one process QSettings keeps what it could
    // not write for the next object on the same file.
    TConfigHome config;
    const std::string file = config.SettingsFile();
    ASSERT_TRUE(std::filesystem::create_directories(std::filesystem::path(file).parent_path()));
    if (c.content) WriteBytes(file, *c.content);
    std::optional<TUnprivileged> user;  // root would read the file whatever its mode
    if (!c.readable) {
      chmod(file.c_str(), 0);
      user.emplace();
    }
    {
      TDesktopFakes fakes;
      EXPECT_EQ(fakes.history.RecentInstruments(), c.recent) << c.what;
      EXPECT_EQ(fakes.history.InstrumentFolder(), c.folder) << c.what;
      // The program starts and works; nothing is said about the settings.
      fakes.history.InstrumentUsed("/y/new.WBT");
      EXPECT_EQ(fakes.history.RecentInstruments().front(), "/y/new.WBT") << c.what;
      EXPECT_TRUE(fakes.errorBox.Texts.empty()) << c.what;
    }
    user.reset();
    // A damaged file is replaced by a good one at the first change.
    if (c.readable) {
      TQtSettingsStore again;
      EXPECT_EQ(TFileHistory(again).RecentInstruments().front(), "/y/new.WBT") << c.what;
    }
  }
}

}  // namespace
