/*
 * Draws plain group boxes the classic way through a proxy style, leaving checkable groups and all
 * other controls to the application's style. subControlRect lays out title, frame and contents
 * from the title's text size; drawComplexControl draws the frame clipped around the title, then
 * the title in the window text colour unless the option gives its own. UseClassicFrame hands out
 * one shared style object.
 */
#include "ui/qt/GroupBoxStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace {

// A plain group: a checkable one keeps the application style's look.
const QStyleOptionGroupBox* PlainGroup(QStyle::ComplexControl control, const QStyleOptionComplex* option) {
  const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  // Null means the base style handles it: another control, a missing group option, or a checkable
  // group.
  if (control != QStyle::CC_GroupBox || !group || group->subControls.testFlag(QStyle::SC_GroupBoxCheckBox))
    return nullptr;
  return group;
}

}  // namespace

QRect TGroupBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                     const QWidget* widget) const {
  const QStyleOptionGroupBox* group = PlainGroup(control, option);
  if (!group) return QProxyStyle::subControlRect(control, option, part, widget);
  const QRect box = group->rect;
  // The title is measured with mnemonic handling, so an ampersand marking a shortcut adds no
  // width.
  const QSize title = group->text.isEmpty() ? QSize() : group->fontMetrics.size(Qt::TextShowMnemonic, group->text);
  switch (part) {
    case SC_GroupBoxLabel:
      return group->text.isEmpty() ? QRect() : QRect(box.topLeft() + QPoint(TitleIndent, 0), title);
    case SC_GroupBoxFrame:
      // The frame starts half a title height down, so its top line crosses the title's middle: a
      // 14-pixel title puts the frame's top at 7.
      return box.adjusted(0, title.height() / 2, 0, 0);
    case SC_GroupBoxContents:
      // Contents start below the whole title with 2-pixel margins; without a title the top margin
      // is also 2.
      return box.adjusted(2, std::max(title.height(), 2), -2, -2);
    default:
      return QProxyStyle::subControlRect(control, option, part, widget);
  }
}

void TGroupBoxStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const {
  const QStyleOptionGroupBox* group = PlainGroup(control, option);
  if (!group) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const QRect title = subControlRect(control, option, SC_GroupBoxLabel, widget);
  if (group->subControls.testFlag(SC_GroupBoxFrame)) {
    painter->save();
    // The clip region leaves out the title rectangle, which breaks the frame line behind the text.
    painter->setClipRegion(QRegion(group->rect).subtracted(title));
    // An etched line: a shadow line with a light line inside it.
    qDrawShadeRect(painter, subControlRect(control, option, SC_GroupBoxFrame, widget), group->palette, true, 1, 0);
    painter->restore();
  }
  if (group->subControls.testFlag(SC_GroupBoxLabel) && !title.isEmpty()) {
    painter->save();
    painter->setPen(group->textColor.isValid() ? group->textColor : group->palette.color(QPalette::WindowText));
    proxy()->drawItemText(painter, title, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, group->palette,
                          group->state.testFlag(State_Enabled), group->text, QPalette::NoRole);
    painter->restore();
  }
}

void UseClassicFrame(QGroupBox* box) {
  // QPointer becomes null if the style is ever deleted, and a new one is then made.
  static QPointer<TGroupBoxStyle> style;
  if (!style) {
    style = new TGroupBoxStyle;
    style->setParent(qApp);  // lives as long as the application's widgets
  }
  box->setStyle(style);
}
