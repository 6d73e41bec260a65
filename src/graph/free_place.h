#pragma once
// Free-place search of the call graph: where the chain commands put a new
// box so that it covers none already on the canvas.
//
// - Graph_PlaceOccupate: the hit test. A point is covered by a box when it
//   lies inside the box's rectangle, all four edges included; where boxes
//   overlap, the box added last answers.
// - Graph_GetNextPlace_To_X: the row search. From a wanted place it walks
//   along the row in the direction GraphDirX, jumping over the boxes that
//   cover the wanted rectangle's top-left or bottom-right corner. Where the
//   row runs out of canvas (the right edge moving right, the left edge
//   moving left) it turns back (GraphDirX changes sign and stays so for the
//   boxes that follow) and opens a further row 2, 4, 6 ... box heights from
//   the symbol's top, below when GraphDirY is +1, above when -1. There is
//   no vertical bound.
//
// Both work on the graph's hit-test index, so each step looks at the few
// boxes near the point, not at every box.
#include "graph/graph_model.h"

// The gap between neighbouring boxes of a row: 13 pixels, in twips.
float GraphBoxGap(const GraphModel& graph);

// True when a box covers (x, y); `box` then receives the one added last.
// Without a hit, `box` is left as it was.
bool Graph_PlaceOccupate(const GraphModel& graph, float x, float y, ctlGraphObj*& box);

// The first free place for a box of the symbol's size, searched from
// (x, y) as told above; `symbol` gives the size (Width, Height) and the
// base of new rows (Top). A box wider than the canvas fits no row: it goes
// to the start of the first row (from the wanted one on) whose start is
// free, so the search always ends.
void Graph_GetNextPlace_To_X(GraphModel& graph, float x, float y, float& newX, float& newY,
                             const ctlGraphObj& symbol);
