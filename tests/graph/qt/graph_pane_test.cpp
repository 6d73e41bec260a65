// The call graph in the main window: boxes on the canvas, the redraw of
// the connections, the focused box, deleting, the graph of a newly opened
// project, scrolling and cmdNoZoom, pointer events and rendering.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QApplication>

#include "views/qt/keytree_view.h"
#include "app/layout/layout_model.h"
#include "app/layout/panehost.h"
#include "app/menus.h"
#include "app/subsystems.h"
#include "graph/qt/graph_canvas.h"
#include "graph/qt/graph_pane.h"
#include "graph/qt/graph_window.h"
#include "model/namespaces.h"

namespace {

TEST_F(GraphWindow, TheGraphToolbarsDesignTooltips) {
  const struct {
    const char* key;
    const char* tip;
  } design[] = {{"Open", "Open X-Graph"}, {"Save", "Save X-Graph"}, {"Export", "Export X-Graph"},
                {"ObjectType", "Object Type"}};
  for (const auto& d : design) EXPECT_EQ(w->CoolBarEdit->ToolTip(d.key), d.tip) << d.key;
  // The window's texts in another language leave them.
  gText.Language("german");
  gText.SetLanguage();
  w->frmMainTexte();
  for (const auto& d : design) EXPECT_EQ(w->CoolBarEdit->ToolTip(d.key), d.tip) << d.key;
  EXPECT_EQ(w->CoolBarEdit->Image("ObjectType"), "Procedure") << "the filter starts at procedures";
  // A chosen entry names itself.
  w->CoolBarEdit_ButtonMenuClick("ObjectType", 1, "Module");
  EXPECT_EQ(w->CoolBarEdit->ToolTip("ObjectType"), "Module");
  EXPECT_EQ(w->CoolBarEdit->ToolTip("Open"), "Open X-Graph");
}

TEST_F(GraphWindow, BoxesConnectionsAndTheFocusedBoxOnTheCanvas) {
  OpenAnalysed();
  clsCodeObject* main = Obj("drawing.main");
  clsCodeObject* move = Obj("geometry.movepoint");
  clsCodeObject* geometry = Obj("geometry");
  ASSERT_NE(GraphObjCreate(main, 3000, 3000, false), nullptr);
  GraphObjCreate(move, 6000, 3000, false);
  QGraphicsItem* item = Canvas().ItemOf(main->GraphObj()->Index());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->pos(), QPointF(200, 200)) << "3000 twips at 15 twips per pixel";
  EXPECT_TRUE(Canvas().Connections().empty()) << "nothing drawn until the redraw";
  GraphVerbindungen();
  ASSERT_EQ(Canvas().Connections().size(), 1u) << "Main calls MovePoint";
  EXPECT_EQ(Canvas().Connections()[0].shape, ConnectionPrimitive::Shape::Wedge);

  // With the module's box: Main reaches it through Green (its enumeration's
  // module) and through MovePoint, MovePoint through the elements of
  // TPoint, and the module reaches itself through its procedures and its
  // declarations; each pair is drawn once.
  GraphObjCreate(geometry, 6000, 6000, false);
  GraphVerbindungen();
  std::vector<std::pair<long, long>> pairs;
  for (const ConnectionPrimitive& c : Canvas().Connections()) pairs.emplace_back(c.FromBox, c.ToBox);
  const long a = main->GraphObj()->Index(), b = move->GraphObj()->Index(), g = geometry->GraphObj()->Index();
  EXPECT_EQ(pairs, (std::vector<std::pair<long, long>>{{a, g}, {a, b}, {b, g}, {g, g}}));
  EXPECT_EQ(Highlighted(), 0) << "no box has the focus";

  // Selecting Main in a tree gives its box the focus: its connections come
  // out highlighted, whatever has the keyboard focus afterwards.
  GraphFocusObject(main);
  EXPECT_EQ(TheGraph().FocusedObject(), main);
  EXPECT_GT(Highlighted(), 0);
  w->BaumProjekt->setFocus();
  GraphVerbindungen();
  EXPECT_GT(Highlighted(), 0) << "the focus is the graph's own";
  // An object without a box: no box is focused.
  GraphFocusObject(Obj("drawing.drawline"));
  EXPECT_EQ(TheGraph().FocusedBox(), nullptr);
  EXPECT_EQ(Highlighted(), 0);
}

