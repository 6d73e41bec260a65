/*
 * Draws the call graph in a Qt graphics view and turns its pointer and drop events into signals in
 * twips with classic button and modifier masks. The scene holds one item per box (keyed by box
 * index), one item for all connections and a dotted outline rectangle; geometry kept in twips is
 * divided by the screen's twips per pixel. Attach binds a GraphModel, giving it this view as
 * observer, caption metrics and picture catalog, and the observer callbacks keep the box items in
 * step with the model. Dispatch keeps the pointer with the pressed box or the canvas until the
 * last button is released. RenderArea switches the items to their output look while a bitmap or
 * printed page is drawn.
 */
#include "graph/qt/graph_canvas.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/icons.h"
#include "app/startup.h"
#include "app/win1252.h"

namespace {

// The canvas's background: the platform's window background.
const QColor kCanvasBack = Qt::white;
// The picture of a box whose object's picture was not found.
constexpr const char* kDesignPicture = "object";
// Captions in pictures and printed pages.
const QColor kOutputModul(180, 180, 180);
const QColor kOutputName(0, 0, 0);

int ClassicButtons(Qt::MouseButtons b) { return ClassicButtonMask(b); }
int ClassicShift(Qt::KeyboardModifiers m) { return ClassicShiftMask(m); }

// Z order: the connections, the outline, then the boxes (a later box over
// an earlier one).
constexpr double kConnectionsZ = 0;
// Boxes get Index() + 1, so the outline lies above the connections and below every box whose index
// is zero or more.
constexpr double kOutlineZ = 0.5;

QPointF LineEnd(const LinePoint& p, const ScreenUnits& u) {
  // Twips to scene pixels, unrounded: 1500 twips at 15 twips per pixel is 100.
  return QPointF(p.X / u.TwipsPerPixelX, p.Y / u.TwipsPerPixelY);
}

QRectF PixelRect(const GraphBoxPart& part, const ScreenUnits& u) {
  return QRectF(part.Left / u.TwipsPerPixelX, part.Top / u.TwipsPerPixelY, part.Width / u.TwipsPerPixelX,
                part.Height / u.TwipsPerPixelY);
}

}  // namespace

