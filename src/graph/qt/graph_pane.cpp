/*
 * Ties the main window's graph area together: one program-wide GraphModel, the GraphCanvas that
 * shows it, two scroll bars, and the viewport (picGraph) the canvas is moved inside. Scrolling
 * never scrolls contents: a bar value is turned into a canvas position by graphscroll, written
 * into the layout state and applied. A canvas position is turned back into bar values, with
 * ScrollValueSetByCode stopping that echo from moving the canvas again. Pointer events from the
 * canvas's signals and from the viewport's event filter go to a GraphMouse that edits the model.
 * Drops from the program's trees become boxes. The shell's functions at the end reach the screen
 * through CurrentGraphPane and do nothing on screen without a main window.
 */
#include "graph/qt/graph_pane.h"

#include <QApplication>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <cstdlib>
#include <utility>

#include "app/frmMain.h"
#include "app/layout/layout_model.h"
#include "app/layout/panehost.h"
#include "app/menus.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "graph/connection_geometry.h"
#include "graph/connections.h"
#include "graph/free_place.h"
#include "graph/qt/graph_canvas.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "model/namespaces.h"
#include "views/qt/keytree_view.h"
#include "views/trees/drag_node.h"

using layout::Ctl;

// A function-local static, built on first use, so every caller (the chains, the file commands, the
// pane) shares the same model.
GraphModel& TheGraph() {
  static GraphModel graph;
  return graph;
}

// Null without a main window; every caller here checks before using it.
GraphPane* CurrentGraphPane() { return gFrmMain ? gFrmMain->GraphPaneCtl : nullptr; }

ctlGraphObj* GraphObjCreate(clsCodeObject* codeObj, float x, float y, bool setFocusOnIt) {
  return TheGraph().GraphObjCreate(codeObj, x, y, setFocusOnIt);
}

namespace {

// The bar's numbers for the arithmetic.
graphscroll::Bar BarOf(const QScrollBar& s) {
  // A copy of the bar's numbers only; the graphscroll arithmetic never touches the widget.
  graphscroll::Bar b;
  b.Value = s.value();
  b.Min = s.minimum();
  b.Max = s.maximum();
  b.SmallChange = s.singleStep();
  b.LargeChange = s.pageStep();
  return b;
}

void InitBar(QScrollBar& s) {
  // A default Bar holds the design values. The range is set before the value because QScrollBar
  // clamps a value to the range it has at that moment.
  const graphscroll::Bar design;
  s.setRange(design.Min, design.Max);
  s.setValue(design.Value);
  s.setSingleStep(design.SmallChange);
  s.setPageStep(design.LargeChange);
}

}  // namespace

