/*
 * Builds the main window from the main form's models: controls sit at fixed pixel positions and
 * are bound to their models, menu items call the form's Click handlers through the error display,
 * and the paint box widget is handed to the shared wave form display. Key presses go first to the
 * form's NoteKeyDown; one dropped instrument file, a recent entry or an example opens through the
 * form. Closing asks FormCloseQuery once, runs FormClose and hides the form, and is put off while
 * a render runs.
 */
#include "ui/qt/MainWindow.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <qdrawutil.h>

#include "ui/Examples.h"
#include "ui/FileHistory.h"
#include "ui/qt/ControlViews.h"
#include "ui/qt/ErrorDisplay.h"
#include "ui/qt/GroupBoxStyle.h"
#include "ui/qt/PaintBoxWidget.h"
#include "ui/qt/RadioGroupBox.h"

namespace {

// The panel around the paint box: a raised outer bevel, two pixels of border, a lowered inner bevel.
class TBevelPanel : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The raised outer bevel uses the full rectangle; the lowered inner one starts 3 pixels in,
    // leaving a 2-pixel border between them.
    qDrawShadePanel(&painter, rect(), palette(), false, 1);
    qDrawShadePanel(&painter, rect().adjusted(3, 3, -3, -3), palette(), true, 1);
  }
};

template <class TWidget>
TWidget* Named(TWidget* widget, const char* name, const QRect& bounds) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(bounds);
  return widget;
}

// Each helper creates the widget as a child, so Qt owns it, then names, places and binds it.
QScrollBar* MakeBar(TScrollBar& model, QWidget* parent, const char* name, const QRect& bounds,
                    TErrorDisplay& errors) {
  auto* bar = Named(new THorizontalBar(parent), name, bounds);
  BindScrollBar(model, bar, errors);
  return bar;
}

TAutoLabel* MakeLabel(TLabel& model, QWidget* parent, const char* name, const QRect& anchor, const QFont& font,
                      TAutoLabel::TPlacing placing = TAutoLabel::AutoSize) {
  auto* label = new TAutoLabel(parent, anchor, placing, font);
  label->setObjectName(QString::fromLatin1(name));
  BindLabel(model, label);
  return label;
}

QPushButton* MakeButton(TButton& model, QWidget* parent, const char* name, const QRect& bounds,
                        const QFont& font, TErrorDisplay& errors) {
  auto* button = Named(new TFocusButton(parent), name, bounds);
  button->setFont(font);
  button->setAutoDefault(false);
  BindButton(model, button, errors);
  return button;
}

QCheckBox* MakeCheckBox(TCheckBox& model, QWidget* parent, const char* name, const QRect& bounds,
                        TErrorDisplay& errors) {
  auto* box = Named(new QCheckBox(parent), name, bounds);
  BindCheckBox(model, box, errors);
  return box;
}

}  // namespace

TMainWindow::TMainWindow(TWobbletrone& app, TErrorDisplay& errors, TFileDialogs files)
    : app_(app), form_(app.MainForm), errors_(errors), files_(files) {
  setObjectName("MainForm");
  setFont(SansFont(11));
  auto* client = new QWidget(this);
  client->setObjectName("Client");
  // The client has a fixed size and its controls fixed positions, so the layout never reflows.
  client->setFixedSize(MainClientWidth, MainClientHeight);
  setCentralWidget(client);
  BuildControls(client);
  BuildMenu();
  setAcceptDrops(true);  // one instrument file dropped anywhere on the window opens it
  // Bound with the modified mark, so the title carries "[*]" and shows "*" once the edit menu's
  // follow closure calls setWindowModified.
  BindForm(form_, this, true);
  // Fixed after the menu exists, so the size hint includes the menu bar and the window cannot be
  // resized.
  setFixedSize(sizeHint());
  ShowFocusMarks(this);
}

