#include "app/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextEdit>
#include <cmath>

#include "model/clsProjekt.h"
#include "app/dialogs.h"
#include "app/frmOptions.h"
#include "app/frmProgress.h"
#include "app/icons.h"
#include "app/layout/layout_model.h"
#include "app/layout/panehost.h"
#include "app/menus.h"
#include "app/progress_actions.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/win1252.h"
#include "charts/qt/ChartPane.h"
#include "charts/qt/ModuleChart.h"
#include "views/qt/keytree_view.h"
#include "views/trees/main_trees.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/globals.h"
#include "graph/qt/graph_canvas.h"
#include "graph/qt/graph_pane.h"

using layout::Ctl;

namespace {

QString T(long n) { return win1252::ToQString(gText.TextNr(n)); }

KeyTreeView* MakeTree(KeyTree& tree, QWidget* parent) { return new KeyTreeView(tree, parent); }

QFrame* MakeBand(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::StyledPanel);
  f->setFrameShadow(QFrame::Raised);
  return f;
}

// The classic key code of a Qt key (letters and digits are their ASCII
// codes, Delete 46, F1 112, ...).
int ClassicKeyCode(int key) {
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Delete: return 46;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    default: break;
  }
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  return 0;
}


}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmMain");
  setWindowTitle("Zorvane - ");
  resize(1024, 700);
  Panes = new PaneHost(this);
  setCentralWidget(Panes);
  CreatePanes();
  CreateMenus();
  CreateToolbars();
  ConnectTreeEvents();
  AdoptDesignSizes();
  GraphPaneCtl = new GraphPane(*this);
  connect(Panes, &PaneHost::codePathRequested, this, [this] { CodePath_Anzeigen(); });
  connect(Panes, &PaneHost::graphScrollStepsRequested, this, [] { Set_ScrollsLargeAndSmall(); });
  qApp->installEventFilter(this);
}

frmMain::~frmMain() {
  qApp->removeEventFilter(this);
  gTrees.BaumProjekt.NodeCheck = nullptr;
  if (loaded_) SetOptionsHooks({});
  if (gFrmMain == this) gFrmMain = nullptr;
}

void frmMain::Log(const std::string& what) {
  if (CommandLog.size() >= 500) CommandLog.erase(CommandLog.begin(), CommandLog.begin() + 250);
  CommandLog.push_back(what);
}

