#pragma once
// The picture of the call graph (for a bitmap and for a printed page),
// worked out without a window: the rectangle that encloses every box, and
// the picture's size with a margin of 2 pixels on each side. The picture is
// drawn straight from the graph at that size on the canvas's background, so
// nothing outside the boxes' extent is copied; a size above the limits
// below is refused.
#include <cstdint>

#include "graph/graph_model.h"

// The boxes' extent in canvas twips; Empty when the graph has no box.
struct GraphExtent {
  bool Empty = true;
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
};
GraphExtent PictureExtent(const GraphModel& graph);

// The picture's size in pixels: the extent plus 2 pixels on every side.
struct PictureSize {
  std::int64_t Width = 0;
  std::int64_t Height = 0;
};
PictureSize PicturePixels(const GraphExtent& extent, const ScreenUnits& units);

// The picture before the first rendering: 855 x 735 twips.
PictureSize InitialPicture(const ScreenUnits& units);

// The factor by which a picture of w x h is drawn on a page whose
// printable area is pw x ph: 1 when it fits (a picture is never enlarged),
// else the largest that fits both ways, the same for both, so that the
// picture keeps its proportions.
double FitOnPage(double w, double h, double pw, double ph);

// The largest picture rendered: on a side, and in all.
inline constexpr std::int64_t kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = 32 * 1000 * 1000;
bool PictureTooLarge(const PictureSize& size);