// The display is cut off from the paint box before the child widgets are destroyed, so no later
// redraw reaches a deleted widget.
TMainWindow::~TMainWindow() { app_.Display.SetPaintBox(nullptr); }

void TMainWindow::BuildControls(QWidget* client) {
  const QFont plain = SansFont(11);
  const QFont bold = SansFont(11, true);
  TMainForm& f = form_;
  TErrorDisplay& e = errors_;

  auto* oscGroup = new TRadioGroupBox(f.OscRGroup, e, client, {0, 0, 169, 136}, plain);
  oscGroup->setObjectName("OscRGroup");

  auto* sweep = Named(new QGroupBox(" Sweep: ", client), "SweepGB", {171, 0, 184, 136});
  UseClassicFrame(sweep);
  // A zero-sized anchor lets an AutoSize label grow from its top-left corner to fit its text.
  MakeLabel(f.Label10, sweep, "Label10", {6, 18, 0, 0}, plain);
  auto* sweepBgn = MakeBar(f.SweepBgnSB, sweep, "SweepBgnSB", {6, 33, 121, 14}, e);
  MakeLabel(f.Label11, sweep, "Label11", {132, 33, 0, 0}, plain);
  MakeLabel(f.Label13, sweep, "Label13", {6, 51, 0, 0}, plain);
  auto* sweepEnd = MakeBar(f.SweepEndSB, sweep, "SweepEndSB", {6, 66, 121, 14}, e);
  MakeLabel(f.Label12, sweep, "Label12", {132, 66, 0, 0}, plain);
  MakeLabel(f.Label14, sweep, "Label14", {6, 84, 0, 0}, plain);
  auto* sweepTime = MakeBar(f.SweepTimeSB, sweep, "SweepTimeSB", {6, 99, 172, 14}, e);
  MakeLabel(f.Label15, sweep, "Label15", {72, 117, 47, 13}, plain, TAutoLabel::Centre);

  auto* lfoGroup = new TRadioGroupBox(f.LFORGroup, e, client, {357, 0, 169, 136}, plain);
  lfoGroup->setObjectName("LFORGroup");

  MakeLabel(f.Label7, client, "Label7", {3, 138, 0, 0}, bold);
  auto* amp1 = MakeBar(f.Amp1SB, client, "Amp1SB", {1, 153, 169, 14}, e);
  auto* amp2 = MakeBar(f.Amp2SB, client, "Amp2SB", {1, 171, 169, 14}, e);
  MakeLabel(f.Label6, client, "Label6", {171, 152, 7, 29}, SansFont(24), TAutoLabel::Centre);
  auto* lock = MakeCheckBox(f.ALockBox, client, "ALockBox", {180, 161, 16, 17}, e);
  MakeLabel(f.Label8, client, "Label8", {360, 138, 0, 0}, bold);
  auto* lfoFreq = MakeBar(f.LFOFreqSB, client, "LFOFreqSB", {357, 153, 169, 14}, e);
  MakeLabel(f.Label9, client, "Label9", {360, 171, 0, 0}, bold);
  auto* lfoPow = MakeBar(f.LFOPowSB, client, "LFOPowSB", {357, 186, 169, 14}, e);

  auto* envelope = MakeCheckBox(f.VEnvCB, client, "VEnvCB", {3, 192, 112, 17}, e);
  MakeLabel(f.Label16, client, "Label16", {117, 193, 0, 0}, plain);
  auto* attack = MakeBar(f.AttackSB, client, "AttackSB", {3, 213, 121, 14}, e);
  auto* decay = MakeBar(f.DecaySB, client, "DecaySB", {129, 213, 226, 14}, e);
  auto* instruSet = MakeButton(f.InstruSet, client, "InstruSet", {375, 210, 130, 23}, plain, e);

  const QFont groupFont = SansFont(13, true, true);
  const QFont minusFont = SansFont(13);
  auto* note = Named(new QGroupBox(" Instrument Note ", client), "NoteGBox", {0, 234, 232, 61});
  note->setFont(groupFont);
  UseClassicFrame(note);
  MakeLabel(f.Label3, note, "Label3", {3, 27, 0, 0}, plain);
  auto* incNote = MakeButton(f.IncNote, note, "IncNote", {33, 18, 19, 16}, groupFont, e);
  auto* decNote = MakeButton(f.DecNote, note, "DecNote", {33, 36, 19, 16}, minusFont, e);
  MakeLabel(f.Label4, note, "Label4", {60, 27, 0, 0}, plain);
  auto* incOctave = MakeButton(f.IncOctave, note, "IncOctave", {102, 18, 19, 16}, groupFont, e);
  auto* decOctave = MakeButton(f.DecOctave, note, "DecOctave", {102, 36, 19, 16}, minusFont, e);
  // Set a little tighter: in the substituted font "Current Note:" would reach the note itself.
  QFont tight = plain;
  tight.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
  MakeLabel(f.Label1, note, "Label1", {126, 27, 0, 0}, tight);
  auto* instrNote = MakeLabel(f.InstrNote, note, "InstrNote", {192, 26, 24, 17}, SansFont(15, true, true),
                              TAutoLabel::Centre);
  // The palette is copied from the label, so only the text colour changes.
  QPalette blue = instrNote->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  instrNote->setPalette(blue);

  auto* preview = MakeButton(f.Preview, client, "Preview", {234, 243, 91, 52}, plain, e);
  MakeLabel(f.Label5, client, "Label5", {330, 234, 0, 0}, bold);
  auto* filter = MakeBar(f.FilterSB, client, "FilterSB", {330, 249, 193, 14}, e);
  MakeLabel(f.Label2, client, "Label2", {330, 264, 0, 0}, bold);
  auto* overdrive = MakeBar(f.OverdriveSB, client, "OverdriveSB", {330, 279, 193, 14}, e);

  auto* panel = Named(new TBevelPanel(client), "Panel1", {0, 297, 526, 106});
  // The 518 x 98 paint box sits 4 pixels inside the 526 x 106 panel, within both bevels; it paints
  // from the display's bitmap.
  paintBox_ = Named(new TPaintBoxWidget(app_.Display.Bitmap(), panel), "PaintBox", {4, 4, 518, 98});
  BindControl(f.PaintBox, paintBox_);
  // From here on the display's redraws and FormPaint copy the picture into this widget.
  app_.Display.SetPaintBox(paintBox_);

  // Keyboard focus order.
  std::vector<QWidget*> order{incNote, decNote, decOctave, incOctave};
  for (int i = 0; i < oscGroup->Count(); ++i) order.push_back(oscGroup->Item(i));
  for (int i = 0; i < lfoGroup->Count(); ++i) order.push_back(lfoGroup->Item(i));
  for (QWidget* w : {static_cast<QWidget*>(lfoFreq), static_cast<QWidget*>(lfoPow), static_cast<QWidget*>(preview),
                     static_cast<QWidget*>(filter), static_cast<QWidget*>(overdrive), static_cast<QWidget*>(amp1),
                     static_cast<QWidget*>(amp2), static_cast<QWidget*>(lock), static_cast<QWidget*>(sweepBgn),
                     static_cast<QWidget*>(sweepEnd), static_cast<QWidget*>(sweepTime),
                     static_cast<QWidget*>(envelope), static_cast<QWidget*>(attack), static_cast<QWidget*>(decay),
                     static_cast<QWidget*>(instruSet)})
    order.push_back(w);
  // Each widget is chained to the one before it, giving the tab order in vector order.
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  order.front()->setFocus();  // taken when the window first becomes active
}