void frmMain::CreatePanes() {
  auto put = [this](Ctl c, QWidget* w) {
    w->setObjectName(layout::CtlName(c));
    Panes->setWidget(c, w);
  };

  CoolBar1 = MakeBand(this);
  put(Ctl::CoolBar1, CoolBar1);
  Toolbar1 = new KeyedToolBar("Toolbar1", this);
  put(Ctl::Toolbar1, Toolbar1);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  // The status bar paints its own ground and lies above the panes (the
  // host keeps it on top), so nothing placed in its strip shows through.
  StatusBar1->setAutoFillBackground(true);
  // The summary's blanks shrink before anything is cut off.
  StatusPanel1 = new FittedLabel(QString(), StatusBar1);
  StatusPanel1->setSqueezeBlanks(true);
  StatusPanel1->setObjectName("StatusPanel1");
  StatusBar1->addWidget(StatusPanel1, 1);
  put(Ctl::StatusBar1, StatusBar1);
  imgSymbol = new QLabel(this);
  imgSymbol->setPixmap(AppPixmap("Symbol", QSize(160, 160)));
  imgSymbol->setFixedSize(160, 160);
  put(Ctl::imgSymbol, imgSymbol);

  BaumProjekt = MakeTree(gTrees.BaumProjekt, this);
  put(Ctl::BaumProjekt, BaumProjekt);
  cmdPrevious = new KeyedToolBar("cmdPrevious", this);
  put(Ctl::cmdPrevious, cmdPrevious);
  cmdNext = new KeyedToolBar("cmdNext", this);
  put(Ctl::cmdNext, cmdNext);
  ToolbarPrTrw = new KeyedToolBar("ToolbarPrTrw", this);
  put(Ctl::ToolbarPrTrw, ToolbarPrTrw);
  labProject = new FittedLabel(QStringLiteral("Project"), this);
  labProject->setStopAt(ToolbarPrTrw);
  put(Ctl::labProject, labProject);
  // Where the label spans the project tree's toolbars (the layout with the
  // dependency trees), the toolbars stay above it, to be seen and clicked
  // (its text starts after the history button: AdoptDesignSizes).
  for (QWidget* bar : {static_cast<QWidget*>(cmdPrevious), static_cast<QWidget*>(cmdNext),
                       static_cast<QWidget*>(ToolbarPrTrw)})
    bar->raise();
  labEigenschaften = new QLabel(QStringLiteral("Properties"), this);
  labEigenschaften->setAutoFillBackground(true);
  put(Ctl::labEigenschaften, labEigenschaften);
  MSFlexGrid1 = new QTableWidget(0, 2, this);
  MSFlexGrid1->horizontalHeader()->hide();
  MSFlexGrid1->verticalHeader()->hide();
  // One line a row: the value column fills the grid, and a value longer
  // than that is cut short with "..." (its cell's tooltip holds it whole).
  MSFlexGrid1->horizontalHeader()->setStretchLastSection(true);
  MSFlexGrid1->setWordWrap(false);
  MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int rowHeight = MSFlexGrid1->fontMetrics().height() + 6;
  MSFlexGrid1->verticalHeader()->setMinimumSectionSize(rowHeight);
  MSFlexGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
  put(Ctl::MSFlexGrid1, MSFlexGrid1);

  rtbCodePath = new QTextEdit(this);
  rtbCodePath->setReadOnly(true);
  rtbCodePath->setLineWrapMode(QTextEdit::NoWrap);
  rtbCodePath->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rtbCodePath->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rtbCodePath->setFixedHeight(rtbCodePath->fontMetrics().height() + 10);
  put(Ctl::rtbCodePath, rtbCodePath);
  picCodePathLine = new QWidget(this);
  put(Ctl::picCodePathLine, picCodePathLine);
  DarkLine = new QFrame(this);
  DarkLine->setFrameShape(QFrame::HLine);
  DarkLine->setFrameShadow(QFrame::Plain);
  put(Ctl::DarkLine, DarkLine);

  CoolBarCalledBy = MakeBand(this);
  put(Ctl::CoolBarCalledBy, CoolBarCalledBy);
  ToolbarCalledBy = new KeyedToolBar("ToolbarCalledBy", this);
  put(Ctl::ToolbarCalledBy, ToolbarCalledBy);
  BaumCalledBy = MakeTree(gTrees.BaumCalledBy, this);
  put(Ctl::BaumCalledBy, BaumCalledBy);
  labCalledBy = new QLabel(this);
  put(Ctl::labCalledBy, labCalledBy);
  CoolBarCalls = MakeBand(this);
  put(Ctl::CoolBarCalls, CoolBarCalls);
  ToolbarCalls = new KeyedToolBar("ToolbarCalls", this);
  put(Ctl::ToolbarCalls, ToolbarCalls);
  BaumCalls = MakeTree(gTrees.BaumCalls, this);
  put(Ctl::BaumCalls, BaumCalls);
  labCalls = new QLabel(this);
  put(Ctl::labCalls, labCalls);

  rtbCode = new QTextEdit(this);
  rtbCode->setReadOnly(true);
  rtbCode->setLineWrapMode(QTextEdit::NoWrap);
  rtbCode->setContextMenuPolicy(Qt::NoContextMenu);  // the right button follows names
  put(Ctl::rtbCode, rtbCode);
  rtfTemp = new QTextEdit(this);
  rtfTemp->setObjectName("rtfTemp");
  rtfTemp->hide();

  picGraph = new QWidget(this);
  put(Ctl::picGraph, picGraph);
  picGraphDraw = new GraphCanvas(this);
  put(Ctl::picGraphDraw, picGraphDraw);
  scrollGraphH = new QScrollBar(Qt::Horizontal, this);
  put(Ctl::scrollGraphH, scrollGraphH);
  scrollGraphV = new QScrollBar(Qt::Vertical, this);
  put(Ctl::scrollGraphV, scrollGraphV);
  cmdNoZoom = new KeyedToolBar("cmdNoZoom", this);
  cmdNoZoom->Add("NoZoom", "NoZoom");
  put(Ctl::cmdNoZoom, cmdNoZoom);
  CoolBarEdit = new KeyedToolBar("CoolBarEdit", this);
  put(Ctl::CoolBarEdit, CoolBarEdit);

  picChart = new QWidget(this);
  put(Ctl::picChart, picChart);
  MSChart1 = new ModuleChart(this);
  put(Ctl::MSChart1, MSChart1);
  HScroll1 = new QScrollBar(Qt::Horizontal, this);
  put(Ctl::HScroll1, HScroll1);
  comboChart = new QComboBox(this);
  comboChart->setMinimumContentsLength(24);  // the kinds' names fit before they are added
  put(Ctl::comboChart, comboChart);
  cmdZoomPlus = new KeyedToolBar("cmdZoomPlus", this);
  cmdZoomPlus->Add("ZoomMinus", "ZoomMinus");
  cmdZoomPlus->Add("ZoomNo", "NoZoom");
  cmdZoomPlus->Add("ZoomPlus", "ZoomPlus");
  put(Ctl::cmdZoomPlus, cmdZoomPlus);
  Charts = new ChartPane(MSChart1, HScroll1, comboChart, cmdZoomPlus, Panes, this);

  BaumDLL = MakeTree(gTrees.BaumDLL, this);
  put(Ctl::BaumDLL, BaumDLL);
  labDLLName = new QLabel(this);
  put(Ctl::labDLLName, labDLLName);
}

