#pragma once
// GraphMouse: the call graph's mouse editing, without a window. The canvas
// on screen hands it the pointer events of the boxes (box coordinates), of
// the canvas and of the viewport (their own coordinates), all in twips,
// with the classic button (1 left, 2 right) and modifier masks (1 Shift,
// 2 Ctrl, 4 Alt; only Ctrl alone counts as a modifier here); it turns
// them into edits of the graph:
//
// - a left press on a box selects it (Ctrl alone adds it to the selection
//   or takes it out); dragging shows the outline where the box would go,
//   and the release moves every selected box by the pointer's travel (a
//   release at the press point moves nothing), then redraws;
// - a left press on the empty canvas starts a rubber band; its release
//   selects the boxes lying wholly inside it, edges included (replacing the
//   selection, or adding to it with Ctrl alone);
// - the right button pans the canvas, on the empty canvas or on a box;
// - a double-click on a box asks for its object's project-tree node;
// - a drop of a tree node adds a box for its object at the drop point (or
//   focuses the one it has).
//
// The outline (the drag outline and the rubber band) is state here; the
// host draws it. The host also moves the canvas, sets the scroll bars,
// redraws the connections and activates tree nodes.
#include <string>

#include "graph/graph_model.h"

class clsCodeObject;

// The outline shape: dotted, unfilled.
struct GraphOutline {
  bool Visible = false;
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
};

// What the mouse editing needs of the window.
class GraphMouseHost {
 public:
  virtual ~GraphMouseHost() = default;
  // The canvas's position inside the viewport (twips).
  virtual float CanvasLeft() const = 0;
  virtual float CanvasTop() const = 0;
  // Moves the canvas, clamped so that it covers the viewport.
  virtual void SetPicGraphDrawLeft(float& left) = 0;
  virtual void SetPicGraphDrawTop(float& top) = 0;
  virtual void Set_Scrolls() = 0;
  // Redraws every connection, the focused box's highlighted.
  virtual void GraphVerbindungen() = 0;
  virtual void OutlineChanged(const GraphOutline& outline) = 0;
  // Selects and shows the project-tree node with that key; a key no node
  // has is ignored.
  virtual void ActivateProjectNode(const std::string& key) = 0;
};

class GraphMouse {
 public:
  GraphMouse(GraphModel& graph, GraphMouseHost& host) : g_(graph), host_(host) {}

  // Box events: the box's element number and box coordinates.
  void GraphObj_MouseDown(long index, int button, int shift, float x, float y);
  void GraphObj_MouseMove(long index, int button, int shift, float x, float y);
  void GraphObj_MouseUp(long index, int button, int shift, float x, float y);
  void GraphObj_DblClick(long index);

  // Canvas events, canvas coordinates.
  void picGraphDraw_MouseDown(int button, int shift, float x, float y);
  void picGraphDraw_MouseMove(int button, int shift, float x, float y);
  void picGraphDraw_MouseUp(int button, int shift, float x, float y);

  // Viewport events, viewport coordinates: as the canvas's, but a right
  // press only marks a pan and a move never pans.
  void picGraph_MouseDown(int button, int shift, float x, float y);
  void picGraph_MouseMove(int button, int shift, float x, float y);
  void picGraph_MouseUp(int button, int shift, float x, float y);

  // A drop of a tree node's object at (x, y) of the canvas: a box there
  // with the focus, or the focus to the box the object has. Null (a group
  // node, a key that names no object) adds nothing. True when a box was
  // added or focused.
  bool DropObject(clsCodeObject* object, float x, float y);

  const GraphOutline& Outline() const { return outline_; }
  bool RubberBandActive() const { return bandActive_; }
  bool PanActive() const { return panActive_; }

 private:
  void ShowOutline(bool visible);
  void SetOutline(float left, float top, float width, float height);
  void Press(bool canvas, int button, int shift, float x, float y);
  void Release(int button, int shift);

  GraphModel& g_;
  GraphMouseHost& host_;
  GraphOutline outline_;
  bool bandActive_ = false;
  float bandStartX_ = 0, bandStartY_ = 0;
  bool panActive_ = false;
  float panStartX_ = 0, panStartY_ = 0;
};
