/*
 * Builds a captioned group box with one radio button per model item, each in an equal row below
 * the caption, and binds the exclusive button group to the model.
 */
#include "ui/qt/RadioGroupBox.h"

#include <QFontMetrics>

#include "ui/qt/ControlViews.h"
#include "ui/qt/GroupBoxStyle.h"

TRadioGroupBox::TRadioGroupBox(TRadioGroup& model, TErrorDisplay& errors, QWidget* parent, const QRect& bounds,
                               const QFont& font)
    : QGroupBox(ToQt(model.Caption()), parent) {
  UseClassicFrame(this);
  setFont(font);
  setGeometry(bounds);
  const int count = static_cast<int>(model.Items().size());
  // The rows share the height below the caption; what does not divide evenly is split
  // above and below them.
  const int captionHeight = QFontMetrics(font).height();
  // Example: 98 high with a 17-pixel caption leaves 76; three items give rows of 25, and the
  // leftover 1 halves to 0, so the first row starts at 18.
  const int free = bounds.height() - captionHeight - 5;
  // With no items both the row height and the leftover are 0, so nothing is divided by zero.
  const int rowHeight = count > 0 ? free / count : 0;
  const int top = captionHeight + 1 + (count > 0 ? free % count : 0) / 2;
  for (int i = 0; i < count; ++i) {
    auto* button = new QRadioButton(ToQt(model.Items()[static_cast<size_t>(i)]), this);
    button->setFont(font);
    button->setGeometry(8, top + i * rowHeight, bounds.width() - 10, rowHeight);
    group_.addButton(button, i);
    buttons_.push_back(button);
  }
  group_.setExclusive(true);
  BindRadioGroup(model, this, &group_, errors);
}