TEST_F(GraphWindow, DeleteWithNothingSelectedStillRedrawsAndATornDownObjectLeaves) {
  OpenAnalysed();
  clsCodeObject* main = Obj("drawing.main");
  GraphObjCreate(main, 3000, 3000, true);
  GraphObjCreate(Obj("geometry.movepoint"), 6000, 3000, false);
  EXPECT_TRUE(Canvas().Connections().empty());
  w->CoolBarEdit_ButtonClick("Delete");
  EXPECT_EQ(TheGraph().GraphObjects().Count(), 2) << "nothing was selected";
  EXPECT_EQ(Canvas().Connections().size(), 2u) << "plain and highlighted: redrawn all the same";

  // Select all and the Delete key on the graph: the graph is empty.
  w->CoolBarEdit_ButtonClick("SelectAll");
  EXPECT_TRUE(main->GraphObj()->Selected());
  w->Form_KeyUp(46, 0);
  EXPECT_EQ(TheGraph().GraphObjects().Count(), 0);
  EXPECT_EQ(main->GraphObj(), nullptr);
  EXPECT_TRUE(Canvas().Connections().empty());

  // An object torn down takes its box off the canvas (the graph sink).
  GraphObjCreate(main, 3000, 3000, false);
  const long index = main->GraphObj()->Index();
  EXPECT_EQ(index, 3) << "numbers are not used again";
  main->DestroyMe();
  EXPECT_EQ(Canvas().ItemOf(index), nullptr);
  EXPECT_FALSE(TheGraph().GraphObjects().Contains("drawing.main"));
}

