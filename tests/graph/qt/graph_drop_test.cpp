// Tree nodes dropped on the call graph, and the double-click that takes a
// box's object back into the project tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTextEdit>
#include <QUrl>
#include <string>

#include "app/subsystems.h"
#include "graph/qt/graph_canvas.h"
#include "graph/qt/graph_window.h"
#include "views/qt/keytree_view.h"
#include "views/trees/drag_node.h"
#include "views/trees/main_trees.h"

namespace {

class GraphDrop : public GraphWindow {
 protected:
  void TearDown() override {
    SetDragSourceLookup(nullptr);
    GraphWindow::TearDown();
  }
  void Shown() {
    OpenAnalysed();
    w->show();
    Settle();
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // A press and release over a tree's node: the node a drag would carry.
  void PressNode(KeyTreeView* view, const std::string& key) {
    TreeNode* n = view->Tree().Node(key);
    n->EnsureVisible();
    const QModelIndex i = view->Model()->IndexOf(n);
    view->scrollTo(i);
    const QPoint at = view->visualRect(i).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
      QApplication::sendEvent(view->viewport(), &e);
    }
    Settle();
    ASSERT_EQ(gDragNode.Key(), key);
  }
};

TEST_F(GraphDrop, OnlyTheProgramsOwnThreeTreesAreAccepted) {
  Shown();
  QMimeData node;
  node.setData(kTreeNodeMimeType, "BaumProjekt\ndrawing.main");
  QMimeData file;
  file.setUrls({QUrl::fromLocalFile("/tmp/anything.bas")});
  file.setText("drawing.main");
  const struct {
    const QMimeData* data;
    const QObject* source;
    bool accepted;
  } cases[] = {
      {&node, w->BaumProjekt, true},   {&node, w->BaumCalls, true}, {&node, w->BaumCalledBy, true},
      {&node, w->BaumDLL, false},      {&node, w->rtbCode, false},  {&node, nullptr, false},  // another program
      {&file, w->BaumProjekt, false},  {&file, nullptr, false},     {nullptr, w->BaumProjekt, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Pane().AcceptsTreeDrop(c.data, c.source), c.accepted)
        << (c.source ? c.source->objectName().toStdString() : "(other program)");

  // A file dropped from elsewhere onto the canvas adds nothing, whatever
  // node was pressed last.
  PressNode(w->BaumProjekt, "drawing.main");
  const QPointF at(300, 300);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &file, Qt::LeftButton, {});
  QApplication::sendEvent(Canvas().viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &file, Qt::LeftButton, {});
  QApplication::sendEvent(Canvas().viewport(), &drop);
  EXPECT_FALSE(drop.isAccepted());
  EXPECT_EQ(TheGraph().GraphObjects().Count(), 0);
}

TEST_F(GraphDrop, ADroppedNodeGetsItsBoxOnceAndTheFocus) {
  Shown();
  PressNode(w->BaumProjekt, "drawing.main");
  Canvas().ClearConnections();
  Pane().picGraphDraw_OLEDragDrop(15000, 16000);
  ctlGraphObj* main = TheGraph().BoxOf("drawing.main");
  ASSERT_NE(main, nullptr);
  EXPECT_FLOAT_EQ(main->Left(), 15000);
  EXPECT_FLOAT_EQ(main->Top(), 16000);
  EXPECT_EQ(TheGraph().FocusedBox(), main);

  // From a dependency tree: Main's callee MovePoint.
  PressNode(w->BaumCalls, "geometry.movepoint");
  Pane().picGraphDraw_OLEDragDrop(19000, 16000);
  ctlGraphObj* move = TheGraph().BoxOf("geometry.movepoint");
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(TheGraph().FocusedBox(), move);
  EXPECT_GT(Highlighted(), 0) << "redrawn with the focused box's connections";

  // Dropped again elsewhere: no second box, the box stays, it takes the
  // focus.
  PressNode(w->BaumProjekt, "drawing.main");
  Pane().picGraphDraw_OLEDragDrop(3000, 3000);
  EXPECT_EQ(TheGraph().GraphObjects().Count(), 2);
  EXPECT_FLOAT_EQ(main->Left(), 15000);
  EXPECT_EQ(TheGraph().FocusedBox(), main);

  // Group and folder nodes stand for no object.
  for (const char* key : {"module[]", "geometry.Public_Sub[]"}) {
    ASSERT_NE(gTrees.BaumProjekt.Find(key), nullptr) << key;
    PressNode(w->BaumProjekt, key);
    Pane().picGraphDraw_OLEDragDrop(3000, 3000);
    EXPECT_EQ(TheGraph().GraphObjects().Count(), 2) << key;
  }
  EXPECT_TRUE(out.errors.empty()) << out.errors.front().trace;
}

// The viewport takes tree nodes too: where the canvas does not cover it,
// the box goes to the nearest point of the canvas, so the user sees it.
TEST_F(GraphDrop, ANodeDroppedOnTheStripBesideTheCanvasGetsItsBoxOnTheCanvasEdge) {
  Shown();
  WiderThanTheCanvas();
  PressNode(w->BaumProjekt, "drawing.main");
  // A drag out of the project tree is in progress.
  SetDragSourceLookup([this](const QDropEvent&) { return w->BaumProjekt; });
  QMimeData node;
  node.setData(kTreeNodeMimeType, "BaumProjekt\ndrawing.main");
  const QPoint at(static_cast<int>(CanvasRect().Left / 15 / 2), 200);
  ASSERT_EQ(w->picGraph->childAt(at), nullptr) << "the strip is not covered";

  QDragEnterEvent enter(at, Qt::CopyAction, &node, Qt::LeftButton, {});
  QApplication::sendEvent(w->picGraph, &enter);
  EXPECT_TRUE(enter.isAccepted()) << "no no-drop pointer over the strip";
  QDragMoveEvent move(at, Qt::CopyAction, &node, Qt::LeftButton, {});
  QApplication::sendEvent(w->picGraph, &move);
  EXPECT_TRUE(move.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &node, Qt::LeftButton, {});
  QApplication::sendEvent(w->picGraph, &drop);
  EXPECT_TRUE(drop.isAccepted());
  ctlGraphObj* main = TheGraph().BoxOf("drawing.main");
  ASSERT_NE(main, nullptr);
  EXPECT_FLOAT_EQ(main->Left(), 0) << "the canvas's left edge, nearest to the pointer";
  EXPECT_FLOAT_EQ(main->Top(), 200 * 15 - CanvasRect().Top) << "the canvas point under the pointer";
  EXPECT_EQ(TheGraph().FocusedBox(), main);

  // Over the canvas the same drag lands under the pointer.
  PressNode(w->BaumCalls, "geometry.movepoint");
  QDragEnterEvent enterCanvas(QPoint(300, 200), Qt::CopyAction, &node, Qt::LeftButton, {});
  QApplication::sendEvent(Canvas().viewport(), &enterCanvas);
  EXPECT_TRUE(enterCanvas.isAccepted());
  QDropEvent onCanvas(QPointF(300, 200), Qt::CopyAction, &node, Qt::LeftButton, {});
  QApplication::sendEvent(Canvas().viewport(), &onCanvas);
  EXPECT_TRUE(onCanvas.isAccepted());
  ctlGraphObj* move2 = TheGraph().BoxOf("geometry.movepoint");
  ASSERT_NE(move2, nullptr);
  EXPECT_FLOAT_EQ(move2->Left(), 300 * 15);

  // Another program's drag is refused on the strip as on the canvas.
  SetDragSourceLookup([](const QDropEvent&) { return nullptr; });
  PressNode(w->BaumProjekt, "drawing.drawline");
  QDragEnterEvent foreign(at, Qt::CopyAction, &node, Qt::LeftButton, {});
  QApplication::sendEvent(w->picGraph, &foreign);
  EXPECT_FALSE(foreign.isAccepted());
  QDropEvent foreignDrop(QPointF(at), Qt::CopyAction, &node, Qt::LeftButton, {});
  QApplication::sendEvent(w->picGraph, &foreignDrop);
  EXPECT_EQ(TheGraph().GraphObjects().Count(), 2);
  EXPECT_TRUE(out.errors.empty()) << out.errors.front().trace;
}

TEST_F(GraphDrop, ADoubleClickOnABoxActivatesItsNode) {
  Shown();
  ctlGraphObj* move = GraphObjCreate(Obj("geometry.movepoint"), 15000, 15000, false);
  ctlGraphObj* main = GraphObjCreate(Obj("drawing.main"), 18000, 15000, false);
  DoubleClick(Inside(move));
  Settle();
  ASSERT_NE(gTrees.BaumProjekt.SelectedItem(), nullptr);
  EXPECT_EQ(gTrees.BaumProjekt.SelectedItem()->Key(), "geometry.movepoint");
  EXPECT_EQ(gCurrentObject, Obj("geometry.movepoint"));
  EXPECT_EQ(TheGraph().FocusedBox(), move);

  // An object without a project-tree node: ignored, not an error.
  gTrees.BaumProjekt.Remove("drawing.main");
  DoubleClick(Inside(main));
  Settle();
  EXPECT_EQ(gCurrentObject, Obj("geometry.movepoint"));
  EXPECT_TRUE(out.errors.empty()) << out.errors.front().trace;
}

}  // namespace
