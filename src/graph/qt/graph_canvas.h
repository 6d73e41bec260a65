#pragma once
// GraphCanvas: the call graph's canvas on screen (picGraphDraw), a
// QGraphicsView over a scene of one item per box and one item holding the
// drawn connections. The scene is in canvas pixels (twips / twips per
// pixel); the view is exactly as large as the canvas (32700 twips square)
// and scrolls by being moved inside its viewport (picGraph), never by
// scrolling its own contents.
//
// The canvas only shows what the GraphModel decided: it observes the model
// and adds, repaints and removes box items as told, and paints the
// connections it is handed. Drawing persists (the scene keeps it) until the
// next set of connections replaces it; only what changed is repainted.
//
// Pointer events are turned into the box's events (box coordinates in
// twips, through the box's own part mapping) or the canvas's (canvas
// twips) and emitted as signals for the mouse editing to handle; a press on
// a box gives it the focus, as a window system gives a pressed control the
// keyboard focus. Drags are accepted only when AcceptsDrop says so; a drop
// is emitted with its canvas point. The mouse wheel is emitted for the pane
// to scroll with; the view never scrolls itself.
#include <QFont>
#include <QGraphicsView>
#include <QHash>
#include <QPixmap>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "graph/connection_geometry.h"
#include "graph/graph_model.h"
#include "graph/graph_mouse.h"

class QGraphicsScene;
class QMimeData;
class QDropEvent;
class QGraphicsRectItem;
class BoxItem;
class ConnectionsItem;

// The box captions' fonts: Arial 6.75 pt, the name bold and underlined.
// Widths are remembered per caption: every redraw lays every box out again.
class QtCaptionMetrics final : public CaptionMetrics {
 public:
  explicit QtCaptionMetrics(const ScreenUnits& units);
  float TextWidth(const std::string& text, BoxCaption which) const override;
  float LineHeight(BoxCaption which) const override;
  const QFont& Font(BoxCaption which) const { return which == BoxCaption::Modul ? modul_ : name_; }
  void SetUnits(const ScreenUnits& units);

 private:
  QFont modul_;
  QFont name_;
  ScreenUnits units_;
  mutable std::unordered_map<std::string, float> widths_[2];  // by BoxCaption
};

// The classic button (1 left, 2 right, 4 middle) and modifier masks (1
// Shift, 2 Ctrl, 4 Alt) of Qt's.
int ClassicButtonMask(Qt::MouseButtons buttons);
int ClassicShiftMask(Qt::KeyboardModifiers modifiers);

// The pictures of the program (resources/icons) by image key.
class AppImageCatalog final : public ImageCatalog {
 public:
  bool HasPicture(const std::string& imageKey) const override;
};

// Where a drag over the graph comes from: the widget of this program that
// started it, null for another program's drag. Qt's answer unless a test
// stands in for a drag in progress (an empty function puts Qt's back).
const QObject* DragSourceOf(const QDropEvent& event);
void SetDragSourceLookup(std::function<const QObject*(const QDropEvent&)> lookup);

class GraphCanvas : public QGraphicsView, public GraphObserver {
  Q_OBJECT

 public:
  explicit GraphCanvas(QWidget* parent = nullptr);
  ~GraphCanvas() override;

  // Shows a model (null: none): its boxes get items at once, and the
  // canvas observes it from then on. Gives the model the canvas's caption
  // metrics and picture catalogue, and the screen units.
  void Attach(GraphModel* model, const ScreenUnits& units);
  GraphModel* Model() const { return model_; }
  const ScreenUnits& Units() const { return units_; }

  // The drawn connections: replaced as a whole (the redraw), or erased.
  void SetConnections(std::vector<ConnectionPrimitive> connections);
  void ClearConnections();
  const std::vector<ConnectionPrimitive>& Connections() const;

  // The drag outline and rubber band (canvas twips): a dotted rectangle
  // without fill, drawn over the connections and beneath the boxes.
  void SetOutline(const GraphOutline& outline);
  QGraphicsRectItem* OutlineItem() const { return outline_; }

  // Renders the canvas area `source` (canvas pixels) into `target` of the
  // painter, on the canvas's background colour. With `forOutput` the boxes
  // are drawn as pictures and printed pages show them: no selection frame,
  // captions on the background colour, the module caption RGB(180, 180,
  // 180) and the name black.
  void RenderArea(QPainter& painter, const QRectF& target, const QRectF& source, bool forOutput);

  // Whether a drag with this data from this source (null from another
  // program) may be dropped here; none accepted while not set.
  std::function<bool(const QMimeData* data, const QObject* source)> AcceptsDrop;

  // The item of a box (tests and diagnostics); null when none.
  QGraphicsItem* ItemOf(long index) const;
  // The picture of an image key at the symbol's size (cached).
  QPixmap Picture(const std::string& imageKey);
  const QtCaptionMetrics& Metrics() const { return metrics_; }
  // True while RenderArea draws for output.
  bool DrawingForOutput() const { return forOutput_; }

  // GraphObserver
  void BoxAdded(ctlGraphObj& box) override;
  void BoxChanged(ctlGraphObj& box, unsigned what) override;
  void BoxRemoving(ctlGraphObj& box) override;
  void GraphCleared() override;
  void FocusChanged(ctlGraphObj* box) override;

 signals:
  // Box events: the element number, the classic button (1 left, 2 right,
  // 4 middle) and shift masks (1 Shift, 2 Ctrl, 4 Alt), box twips.
  void boxMouseDown(long index, int button, int shift, float x, float y);
  void boxMouseMove(long index, int button, int shift, float x, float y);
  void boxMouseUp(long index, int button, int shift, float x, float y);
  void boxDoubleClick(long index);
  // Canvas events, canvas twips.
  void canvasMouseDown(int button, int shift, float x, float y);
  void canvasMouseMove(int button, int shift, float x, float y);
  void canvasMouseUp(int button, int shift, float x, float y);
  // An accepted drop, canvas twips.
  void canvasDrop(int button, int shift, float x, float y);
  // The mouse wheel turned over the canvas: its angle (eighths of a degree,
  // one notch 120; positive away from the user, or to the left) and the
  // keys held. The pane scrolls with it.
  void wheelTurned(QPoint angle, Qt::KeyboardModifiers modifiers);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void Place(BoxItem& item);
  // Accepts a drag or drop as AcceptsDrop says (as a copy), or ignores it.
  bool Accepts(QDropEvent* event) const;
  BoxItem* BoxItemAt(const QPoint& viewPos) const;
  // The box event of a pointer position over a box item.
  enum class Phase { Down, Move, Up };
  void BoxEvent(BoxItem& item, Phase phase, QMouseEvent* event);
  void CanvasEvent(Phase phase, QMouseEvent* event);
  // A press, move or release: to the box under the pointer (or the box
  // pressed last, until its release), else to the canvas.
  void Dispatch(Phase phase, QMouseEvent* event);

  QGraphicsScene* scene_;
  ConnectionsItem* connections_;
  QGraphicsRectItem* outline_;
  std::unordered_map<long, BoxItem*> items_;
  GraphModel* model_ = nullptr;
  ScreenUnits units_;
  QtCaptionMetrics metrics_;
  AppImageCatalog images_;
  QHash<QString, QPixmap> pictures_;
  bool forOutput_ = false;
  // Where the first press of a button started: a box (its element number)
  // or the empty canvas. It gets the moves and releases until the last
  // button is released, as a pressed control keeps the pointer.
  long pressedBox_ = 0;
  bool canvasPressed_ = false;
};
