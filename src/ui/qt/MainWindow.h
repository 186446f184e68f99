#pragma once
// TMainWindow: the main window's widgets over TMainForm, at the bounds of its controls,
// with the menu, the sunken panel holding the paint box, and the window's close.
// Every widget and menu action carries its control's name as object name.
#include <QMainWindow>

#include "ui/Application.h"
#include "ui/FileDialog.h"

class TErrorDisplay;
class TPaintBoxWidget;

// The three file dialogs of the menu commands.
struct TFileDialogs {
  TFileDialog& OpenInstrument;
  TFileDialog& SaveInstrument;
  TFileDialog& SaveSample;
};

// The client area below the menu bar.
constexpr int MainClientWidth = 529;
constexpr int MainClientHeight = 406;

class TMainWindow : public QMainWindow {
 public:
  TMainWindow(TWobbletrone& app, TErrorDisplay& errors, TFileDialogs files);
  ~TMainWindow() override;
  TPaintBoxWidget& PaintBox() { return *paintBox_; }

 protected:
  void closeEvent(QCloseEvent* event) override;  // FormClose, once

 private:
  void BuildControls(QWidget* client);
  void BuildMenu();

  TWobbletrone& app_;
  TMainForm& form_;
  TErrorDisplay& errors_;
  TFileDialogs files_;
  TPaintBoxWidget* paintBox_ = nullptr;
  bool closed_ = false;
};
