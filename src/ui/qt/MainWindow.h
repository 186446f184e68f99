#pragma once
// TMainWindow: the main window's widgets over TMainForm, at the bounds of its controls,
// with the menu, the sunken panel holding the paint box, and the window's close.
// Every widget and menu action carries its control's name as object name.
#include <QKeySequence>
#include <QMainWindow>
#include <functional>

#include "ui/Application.h"
#include "ui/FileDialog.h"

class QMenu;
class QMimeData;
class TCheckBox;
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
  void closeEvent(QCloseEvent* event) override;  // FormCloseQuery, then FormClose once
  void dragEnterEvent(QDragEnterEvent* event) override;  // takes one .WBT file, nothing else
  void dropEvent(QDropEvent* event) override;            // opens it once the drop is over
  // Keys that no control took: the tracker keys play notes (by their scan code).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls(QWidget* client);
  // The menu bar, one menu after the other: File, Edit, Options, Play, About.
  void BuildMenu();
  void BuildFileMenu();
  void BuildEditMenu();
  void BuildOptionsMenu();
  void BuildPlayMenu();
  void BuildAboutMenu();
  QMenu* AddMenu(const char* name, const char* caption);
  // An item named after its control; the handler runs through the error display (none: inert).
  QAction* AddItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut,
                   std::function<void()> handler);
  // A checkable item whose mark follows the model; the handler changes the model.
  QAction* AddCheckItem(QMenu* menu, const char* name, TCheckBox& model, std::function<void()> handler);
  void AddSeparator(QMenu* menu, const char* name);
  void FillRecentMenu(QMenu* menu);  // the remembered instruments, then "Clear Menu"
  void BuildExamplesMenu(QMenu* file);  // File > Examples, by name; disabled when none are found

  TWobbletrone& app_;
  TMainForm& form_;
  TErrorDisplay& errors_;
  TFileDialogs files_;
  TPaintBoxWidget* paintBox_ = nullptr;
  bool closed_ = false;
};
