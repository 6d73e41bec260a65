// The main window's command dispatcher, its command-state update and the
// two project commands (open, analyse).
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTextEdit>

#include "model/clsProjekt.h"
#include "analysis/project_file.h"
#include "analysis/statistics.h"
#include "app/dialogs.h"
#include "app/frmMain.h"
#include "app/frmProgress.h"
#include "app/layout/layout_model.h"
#include "app/layout/panehost.h"
#include "app/menus.h"
#include "app/progress_actions.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/win1252.h"
#include "core/clsModul.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/outside.h"
#include "views/code/tree_events.h"
#include "views/qt/color_point_buttons.h"
#include "views/trees/color_points.h"

namespace {

QString T(long n) { return win1252::ToQString(gText.TextNr(n)); }

std::function<void()>& ExitHandlerRef();

// Runs one action of the progress window.
void RunProgress(const char* action, bool modal, QWidget* owner) {
  gProgressAction = action;
  if (modal)
    ProgressWindow().ShowModal(owner);
  else
    ProgressWindow().ShowModeless(owner);
}

}  // namespace

// ---------------------------------------------------------------------------
// MainActions

void frmMain::MainActions(int code) {
  const char* trace = "frmMain: MainActions";
  // Without a project only open and exit do anything.
  if (!gProjekt && code != 0 && code != 1) return;
  // While a long operation walks the project, nothing may replace or
  // destroy it, and the progress window serves one operation at a time.
  if (LongOperationRunning() && (code == 0 || code == 1 || code == 5 || code == 6)) {
    QApplication::beep();
    return;
  }
  Log("MainActions " + std::to_string(code));

  switch (code) {
    case 0: {
      bool closed = false;
      Trap(trace, [&] { closed = UnloadMe(); });
      if (closed) {
        // The program ends at once.
        if (ExitHandlerRef())
          ExitHandlerRef()();
        else
          QCoreApplication::quit();
        return;
      }
      break;
    }
    case 1:
      Projekt_Oeffnen();
      break;
    case 5: {
      dialogs::Box box;
      box.text = QString::fromUtf8("Soll die Verwendung aller benutzerdefinierten Typen ermittelt werden?");
      box.icon = dialogs::Icon::Question;
      if (!dialogs::Current().AskYesNo(box)) return;
      Trap(trace, [&] { RunProgress("Who_Use_Who", true, this); });
      break;
    }
    case 6:
      Projekt_Analyse();
      break;
    case 7:
      Trap(trace, [&] { Split_For_Content(); });
      break;
    case 9:
      Trap(trace, [&] { Split_For_Calls(); });
      break;
    case 10:
      ShowCharts();
      break;
    case 11:
      Trap(trace, [] { project_ops::Files_Check(); });
      Trap(trace, [] { GraphVerbindungen(); });
      Trap(trace, [] { GraphSymbolsRefresh(); });
      break;
    case 12:
      Trap(trace, [&] { LeaveChart(); });
      Trap(trace, [&] { ShowContent(layout::kGraph); });
      break;
    case 13:
      Trap(trace, [&] { LeaveChart(); });
      Trap(trace, [&] { ShowContent(layout::kCode); });
      break;
    default:  // 2, 3, 4, 8 and unknown codes carry no work
      break;
  }
  if (!gAbbruch) Activate_Commands();
}

void frmMain::ShowCharts() {
  Trap("frmMain: MainActions", [&] {
    setCursor(Qt::WaitCursor);
    gContentKind = layout::kChart;
    ShowContent(layout::kChart);
    CollapseProjektTree();
    for (const char* key : {"module[]", "class[]", "form[]", "usercontrol[]"})
      if (ExistProjektNode(key)) ExpandProjektNode(key);
    if (gProjekt) {
      Check_All_Modules(*gProjekt, true);
      Anzeigen_Chart(*gProjekt);
    }
  });
  unsetCursor();
}

void frmMain::LeaveChart() {
  // Back from the chart: show the last shown object again, when its node is
  // still there.
  if (gContentKind == layout::kChart && !LastObjectCodePath.empty() &&
      ExistProjektNode(LastObjectCodePath))
    Activate_BaumProjekt_Node(LastObjectCodePath);
}

