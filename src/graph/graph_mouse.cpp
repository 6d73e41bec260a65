/*
 * Turns pointer events on boxes, on the canvas (picGraphDraw) and on its frame (picGraph) into
 * changes to the GraphModel g_: selection, moves, rubber-band selection and panning. host_ is
 * asked to redraw the outline, scrollbars and connections. One outline serves both a box drag and
 * the band: a press sets it up, moves show it, and release hides it. Press and Release keep band
 * and pan exclusive of each other. Right-button events on a box go to the canvas handlers, so
 * panning works over boxes too.
 */
#include "graph/graph_mouse.h"

#include "core/codeobject.h"
#include "core/errors.h"

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;
// Ctrl held alone; Shift, Ctrl+Shift, Ctrl+Alt act as no modifier.
constexpr int kCtrl = 2;

}  // namespace

void GraphMouse::ShowOutline(bool visible) {
  if (outline_.Visible == visible) return;
  outline_.Visible = visible;
  host_.OutlineChanged(outline_);
}

void GraphMouse::SetOutline(float left, float top, float width, float height) {
  outline_.Left = left;
  outline_.Top = top;
  outline_.Width = width;
  outline_.Height = height;
  host_.OutlineChanged(outline_);
}

// ---------------------------------------------------------------------------
// Boxes

void GraphMouse::GraphObj_MouseDown(long index, int button, int shift, float x, float y) {
  const char* trace = "frmMain: GraphObj_MouseDown";
  if (button == kRight) {
    picGraphDraw_MouseDown(button, shift, x, y);
    return;
  }
  if (button != kLeft) return;
  ctlGraphObj* box = g_.Box(index);
  if (!box) return;
  const std::string key = box->Tag();
  auto& selected = g_.SelectedGraphObjects();
  // Pressing an unselected box without Ctrl replaces the selection with it; with Ctrl it is added.
  // Pressing a selected box with Ctrl deselects it; without Ctrl the selection stays, so the whole
  // group can be dragged.
  if (!box->Selected()) {
    if (shift != kCtrl) {
      Trap(trace, [&] { g_.GraphObj_SetSelectedAll(false); });
      selected.Clear();
    }
    Trap(trace, [&] {
      // Checked first so that a key already in the selection is not added twice.
      if (!selected.Contains(key)) selected.Add(key, g_.GraphObjects().Item(key));
      box->SetSelected(true);
    });
  } else if (shift == kCtrl) {
    Trap(trace, [&] {
      box->SetSelected(false);
      selected.Remove(key);
    });
  }
  // The outline takes the box's size; it shows from the first move.
  outline_.Width = box->Width();
  outline_.Height = box->Height();
}

void GraphMouse::GraphObj_MouseMove(long index, int button, int shift, float x, float y) {
  if (button == kRight) {
    picGraphDraw_MouseMove(button, shift, x, y);
    return;
  }
  if (button != kLeft) return;
  Trap("frmMain: GraphObj_MouseMove", [&] {
    ctlGraphObj* box = g_.Box(index);
    if (!box) return;
    outline_.Visible = true;
    // Pointer offsets are relative to the box. For a box at Left 1000 pressed at x 50, a pointer
    // now at x 250 puts the outline at 1200.
    SetOutline(box->Left() + x - box->MouseDownX(), box->Top() + y - box->MouseDownY(), outline_.Width,
               outline_.Height);
  });
}

void GraphMouse::GraphObj_MouseUp(long index, int button, int shift, float x, float y) {
  if (button == kRight) {
    picGraphDraw_MouseUp(button, shift, x, y);
    return;
  }
  if (button != kLeft) return;
  const char* trace = "frmMain: GraphObj_MouseUp";
  ShowOutline(false);
  ctlGraphObj* pressed = g_.Box(index);
  if (pressed) {
    const float dx = x - pressed->MouseDownX();
    const float dy = y - pressed->MouseDownY();
    // A click without movement moves nothing and leaves the scrollbars alone.
    if (dx != 0 || dy != 0) {
      // The boxes selected now move, without bound.
      for (clsCodeObject* obj : g_.SelectedGraphObjects().Values()) {
        Trap(trace, [&] {
          ctlGraphObj* b = obj ? obj->GraphObj() : nullptr;
          // Only objects whose box is still drawn selected are moved, each by the same offset.
          if (b && b->Selected()) b->Move(b->Left() + dx, b->Top() + dy);
        });
      }
      host_.Set_Scrolls();
    }
  }
  // Also after a plain click: the pressed box's connections highlighted.
  host_.GraphVerbindungen();
}