QMenu* TMainWindow::AddMenu(const char* name, const char* caption) {
  QMenu* menu = menuBar()->addMenu(QString::fromLatin1(caption));
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

QAction* TMainWindow::AddItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut,
                              std::function<void()> handler) {
  QAction* action = menu->addAction(QString::fromLatin1(caption));
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(shortcut);
  // A null handler leaves the item unconnected, so choosing it does nothing.
  if (handler) connect(action, &QAction::triggered, this, [this, handler] { errors_.Run(handler); });
  return action;
}

QAction* TMainWindow::AddCheckItem(QMenu* menu, const char* name, TCheckBox& model, std::function<void()> handler) {
  // The check item's caption is read from the model once, when the item is made.
  QAction* action = AddItem(menu, name, model.Caption().c_str(), {}, std::move(handler));
  action->setCheckable(true);
  BindMenuCheck(model, action);
  return action;
}

void TMainWindow::AddSeparator(QMenu* menu, const char* name) {
  menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

void TMainWindow::BuildMenu() {
  BuildFileMenu();
  BuildEditMenu();
  BuildOptionsMenu();
  BuildPlayMenu();
  BuildAboutMenu();
}

void TMainWindow::BuildFileMenu() {
  // A copy is captured by each item's closure.
  TFileDialogs files = files_;
  QMenu* file = AddMenu("File1", "&File");
  AddItem(file, "NewInstrument1", "&New Instrument...", QKeySequence("Ctrl+N"), [this] { form_.NewInstrument1Click(); });
  AddItem(file, "LoadInstrument1", "&Open Instrument...", QKeySequence("Ctrl+O"),
          [this, files] { form_.LoadInstrument1Click(files.OpenInstrument); });
  QMenu* recent = file->addMenu("Open &Recent");
  recent->setObjectName("OpenRecent1");
  recent->setToolTipsVisible(true);
  // The list is rebuilt each time the submenu opens, and once now so it has entries before first
  // being opened.
  connect(recent, &QMenu::aboutToShow, this, [this, recent] { FillRecentMenu(recent); });
  FillRecentMenu(recent);
  BuildExamplesMenu(file);
  AddItem(file, "SaveInstrument1", "&Save Instrument...", QKeySequence("Ctrl+I"),
          [this, files] { form_.SaveInstrument1Click(files.SaveInstrument); });
  AddSeparator(file, "N1");
  QAction* sequential =
      AddCheckItem(file, "SequentialMode1", form_.SequentialMode1, [this] { form_.SequentialMode1Click(); });
  // A group of its own, optional, so the mark is drawn as a radio dot and can be cleared again.
  auto* radio = new QActionGroup(this);
  // With ExclusiveOptional the only action in the group can be unchecked again.
  radio->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  radio->addAction(sequential);
  AddItem(file, "SaveAsSample1", "Save &As Sample...", QKeySequence("Ctrl+S"),
          [this, files] { form_.SaveAsSample1Click(files.SaveSample); });
  AddSeparator(file, "N2");
  // close() runs closeEvent, so Quit gets the same save question and render wait as the window's
  // own close.
  AddItem(file, "Quit1", "&Quit", QKeySequence("Ctrl+Q"), [this] { close(); });
}

void TMainWindow::BuildEditMenu() {
  QMenu* edit = AddMenu("Edit1", "&Edit");
  QAction* undo = AddItem(edit, "Undo1", "&Undo", QKeySequence("Ctrl+Z"), [this] { form_.Undo1Click(); });
  QAction* redo = AddItem(edit, "Redo1", "&Redo", QKeySequence("Ctrl+Shift+Z"), [this] { form_.Redo1Click(); });
  // Replaces the single shortcut AddItem set with both Ctrl+Shift+Z and Ctrl+Y.
  redo->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});
  // The items name the step they would undo or redo, and are greyed with none.
  // The title shows whether the instrument has changed since it was new, opened or saved.
  auto follow = [this, undo, redo] {
    const TUndoHistory& history = form_.UndoHistory;
    undo->setText(ToQt(history.UndoCaption()));
    undo->setEnabled(history.CanUndo());
    redo->setText(ToQt(history.RedoCaption()));
    redo->setEnabled(history.CanRedo());
    setWindowModified(history.Modified());
  };
  // Registered with the history so captions, enabled states and the modified mark follow each
  // change.
  form_.UndoHistory.AddView(follow);
  follow();
  // Starting points: an instrument of a kind, everything at random, a small change.
  AddSeparator(edit, "N5");
  QMenu* generate = edit->addMenu("&Generate");
  generate->setObjectName("Generate1");
  for (const TSoundKind kind : AllSoundKinds) {
    // The object name is "Generate", the kind's name and "1".
    const std::string name = "Generate" + std::string(SoundKindName(kind)) + "1";
    AddItem(generate, name.c_str(), SoundKindCaption(kind), {}, [this, kind] { form_.Generate1Click(kind); });
  }
  AddItem(edit, "Randomize1", "&Randomize", QKeySequence("Ctrl+R"), [this] { form_.Randomize1Click(); });
  AddItem(edit, "Mutate1", "&Mutate", QKeySequence("Ctrl+M"), [this] { form_.Mutate1Click(); });
}

