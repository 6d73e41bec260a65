/*
 * Converts, one axis at a time, between where the canvas sits in the viewport and a 16-bit
 * scroll-bar value, clamps the canvas so that it covers the viewport, derives the bars' step
 * sizes, and maps viewport points and the viewport's area onto canvas coordinates.
 */
#include "graph/graph_scroll.h"

#include <cmath>

namespace graphscroll {

int Nearest16(float x) {
  const float r = std::nearbyint(x);
  // NaN fails the comparison and also lands on -32768. In the default rounding mode 2.5 gives 2
  // and 3.5 gives 4.
  if (!(r >= -32768.0f)) return -32768;  // also NaN
  if (r > 32767.0f) return 32767;
  return static_cast<int>(r);
}

float Unit(const Bar& bar, float canvasSize) {
  // The range is taken as a 16-bit integer; with the default -50..50 and a 32700-twip canvas a
  // unit is 327 twips.
  const std::int16_t range = static_cast<std::int16_t>(bar.Max - bar.Min);
  return canvasSize / static_cast<float>(range);
}

int ValueFromCanvas(const Bar& bar, const Axis& a) {
  const float u = Unit(bar, a.CanvasSize);
  const float viewCentre = a.ViewSize / 2 + a.ViewOrigin;
  const float canvasCentre = a.CanvasSize / 2 + a.CanvasPos;
  // Example: viewport 6000 wide at origin 0, canvas at -10000 and 32700 wide: 3000 - 6350 = -3350,
  // / 327 = -10.24, so the value is -10.
  return Nearest16((viewCentre - canvasCentre) / u);
}

float CanvasFromValue(const Bar& bar, const Axis& a) {
  const float u = Unit(bar, a.CanvasSize);
  // The viewport origin plays no part here; with origin 0 this undoes ValueFromCanvas up to the
  // rounding. Value -10 with the numbers above gives 3270 - 16350 + 3000 = -10080.
  return static_cast<float>(-bar.Value) * u - a.CanvasSize / 2 + a.ViewSize / 2;
}

float ClampCanvas(float wanted, const Axis& a) {
  float pos = wanted;
  if (pos > a.ViewOrigin) pos = a.ViewOrigin;
  const float viewEnd = a.ViewOrigin + a.ViewSize;
  const float canvasEnd = pos + a.CanvasSize;
  // Viewport 0..6000, canvas 32700: wanted 100 becomes 0, and wanted -30000 becomes 6000 - 32700 =
  // -26700. A 4000-wide canvas at wanted -500 ends at 3500, so it moves to +2000.
  if (viewEnd > canvasEnd) pos = a.ViewOrigin + a.ViewSize - a.CanvasSize;
  return pos;
}

void SetSteps(Bar& bar, float viewSize) {
  const float range = static_cast<float>(static_cast<std::int16_t>(bar.Max - bar.Min));
  float small = viewSize / 20 / range / 2;
  if (small < 1) small = 1;
  // Viewport 6000, range 100: small is 1.5, stored as 2, and large is 28.5, stored as 28, each tie
  // going to the even neighbour.
  float large = viewSize * 19 / 20 / range / 2;
  if (large < 1) large = 1;
  bar.SmallChange = Nearest16(small);
  bar.LargeChange = Nearest16(large);
}

Span VisibleSpan(const Axis& a) {
  float start = VisibleStart(a);
  float end = start + a.ViewSize;
  if (start < 0) start = 0;
  if (end > a.CanvasSize) end = a.CanvasSize;
  // Canvas 4000 wide at position 2000 in a 6000 viewport: start -2000 is raised to 0, end 4000
  // stays, so the span is 0..4000.
  return Span{start, end > start ? end - start : 0};
}

float CanvasPointUnder(float viewportPos, const Axis& a) {
  const float p = viewportPos - a.CanvasPos;
  // A point left of the canvas, on its edge or NaN gives 0; one beyond the far edge gives
  // CanvasSize.
  if (!(p > 0)) return 0;  // also NaN
  return p < a.CanvasSize ? p : a.CanvasSize;
}

}  // namespace graphscroll
