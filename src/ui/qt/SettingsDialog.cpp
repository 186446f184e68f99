/*
 * Builds the instrument settings dialog: each widget is placed at a fixed position, named after
 * its form field and bound to that field, and then the tab order and starting focus are set.
 */
#include "ui/qt/SettingsDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "ui/qt/ControlViews.h"

TSettingsDialog::TSettingsDialog(TSettingsForm& form, TErrorDisplay& errors, QWidget* parent)
    : TDialogWindow(form, parent, "SettingsForm", 278, 129) {
  const QFont plain = SansFont(11);
  const QFont bold = SansFont(11, true);

  // The two caption labels size themselves in bold; only Label3 is plain and centred.
  auto* label2 = new TAutoLabel(this, {3, 3, 100, 13}, TAutoLabel::AutoSize, bold);
  label2->setObjectName("Label2");
  BindLabel(form.Label2, label2);

  auto* name = new QLineEdit(this);
  name->setObjectName("InstrNameEB");
  name->setGeometry(3, 21, 268, 21);
  BindEditBox(form.InstrNameEB, name, errors);

  auto* label1 = new TAutoLabel(this, {3, 48, 107, 13}, TAutoLabel::AutoSize, bold);
  label1->setObjectName("Label1");
  BindLabel(form.Label1, label1);

  auto* length = new THorizontalBar(this);
  length->setObjectName("ISLenSB");
  length->setGeometry(3, 66, 271, 14);
  BindScrollBar(form.ISLenSB, length, errors);

  auto* label3 = new TAutoLabel(this, {114, 84, 47, 13}, TAutoLabel::Centre, plain);
  label3->setObjectName("Label3");
  BindLabel(form.Label3, label3);

  auto* done = new TFocusButton(this);
  done->setObjectName("Done");
  done->setGeometry(3, 102, 133, 23);
  done->setDefault(true);
  BindButton(form.Done, done, errors);

  auto* cancel = new TFocusButton(this);
  cancel->setObjectName("Cancel");
  cancel->setGeometry(141, 102, 133, 23);
  BindButton(form.Cancel, cancel, errors);

  // Tab runs Done, Cancel, the length bar, then the name box, not in the top-down order of
  // placement; focus starts on Done.
  setTabOrder(done, cancel);
  setTabOrder(cancel, length);
  setTabOrder(length, name);
  done->setFocus();
}