int ClassicButtonMask(Qt::MouseButtons b) {
  // Left and right held together give 3; the middle button maps to 4.
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int ClassicShiftMask(Qt::KeyboardModifiers m) {
  // Shift with Ctrl gives 3.
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

// ---------------------------------------------------------------------------
// Caption metrics and pictures

QtCaptionMetrics::QtCaptionMetrics(const ScreenUnits& units) { SetUnits(units); }

void QtCaptionMetrics::SetUnits(const ScreenUnits& units) {
  units_ = units;
  // Arial 6.75 pt, sized in pixels of the canvas (135 twips), so that the
  // captions keep their size wherever the scene is drawn: on screen, in a
  // bitmap, on a printer of any resolution.
  modul_ = QFont(QStringLiteral("Arial"));
  modul_.setStyleHint(QFont::SansSerif);
  // 6.75 pt is 135 twips: 9 pixels at 15 twips per pixel, 11 at 12 (11.25 rounded); the floor of 1
  // keeps the pixel size valid when the twips per pixel are large.
  modul_.setPixelSize(std::max(1, static_cast<int>(std::lround(6.75 * 20 / units.TwipsPerPixelY))));
  name_ = modul_;
  name_.setBold(true);
  name_.setUnderline(true);
  // Cached widths depend on the font's pixel size, which the units just changed.
  for (auto& w : widths_) w.clear();
}

// Widths are cached per caption kind and text; a width is rounded up to whole pixels before
// conversion, so 40.3 pixels at 15 become 41 pixels, 615 twips.
float QtCaptionMetrics::TextWidth(const std::string& text, BoxCaption which) const {
  if (text.empty()) return 0;
  // Slot 0 holds Modul widths, slot 1 the widths of any other caption kind.
  auto& known = widths_[which == BoxCaption::Modul ? 0 : 1];
  auto it = known.find(text);
  if (it != known.end()) return it->second;
  const QFontMetricsF fm(Font(which));
  const float w =
      static_cast<float>(std::ceil(fm.horizontalAdvance(win1252::ToQString(text)))) * units_.TwipsPerPixelX;
  known.emplace(text, w);
  return w;
}

float QtCaptionMetrics::LineHeight(BoxCaption which) const {
  const QFontMetricsF fm(Font(which));
  // Not cached: whole pixels rounded up, times the vertical twips per pixel.
  return static_cast<float>(std::ceil(fm.height())) * units_.TwipsPerPixelY;
}

bool AppImageCatalog::HasPicture(const std::string& imageKey) const {
  return HasAppIcon(QString::fromStdString(imageKey));
}

// ---------------------------------------------------------------------------
// Items

class BoxItem final : public QGraphicsItem {
 public:
  BoxItem(GraphCanvas& canvas, ctlGraphObj& box) : canvas_(canvas), box_(box) {}
  ctlGraphObj& Box() const { return box_; }

  void Resize(const ScreenUnits& u) {
    const QRectF r(0, 0, box_.Width() / u.TwipsPerPixelX, box_.Height() / u.TwipsPerPixelY);
    // prepareGeometryChange must precede any change of the bounding rectangle, so it is called
    // only when the size really changes.
    if (r == rect_) return;
    prepareGeometryChange();
    rect_ = r;
  }
  QRectF boundingRect() const override { return rect_; }

  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
    const ScreenUnits& u = canvas_.Units();
    const bool output = canvas_.DrawingForOutput();
    const BoxLook look = box_.Look();
    const QRectF img = PixelRect(box_.imgSymbol(), u);
    const QRectF modul = PixelRect(box_.labModul(), u);
    const QRectF name = PixelRect(box_.labName(), u);
    // On screen the box's look decides: an opaque box is filled with the background, a visible
    // frame adds its fill and a dotted frame drawn one pixel inside the right and bottom edges.
    if (!output) {
      if (look.BoxOpaque) p->fillRect(rect_, kCanvasBack);
      if (look.FrameVisible) {
        p->fillRect(rect_, VbColor(boxcolor::FrameFill));
        QPen dotted(QColor(0, 0, 0), 0, Qt::DotLine);
        p->setPen(dotted);
        p->setBrush(Qt::NoBrush);
        p->drawRect(rect_.adjusted(0, 0, -1, -1));
      }
    } else {
      // In output no frame or box fill is drawn; only the symbol's area gets the background.
      p->fillRect(img, kCanvasBack);
    }
    const std::string& key = box_.PictureKey().empty() ? std::string(kDesignPicture) : box_.PictureKey();
    // An empty source rectangle draws the whole pixmap, scaled into the symbol's area.
    p->drawPixmap(img, canvas_.Picture(key), QRectF());

    auto caption = [&](const QRectF& r, const std::string& text, BoxCaption which, const QColor& color,
                       bool opaque) {
      // In output both captions are opaque on the canvas background, in fixed grey and black,
      // whatever the box's look says.
      if (opaque) p->fillRect(r, output ? kCanvasBack : VbColor(boxcolor::LabelBack));
      p->setFont(canvas_.Metrics().Font(which));
      p->setPen(color);
      // A caption wider than its area is not clipped and spills on both sides of the centre.
      p->drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                  win1252::ToQString(text));
    };
    caption(modul, box_.ModulCaption(), BoxCaption::Modul, output ? kOutputModul : VbColor(look.ModulColor),
            output || look.LabelsOpaque);
    caption(name, box_.NameCaption(), BoxCaption::Name, output ? kOutputName : VbColor(look.NameColor),
            output || look.LabelsOpaque);
  }

 private:
  GraphCanvas& canvas_;
  ctlGraphObj& box_;
  QRectF rect_;
};

// Every drawn connection, painted below the boxes in the order given. Only
// the connections that cross the exposed area are painted.
class ConnectionsItem final : public QGraphicsItem {
 public:
  // Without this flag the option's exposed rectangle would not be set to the area being repainted.
  ConnectionsItem() { setFlag(QGraphicsItem::ItemUsesExtendedStyleOption); }

