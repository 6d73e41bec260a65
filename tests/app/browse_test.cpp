// Browsing in the real main window, offscreen: node activation with
// everything it shows, the history, clicks in the code view; and the
// browse loop end to end as a user drives it.
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QtTest/QTest>
#include <functional>

#include "app/browse_fixture.h"
#include "app/menus.h"
#include "app/layout/layout_model.h"
#include "app/layout/panehost.h"
#include "core/clsModul.h"
#include "model/clsProzedur.h"
#include "model/namespaces.h"
#include "charts/qt/ChartPane.h"
#include "charts/qt/ModuleChart.h"
#include "graph/graph_model.h"
#include "graph/qt/graph_pane.h"
#include "views/qt/codeview_qt.h"

namespace {

class Browsing : public Browse {
 protected:
  QString Cell(int row, int column) const {
    QTableWidgetItem* item = w->MSFlexGrid1->item(row, column);
    return item ? item->text() : QString();
  }
  // The path line's text and its bold part.
  std::pair<std::string, std::string> PathLine() const {
    QTextDocument* doc = w->rtbCodePath->document();
    std::string bold;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().fontWeight() == QFont::Bold) {
          EXPECT_EQ(it.fragment().charFormat().foreground().color(), QColor(0, 0, 255)) << "the own name is blue";
          bold += it.fragment().text().toStdString();
        }
    return {w->rtbCodePath->toPlainText().toStdString(), bold};
  }
  std::string Selected() const { return w->rtbCode->textCursor().selectedText().toStdString(); }
};

// ---------------------------------------------------------------------------
// The browse loop

TEST_F(Browsing, EndToEndClickFollowAndGoBackAndForth) {
  // A click on a procedure node.
  ExpandProjektNode("module[]");
  ExpandProjektNode("modb");
  ExpandProjektNode("modb.Public_Sub[]");
  ClickNode(w->BaumProjekt, "modb.report");
  EXPECT_EQ(Current(), "modb.report");
  EXPECT_EQ(CodeText().substr(0, 37), "Public Sub Report(ByVal n As Long)\n  ");
  EXPECT_EQ(Selected(), "Report") << "the name is marked";
  EXPECT_TRUE(gTrees.BaumCalls.Exists("moda.twice"));
  EXPECT_TRUE(gTrees.BaumCalls.Exists("moda.gcount"));
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("moda.main"));
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("frmshow.cmdgo_click"));
  EXPECT_EQ(Cell(0, 0), "Name");
  EXPECT_EQ(Cell(0, 1), "Report");
  EXPECT_EQ(PathLine(), std::make_pair(std::string("modB.Report"), std::string("Report")));
  EXPECT_TRUE(w->cmdPrevious->Enabled("NavPrev"));
  EXPECT_FALSE(w->cmdNext->Enabled("NavNext"));

  // A right click on the call of Twice lands on the callee.
  ClickCode(Pos("modb", "Twice(n)") + 2, Qt::RightButton);
  EXPECT_EQ(Current(), "moda.twice");
  EXPECT_EQ(CodeText().substr(0, 24), "Public Function Twice(By");
  EXPECT_EQ(PathLine().second, "Twice");
  EXPECT_EQ(gTrees.BaumProjekt.SelectedItem()->Key(), "moda.twice");
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("modb.report"));

  // Back and forward.
  w->cmdPrevious_Click();
  EXPECT_EQ(Current(), "modb.report");
  EXPECT_EQ(CodeText().substr(0, 17), "Public Sub Report");
  EXPECT_FALSE(w->cmdPrevious->Enabled("NavPrev"));
  EXPECT_TRUE(w->cmdNext->Enabled("NavNext"));
  w->cmdNext_Click();
  EXPECT_EQ(Current(), "moda.twice");
  EXPECT_TRUE(w->cmdPrevious->Enabled("NavPrev"));
  EXPECT_FALSE(w->cmdNext->Enabled("NavNext"));
  EXPECT_TRUE(out.errors.empty());
}

// ---------------------------------------------------------------------------
// Activation