// The sizes that the layout reads of the fixed-size controls, now that the
// toolbars have their buttons.
void frmMain::AdoptDesignSizes() {
  const std::pair<Ctl, QWidget*> fixed[] = {
      {Ctl::Toolbar1, Toolbar1},         {Ctl::cmdPrevious, cmdPrevious},
      {Ctl::cmdNext, cmdNext},           {Ctl::ToolbarPrTrw, ToolbarPrTrw},
      {Ctl::ToolbarCalledBy, ToolbarCalledBy}, {Ctl::ToolbarCalls, ToolbarCalls},
      {Ctl::CoolBarEdit, CoolBarEdit},   {Ctl::cmdZoomPlus, cmdZoomPlus},
      {Ctl::cmdNoZoom, cmdNoZoom},       {Ctl::comboChart, comboChart},
      {Ctl::imgSymbol, imgSymbol},
  };
  for (const auto& [c, widget] : fixed) Panes->adoptDesignSize(c, widget->sizeHint());
  // Bands as high as their toolbars; the path line one text line high.
  Panes->adoptDesignSize(Ctl::CoolBar1, QSize(0, Toolbar1->sizeHint().height() + 4));
  Panes->adoptDesignSize(Ctl::CoolBarCalledBy, QSize(0, ToolbarCalledBy->sizeHint().height() + 4));
  Panes->adoptDesignSize(Ctl::CoolBarCalls, QSize(0, ToolbarCalls->sizeHint().height() + 4));
  Panes->adoptDesignSize(Ctl::rtbCodePath, QSize(0, rtbCodePath->height()));
  Panes->adoptDesignSize(Ctl::StatusBar1, QSize(0, StatusBar1->sizeHint().height()));
  labProject->setIndent(cmdPrevious->sizeHint().width() + 4);
}

// ---------------------------------------------------------------------------
// Load

void frmMain::setVisible(bool visible) {
  if (visible && !loaded_ && !unloaded_) Form_Load();
  QMainWindow::setVisible(visible);
}