namespace {
std::function<void()>& ExitHandlerRef() {
  static std::function<void()> handler;
  return handler;
}
}  // namespace

void frmMain::SetExitHandler(std::function<void()> handler) { ExitHandlerRef() = std::move(handler); }

// ---------------------------------------------------------------------------
// Activate_Commands

void frmMain::Activate_Commands() {
  const char* trace = "frmMain: Activate_Commands";
  Trap(trace, [&] {
    const bool open = gProjekt != nullptr;
    for (QAction* a : mnuAnsichtU)
      if (a && !a->isSeparator()) a->setEnabled(open);
  });
  Trap(trace, [&] {
    if (!gCurrentModul)
      Toolbar1->SetToolTip("CallsModule", T(14) + " " + T(11));
    else
      Toolbar1->SetToolTip("CallsModule",
                           T(14) + ": " + win1252::ToQString(gCurrentModul->myNameOrg()));
  });
  Trap(trace, [&] {
    if (gCurrentModul) {
      mnuDependenciesU[1]->setEnabled(true);
      mnuDependenciesU[1]->setText(QStringLiteral("for ") + win1252::ToQString(gCurrentModul->myNameOrg()) +
                                   " (" + win1252::ToQString(gCurrentModul->ModulTyp) + ")");
    }
  });
  Trap(trace, [&] { mnuDependenciesU[1]->setVisible(false); });
  Trap(trace, [&] { mnuAnsichtU[7]->setEnabled(true); });
}

void frmMain::Alle_ModulStrukturen_Generieren() {
  const char* trace = "frmMain: Alle_ModulStrukturen_Generieren";
  dialogs::Box box;
  box.text = QStringLiteral("Sollen alle Modulstrukturen generiert werden?");
  if (!dialogs::Current().AskYesNo(box)) return;
  if (!gProjekt || LongOperationRunning()) return;
  Trap(trace, [&] { RunProgress("Alle_ModulStrukturen_Generieren", true, this); });
  Trap(trace, [&] { RunProgress("ProjektStruktur_Anzeigen", true, this); });
}

// ---------------------------------------------------------------------------
// Projekt_Oeffnen