GraphPane::GraphPane(frmMain& window) : QObject(&window), w_(window) {
  canvas_ = qobject_cast<GraphCanvas*>(w_.picGraphDraw);
  const layout::LayoutState& st = w_.Panes->state();
  // Attaching builds items for boxes already in the model and hands it the screen units, e.g. 15
  // twips per pixel at 96 dpi (1440 / 96).
  canvas_->Attach(&TheGraph(), ScreenUnits{static_cast<float>(st.TwipsPerPixelX),
                                           static_cast<float>(st.TwipsPerPixelY)});
  TheGraph().RestartCounter();

  InitBar(*w_.scrollGraphH);
  InitBar(*w_.scrollGraphV);
  // valueChanged also fires for values set by code, which the Change handlers skip; sliderMoved
  // fires only while the thumb is dragged.
  connect(w_.scrollGraphH, &QScrollBar::valueChanged, this, [this] { scrollGraphH_Change(); });
  connect(w_.scrollGraphH, &QScrollBar::sliderMoved, this, [this] { scrollGraphH_Scroll(); });
  connect(w_.scrollGraphV, &QScrollBar::valueChanged, this, [this] { scrollGraphV_Change(); });
  connect(w_.scrollGraphV, &QScrollBar::sliderMoved, this, [this] { scrollGraphV_Scroll(); });
  w_.cmdNoZoom->SetToolTip("NoZoom", QStringLiteral("Moves unvisible objects into the visible area"));
  connect(w_.cmdNoZoom, &KeyedToolBar::buttonClick, this, [this](const QString&) { cmdNoZoom_Click(); });
  viewport_ = w_.picGraph;
  viewport_->installEventFilter(this);
  // Tree nodes may be dropped on the viewport too: a viewport larger than
  // the canvas leaves a strip of it uncovered.
  viewport_->setAcceptDrops(true);

  // The lambdas below keep the raw pointer m; it lives as long as mouse_, and the connections have
  // this pane as context, so they end with it.
  mouse_ = std::make_unique<GraphMouse>(TheGraph(), *this);
  GraphMouse* m = mouse_.get();
  connect(canvas_, &GraphCanvas::boxMouseDown, this,
          [m](long i, int b, int s, float x, float y) { m->GraphObj_MouseDown(i, b, s, x, y); });
  connect(canvas_, &GraphCanvas::boxMouseMove, this,
          [m](long i, int b, int s, float x, float y) { m->GraphObj_MouseMove(i, b, s, x, y); });
  connect(canvas_, &GraphCanvas::boxMouseUp, this,
          [m](long i, int b, int s, float x, float y) { m->GraphObj_MouseUp(i, b, s, x, y); });
  connect(canvas_, &GraphCanvas::boxDoubleClick, this, [m](long i) { m->GraphObj_DblClick(i); });
  connect(canvas_, &GraphCanvas::canvasMouseDown, this,
          [m](int b, int s, float x, float y) { m->picGraphDraw_MouseDown(b, s, x, y); });
  connect(canvas_, &GraphCanvas::canvasMouseMove, this,
          [m](int b, int s, float x, float y) { m->picGraphDraw_MouseMove(b, s, x, y); });
  connect(canvas_, &GraphCanvas::canvasMouseUp, this,
          [m](int b, int s, float x, float y) { m->picGraphDraw_MouseUp(b, s, x, y); });

  // Drops come only from the program's own three trees: a node dragged out
  // of them carries its own type of data, and its source is that tree.
  canvas_->AcceptsDrop = [this](const QMimeData* data, const QObject* source) {
    return AcceptsTreeDrop(data, source);
  };
  connect(canvas_, &GraphCanvas::canvasDrop, this,
          [this](int, int, float x, float y) { picGraphDraw_OLEDragDrop(x, y); });
  connect(canvas_, &GraphCanvas::wheelTurned, this,
          [this](QPoint angle, Qt::KeyboardModifiers mods) { WheelScroll(angle, mods); });

  // Only with the variable set; the shortcut works in every window of the application and fills
  // the graph from the project.
  if (std::getenv("ZORVANE_TEST_HOOKS")) {
    auto* hook = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), &w_);
    hook->setContext(Qt::ApplicationShortcut);
    connect(hook, &QShortcut::activated, this, [this] { AddProjectBoxes(); });
  }
}

GraphPane::~GraphPane() {
  // Detaches only while the canvas still shows this model, so it stops observing a model it would
  // outlive.
  if (viewport_) viewport_->removeEventFilter(this);
  if (canvas_ && canvas_->Model() == &TheGraph()) canvas_->Attach(nullptr, canvas_->Units());
}