void frmMain::Form_Load() {
  if (loaded_) return;
  loaded_ = true;
  // Nothing is current in a window that starts.
  ClearCurrentObjects();
  gCalledObject = nullptr;

  // 1. The object-type filter starts at procedures.
  CoolBarEdit->SetImage("ObjectType", "Procedure");
  // 2.
  frmMainTexte();
  // 3.
  SetGraphDirections(1, 1);
  gCalledByMayBe = 0;
  gCallsMayBe = 0;
  // 4.
  ToolbarCalls->SetValue("CallsReally", true);
  ToolbarCalledBy->SetValue("CalledByReally", true);
  // 5.
  SizeRestore();
  // 6., 7., 10., 18.: gaps, bars, the lower part hidden as saved, the
  // project tree's first geometry, the graph canvas centred.
  SyncLayoutIn();
  Panes->Form_Load();
  SyncLayoutOut();
  // 8. The code font.
  if (gFontSize == 0) gFontSize = settings::kDefaultFontSize;
  {
    QFont f = rtbCode->font();
    f.setBold(gFontBold);
    f.setItalic(gFontItalic);
    if (gFontSize > 0) f.setPointSizeF(gFontSize);
    f.setFamily(win1252::ToQString(gFontName));
    rtbCode->setFont(f);
    QFont w = rtfTemp->font();
    if (gFontSize > 0) w.setPointSizeF(gFontSize);
    w.setFamily(win1252::ToQString(gFontName));
    rtfTemp->setFont(w);
  }
  // 9. and 11. The tree font (its bold setting is not applied here).
  if (gTreeFontSize == 0) gTreeFontSize = settings::kDefaultTreeFontSize;
  for (KeyTreeView* tree : {BaumProjekt, BaumCalls, BaumCalledBy}) {
    QFont f = tree->font();
    f.setFamily(win1252::ToQString(gTreeFontName));
    if (gTreeFontSize > 0) f.setPointSizeF(gTreeFontSize);
    f.setItalic(gTreeFontItalic);
    tree->setFont(f);
  }
  // 12.
  ResetNavigation();
  // 13. The built-in constants, whatever the saved platform setting says.
  ResetCondConsts("-1", "0");
  // 14.
  Toolbar1->SetImage("OpenProject", "Open");
  Toolbar1->SetImage("Calls", "CallsReadNot");
  Toolbar1->SetImage("CallsModule", "CallsReadNot");
  Toolbar1->SetImage("Refresh", "Refresh");
  for (const char* key : {"SplitForContent", "SplitForCalls", "ContentChart", "ContentGraph", "ContentCode"})
    Toolbar1->SetImage(key, key);
  // 15.
  ToolbarWithoutProject();
  // 16.
  comboChart->clear();
  comboChart->addItem(T(56));
  comboChart->addItem(T(57));
  comboChart->addItem(T(6));
  comboChart->setCurrentIndex(-1);
  gChartType = "Code lines";
  // 17.
  InitChart();
  HScroll1->setMaximum(0);
  // 19.
  mnuAnsichtU[7]->setEnabled(true);
  mnuDependenciesU[1]->setEnabled(true);
  // 20.
  QCoreApplication::processEvents();
  // 21.
  ShowCheckBoxButtons(false);
  // 22.
  CoolBarEdit->SetToolTip("Print", PrinterToolTip());

  // What applying the options asks of this window.
  OptionsHooks hooks;
  hooks.MainTexte = [this] { frmMainTexte(); };
  hooks.ApplyFonts = [this] { ApplyFonts(); };
  hooks.ShowMe = [](clsProzedur& p) { ShowMe(p); };
  hooks.RecolourFolders = [] {
    for (KeyTree* tree : {&gTrees.BaumProjekt, &gTrees.BaumCalledBy, &gTrees.BaumCalls})
      RecolourFolderNodes(*tree);
  };
  hooks.StatusText = [this](const QString& text) { SetStatusText(win1252::FromQString(text)); };
  hooks.DescribeCurrent = [this] { DescribeCurrentObject(); };
  SetOptionsHooks(std::move(hooks));
}

void frmMain::ToolbarWithoutProject() {
  for (const char* key : {"Structure", "Uses", "Calls", "CallsModule", "Refresh", "ContentGraph", "ContentCode"})
    Toolbar1->SetEnabled(key, false);
  Toolbar1->SetVisible("CallsModule", false);
  for (const char* key : {"SplitForContent", "UsesShow", "SplitForCalls", "ContentChart"})
    Toolbar1->SetEnabled(key, false);
}

void frmMain::ApplyFonts() {
  const QFont code = CodeFont();
  rtbCode->setFont(code);
  rtfTemp->setFont(code);
  const QFont tree = TreeFont();
  for (KeyTreeView* t : {BaumProjekt, BaumCalls, BaumCalledBy}) t->setFont(tree);
}