void frmMain::Projekt_Oeffnen() {
  const char* trace = "frmMain: Projekt_Oeffnen";
  auto step = [&](auto&& f) { Trap(trace, f); };

  // 1.-2. The open dialog; a cancel changes nothing.
  QString fileName;
  step([&] {
    dialogs::FileRequest request;
    request.initialDir = QFile::decodeName(gOpenSaveDir.c_str());
    request.title = T(1);
    request.filter = T(67) + " (*.vbp)|*.vbp|";
    request.defaultExt = QStringLiteral("*.vbp");
    fileName = dialogs::Current().OpenFileName(request);
  });
  if (fileName.isEmpty()) return;
  Log("Projekt_Oeffnen");
  const std::string fullPath = QFile::encodeName(fileName).toStdString();

  // A file that cannot be read, or that lists no module, is said, and what
  // is open stays as it was: the file is read before anything is destroyed.
  std::string whyNot;
  step([&] { whyNot = projectfile::WhyNoProject(fullPath); });
  if (!whyNot.empty()) {
    if (gProjekt) whyNot += "\r\n\r\n" + gText.TextOr(399, "The project that is open stays open.");
    dialogs::Box box;
    box.text = win1252::ToQString(whyNot);
    box.icon = dialogs::Icon::Warning;
    step([&] { dialogs::Current().Message(box); });
    return;
  }

  // 3.-8. The old project goes before anything of the new one is read.
  step([] { gCallsReadModul.clear(); });
  // The chart's bars go before the modules they name.
  step([] { ClearChart(); });
  step([] {
    if (gProjekt) gProjekt->DestroyMe();
  });
  step([&] { ReleaseProjectViews(); });
  step([] { ResetGraphObjects(); });
  step([] { ClearCurrentObjects(); });
  step([] {
    NewProject();
  });
  step([&] {
    LastProzedurCodePath.clear();
    Nav.Reset();
  });
  // A new project starts on real calls in both trees.
  step([&] {
    SetCallsKind(false);
    SetCalledByKind(false);
  });
  // 9.-10.
  step([&] { gProjekt->FullPath = fullPath; });
  step([&] {
    gOpenSaveDir = DirOrFileName(fullPath, 1);
    Save_OpenDir();
  });
  // 11. The main toolbar for an open project.
  step([&] {
    Toolbar1->SetImage("Calls", "CallsReadNot");
    Toolbar1->SetImage("CallsModule", "CallsReadNot");
    for (const char* key : {"Structure", "SplitForContent", "UsesShow", "SplitForCalls", "ContentChart",
                            "ContentGraph", "ContentCode"})
      Toolbar1->SetEnabled(key, true);
    Toolbar1->SetEnabled("Uses", false);
    Toolbar1->SetEnabled("Calls", false);
    for (const char* key : {"Calls", "SplitForContent", "SplitForCalls", "ContentChart", "ContentGraph",
                            "ContentCode", "Sep2", "Sep3", "Sep4"})
      Toolbar1->SetVisible(key, true);
  });
  // 12.
  step([&] {
    cmdNext->SetEnabled("NavNext", false);
    cmdPrevious->SetEnabled("NavPrev", false);
  });
  // 13.-14. Load.
  QCoreApplication::processEvents();
  step([&] { RunProgress("Projekt_Laden", true, this); });
  // 15. A cancelled load leaves no project, and the window shows none.
  if (gAbbruch) {
    step([] {
      if (gProjekt) gProjekt->DestroyMe();
      CloseProject();
    });
    step([&] { ReleaseProjectViews(); });
    step([&] { ShowNoProject(); });
    return;
  }
  // 16.-17.
  ActivatingNode = false;
  step([&] {
    if (gProjekt) SetStatusText(LoadSummary(*gProjekt));
  });
  // 18.-19. The project tree.
  step([&] {
    ProgressWindow().SetModul("");
    ProgressWindow().SetProgressInfo(gText.TextNr(21));
  });
  QCoreApplication::processEvents();
  step([&] { RunProgress("ProjektStruktur_Anzeigen", true, this); });
  // 20. The caption names the project and its file.
  step([&] {
    setWindowTitle(QStringLiteral("Zorvane - "));
    const std::string name = gProjekt ? gProjekt->MyName : std::string();
    setWindowTitle(windowTitle() + ":   " + win1252::ToQString(name));
    setWindowTitle(windowTitle() + " (" + fileName + ")");
  });
  // 21.-22.
  QCoreApplication::processEvents();
  step([] { project_ops::Tote_Untote_Kennzeichnen(); });
  step([] { project_ops::Tote_Objekte_Markieren(); });
  // 23.-24. The panes of the split mode and the content kind.
  step([&] {
    SyncLayoutIn();
    Panes->ProjectOpened();
    SyncLayoutOut();
  });
  // 25.-27.
  step([&] { mnuDependenciesU[0]->setEnabled(true); });
  step([&] {
    layout::SetVisible(Panes->state(), layout::Ctl::imgSymbol, false);
    Panes->apply();
  });
  step([&] {
    const QColor face = palette().color(QPalette::Button);
    for (QWidget* w : {static_cast<QWidget*>(Panes), static_cast<QWidget*>(labEigenschaften)}) {
      QPalette pal = w->palette();
      pal.setColor(QPalette::Window, face);
      w->setPalette(pal);
      w->setAutoFillBackground(true);
    }
  });
  // A chart on screen shows the new project's modules, drawn as the charts
  // command draws them (the old project's bars went with it).
  step([&] {
    if (gContentKind == layout::kChart) ShowCharts();
  });
  // A project of class modules and user controls alone opens empty; that
  // nothing in it is analysed is said once.
  step([&] {
    const std::string nothing = gProjekt ? NothingAnalysedText(*gProjekt) : std::string();
    if (nothing.empty()) return;
    dialogs::Box box;
    box.text = win1252::ToQString(nothing);
    box.icon = dialogs::Icon::Information;
    dialogs::Current().Message(box);
  });
}

