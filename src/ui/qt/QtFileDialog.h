#pragma once
// TQtFileDialog: Qt's file dialog behind TFileDialog. The user may type any name; a
// chosen file is replaced without a question.
#include <QStringList>

#include "ui/FileDialog.h"

class QWidget;

enum class TFileDialogKind { Open, Save };

class TQtFileDialog : public TFileDialog {
 public:
  TQtFileDialog(TFileDialogKind kind, std::string filter) : TFileDialog(std::move(filter)), kind_(kind) {}
  bool Execute() override;
  QWidget* Parent = nullptr;  // the dialog is centred on it

 private:
  TFileDialogKind kind_;
};

// "text|pattern|text|pattern" as Qt name filters, "text (patterns)", in the same order.
QStringList QtNameFilters(const std::string& filter);
