#pragma once
// The main window: the program's one working window.
//
// Its panes are laid out by the layout model (PaneHost); this class holds
// the controls, the menus and toolbars, and the window's own operations:
// load and unload (frmMain.cpp), the window texts (frmMain_texts.cpp), the
// command dispatcher and the project commands (commands.cpp), the menu and
// toolbar handlers (menus.cpp).
#include <QEvent>
#include <QMainWindow>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/fitted_label.h"
#include "views/code/current_objects.h"
#include "views/code/nav_history.h"

class ChartPane;
class GraphPane;
class KeyedToolBar;
class ModuleChart;
class PaneHost;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMouseEvent;
class QMenu;
class QScrollBar;
class QStatusBar;
class QTableWidget;
class QTextEdit;
class KeyTreeView;
class TreeNode;
class clsProjekt;

class frmMain : public QMainWindow, public LastCodePaths {
  Q_OBJECT

 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // ---------------------------------------------------------------- panes
  PaneHost* Panes;
  QWidget* CoolBar1;
  KeyedToolBar* Toolbar1;
  QStatusBar* StatusBar1;
  FittedLabel* StatusPanel1;  // panel 1 of the status bar
  QLabel* imgSymbol;     // start picture while no project is open
  // tree column
  KeyTreeView* BaumProjekt;  // views of gTrees (views/trees/main_trees.h)
  KeyedToolBar* cmdPrevious;
  KeyedToolBar* cmdNext;
  KeyedToolBar* ToolbarPrTrw;
  FittedLabel* labProject;
  QLabel* labEigenschaften;
  QTableWidget* MSFlexGrid1;
  // path line
  QTextEdit* rtbCodePath;
  QWidget* picCodePathLine;
  QFrame* DarkLine;
  // dependency trees
  QWidget* CoolBarCalledBy;
  KeyedToolBar* ToolbarCalledBy;
  KeyTreeView* BaumCalledBy;
  QLabel* labCalledBy;
  QWidget* CoolBarCalls;
  KeyedToolBar* ToolbarCalls;
  KeyTreeView* BaumCalls;
  QLabel* labCalls;
  // content: the code view, which shows one document per view, built off
  // screen and swapped in (views/qt/codeview_qt.*); and the hidden work
  // view of the classic design, which that swap does not need
  QTextEdit* rtbCode;
  QTextEdit* rtfTemp;
  // content: call graph
  QWidget* picGraph;
  QWidget* picGraphDraw;  // a GraphCanvas
  QScrollBar* scrollGraphH;
  QScrollBar* scrollGraphV;
  KeyedToolBar* cmdNoZoom;
  KeyedToolBar* CoolBarEdit;
  GraphPane* GraphPaneCtl = nullptr;  // the graph's handlers of these controls
  // content: chart
  QWidget* picChart;
  ModuleChart* MSChart1;
  QScrollBar* HScroll1;
  QComboBox* comboChart;
  KeyedToolBar* cmdZoomPlus;
  // the chart pane's handlers on the controls above
  ChartPane* Charts = nullptr;
  // library tree (kept hidden)
  KeyTreeView* BaumDLL;
  QLabel* labDLLName;

  // ---------------------------------------------------------------- menus
  QMenu* mnuDatei;
  std::array<QAction*, 4> mnuDateiU{};
  QMenu* mnuAnsicht;
  std::array<QAction*, 8> mnuAnsichtU{};
  QMenu* mnuDependencies;
  std::array<QAction*, 3> mnuDependenciesU{};
  QMenu* mnuHelp;
  std::array<QAction*, 3> mnuHelpU{};  // 0 updates, 1 separator, 2 about
  QMenu* mnuStruktur;                  // hidden for good
  std::array<QAction*, 2> mnuStrukturU{};
  std::array<QAction*, 2> mnuStrukturGenU{};

  // ---------------------------------------------------------------- state
  // The code paths of the object and the procedure last shown
  // (LastObjectCodePath, LastProzedurCodePath) come with LastCodePaths.
  // Set_LastObjects records them from the current objects;
  // Delete_Last_CodePaths blanks both.
  void Set_LastObjects();
  void Delete_Last_CodePaths();
  // True while a node activation runs.
  bool ActivatingNode = false;
  // The navigation history (entry 0 is the blank start entry) and its two
  // buttons.
  NavHistory Nav;
  // What the command handlers ran, newest last (diagnostics and tests).
  std::vector<std::string> CommandLog;