TEST_F(GraphWindow, OpeningAProjectStartsWithAnEmptyGraph) {
  OpenAnalysed();
  GraphObjCreate(Obj("drawing.main"), 3000, 3000, false);
  GraphObjCreate(Obj("geometry"), 3000, 6000, false);
  GraphVerbindungen();
  ASSERT_FALSE(Canvas().Connections().empty());
  dlg.files.push_back(QString(ZV_FIXTURES "/graph/Graph1/Graph1.vbp"));
  w->MainActions(1);
  EXPECT_EQ(TheGraph().GraphObjects().Count(), 0);
  EXPECT_EQ(TheGraph().SelectedGraphObjects().Count(), 0);
  EXPECT_TRUE(Canvas().Connections().empty());
  EXPECT_EQ(Canvas().scene()->items().size(), 2) << "only the (empty) connections layer and the outline";
  EXPECT_FALSE(Canvas().OutlineItem()->isVisible());
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(GraphWindow, ScrollBarsMoveTheCanvasAndFollowIt) {
  OpenAnalysed();
  QScrollBar& h = *w->scrollGraphH;
  const graphscroll::Axis axis = Pane().AxisH();
  ASSERT_GT(axis.ViewSize, 0);
  // The steps follow the viewport's width.
  graphscroll::Bar steps;
  graphscroll::SetSteps(steps, axis.ViewSize);
  EXPECT_EQ(h.singleStep(), steps.SmallChange);
  EXPECT_EQ(h.pageStep(), steps.LargeChange);
  EXPECT_EQ(h.minimum(), -50);
  EXPECT_EQ(h.maximum(), 50);

  h.setValue(-50);
  EXPECT_FLOAT_EQ(CanvasRect().Left, 0) << "the canvas's left edge at the viewport's";
  EXPECT_EQ(w->picGraphDraw->x(), 0);
  h.setValue(50);
  EXPECT_FLOAT_EQ(CanvasRect().Left, axis.ViewSize - 32700) << "clamped at the right edge";
  EXPECT_EQ(h.value(), 50) << "the bar keeps the user's value";
  // Set_Scrolls from the canvas's position does not move the canvas.
  const double left = CanvasRect().Left;
  Pane().Set_Scrolls();
  EXPECT_EQ(CanvasRect().Left, left);
  EXPECT_FALSE(Pane().ScrollValueSetByCode);
  EXPECT_EQ(h.value(), graphscroll::ValueFromCanvas(graphscroll::Bar{}, Pane().AxisH()));
  w->scrollGraphV->setValue(-50);
  EXPECT_FLOAT_EQ(CanvasRect().Top, 0);
}

TEST_F(GraphWindow, TheMouseWheelScrollsLikeTheBarsWithShiftSideways) {
  OpenAnalysed();
  ctlGraphObj* box = GraphObjCreate(Obj("drawing.main"), 15000, 15000, false);
  QScrollBar& h = *w->scrollGraphH;
  QScrollBar& v = *w->scrollGraphV;
  const int lines = QApplication::wheelScrollLines();
  ASSERT_GT(lines * v.singleStep(), 0);
  auto wheel = [&](QPoint at, QPoint angle, Qt::KeyboardModifiers mods = {}) {
    QWheelEvent e(QPointF(at), Canvas().viewport()->mapToGlobal(QPointF(at)), QPoint(), angle, Qt::NoButton, mods,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Canvas().viewport(), &e);
  };
  // Where a bar puts the canvas for its value, as its own handler does.
  auto expectCanvasAtBar = [&](bool horizontal) {
    graphscroll::Bar b;
    b.Value = (horizontal ? h : v).value();
    const graphscroll::Axis axis = horizontal ? Pane().AxisH() : Pane().AxisV();
    EXPECT_FLOAT_EQ(horizontal ? CanvasRect().Left : CanvasRect().Top,
                    graphscroll::ClampCanvas(graphscroll::CanvasFromValue(b, axis), axis));
  };
  const int h0 = h.value(), v0 = v.value();
  const double top0 = CanvasRect().Top;
  // One notch towards the user, over the empty canvas: down.
  wheel(QPoint(50, 50), QPoint(0, -120));
  EXPECT_EQ(v.value(), v0 + lines * v.singleStep());
  EXPECT_EQ(h.value(), h0);
  EXPECT_LT(CanvasRect().Top, top0) << "the canvas moved up: the view looks further down";
  expectCanvasAtBar(false);
  // Over a box, two notches away from the user: up again past the start.
  wheel(Inside(box) + QPoint(static_cast<int>(CanvasRect().Left / 15), static_cast<int>(CanvasRect().Top / 15)),
        QPoint(0, 240));
  EXPECT_EQ(v.value(), v0 - lines * v.singleStep());
  expectCanvasAtBar(false);
  // With Shift: sideways, the vertical bar stays.
  const int v1 = v.value();
  wheel(QPoint(50, 50), QPoint(0, -120), Qt::ShiftModifier);
  EXPECT_EQ(h.value(), h0 + lines * h.singleStep());
  EXPECT_EQ(v.value(), v1);
  expectCanvasAtBar(true);
  // A tilted wheel (or a touchpad's sideways stroke) too; half notches add up.
  wheel(QPoint(50, 50), QPoint(60, 0));
  wheel(QPoint(50, 50), QPoint(60, 0));
  EXPECT_EQ(h.value(), h0);
  expectCanvasAtBar(true);
  // At the end of the range the bar and the canvas stay.
  h.setValue(h.minimum());
  const double left = CanvasRect().Left;
  wheel(QPoint(50, 50), QPoint(120, 0));
  EXPECT_EQ(h.value(), h.minimum());
  EXPECT_EQ(CanvasRect().Left, left);
}

TEST_F(GraphWindow, NoZoomBringsTheBoxesWhereTheViewportLooksAtFreePlaces) {
  OpenAnalysed();
  clsCodeObject* main = Obj("drawing.main");
  clsCodeObject* move = Obj("geometry.movepoint");
  GraphObjCreate(main, 0, 0, false);
  GraphObjCreate(move, 32000, 32000, false);
  // Three more piled on one spot left of the view.
  for (const char* key : {"drawing.drawline", "geometry.distance", "geometry"}) GraphObjCreate(Obj(key), 100, 15000, false);
  const graphscroll::Axis h = Pane().AxisH(), v = Pane().AxisV();
  ASSERT_LT(h.CanvasPos, 0) << "the canvas centred: its corner is out of view";
  w->cmdNoZoom->Click("NoZoom");
  const std::vector<ctlGraphObj*> boxes = TheGraph().Boxes();
  for (const ctlGraphObj* b : boxes) {
    EXPECT_GE(b->Left(), -h.CanvasPos) << b->Tag();
    EXPECT_LE(b->Left() + b->Width(), -h.CanvasPos + h.ViewSize) << b->Tag();
    EXPECT_GE(b->Top(), -v.CanvasPos) << b->Tag();
    EXPECT_LE(b->Top() + b->Height(), -v.CanvasPos + v.ViewSize) << b->Tag();
  }
  // Side by side in the view's first row, the gap apart, none on another.
  for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
    EXPECT_FLOAT_EQ(boxes[i]->Top(), -v.CanvasPos);
    EXPECT_FLOAT_EQ(boxes[i + 1]->Left(), boxes[i]->Left() + boxes[i]->Width() + 13 * 15) << boxes[i + 1]->Tag();
  }
  EXPECT_FLOAT_EQ(main->GraphObj()->Left(), -h.CanvasPos);
  EXPECT_FALSE(Canvas().Connections().empty()) << "redrawn";
}