void frmMain::ShowNoProject() {
  setWindowTitle(QStringLiteral("Zorvane - "));
  SetStatusText("");
  ToolbarWithoutProject();
  mnuDependenciesU[0]->setEnabled(false);
  SyncLayoutIn();
  Panes->ProjectClosed();
  SyncLayoutOut();
}

// What shows the project goes with it: the code view, the path line, the
// trees, the properties grid, the colour points, the chart's bars and the
// current objects.
void frmMain::ReleaseProjectViews() {
  rtbCode->clear();
  rtbCodePath->clear();
  ReleaseProjectTrees();
  Trap("frmMain: ReleaseProjectViews", [] { ClearChart(); });
  MSFlexGrid1->setRowCount(0);
  Trap("frmMain: Activate_Dependencies_ColorPoints", [this] {
    ToolbarColorPoints buttons(*ToolbarCalls, *ToolbarCalledBy);
    Disable_ColorPoints(buttons);
  });
  ClearCurrentObjects();
  gCalledObject = nullptr;
}

// ---------------------------------------------------------------------------
// Projekt_Analyse

void frmMain::Projekt_Analyse() {
  const char* trace = "frmMain: Projekt_Analyse";
  dialogs::Box box;
  box.text = T(22);
  box.icon = dialogs::Icon::Question;
  if (!dialogs::Current().AskYesNo(box)) return;
  Log("Projekt_Analyse");
  if (gProjekt) {
    // The clearing does not stop for a cancel, but a cancel confirmed while
    // it ran is not lost: the analysis that would follow is not started.
    // (A cancel of an earlier operation counts for nothing here.)
    gAbbruch = false;
    Trap(trace, [&] { RunProgress("Remove_All_Calls", true, this); });
    if (!gAbbruch)
      Trap(trace, [&] { RunProgress("Who_Calls_Who", false, this); });
    else
      CallDataCleared();
  }
  // Force the next activation to rebuild the code view and the trees.
  const std::string object = LastObjectCodePath;
  const std::string procedure = LastProzedurCodePath;
  LastObjectCodePath.clear();
  LastProzedurCodePath.clear();
  // (A group or folder node, which a click activates nothing for, is left
  // alone: the tree view makes its first group current by itself.)
  Trap(trace, [this] {
    const std::string key = SelectedProjektNodeKey();
    if (!IsPassiveNodeKey(key)) Activate_BaumProjekt_Node(key);
  });
  Trap(trace, [] { GraphVerbindungen(); });
  Trap(trace, [] { GraphSymbolsRefresh(); });
  LastObjectCodePath = object;
  LastProzedurCodePath = procedure;
}

void frmMain::CallAnalysisDone(bool cancelled) {
  const char* trace = "clsProjekt: Who_Calls_Who";
  Trap(trace, [&] {
    if (gProjekt) SetStatusText(AnalysisSummary(*gProjekt));
  });
  if (!cancelled) Trap(trace, [&] { Toolbar1->SetImage("Calls", "CallsRead"); });
  Trap(trace, [&] {
    if (gProjekt && gContentKind == layout::kChart && gChartType == "Dependencies") Anzeigen_Chart(*gProjekt);
  });
}

void frmMain::CallDataCleared() {
  const char* trace = "frmMain: Projekt_Analyse";
  Trap(trace, [&] {
    if (!gProjekt) return;
    gProjekt->TimeForCalls.clear();
    SetStatusText(LoadSummary(*gProjekt));
  });
  Trap(trace, [&] { Toolbar1->SetImage("Calls", "CallsReadNot"); });
  Trap(trace, [&] {
    if (gProjekt && gContentKind == layout::kChart && gChartType == "Dependencies") Anzeigen_Chart(*gProjekt);
  });
}

// Deleting a declaration from the code is offered by no command: the text
// is not edited by this program, so the operation stays empty.
void frmMain::DeleteNode() {}

// A leftover of a test of the statement reader; no command calls it.
void frmMain::TempoSub() {}
