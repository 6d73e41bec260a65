#pragma once
// GraphPane: the call graph's part of the main window. It ties the
// program's graph (TheGraph, the box set gGraphObjects and its selection) to
// the controls of the graph pane: the canvas (picGraphDraw, a GraphCanvas)
// inside its viewport (picGraph), the scroll bars scrollGraphH and
// scrollGraphV and the button cmdNoZoom. It owns the scrolling handlers
// (Set_Scrolls, SetPicGraphDrawLeft/Top, the scroll events, the viewport's
// resize, cmdNoZoom) and the redraw of the connections.
//
// The canvas's position is the layout model's (the main window's PaneHost
// state, Ctl::picGraphDraw): scrolling writes it there and applies it, so a
// relayout never snaps the canvas back.
//
// The graph functions the shell calls (subsystems.h: GraphVerbindungen,
// GraphSymbolsRefresh, GraphSelectAll, DeleteSelectedGraphObjects,
// ResetGraphObjects, SetGraphDirections, Set_ScrollsLargeAndSmall,
// GraphFocusObject) are defined beside it and reach the window through
// gFrmMain; they work on the graph also while no window exists.
#include <QObject>
#include <QPointer>

#include <memory>

#include "graph/graph_model.h"
#include "graph/graph_mouse.h"
#include "graph/graph_scroll.h"
#include "graph/qt/graph_canvas.h"

class frmMain;
class QEvent;
class QMimeData;

// The program's one graph.
GraphModel& TheGraph();

// The program's chain commands on TheGraph() (their visited sets last
// from one command to the next).
class CallChains;
CallChains& TheChains();

// Adds a box for a code object (GraphObjCreate of the main window): at
// (x, y) in canvas twips, with the focus when asked; nothing for null or
// for an object that has a box. Connections are not redrawn here.
ctlGraphObj* GraphObjCreate(clsCodeObject* codeObj, float x, float y, bool setFocusOnIt);

class GraphPane : public QObject, public GraphMouseHost {
  Q_OBJECT

 public:
  // Takes over the main window's graph controls; the window's canvas
  // (picGraphDraw) must be a GraphCanvas. The box counter starts at 0.
  explicit GraphPane(frmMain& window);
  ~GraphPane() override;

  GraphCanvas& Canvas() const { return *canvas_; }

  // ------------------------------------------------------------ scrolling --
  void Set_Scrolls() override;
  void Set_ScrollsLargeAndSmall();
  // The canvas's left / top, clamped so that it covers the viewport; the
  // clamped value is written back.
  void SetPicGraphDrawLeft(float& left) override;
  void SetPicGraphDrawTop(float& top) override;
  float CanvasLeft() const override;
  float CanvasTop() const override;
  void scrollGraphH_Change();
  void scrollGraphH_Scroll() { scrollGraphH_Change(); }
  void scrollGraphV_Change();
  void scrollGraphV_Scroll() { scrollGraphV_Change(); }
  void picGraph_Resize();
  // The mouse wheel over the canvas: vertically, with Shift horizontally
  // (a tilted wheel horizontally too), through the scroll bars as if they
  // had been turned: as many small steps a notch as the desktop's wheel
  // setting says.
  void WheelScroll(QPoint angle, Qt::KeyboardModifiers modifiers);
  // Brings every box outside the part of the canvas the viewport shows
  // into it, at free places, then redraws the connections.
  void cmdNoZoom_Click();
  // True only while Set_Scrolls writes the bars' values.
  bool ScrollValueSetByCode = false;

  // The axes of the viewport and the canvas (twips), from the layout.
  graphscroll::Axis AxisH() const;
  graphscroll::Axis AxisV() const;

  // ---------------------------------------------------------- the redraw --
  // Erases the drawn connections and draws every connection again, the
  // focused box's highlighted (GraphVerbindungen).
  void Redraw();

  // ------------------------------------------------------ mouse editing --
  GraphMouse& Mouse() { return *mouse_; }
  void GraphVerbindungen() override { Redraw(); }
  void OutlineChanged(const GraphOutline& outline) override;
  void ActivateProjectNode(const std::string& key) override;
  // Drags the canvas accepts: a node dragged out of one of the program's
  // three visible trees (BaumProjekt, BaumCalls, BaumCalledBy), nothing
  // else (files, text, another program's data).
  bool AcceptsTreeDrop(const QMimeData* data, const QObject* source) const;
  // A drop on the canvas: the object of the node last pressed in one of
  // the trees (gDragNode) gets a box there, or the focus to its box.
  void picGraphDraw_OLEDragDrop(float x, float y);
  // A drop on the viewport where the canvas does not cover it (viewport
  // twips): the same, at the canvas point under the pointer or, beside the
  // canvas, the nearest point of its edge.
  void picGraph_OLEDragDrop(float x, float y);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MoveCanvas(bool horizontal, float pos);
  // A pointer event of the viewport, handed to the mouse editing.
  void ViewportMouse(QEvent* event);
  // A drag over the viewport or a drop on it: taken as the canvas takes
  // it. True when the event was used.
  bool ViewportDrag(QEvent* event);
  // A test hook for screenshots (ZORVANE_TEST_HOOKS set): boxes for the
  // open project's objects.
  void AddProjectBoxes();

  frmMain& w_;
  // The window's children die before this one; the canvas lets go of the
  // graph itself when it goes.
  QPointer<GraphCanvas> canvas_;
  QPointer<QWidget> viewport_;
  std::unique_ptr<GraphMouse> mouse_;
  // Parts of a small step left over from finer wheels, per bar.
  double wheelRestH_ = 0;
  double wheelRestV_ = 0;
};

// The graph pane of the main window; null while no main window exists.
GraphPane* CurrentGraphPane();
