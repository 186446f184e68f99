#pragma once
// Qt widgets as views of the control models. A user's move goes into the model, which
// runs its handler once; a model's change moves the widget with its signals blocked, so
// nothing runs twice. Enabled state, visibility and hint (as tool tip) follow the model.
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QScrollBar>
#include <string>

#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/ProgressForm.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class QWidget;
class TErrorDisplay;

// The desktop's sans-serif font at a pixel size, semi-condensed.
QFont SansFont(int pixels, bool bold = false, bool italic = false);

// Model text (8-bit characters) to and from Qt.
QString ToQt(const std::string& text);
std::string FromQt(const QString& text);

// A label placed by its anchor: AutoSize grows from the top-left corner, Centre keeps the
// centre of the anchor box (a longer text grows both ways, but never left of the box, where
// a neighbouring label may stand), Right keeps its right edge.
class TAutoLabel : public QLabel {
 public:
  enum TPlacing { AutoSize, Centre, Right };
  TAutoLabel(QWidget* parent, const QRect& anchor, TPlacing placing, const QFont& font);
  void Fit();  // places the label for its current text

 private:
  QRect anchor_;
  TPlacing placing_;
};

// A horizontal scroll bar that takes the keyboard focus, shows it with a focus frame and
// steps the usual way round: Left and Up decrease, Right and Down increase (Qt's own
// scroll bar turns them over).
class THorizontalBar : public QScrollBar {
 public:
  explicit THorizontalBar(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

// A push button that marks the focus with a frame inside its face, so that the focused
// button stands out also where the style draws the default button and the focused one alike.
class TFocusButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

void BindControl(TControl& model, QWidget* widget);  // enabled, visible, hint
void BindLabel(TLabel& model, QLabel* label);
void BindScrollBar(TScrollBar& model, QScrollBar* bar, TErrorDisplay& errors);
void BindRadioGroup(TRadioGroup& model, QWidget* box, QButtonGroup* buttons, TErrorDisplay& errors);
void BindTabs(TRadioGroup& model, QTabWidget* tabs, TErrorDisplay& errors);
void BindCheckBox(TCheckBox& model, QCheckBox* box, TErrorDisplay& errors);
void BindEditBox(TEditBox& model, QLineEdit* edit, TErrorDisplay& errors);
void BindButton(TButton& model, QPushButton* button, TErrorDisplay& errors);
void BindGauge(TGauge& model, QProgressBar* gauge);  // repaints at once
// The checked mark, enabled state and visibility of a checkable menu item.
void BindMenuCheck(TCheckBox& model, QAction* action);

// A window following its form: caption; Show centres and shows a hidden window, or only
// raises a visible one; Hide hides it. With modifiedMark the title carries Qt's "[*]",
// shown as "*" while the window is marked modified.
void BindForm(TForm& model, QWidget* window, bool modifiedMark = false);
void CentreOnScreen(QWidget* window);
// Lets the style show the focus mark from the start, not only once the keyboard has moved it.
void ShowFocusMarks(QWidget* window);