QString frmMain::PrinterToolTip() const {
  // The printer's name; the design tooltip should a dialog set name none.
  const QString name = dialogs::Current().PrinterName();
  return name.isEmpty() ? QStringLiteral("Print X-Graph") : name;
}

void frmMain::Form_Activate() {
  Activate_Commands();
  CoolBarEdit->SetToolTip("Print", PrinterToolTip());
}

void frmMain::Form_GotFocus() { CoolBarEdit->SetToolTip("Print", PrinterToolTip()); }

void frmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && loaded_) Form_Activate();
}

void frmMain::focusInEvent(QFocusEvent* event) {
  QMainWindow::focusInEvent(event);
  if (loaded_) Form_GotFocus();
}

// ---------------------------------------------------------------------------
// Keys

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && loaded_ && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    // The window sees every key of its controls first. A key it acts on is
    // used up there: it does not travel on to the control's parents, where
    // the window would see it again (a box shown for the key runs its own
    // event loop meanwhile, so nothing else can tell the trips apart).
    auto* k = static_cast<QKeyEvent*>(event);
    const int code = ClassicKeyCode(k->key());
    const int shift = KeyTreeView::ClassicShift(k->modifiers());
    bool acted = false;
    if (type == QEvent::KeyPress) {
      acted = Form_KeyDown(code, shift);
      if (!acted && watched == BaumProjekt) {
        // A key of the project tree is judged by what was held when it
        // went down: Ctrl+C released as Ctrl, then C, is Ctrl+C. Its press
        // is taken here, or the tree would copy its current node's text.
        if (!k->isAutoRepeat()) treeKeyDown_ = {code, shift};
        acted = code == 67 && shift == 2;
      }
    } else if (!k->isAutoRepeat()) {
      acted = Form_KeyUp(code, shift);
      if (!acted && watched == BaumProjekt) {
        int held = shift;
        if (code == treeKeyDown_.code) {
          held = treeKeyDown_.shift;
          treeKeyDown_ = {};
        }
        acted = BaumProjekt_KeyUp(code, held);
      }
    }
    if (acted) return true;
  }
  if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) && loaded_ &&
      watched == rtbCode->viewport())
    CodeViewMouse(type, *static_cast<QMouseEvent*>(event));
  return QMainWindow::eventFilter(watched, event);
}

bool frmMain::Form_KeyDown(int keyCode, int shift) {
  if (keyCode == 68 && shift == 2) {
    Log("Show_Statistics");
    project_ops::Show_Statistics();
    return true;
  }
  return false;
}