// A viewport wider than the canvas: the boxes are gathered on the canvas,
// never on the strip beside it, where they could be neither seen nor
// clicked.
TEST_F(GraphWindow, NoZoomOnAViewportWiderThanTheCanvasKeepsTheBoxesOnIt) {
  OpenAnalysed();
  w->show();
  WiderThanTheCanvas();
  const graphscroll::Axis h = Pane().AxisH(), v = Pane().AxisV();
  GraphObjCreate(Obj("drawing.main"), 30000, 1000 - v.CanvasPos, false);
  GraphObjCreate(Obj("geometry.movepoint"), 32600, 32600, false);
  GraphObjCreate(Obj("geometry"), -5000, -5000, false);
  w->cmdNoZoom->Click("NoZoom");
  for (const ctlGraphObj* b : TheGraph().Boxes()) {
    EXPECT_GE(b->Left(), 0) << b->Tag();
    EXPECT_GE(b->Top(), 0) << b->Tag();
    EXPECT_LE(b->Left() + b->Width(), 32700) << b->Tag();
    // Where the viewport shows it.
    EXPECT_GE(b->Left() + h.CanvasPos, 0) << b->Tag();
    EXPECT_LE(b->Left() + b->Width() + h.CanvasPos, h.ViewSize) << b->Tag();
    EXPECT_GE(b->Top() + v.CanvasPos, 0) << b->Tag();
    EXPECT_LE(b->Top() + b->Height() + v.CanvasPos, v.ViewSize) << b->Tag();
  }
  EXPECT_FLOAT_EQ(TheGraph().BoxOf("drawing.main")->Left(), 30000) << "inside already: stays";
  EXPECT_FLOAT_EQ(TheGraph().BoxOf("geometry.movepoint")->Left(), 0) << "the first gathered: at the canvas's left edge";
  EXPECT_FLOAT_EQ(TheGraph().BoxOf("geometry.movepoint")->Top(), -v.CanvasPos);
}

TEST_F(GraphWindow, APressOnABoxFocusesItAndRaisesItsEvent) {
  OpenAnalysed();
  clsCodeObject* main = Obj("drawing.main");
  ctlGraphObj* box = GraphObjCreate(main, 15000, 15000, false);
  long pressed = 0;
  float x = -1, y = -1;
  QObject::connect(&Canvas(), &GraphCanvas::boxMouseDown, [&](long index, int, int, float bx, float by) {
    pressed = index;
    x = bx;
    y = by;
  });
  int canvasPresses = 0;
  QObject::connect(&Canvas(), &GraphCanvas::canvasMouseDown, [&](int button, int shift, float, float) {
    EXPECT_EQ(button, 2);
    EXPECT_EQ(shift, 2);
    ++canvasPresses;
  });
  // The picture's middle: 1000 px + half the box's width, 8 px down.
  const QPoint at(1000 + static_cast<int>(box->Width() / 15 / 2), 1008);
  Press(at, Qt::LeftButton);
  EXPECT_EQ(pressed, box->Index());
  EXPECT_EQ(TheGraph().FocusedBox(), box);
  EXPECT_NEAR(x, box->Width() / 2, 15);
  EXPECT_FLOAT_EQ(y, 120);
  EXPECT_FLOAT_EQ(box->MouseDownY(), 120);
  Release(at, Qt::LeftButton);
  Press(QPoint(10, 10), Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(canvasPresses, 1);
}

TEST_F(GraphWindow, RenderingForOutputDrawsBoxesUnselected) {
  OpenAnalysed();
  ctlGraphObj* box = GraphObjCreate(Obj("drawing.main"), 3000, 3000, false);
  GraphSelectAll();
  const QRectF area(200, 200, box->Width() / 15, box->Height() / 15);
  auto render = [&](bool output) {
    QImage img(area.size().toSize(), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    Canvas().RenderArea(p, QRectF(QPointF(0, 0), area.size()), area, output);
    p.end();
    return img;
  };
  const QImage screen = render(false);
  const QImage output = render(true);
  // The corner: the selection frame's yellow on screen, the background in
  // the picture.
  EXPECT_EQ(QColor(screen.pixel(2, 2)), QColor(255, 255, 192));
  EXPECT_EQ(QColor(output.pixel(2, 2)), QColor(Qt::white));
  // The symbol in the middle top is drawn in both.
  bool drawn = false;
  for (int yy = 0; yy < 16; ++yy)
    for (int xx = 0; xx < output.width(); ++xx) drawn = drawn || QColor(output.pixel(xx, yy)) != QColor(Qt::white);
  EXPECT_TRUE(drawn);
}

}  // namespace