  void Set(std::vector<ConnectionPrimitive> list, const ScreenUnits& u) {
    prepareGeometryChange();
    list_ = std::move(list);
    // A new list ends the hiding of connections whose box went.
    gone_.clear();
    bounds_.clear();
    bounds_.reserve(list_.size());
    QRectF all;
    for (const ConnectionPrimitive& c : list_) {
      QRectF r;
      if (c.shape == ConnectionPrimitive::Shape::Wedge) {
        QPolygonF poly;
        for (const PixelPoint& pt : c.Wedge) poly << QPointF(pt.X, pt.Y);
        r = poly.boundingRect();
      } else {
        r = QRectF(LineEnd(c.Line[0], u), LineEnd(c.Line[1], u)).normalized();
      }
      // A horizontal or vertical line has a zero-height or zero-width rectangle that intersects
      // nothing; the 1-pixel growth keeps it paintable.
      r.adjust(-1, -1, 1, 1);
      bounds_.push_back(r);
      // Uniting with the initially null rectangle yields the first bounds.
      all |= r;
    }
    all_ = all;
    units_ = u;
    update();
  }
  // A box went: its connections stay unpainted until the next redraw.
  void BoxGone(long index) {
    // Kept until the next Set, which replaces the whole list.
    gone_.insert(index);
    update();
  }
  const std::vector<ConnectionPrimitive>& List() const { return list_; }

  QRectF boundingRect() const override { return all_; }
  void paint(QPainter* p, const QStyleOptionGraphicsItem* option, QWidget*) override {
    // With no option the whole list is painted.
    const QRectF exposed = option ? option->exposedRect : all_;
    for (std::size_t i = 0; i < list_.size(); ++i) {
      const ConnectionPrimitive& c = list_[i];
      if (!bounds_[i].intersects(exposed)) continue;
      if (!gone_.empty() && (gone_.count(c.FromBox) || gone_.count(c.ToBox))) continue;
      // A pen width of 0 draws a cosmetic line one pixel wide at any scale.
      p->setPen(QPen(VbColor(c.Pen), 0));
      if (c.shape == ConnectionPrimitive::Shape::Wedge) {
        p->setBrush(VbColor(c.Fill));
        // Wedge points are already whole pixels; line ends are in twips and converted.
        const QPoint pts[3] = {{c.Wedge[0].X, c.Wedge[0].Y}, {c.Wedge[1].X, c.Wedge[1].Y},
                               {c.Wedge[2].X, c.Wedge[2].Y}};
        p->drawPolygon(pts, 3);
      } else {
        p->drawLine(LineEnd(c.Line[0], units_), LineEnd(c.Line[1], units_));
      }
    }
  }

 private:
  std::vector<ConnectionPrimitive> list_;
  std::vector<QRectF> bounds_;
  std::unordered_set<long> gone_;
  QRectF all_;
  ScreenUnits units_;
};

// ---------------------------------------------------------------------------
// The canvas

GraphCanvas::GraphCanvas(QWidget* parent)
    : QGraphicsView(parent),
      scene_(new QGraphicsScene(this)),
      connections_(new ConnectionsItem),
      outline_(new QGraphicsRectItem),
      metrics_(units_) {
  setObjectName("picGraphDraw");
  setScene(scene_);
  scene_->setBackgroundBrush(kCanvasBack);
  scene_->addItem(connections_);
  connections_->setZValue(kConnectionsZ);
  outline_->setPen(QPen(QColor(0, 0, 0), 0, Qt::DotLine));
  outline_->setBrush(Qt::NoBrush);
  outline_->setZValue(kOutlineZ);
  outline_->setVisible(false);
  scene_->addItem(outline_);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Scroll bars are off and the scene's origin sits at the view's top-left; the scene rectangle is
  // the whole canvas converted to pixels.
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTransformationAnchor(QGraphicsView::NoAnchor);
  setResizeAnchor(QGraphicsView::NoAnchor);
  setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves with no button held would never reach Dispatch.
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setAcceptDrops(true);
  scene_->setSceneRect(0, 0, kCanvasSize / units_.TwipsPerPixelX, kCanvasSize / units_.TwipsPerPixelY);
}

// Detaching clears the model's observer, metrics and image pointers before this view and its
// members are gone.
GraphCanvas::~GraphCanvas() { Attach(nullptr, units_); }