bool frmMain::Form_KeyUp(int keyCode, int shift) {
  (void)shift;
  if (keyCode == 46 && gContentKind == layout::kGraph) {
    Log("DeleteSelectedGraphObjects");
    DeleteSelectedGraphObjects();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Unload

void frmMain::Form_Unload(bool& cancel) {
  // The project must not go while a long operation walks it.
  if (LongOperationRunning()) {
    QApplication::beep();
    cancel = true;
    return;
  }
  // 1.
  if (gProjekt) {
    dialogs::Box box;
    box.text = T(68);
    box.icon = dialogs::Icon::Question;
    box.defaultNo = true;
    if (!dialogs::Current().AskYesNo(box)) {
      cancel = true;
      return;
    }
  }
  // 2.
  layout::SetVisible(Panes->state(), Ctl::picGraph, false);
  Panes->apply();
  // 3.
  SizeSave();
  // 4. The window lets go of the project; the chart's bars go first.
  Trap("frmMain: Form_Unload", [] { ClearChart(); });
  Trap("frmMain: Form_Unload", [] { CloseProject(); });
  // 5.
  if (gFrmProgress && gFrmProgress->IsLoaded()) {
    gFrmProgress->Tag = QStringLiteral("exit");
    gFrmProgress->Unload();
  }
}

void frmMain::closeEvent(QCloseEvent* event) {
  if (unloaded_ || !loaded_) {
    event->accept();
    return;
  }
  bool cancel = false;
  Form_Unload(cancel);
  if (cancel) {
    event->ignore();
    return;
  }
  unloaded_ = true;
  event->accept();
}

bool frmMain::UnloadMe() { return close(); }

// ---------------------------------------------------------------------------
// Window size and splitters in the settings file

void frmMain::SizeRestore() {
  layout::LayoutState& st = Panes->state();
  const double tx = st.TwipsPerPixelX, ty = st.TwipsPerPixelY;
  WindowLayoutValues v;
  // The inner height of the restored window (the window less its menu bar),
  // asked only when the calls layout has no saved height of its own.
  const int menu = menuBar() ? menuBar()->sizeHint().height() : 0;
  // The window is kept on the desktop as it is now (all its screens).
  ScreenArea area;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desk = screen->availableVirtualGeometry();
    area = {static_cast<float>(desk.left() * tx), static_cast<float>(desk.top() * ty),
            static_cast<float>(desk.width() * tx), static_cast<float>(desk.height() * ty)};
  }
  SizeRestore_Read(v, static_cast<float>(tx), static_cast<float>(ty), area,
                   [&](const WindowLayoutValues& r) -> float {
                     return static_cast<float>(std::max(0.0, r.Height - menu * ty));
                   });
  // The rectangle, whenever it is stored (missing keys give the defaults).
  move(static_cast<int>(std::lround(v.Left / tx)), static_cast<int>(std::lround(v.Top / ty)));
  const int width = static_cast<int>(std::lround(v.Width / tx));
  const int height = static_cast<int>(std::lround(v.Height / ty));
  if (width > 0 && height > 0) resize(width, height);
  st.SplitY_Content_Hide = v.SplitY_Content_Hide;
  st.SplitX_Calls_Hide = v.SplitX_Calls_Hide;
  st.SplitY_Calls_Hide = v.SplitY_Calls_Hide;
  st.SplitX_Content = v.SplitX_Content;
  st.SplitY_Content = v.SplitY_Content;
  st.SplitX_Calls = v.SplitX_Calls;
  st.SplitY_Calls = v.SplitY_Calls;
  if (v.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMain::SizeSave() {
  const layout::LayoutState& st = Panes->state();
  const double tx = st.TwipsPerPixelX, ty = st.TwipsPerPixelY;
  WindowLayoutValues v;
  v.Maximized = isMaximized();
  const QRect normal = isMaximized() ? normalGeometry() : geometry();
  v.Left = static_cast<float>(pos().x() * tx);
  v.Top = static_cast<float>(pos().y() * ty);
  v.Width = static_cast<float>(normal.width() * tx);
  v.Height = static_cast<float>(normal.height() * ty);
  v.SplitX_Content_Hide = st.SplitX_Content_Hide;
  v.SplitY_Content_Hide = st.SplitY_Content_Hide;
  v.SplitX_Calls_Hide = st.SplitX_Calls_Hide;
  v.SplitY_Calls_Hide = st.SplitY_Calls_Hide;
  v.SplitX_Content = static_cast<float>(st.SplitX_Content);
  v.SplitY_Content = static_cast<float>(st.SplitY_Content);
  v.SplitX_Calls = static_cast<float>(st.SplitX_Calls);
  v.SplitY_Calls = static_cast<float>(st.SplitY_Calls);
  SizeSave_Write(v);
}

// ---------------------------------------------------------------------------
// Layout: the globals gSplitMode and gContentKind are the model's own

void frmMain::SyncLayoutIn() {
  layout::LayoutState& st = Panes->state();
  st.SplitMode = gSplitMode;
  st.ContentKind = gContentKind;
  st.ProjectOpen = gProjekt != nullptr;
}

void frmMain::SyncLayoutOut() {
  const layout::LayoutState& st = Panes->state();
  gSplitMode = st.SplitMode;
  gContentKind = st.ContentKind;
}

void frmMain::Split_For_Content() {
  SyncLayoutIn();
  Panes->Split_For_Content();
  SyncLayoutOut();
}

void frmMain::Split_For_Calls() {
  SyncLayoutIn();
  Panes->Split_For_Calls();
  SyncLayoutOut();
}

void frmMain::ShowContent(const char* kind) {
  SyncLayoutIn();
  Panes->ShowContent(kind);
  SyncLayoutOut();
}