  // ---------------------------------------------------------------- load and unload
  bool IsLoaded() const { return loaded_; }
  void Form_Load();
  void Form_Activate();
  void Form_GotFocus();
  // Classic key codes (68 = D, 46 = Delete) and shift codes (1 Shift,
  // 2 Ctrl, 4 Alt). True when the key did something (it is then used up).
  bool Form_KeyDown(int keyCode, int shift);
  bool Form_KeyUp(int keyCode, int shift);
  void Form_Unload(bool& cancel);
  // Closes the window (through the unload step); true when it closed.
  bool UnloadMe();
  void SizeRestore();
  void SizeSave();
  void imgSymbol_Click() {}

  // ---------------------------------------------------------------- texts
  void frmMainTexte();
  // The status bar's summaries: after loading, and the full one with the
  // call-analysis time (the window texts and the analysis write it).
  static std::string LoadSummary(const clsProjekt& projekt);
  static std::string CallsSummary(const clsProjekt& projekt);
  static std::string AnalysisSummary(const clsProjekt& projekt);
  void SetStatusText(const std::string& text);  // panel 1, Windows-1252
  // The code view and the three trees take the fonts of the settings.
  void ApplyFonts();
  // The properties grid describes the current object again (the project
  // when none is current), in the current language.
  void DescribeCurrentObject();
  std::string StatusText() const;

  // ---------------------------------------------------------------- commands
  void MainActions(int code);
  void Activate_Commands();
  void Alle_ModulStrukturen_Generieren();
  void Projekt_Oeffnen();
  void Projekt_Analyse();
  void DeleteNode();
  // Empties the code view, the trees and the chart when their project goes.
  void ReleaseProjectViews();
  // The window without a project, at once: the caption, an empty status
  // bar, the start picture laid out, the project's commands off (after a
  // cancelled load).
  void ShowNoProject();
  // The main toolbar's states of a window without a project.
  void ToolbarWithoutProject();
  // What the window shows after the call analysis: the summary in the
  // status bar; unless it was cancelled the "Calls" button's picture for
  // analysed calls; the dependency chart redrawn when it is on screen.
  void CallAnalysisDone(bool cancelled);
  // What the window shows when the call data were cleared and the analysis
  // was not run (a cancel during the clearing): what it shows before any
  // analysis, the load summary without a time for calls and the "Calls"
  // button's picture for calls not analysed; the dependency chart redrawn
  // when it is on screen.
  void CallDataCleared();
  void Suchen() {}
  void TempoSub();
  void TempoTest() {}

  // ---------------------------------------------------------------- layout
  void Split_For_Content();
  void Split_For_Calls();
  void ShowContent(const char* kind);  // the content step for a kind

  // ---------------------------------------------------------------- selection (activation.cpp)
  // The main road: see Activate_BaumProjekt_Node in app/subsystems.h.
  void Activate_BaumProjekt_Node(const std::string& key);
  // gCalledObject from a dependency-tree node's key (the folder rule
  // applied); null for an unknown key.
  void SetCalledObject(const std::string& key);
  // The path line for the current object.
  void CodePath_Anzeigen();
  // The history: an activated node's key; a step back or forward (ignored
  // while an activation runs); the buttons follow the history.
  void AddNavCodeKey(const std::string& key);
  void NavCodeKey_Prev();
  void NavCodeKey_Next();
  void ResetNavigation();

