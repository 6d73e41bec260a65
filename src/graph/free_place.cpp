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

// The box covering the wanted rectangle's top-left or bottom-right corner;
// null when both are free.
ctlGraphObj* InTheWay(const GraphModel& graph, float x, float y, float w, float h) {
  ctlGraphObj* o = nullptr;
  if (Graph_PlaceOccupate(graph, x, y, o) || Graph_PlaceOccupate(graph, x + w, y + h, o)) return o;
  return nullptr;
}

}  // namespace

void Graph_GetNextPlace_To_X(GraphModel& graph, float x, float y, float& newX, float& newY,
                             const ctlGraphObj& symbol) {
  Trap("frmMain.Graph_GetNextPlace_To_X", [&] {
    const float gap = GraphBoxGap(graph);
    const float canvasWidth = kCanvasSize;
    const float W = symbol.Width(), H = symbol.Height(), T = symbol.Top();
    // Rows are counted from the symbol's top; a box without height still
    // moves one twip per row.
    const float rowStep = 2 * (H > 0 ? H : 1);
    long count = 0;
    auto nextRow = [&] {
      ++count;
      const float step = rowStep * static_cast<float>(count);
      return graph.GraphDirY == 1 ? T + step : T - step;
    };

    if (!(W <= canvasWidth)) {
      // No row holds a box this wide: it goes to the start of the first row
      // whose start is free.
      float yy = y;
      while (InTheWay(graph, 0, yy, W, H)) yy = nextRow();
      newX = 0;
      newY = yy;
      return;
    }

    RowWalks& memo = graph.RowWalkMemo();
    for (;;) {  // a row, from (x, y)
      const float yy = y;
      const RowWalks::Key key{yy, W, H, graph.GraphDirX, gap, x};
      RowWalks::Walk walk;
      if (const RowWalks::Walk* known = memo.Find(key)) {
        walk = *known;
      } else {
        walk.end = x;
        while (ctlGraphObj* o = InTheWay(graph, walk.end, yy, W, H)) {
          // Past the box in the way.
          const float next = graph.GraphDirX == 1 ? o->Left() + o->Width() + gap : o->Left() - W - gap;
          if (!(graph.GraphDirX == 1 ? next > walk.end : next < walk.end)) {
            walk.stuck = true;  // so far out that the gap no longer moves the place
            break;
          }
          walk.end = next;
        }
        memo.Store(key, walk);
      }
      const float xx = walk.end;
      bool full = walk.stuck;
      if (!full) full = graph.GraphDirX == 1 ? xx + W > canvasWidth : xx < 0;
      if (!full) {
        newX = xx;
        newY = yy;
        return;
      }
      // The row is full: back along a further row, from the edge where this
      // one ended.
      y = nextRow();
      x = graph.GraphDirX == 1 ? canvasWidth - W : 0;
      graph.GraphDirX = -graph.GraphDirX;
    }
  });
}