// The old model is unhooked first so that no callback reaches items being deleted; metrics and
// catalog are set before the observer, and existing boxes then get items as if just added.
void GraphCanvas::Attach(GraphModel* model, const ScreenUnits& units) {
  if (model_) {
    model_->SetObserver(nullptr);
    model_->SetMetrics(nullptr);
    model_->SetImages(nullptr);
  }
  for (auto& [index, item] : items_) delete item;
  items_.clear();
  ClearConnections();
  model_ = model;
  units_ = units;
  metrics_.SetUnits(units);
  // Pictures are dropped with the units, since the scene's pixel sizes depend on them.
  pictures_.clear();
  scene_->setSceneRect(0, 0, kCanvasSize / units_.TwipsPerPixelX, kCanvasSize / units_.TwipsPerPixelY);
  if (!model_) return;
  model_->Units = units;
  model_->SetMetrics(&metrics_);
  model_->SetImages(&images_);
  model_->SetObserver(this);
  for (ctlGraphObj* box : model_->Boxes()) BoxAdded(*box);
}

QPixmap GraphCanvas::Picture(const std::string& imageKey) {
  // Keys are cached lowercased, so "Form" and "form" share one pixmap.
  const QString key = QString::fromStdString(imageKey).toLower();
  auto it = pictures_.constFind(key);
  if (it != pictures_.constEnd()) return *it;
  const QSize size(static_cast<int>(kSymbolPixels), static_cast<int>(kSymbolPixels));
  QPixmap pm = AppPixmap(key, size);
  // A key with no icon gets the design picture, cached under that key so the lookup is done once.
  if (pm.isNull()) pm = AppPixmap(QString::fromLatin1(kDesignPicture), size);
  pictures_.insert(key, pm);
  return pm;
}

void GraphCanvas::Place(BoxItem& item) {
  const ctlGraphObj& b = item.Box();
  item.Resize(units_);
  // Controls sit on whole pixels.
  item.setPos(std::nearbyint(b.Left() / units_.TwipsPerPixelX), std::nearbyint(b.Top() / units_.TwipsPerPixelY));
  item.setVisible(b.Visible());
}

void GraphCanvas::BoxAdded(ctlGraphObj& box) {
  auto* item = new BoxItem(*this, box);
  item->setZValue(static_cast<double>(box.Index()) + 1);  // a later box covers an earlier one
  scene_->addItem(item);
  // Keyed by index, so later model callbacks find the item by the box's index.
  items_[box.Index()] = item;
  Place(*item);
}

void GraphCanvas::BoxChanged(ctlGraphObj& box, unsigned what) {
  auto it = items_.find(box.Index());
  if (it == items_.end()) return;
  // Geometry or content changes re-place and resize the item; appearance only toggles visibility;
  // a repaint is asked for in every case.
  if (what & (ctlGraphObj::Geometry | ctlGraphObj::Content)) Place(*it->second);
  if (what & ctlGraphObj::Appearance) it->second->setVisible(box.Visible());
  it->second->update();
}

void GraphCanvas::BoxRemoving(ctlGraphObj& box) {
  auto it = items_.find(box.Index());
  if (it == items_.end()) return;
  // Capture passes to the canvas, so the remaining moves and the release go out as canvas events
  // instead of naming a box that is gone.
  if (pressedBox_ == box.Index()) {
    // The pointer stays with the place the box was pressed at.
    pressedBox_ = 0;
    canvasPressed_ = true;
  }
  delete it->second;
  items_.erase(it);
  // Connections touching the removed box are hidden until the next SetConnections.
  connections_->BoxGone(box.Index());
}

void GraphCanvas::GraphCleared() {
  for (auto& [index, item] : items_) delete item;
  items_.clear();
  // Pressed box or not, no box remains to hold the capture, so it goes to the canvas.
  if (pressedBox_) canvasPressed_ = true;
  pressedBox_ = 0;
  ClearConnections();
}

void GraphCanvas::FocusChanged(ctlGraphObj*) {}

void GraphCanvas::SetConnections(std::vector<ConnectionPrimitive> connections) {
  connections_->Set(std::move(connections), units_);
}

void GraphCanvas::ClearConnections() { connections_->Set({}, units_); }

const std::vector<ConnectionPrimitive>& GraphCanvas::Connections() const { return connections_->List(); }

void GraphCanvas::SetOutline(const GraphOutline& o) {
  // Twips to pixels, unrounded, as for the boxes.
  outline_->setRect(o.Left / units_.TwipsPerPixelX, o.Top / units_.TwipsPerPixelY, o.Width / units_.TwipsPerPixelX,
                    o.Height / units_.TwipsPerPixelY);
  outline_->setVisible(o.Visible);
}

