/*
 * Builds the synthesizer setup dialog: a tab control with empty pages, a framed panel over it
 * holding the filter radio group, a wrapping label and a checkbox, and the Done and Cancel
 * buttons, each widget bound to its form field.
 */
#include "ui/qt/SetupDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>

#include "ui/qt/ControlViews.h"
#include "ui/qt/RadioGroupBox.h"

TSetupDialog::TSetupDialog(TSetupWobbletroneForm& form, TErrorDisplay& errors, QWidget* parent)
    : TDialogWindow(form, parent, "SetupWobbletroneForm", 318, 197) {
  const QFont plain = SansFont(11);

  auto* tabs = new QTabWidget(this);
  tabs->setObjectName("FilterTab");
  tabs->setGeometry(1, 3, 316, 163);
  for (const std::string& item : form.FilterTab.Items()) tabs->addTab(new QWidget, ToQt(item));  // pages stay empty

  auto* panel = new QFrame(tabs);
  panel->setObjectName("Panel1");
  panel->setGeometry(6, 27, 304, 130);
  panel->setFrameStyle(QFrame::Box | QFrame::Plain);
  panel->setLineWidth(1);
  // raise puts the panel above the tab widget's other children, so the empty pages do not cover
  // it.
  panel->raise();
  BindControl(form.Panel1, panel);
  BindTabs(form.FilterTab, tabs, errors);

  // The radio group is a child of the panel, so its bounds are measured from the panel's corner.
  auto* filter = new TRadioGroupBox(form.FilterRG, errors, panel, {6, 3, 142, 98}, plain);
  filter->setObjectName("FilterRG");

  auto* label1 = new QLabel(panel);
  label1->setObjectName("Label1");
  label1->setFont(plain);
  label1->setWordWrap(true);
  label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Width 144: the panel's 304 less the label's left edge of 154 and a 6-pixel margin.
  label1->setGeometry(154, 10, 304 - 154 - 6, 60);
  BindLabel(form.Label1, label1);

  auto* sync = new QCheckBox(panel);
  sync->setObjectName("SynFilter");
  sync->setGeometry(6, 105, 166, 17);
  // One pixel smaller than the dialog's font: the caption fills the box to the last pixel in
  // the font the layout was made for.
  sync->setFont(SansFont(10));
  BindCheckBox(form.SynFilter, sync, errors);

  auto* done = new TFocusButton(this);
  done->setObjectName("Done");
  done->setGeometry(3, 171, 148, 23);
  done->setDefault(true);
  BindButton(form.Done, done, errors);

  auto* cancel = new TFocusButton(this);
  cancel->setObjectName("Cancel");
  cancel->setGeometry(165, 171, 148, 23);
  BindButton(form.Cancel, cancel, errors);
  tabs->setFocus();  // the first control of the dialog
}
