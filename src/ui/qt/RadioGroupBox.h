#pragma once
// TRadioGroupBox: a captioned group box holding one radio button an item, stacked
// evenly below the caption, bound to a TRadioGroup model.
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <vector>

#include "ui/Controls.h"

class TErrorDisplay;

class TRadioGroupBox : public QGroupBox {
 public:
  TRadioGroupBox(TRadioGroup& model, TErrorDisplay& errors, QWidget* parent, const QRect& bounds,
                 const QFont& font);
  QRadioButton* Item(int index) const { return buttons_.at(static_cast<size_t>(index)); }
  int Count() const { return static_cast<int>(buttons_.size()); }

 private:
  QButtonGroup group_;
  std::vector<QRadioButton*> buttons_;
};