void GraphMouse::GraphObj_DblClick(long index) {
  ctlGraphObj* box = g_.Box(index);
  if (!box) return;
  host_.ActivateProjectNode(box->Tag());
}

// ---------------------------------------------------------------------------
// Canvas and viewport

void GraphMouse::Press(bool canvas, int button, int shift, float x, float y) {
  // A left press starts a band only when no pan is running; a right press pans only when no band
  // is running. Only a press on the canvas records the grab point.
  if (button == kLeft && !panActive_) {
    bandActive_ = true;
    bandStartX_ = x;
    bandStartY_ = y;
    outline_.Visible = true;
    SetOutline(x, y, 0, 0);
  } else if (button == kRight && !bandActive_) {
    panActive_ = true;
    if (canvas) {
      panStartX_ = x;
      panStartY_ = y;
    }
  }
}

void GraphMouse::Release(int button, int shift) {
  if (button == kLeft) {
    if (bandActive_) {
      // Without Ctrl, the band replaces the selection; with Ctrl, it adds to it. A plain click on
      // the canvas makes a band of size zero, which encloses no normal box, so it just clears the
      // selection.
      if (shift != kCtrl) {
        g_.GraphObj_SetSelectedAll(false);
        g_.SelectedGraphObjects().Clear();
      }
      auto& selected = g_.SelectedGraphObjects();
      for (ctlGraphObj* b : g_.BoxesInside(outline_.Left, outline_.Top, outline_.Width, outline_.Height)) {
        // Boxes whose Tag is not held in the set are skipped.
        clsCodeObject* obj = g_.GraphObjects().Find(b->Tag());
        if (!obj) continue;
        if (!selected.Contains(obj->CodePath())) selected.Add(obj->CodePath(), obj);
        b->SetSelected(true);
      }
    }
    // The band ends, and the outline hides, on every left release, whether or not a band was
    // active.
    bandActive_ = false;
    ShowOutline(false);
  } else if (button == kRight) {
    panActive_ = false;
  }
}

void GraphMouse::picGraphDraw_MouseDown(int button, int shift, float x, float y) { Press(true, button, shift, x, y); }

void GraphMouse::picGraphDraw_MouseMove(int, int, float x, float y) {
  if (bandActive_) {
    // The band from its start to the pointer, whichever way it was drawn.
    const float dx = x - bandStartX_, dy = y - bandStartY_;
    // Starting at 500,500 with the pointer at 200,700, dx is -300 and dy is 200, giving left 200,
    // top 500, width 300 and height 200.
    SetOutline(dx <= 0 ? x : bandStartX_, dy <= 0 ? y : bandStartY_, dx <= 0 ? -dx : dx, dy <= 0 ? -dy : dy);
  } else if (panActive_) {
    // The canvas follows the pointer: x is measured from the canvas's own
    // corner, which moves with it, so the grab point stays under it.
    float left = x - panStartX_ + host_.CanvasLeft();
    host_.SetPicGraphDrawLeft(left);
    float top = y - panStartY_ + host_.CanvasTop();
    host_.SetPicGraphDrawTop(top);
    host_.Set_Scrolls();
  }
}

void GraphMouse::picGraphDraw_MouseUp(int button, int shift, float, float) { Release(button, shift); }

void GraphMouse::picGraph_MouseDown(int button, int shift, float x, float y) { Press(false, button, shift, x, y); }

void GraphMouse::picGraph_MouseMove(int button, int shift, float x, float y) {
  // Moves over the frame only extend a band; a pan follows only moves over the canvas.
  if (bandActive_) picGraphDraw_MouseMove(button, shift, x, y);
}

void GraphMouse::picGraph_MouseUp(int button, int shift, float, float) { Release(button, shift); }

// ---------------------------------------------------------------------------
// Drop

bool GraphMouse::DropObject(clsCodeObject* object, float x, float y) {
  if (!object) return false;
  // Answers null for an object that is already shown, so the box is looked up by code path
  // instead. A drop of a shown object focuses its existing box without moving it, and still
  // answers true.
  g_.GraphObjCreate(object, x, y, true);
  host_.Set_Scrolls();
  ctlGraphObj* box = g_.BoxOf(object->CodePath());
  if (box) g_.SetFocusedBox(box);
  host_.GraphVerbindungen();
  return box != nullptr;
}
