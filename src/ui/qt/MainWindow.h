#pragma once
// TMainWindow: the main window's widgets over TMainForm, at the bounds of its controls,
// with the menu, the sunken panel holding the paint box, and the window's close.
// Every widget and menu action carries its control's name as object name.
#include <QMainWindow>

#include "ui/Application.h"
#include "ui/FileDialog.h"

class QMimeData;
class TErrorDisplay;
class TPaintBoxWidget;

// The three file dialogs of the menu commands.
struct TFileDialogs {
  TFileDialog& OpenInstrument;
  TFileDialog& SaveInstrument;
  TFileDialog& SaveSample;
};

// The path of the one local .WBT file the data holds; empty for anything else.
std::string DroppedInstrument(const QMimeData& data);

// The client area below the menu bar.
constexpr int MainClientWidth = 529;
constexpr int MainClientHeight = 406;

class TMainWindow : public QMainWindow {
 public:
  TMainWindow(TWobbletrone& app, TErrorDisplay& errors, TFileDialogs files);
  ~TMainWindow() override;
  TPaintBoxWidget& PaintBox() { return *paintBox_; }
  // Opens an instrument as Open Instrument does once this name is confirmed; a failure
  // shows in the message box. For the file on the command line and a dropped one.
  void OpenInstrumentNamed(const std::string& FileName);

 protected:
  void closeEvent(QCloseEvent* event) override;  // FormClose, once
  void dragEnterEvent(QDragEnterEvent* event) override;  // takes one .WBT file, nothing else
  void dropEvent(QDropEvent* event) override;            // opens it once the drop is over

 private:
  void BuildControls(QWidget* client);
  void BuildMenu();
  void FillRecentMenu(QMenu* menu);  // the remembered instruments, then "Clear Menu"
  void BuildExamplesMenu(QMenu* file);  // File > Examples, by name; disabled when none are found

  TWobbletrone& app_;
  TMainForm& form_;
  TErrorDisplay& errors_;
  TFileDialogs files_;
  TPaintBoxWidget* paintBox_ = nullptr;
  bool closed_ = false;
};
