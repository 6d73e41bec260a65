#pragma once
// Screen units of the call graph. Geometry is kept in twips; the screen's
// twips per pixel (15 at 96 dpi) convert the pixel sizes of the graph (the
// 16-pixel symbol, the 13-pixel gap, wedge points) and come from one
// injectable value, so headless code and tests choose their own.
#include <cmath>
#include <cstdint>

struct ScreenUnits {
  float TwipsPerPixelX = 15;
  float TwipsPerPixelY = 15;
};

// A floating-point value stored into an integer: the nearest integer, a
// half going to the even neighbour (the default rounding mode).
inline std::int32_t RoundToInt32(double x) {
  const double r = std::nearbyint(x);
  if (!(r >= -2147483648.0)) return INT32_MIN;  // also NaN
  if (r > 2147483647.0) return INT32_MAX;
  return static_cast<std::int32_t>(r);
}