// Mouse events are forwarded but not consumed; drag events on the viewport are always consumed.
bool GraphPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport_) {
    switch (event->type()) {
      case QEvent::Resize:
        picGraph_Resize();
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
        ViewportMouse(event);
        break;
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        if (ViewportDrag(event)) return true;
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

bool GraphPane::ViewportDrag(QEvent* event) {
  auto* e = static_cast<QDropEvent*>(event);
  // A refused drag is ignored, so the cursor shows no drop there.
  if (!AcceptsTreeDrop(e->mimeData(), DragSourceOf(*e))) {
    e->ignore();
    return true;
  }
  // On a drop the viewport pixel becomes viewport twips, e.g. x 40 px at 15 twips per pixel gives
  // 600, before being mapped onto the canvas.
  e->setDropAction(Qt::CopyAction);
  e->accept();
  if (event->type() == QEvent::Drop) {
    const ScreenUnits& u = TheGraph().Units;
    picGraph_OLEDragDrop(static_cast<float>(e->position().x()) * u.TwipsPerPixelX,
                         static_cast<float>(e->position().y()) * u.TwipsPerPixelY);
  }
  return true;
}

void GraphPane::ViewportMouse(QEvent* event) {
  auto* e = static_cast<QMouseEvent*>(event);
  const ScreenUnits& u = TheGraph().Units;
  const float x = static_cast<float>(e->position().x()) * u.TwipsPerPixelX;
  const float y = static_cast<float>(e->position().y()) * u.TwipsPerPixelY;
  const int shift = ClassicShiftMask(e->modifiers());
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // A press or release reports the one button that changed; a move reports all held, e.g. left
      // and right give 3.
      mouse_->picGraph_MouseDown(ClassicButtonMask(e->button()), shift, x, y);
      break;
    case QEvent::MouseMove:
      mouse_->picGraph_MouseMove(ClassicButtonMask(e->buttons()), shift, x, y);
      break;
    default:
      // Only a release reaches here, since the filter forwards just the three mouse types.
      mouse_->picGraph_MouseUp(ClassicButtonMask(e->button()), shift, x, y);
      break;
  }
}

// ---------------------------------------------------------------------------
// Mouse editing

float GraphPane::CanvasLeft() const { return static_cast<float>(w_.Panes->state()[Ctl::picGraphDraw].Left); }

float GraphPane::CanvasTop() const { return static_cast<float>(w_.Panes->state()[Ctl::picGraphDraw].Top); }

void GraphPane::OutlineChanged(const GraphOutline& outline) {
  if (canvas_) canvas_->SetOutline(outline);
}

void GraphPane::ActivateProjectNode(const std::string& key) {
  // Not inside the canvas's own handling of the double-click: activation
  // refills the trees and lets pending events run. A key that no node of
  // the project tree has is ignored there.
  QMetaObject::invokeMethod(this, [key] { Activate_BaumProjekt_Node(key); }, Qt::QueuedConnection);
}

bool GraphPane::AcceptsTreeDrop(const QMimeData* data, const QObject* source) const {
  // A drag from another program has a null source and is refused even with the right data format.
  if (!data || !data->hasFormat(QString::fromLatin1(kTreeNodeMimeType))) return false;
  return source && (source == w_.BaumProjekt || source == w_.BaumCalls || source == w_.BaumCalledBy);
}

void GraphPane::picGraphDraw_OLEDragDrop(float x, float y) {
  // The node comes from gDragNode, not from the drop's data; an empty node or no project drops
  // nothing.
  if (gDragNode.Empty() || !gProjekt) return;
  mouse_->DropObject(GetObjectFromCodePath(gDragNode.Key()), x, y);
}

void GraphPane::picGraph_OLEDragDrop(float x, float y) {
  // Viewport twips become the canvas twips under that point, using the canvas's current offset.
  picGraphDraw_OLEDragDrop(graphscroll::CanvasPointUnder(x, AxisH()), graphscroll::CanvasPointUnder(y, AxisV()));
}

// ---------------------------------------------------------------------------
// Scrolling

graphscroll::Axis GraphPane::AxisH() const {
  const layout::LayoutState& st = w_.Panes->state();
  const layout::Rect& view = st[Ctl::picGraph];
  const layout::Rect& canvas = st[Ctl::picGraphDraw];
  // The viewport axis starts at 0; the canvas's position and size come from the layout, in twips.
  return {0, static_cast<float>(view.Width), static_cast<float>(canvas.Left), static_cast<float>(canvas.Width)};
}

graphscroll::Axis GraphPane::AxisV() const {
  const layout::LayoutState& st = w_.Panes->state();
  const layout::Rect& view = st[Ctl::picGraph];
  const layout::Rect& canvas = st[Ctl::picGraphDraw];
  return {0, static_cast<float>(view.Height), static_cast<float>(canvas.Top), static_cast<float>(canvas.Height)};
}

void GraphPane::Set_Scrolls() {
  const char* trace = "frmMain: Set_Scrolls";
  // Set around both bars so the valueChanged that setValue fires does not move the canvas back.
  ScrollValueSetByCode = true;
  Trap(trace, [&] { w_.scrollGraphH->setValue(graphscroll::ValueFromCanvas(BarOf(*w_.scrollGraphH), AxisH())); });
  Trap(trace, [&] { w_.scrollGraphV->setValue(graphscroll::ValueFromCanvas(BarOf(*w_.scrollGraphV), AxisV())); });
  ScrollValueSetByCode = false;
}

void GraphPane::Set_ScrollsLargeAndSmall() {
  Trap("frmMain: Set_ScrollsLargeAndSmall", [&] {
    // The steps depend only on the visible size of each axis, not on the bar's value.
    for (auto [bar, size] : {std::pair{w_.scrollGraphH, AxisH().ViewSize}, std::pair{w_.scrollGraphV, AxisV().ViewSize}}) {
      graphscroll::Bar b = BarOf(*bar);
      graphscroll::SetSteps(b, size);
      bar->setSingleStep(b.SmallChange);
      bar->setPageStep(b.LargeChange);
    }
  });
}

void GraphPane::MoveCanvas(bool horizontal, float pos) {
  layout::LayoutState& st = w_.Panes->state();
  if (horizontal)
    layout::SetLeft(st, Ctl::picGraphDraw, pos);
  else
    layout::SetTop(st, Ctl::picGraphDraw, pos);
  // Applying the layout moves the canvas widget; nothing is drawn again.
  w_.Panes->apply();
}

void GraphPane::SetPicGraphDrawLeft(float& left) {
  Trap("frmMain: SetPicGraphDrawLeft", [&] {
    // Clamped so the canvas keeps covering the viewport; the caller sees the clamped value through
    // the reference.
    left = graphscroll::ClampCanvas(left, AxisH());
    MoveCanvas(true, left);
  });
}

void GraphPane::SetPicGraphDrawTop(float& top) {
  Trap("frmMain: SetPicGraphDrawTop", [&] {
    top = graphscroll::ClampCanvas(top, AxisV());
    MoveCanvas(false, top);
  });
}

void GraphPane::scrollGraphH_Change() {
  // A value set by Set_Scrolls already matches the canvas.
  if (ScrollValueSetByCode) return;
  Trap("frmMain: scrollGraphH_Change", [&] {
    float left = graphscroll::CanvasFromValue(BarOf(*w_.scrollGraphH), AxisH());
    SetPicGraphDrawLeft(left);
  });
}

void GraphPane::scrollGraphV_Change() {
  if (ScrollValueSetByCode) return;
  Trap("frmMain: scrollGraphV_Change", [&] {
    float top = graphscroll::CanvasFromValue(BarOf(*w_.scrollGraphV), AxisV());
    SetPicGraphDrawTop(top);
  });
}

void GraphPane::picGraph_Resize() {
  // The layout has kept the canvas covering the resized viewport; the bars
  // follow the canvas's position.
  Set_Scrolls();
}

void GraphPane::WheelScroll(QPoint angle, Qt::KeyboardModifiers modifiers) {
  int dx = angle.x(), dy = angle.y();
  // Shift with a plain vertical wheel scrolls sideways: the vertical angle moves to the horizontal
  // axis.
  if ((modifiers & Qt::ShiftModifier) && dx == 0) std::swap(dx, dy);
  const int lines = QApplication::wheelScrollLines();
  auto turn = [lines](QScrollBar& bar, int delta, double& rest) {
    if (delta == 0) return;
    // Fractions carry over between events, e.g. a delta of 40 with 3 lines and a step of 10 adds
    // 10; a delta of 3 adds 0.75 and waits for more.
    rest += static_cast<double>(delta) / 120 * lines * bar.singleStep();
    const int steps = static_cast<int>(rest);  // whole steps, towards zero
    rest -= steps;
    // Turned away from the user (or to the left): towards the start.
    if (steps) bar.setValue(bar.value() - steps);
  };
  turn(*w_.scrollGraphH, dx, wheelRestH_);
  turn(*w_.scrollGraphV, dy, wheelRestV_);
}

void GraphPane::cmdNoZoom_Click() {
  Trap("frmMain: cmdNoZoom_Click", [&] {
    const graphscroll::Span h = graphscroll::VisibleSpan(AxisH()), v = graphscroll::VisibleSpan(AxisV());
    // Boxes are moved into the visible span, so the connections are drawn again after.
    GatherAtFreePlaces(TheGraph(), h.Start, v.Start, h.Size, v.Size);
  });
  Redraw();
}

// ---------------------------------------------------------------------------
// The redraw

void GraphPane::Redraw() {
  Trap("frmMain: GraphVerbindungen", [&] {
    // The pen colours are read at every redraw, so a changed setting shows.
    ConnectionList list(TheGraph().Units, gColCallLocal, gColCallOut);
    CollectConnections(TheGraph(), list);
    // A pane without a canvas still collects but shows nothing.
    if (canvas_) canvas_->SetConnections(list.Take());
  });
}

// ---------------------------------------------------------------------------
// Test hook

void GraphPane::AddProjectBoxes() {
  if (!gProjekt) return;
  GraphModel& g = TheGraph();
  const float left = graphscroll::VisibleSpan(AxisH()).Start + 300;
  // Boxes start 300 twips inside the visible top-left; gap is 13 pixels in twips, e.g. 195 at 15
  // twips per pixel.
  const float gap = 13 * g.Units.TwipsPerPixelX;
  float y = graphscroll::VisibleSpan(AxisV()).Start + 300;
  int added = 0;
  clsCodeObject* first = nullptr;
  // Modules, then forms; each module is one row: itself, its procedures, types, enums and the
  // variables that belong to no enum.
  for (clsCollection<clsModul>* modules : {gProjekt->Modules(), gProjekt->Formulare()}) {
    for (clsModul* m : modules->Values()) {
      std::vector<clsCodeObject*> row{m};
      for (clsProzedur* p : m->MyProcs()->Values()) row.push_back(p);
      for (clsType* t : m->myTypes()->Values()) row.push_back(t);
      for (clsEnum* e : m->myEnums()->Values()) row.push_back(e);
      for (clsVariable* var : m->MyVars()->Values())
        if (!var->MyEnum()) row.push_back(var);
      float x = left, rowHeight = 0;
      for (clsCodeObject* o : row) {
        // At most 60 boxes in all; once reached every further row breaks at once and adds no
        // height.
        if (added >= 60) break;
        ctlGraphObj* b = g.GraphObjCreate(o, x, y, false);
        // A null box adds nothing and leaves x where it was.
        if (!b) continue;
        ++added;
        if (!first && o->Kind() == ObjKind::Prozedur) first = o;
        // The next box is five gaps to the right; the next row starts four tallest heights lower.
        x += b->Width() + 5 * gap;
        if (b->Height() > rowHeight) rowHeight = b->Height();
      }
      y += 4 * rowHeight;
    }
  }
  // The first procedure placed gets the focus; with none, the focus stays as it was.
  if (first) g.SetFocusedBox(first->GraphObj());
  Set_Scrolls();
  Redraw();
}

// ---------------------------------------------------------------------------
// What the shell calls

void GraphVerbindungen() {
  if (GraphPane* pane = CurrentGraphPane()) pane->Redraw();
}

void GraphSymbolsRefresh() { TheGraph().GraphSymbolsRefresh(); }

void GraphSelectAll() { TheGraph().GraphSelectAll(); }

void DeleteSelectedGraphObjects() {
  TheGraph().DeleteSelectedBoxes();
  // Deleting changes what the canvas holds, so the bars and the connections follow.
  if (GraphPane* pane = CurrentGraphPane()) {
    pane->Set_Scrolls();
    pane->Redraw();
  }
}

void ResetGraphObjects() { TheGraph().Reset(); }

void SetGraphDirections(int dirX, int dirY) {
  // Only stored here; nothing is redrawn.
  TheGraph().GraphDirX = dirX;
  TheGraph().GraphDirY = dirY;
}

void Set_ScrollsLargeAndSmall() {
  if (GraphPane* pane = CurrentGraphPane()) pane->Set_ScrollsLargeAndSmall();
}

void GraphFocusObject(clsCodeObject* object) {
  GraphModel& g = TheGraph();
  ctlGraphObj* before = g.FocusedBox();
  // A null object, or one without a box, clears the focus.
  ctlGraphObj* box = object ? g.BoxOf(object->CodePath()) : nullptr;
  g.SetFocusedBox(box);
  // Redraws when the focus moved, or always while the graph is the shown content.
  if (box != before || gContentKind == layout::kGraph) GraphVerbindungen();
}
