// Mouse editing of the call graph in the main window: selecting by click,
// Ctrl-click and rubber band, dragging the selection, panning with the
// right button, the Delete key.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <string>
#include <vector>

#include "app/subsystems.h"
#include "graph/qt/graph_window.h"

namespace {

using Keys = std::vector<std::string>;

class GraphMouseWindow : public GraphWindow {
 protected:
  void Boxes() {
    OpenAnalysed();
    a = GraphObjCreate(Obj("drawing.main"), 15000, 15000, false);
    b = GraphObjCreate(Obj("geometry.movepoint"), 18000, 15000, false);
    c = GraphObjCreate(Obj("geometry.distance"), 21000, 15000, false);
    ASSERT_TRUE(a && b && c);
  }
  Keys Selected() const { return TheGraph().SelectedGraphObjects().Keys(); }
  Keys DrawnSelected() const {
    Keys out;
    for (ctlGraphObj* x : TheGraph().Boxes())
      if (x->Selected()) out.push_back(x->Tag());
    return out;
  }
  ctlGraphObj* a = nullptr;
  ctlGraphObj* b = nullptr;
  ctlGraphObj* c = nullptr;
};

TEST_F(GraphMouseWindow, ClicksSelectAndOnlyCtrlAloneIsAModifier) {
  Boxes();
  const struct {
    ctlGraphObj** box;
    Qt::KeyboardModifiers mods;
    Keys expected;
  } steps[] = {
      {&a, {}, {"drawing.main"}},
      {&b, Qt::ControlModifier, {"drawing.main", "geometry.movepoint"}},
      {&c, Qt::ControlModifier | Qt::ShiftModifier, {"geometry.distance"}},  // as no modifier
      {&a, Qt::ShiftModifier, {"drawing.main"}},
      {&c, Qt::ControlModifier, {"drawing.main", "geometry.distance"}},
      {&a, Qt::ControlModifier, {"geometry.distance"}},  // a selected box taken out
      {&b, Qt::ControlModifier | Qt::AltModifier, {"geometry.movepoint"}},
  };
  for (const auto& s : steps) {
    Click(Inside(*s.box), s.mods);
    EXPECT_EQ(Selected(), s.expected) << (*s.box)->Tag();
    Keys drawn = DrawnSelected(), want = s.expected;
    std::sort(drawn.begin(), drawn.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(drawn, want) << "drawn as the selection says";
  }
  // A click on a selected box among several keeps them all.
  Click(Inside(a), Qt::ControlModifier);
  Click(Inside(a));
  EXPECT_EQ(Selected(), (Keys{"geometry.movepoint", "drawing.main"}));
}

TEST_F(GraphMouseWindow, DraggingMovesTheSelectionAndAReleaseInPlaceMovesNothing) {
  Boxes();
  Click(Inside(a));
  Click(Inside(b), Qt::ControlModifier);
  Click(Inside(c), Qt::ControlModifier);
  // A release at the press point: nothing moves, the pressed box's
  // connections are highlighted.
  const float ax = a->Left(), bx = b->Left(), cx = c->Left(), cy = c->Top();
  Canvas().ClearConnections();
  Click(Inside(a));
  EXPECT_EQ(a->Left(), ax);
  EXPECT_EQ(TheGraph().FocusedBox(), a);
  EXPECT_GT(Highlighted(), 0) << "redrawn with the pressed box's connections";

  // Ctrl-press on the selected c takes it out; the drag then moves the
  // others, while the outline has c's size and follows the pointer.
  const QPoint from = Inside(c);
  Press(from, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_FALSE(c->Selected());
  QGraphicsRectItem* outline = Canvas().OutlineItem();
  EXPECT_FALSE(outline->isVisible()) << "hidden until the pointer moves";
  MoveTo(from + QPoint(20, 10), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_TRUE(outline->isVisible());
  EXPECT_EQ(outline->rect(), QRectF((cx + 300) / 15, (cy + 150) / 15, c->Width() / 15, c->Height() / 15));
  EXPECT_LT(outline->zValue(), Canvas().ItemOf(a->Index())->zValue()) << "beneath the boxes";
  EXPECT_EQ(c->Left(), cx) << "nothing moves during the drag";
  Release(from + QPoint(20, 10), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_FALSE(outline->isVisible());
  EXPECT_FLOAT_EQ(a->Left(), ax + 300);
  EXPECT_FLOAT_EQ(b->Left(), bx + 300);
  EXPECT_FLOAT_EQ(b->Top(), 15000 + 150);
  EXPECT_FLOAT_EQ(c->Left(), cx) << "the deselected box stays";
  // The hit-test index follows the moved boxes.
  EXPECT_EQ(TheGraph().BoxAt(ax + 300, 15150), a);

  // Boxes dragged past the canvas's edge are moved there without limit.
  Press(Inside(a), Qt::LeftButton);
  Release(Inside(a) - QPoint(1100, 0), Qt::LeftButton);
  EXPECT_LT(a->Left(), 0);
}

TEST_F(GraphMouseWindow, TheRubberBandSelectsWhatLiesWhollyInside) {
  Boxes();
  c->Move(c->Left(), c->Top() + 300);  // c a little lower: the band's corners lie beside the boxes
  // The band's left and top edges touch a's, its right edge touches c's;
  // edges touching are inside. Boxes passed over on the way are not
  // pressed.
  const int right = static_cast<int>((c->Left() + c->Width()) / 15);
  const QPoint bottomLeft(1000, static_cast<int>((c->Top() + c->Height()) / 15) + 20);
  const QPoint topRight(right, 1000);
  auto band = [&](QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}) {
    Press(from, Qt::LeftButton, mods);
    EXPECT_TRUE(Canvas().OutlineItem()->isVisible());
    MoveTo((from + to) / 2, Qt::LeftButton, mods);
    MoveTo(to, Qt::LeftButton, mods);
    const QRectF shown = Canvas().OutlineItem()->rect();
    Release(to, Qt::LeftButton, mods);
    EXPECT_FALSE(Canvas().OutlineItem()->isVisible());
    return shown;
  };
  const Keys all{"drawing.main", "geometry.movepoint", "geometry.distance"};
  const QRectF forward = band(bottomLeft, topRight);
  EXPECT_EQ(forward.left(), 1000);
  EXPECT_EQ(forward.top(), 1000);
  EXPECT_EQ(Selected(), all);
  EXPECT_EQ(a->Left(), 15000) << "nothing moved";
  // A click on the empty canvas clears the selection; with Ctrl it stays.
  Click(QPoint(300, 300), Qt::ControlModifier);
  EXPECT_EQ(Selected(), all);
  Click(QPoint(300, 300));
  EXPECT_TRUE(Selected().empty());
  EXPECT_TRUE(DrawnSelected().empty());
  // Drawn the other way round: the same rectangle.
  const QRectF backward = band(topRight, bottomLeft);
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(Selected(), all);
  // One pixel short of c's right edge: c is not inside; with Ctrl the band
  // adds to the selection and enters a box once.
  band(bottomLeft, topRight - QPoint(1, 0));
  EXPECT_EQ(Selected(), (Keys{"drawing.main", "geometry.movepoint"}));
  Click(Inside(c), Qt::ControlModifier);
  band(bottomLeft, topRight - QPoint(1, 0), Qt::ControlModifier);
  EXPECT_EQ(Selected(), (Keys{"drawing.main", "geometry.movepoint", "geometry.distance"}));
  // A right press during a band starts no pan.
  Press(QPoint(100, 100), Qt::LeftButton);
  Press(QPoint(100, 100), Qt::RightButton);
  EXPECT_FALSE(Pane().Mouse().PanActive());
  Release(QPoint(100, 100), Qt::LeftButton);
}

TEST_F(GraphMouseWindow, TheRightButtonPansFromABoxOrTheCanvasUpToTheEdges) {
  Boxes();
  const float left0 = CanvasRect().Left, top0 = CanvasRect().Top;
  const int hValue = w->scrollGraphH->value();
  // Right-drag starting on a box: the box is neither selected nor moved.
  const QPoint on = Inside(a);
  const float ax = a->Left();
  Press(on, Qt::RightButton);
  MoveTo(on + QPoint(-40, -20), Qt::RightButton);
  EXPECT_FLOAT_EQ(CanvasRect().Left, left0 - 600);
  EXPECT_FLOAT_EQ(CanvasRect().Top, top0 - 300);
  EXPECT_NE(w->scrollGraphH->value(), hValue) << "the bars follow";
  Release(on + QPoint(-40, -20), Qt::RightButton);
  EXPECT_FALSE(Pane().Mouse().PanActive());
  EXPECT_FALSE(a->Selected());
  EXPECT_EQ(a->Left(), ax);
  // On the empty canvas, far beyond the edge: clamped, the canvas still
  // covers the viewport.
  Press(QPoint(50, 50), Qt::RightButton);
  MoveTo(QPoint(50 + 5000, 50 + 5000), Qt::RightButton);
  Release(QPoint(50 + 5000, 50 + 5000), Qt::RightButton);
  EXPECT_FLOAT_EQ(CanvasRect().Left, 0);
  EXPECT_FLOAT_EQ(CanvasRect().Top, 0);
  // A left press during a pan starts no band.
  Press(QPoint(50, 50), Qt::RightButton);
  Press(QPoint(60, 60), Qt::LeftButton);
  EXPECT_FALSE(Pane().Mouse().RubberBandActive());
  Release(QPoint(60, 60), Qt::RightButton);
}

TEST_F(GraphMouseWindow, TheDeleteKeyDeletesTheSelectionOnce) {
  Boxes();
  Click(Inside(b));
  const long deleted = b->Index();  // b itself is gone with its box
  Canvas().setFocus();
  w->CommandLog.clear();
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent key(type, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&Canvas(), &key);
  }
  EXPECT_EQ(std::count(w->CommandLog.begin(), w->CommandLog.end(), "DeleteSelectedGraphObjects"), 1);
  EXPECT_EQ(TheGraph().GraphObjects().Keys(), (Keys{"drawing.main", "geometry.distance"}));
  EXPECT_EQ(Canvas().ItemOf(deleted), nullptr);
  b = nullptr;
}

}  // namespace