void TMainWindow::BuildOptionsMenu() {
  QMenu* options = AddMenu("Options1", "Options");
  AddItem(options, "SetupWobbletroneSynth1", "Setup Wobbletrone Synth...", {},
          [this] { form_.SetupWobbletroneSynth1Click(); });
  AddSeparator(options, "N3");
  AddItem(options, "InstrumentSettings1", "Instrument Settings...", {}, [this] { form_.InstrumentSettings1Click(); });
}

void TMainWindow::BuildPlayMenu() {
  QMenu* play = AddMenu("Play1", "&Play");
  AddItem(play, "Preview1", "&Preview", QKeySequence(Qt::Key_F5), [this] { form_.Preview1Click(); });
  AddItem(play, "StopSound1", "&Stop Sound", QKeySequence(Qt::Key_Escape), [this] { form_.StopSound1Click(); });
  AddSeparator(play, "N4");
  AddCheckItem(play, "KeyboardNotes1", form_.KeyboardNotes1, [this] { form_.KeyboardNotes1Click(); });
  // Caption and handler come from here; only the check mark and state follow the model.
  QAction* onChange =
      AddItem(play, "PreviewOnChange1", "Preview on &Change", {}, [this] { form_.PreviewOnChange1Click(); });
  onChange->setCheckable(true);
  BindMenuCheck(form_.PreviewOnChange1, onChange);
}