TEST_F(Browsing, TheSameNodeAgainRebuildsNothingButMarksAgain) {
  Activate_BaumProjekt_Node("moda.main");
  QTextDocument* shown = w->rtbCode->document();
  const std::string calls = gTrees.BaumCalls.Dump();
  gTrees.BaumCalls.Node("moda.twice")->SetExpanded(false);  // a rebuild would open it again
  w->rtbCode->moveCursor(QTextCursor::End);
  Activate_BaumProjekt_Node("moda.main");
  EXPECT_EQ(w->rtbCode->document(), shown) << "the view stays";
  EXPECT_FALSE(gTrees.BaumCalls.Node("moda.twice")->Expanded()) << "the trees stay";
  EXPECT_EQ(Selected(), "Main") << "the name is marked again";
  EXPECT_EQ(w->Nav.Entries().size(), 2u);
  // A local of the procedure on screen: view and trees stay; its uses and
  // its declaration are marked.
  Activate_BaumProjekt_Node("moda.main.total");
  EXPECT_EQ(CodeViewOnScreen().Prozedur, GetObjectFromCodePath("moda.main")) << "shown with the local's uses marked";
  EXPECT_EQ(Selected(), "total");
  EXPECT_EQ(PathLine().second, "total");
  // A Declare statement: its module view, built again each time.
  Activate_BaumProjekt_Node("moda.gettick");
  QTextDocument* module = w->rtbCode->document();
  EXPECT_EQ(CodeViewOnScreen().Kind, ViewKind::Module);
  EXPECT_EQ(Selected(), "GetTick");
  Activate_BaumProjekt_Node("moda.gettick");
  EXPECT_NE(w->rtbCode->document(), module);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(Browsing, ModulesFoldersPropertiesAndTypesOnThePathLine) {
  Activate_BaumProjekt_Node("frmshow.total [get]");
  EXPECT_EQ(PathLine(), std::make_pair(std::string("frmShow.Total [Get]"), std::string("Total [Get]")));
  Activate_BaumProjekt_Node("moda.titem [type]");
  EXPECT_EQ(PathLine(), std::make_pair(std::string("modA.TItem [Type]"), std::string("TItem [Type]")));
  Activate_BaumProjekt_Node("moda.colour [enum]");
  EXPECT_EQ(PathLine().second, "Colour [Enum]");
  // A folder makes its module current; the folder stays selected and is
  // what the history records.
  Activate_BaumProjekt_Node("modb.Public_Sub[]");
  EXPECT_EQ(Current(), "modb");
  EXPECT_EQ(gTrees.BaumProjekt.SelectedItem()->Key(), "modb.Public_Sub[]");
  EXPECT_EQ(w->Nav.Current().Key, "modb.Public_Sub[]");
  const auto [text, bold] = PathLine();
  EXPECT_EQ(bold, "modB.bas");
  EXPECT_NE(text.find("/browse/modB.bas"), std::string::npos) << text;
  EXPECT_EQ(CodeViewOnScreen().Kind, ViewKind::Module);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(Browsing, ThePathLineIsCentredInTheLayoutWithTheDependencyTrees) {
  Activate_BaumProjekt_Node("modb.report");
  auto alignment = [&] { return w->rtbCodePath->document()->begin().blockFormat().alignment(); };
  EXPECT_EQ(alignment(), Qt::AlignLeft);
  w->MainActions(9);
  EXPECT_EQ(alignment(), Qt::AlignHCenter);
  EXPECT_EQ(PathLine().second, "Report");
  w->MainActions(7);
  EXPECT_EQ(alignment(), Qt::AlignLeft);
}

TEST_F(Browsing, AKeyThatNamesNoObjectClearsTreesAndPathLine) {
  Activate_BaumProjekt_Node("modb.report");
  ASSERT_GT(gTrees.BaumCalls.Count(), 0);
  gTrees.BaumProjekt.Add("modb", "modb.gone", "Gone");
  Activate_BaumProjekt_Node("modb.gone");
  EXPECT_EQ(Current(), "-");
  EXPECT_EQ(gCurrentModul, GetObjectFromCodePath("modb"));
  EXPECT_EQ(gTrees.BaumCalls.Count(), 0);
  EXPECT_EQ(gTrees.BaumCalledBy.Count(), 0);
  EXPECT_EQ(PathLine().first, "");
  EXPECT_EQ(CodeText().substr(0, 17), "Public Sub Report") << "the code view keeps what it showed";
  // Not even a module: the code view is emptied.
  gTrees.BaumProjekt.Add("", "nomodule.x", "X");
  Activate_BaumProjekt_Node("nomodule.x");
  EXPECT_EQ(CodeText(), "");
  // A key the tree does not hold: nothing at all.
  Activate_BaumProjekt_Node("modb.report");
  Activate_BaumProjekt_Node("not.in.the.tree");
  EXPECT_EQ(Current(), "modb.report");
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(Browsing, AnActivationRunningDropsANestedOneAndRefusesToCloseTheProject) {
  // Inside an activation (its yields let queued events run): a further
  // activation is dropped; opening, closing and analysing wait.
  w->ActivatingNode = true;
  Activate_BaumProjekt_Node("moda.main");
  EXPECT_EQ(Current(), "-");
  dlg.files.push_back(QString(ZV_FIXTURES "/browse/Browse.vbp"));
  clsProjekt* before = gProjekt;
  w->MainActions(1);
  EXPECT_EQ(gProjekt, before);
  w->ActivatingNode = false;
  dlg.files.clear();
}

TEST_F(Browsing, TheAnalysisShowsTheSelectedNodeAgain) {
  Activate_BaumProjekt_Node("modb.report");
  QTextDocument* before = w->rtbCode->document();
  dlg.answers = {true};
  w->MainActions(6);
  EXPECT_EQ(Current(), "modb.report");
  EXPECT_NE(w->rtbCode->document(), before) << "built again with the new call data";
  EXPECT_EQ(w->Nav.Entries().size(), 2u);
  // A group node selected (the tree view makes its first row current when
  // it gets the focus): nothing is activated, nothing enters the history.
  gTrees.BaumProjekt.Node("form[]")->SetSelected(true);
  dlg.answers = {true};
  w->MainActions(6);
  EXPECT_EQ(Current(), "modb.report");
  EXPECT_EQ(w->Nav.Entries().size(), 2u);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(Browsing, TheChartAndTheGraphFollowWhileTheyAreShown) {
  // The chart: the module's point is selected without activating again,
  // and the flag of the program's own selection is clear afterwards.
  w->MainActions(10);
  Activate_BaumProjekt_Node("modb.report");
  const int point = w->MSChart1->SelectedPoint();
  ASSERT_GT(point, 0);
  EXPECT_EQ(w->MSChart1->ChartData().rows[static_cast<std::size_t>(point - 1)].label, "modB");
  EXPECT_FALSE(w->Charts->ChartPointSelectedByCode);
  EXPECT_EQ(w->Nav.Current().Key, "modb.report");
  // The graph: a node whose object has a box gives it the focus; one
  // without a box changes nothing in the graph.
  w->MainActions(12);
  ctlGraphObj* box = GraphObjCreate(GetObjectFromCodePath("moda.twice"), 500, 500, false);
  ASSERT_NE(box, nullptr);
  TheGraph().SetFocusedBox(nullptr);
  Activate_BaumProjekt_Node("moda.twice");
  EXPECT_EQ(TheGraph().FocusedBox(), box);
  Activate_BaumProjekt_Node("modc.half");
  EXPECT_EQ(TheGraph().FocusedBox(), box);
  EXPECT_TRUE(out.errors.empty());
}

// ---------------------------------------------------------------------------
// History

TEST_F(Browsing, HistoryStepsAndTheStoredSelection) {
  for (const char* k : {"moda.main", "modb.report", "moda.twice"}) Activate_BaumProjekt_Node(k);
  w->NavCodeKey_Prev();
  w->NavCodeKey_Prev();
  EXPECT_EQ(Current(), "moda.main");
  EXPECT_FALSE(w->cmdPrevious->Enabled("NavPrev"));
  EXPECT_TRUE(w->cmdNext->Enabled("NavNext"));
  // The selection stored for an entry comes back after its view is built
  // again.
  w->Nav.Current().SelStart = 120;
  w->Nav.Current().SelLength = 8;
  Activate_BaumProjekt_Node("modc.half");
  EXPECT_EQ(w->Nav.Entries().size(), 3u) << "main, half: the forward entries are gone";
  EXPECT_FALSE(w->cmdNext->Enabled("NavNext"));
  w->NavCodeKey_Prev();
  EXPECT_EQ(Current(), "moda.main");
  long start = 0, length = 0;
  ASSERT_TRUE(CodeViewSelection(start, length));
  EXPECT_EQ(start - CodeViewOnScreen().Start, 120);
  EXPECT_EQ(length, 8);
  // A step while an activation runs is ignored: the index stays.
  w->ActivatingNode = true;
  w->NavCodeKey_Next();
  w->ActivatingNode = false;
  EXPECT_EQ(w->Nav.Index(), 1);
  w->NavCodeKey_Next();
  EXPECT_EQ(Current(), "modc.half");
  EXPECT_TRUE(out.errors.empty());
}

// Back and forward show their entry as a click does: the name marked (a
// right click that followed a call stored only a caret), the project
// tree (the middle tree of the dependency layout) scrolled to the node,
// the refilled dependency trees from their top.
TEST_F(Browsing, BackAndForwardKeepTheMarkingAndShowTheirNodes) {
  w->resize(1000, 300);  // trees a few rows high: they scroll
  w->MainActions(9);
  Settle();
  Activate_BaumProjekt_Node("modb.report");
  EXPECT_EQ(Selected(), "Report");
  ClickCode(Pos("modb", "Twice(n)") + 1, Qt::RightButton);
  ASSERT_EQ(Current(), "moda.twice");
  EXPECT_EQ(Selected(), "Twice");
  QScrollBar* callers = w->BaumCalledBy->verticalScrollBar();
  QScrollBar* middle = w->BaumProjekt->verticalScrollBar();
  auto nodeShown = [&] {
    const QModelIndex i = w->BaumProjekt->Model()->IndexOf(gTrees.BaumProjekt.SelectedItem());
    return w->BaumProjekt->viewport()->rect().contains(w->BaumProjekt->visualRect(i));
  };
  for (bool back : {true, false}) {
    SCOPED_TRACE(back ? "back" : "forward");
    gTrees.BaumCalledBy.ForEach([](const TreeNode& n) { const_cast<TreeNode&>(n).SetExpanded(true); });
    Settle();
    callers->setValue(callers->maximum());
    ASSERT_GT(callers->value(), 0) << "the callers' tree scrolls";
    middle->setValue(back ? middle->maximum() : 0);
    Settle();
    if (back)
      w->cmdPrevious->Click("NavPrev");
    else
      w->cmdNext->Click("NavNext");
    Settle();
    EXPECT_EQ(Current(), back ? "modb.report" : "moda.twice");
    EXPECT_EQ(Selected(), back ? "Report" : "Twice") << "the name is marked";
    EXPECT_EQ(callers->value(), 0) << "the callers from their top";
    EXPECT_TRUE(nodeShown());
  }
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(Browsing, OpeningAProjectResetsTheHistory) {
  Activate_BaumProjekt_Node("moda.main");
  Activate_BaumProjekt_Node("modb.report");
  dlg.files.push_back(QString(ZV_FIXTURES "/browse/Browse.vbp"));
  w->MainActions(1);
  EXPECT_EQ(w->Nav.Entries().size(), 1u);
  EXPECT_FALSE(w->cmdPrevious->Enabled("NavPrev"));
  EXPECT_FALSE(w->cmdNext->Enabled("NavNext"));
  // No real entry: both steps do nothing.
  w->cmdPrevious_Click();
  w->cmdNext_Click();
  EXPECT_EQ(w->Nav.Index(), 0);
  EXPECT_EQ(Current(), "-");
  Activate_BaumProjekt_Node("moda.main");
  EXPECT_EQ(w->Nav.Index(), 1);
  EXPECT_TRUE(w->cmdPrevious->Enabled("NavPrev"));
  EXPECT_TRUE(out.errors.empty());
}

// What showed the old project's object goes with it: the grid and the path
// line are empty until a node of the new project is activated.
TEST_F(Browsing, OpeningAProjectEmptiesTheGridAndThePathLine) {
  Activate_BaumProjekt_Node("moda.main");
  ASSERT_GT(w->MSFlexGrid1->rowCount(), 0);
  ASSERT_FALSE(w->rtbCodePath->toPlainText().isEmpty());
  dlg.files.push_back(QString(ZV_FIXTURES "/browse/Browse.vbp"));
  w->MainActions(1);
  EXPECT_EQ(w->MSFlexGrid1->rowCount(), 0);
  EXPECT_TRUE(w->rtbCodePath->toPlainText().isEmpty());
  Activate_BaumProjekt_Node("moda.main");
  EXPECT_GT(w->MSFlexGrid1->rowCount(), 0);
  EXPECT_TRUE(out.errors.empty());
}

// ---------------------------------------------------------------------------
// Clicks in the code view

TEST_F(Browsing, ALeftClickShowsTheCaretRows) {
  Activate_BaumProjekt_Node("moda.main");
  const long start = CodeViewOnScreen().Start;
  const long twice = Pos("moda", "Twice(gCount)");
  ClickCode(twice, Qt::LeftButton);
  const long st = twice - start;
  auto* a = static_cast<clsModul*>(GetObjectFromCodePath("moda"));
  EXPECT_EQ(w->MSFlexGrid1->rowCount(), 4);
  EXPECT_EQ(Cell(0, 0), "Zeile");
  EXPECT_EQ(Cell(0, 1), "4");
  EXPECT_EQ(Cell(1, 1).toStdString(), std::to_string(st + 1) + " (" + std::to_string(a->BeginnVarBereich + st) +
                                          ") (" + std::to_string(twice) + ")");
  EXPECT_EQ(Cell(3, 0), "SelLength");
  EXPECT_EQ(Cell(3, 1), "0");
  EXPECT_EQ(Current(), "moda.main") << "a left click follows nothing";
}

// The colour points spoke of the old project's object: after an open they
// are all off until an object of the new project is selected. Both trees
// start on real calls again.
TEST_F(Browsing, OpeningAProjectDisablesTheColourPointsAndStartsOnRealCalls) {
  Activate_BaumProjekt_Node("modb.report");
  const char* keys[2][2] = {{"CallsReally", "CallsMaybe"}, {"CalledByReally", "CalledByMaybe"}};
  KeyedToolBar* bars[2] = {w->ToolbarCalls, w->ToolbarCalledBy};
  ASSERT_TRUE(w->ToolbarCalls->Enabled("CallsMaybe"));
  w->ToolbarCalls->Click("CallsMaybe");
  ASSERT_EQ(gCallsMayBe, 1);
  gCalledByMayBe = 1;
  dlg.files.push_back(QString(ZV_FIXTURES "/browse/Browse.vbp"));
  w->MainActions(1);
  for (int b = 0; b < 2; ++b) {
    for (const char* key : keys[b]) EXPECT_FALSE(bars[b]->Enabled(key)) << key;
    EXPECT_TRUE(bars[b]->Value(keys[b][0])) << keys[b][0];
    EXPECT_FALSE(bars[b]->Value(keys[b][1])) << keys[b][1];
  }
  EXPECT_EQ(gCallsMayBe, 0);
  EXPECT_EQ(gCalledByMayBe, 0);
  EXPECT_EQ(w->labCalls->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  dlg.answers = {true};
  w->MainActions(6);
  Activate_BaumProjekt_Node("moda.main");
  EXPECT_TRUE(w->ToolbarCalls->Enabled("CallsReally"));
  EXPECT_TRUE(gTrees.BaumCalls.Exists("moda.twice"));
  EXPECT_TRUE(out.errors.empty());
}

// Maybe calls chosen for one object: the next object, which has real
// calls but no maybe calls, shows its real calls, with "Real calls"
// pressed; one that has maybe calls keeps showing them.
TEST_F(Browsing, ATreeWhoseKindListsNothingShowsTheOtherKind) {
  w->MainActions(9);  // the layout with the dependency trees
  Activate_BaumProjekt_Node("modb.report");
  w->ToolbarCalls->Click("CallsMaybe");
  ASSERT_TRUE(gTrees.BaumCalls.Exists("frmshow.total [let]")) << "o.Total: a maybe call";
  ASSERT_FALSE(gTrees.BaumCalls.Exists("moda.twice"));
  Activate_BaumProjekt_Node("moda.main");  // real calls only
  EXPECT_TRUE(gTrees.BaumCalls.Exists("moda.twice"));
  EXPECT_TRUE(gTrees.BaumCalls.Exists("modb.report"));
  EXPECT_EQ(gCallsMayBe, 0);
  EXPECT_TRUE(w->ToolbarCalls->Value("CallsReally"));
  EXPECT_FALSE(w->ToolbarCalls->Value("CallsMaybe"));
  EXPECT_EQ(w->labCalls->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  // Back to maybe calls, then an object whose only calls are real (the
  // Let assigns mTotal).
  Activate_BaumProjekt_Node("modb.report");
  w->ToolbarCalls->Click("CallsMaybe");
  Activate_BaumProjekt_Node("frmshow.total [let]");
  EXPECT_EQ(gCallsMayBe, 0);
  EXPECT_TRUE(gTrees.BaumCalls.Exists("frmshow.mtotal"));
  // The callers' tree the same way.
  w->ToolbarCalledBy->Click("CalledByMaybe");
  ASSERT_TRUE(gTrees.BaumCalledBy.Exists("modb.report")) << "o.Total = shown";
  ASSERT_FALSE(gTrees.BaumCalledBy.Exists("moda.main"));
  Activate_BaumProjekt_Node("modb.report");
  EXPECT_EQ(gCalledByMayBe, 0) << "no maybe callers, real ones";
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("moda.main"));
  EXPECT_TRUE(w->ToolbarCalledBy->Value("CalledByReally"));
  EXPECT_FALSE(w->ToolbarCalledBy->Value("CalledByMaybe"));
  EXPECT_TRUE(out.errors.empty());
}

// Every way of making an object current fills the grid with it, as a
// fresh click does. The user browses in the layout with the dependency
// trees, where the grid is not shown, and then presses F5 in the project
// tree to see the code and the grid: the grid describes the object that
// the code view, the trees and the path line show.
TEST_F(Browsing, EveryWayOfMakingAnObjectCurrentFillsTheGrid) {
  QWindow* window = w->windowHandle();
  auto key = [&](Qt::Key k) {
    w->BaumProjekt->setFocus();
    QTest::keyClick(window, k);
    Settle();
  };
  // A key typed with an open folder of the project tree current.
  auto fromFolder = [&](const char* folder, Qt::Key k) {
    ExpandProjektNode(folder);
    ClickNode(w->BaumProjekt, folder);
    key(k);
  };
  const struct {
    const char* way;
    std::function<void()> act;
    const char* current;
    int rows;  // a sub's, a function's
  } ways[] = {
      {"arrow key", [&] { fromFolder("modb.Public_Sub[]", Qt::Key_Down); }, "modb.report", 4},
      {"type-ahead", [&] { fromFolder("moda.Public_Function[]", Qt::Key_T); }, "moda.twice", 5},
      {"right click in the callees' tree",
       [&] {
         Activate_BaumProjekt_Node("moda.main");
         ClickNode(w->BaumCalls, "modb.report", Qt::RightButton);
       },
       "modb.report", 4},
      {"right click in the callers' tree", [&] { ClickNode(w->BaumCalledBy, "moda.main", Qt::RightButton); },
       "moda.main", 4},
      {"right click in the code view", [&] { ClickCode(Pos("moda", "Twice(gCount)") + 1, Qt::RightButton); },
       "moda.twice", 5},
      {"back", [&] { w->cmdPrevious->Click("NavPrev"); }, "moda.main", 4},
      {"forward", [&] { w->cmdNext->Click("NavNext"); }, "moda.twice", 5},
      {"a click on the node already selected",
       [&] {
         ClickCode(Pos("moda", "v * 2"), Qt::LeftButton);  // the grid shows the caret
         ClickNode(w->BaumProjekt, "moda.twice");
       },
       "moda.twice", 5},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    key(Qt::Key_F6);
    ASSERT_EQ(gSplitMode, layout::kCalls);
    way.act();
    EXPECT_EQ(Current(), way.current);
    key(Qt::Key_F5);
    ASSERT_EQ(gSplitMode, layout::kContent);
    EXPECT_EQ(Cell(0, 0), "Name");
    EXPECT_EQ(Cell(0, 1).toStdString(), gCurrentObject->myNameOrg());
    EXPECT_EQ(w->MSFlexGrid1->rowCount(), way.rows);
  }
  EXPECT_TRUE(out.errors.empty());
}

// At the window's first size the caret rows fit the value column, each on
// one line; the label column is the layout's, the value column the rest.
TEST_F(Browsing, TheGridShowsEachValueOnOneLine) {
  w->resize(1024, 700);
  w->Panes->relayout();
  Settle();
  Activate_BaumProjekt_Node("moda.main");
  ClickCode(Pos("moda", "Twice(gCount)"), Qt::LeftButton);
  QTableWidget* g = w->MSFlexGrid1;
  ASSERT_EQ(g->rowCount(), 4);
  const double tpp = w->Panes->state().TwipsPerPixelX;
  EXPECT_EQ(g->columnWidth(0), std::lround(w->Panes->state().GridColWidth0 / tpp));
  EXPECT_EQ(g->columnWidth(0) + g->columnWidth(1), g->viewport()->width());
  EXPECT_FALSE(g->wordWrap());
  const QFontMetrics fm(g->font());
  for (int row = 0; row < g->rowCount(); ++row) {
    EXPECT_LE(fm.horizontalAdvance(Cell(row, 0)) + 6, g->columnWidth(0)) << row;
    EXPECT_LE(fm.horizontalAdvance(Cell(row, 1)) + 6, g->columnWidth(1)) << Cell(row, 1).toStdString();
    EXPECT_LT(g->rowHeight(row), 2 * fm.height()) << row;
  }
}

TEST_F(Browsing, RightClicksFollowNamesInTheViewOnScreen) {
  Activate_BaumProjekt_Node("moda.main");
  // A selection of some characters follows nothing.
  const long twice = Pos("moda", "Twice(gCount)");
  SelectInCodeView(twice, 5);
  w->rtbCode_MouseUp(2, 0);
  EXPECT_EQ(Current(), "moda.main");
  EXPECT_EQ(w->Nav.Current().SelLength, 5) << "the selection is stored in the history";
  // A local without a tree node: its declaration is selected.
  gProcVarsInTreeView = 0;
  gTrees.BaumProjekt.Remove("moda.main.total");
  ClickCode(Pos("moda", "total + 1"), Qt::RightButton);
  EXPECT_EQ(Current(), "moda.main");
  EXPECT_EQ(Selected(), "total");
  EXPECT_EQ(w->rtbCode->textCursor().selectionStart(), CodeViewMap().DocPos(Pos("moda", "total As Long")));
  gProcVarsInTreeView = 1;
  // A Declare current shows its module view: a right click there follows
  // the module's names, positions from the view on screen.
  Activate_BaumProjekt_Node("moda.gettick");
  ClickCode(Pos("moda", "TItem\r\nPublic Declare"), Qt::RightButton);
  EXPECT_EQ(Current(), "moda.titem [type]");
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(Browsing, RightClicksInTheModuleViewTrackTheType) {
  Activate_BaumProjekt_Node("moda");
  ClickCode(Pos("moda", "Count As Long"), Qt::RightButton);
  EXPECT_EQ(gCurrentType, GetObjectFromCodePath("moda.tbox [type]"));
  EXPECT_EQ(gTrees.BaumProjekt.SelectedItem()->Key(), "moda.tbox [type]");
  EXPECT_EQ(Current(), "moda") << "selected, not activated";
  ClickCode(Pos("moda", "Public gCount"), Qt::RightButton);
  EXPECT_EQ(gCurrentType, nullptr);
  // A constant named in a declaration.
  ClickCode(Pos("moda", "LIMIT * 2"), Qt::RightButton);
  EXPECT_EQ(Current(), "moda.limit");
  EXPECT_TRUE(out.errors.empty());
}

}  // namespace
