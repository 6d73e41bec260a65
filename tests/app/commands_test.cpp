// The project commands and the command dispatcher, driven through the real
// main window: open, cancel a load, analyse, every menu item, toolbar
// button and key, and the command state.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>
#include <algorithm>

#include "app/layout/layout_model.h"
#include "app/layout/panehost.h"
#include "app/menus.h"
#include "app/fitted_label.h"
#include "app/subsystems.h"
#include "core/clsModul.h"
#include "model/clsProzedur.h"
#include "model/namespaces.h"
#include "shell_fixture.h"
#include "views/qt/keytree_view.h"
#include "views/trees/main_trees.h"

namespace {

using Kind = dialogs::ScriptedDialogs::Kind;

// Searches the whole CommandLog for an exact entry, so it is true if the command was logged at any
// time since the log was last cleared. Order and the number of repeats are not checked, which is
// why several tests clear the log before the step they look at.
bool Logged(const frmMain* w, const std::string& what) {
  return std::find(w->CommandLog.begin(), w->CommandLog.end(), what) != w->CommandLog.end();
}

// A key pressed and released on a widget.
void KeyClick(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // QApplication::sendEvent delivers the press and the release straight to the target widget and
  // returns only after its handlers have run, so no event loop is needed before the result is
  // checked.
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(target, &release);
}

// ZV_FIXTURES is a string macro joined to the literal at compile time. The trailing slash matters:
// the folder kept in gOpenSaveDir and in the settings file is compared against this exact text.
QString FixtureDir() { return QString(ZV_FIXTURES "/app/Project1/"); }

// ---------------------------------------------------------------------------
// Opening a project

TEST_F(Shell, OpenShowsTheLoadTheCaptionAndTheSummary) {
  // The counters checked below (loads, loaderSawModal, valuesSeen) are read after this fake loader
  // has run in place of the real project load.
  FakeLoader();
  // Record makes runs note each start of the named action with the way it was shown, "modal" or
  // "modeless", and the runs check below reads that note.
  Record("ProjektStruktur_Anzeigen");
  OpenFixture();

  // The open dialog.
  ASSERT_EQ(dlg.Count(Kind::Open), 1);
  // The request is taken from the first recorded dialog call, which is the open dialog asserted
  // just above.
  const dialogs::FileRequest& r = dlg.calls[0].request;
  EXPECT_EQ(r.title, T(1));
  // The filter is kept in the pipe-separated form; QtFilter turns it into Qt's "description
  // (*.vbp)" form, as the last check of this group shows.
  EXPECT_EQ(r.filter, T(67) + " (*.vbp)|*.vbp|");
  EXPECT_EQ(r.defaultExt, "*.vbp");
  EXPECT_EQ(r.initialDir, "1") << "the folder of the settings' default";
  EXPECT_EQ(dialogs::QtFilter(r.filter), T(67) + " (*.vbp)");

  // The load ran modal in the progress window and the tree was built.
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(loaderSawModal);
  // The progress bar saw the values 1, 2 and 3 in that order while the load ran.
  EXPECT_EQ(valuesSeen, (std::vector<long>{1, 2, 3}));
  EXPECT_EQ(runs, (std::vector<std::string>{"ProjektStruktur_Anzeigen modal"}));
  EXPECT_FALSE(gFrmProgress->isVisible());
  // The progress label is left on text 21 after the window hides, because the tree step that
  // follows the load sets it.
  EXPECT_EQ(gFrmProgress->labProgressInfo->text(), T(21)) << "prepared for the tree";

  // The window names the project.
  ASSERT_NE(gProjekt, nullptr);
  // The caption has a fixed shape: the program name, " - :   ", the project name, then the full
  // project path in brackets.
  EXPECT_EQ(w->windowTitle(), "Zorvane - :   Project1 (" + FixtureVbp() + ")");
  // The status line is compared exactly, padding included, so any change to the spacing strings
  // between texts 54, 56, 83 and 84 breaks this check.
  EXPECT_EQ(w->StatusText(), gText.TextNr(54) + ": 00:00:01        >>>         " + gText.TextNr(56) +
                                 ": 120         " + gText.TextNr(83) + ": 15         " +
                                 gText.TextNr(84) + ": 7");
  EXPECT_TRUE(out.errors.empty());

  // The folder of the project file is kept for the next open.
  EXPECT_EQ(gOpenSaveDir, FixtureDir().toStdString());
  // The same folder is written to the settings file under OpenSaveDir, so it is still there for
  // the next run of the program.
  EXPECT_TRUE(IniText().contains("OpenSaveDir=" + FixtureDir()));

  // The window is set up for a project.
  for (const char* key : {"Structure", "SplitForContent", "UsesShow", "SplitForCalls", "ContentChart",
                          "ContentGraph", "ContentCode"})
    EXPECT_TRUE(w->Toolbar1->Enabled(key)) << key;
  // Calls stays disabled but visible, and its image is CallsReadNot. The analysis test further
  // down shows it turns to CallsRead only after a completed analysis.
  EXPECT_FALSE(w->Toolbar1->Enabled("Calls"));
  EXPECT_TRUE(w->Toolbar1->Visible("Calls"));
  EXPECT_FALSE(w->Toolbar1->Enabled("Uses"));
  EXPECT_EQ(w->Toolbar1->Image("Calls"), "CallsReadNot");
  EXPECT_FALSE(w->cmdNext->Enabled("NavNext"));
  EXPECT_FALSE(w->cmdPrevious->Enabled("NavPrev"));
  EXPECT_TRUE(w->mnuDependenciesU[0]->isEnabled());
  EXPECT_TRUE(w->mnuAnsichtU[0]->isEnabled());
  // With a project the start picture is hidden and the code view and project tree are shown. The
  // cancelled-load test checks the reverse.
  EXPECT_TRUE(w->imgSymbol->isHidden());
  EXPECT_FALSE(w->rtbCode->isHidden());
  EXPECT_FALSE(w->BaumProjekt->isHidden());
  EXPECT_EQ(gSplitMode, "Content");
  EXPECT_EQ(gContentKind, "Code");
}

TEST_F(Shell, CancellingTheOpenDialogChangesNothing) {
  FakeLoader();
  OpenFixture();
  // Caption, status text and project pointer are taken before the cancelled open, so every visible
  // piece of state can be compared afterwards.
  const QString caption = w->windowTitle();
  const std::string status = w->StatusText();
  clsProjekt* before = gProjekt;
  w->MainActions(1);  // the dialog is cancelled (no file queued)
  // loads is still 1: a cancelled file dialog never starts the loader.
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(gProjekt, before);
  EXPECT_EQ(w->windowTitle(), caption);
  EXPECT_EQ(w->StatusText(), status);
}

TEST_F(Shell, CancelTheLoadAnsweredNoLoadsOn) {
  // The answers queue feeds the question that follows a click on the progress window's cancel
  // button; false answers it No.
  dlg.answers = {false};
  // The lambda runs inside the fake load and presses Command1, the progress window's cancel
  // button, while the load is in progress.
  FakeLoader([] { gFrmProgress->Command1->click(); });
  OpenFixture();
  // Exactly one question was asked, and it was text 69.
  ASSERT_EQ(dlg.Texts(Kind::Ask), QStringList{T(69)});
  EXPECT_EQ(valuesSeen, (std::vector<long>{1, 2, 3})) << "the bar keeps advancing";
  ASSERT_NE(gProjekt, nullptr);
  EXPECT_EQ(w->windowTitle(), "Zorvane - :   Project1 (" + FixtureVbp() + ")");
}

// A first project is opened normally so the test can show that a cancelled second load removes it.
TEST_F(Shell, CancelTheLoadAnsweredYesLeavesNoProject) {
  // A project is open, and the next load is cancelled.
  FakeLoader();
  OpenFixture();
  ASSERT_NE(w->StatusText(), "");
  // Yes to the cancel question stops the load.
  dlg.answers = {true};
  FakeLoader([] { gFrmProgress->Command1->click(); });
  Record("ProjektStruktur_Anzeigen");
  // valuesSeen is cleared so that only the progress of the cancelled second load is checked.
  valuesSeen.clear();
  OpenFixture();
  // Only the first progress step was reported before the cancel stopped the load.
  EXPECT_EQ(valuesSeen, (std::vector<long>{1}));
  EXPECT_EQ(gProjekt, nullptr);
  EXPECT_TRUE(runs.empty()) << "no tree for a cancelled load";
  // The window is back in its state without a project at once, without a
  // resize: caption, status bar, start picture, commands.
  EXPECT_EQ(w->windowTitle(), "Zorvane - ");
  EXPECT_EQ(w->StatusText(), "") << "no line counts of the project that went";
  EXPECT_FALSE(w->imgSymbol->isHidden());
  for (QWidget* pane : {static_cast<QWidget*>(w->BaumProjekt), static_cast<QWidget*>(w->rtbCode),
                        static_cast<QWidget*>(w->MSFlexGrid1)})
    EXPECT_TRUE(pane->isHidden()) << pane->objectName().toStdString();
  // Every non-separator toolbar key is disabled except OpenProject and Search, the two that need
  // no project.
  for (const QString& key : w->Toolbar1->Keys()) {
    if (key.startsWith("Sep")) continue;
    EXPECT_EQ(w->Toolbar1->Enabled(key), key == "OpenProject" || key == "Search") << key.toStdString();
  }
  EXPECT_FALSE(w->mnuDependenciesU[0]->isEnabled());
  // The log is cleared so that any entry from code 13 would show; without a project it logs
  // nothing.
  w->CommandLog.clear();
  w->MainActions(13);
  EXPECT_TRUE(w->CommandLog.empty());
}

TEST_F(Shell, ASecondOpenReplacesTheFirstProject) {
  FakeLoader();
  OpenFixture();
  // Marks of the first project are placed in the code view, the tree and the project's call time,
  // so the second open can be shown to drop all of them.
  w->rtbCode->setPlainText("Sub Main()");
  gTrees.BaumProjekt.Add("", "module1", "Module1");
  gProjekt->TimeForCalls = "00:00:09";
  OpenFixture();
  EXPECT_EQ(loads, 2);
  ASSERT_NE(gProjekt, nullptr);
  EXPECT_EQ(gProjekt->TimeForCalls, "") << "a fresh project";
  EXPECT_TRUE(w->rtbCode->toPlainText().isEmpty()) << "nothing of the first project is shown";
  // Both the tree collection in gTrees and the view's model must be empty after the reload.
  EXPECT_EQ(gTrees.BaumProjekt.Count(), 0);
  EXPECT_EQ(w->BaumProjekt->model()->rowCount(), 0);
}

// Across an open, a split mode of Calls is kept and any other mode becomes Content. A known
// content kind such as Chart is kept, and an unknown one becomes Code.
TEST_F(Shell, OpenKeepsTheCallsLayoutAndNormalisesTheRest) {
  FakeLoader();
  gSplitMode = "Calls";
  gContentKind = "Nonsense";
  OpenFixture();
  EXPECT_EQ(gSplitMode, "Calls");
  EXPECT_EQ(gContentKind, "Code");
  gSplitMode = "Other";
  gContentKind = "Chart";
  OpenFixture();
  EXPECT_EQ(gSplitMode, "Content");
  EXPECT_EQ(gContentKind, "Chart");
}

// ---------------------------------------------------------------------------
// The call analysis

TEST_F(Shell, AnalyseAsksFirstAndRunsClearingThenTheAnalysis) {
  FakeLoader();
  OpenFixture();
  Record("Remove_All_Calls");
  Record("Who_Calls_Who");
  // Both last code paths are set before the analysis so the test can show they are put back after
  // the tree is rebuilt.
  w->LastObjectCodePath = "module1.main";
  w->LastProzedurCodePath = "module1.main";

  dlg.answers = {false};
  // Code 6 is the call analysis. Answered No, it runs neither the clearing nor the analysis.
  w->MainActions(6);
  EXPECT_EQ(dlg.Texts(Kind::Ask), QStringList{T(22)});
  EXPECT_TRUE(runs.empty()) << "No changes nothing";

  dlg.answers = {true};
  w->MainActions(6);
  // After Yes the clearing runs modal first and the analysis then runs modeless. The order and the
  // modality are both part of the check.
  EXPECT_EQ(runs, (std::vector<std::string>{"Remove_All_Calls modal", "Who_Calls_Who modeless"}));
  EXPECT_EQ(w->LastObjectCodePath, "module1.main") << "put back after the rebuild";
  EXPECT_EQ(w->LastProzedurCodePath, "module1.main");
  EXPECT_FALSE(gFrmProgress->isVisible());
}

TEST_F(Shell, AfterTheAnalysisTheWindowShowsItsResult) {
  FakeLoader();
  OpenFixture();
  Record("Remove_All_Calls");
  // SetDriver puts this lambda in place of the analysis work. Setting TimeForCalls lets the test
  // find the value in the status line afterwards.
  progress::SetDriver("Who_Calls_Who", [] { gProjekt->TimeForCalls = "00:00:04"; });
  dlg.answers = {true};
  w->MainActions(6);
  // The status line equals AnalysisSummary of the current project, and the time set by the driver
  // appears in it.
  EXPECT_EQ(w->StatusText(), frmMain::AnalysisSummary(*gProjekt));
  EXPECT_NE(w->StatusText().find("00:00:04"), std::string::npos);
  EXPECT_EQ(w->Toolbar1->Image("Calls"), "CallsRead");

  // A cancelled analysis still writes the summary, but the picture stays.
  w->Toolbar1->SetImage("Calls", "CallsReadNot");
  progress::SetDriver("Who_Calls_Who", [] {
    gProjekt->TimeForCalls = "00:00:05";
    // Setting gAbbruch during the run makes the analysis count as cancelled.
    gAbbruch = true;
  });
  dlg.answers = {true};
  w->MainActions(6);
  EXPECT_NE(w->StatusText().find("00:00:05"), std::string::npos);
  EXPECT_EQ(w->Toolbar1->Image("Calls"), "CallsReadNot");
}

TEST_F(Shell, TheStructurePassOfTheWindowAsksAndRebuildsTheTree) {
  FakeLoader();
  OpenFixture();
  Record("Alle_ModulStrukturen_Generieren");
  Record("ProjektStruktur_Anzeigen");
  dlg.answers = {false};
  w->Alle_ModulStrukturen_Generieren();
  EXPECT_TRUE(runs.empty());
  // The question text is a fixed German string, not a numbered text.
  EXPECT_EQ(dlg.Texts(Kind::Ask), QStringList{"Sollen alle Modulstrukturen generiert werden?"});
  dlg.answers = {true};
  w->Alle_ModulStrukturen_Generieren();
  // Both passes run modal, the structure generation first and then the tree display.
  EXPECT_EQ(runs, (std::vector<std::string>{"Alle_ModulStrukturen_Generieren modal",
                                            "ProjektStruktur_Anzeigen modal"}));
}

TEST_F(Shell, TheProjectsOperationsSwitchTheWindowsCommands) {
  // outside::Current() gives the interface through which the project's operations drive the main
  // window. The checks below go through it and then read the real widgets.
  outside::MainWindow* window = outside::Current().window;
  ASSERT_NE(window, nullptr);
  window->SetToolbarButtonEnabled("Calls", true);
  window->SetMenuItemEnabled("mnuStrukturGenU", 0, false);
  window->SetMenuItemEnabled("mnuStrukturGenU", 7, false);  // no such item: nothing
  window->SetMenuItemEnabled("mnuNoSuchMenu", 0, false);
  EXPECT_TRUE(w->Toolbar1->Enabled("Calls"));
  // Item 0 of the menu was switched off through the interface, while the out-of-range index and
  // the unknown menu name had no effect on it.
  EXPECT_FALSE(w->mnuStrukturGenU[0]->isEnabled());
  w->rtbCode->setPlainText("x");
  window->ClearCodeView();
  EXPECT_TRUE(w->rtbCode->toPlainText().isEmpty());
  // The progress window's lines.
  outside::Current().progress->SetInfo("Reading");
  outside::Current().progress->SetCaption("C:/p.vbp");
  EXPECT_EQ(ProgressWindow().labProgressInfo->text(), "Reading");
  EXPECT_EQ(ProgressWindow().windowTitle(), "C:/p.vbp");
}

TEST_F(Shell, WhileTheAnalysisRunsNothingReplacesTheProject) {
  FakeLoader();
  OpenFixture();
  clsProjekt* project = gProjekt;
  // Starting at -1 lets the check tell a driver that never ran apart from one that saw zero exits.
  int exitsDuring = -1;
  progress::SetDriver("Who_Calls_Who", [&] {
    // The main window stays usable while the analysis runs modeless.
    dlg.answers = {true, true};
    // A project file is queued so that the refused open cannot be explained by a cancelled file
    // dialog.
    dlg.files.push_back(FixtureVbp());
    w->MainActions(1);  // open: refused
    w->MainActions(6);  // a second analysis: refused
    w->close();         // closing the window: refused
    w->MainActions(0);  // exit: refused
    exitsDuring = exits;
    w->MainActions(7);  // a layout switch is fine
  });
  dlg.answers = {true};
  w->MainActions(6);
  EXPECT_EQ(gProjekt, project);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(exitsDuring, 0);
  EXPECT_TRUE(w->isVisible());
  // Only the outer analysis asked its question; the refused second analysis asked none.
  EXPECT_EQ(dlg.Count(Kind::Ask), 1) << "only the first analysis asked";
  // The layout switch made while the analysis ran was carried out and logged.
  EXPECT_TRUE(Logged(w, "MainActions 7"));
}

// ---------------------------------------------------------------------------
// The dispatcher

TEST_F(Shell, WithoutAProjectOnlyOpenAndExitDoAnything) {
  QCoreApplication::processEvents();  // the window's first activation
  // Codes 2 through 13 are all tried without a project. Neither the command log nor the dialog
  // calls may gain an entry.
  for (int code = 2; code <= 13; ++code) w->MainActions(code);
  EXPECT_TRUE(w->CommandLog.empty());
  EXPECT_TRUE(dlg.calls.empty());
  EXPECT_EQ(gContentKind, "Code");
  EXPECT_EQ(gSplitMode, "Content");
  // The View menu: only the options.
  for (int i : {0, 1, 2, 4, 5}) EXPECT_FALSE(w->mnuAnsichtU[i]->isEnabled()) << i;
  EXPECT_TRUE(w->mnuAnsichtU[7]->isEnabled());
  // Open asks for a file, exit ends the program without a question.
  w->MainActions(1);
  EXPECT_EQ(dlg.Count(Kind::Open), 1);
  // Code 0 ends the program without a question, counted by exits, and hides the window.
  w->MainActions(0);
  EXPECT_EQ(dlg.Count(Kind::Ask), 0);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(Shell, EveryMenuItemButtonAndKeyReachesItsAction) {
  FakeLoader();
  OpenFixture();
  dlg.defaultAnswer = false;  // the questions on the way are answered No

  // what names the case in the failure trace, act fires the menu item, button, key or handler, and
  // expect is the log entry the case must produce.
  struct Case {
    const char* what;
    std::function<void()> act;
    const char* expect;
  };
  // The returned lambda holds the menu array by reference, so it fires whichever action the window
  // holds at that index when the case runs.
  auto menu = [&](std::array<QAction*, 4>& m, int i) { return [&m, i] { m[i]->trigger(); }; };
  auto view = [&](int i) { return [this, i] { w->mnuAnsichtU[i]->trigger(); }; };
  auto dep = [&](int i) { return [this, i] { w->mnuDependenciesU[i]->trigger(); }; };
  // Fires the QAction behind a toolbar key directly, the same path a click on the button takes.
  auto tb = [&](KeyedToolBar* t, const char* key) { return [t, key] { t->Button(key)->trigger(); }; };
  // The CheckBoxOn image means check boxes are currently off. One click flips it to CheckBoxOff
  // and shows CheckBoxAll and CheckBoxNone, which must be visible for those buttons to act. When
  // the boxes are already on, nothing is clicked, so a second click cannot turn them off again.
  auto boxesOn = [this] {
    if (w->ToolbarPrTrw->Image("CheckBoxOn") != "CheckBoxOff") w->ToolbarPrTrw_ButtonClick("CheckBoxOn");
  };
  const std::vector<Case> cases = {
      {"View 0", view(0), "MainActions 13"},
      {"View 1", view(1), "MainActions 12"},
      {"View 2", view(2), "MainActions 10"},
      {"View 4", view(4), "CollapseProjektTree"},
      {"View 5", view(5), "CheckBoxes"},
      {"View 7", view(7), "ShowOptions"},
      {"Dependencies 0", dep(0), "MainActions 6"},
      {"Dependencies 1", [this] { w->mnuDependenciesU_Click(1); }, "MainActions 3"},
      {"Help updates", [this] { w->mnuHelpU[0]->trigger(); }, "Open_Link"},
      {"Help about", [this] { w->mnuHelpU[2]->trigger(); }, "ShowAbout"},
      {"Struktur 0", [this] { w->mnuStrukturGenU[0]->trigger(); }, "MainActions 2"},
      {"Struktur 1", [this] { w->mnuStrukturGenU[1]->trigger(); }, "MainActions 3"},
      {"OpenProject", tb(w->Toolbar1, "OpenProject"), "MainActions 1"},
      {"Search", tb(w->Toolbar1, "Search"), "Suchen"},
      {"Structure", tb(w->Toolbar1, "Structure"), "MainActions 2"},
      {"Uses", [this] { w->Toolbar1_ButtonClick("Uses"); }, "MainActions 5"},
      {"Calls", [this] { w->Toolbar1_ButtonClick("Calls"); }, "MainActions 6"},
      {"CallsModule", [this] { w->Toolbar1_ButtonClick("CallsModule"); }, "MainActions 3"},
      {"Refresh", [this] { w->Toolbar1_ButtonClick("Refresh"); }, "MainActions 11"},
      {"SplitForContent", tb(w->Toolbar1, "SplitForContent"), "MainActions 7"},
      {"UsesShow", tb(w->Toolbar1, "UsesShow"), "MainActions 8"},
      {"SplitForCalls", tb(w->Toolbar1, "SplitForCalls"), "MainActions 9"},
      {"ContentCode", tb(w->Toolbar1, "ContentCode"), "MainActions 13"},
      {"ContentGraph", tb(w->Toolbar1, "ContentGraph"), "MainActions 12"},
      {"ContentChart", tb(w->Toolbar1, "ContentChart"), "MainActions 10"},
      {"CallsReally", tb(w->ToolbarCalls, "CallsReally"), "CallsReally"},
      {"CallsMaybe", tb(w->ToolbarCalls, "CallsMaybe"), "CallsMaybe"},
      {"CalledByReally", tb(w->ToolbarCalledBy, "CalledByReally"), "CalledByReally"},
      {"CalledByMaybe", tb(w->ToolbarCalledBy, "CalledByMaybe"), "CalledByMaybe"},
      {"CheckBoxOn", tb(w->ToolbarPrTrw, "CheckBoxOn"), "CheckBoxes"},
      {"CheckBoxAll", [&] { boxesOn(); w->ToolbarPrTrw->Button("CheckBoxAll")->trigger(); },
       "Check_All_Modules 1"},
      {"CheckBoxNone", [&] { boxesOn(); w->ToolbarPrTrw->Button("CheckBoxNone")->trigger(); },
       "Check_All_Modules 0"},
      {"CollapseAll", tb(w->ToolbarPrTrw, "CollapseAll"), "CollapseProjektTree"},
      {"NavPrev", [this] { w->cmdPrevious->Click("NavPrev"); }, "NavCodeKey_Prev"},
      {"NavNext", [this] { w->cmdNext->Click("NavNext"); }, "NavCodeKey_Next"},
      {"Graph Open", tb(w->CoolBarEdit, "Open"), "Graph Open"},
      {"Graph Save", tb(w->CoolBarEdit, "Save"), "Graph Save"},
      {"Graph Export", tb(w->CoolBarEdit, "Export"), "Graph Export"},
      {"Graph Print", tb(w->CoolBarEdit, "Print"), "Graph Print"},
      {"Graph SelectAll", tb(w->CoolBarEdit, "SelectAll"), "Graph SelectAll"},
      {"Graph Delete", tb(w->CoolBarEdit, "Delete"), "Graph Delete"},
      {"CalledByChainAll", tb(w->CoolBarEdit, "CalledByChainAll"), "Chain CalledByChainAll"},
      {"CalledByChain", tb(w->CoolBarEdit, "CalledByChain"), "Chain CalledByChain"},
      {"CallsChain", tb(w->CoolBarEdit, "CallsChain"), "Chain CallsChain"},
      {"CallsChainAll", tb(w->CoolBarEdit, "CallsChainAll"), "Chain CallsChainAll"},
      {"Ctrl+D", [this] { KeyClick(w->rtbCode, Qt::Key_D, Qt::ControlModifier); }, "Show_Statistics"},
      {"File 0", menu(w->mnuDateiU, 0), "MainActions 1"},
      {"File 3", menu(w->mnuDateiU, 3), "MainActions 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is cleared before each case so that only this case's entry can match.
    w->CommandLog.clear();
    // Buttons that start disabled are enabled here: the mapping is tested.
    for (KeyedToolBar* t : {w->Toolbar1, w->ToolbarPrTrw, w->CoolBarEdit, w->cmdNext, w->cmdPrevious,
                            w->ToolbarCalls, w->ToolbarCalledBy})
      for (const QString& k : t->Keys()) {
        t->SetEnabled(k, true);
        t->SetVisible(k, true);
      }
    c.act();
    // On failure the first log entry is printed, which shows which action was reached instead.
    EXPECT_TRUE(Logged(w, c.expect)) << "log: " << (w->CommandLog.empty() ? "" : w->CommandLog.front());
  }
  // Across all cases, the Help updates item opened only the download page, and View 7 and Help
  // about each showed their window once.
  EXPECT_EQ(links, QStringList{QString::fromLatin1(product::kDownloadPage)});
  EXPECT_EQ(optionsShown, 1);
  EXPECT_EQ(aboutShown, 1);
  // The shortcut keys of the menus.
  EXPECT_EQ(w->mnuDateiU[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(w->mnuDependenciesU[1]->shortcut(), QKeySequence(Qt::Key_F3));
}

TEST_F(Shell, DeleteKeyDeletesGraphBoxesOnlyWhileTheGraphIsShown) {
  FakeLoader();
  OpenFixture();
  // With the code view shown, Delete deletes no graph objects.
  KeyClick(w->rtbCode, Qt::Key_Delete);
  EXPECT_FALSE(Logged(w, "DeleteSelectedGraphObjects"));
  // Code 12 switches the content to the graph, after which Delete on picGraph deletes the selected
  // objects.
  w->MainActions(12);
  ASSERT_EQ(gContentKind, "Graph");
  KeyClick(w->picGraph, Qt::Key_Delete);
  EXPECT_TRUE(Logged(w, "DeleteSelectedGraphObjects"));
  w->CommandLog.clear();
  // The modifiers must match exactly: with Shift added, the statistics do not appear.
  KeyClick(w->rtbCode, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(Logged(w, "Show_Statistics")) << "Ctrl+Shift+D does nothing";
}

TEST_F(Shell, CtrlDShowsTheStatisticsOfAnOpenProject) {
  KeyClick(w->rtbCode, Qt::Key_D, Qt::ControlModifier);
  // Without a project, Ctrl+D shows no message box.
  EXPECT_EQ(dlg.Count(Kind::Message), 0) << "nothing without a project";
  FakeLoader();
  OpenFixture();
  // The key is sent to the project tree here rather than the code view, so the statistics come up
  // from either widget.
  KeyClick(w->BaumProjekt, Qt::Key_D, Qt::ControlModifier);
  ASSERT_EQ(dlg.Count(Kind::Message), 1);
  // Its words are fixed German ones, also in the English interface.
  const QString box = dlg.Texts(Kind::Message).front();
  EXPECT_TRUE(box.startsWith("Projektstruktur\t\tCode-Objekte")) << box.toStdString();
}

// A language chosen in the options window reaches every caption at once:
// the label beside the project tree's check-box toolbar and the options
// window's own title; and back again. The statistics box keeps its fixed
// German words.
TEST_F(Shell, ChosenLanguageReachesEveryCaptionAtOnce) {
  FakeLoader();
  OpenFixture();
  QStringList titles;
  // SetRunner installs a function that drives the options window once it opens. It records the
  // title before and after Apply and then cancels, so any title change comes from Apply, not from
  // closing.
  auto choose = [&](int language) {
    frmOptionen::SetRunner([&](frmOptionen& o) {
      titles << o.windowTitle();
      o.optLanguage[language]->click();
      o.cmdApply->click();
      titles << o.windowTitle();
      o.cmdCancel->click();
    });
    // View item 7 opens the options window, which runs the function installed above.
    w->mnuAnsichtU[7]->trigger();
  };
  // Returns the text of the latest message box, or an empty string when none was shown.
  auto statistics = [&] {
    KeyClick(w->BaumProjekt, Qt::Key_D, Qt::ControlModifier);
    const QStringList boxes = dlg.Texts(Kind::Message);
    return boxes.isEmpty() ? QString() : boxes.back();
  };
  EXPECT_EQ(w->labProject->text(), "Project");
  EXPECT_TRUE(statistics().startsWith("Projektstruktur\t\tCode-Objekte"));

  choose(1);
  // The options window's own title changes at Apply, while the window is still open.
  EXPECT_EQ(titles, (QStringList{"Options", "Optionen"})) << "the options window follows at once";
  // The label beside the project tree follows the chosen language with no reopen.
  EXPECT_EQ(w->labProject->text(), "Projekt");
  EXPECT_TRUE(statistics().startsWith("Projektstruktur\t\tCode-Objekte"));

  titles.clear();
  choose(0);
  EXPECT_EQ(titles, (QStringList{"Optionen", "Options"}));
  EXPECT_EQ(w->labProject->text(), "Project");
  EXPECT_TRUE(statistics().startsWith("Projektstruktur\t\tCode-Objekte"));
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(Shell, TheContentCommandsSwitchThePane) {
  FakeLoader();
  OpenFixture();
  // Codes 10, 12 and 13 choose Chart, Graph and Code for the content pane. Codes 9 and 7 switch
  // the split between Calls and Content.
  w->MainActions(10);
  EXPECT_EQ(gContentKind, "Chart");
  EXPECT_FALSE(w->picChart->isHidden());
  EXPECT_TRUE(w->rtbCode->isHidden());
  w->MainActions(12);
  EXPECT_EQ(gContentKind, "Graph");
  EXPECT_FALSE(w->picGraph->isHidden());
  EXPECT_TRUE(w->picChart->isHidden());
  w->MainActions(13);
  EXPECT_EQ(gContentKind, "Code");
  EXPECT_FALSE(w->rtbCode->isHidden());
  w->MainActions(9);
  EXPECT_EQ(gSplitMode, "Calls");
  EXPECT_FALSE(w->BaumCalls->isHidden());
  w->MainActions(7);
  EXPECT_EQ(gSplitMode, "Content");
  EXPECT_TRUE(w->BaumCalls->isHidden());
}

TEST_F(Shell, TypeUsesAnsweredNoLeaveTheCommandStateAlone) {
  FakeLoader();
  OpenFixture();
  int runsOfUse = 0;
  // The driver counts any run of Who_Use_Who, so the count can show the Uses action starts none.
  progress::SetDriver("Who_Use_Who", [&] { ++runsOfUse; });
  w->mnuAnsichtU[0]->setEnabled(false);  // out of step on purpose
  dlg.answers = {false};
  // Code 5 is the type-uses action. It asks first, and No leaves the command state as the test set
  // it.
  w->MainActions(5);
  EXPECT_FALSE(w->mnuAnsichtU[0]->isEnabled()) << "no command-state update after No";
  dlg.answers = {true};
  w->MainActions(5);
  EXPECT_EQ(runsOfUse, 0) << "the action runs nothing";
  // After Yes the command state is refreshed, which enables the View item again.
  EXPECT_TRUE(w->mnuAnsichtU[0]->isEnabled());
  EXPECT_FALSE(gFrmProgress->isVisible());
}

TEST_F(Shell, AfterACancelledOperationTheCommandStateIsNotUpdated) {
  FakeLoader();
  OpenFixture();
  // The driver marks the analysis as cancelled as soon as it runs.
  progress::SetDriver("Who_Calls_Who", [] { gAbbruch = true; });
  Record("Remove_All_Calls");
  w->mnuAnsichtU[0]->setEnabled(false);
  dlg.answers = {true};
  w->MainActions(6);
  // The item stays disabled, so the command state was not refreshed after the cancelled run.
  EXPECT_FALSE(w->mnuAnsichtU[0]->isEnabled());
}

TEST_F(Shell, ActivateCommandsFollowsTheCurrentModule) {
  FakeLoader();
  OpenFixture();
  w->Activate_Commands();
  // With no current module, the CallsModule tooltip is text 14, a space and text 11.
  EXPECT_EQ(w->Toolbar1->ToolTip("CallsModule"), T(14) + " " + T(11));
  clsModul* m = gProjekt->NewModul();
  m->ModulTyp = "module";
  m->SetModulName("Module1");
  // The new module is made current only for the one Activate_Commands call, and the global is
  // cleared again right after it. The tooltip and the menu text keep what that call set.
  gCurrentModul = m;
  w->Activate_Commands();
  gCurrentModul = nullptr;
  EXPECT_EQ(w->Toolbar1->ToolTip("CallsModule"), T(14) + ": Module1");
  // The menu text joins the module name and its type in brackets.
  EXPECT_EQ(w->mnuDependenciesU[1]->text(), "for Module1 (module)");
  EXPECT_FALSE(w->mnuDependenciesU[1]->isVisible());
  EXPECT_TRUE(w->mnuAnsichtU[7]->isEnabled());
}

// ---------------------------------------------------------------------------
// Display switches of the menus and toolbars

TEST_F(Shell, CheckBoxToggleTwiceEndsWithoutCheckBoxes) {
  // At the start the button shows CheckBoxOn and CheckBoxAll is hidden: the tree has no check
  // boxes.
  EXPECT_EQ(w->ToolbarPrTrw->Image("CheckBoxOn"), "CheckBoxOn");
  EXPECT_FALSE(w->ToolbarPrTrw->Visible("CheckBoxAll"));
  w->ToolbarPrTrw_ButtonClick("CheckBoxOn");
  EXPECT_EQ(w->ToolbarPrTrw->Image("CheckBoxOn"), "CheckBoxOff");
  EXPECT_TRUE(w->ToolbarPrTrw->Visible("CheckBoxAll"));
  EXPECT_TRUE(w->ToolbarPrTrw->Visible("CheckBoxNone"));
  w->ToolbarPrTrw_ButtonClick("CheckBoxOn");
  EXPECT_EQ(w->ToolbarPrTrw->Image("CheckBoxOn"), "CheckBoxOn");
  EXPECT_FALSE(w->ToolbarPrTrw->Visible("CheckBoxAll"));
  EXPECT_FALSE(w->ToolbarPrTrw->Visible("CheckBoxNone"));
  // After toggling on and off, no objects are left checked.
  EXPECT_EQ(gCheckedObjects.Count(), 0);
}

TEST_F(Shell, CheckAllNeedsAProjectAndVisibleCheckBoxes) {
  // Without a project the click does nothing; the test only requires that it returns.
  w->ToolbarPrTrw_ButtonClick("CheckBoxAll");
  FakeLoader();
  OpenFixture();
  w->ToolbarPrTrw_ButtonClick("CheckBoxAll");
  EXPECT_FALSE(Logged(w, "Check_All_Modules 1")) << "the tree shows no check boxes";
  w->ToolbarPrTrw_ButtonClick("CheckBoxOn");
  w->ToolbarPrTrw_ButtonClick("CheckBoxAll");
  EXPECT_TRUE(Logged(w, "Check_All_Modules 1"));
}

TEST_F(Shell, ObjectTypeListSetsFilterTooltipAndImage) {
  EXPECT_EQ(w->CoolBarEdit->Image("ObjectType"), "Procedure");
  const QStringList items = w->CoolBarEdit->ButtonMenuItems("ObjectType");
  ASSERT_EQ(items, (QStringList{"Module", "Procedure", "Variable", "Type", "Enum", "All"}));
  const char* images[] = {"Module", "Procedure", "Variable", "Type", "Enum", "AllObjTypes"};
  // Menu items are numbered from 1. Item n sets gGraphFilterLevel to n and takes its tooltip from
  // items[n - 1]. For example, n = 6 gives level 6, tooltip "All" and image "AllObjTypes".
  for (int n = 1; n <= 6; ++n) {
    w->CoolBarEdit->ClickMenu("ObjectType", n);
    EXPECT_EQ(gGraphFilterLevel, n);
    EXPECT_EQ(w->CoolBarEdit->ToolTip("ObjectType"), items[n - 1]);
    EXPECT_EQ(w->CoolBarEdit->Image("ObjectType"), images[n - 1]);
  }
  // The filter level stays at 6, the value left by the last loop step, because a menu item of
  // another button does not touch it.
  w->CoolBarEdit_ButtonMenuClick("Print", 1, "x");
  EXPECT_EQ(gGraphFilterLevel, 6) << "items of other buttons do nothing";
}

TEST_F(Shell, ReallyOrMaybeSwitchesTheTreeAndTheLabel) {
  FakeLoader();
  OpenFixture();
  w->ToolbarCalls_ButtonClick("CallsMaybe");
  // Maybe sets gCallsMayBe to 1 and turns the calls label red. Really sets it back to 0 and turns
  // the label blue.
  EXPECT_EQ(gCallsMayBe, 1);
  EXPECT_EQ(w->labCalls->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_TRUE(w->ToolbarCalls->Value("CallsMaybe"));
  EXPECT_FALSE(w->ToolbarCalls->Value("CallsReally"));
  w->ToolbarCalls_ButtonClick("CallsReally");
  EXPECT_EQ(gCallsMayBe, 0);
  EXPECT_EQ(w->labCalls->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  w->ToolbarCalledBy_ButtonClick("CalledByMaybe");
  // The called-by switch has its own flag: setting it to Maybe leaves gCallsMayBe at 0.
  EXPECT_EQ(gCalledByMayBe, 1);
  EXPECT_EQ(gCallsMayBe, 0);
}

TEST_F(Shell, AChainCommandRunsInTheProgressWindow) {
  FakeLoader();
  OpenFixture();
  std::string info;
  bool modal = false;
  // The driver runs while the chain command works, so it reads the progress label and modality as
  // they are at that moment.
  progress::SetDriver("GraphCallsChainAll", [&] {
    info = gFrmProgress->labProgressInfo->text().toStdString();
    modal = gFrmProgress->windowModality() == Qt::ApplicationModal;
  });
  w->CoolBarEdit_ButtonClick("CallsChainAll");
  // During the run the label shows text 14 followed by "...".
  EXPECT_EQ(info, gText.TextNr(14) + "...");
  EXPECT_TRUE(modal);
  EXPECT_FALSE(gFrmProgress->Animation1->IsOpen()) << "no animation file here";
  EXPECT_FALSE(gFrmProgress->isVisible());
}

}  // namespace

namespace {

// Pictures of the window (for a look by eye).
TEST_F(Shell, Screenshots) {
  const QByteArray dir = qgetenv("ZV_SHELL_SHOTS");
  // Without the environment variable the test is skipped and writes nothing.
  if (dir.isEmpty()) GTEST_SKIP() << "set ZV_SHELL_SHOTS to write the pictures";
  const QString base = QString::fromLocal8Bit(dir) + "/main";
  // The fixed size and a pane relayout before each grab keep the pictures comparable between runs.
  w->resize(1000, 680);
  w->Panes->relayout();
  EXPECT_TRUE(w->grab().save(base + "-start.png"));
  FakeLoader();
  OpenFixture();
  w->Panes->relayout();
  EXPECT_TRUE(w->grab().save(base + "-content.png"));
  // The calls layout is pictured first with the code content, then with the graph.
  w->MainActions(9);
  EXPECT_TRUE(w->grab().save(base + "-calls.png"));
  w->MainActions(12);
  EXPECT_TRUE(w->grab().save(base + "-calls-graph.png"));
}

}  // namespace

namespace {

// With the project loader and the analysis built in: the fixture project
// opened and analysed for real.
TEST_F(Shell, RealLoaderOpensTheFixtureProject) {
  // DriverOf returns nothing when no driver is registered for the action, and the test is then
  // skipped.
  if (!progress::DriverOf("Projekt_Laden")) GTEST_SKIP() << "the project loader is not built yet";
  OpenFixture();
  ASSERT_NE(gProjekt, nullptr);
  EXPECT_TRUE(out.errors.empty());
  EXPECT_EQ(w->windowTitle(), "Zorvane - :   Project1 (" + FixtureVbp() + ")");
  const std::string status = w->StatusText();
  // rfind with start 0 returns 0 only when the status text begins with text 54 followed by ": ".
  EXPECT_EQ(status.rfind(gText.TextNr(54) + ": ", 0), 0u) << status;
  EXPECT_NE(status.find("        >>>         " + gText.TextNr(56) + ": "), std::string::npos) << status;
  EXPECT_TRUE(w->Toolbar1->Enabled("Calls")) << "the structure pass makes the calls available";
  EXPECT_FALSE(gFrmProgress->isVisible());
  EXPECT_EQ(gProjekt->MyName, "Project1");
  // The fixture project holds exactly one module.
  EXPECT_EQ(gProjekt->Modules()->Count(), 1);
  // The line count in the status line is the project's own AnzCodeZeilen.
  EXPECT_NE(status.find(gText.TextNr(56) + ": " + std::to_string(gProjekt->AnzCodeZeilen)), std::string::npos);
}

TEST_F(Shell, RealLoaderAsksAboutAMissingModule) {
  if (!progress::DriverOf("Projekt_Laden")) GTEST_SKIP() << "the project loader is not built yet";
  const QString broken = QString(ZV_FIXTURES "/app/Project1/Broken.vbp");
  // No: the load goes on without the missing module.
  dlg.answers = {false};
  dlg.files.push_back(broken);
  w->MainActions(1);
  ASSERT_EQ(dlg.Count(Kind::Ask), 1);
  // The question names the file of the missing module.
  EXPECT_TRUE(dlg.calls.back().box.text.contains("Gone.bas"));
  ASSERT_NE(gProjekt, nullptr);
  // The caption shows the project name and the path of the broken project file.
  EXPECT_EQ(w->windowTitle(), "Zorvane - :   Broken (" + broken + ")");
  // Yes: the load is cancelled and no project is left.
  dlg.answers = {true};
  dlg.files.push_back(broken);
  w->MainActions(1);
  EXPECT_EQ(gProjekt, nullptr);
  EXPECT_EQ(w->windowTitle(), "Zorvane - ") << "the caption names no project that is gone";
  EXPECT_FALSE(gFrmProgress->isVisible());
}

TEST_F(Shell, RealAnalysisOfTheFixtureProject) {
  // The test is skipped unless the loader and both analysis actions have drivers.
  for (const char* action : {"Projekt_Laden", "Remove_All_Calls", "Who_Calls_Who"})
    if (!progress::DriverOf(action)) GTEST_SKIP() << action << " is not built yet";
  OpenFixture();
  ASSERT_NE(gProjekt, nullptr);
  dlg.answers = {true};
  w->MainActions(6);
  EXPECT_TRUE(out.errors.empty());
  EXPECT_EQ(w->Toolbar1->Image("Calls"), "CallsRead");
  EXPECT_EQ(w->StatusText(), frmMain::AnalysisSummary(*gProjekt));
  EXPECT_FALSE(gProjekt->TimeForCalls.empty());
  EXPECT_FALSE(gFrmProgress->isVisible());
  // Main calls Greet: the call is recorded.
  clsModul* m = gProjekt->Modules()->Find("module1");
  ASSERT_NE(m, nullptr);
  clsProzedur* greet = nullptr;
  // All procedures are scanned by name; if several were named "greet", the last one would be kept.
  for (clsProzedur* p : m->MyProcs()->Values())
    if (p->MyName() == "greet") greet = p;
  ASSERT_NE(greet, nullptr);
  // Greet has exactly one recorded caller, the call from Main.
  EXPECT_EQ(greet->CalledByAll()->Count(), 1);
}

}  // namespace

namespace {

// Pictures of the real window with the fixture project opened and analysed,
// at a small and a large screen size (for docs/ and a look by eye).
TEST_F(Shell, ScreenshotsOfAnAnalysedProject) {
  const QByteArray dir = qgetenv("ZV_SHELL_SHOTS");
  if (dir.isEmpty()) GTEST_SKIP() << "set ZV_SHELL_SHOTS to write the pictures";
  for (const char* action : {"Projekt_Laden", "Remove_All_Calls", "Who_Calls_Who"})
    if (!progress::DriverOf(action)) GTEST_SKIP() << action << " is not built yet";
  OpenFixture();
  ASSERT_NE(gProjekt, nullptr);
  dlg.answers = {true};
  w->MainActions(6);
  // The analysed module shows green under its group.
  ExpandProjektNode("module[]");
  const QString base = QString::fromLocal8Bit(dir) + "/main-analysed";
  for (QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
    w->resize(size);
    w->Panes->relayout();
    // Pending events are processed after the resize and relayout so the grab shows the window at
    // its new size.
    QCoreApplication::processEvents();
    // The size goes into the file name, for example main-analysed-800x600.png.
    EXPECT_TRUE(w->grab().save(base + QString("-%1x%2.png").arg(size.width()).arg(size.height())));
  }
}

}  // namespace
