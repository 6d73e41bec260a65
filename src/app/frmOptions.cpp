/*
 * An options dialog that edits a copy (copy_) of the settings globals. Form_Load fills that copy
 * and the controls from the globals. The controls' handlers change only the copy, and
 * Optionen_Apply writes it back, saves the settings file and updates the main window through
 * replaceable hooks. The dialog also runs three replaceable report commands and sends their tally
 * to the status bar through a hook. ShowOptions brings an open window forward instead of opening a
 * second one; the file also holds the folder-key colour rule for tree nodes and the clickable
 * colour swatch.
 */
#include "app/frmOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "model/clsProjekt.h"
#include "analysis/report_structure.h"
#include "analysis/reports.h"
#include "app/dialogs.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/win1252.h"
#include "views/trees/keytree.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/outside.h"

// The constructor sets this, and the destructor clears it only while it still points at that
// window. ShowOptions reads it to find an open window.
frmOptionen* gFrmOptionen = nullptr;

namespace {

// Function-local statics, made on first use, hold the hooks, the report commands and the runner.
// The setters can therefore replace them before any window exists.
OptionsHooks& Hooks() {
  static OptionsHooks hooks;
  return hooks;
}

// By default the three commands call the analysis report functions for structure, calls and dead
// objects. SetReportCommands replaces all three together.
ReportCommands& Reports() {
  static ReportCommands commands{[] { return AnalyseErgebnisStructure(); }, [] { return AnalyseErgebnisCalls(); },
                                  [] { return AnalyseErgebnisDeaths(); }};
  return commands;
}

// While the runner is empty, ShowOptions runs the dialog with exec().
frmOptionen::Runner& OptionsRunner() {
  static frmOptionen::Runner runner;
  return runner;
}

// The settings globals of the nine colours, in the order of ColourIndex.
long* const kColourGlobals[frmOptionen::kColourCount] = {
    &gColPublics,   &gColPrivates,  &gColCallLocal, &gColCallIn, &gColCallOut,
    &gColCallMayBe, &gColCondCompile, &gColComment, &gColString};

constexpr const char* kPrivateFolders[] = {".Private_Variable[]", ".Private_Enum[]",
                                           ".Private_Type[]",     ".Private_Property[]",
                                           ".Private_Function[]", ".Private_Sub[]"};
constexpr const char* kPublicFolders[] = {".Controls[]",         ".Public_Variable[]",
                                          ".Public_Enum[]",      ".Public_Type[]",
                                          ".Public_Property[]",  ".Public_Function[]",
                                          ".Public_Sub[]"};

QString Q(const std::string& text) { return win1252::ToQString(text); }

// A language text; the design caption when the table has none.
QString TextOr(long n, const QString& design) {
  // An empty text counts as missing and falls back to the design caption. A language text can
  // therefore never blank a caption.
  const std::string t = gText.TextNr(n);
  return t.empty() ? design : Q(t);
}

QString FontDescription(const frmOptionen::FontFields& f) {
  // For example, name Arial, size 10, bold and not italic give "Arial, 10 pt, bold".
  QString s = Q(f.Name) + QStringLiteral(", %1 pt").arg(f.Size);
  if (f.Bold) s += QStringLiteral(", bold");
  if (f.Italic) s += QStringLiteral(", italic");
  return s;
}

const char* const kTrace = "frmOptionen.Optionen_Apply";

// What a report command did, for the status bar: the number of reports
// written and their folder (the first one, and how many others), then how
// many could not be written.
QString ReportStatus(long textNr, const QString& design, const ReportTally& tally) {
  // Example: folders {A, B, C} give where = text 344 filled with A and "2". The main text then
  // gets the Written count as %1 and where as %2. If NotWritten is 1, "; " and text 345 with "1"
  // are appended. With no folders, where stays empty.
  QString where = tally.Folders.empty() ? QString() : Q(tally.Folders.front());
  if (tally.Folders.size() > 1)
    where = TextOr(344, QStringLiteral("%1 (and other folders: %2)"))
                .arg(where, QString::number(static_cast<qlonglong>(tally.Folders.size() - 1)));
  QString text = TextOr(textNr, design).arg(QString::number(tally.Written), where);
  if (tally.NotWritten > 0)
    text += QStringLiteral("; ") + TextOr(345, QStringLiteral("%1 could not be written (see the error messages)"))
                                        .arg(QString::number(tally.NotWritten));
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// Hooks

void SetOptionsHooks(OptionsHooks hooks) { Hooks() = std::move(hooks); }
// Returns a reference to the static, which lives as long as the program.
const OptionsHooks& CurrentOptionsHooks() { return Hooks(); }

void SetReportCommands(ReportCommands commands) { Reports() = std::move(commands); }
const ReportCommands& CurrentReportCommands() { return Reports(); }

// ---------------------------------------------------------------------------
// Folder colours

bool FolderNodeColour(const std::string& key, long publics, long privates, long& rgb) {
  // The suffixes are matched anywhere in the key, and the private list is checked first. A key
  // such as "Form1.Public_Sub[]" matches only a public suffix and gets publics. rgb is written
  // only when the result is true.
  for (const char* suffix : kPrivateFolders) {
    if (key.find(suffix) != std::string::npos) {
      rgb = privates;
      return true;
    }
  }
  for (const char* suffix : kPublicFolders) {
    if (key.find(suffix) != std::string::npos) {
      rgb = publics;
      return true;
    }
  }
  return false;
}

void RecolourFolderNodes(KeyTree& tree) {
  tree.ForEach([](const TreeNode& node) {
    long rgb = 0;
    // ForEach hands out const nodes, hence the cast. Only keys that match a folder suffix are
    // recoloured, using the globals' current values, so this has to run after Optionen_Apply has
    // stored them.
    if (FolderNodeColour(node.Key(), gColPublics, gColPrivates, rgb)) const_cast<TreeNode&>(node).SetForeColor(rgb);
  });
}

// ---------------------------------------------------------------------------
// Colour swatch

ColourSwatch::ColourSwatch(QWidget* parent) : QFrame(parent) {
  // A fixed 44 by 20 framed box, filled with its palette's Window colour. Strong focus lets the
  // keyboard reach it, so Space works.
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setAutoFillBackground(true);
  setFixedSize(44, 20);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // Colour 0 until the window's PaintSwatches gives it the copy's colour.
  SetColour(0);
}

void ColourSwatch::SetColour(long rgb) {
  colour_ = rgb;
  QPalette p = palette();
  // The long colour goes through VbColor into the Window role, which autoFillBackground paints.
  p.setColor(QPalette::Window, VbColor(rgb));
  setPalette(p);
  update();
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
  // A click counts only when the left button is released inside the swatch, so dragging off before
  // release does nothing. Other releases go to QFrame.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
    return;
  }
  QFrame::mouseReleaseEvent(event);
}

void ColourSwatch::keyPressEvent(QKeyEvent* event) {
  // Space emits the same clicked signal as the mouse; other keys pass on to QFrame.
  if (event->key() == Qt::Key_Space) {
    emit clicked();
    return;
  }
  QFrame::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// The window

std::array<long, frmOptionen::kColourCount> frmOptionen::DefaultColours() {
  using namespace settings;
  // The order must match ColourIndex and kColourGlobals, because all three are indexed alike.
  return {kDefaultColPublics,   kDefaultColPrivates,    kDefaultColCallLocal,
          kDefaultColCallIn,    kDefaultColCallOut,     kDefaultColCallMayBe,
          kDefaultColCondCompile, kDefaultColComment,   kDefaultColString};
}

frmOptionen::FontFields frmOptionen::DefaultCodeFont() {
  return {static_cast<long>(settings::kDefaultFontSize), false, false,
          settings::kDefaultFontName};
}

frmOptionen::FontFields frmOptionen::DefaultTreeFont() {
  return {static_cast<long>(settings::kDefaultTreeFontSize), false, false,
          settings::kDefaultTreeFontName};
}

// Every font size in the copy passes through here, so the font fields hold whole numbers.
long frmOptionen::RoundFontSize(double size) { return ini::CLng(size); }

frmOptionen::frmOptionen(QWidget* parent) : QDialog(parent) {
  setObjectName("frmOptionen");
  setWindowTitle(QStringLiteral("Options"));
  // Application modality blocks input to the program's other windows while the dialog is open.
  setWindowModality(Qt::ApplicationModal);

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");

  // ---- tab 0: settings
  auto* tab0 = new QWidget;
  chkProcVarsInTreeView = new QCheckBox(QStringLiteral("ProcVars in Treeview"), tab0);
  chkProcVarsInTreeView->setObjectName("chkProcVarsInTreeView");
  chkLoadLibs = new QCheckBox(QStringLiteral("Bibliotheken analysieren"), tab0);
  chkLoadLibs->setObjectName("chkLoadLibs");
  fraWin32 = new QGroupBox(QStringLiteral("Plattform"), tab0);
  fraWin32->setObjectName("fraWin32");
  // The index equals copy_.Platform: 1 is Win32 (listed first), 0 is Win16.
  optWin32[1] = new QRadioButton(QStringLiteral("Win32"), fraWin32);
  optWin32[0] = new QRadioButton(QStringLiteral("Win16"), fraWin32);
  auto* win32Layout = new QVBoxLayout(fraWin32);
  win32Layout->addWidget(optWin32[1]);
  win32Layout->addWidget(optWin32[0]);
  fraLanguage = new QGroupBox(QStringLiteral("Language"), tab0);
  fraLanguage->setObjectName("fraLanguage");
  // The index matches optLanguage_Click: 0 is english, 1 is german.
  optLanguage[0] = new QRadioButton(QStringLiteral("english"), fraLanguage);
  optLanguage[1] = new QRadioButton(QStringLiteral("deutsch"), fraLanguage);
  auto* languageLayout = new QVBoxLayout(fraLanguage);
  languageLayout->addWidget(optLanguage[0]);
  languageLayout->addWidget(optLanguage[1]);
  for (int i = 0; i < 2; ++i) {
    optWin32[i]->setObjectName(QStringLiteral("optWin32_%1").arg(i));
    optLanguage[i]->setObjectName(QStringLiteral("optLanguage_%1").arg(i));
  }
  auto* frames = new QHBoxLayout;
  frames->addWidget(fraWin32);
  frames->addWidget(fraLanguage);
  auto* tab0Layout = new QVBoxLayout(tab0);
  tab0Layout->addWidget(chkProcVarsInTreeView);
  tab0Layout->addWidget(chkLoadLibs);
  tab0Layout->addLayout(frames);
  tab0Layout->addStretch(1);

  // ---- tab 1: colours and fonts
  auto* tab1 = new QWidget;
  // Makes a swatch and its label in the frame and stores the swatch in swatches_ under its index.
  // PaintSwatches and Swatch_Click reach it by that index, and its click is connected to
  // Swatch_Click with the same index.
  auto swatch = [&](ColourIndex index, const char* name, QLabel*& label, const char* labelName,
                    const char* caption, QWidget* frame) {
    auto* s = new ColourSwatch(frame);
    s->setObjectName(name);
    label = new QLabel(QString::fromLatin1(caption), frame);
    label->setObjectName(labelName);
    // The label becomes the swatch's buddy and gives it its accessible name.
    label->setBuddy(s);
    s->setAccessibleName(label->text());
    swatches_[index] = s;
    connect(s, &ColourSwatch::clicked, this, [this, index] { Swatch_Click(index); });
    return s;
  };
  auto frame = [&](QGroupBox*& box, const char* name, const char* caption) {
    box = new QGroupBox(QString::fromLatin1(caption), tab1);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    return grid;
  };
  auto row = [](QGridLayout* grid, ColourSwatch* s, QLabel* label) {
    // Each pair goes on a new row after the existing ones: swatch in column 0, label in the
    // stretching column 1.
    const int r = grid->rowCount();
    grid->addWidget(s, r, 0);
    grid->addWidget(label, r, 1);
  };
  QGridLayout* g1 = frame(Frame1, "Frame1", "TreeView Colors");
  picPublics = swatch(kPublics, "picPublics", Label1, "Label1", "Public Objects", Frame1);
  row(g1, picPublics, Label1);
  picPrivates = swatch(kPrivates, "picPrivates", Label2, "Label2", "Private Objects", Frame1);
  row(g1, picPrivates, Label2);
  QGridLayout* g2 = frame(Frame2, "Frame2", "Calls Colors");
  picCallLocal = swatch(kCallLocal, "picCallLocal", Label3, "Label3", "Declaration in Procedure", Frame2);
  row(g2, picCallLocal, Label3);
  picCallIn = swatch(kCallIn, "picCallIn", Label4, "Label4", "Declaration in Module", Frame2);
  row(g2, picCallIn, Label4);
  picCallOut = swatch(kCallOut, "picCallOut", Label5, "Label5", "Extern declaration", Frame2);
  row(g2, picCallOut, Label5);
  picCallMayBe = swatch(kCallMayBe, "picCallMayBe", Label9, "Label9", "May be call", Frame2);
  row(g2, picCallMayBe, Label9);
  QGridLayout* g3 = frame(Frame3, "Frame3", "Others");
  picCondCompile = swatch(kCondCompile, "picCondCompile", Label6, "Label6", "Cond. compile", Frame3);
  row(g3, picCondCompile, Label6);
  picComment = swatch(kComment, "picComment", Label7, "Label7", "Comment", Frame3);
  row(g3, picComment, Label7);
  picString = swatch(kString, "picString", Label8, "Label8", "String", Frame3);
  row(g3, picString, Label8);

  cmdDefaults = new QPushButton(QStringLiteral("Set Defaults"), tab1);
  cmdDefaults->setObjectName("cmdDefaults");
  cmdCodeFont = new QPushButton(QStringLiteral("Code Font"), tab1);
  cmdCodeFont->setObjectName("cmdCodeFont");
  cmdTreeFont = new QPushButton(QStringLiteral("TreeView Font"), tab1);
  cmdTreeFont->setObjectName("cmdTreeFont");
  cmdApply = new QPushButton(QStringLiteral("Apply"), tab1);
  cmdApply->setObjectName("cmdApply");
  // With auto-default off, these buttons do not become the default when they get focus, so Enter
  // keeps going to OK.
  for (QPushButton* b : {cmdDefaults, cmdCodeFont, cmdTreeFont, cmdApply}) b->setAutoDefault(false);

  auto* left = new QVBoxLayout;
  left->addWidget(Frame1);
  left->addWidget(Frame3);
  left->addStretch(1);
  auto* middle = new QVBoxLayout;
  middle->addWidget(Frame2);
  middle->addStretch(1);
  auto* buttons1 = new QVBoxLayout;
  buttons1->addWidget(cmdDefaults);
  buttons1->addSpacing(12);
  buttons1->addWidget(cmdCodeFont);
  buttons1->addWidget(cmdTreeFont);
  buttons1->addStretch(1);
  buttons1->addWidget(cmdApply);
  auto* tab1Layout = new QHBoxLayout(tab1);
  tab1Layout->addLayout(left, 1);
  tab1Layout->addLayout(middle, 1);
  tab1Layout->addLayout(buttons1);

  // ---- tab 2: reports
  auto* tab2 = new QWidget;
  labStructureCalls = new QLabel(tab2);
  labStructureCalls->setObjectName("labStructureCalls");
  labStructureCalls->setWordWrap(true);
  labDeathObjects = new QLabel(tab2);
  labDeathObjects->setObjectName("labDeathObjects");
  labDeathObjects->setWordWrap(true);
  cmdReportStructure = new QPushButton(QStringLiteral("Structure reports"), tab2);
  cmdReportStructure->setObjectName("cmdReportStructure");
  cmdReportCalls = new QPushButton(QStringLiteral("Calls reports"), tab2);
  cmdReportCalls->setObjectName("cmdReportCalls");
  cmdReportDeaths = new QPushButton(QStringLiteral("Death Objects Report"), tab2);
  cmdReportDeaths->setObjectName("cmdReportDeaths");
  for (QPushButton* b : {cmdReportStructure, cmdReportCalls, cmdReportDeaths}) b->setAutoDefault(false);
  auto* structureButtons = new QHBoxLayout;
  structureButtons->addWidget(cmdReportStructure);
  structureButtons->addWidget(cmdReportCalls);
  structureButtons->addStretch(1);
  auto* deathButtons = new QHBoxLayout;
  deathButtons->addWidget(cmdReportDeaths);
  deathButtons->addStretch(1);
  auto* tab2Layout = new QVBoxLayout(tab2);
  tab2Layout->addWidget(labStructureCalls);
  tab2Layout->addLayout(structureButtons);
  tab2Layout->addSpacing(16);
  tab2Layout->addWidget(labDeathObjects);
  tab2Layout->addLayout(deathButtons);
  tab2Layout->addStretch(1);

  // The tab order here is the order of the indices that frmOptionenTexte renames.
  SSTab1->addTab(tab0, QStringLiteral("Settings"));
  SSTab1->addTab(tab1, QStringLiteral("Visualization"));
  SSTab1->addTab(tab2, QStringLiteral("Reports"));
  // Design captions of the two report labels (the language texts replace them).
  labStructureCalls->setText(
      QStringLiteral("Structure reports list the declarations and procedures of each module; "
                     "calls reports list, for each of its objects, who calls or uses it and where.\n"
                     "The report files are written next to the module files and the project file."));
  labDeathObjects->setText(
      QStringLiteral("The dead-objects report lists every object that nothing calls or uses.\n"
                     "The report files are written next to the module files and the project file."));

  // ---- below the tabs
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName("cmdOK");
  // OK is the default button, so Enter applies and closes.
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName("cmdCancel");
  cmdCancel->setAutoDefault(false);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(cmdOK);
  bottom->addWidget(cmdCancel);
  auto* all = new QVBoxLayout(this);
  all->addWidget(SSTab1, 1);
  all->addLayout(bottom);
  resize(560, 360);

  // ---- handlers
  connect(cmdOK, &QPushButton::clicked, this, &frmOptionen::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmOptionen::cmdCancel_Click);
  connect(cmdApply, &QPushButton::clicked, this, &frmOptionen::cmdApply_Click);
  connect(cmdDefaults, &QPushButton::clicked, this, &frmOptionen::cmdDefaults_Click);
  connect(cmdCodeFont, &QPushButton::clicked, this, &frmOptionen::cmdCodeFont_Click);
  connect(cmdTreeFont, &QPushButton::clicked, this, &frmOptionen::cmdTreeFont_Click);
  connect(chkLoadLibs, &QCheckBox::clicked, this, &frmOptionen::chkLoadLibs_Click);
  connect(chkProcVarsInTreeView, &QCheckBox::clicked, this,
          &frmOptionen::chkProcVarsInTreeView_Click);
  for (int i = 0; i < 2; ++i) {
    // Each radio button passes its index to the shared handler.
    connect(optWin32[i], &QRadioButton::clicked, this, [this, i] { optWin32_Click(i); });
    connect(optLanguage[i], &QRadioButton::clicked, this, [this, i] { optLanguage_Click(i); });
  }
  connect(cmdReportStructure, &QPushButton::clicked, this, &frmOptionen::cmdReportStructure_Click);
  connect(cmdReportCalls, &QPushButton::clicked, this, &frmOptionen::cmdReportCalls_Click);
  connect(cmdReportDeaths, &QPushButton::clicked, this, &frmOptionen::cmdReportDeaths_Click);

  // Registered before Form_Load, which fills the copy and the controls from the globals.
  gFrmOptionen = this;
  Form_Load();
}

frmOptionen::~frmOptionen() {
  if (gFrmOptionen == this) gFrmOptionen = nullptr;
}

void frmOptionen::SetRunner(Runner runner) { OptionsRunner() = std::move(runner); }

void frmOptionen::ShowOptions(QWidget* owner) {
  // A second request while the window is open only brings it forward.
  if (gFrmOptionen && gFrmOptionen->isVisible()) {
    gFrmOptionen->raise();
    gFrmOptionen->activateWindow();
    return;
  }
  // The window lives on the stack and is destroyed when this returns, which clears gFrmOptionen
  // again. A set runner gets the window instead of exec().
  frmOptionen window(owner);
  if (OptionsRunner())
    OptionsRunner()(window);
  else
    window.exec();
}

void frmOptionen::Form_Load() {
  const char* trace = "frmOptionen.Form_Load";
  Trap(trace, [&] {
    // Any gWin32 value other than 1 counts as Win16 (0).
    copy_.Platform = gWin32 == 1 ? 1 : 0;
    optWin32[copy_.Platform == 1 ? 1 : 0]->setChecked(true);
  });
  Trap(trace, [&] {
    copy_.LoadLibs = gLoadLibs;
    chkLoadLibs->setChecked(copy_.LoadLibs != 0);
  });
  Trap(trace, [&] {
    copy_.ProcVarsInTreeView = gProcVarsInTreeView;
    chkProcVarsInTreeView->setChecked(copy_.ProcVarsInTreeView != 0);
  });
  // The colours are copied outside any Trap, in ColourIndex order.
  for (int i = 0; i < kColourCount; ++i) copy_.Colours[i] = *kColourGlobals[i];
  Trap(trace, [&] {
    // FontFields order is size, bold, italic, name; the float sizes are turned into whole numbers.
    copy_.CodeFont = {RoundFontSize(gFontSize), gFontBold, gFontItalic, gFontName};
  });
  Trap(trace, [&] {
    copy_.TreeFont = {RoundFontSize(gTreeFontSize), gTreeFontBold, gTreeFontItalic, gTreeFontName};
  });
  PaintSwatches();
  Trap(trace, [&] {
    // A language other than english or german leaves both buttons unchecked. copy_.Language keeps
    // that value, so an Apply writes it back unchanged.
    copy_.Language = gText.Language();
    if (copy_.Language == "english")
      optLanguage[0]->setChecked(true);
    else if (copy_.Language == "german")
      optLanguage[1]->setChecked(true);
  });
  frmOptionenTexte();
  // The window always opens on the settings tab.
  SSTab1->setCurrentIndex(0);
}

void frmOptionen::frmOptionenTexte() {
  const char* trace = "frmOptionen.frmOptionenTexte";
  Trap(trace, [&] { setWindowTitle(TextOr(329, QStringLiteral("Options"))); });
  Trap(trace, [&] { cmdOK->setText(TextOr(50, QStringLiteral("OK"))); });
  Trap(trace, [&] { cmdCancel->setText(TextOr(51, QStringLiteral("Cancel"))); });
  Trap(trace, [&] { SSTab1->setTabText(0, TextOr(25, QStringLiteral("Settings"))); });
  Trap(trace, [&] { SSTab1->setTabText(1, TextOr(26, QStringLiteral("Visualization"))); });
  Trap(trace, [&] { SSTab1->setTabText(2, TextOr(24, QStringLiteral("Reports"))); });
  Trap(trace, [&] { fraWin32->setTitle(TextOr(33, QStringLiteral("Plattform"))); });
  Trap(trace, [&] { chkLoadLibs->setText(TextOr(99, QStringLiteral("Bibliotheken analysieren"))); });
  // The two labels: their first line, a line break and the common second
  // line. Without the texts the design captions stay.
  Trap(trace, [&] {
    // Texts 30 and 32 are the first lines and 31 is the shared second line. If only one of each
    // pair exists, its side of the break is empty. If both are missing, the design caption stays.
    const std::string first = gText.TextNr(30);
    const std::string second = gText.TextNr(31);
    if (!first.empty() || !second.empty())
      labStructureCalls->setText(Q(first) + QLatin1Char('\n') + Q(second));
  });
  Trap(trace, [&] {
    const std::string first = gText.TextNr(32);
    const std::string second = gText.TextNr(31);
    if (!first.empty() || !second.empty())
      labDeathObjects->setText(Q(first) + QLatin1Char('\n') + Q(second));
  });
}

void frmOptionen::PaintSwatches() {
  // Swatches and font tooltips are drawn only from copy_, never from the globals.
  for (int i = 0; i < kColourCount; ++i) swatches_[i]->SetColour(copy_.Colours[i]);
  cmdCodeFont->setToolTip(FontDescription(copy_.CodeFont));
  cmdTreeFont->setToolTip(FontDescription(copy_.TreeFont));
}

void frmOptionen::Optionen_Apply() {
  // 1. Platform, and the two built-in constants of conditional compilation.
  Trap(kTrace, [&] {
    // Platform 1 sets gWin32 to 1, condition constant 1 to "-1" and constant 2 to "0"; Win16 swaps
    // the two values. When the list has fewer than three entries, ResetCondConsts runs first,
    // because entries 1 and 2 are indexed next.
    const bool win32 = copy_.Platform == 1;
    gWin32 = win32 ? 1 : 0;
    if (gCondConsts.size() < 3) ResetCondConsts();
    gCondConsts[1].Value = win32 ? "-1" : "0";
    gCondConsts[2].Value = win32 ? "0" : "-1";
  });
  // 2. The two switches.
  Trap(kTrace, [&] {
    gLoadLibs = copy_.LoadLibs;
    gProcVarsInTreeView = copy_.ProcVarsInTreeView;
  });
  // 3. The language, and its file.
  const std::string languageBefore = gText.Language();
  Trap(kTrace, [&] {
    // Stores the chosen name, then SetLanguage, then the Qt translations for whatever language
    // gText ends up with.
    gText.Language(copy_.Language);
    gText.SetLanguage();
    ApplyQtTranslations(gText.Language());
  });
  // 4. Both windows in the new language at once.
  frmOptionenTexte();
  Trap(kTrace, [&] {
    if (Hooks().MainTexte) Hooks().MainTexte();
  });
  // The grid's labels are texts too: it describes its object again.
  Trap(kTrace, [&] {
    if (gText.Language() != languageBefore && Hooks().DescribeCurrent) Hooks().DescribeCurrent();
  });
  // 5. Colours and fonts.
  Trap(kTrace, [&] {
    // Font sizes go back into the float globals; colours are written in ColourIndex order.
    for (int i = 0; i < kColourCount; ++i) *kColourGlobals[i] = copy_.Colours[i];
    gFontSize = static_cast<float>(copy_.CodeFont.Size);
    gFontBold = copy_.CodeFont.Bold;
    gFontItalic = copy_.CodeFont.Italic;
    gFontName = copy_.CodeFont.Name;
    gTreeFontSize = static_cast<float>(copy_.TreeFont.Size);
    gTreeFontBold = copy_.TreeFont.Bold;
    gTreeFontItalic = copy_.TreeFont.Italic;
    gTreeFontName = copy_.TreeFont.Name;
  });
  // 6. The settings file.
  Optionen_Ini_Save();
  // 7. to 9. The main window: fonts, the current procedure's code, the
  // folder colours of the trees.
  Trap(kTrace, [&] {
    // The main-window steps run after the globals are stored and saved, and each hook is checked
    // for being set. ShowMe needs a current procedure.
    if (Hooks().ApplyFonts) Hooks().ApplyFonts();
  });
  Trap(kTrace, [&] {
    if (gCurrentProzedur && Hooks().ShowMe) Hooks().ShowMe(*gCurrentProzedur);
  });
  Trap(kTrace, [&] {
    if (Hooks().RecolourFolders) Hooks().RecolourFolders();
  });
}

void frmOptionen::done(int result) {
  // Marked before QDialog closes, whether by accept or by reject.
  unloaded_ = true;
  QDialog::done(result);
}

void frmOptionen::cmdOK_Click() {
  // OK applies and closes, Apply applies and stays open, and Cancel closes without applying.
  // Anything applied before a Cancel stays applied.
  Optionen_Apply();
  accept();
}

void frmOptionen::cmdCancel_Click() { reject(); }

void frmOptionen::cmdApply_Click() { Optionen_Apply(); }

void frmOptionen::cmdDefaults_Click() {
  // Resets only the copy's colours and fonts; platform, switches and language are kept. Nothing
  // reaches the globals until Apply or OK.
  copy_.Colours = DefaultColours();
  copy_.CodeFont = DefaultCodeFont();
  copy_.TreeFont = DefaultTreeFont();
  PaintSwatches();
}

void frmOptionen::chkLoadLibs_Click() { copy_.LoadLibs = chkLoadLibs->isChecked() ? 1 : 0; }

void frmOptionen::chkProcVarsInTreeView_Click() {
  copy_.ProcVarsInTreeView = chkProcVarsInTreeView->isChecked() ? 1 : 0;
}

void frmOptionen::optWin32_Click(int index) {
  // Only the Win32 button, while checked, gives 1; clicking Win16 gives 0.
  copy_.Platform = (index == 1 && optWin32[1]->isChecked()) ? 1 : 0;
}

void frmOptionen::optLanguage_Click(int index) {
  // An index other than 0 or 1 leaves the copy as it is.
  if (index == 0) copy_.Language = "english";
  if (index == 1) copy_.Language = "german";
}

void frmOptionen::ChooseFontInto(FontFields& fields) {
  Trap("frmOptionen.Font", [&] {
    // The font dialog starts from the current fields, and the chosen size is turned into a whole
    // number. A cancel returns before the fields are touched.
    dialogs::Font font{Q(fields.Name), static_cast<double>(fields.Size), fields.Bold,
                       fields.Italic};
    if (!dialogs::Current().ChooseFont(font)) return;  // cancelled: nothing changes
    FontFields chosen{RoundFontSize(font.size), font.bold, font.italic,
                      win1252::FromQString(font.name)};
    fields = chosen;
  });
  // Runs even after a cancel, which just repaints the same values.
  PaintSwatches();
}

void frmOptionen::cmdCodeFont_Click() { ChooseFontInto(copy_.CodeFont); }
void frmOptionen::cmdTreeFont_Click() { ChooseFontInto(copy_.TreeFont); }

void frmOptionen::Swatch_Click(ColourIndex index) {
  // Rejects any index outside the nine colours before swatches_ or the copy is indexed.
  if (index < 0 || index >= kColourCount) return;
  Trap("frmOptionen.Colour", [&] {
    long rgb = copy_.Colours[index];
    if (!dialogs::Current().ChooseColor(rgb)) return;  // cancelled: the colour stays
    copy_.Colours[index] = rgb;
    swatches_[index]->SetColour(rgb);
  });
}

void frmOptionen::RunReport(const std::function<ReportTally()>& command, long textNr, const char* design,
                            const char* trace) {
  // Without a project or without a command, nothing runs: no busy cursor and no status text.
  if (!gProjekt || !command) return;  // no project: nothing to report
  // The busy cursor is set before the command runs and cleared after it, before the status text is
  // built.
  outside::Current().cursor->SetBusy(true);
  ReportTally tally;
  Trap(trace, [&] { tally = command(); });
  outside::Current().cursor->SetBusy(false);
  Trap(trace, [&] {
    // The design caption needs %1 for the count and %2 for the folder, because ReportStatus fills
    // both.
    if (Hooks().StatusText) Hooks().StatusText(ReportStatus(textNr, QString::fromLatin1(design), tally));
  });
}

void frmOptionen::cmdReportStructure_Click() {
  // Each button passes its command, its text number, the design caption used when that text is
  // missing, and its trace name.
  RunReport(Reports().Structure, 341, "Structure reports written: %1, in %2", "frmOptionen.cmdReportStructure_Click");
}
void frmOptionen::cmdReportCalls_Click() {
  RunReport(Reports().Calls, 342, "Calls reports written: %1, in %2", "frmOptionen.cmdReportCalls_Click");
}
void frmOptionen::cmdReportDeaths_Click() {
  RunReport(Reports().Deaths, 343, "Dead-objects report written: %1, in %2", "frmOptionen.cmdReportDeaths_Click");
}