QGraphicsItem* GraphCanvas::ItemOf(long index) const {
  auto it = items_.find(index);
  return it == items_.end() ? nullptr : it->second;
}

void GraphCanvas::RenderArea(QPainter& painter, const QRectF& target, const QRectF& source, bool forOutput) {
  // BoxItem::paint reads this through DrawingForOutput; it is reset so screen repaints get the
  // screen look again. The source is stretched to the target without keeping proportions.
  forOutput_ = forOutput;
  scene_->render(&painter, target, source, Qt::IgnoreAspectRatio);
  forOutput_ = false;
}

// ---------------------------------------------------------------------------
// Pointer events

BoxItem* GraphCanvas::BoxItemAt(const QPoint& viewPos) const {
  // The topmost box: the highest stacking value (a later box lies over an
  // earlier one). Unsorted, by bounding rectangle: a pile of boxes on one
  // spot costs one pass, not a sort.
  const QPointF at = mapToScene(viewPos);
  BoxItem* top = nullptr;
  for (QGraphicsItem* it : scene_->items(QRectF(at, QSizeF(1, 1)), Qt::IntersectsItemBoundingRect, Qt::SortOrder(-1),
                                         viewportTransform()))
    if (auto* b = dynamic_cast<BoxItem*>(it))
      if (!top || b->zValue() > top->zValue()) top = b;
  return top;
}

void GraphCanvas::BoxEvent(BoxItem& item, Phase phase, QMouseEvent* event) {
  ctlGraphObj& box = item.Box();
  // View point to scene to the box's own pixels, then to twips. Coordinates are made relative to
  // the part hit, unless it is the box itself: x 300 over a label at Left 100 gives 200.
  const QPointF local = item.mapFromScene(mapToScene(event->position().toPoint()));
  const float x = static_cast<float>(local.x()) * units_.TwipsPerPixelX;
  const float y = static_cast<float>(local.y()) * units_.TwipsPerPixelY;
  const BoxPart part = box.PartAt(x, y);
  const GraphBoxPart& p = box.Part(part);
  const float px = part == BoxPart::Box ? x : x - p.Left;
  const float py = part == BoxPart::Box ? y : y - p.Top;
  const int shift = ClassicShift(event->modifiers());
  const long index = box.Index();
  switch (phase) {
    case Phase::Down: {
      // Press and release pass the one button that changed; a move passes all buttons held.
      const int button = ClassicButtons(event->button());
      // The pressed box takes the focus before it raises its event.
      if (model_) model_->SetFocusedBox(&box);
      setFocus(Qt::MouseFocusReason);
      const BoxMouseEvent e = box.MouseDown(part, button, shift, px, py);
      // The signal carries what the box's own MouseDown returned, not the raw values.
      emit boxMouseDown(index, e.Button, e.Shift, e.X, e.Y);
      break;
    }
    case Phase::Move: {
      const BoxMouseEvent e = box.MouseMove(part, ClassicButtons(event->buttons()), shift, px, py);
      emit boxMouseMove(index, e.Button, e.Shift, e.X, e.Y);
      break;
    }
    case Phase::Up: {
      const BoxMouseEvent e = box.MouseUp(part, ClassicButtons(event->button()), shift, px, py);
      emit boxMouseUp(index, e.Button, e.Shift, e.X, e.Y);
      break;
    }
  }
}

void GraphCanvas::CanvasEvent(Phase phase, QMouseEvent* event) {
  const QPointF s = mapToScene(event->position().toPoint());
  // Canvas coordinates are the scene point in twips, with no box offset.
  const float x = static_cast<float>(s.x()) * units_.TwipsPerPixelX;
  const float y = static_cast<float>(s.y()) * units_.TwipsPerPixelY;
  const int shift = ClassicShift(event->modifiers());
  switch (phase) {
    case Phase::Down:
      setFocus(Qt::MouseFocusReason);
      emit canvasMouseDown(ClassicButtons(event->button()), shift, x, y);
      break;
    case Phase::Move:
      emit canvasMouseMove(ClassicButtons(event->buttons()), shift, x, y);
      break;
    case Phase::Up:
      emit canvasMouseUp(ClassicButtons(event->button()), shift, x, y);
      break;
  }
}

