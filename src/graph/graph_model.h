#pragma once
// GraphModel: what the call graph holds, without a window.
//
// - The box set (gGraphObjects): every code object that has a box, in the
//   order the boxes were added, each under its CodePath; the object's
//   GraphObj is its box. The selection (gSelectedGraphObjects): the same
//   items under the same keys. Invariants: a key of the set is the CodePath
//   of its item, of the item's box and the box's Tag; every selected key is
//   a key of the set; an object outside the set has no box.
// - The boxes themselves (ctlGraphObj), owned here and numbered by a counter
//   that only grows, so an element number is never used twice.
// - The focused box: the box the user last pressed, or the box of the
//   object last activated from a tree. The graph keeps it itself (by key),
//   so an activation in a tree does not take it away; it is the start of
//   the chain commands and the box whose connections are highlighted.
// - A hit-test index of the boxes' rectangles (BoxGrid), kept up to date on
//   every move and layout, for the free-place search, rubber bands and
//   pointer hits; and the free-place search's memo of row walks
//   (RowWalks), told of every change of a box's rectangle.
// - The placement directions of the chain builders (GraphDirX, GraphDirY).
//
// What is drawn is told to one observer (the canvas on screen): boxes
// added, changed and removed, the graph emptied, the focus moved. The
// screen's twips per pixel, the caption metrics and the picture catalogue
// are injected; headless defaults serve tests and the benchmark.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/codeobject.h"
#include "core/collection.h"
#include "graph/box_grid.h"
#include "graph/ctlGraphObj.h"
#include "graph/graph_units.h"
#include "graph/row_walks.h"

// The pictures the main window's picture list holds, by image key.
class ImageCatalog {
 public:
  virtual ~ImageCatalog() = default;
  virtual bool HasPicture(const std::string& imageKey) const = 0;
};

// What the model tells the canvas.
class GraphObserver {
 public:
  virtual ~GraphObserver() = default;
  virtual void BoxAdded(ctlGraphObj& box) {}
  // `what` is a mask of ctlGraphObj::Change.
  virtual void BoxChanged(ctlGraphObj& box, unsigned what) {}
  // Just before the box is destroyed.
  virtual void BoxRemoving(ctlGraphObj& box) {}
  // Every box has gone and the drawn connections with them.
  virtual void GraphCleared() {}
  virtual void FocusChanged(ctlGraphObj* box) {}
};

// The canvas's size in twips (both directions).
inline constexpr float kCanvasSize = 32700;
// The symbol picture's size in pixels.
inline constexpr float kSymbolPixels = 16;

class GraphModel {
 public:
  GraphModel();
  ~GraphModel();
  GraphModel(const GraphModel&) = delete;
  GraphModel& operator=(const GraphModel&) = delete;

  // ------------------------------------------------------------ services --
  ScreenUnits Units;
  // Null puts the headless defaults back (fixed metrics; every picture
  // present).
  void SetMetrics(const CaptionMetrics* metrics);
  void SetImages(const ImageCatalog* images);
  void SetObserver(GraphObserver* observer) { observer_ = observer; }
  GraphObserver* Observer() const { return observer_; }
  const CaptionMetrics& Metrics() const { return *metrics_; }

  // ---------------------------------------------------- box set, selection --
  clsCollection<clsCodeObject>& GraphObjects() { return objects_; }
  const clsCollection<clsCodeObject>& GraphObjects() const { return objects_; }
  clsCollection<clsCodeObject>& SelectedGraphObjects() { return selected_; }
  const clsCollection<clsCodeObject>& SelectedGraphObjects() const { return selected_; }
  // The box of an element number; null when there is none (any more).
  ctlGraphObj* Box(long index) const;
  // The box of the object held under a key; null when the key is not held.
  ctlGraphObj* BoxOf(const std::string& key) const;
  // The boxes in the order of the box set.
  std::vector<ctlGraphObj*> Boxes() const;
  // The element number of the last box created (0 before the first).
  long BoxCounter() const { return counter_; }

