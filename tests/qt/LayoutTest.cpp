// The layout of the three working windows against the fonts and style actually in use: every
// control's text fits its box, no two texts run into each other, and no control sits on a
// group's title or frame line.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <optional>
#include <vector>

#include "QtFakes.h"

namespace {

// Where a control draws its text, in its window's coordinates: the line box that the text
// advances through, the ink that its glyphs cover (italics lean beyond the line box), and
// the space that the control gives it.
struct TTextBox {
  QString Name;
  QRect Line;
  QRect Ink;
  QRect Space;
  QRect Widget;
};

QString NameOf(const QWidget* widget) {
  return widget->objectName().isEmpty() ? widget->parentWidget()->objectName() + "/" + widget->metaObject()->className()
                                        : widget->objectName();
}

QRect TitleOf(const QGroupBox* box) {
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.textAlignment = box->alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

// The text box of a control that shows text, if it shows any.
std::optional<TTextBox> TextOf(QWidget* widget, QWidget* window) {
  const QFontMetrics metrics(widget->font());
  const QPoint origin = widget->mapTo(window, QPoint(0, 0));
  auto box = [&](const QRect& space, int alignment, const QString& text) -> std::optional<TTextBox> {
    if (text.isEmpty()) return std::nullopt;
    const QRect line = metrics.boundingRect(space, alignment, text);
    QRect ink = line;
    if (!(alignment & Qt::TextWordWrap)) {
      // One line: the glyphs' own extent around the pen, which starts at the line's left
      // and stands on the baseline.
      QString shown = text;
      shown.remove('&');
      const QRect glyphs = metrics.tightBoundingRect(shown);
      ink = glyphs.translated(line.left(), line.top() + metrics.ascent());
    }
    return TTextBox{NameOf(widget), line.translated(origin), ink.translated(origin), space.translated(origin),
                    QRect(origin, widget->size())};
  };
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    const int wrap = label->wordWrap() ? Qt::TextWordWrap : 0;
    return box(label->contentsRect(), static_cast<int>(label->alignment()) | wrap, label->text());
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QStyle::SubElement contents = qobject_cast<QCheckBox*>(button)      ? QStyle::SE_CheckBoxContents
                                        : qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonContents
                                                                              : QStyle::SE_PushButtonContents;
    const QRect space = button->style()->subElementRect(contents, &option, button);
    const int alignment = qobject_cast<QPushButton*>(button) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    return box(space, alignment | Qt::TextShowMnemonic, button->text());
  }
  if (auto* group = qobject_cast<QGroupBox*>(widget))
    return box(TitleOf(group), Qt::AlignLeft | Qt::AlignTop, group->title());
  if (auto* gauge = qobject_cast<QProgressBar*>(widget)) return box(gauge->rect(), Qt::AlignCenter, "100%");
  return std::nullopt;
}

std::vector<TTextBox> TextsOf(QWidget* window) {
  std::vector<TTextBox> texts;
  for (QWidget* widget : window->findChildren<QWidget*>())
    if (widget->isVisibleTo(window))
      if (auto text = TextOf(widget, window)) texts.push_back(*text);
  return texts;
}

std::string Text(const QRect& r) {
  return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Every text advances within its space and inks within its control, its glyphs within the
// space's height; between the ink of any two texts there is at least one pixel of air.
std::string TextFaults(QWidget* window) {
  std::string faults;
  const std::vector<TTextBox> texts = TextsOf(window);
  for (const TTextBox& t : texts) {
    const bool across = t.Line.left() >= t.Space.left() && t.Line.right() <= t.Space.right();
    const bool down = t.Ink.top() >= t.Space.top() && t.Ink.bottom() <= t.Space.bottom();
    if (!across || !down || !t.Widget.contains(t.Ink))
      faults += t.Name.toStdString() + " text " + Text(t.Line) + " ink " + Text(t.Ink) + " outside " + Text(t.Space) +
                "; ";
  }
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (texts[i].Ink.adjusted(-1, -1, 1, 1).intersects(texts[j].Ink))
        faults += texts[i].Name.toStdString() + " " + Text(texts[i].Ink) + " runs into " + texts[j].Name.toStdString() +
                  " " + Text(texts[j].Ink) + "; ";
  return faults;
}

// The lines of a group's frame as drawn: the group alone, without its controls, scanned from
// each side in a column or row clear of the title for the first pixel that differs from
// the background, then on for as long as the line lasts.
struct TFrameLines {
  int Left, Top, Right, Bottom;  // the innermost row or column of each line
};

TFrameLines FrameLinesOf(QGroupBox* group) {
  QImage image(group->size(), QImage::Format_RGB32);
  image.fill(group->palette().color(QPalette::Window));
  group->render(&image, {}, {}, QWidget::DrawWindowBackground);
  const int w = image.width(), h = image.height(), x = w - 10, y = h / 2;
  const QRgb outside = image.pixel(x, 0), inside = image.pixel(x, h / 2);
  auto scan = [&](int from, int step, auto pixelAt) {
    int i = from;
    while (pixelAt(i) == outside && i != from + step * (step > 0 ? h : w) / 2) i += step;
    while (pixelAt(i + step) != inside && pixelAt(i + step) != outside) i += step;
    return i;
  };
  return {scan(0, 1, [&](int i) { return image.pixel(i, y); }), scan(0, 1, [&](int i) { return image.pixel(x, i); }),
          scan(w - 1, -1, [&](int i) { return image.pixel(i, y); }),
          scan(h - 1, -1, [&](int i) { return image.pixel(x, i); })};
}

// No control of a group on its title or its frame lines.
std::string GroupFaults(QWidget* window) {
  std::string faults;
  for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
    if (!group->isVisibleTo(window)) continue;
    const TFrameLines lines = FrameLinesOf(group);
    const QRect inside(QPoint(lines.Left + 1, lines.Top + 1), QPoint(lines.Right - 1, lines.Bottom - 1));
    const QRect title = TitleOf(group);
    for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isVisibleTo(window)) continue;
      if (child->geometry().intersects(title) || !inside.contains(child->geometry()))
        faults += NameOf(child).toStdString() + " " + Text(child->geometry()) + " on the lines of " +
                  group->objectName().toStdString() + ", inside " + Text(inside) + " title " + Text(title) + "; ";
    }
  }
  return faults;
}

}  // namespace

TEST_F(ProgramTest, EveryTextFitsAndNoControlSitsOnAGroupsLines) {
  program.App.SettingsForm.Show();
  program.App.SetupWobbletroneForm.Show();
  struct {
    const char* window;
    QWidget* widget;
  } windows[] = {{"main window", program.MainWindow.centralWidget()},
                 {"settings", &program.SettingsDialog},
                 {"setup", &program.SetupDialog}};
  for (const auto& w : windows) {
    EXPECT_GE(TextsOf(w.widget).size(), 5u) << w.window;
    EXPECT_EQ(TextFaults(w.widget), "") << w.window;
    EXPECT_EQ(GroupFaults(w.widget), "") << w.window;
  }
}