void TMainWindow::BuildAboutMenu() {
  QMenu* about = AddMenu("About1", "About");
  AddItem(about, "AboutWobbletrone1", "About Wobbletrone...", {}, [this] { form_.AboutWobbletrone1Click(); });
  AddItem(about, "ContributorsBetaTesters1", "Contributors/Beta-Testers...", {}, nullptr);
  AddItem(about, "Greetings1", "Greetings...", {}, nullptr);
}

void TMainWindow::keyPressEvent(QKeyEvent* event) {
  // Shift does not count as a modifier here, so shifted keys still reach the note handling.
  const TKeyPress key{
      event->nativeScanCode(), event->key(),
      (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0,
      event->isAutoRepeat()};
  bool taken = true;  // a note key whose preview failed is still the window's
  errors_.Run([&] { taken = form_.NoteKeyDown(key); });
  // Keys the form does not take go on to QMainWindow's own handling.
  if (!taken) QMainWindow::keyPressEvent(event);
}

void TMainWindow::FillRecentMenu(QMenu* menu) {
  // Clearing removes the old entries with their connections before the list is rebuilt.
  menu->clear();
  const std::vector<std::string> names =
      form_.History() ? form_.History()->RecentInstruments() : std::vector<std::string>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(names[i]));
    // Ampersands are doubled so a file name with one shows it literally instead of taking it as a
    // mnemonic.
    const QString name = QFileInfo(path).fileName().replace('&', QStringLiteral("&&"));
    // Entries are numbered from 1 with the number as mnemonic, for example "&3 name" for the third
    // file.
    QAction* item = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
    item->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
    item->setToolTip(path);
    // The file name is captured by value since the names vector is local to this call.
    connect(item, &QAction::triggered, this, [this, fileName = names[i]] {
      errors_.Run([&] { form_.RecentFileClick(files_.OpenInstrument, fileName); });
    });
  }
  if (!names.empty()) menu->addSeparator();
  QAction* clear = menu->addAction("Clear Menu");
  clear->setObjectName("ClearMenu1");
  // Clear Menu stays visible but greyed while the history is empty.
  clear->setEnabled(!names.empty());
  connect(clear, &QAction::triggered, this, [this] { errors_.Run([this] { form_.ClearMenu1Click(); }); });
}