void GraphCanvas::Dispatch(Phase phase, QMouseEvent* event) {
  BoxItem* item = nullptr;
  // Capture holds for a release, and for any event while a button is still down.
  const bool captured = phase == Phase::Up || event->buttons() != Qt::NoButton;
  // Only a press with no capture yet picks a new target; a second button pressed while one is held
  // goes to the target already captured.
  if (phase == Phase::Down && !pressedBox_ && !canvasPressed_) {
    item = BoxItemAt(event->position().toPoint());
    pressedBox_ = item ? item->Box().Index() : 0;
    canvasPressed_ = !item;
  } else if (pressedBox_ && captured) {
    // A box that was pressed keeps the pointer until the last release.
    auto it = items_.find(pressedBox_);
    item = it == items_.end() ? nullptr : it->second;
  } else if (canvasPressed_ && captured) {
    // So does the canvas: a rubber band or a pan passes over boxes.
  } else {
    // Without capture, moves go to whatever box is under the pointer, or to the canvas.
    item = BoxItemAt(event->position().toPoint());
  }
  // Only the release of the last button ends capture; the target was chosen above, so that release
  // still reaches it.
  if (phase == Phase::Up && event->buttons() == Qt::NoButton) {
    pressedBox_ = 0;
    canvasPressed_ = false;
  }
  if (item)
    BoxEvent(*item, phase, event);
  else
    CanvasEvent(phase, event);
  event->accept();
}

void GraphCanvas::mousePressEvent(QMouseEvent* event) { Dispatch(Phase::Down, event); }
void GraphCanvas::mouseMoveEvent(QMouseEvent* event) { Dispatch(Phase::Move, event); }
void GraphCanvas::mouseReleaseEvent(QMouseEvent* event) { Dispatch(Phase::Up, event); }

void GraphCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  // Dispatch does not see this press, so no capture starts and its release goes to the item under
  // the pointer. A double-click on the empty canvas emits nothing.
  if (BoxItem* item = BoxItemAt(event->position().toPoint())) emit boxDoubleClick(item->Box().Index());
  event->accept();
}

void GraphCanvas::wheelEvent(QWheelEvent* event) {
  // The wheel is forwarded unchanged; what it does is left to the receiver.
  emit wheelTurned(event->angleDelta(), event->modifiers());
  event->accept();
}

// ---------------------------------------------------------------------------
// Drops

namespace {
std::function<const QObject*(const QDropEvent&)>& DragSourceLookup() {
  // One lookup for the whole process; when none is set, the event's own source is used.
  static std::function<const QObject*(const QDropEvent&)> lookup;
  return lookup;
}
}  // namespace

const QObject* DragSourceOf(const QDropEvent& event) {
  return DragSourceLookup() ? DragSourceLookup()(event) : event.source();
}

void SetDragSourceLookup(std::function<const QObject*(const QDropEvent&)> lookup) {
  DragSourceLookup() = std::move(lookup);
}

bool GraphCanvas::Accepts(QDropEvent* event) const {
  // A drop is refused when no AcceptsDrop is set or it rejects the data and source; accepted drops
  // are always copies, never moves.
  if (!AcceptsDrop || !AcceptsDrop(event->mimeData(), DragSourceOf(*event))) {
    event->ignore();
    return false;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  return true;
}

void GraphCanvas::dragEnterEvent(QDragEnterEvent* event) { Accepts(event); }

// Acceptance is checked again on every move, so the cursor follows each position.
void GraphCanvas::dragMoveEvent(QDragMoveEvent* event) { Accepts(event); }

void GraphCanvas::dragLeaveEvent(QDragLeaveEvent* event) { event->accept(); }

void GraphCanvas::dropEvent(QDropEvent* event) {
  // Checked once more at the drop itself.
  if (!Accepts(event)) return;
  const QPointF s = mapToScene(event->position().toPoint());
  // The position is sent in canvas twips, as for a canvas press.
  emit canvasDrop(ClassicButtons(event->buttons()), ClassicShift(event->modifiers()),
                  static_cast<float>(s.x()) * units_.TwipsPerPixelX, static_cast<float>(s.y()) * units_.TwipsPerPixelY);
}
