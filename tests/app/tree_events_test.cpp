// The tree events of the main window on the browse fixture: presses
// (the drag node), clicks, right clicks, keys, check boxes.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTextBlock>
#include <QtTest/QTest>

#include "app/browse_fixture.h"
#include "app/layout/layout_model.h"
#include "charts/qt/ModuleChart.h"
#include "model/clsProzedur.h"
#include "model/namespaces.h"
#include "views/code/activation.h"
#include "views/qt/codeview_qt.h"
#include "views/trees/drag_node.h"

namespace {

class TreeEvents : public Browse {
 protected:
  void KeyUp(QWidget* target, int key, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(target, &release);
    Settle();
  }
  QString Cell(int row, int column) const {
    QTableWidgetItem* item = w->MSFlexGrid1->item(row, column);
    return item ? item->text() : QString();
  }
};

TEST_F(TreeEvents, APressInAnyOfTheThreeTreesRecordsTheNodeUnderThePointer) {
  Activate_BaumProjekt_Node("modb.report");
  ClickNode(w->BaumProjekt, "moda", Qt::RightButton);
  EXPECT_EQ(gDragNode.Tree(), &gTrees.BaumProjekt);
  EXPECT_EQ(gDragNode.Key(), "moda");
  ClickNode(w->BaumCalls, "moda.twice", Qt::MiddleButton);
  EXPECT_EQ(gDragNode.Tree(), &gTrees.BaumCalls);
  EXPECT_EQ(gDragNode.Key(), "moda.twice");
  ClickNode(w->BaumCalledBy, "moda.main");
  EXPECT_EQ(gDragNode.Tree(), &gTrees.BaumCalledBy);
  EXPECT_EQ(gDragNode.Node(), gTrees.BaumCalledBy.Find("moda.main"));
  // A press off the nodes empties it.
  ClickNode(w->BaumCalledBy, "");
  EXPECT_TRUE(gDragNode.Empty());
}

TEST_F(TreeEvents, GroupAndFolderClicksDoNothingAndAModuleClickActivatesIt) {
  ClickNode(w->BaumProjekt, "module[]");
  EXPECT_EQ(Current(), "-");
  ClickNode(w->BaumProjekt, "moda");
  EXPECT_EQ(Current(), "moda");
  EXPECT_EQ(w->Nav.Entries().size(), 2u);
  ClickNode(w->BaumProjekt, "modb.Public_Sub[]");
  EXPECT_EQ(Current(), "moda");
  EXPECT_EQ(w->Nav.Entries().size(), 2u) << "a folder click enters nothing";
  // The activation runs after the view's own click (queued), not inside it.
  ClickNode(w->BaumProjekt, "modb.report");
  EXPECT_EQ(Current(), "modb.report");
  EXPECT_EQ(gTrees.BaumProjekt.SelectedItem()->Key(), "modb.report");
  EXPECT_TRUE(out.errors.empty());
}

// A click on another node while an activation runs (here it lets events
// run for twenty passes of the event loop, as it does while it waits in an
// error window) is kept, not queued again on every pass, and runs once
// when that activation has ended.
TEST_F(TreeEvents, AClickDuringAnActivationRunsOnceWhenItEnds) {
  struct MetaCalls : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MetaCall) ++count;
      return false;
    }
  } queued;
  bool held = false;
  out.onYield = [&] {
    if (held || !w->ActivatingNode) return;
    held = true;
    w->installEventFilter(&queued);
    ClickNode(w->BaumProjekt, "modc.half");
    for (int pass = 0; pass < 20; ++pass) QApplication::processEvents();
    w->removeEventFilter(&queued);
  };
  const std::size_t entries = w->Nav.Entries().size();
  Activate_BaumProjekt_Node("moda.main");
  out.onYield = nullptr;
  ASSERT_TRUE(held);
  EXPECT_EQ(queued.count, 1) << "the click's own call, not one per pass";
  EXPECT_EQ(Current(), "moda.main") << "the activation that ran ends first";
  queued.count = 0;
  w->installEventFilter(&queued);
  Settle();
  w->removeEventFilter(&queued);
  EXPECT_EQ(queued.count, 1) << "the kept click, once";
  EXPECT_EQ(Current(), "modc.half");
  EXPECT_EQ(w->Nav.Entries().size(), entries + 2);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(TreeEvents, RightClickInTheCallsTreeFollowsTheNode) {
  Activate_BaumProjekt_Node("modb.report");
  const std::size_t entries = w->Nav.Entries().size();
  // A kind folder has no project-tree node: nothing.
  ClickNode(w->BaumCalls, "module[]", Qt::RightButton);
  EXPECT_EQ(Current(), "modb.report");
  ClickNode(w->BaumCalls, "moda.twice", Qt::RightButton);
  EXPECT_EQ(Current(), "moda.twice");
  EXPECT_EQ(gTrees.BaumProjekt.SelectedItem()->Key(), "moda.twice");
  EXPECT_EQ(w->Nav.Entries().size(), entries + 1) << "one history entry";
  EXPECT_EQ(w->Nav.Current().Key, "moda.twice");
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(TreeEvents, LeftReleaseOverTheCallsTreeMarksThePickedObjectOnce) {
  Activate_BaumProjekt_Node("modb.report");
  const long twice = Pos("modb", "Twice(n)");
  ASSERT_FALSE(MarkedAt(twice));
  ClickNode(w->BaumCalls, "moda.twice");
  EXPECT_TRUE(MarkedAt(twice));
  EXPECT_EQ(gCalledObject, nullptr) << "the picked object is used up";
  // A second release without a new pick marks nothing.
  ShowMe(*static_cast<clsProzedur*>(GetObjectFromCodePath("modb.report")));
  w->BaumCalls_MouseUp(1, 0);
  EXPECT_FALSE(MarkedAt(twice));
  // Over an empty tree a release does nothing at all.
  gTrees.BaumCalls.Clear();
  gCalledObject = GetObjectFromCodePath("moda.twice");
  w->BaumCalls_MouseUp(1, 0);
  EXPECT_NE(gCalledObject, nullptr);
}

TEST_F(TreeEvents, RightClickOnACallerActivatesItAndMarksItsCallsOfTheObjectShownBefore) {
  Activate_BaumProjekt_Node("moda.twice");
  ASSERT_TRUE(gTrees.BaumCalledBy.Exists("modb.report"));
  ClickNode(w->BaumCalledBy, "modb.report", Qt::RightButton);
  EXPECT_EQ(Current(), "modb.report");
  EXPECT_EQ(CodeViewOnScreen().Prozedur, GetObjectFromCodePath("modb.report"));
  EXPECT_TRUE(MarkedAt(Pos("modb", "Twice(n)")));
  EXPECT_EQ(gTrees.BaumCalls.SelectedItem()->Key(), "moda.twice");
  EXPECT_EQ(w->Nav.Current().Key, "modb.report");
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(TreeEvents, HandlersWithNothingSelectedDoNothing) {
  // Nothing current, nothing selected in the trees: every handler answers
  // "nothing to do", none reports an error.
  w->BaumCalls_MouseUp(2, 0);
  w->BaumCalledBy_MouseUp(2, 0);
  w->BaumCalls_NodeClick("no.such.node");
  EXPECT_EQ(gCalledObject, nullptr);
  EXPECT_FALSE(w->BaumProjekt_KeyUp(40, 0));
  EXPECT_EQ(Cell(0, 1), "Browse");
  w->rtbCode_MouseUp(2, 0);
  // Trees with nodes but none selected.
  Activate_BaumProjekt_Node("moda.twice");
  if (TreeNode* n = gTrees.BaumCalledBy.SelectedItem()) n->SetSelected(false);
  ASSERT_GT(gTrees.BaumCalledBy.Count(), 0);
  w->BaumCalledBy_MouseUp(2, 0);
  EXPECT_EQ(Current(), "moda.twice");
  EXPECT_TRUE(out.errors.empty());
}

// Keys typed into the project tree through the window, as the window
// system delivers them: Ctrl+C and Ctrl+Shift+C released in either order,
// C alone. The tree's own copy (its current node's text) must not answer.
TEST_F(TreeEvents, CtrlCCopiesBothDependencyTrees) {
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  auto typed = [&](bool shift, bool ctrlFirstUp) {
    ClickNode(w->BaumProjekt, gTrees.BaumProjekt.SelectedItem() ? gTrees.BaumProjekt.SelectedItem()->Key() : "module[]");
    QGuiApplication::clipboard()->setText("before");
    const Qt::KeyboardModifiers held = shift ? ctrl | Qt::ShiftModifier : ctrl;
    QTest::keyPress(w->windowHandle(), Qt::Key_Control, ctrl);
    if (shift) QTest::keyPress(w->windowHandle(), Qt::Key_Shift, held);
    QTest::keyPress(w->windowHandle(), Qt::Key_C, held);
    if (ctrlFirstUp) {
      if (shift) QTest::keyRelease(w->windowHandle(), Qt::Key_Shift, ctrl);
      QTest::keyRelease(w->windowHandle(), Qt::Key_Control, {});
      QTest::keyRelease(w->windowHandle(), Qt::Key_C, {});
    } else {
      QTest::keyRelease(w->windowHandle(), Qt::Key_C, held);
      if (shift) QTest::keyRelease(w->windowHandle(), Qt::Key_Shift, ctrl);
      QTest::keyRelease(w->windowHandle(), Qt::Key_Control, {});
    }
    Settle();
    return QGuiApplication::clipboard()->text();
  };
  EXPECT_EQ(typed(false, false), "Called by:\r\n\r\n\r\nCalls:\r\n\r\n") << "both trees empty";
  ClickNode(w->BaumProjekt, "moda.twice");
  ASSERT_EQ(gTrees.BaumProjekt.SelectedItem()->Key(), "moda.twice");
  for (bool ctrlFirstUp : {false, true}) {
    SCOPED_TRACE(ctrlFirstUp ? "Ctrl up first" : "C up first");
    const QString text = typed(false, ctrlFirstUp);
    EXPECT_TRUE(text.startsWith("Called by:\r\n\r\nmoda\r\nmoda.main\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("modb.report\r\n")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\r\nCalls:\r\n\r\n")) << "Twice calls nothing";
    EXPECT_EQ(typed(true, ctrlFirstUp), "before") << "Ctrl+Shift+C copies nothing";
  }
  QGuiApplication::clipboard()->setText("before");
  KeyUp(w->BaumProjekt, Qt::Key_C);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before") << "C alone copies nothing";
  EXPECT_EQ(Current(), "moda.twice");
}

// A key release in the project tree rewrites the grid for the object
// that is current (after a left click in the code view it showed the
// caret's rows), never for another one; with nothing current, the
// project's row.
TEST_F(TreeEvents, EveryKeyReleaseRewritesTheGridAndTheFunctionKeysRunCommands) {
  KeyUp(w->BaumProjekt, Qt::Key_Shift);
  EXPECT_EQ(w->MSFlexGrid1->rowCount(), 1);
  EXPECT_EQ(Cell(0, 1), "Browse") << "nothing current: the project's row";
  Activate_BaumProjekt_Node("modb.report");
  w->rtbCode_MouseUp(1, 0);
  EXPECT_EQ(Cell(0, 0), "Zeile");
  KeyUp(w->BaumProjekt, Qt::Key_Shift);
  EXPECT_EQ(Cell(0, 1), "Report") << "a procedure current: its rows";
  EXPECT_EQ(w->MSFlexGrid1->rowCount(), 4);
  Activate_BaumProjekt_Node("moda.titem [type]");
  w->rtbCode_MouseUp(1, 0);
  KeyUp(w->BaumProjekt, Qt::Key_Shift);
  EXPECT_EQ(Cell(0, 1), "TItem") << "a type current: its rows";
  KeyUp(w->BaumProjekt, Qt::Key_F6);
  EXPECT_EQ(gSplitMode, layout::kCalls);
  KeyUp(w->BaumProjekt, Qt::Key_F5);
  EXPECT_EQ(gSplitMode, layout::kContent);
  KeyUp(w->BaumProjekt, Qt::Key_F7);
  EXPECT_EQ(gContentKind, layout::kChart);
}

TEST_F(TreeEvents, CheckBoxesFillTheCheckedSetAndFollowUpTheTree) {
  Activate_BaumProjekt_Node("moda.main");
  w->mnuAnsichtU_Click(5);  // check boxes on
  ASSERT_TRUE(gTrees.BaumProjekt.CheckBoxes());
  auto check = [&](const char* key, bool on) { gTrees.BaumProjekt.UserSetChecked(gTrees.BaumProjekt.Node(key), on); };
  check("moda", true);
  check("modb", true);
  EXPECT_FALSE(gTrees.BaumProjekt.Node("module[]")->Checked());
  check("modc", true);
  EXPECT_TRUE(gTrees.BaumProjekt.Node("module[]")->Checked()) << "the last of three checks the group";
  EXPECT_EQ(Current(), "moda.main") << "a checked object does not become current";
  EXPECT_EQ(gCheckedObjects.Keys(), (std::vector<std::string>{"moda", "modb", "modc"}));
  check("modb", false);
  EXPECT_FALSE(gTrees.BaumProjekt.Node("module[]")->Checked());
  check("modb", true);
  EXPECT_EQ(gCheckedObjects.Count(), 3);
  // The trees show the checked set's dependencies.
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("frmshow.cmdgo_click"));
  // A group checks its kind; the current object stays what the views show.
  check("form[]", true);
  EXPECT_TRUE(gTrees.BaumProjekt.Node("frmshow")->Checked());
  EXPECT_EQ(Current(), "moda.main");
  check("moda.Public_Sub[]", true);
  EXPECT_EQ(Current(), "moda.main") << "a folder check leaves the current object";
  // A procedure whose siblings are all checked checks its folder, and the
  // module takes the folder's state.
  check("modb.Public_Sub[]", false);
  check("modb", false);
  check("modb.report", true);
  EXPECT_TRUE(gTrees.BaumProjekt.Node("modb.Public_Sub[]")->Checked());
  EXPECT_TRUE(gTrees.BaumProjekt.Node("modb")->Checked());
  // In the chart a check redraws the chart and leaves the set alone.
  w->MainActions(10);
  const long before = gCheckedObjects.Count();
  check("modc", false);
  EXPECT_EQ(gCheckedObjects.Count(), before);
  EXPECT_EQ(w->MSChart1->ChartData().rows.size(), 3u) << "frmShow, modA, modB";
  EXPECT_EQ(Current(), "moda.main");
  EXPECT_TRUE(out.errors.empty());
}

// tests/fixtures/panes: the modules "Module" and "Reference", named like
// the kinds of the tree's groups, and the variables of property
// procedures.
class NamedLikeKinds : public TreeEvents {
 protected:
  const char* ProjectFile() const override { return "panes/Panes.vbp"; }
};

TEST_F(NamedLikeKinds, AModuleNamedLikeItsKindIsActivatedByAClickAndByAKey) {
  ClickNode(w->BaumProjekt, "module[]");
  EXPECT_EQ(Current(), "-") << "the group stays passive";
  ClickNode(w->BaumProjekt, "module");
  EXPECT_EQ(Current(), "module");
  EXPECT_EQ(CodeViewOnScreen().Modul, GetObjectFromCodePath("module"));
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("reference")) << "Reference calls Module";
  EXPECT_EQ(w->Nav.Current().Key, "module");
  // The arrow key down from "module" lands on its sibling "reference".
  w->BaumProjekt->setFocus();
  gTrees.BaumProjekt.Node("module")->SetExpanded(false);
  Settle();
  QTest::keyClick(w->windowHandle(), Qt::Key_Down);
  Settle();
  EXPECT_EQ(gTrees.BaumProjekt.SelectedItem()->Key(), "reference");
  EXPECT_EQ(Current(), "reference");
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(NamedLikeKinds, AVariableOfAPropertyIsCurrentWithItsProcedureAndCanBeChecked) {
  ClickNode(w->BaumProjekt, "module.item.found");
  EXPECT_EQ(Current(), "module.item.found");
  EXPECT_EQ(gCurrentProzedur, GetObjectFromCodePath("module.item [get]"));
  EXPECT_EQ(CodeViewOnScreen().Prozedur, gCurrentProzedur) << "its procedure's view";
  EXPECT_EQ(w->rtbCode->textCursor().selectedText(), "found") << "its declaration marked";
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("reference.main")) << "its procedure's callers";
  EXPECT_EQ(w->rtbCodePath->toPlainText(), "Module.Item.found");
  EXPECT_EQ(Cell(0, 1), "found") << "the grid describes it";
  // Its check box enters it into the checked set.
  w->mnuAnsichtU_Click(5);
  ASSERT_TRUE(gTrees.BaumProjekt.CheckBoxes());
  gTrees.BaumProjekt.UserSetChecked(gTrees.BaumProjekt.Node("module.item.found"), true);
  EXPECT_EQ(gCheckedObjects.Keys(), std::vector<std::string>{"module.item.found"});
  EXPECT_TRUE(out.errors.empty());
}

}  // namespace