  // GraphObjCreate: a box for the object with its top-left corner at (x, y),
  // with the focus when asked; nothing for null or for an object whose key
  // is held already (that box stays where it is). Answers the new box.
  // Failures are reported ("frmMain.GraphObjCreate") and the steps go on: a
  // missing picture leaves the design picture.
  ctlGraphObj* GraphObjCreate(clsCodeObject* codeObj, float x, float y, bool setFocusOnIt);
  // The size that GraphObjCreate would give the object's box, without
  // adding one (nothing is reported: the failures are the creation's).
  struct BoxSize {
    float Width = 0;
    float Height = 0;
  };
  BoxSize BoxSizeFor(clsCodeObject* codeObj) const;
  // Every box gets the picture of its object's image key and is laid out.
  void GraphSymbolsRefresh();
  // Every box selected, the selection holding every object.
  void GraphSelectAll();
  // Every box drawn selected or not; the selection is not touched.
  void GraphObj_SetSelectedAll(bool flag);
  // The first step of deleting: every box drawn selected goes (taken as the
  // graph stands at the start); its key leaves both collections. Answers
  // how many went.
  long DeleteSelectedBoxes();
  // A destroyed object's box goes (the graph sink of the core): by key;
  // nothing when the key is not held.
  void RemoveBox(const std::string& codePath);
  // A new project: no box, nothing selected, no focus. Element numbers go
  // on from where they were.
  void Reset();
  // A new main window: Reset, and the counter starts at 0 again.
  void RestartCounter();

  // The redraw's first step: every box's symbol 16 x 16 pixels, then laid
  // out again.
  void SizeSymbols();

  // ---------------------------------------------------------------- focus --
  ctlGraphObj* FocusedBox() const;
  // The object of the focused box; null when no box has the focus.
  clsCodeObject* FocusedObject() const;
  const std::string& FocusedKey() const { return focusKey_; }
  // The box gets the focus and lays itself out; null takes it away.
  void SetFocusedBox(ctlGraphObj* box);

  // ------------------------------------------------------------ hit tests --
  // The box that covers the point, edges included; where boxes overlap, the
  // one added last. Null when none does.
  ctlGraphObj* BoxAt(float x, float y) const;
  // The boxes lying wholly inside the rectangle, edges included, in the
  // order of the box set.
  std::vector<ctlGraphObj*> BoxesInside(float left, float top, float width, float height) const;

  // The hit-test index (its step count shows what a query costs).
  const BoxGrid& Grid() const { return grid_; }

  // The free-place search's memo of walks along rows.
  RowWalks& RowWalkMemo() { return walks_; }

  // Placement directions of the chain builders: +1 / -1.
  int GraphDirX = 1;
  int GraphDirY = 1;

 private:
  friend class ctlGraphObj;
  void BoxChanged(ctlGraphObj& box, unsigned what);
  // Unloads a box: out of the index, the observer told, destroyed.
  void Unload(ctlGraphObj* box);
  void ApplyPicture(ctlGraphObj& box, const std::string& key, const char* trace);
  // The box's captions for its object (steps 6 and 7 of GraphObjCreate);
  // failures are reported with the trace, or not at all without one.
  static void SetCaptions(ctlGraphObj& box, clsCodeObject* codeObj, const char* trace);
  // Files the box's current rectangle in the index (null: takes it out),
  // telling the memo of walks where it was and where it is.
  void File(long index, ctlGraphObj* box);

  clsCollection<clsCodeObject> objects_;
  clsCollection<clsCodeObject> selected_;
  std::unordered_map<long, std::unique_ptr<ctlGraphObj>> boxes_;
  long counter_ = 0;
  std::string focusKey_;
  BoxGrid grid_;
  RowWalks walks_;
  GraphObserver* observer_ = nullptr;
  const CaptionMetrics* metrics_;
  const ImageCatalog* images_;
};