void TMainWindow::OpenInstrumentNamed(const std::string& FileName) {
  errors_.Run([&] { form_.OpenInstrumentNamed(files_.OpenInstrument, FileName); });
}

// Gives an empty string for no URL or several, a non-local URL, or a path HasInstrumentExtension
// rejects; the path is converted with the local file name encoding.
std::string DroppedInstrument(const QMimeData& data) {
  const QList<QUrl> urls = data.urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  const std::string path = QFile::encodeName(urls.front().toLocalFile()).toStdString();
  return HasInstrumentExtension(path) ? path : std::string();
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Ignored, the drag shows the no-drop cursor over the window.
  if (!DroppedInstrument(*event->mimeData()).empty()) event->acceptProposedAction();
}

void TMainWindow::dropEvent(QDropEvent* event) {
  const std::string path = DroppedInstrument(*event->mimeData());
  if (path.empty()) return;
  event->acceptProposedAction();
  // The file manager waits for the drop to end; a message box must not hold it up.
  QTimer::singleShot(0, this, [this, path] { OpenInstrumentNamed(path); });
}

void TMainWindow::BuildExamplesMenu(QMenu* file) {
  QMenu* menu = file->addMenu("&Examples");
  menu->setObjectName("Examples1");
  std::vector<std::string> dataFolders;
  // Every generic data location is searched, together with the program's own folder.
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    dataFolders.push_back(QFile::encodeName(folder).toStdString());
  const std::string programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  // The found examples come in FindExamples's order; their numbering follows it.
  const std::vector<TExample> examples = FindExamples(ExampleFolders(programFolder, dataFolders));
  for (std::size_t i = 0; i < examples.size(); ++i) {
    QAction* item = menu->addAction(QString::fromLatin1(examples[i].Name).replace('&', QStringLiteral("&&")));
    item->setObjectName(QStringLiteral("Example%1").arg(i + 1));
    connect(item, &QAction::triggered, this,
            [this, fileName = examples[i].FileName] { errors_.Run([&] { form_.Example1Click(fileName); }); });
  }
  // With no examples found the Examples submenu is greyed.
  menu->setEnabled(!examples.empty());
}

void TMainWindow::closeEvent(QCloseEvent* event) {
  if (form_.Rendering()) {
    // The progress dialog lets events through while a long sample renders; closing now
    // would release the buffer under the renderer. Close once the render is over.
    event->ignore();
    // The close is posted again and again until the render ends, then goes through the normal
    // path.
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  // closed_ keeps a repeated close, such as one posted during a render, from asking again or
  // running FormClose twice.
  if (!closed_) {
    bool mayClose = false;
    // mayClose stays false if FormCloseQuery throws, so a failed query keeps the window open.
    errors_.Run([&] { mayClose = form_.FormCloseQuery(); });
    if (!mayClose) {
      event->ignore();
      return;
    }
    closed_ = true;
    errors_.Run([this] { form_.FormClose(); });
    // Hiding the form makes the BindForm closure hide the window as well.
    form_.Hide();
  }
  event->accept();
}
