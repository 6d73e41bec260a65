#pragma once
// Free-place search of the call graph: where the chain commands put a new
// box so that it covers none already on the canvas, and where the boxes
// brought into view go.
//
// - Graph_PlaceOccupate: the hit test. A point is covered by a box when it
//   lies inside the box's rectangle, all four edges included; where boxes
//   overlap, the box added last answers.
// - A place is free for a box when no box lies across its rectangle or
//   closer than half the gap beside it: a box's width covers its captions,
//   so two boxes never overlap and two captions never run into each other.
// - Graph_GetNextPlace_To_X: the row search. From a wanted place it walks
//   along the row in the direction GraphDirX, jumping past the boxes in
//   the way (each jump clears them all and leaves the gap). Where the row
//   runs out of canvas (the right edge moving right, the left edge moving
//   left) it turns back (GraphDirX changes sign and stays so for the boxes
//   that follow) and opens a further row 2, 4, 6 ... box heights from the
//   base row, below when GraphDirY is +1, above when -1. There is no
//   vertical bound.
//
// Both work on the graph's hit-test index, so each step looks at the few
// boxes near the place, not at every box.
#include "graph/graph_model.h"

// The gap between neighbouring boxes of a row: 13 pixels, in twips.
float GraphBoxGap(const GraphModel& graph);

// True when a box covers (x, y); `box` then receives the one added last.
// Without a hit, `box` is left as it was.
bool Graph_PlaceOccupate(const GraphModel& graph, float x, float y, ctlGraphObj*& box);

// What the row search places: a box of this size; new rows are counted
// from the base row's top.
struct GraphPlaceRequest {
  float Width = 0;
  float Height = 0;
  float BaseTop = 0;
};

// True when the place (x, y) is free for a box of that size (see above)
// and lies on the canvas from left to right.
bool GraphPlaceFits(const GraphModel& graph, float x, float y, float width, float height);

// The first free place for the box, searched from (x, y) as told above. A
// box wider than the canvas fits no row: it goes to the start of the first
// row (from the wanted one on) whose start is free, so the search always
// ends.
void Graph_GetNextPlace_To_X(GraphModel& graph, float x, float y, float& newX, float& newY,
                             const GraphPlaceRequest& box);
// The same with a box on the graph standing for the one to be placed: its
// Width and Height, and its Top as the base row.
void Graph_GetNextPlace_To_X(GraphModel& graph, float x, float y, float& newX, float& newY,
                             const ctlGraphObj& symbol);

// cmdNoZoom: every box that does not lie wholly inside the area goes to a
// free place in it, in rows from the area's top-left corner (left to
// right, then back, two box heights apart) past the boxes already there;
// rows go on below the area when it is full. Boxes inside stay where they
// are. The chain builders' directions are left as they were.
void GatherAtFreePlaces(GraphModel& graph, float left, float top, float width, float height);
