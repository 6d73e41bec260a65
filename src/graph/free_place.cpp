#include "graph/free_place.h"

#include "core/errors.h"

float GraphBoxGap(const GraphModel& graph) { return 13 * graph.Units.TwipsPerPixelX; }

bool Graph_PlaceOccupate(const GraphModel& graph, float x, float y, ctlGraphObj*& box) {
  bool result = false;
  Trap("frmMain.Graph_PlaceOccupate", [&] {
    if (ctlGraphObj* hit = graph.BoxAt(x, y)) {
      box = hit;
      result = true;
    }
  });
  return result;
}

namespace {

// Whether a box lies in the way of a box of w x h at (x, y): across its
// rectangle (edges included above and below) or closer than half the gap
// beside it. `next` then receives where the walk goes on in direction
// `dir`: past every box in the way, with the gap. The box `ignore` (an
// element number; 0 none) does not count.
bool InTheWay(const GraphModel& graph, float x, float y, float w, float h, float gap, int dir, long ignore,
              float& next) {
  const float l = x - gap / 2, r = x + w + gap / 2, t = y, b = y + h;
  bool hit = false;
  graph.Grid().ForEachNear(l, t, r, b, [&](const BoxGrid::Filed& o) {
    if (o.id == ignore) return;
    const float oRight = o.left + o.width, oBottom = o.top + o.height;
    if (!(o.left < r && oRight > l && o.top <= b && oBottom >= t)) return;
    const float past = dir == 1 ? oRight + gap : o.left - w - gap;
    if (!hit || (dir == 1 ? past > next : past < next)) next = past;
    hit = true;
  });
  return hit;
}

// The row search between the left and right bounds lo and hi; the box
// `ignore` (the one being placed, while it is on the graph) does not
// count, and then the memo of walks is left alone.
void Search(GraphModel& graph, float x, float y, float& newX, float& newY, const GraphPlaceRequest& box, float lo,
            float hi, long ignore) {
  const float gap = GraphBoxGap(graph);
  const float W = box.Width, H = box.Height, T = box.BaseTop;
  // A box without height still moves one twip per row.
  const float rowStep = 2 * (H > 0 ? H : 1);
  long count = 0;
  auto nextRow = [&] {
    ++count;
    const float step = rowStep * static_cast<float>(count);
    return graph.GraphDirY == 1 ? T + step : T - step;
  };
  float past = 0;

  if (!(W <= hi - lo)) {
    // No row holds a box this wide: it goes to the start of the first row
    // whose start is free.
    float yy = y;
    while (InTheWay(graph, lo, yy, W, H, gap, 1, ignore, past)) yy = nextRow();
    newX = lo;
    newY = yy;
    return;
  }

  RowWalks& memo = graph.RowWalkMemo();
  for (;;) {  // a row, from (x, y)
    const float yy = y;
    const RowWalks::Key key{yy, W, H, graph.GraphDirX, gap, x};
    RowWalks::Walk walk;
    if (const RowWalks::Walk* known = ignore ? nullptr : memo.Find(key)) {
      walk = *known;
    } else {
      walk.end = x;
      while (InTheWay(graph, walk.end, yy, W, H, gap, graph.GraphDirX, ignore, past)) {
        if (!(graph.GraphDirX == 1 ? past > walk.end : past < walk.end)) {
          walk.stuck = true;  // so far out that the gap no longer moves the place
          break;
        }
        walk.end = past;
      }
      if (!ignore) memo.Store(key, walk);
    }
    const float xx = walk.end;
    bool full = walk.stuck;
    if (!full) full = graph.GraphDirX == 1 ? xx + W > hi : xx < lo;
    if (!full) {
      newX = xx;
      newY = yy;
      return;
    }
    // The row is full: back along a further row, from the edge where this
    // one ended.
    y = nextRow();
    x = graph.GraphDirX == 1 ? hi - W : lo;
    graph.GraphDirX = -graph.GraphDirX;
  }
}

bool FitsBetween(const GraphModel& graph, float x, float y, float w, float h, long ignore, float lo, float hi) {
  float past = 0;
  return x >= lo && x + w <= hi && !InTheWay(graph, x, y, w, h, GraphBoxGap(graph), 1, ignore, past);
}

}  // namespace

bool GraphPlaceFits(const GraphModel& graph, float x, float y, float width, float height) {
  return FitsBetween(graph, x, y, width, height, 0, 0, kCanvasSize);
}

void Graph_GetNextPlace_To_X(GraphModel& graph, float x, float y, float& newX, float& newY,
                             const GraphPlaceRequest& box) {
  Trap("frmMain.Graph_GetNextPlace_To_X", [&] { Search(graph, x, y, newX, newY, box, 0, kCanvasSize, 0); });
}

void Graph_GetNextPlace_To_X(GraphModel& graph, float x, float y, float& newX, float& newY,
                             const ctlGraphObj& symbol) {
  Graph_GetNextPlace_To_X(graph, x, y, newX, newY, GraphPlaceRequest{symbol.Width(), symbol.Height(), symbol.Top()});
}

void GatherAtFreePlaces(GraphModel& graph, float left, float top, float width, float height) {
  const float right = left + width, bottom = top + height;
  const int dirX = graph.GraphDirX, dirY = graph.GraphDirY;
  graph.GraphDirX = 1;
  graph.GraphDirY = 1;
  const float gap = GraphBoxGap(graph);
  // Where the next box goes: moving right its left edge, moving left its
  // right edge (plus the gap).
  float x = left, y = top, edge = left;
  bool placed = false;
  for (ctlGraphObj* b : graph.Boxes()) {
    const float w = b->Width(), h = b->Height();
    if (b->Left() >= left && b->Left() + w <= right && b->Top() >= top && b->Top() + h <= bottom) continue;
    if (placed) x = graph.GraphDirX == 1 ? edge : edge - w;
    if (!FitsBetween(graph, x, y, w, h, b->Index(), left, right))
      Search(graph, x, y, x, y, GraphPlaceRequest{w, h, y}, left, right, b->Index());
    b->Move(x, y);
    edge = graph.GraphDirX == 1 ? x + w + gap : x - gap;
    placed = true;
  }
  graph.GraphDirX = dirX;
  graph.GraphDirY = dirY;
}
