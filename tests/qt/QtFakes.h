#pragma once
// Fakes for the Qt tests: a sound device that records, an error box that collects, and
// the whole program built over them with the ui tests' scripted file dialogs.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "../ui/UiFakes.h"
#include "audio/WaveDevice.h"
#include "ui/FileDialog.h"
#include "ui/qt/ErrorDisplay.h"
#include "ui/qt/Program.h"

// Opens at once (unless told to fail) and records every block written; never plays.
class TRecordingWaveDevice : public IWaveDevice {
 public:
  struct TOpenCall {
    int32_t DeviceId;
    TWaveFormat Format;
  };
  bool OpenSucceeds = true;
  std::vector<TOpenCall> Opens;
  std::vector<size_t> Writes;  // bytes of each block, in order
  int Resets = 0;
  int Closes = 0;

  TWaveOpenResult Open(int32_t deviceId, const TWaveFormat& format, TWaveNotify notify) override {
    Opens.push_back({deviceId, format});
    if (!OpenSucceeds) return {false, 0, "no device here"};
    notify_ = std::move(notify);
    notify_({MM_WOM_OPEN, 0});
    return {true, 1, {}};
  }
  bool Prepare(TBlockId) override { return true; }
  bool Write(TBlockId, std::span<const uint8_t> bytes) override {
    Writes.push_back(bytes.size());
    return true;
  }
  bool Unprepare(TBlockId) override { return true; }
  bool Reset() override {
    ++Resets;
    return true;
  }
  bool Close() override {
    ++Closes;
    return true;
  }

 private:
  TWaveNotify notify_;
};

class TFakeErrorBox : public IErrorBox {
 public:
  void ShowError(const std::string& text) override { Texts.push_back(text); }
  std::vector<std::string> Texts;
};

// Points XDG_CONFIG_HOME at a fresh folder for as long as it lives.
class TConfigHome {
 public:
  TConfigHome() {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
    setenv("XDG_CONFIG_HOME", folder_.path().toLocal8Bit().constData(), 1);
  }
  ~TConfigHome() {
    if (old_) setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
  }
  std::string SettingsFile() const { return folder_.path().toStdString() + "/wobbletrone/wobbletrone.conf"; }

 private:
  QTemporaryDir folder_;
  std::optional<std::string> old_;
};

// Clicks a radio button on its indicator, the part that always answers a click.
inline void ClickRadio(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
}

// Whether a window's frame sits in the middle of its screen's free area.
inline bool Centred(const QWidget& window) {
  const QRect area = window.screen()->availableGeometry();
  return std::abs(window.frameGeometry().center().x() - area.center().x()) <= 1 &&
         std::abs(window.frameGeometry().center().y() - area.center().y()) <= 1;
}

// The program with the fakes, its main window shown. The file dialogs cancel unless a
// test gives them a name.
class ProgramTest : public testing::Test {
 protected:
  ProgramTest() { openInstrument.Cancel = saveInstrument.Cancel = saveSample.Cancel = true; }
  void SetUp() override {
    program.Show();
    program.MainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.MainWindow));
  }

  // A control of the main window's client area, by name.
  template <class TWidget>
  TWidget* Control(const char* name) {
    auto* widget = program.MainWindow.centralWidget()->findChild<TWidget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QAction* Action(const char* name) {
    auto* action = program.MainWindow.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
  }

  TRecordingWaveDevice device;
  TFakeErrorBox errorBox;
  TScriptedFileDialog openInstrument{InstrumentOpenFilter};
  TScriptedFileDialog saveInstrument{InstrumentSaveFilter};
  TScriptedFileDialog saveSample{SampleFilter};
  TScriptedSaveQuestion saveQuestion;
  TProgram program{device, errorBox, {openInstrument, saveInstrument, saveSample}, saveQuestion};
  TMainForm& form = program.App.MainForm;
  TEngine& engine = program.App.Engine;
};
