/*
 * Works out, without a window, the rectangle enclosing every box, the pixel size of a picture of
 * it with a 2-pixel margin per side, whether that size is over the limits, and the factor that
 * fits a picture onto a printed page.
 */
#include "graph/graph_picture.h"

#include <algorithm>
#include <cmath>

GraphExtent PictureExtent(const GraphModel& graph) {
  GraphExtent e;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const ctlGraphObj* b : graph.Boxes()) {
    const float right = b->Left() + b->Width(), bottom = b->Top() + b->Height();
    // Empty doubles as the first-box flag: the first box seeds all four bounds, later boxes only
    // widen them. Boxes at (100, 200, 300 x 400) and (50, 800, 100 x 100) give Left 50, Top 200,
    // Width 350, Height 700.
    if (e.Empty) {
      minX = b->Left();
      minY = b->Top();
      maxX = right;
      maxY = bottom;
      e.Empty = false;
      continue;
    }
    if (b->Left() < minX) minX = b->Left();
    if (right > maxX) maxX = right;
    if (b->Top() < minY) minY = b->Top();
    if (bottom > maxY) maxY = bottom;
  }
  if (!e.Empty) {
    e.Left = minX;
    e.Top = minY;
    e.Width = maxX - minX;
    e.Height = maxY - minY;
  }
  return e;
}

namespace {
std::int64_t Pixels(double twips, float perPixel) {
  const double px = std::nearbyint(twips / perPixel);
  // A huge or NaN width becomes INT64_MAX / 4, which the side checks of PictureTooLarge refuse
  // before any product is formed.
  if (!(px < 9e15)) return INT64_MAX / 4;  // also NaN: far beyond any limit
  return static_cast<std::int64_t>(px);
}
}  // namespace

PictureSize PicturePixels(const GraphExtent& extent, const ScreenUnits& u) {
  // The +4 is the 2-pixel margin on each side: 3000 x 1500 twips at 15 twips per pixel give 204 x
  // 104 pixels.
  return {Pixels(extent.Width, u.TwipsPerPixelX) + 4, Pixels(extent.Height, u.TwipsPerPixelY) + 4};
}

// At 15 twips per pixel this is 57 x 49 pixels.
PictureSize InitialPicture(const ScreenUnits& u) { return {Pixels(855, u.TwipsPerPixelX), Pixels(735, u.TwipsPerPixelY)}; }

bool PictureTooLarge(const PictureSize& s) {
  // The product is only reached when both sides are at most 16384, so it cannot overflow.
  return s.Width > kMaxPictureSide || s.Height > kMaxPictureSide || s.Width * s.Height > kMaxPicturePixels;
}

double FitOnPage(double w, double h, double pw, double ph) {
  double f = 1;
  if (w > pw && w > 0) f = pw / w;
  if (h > ph && h > 0) f = std::min(f, ph / h);
  // The w > 0 and h > 0 tests keep a zero side from being divided by. For 2000 x 1000 on a 1000 x
  // 800 page, f is 0.5, then min(0.5, 0.8) stays 0.5. A zero or negative page side, or NaN,
  // returns 0.
  return f > 0 ? f : 0;  // a page without room (or not a number): nothing shows
}