  // ---------------------------------------------------------------- tree events (tree_events.cpp)
  // The handlers of the three visible trees. Buttons and shift states are
  // the classic values (1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt).
  // None of them lets an exception out; a missing node means nothing to
  // do. A press with any button makes the node under the pointer (null:
  // none) the drag node gDragNode (views/trees/drag_node.h).
  void BaumProjekt_MouseDown(const TreeNode* node, int button, int shift);
  void BaumCalls_MouseDown(const TreeNode* node, int button, int shift);
  void BaumCalledBy_MouseDown(const TreeNode* node, int button, int shift);
  // A node made current by a click or a key: activates it, unless it is a
  // group or folder node. One that comes while an activation runs (through
  // its yields, or while it waits in an error window) is kept, the last
  // one only, and runs once when that activation has ended.
  void BaumProjekt_NodeClick(const std::string& key);
  // Picks the called object whose calls a release then marks.
  void BaumCalls_NodeClick(const std::string& key);
  // Left/middle: marks the calls of the picked object; right: follows the
  // selected node into the project tree.
  void BaumCalls_MouseUp(int button, int shift);
  // Right: the selected caller becomes current, with the places where it
  // calls the object shown before marked.
  void BaumCalledBy_MouseUp(int button, int shift);
  // Every key rewrites the grid; F3, F5, F6, F7 run commands; Ctrl+C
  // copies both dependency trees. True when the key did something. The
  // shift state is the one held when the key went down.
  bool BaumProjekt_KeyUp(int keyCode, int shift);
  // A check box toggled by the user.
  void BaumProjekt_NodeCheck(TreeNode& node);

  // ---------------------------------------------------------------- code view clicks (code_clicks.cpp)
  // A mouse button released over the code view: the caret rows in the
  // grid; the right button stores the selection in the history and
  // follows the name under the caret.
  void rtbCode_MouseUp(int button, int shift);
  void Anzeigen_TextPos();

  // ---------------------------------------------------------------- menus and toolbars
  void mnuDateiU_Click(int index);
  void mnuAnsichtU_Click(int index);
  void mnuDependenciesU_Click(int index);
  void mnuHelpU_Click(int index);
  void mnuStrukturGenU_Click(int index);
  void mnuStrukturU_Click(int) {}
  void Toolbar1_ButtonClick(const QString& key);
  void ToolbarCalls_ButtonClick(const QString& key);
  void ToolbarCalledBy_ButtonClick(const QString& key);
  // Which kind a dependency tree lists (false: real calls, true: maybe
  // calls): the switch gCallsMayBe / gCalledByMayBe and the tree's
  // toolbar; the tree itself is not refilled.
  void SetCallsKind(bool maybe);
  void SetCalledByKind(bool maybe);
  void ToolbarPrTrw_ButtonClick(const QString& key);
  void CoolBarEdit_ButtonClick(const QString& key);
  void CoolBarEdit_ButtonMenuClick(const QString& parentKey, int number, const QString& text);
  void cmdPrevious_Click();
  void cmdNext_Click();

  // How the program ends after the Exit command (by default the event
  // loop quits). Tests install their own; an empty function puts the
  // default back.
  static void SetExitHandler(std::function<void()> handler);

 public:
  void setVisible(bool visible) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreatePanes();
  void CreateMenus();
  void CreateToolbars();
  void ConnectTreeEvents();
  // A press or release over the code view (its viewport).
  void CodeViewMouse(QEvent::Type type, const QMouseEvent& event);
  void AdoptDesignSizes();
  void SyncLayoutIn();
  void SyncLayoutOut();
  // The chart command: the chart in the content pane, the module groups of
  // the project tree open and every module checked, the chart drawn.
  void ShowCharts();
  void LeaveChart();
  void ChainCommand(const QString& key);
  void CheckBoxesOnOff();
  // The check-box buttons of the project-tree toolbar shown or hidden.
  void ShowCheckBoxButtons(bool on);
  // The tooltips of the project-tree toolbar in the current language; the
  // first button's says whether it shows or hides the check boxes.
  void ToolbarPrTrwTips();
  void Log(const std::string& what);
  QString PrinterToolTip() const;

  // The last key that went down in the project tree and the shift state
  // it went down with, which its release is judged by.
  struct {
    int code = 0;
    int shift = 0;
  } treeKeyDown_;

  bool loaded_ = false;
  bool unloaded_ = false;
  bool navStepping_ = false;  // a history step runs
  // Steps 3 to 16 of an activation, under its guard.
  void ActivateNodeGuarded(const std::string& key);
  // The click on the project tree that came during an activation (the last
  // one), queued once when the activation ends.
  std::optional<std::string> pendingNodeClick_;
  void QueuePendingNodeClick();
  void NavStep(bool back);
  void ShowNavButtons();  // the history's button states on its toolbars
};
