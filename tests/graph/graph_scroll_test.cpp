// Canvas scrolling: scroll values and canvas positions both ways, the clamp
// that keeps the canvas covering the viewport, and the scroll steps.
#include <gtest/gtest.h>

#include "graph/graph_scroll.h"

namespace {

using namespace graphscroll;

Axis View(float viewSize, float canvasPos) { return Axis{0, viewSize, canvasPos, 32700}; }

TEST(GraphScroll, FromAValueToTheCanvasAndClamped) {
  Bar bar;
  const struct {
    int value;
    float viewSize;
    float asked, clamped;
  } cases[] = {
      {-50, 8000, 4000, 0},          // the viewport's centre at the canvas's left edge: the clamp
      {50, 8000, -28700, -24700},    // at its right edge
      {0, 8000, -12350, -12350},     // centred
      {10, 8000, -15620, -15620},
      {0, 40000, 3650, 7300},        // a canvas narrower than the viewport: the far edge wins
  };
  for (const auto& c : cases) {
    bar.Value = c.value;
    const Axis a = View(c.viewSize, 0);
    const float asked = CanvasFromValue(bar, a);
    EXPECT_FLOAT_EQ(asked, c.asked) << c.value;
    EXPECT_FLOAT_EQ(ClampCanvas(asked, a), c.clamped) << c.value;
  }
}

TEST(GraphScroll, FromTheCanvasToAValue) {
  Bar bar;
  EXPECT_EQ(ValueFromCanvas(bar, View(8000, 0)), -38) << "(4000 - 16350) / 327 = -37.77";
  EXPECT_EQ(ValueFromCanvas(bar, View(8000, -24700)), 38);
  EXPECT_EQ(ValueFromCanvas(bar, View(8000, -12350)), 0);
  // The viewport's origin counts here.
  EXPECT_EQ(ValueFromCanvas(bar, Axis{327, 8000, -12350, 32700}), 1);
  // Round trips through the handler's conversion stay put.
  for (int v = -38; v <= 38; ++v) {
    bar.Value = v;
    const float left = ClampCanvas(CanvasFromValue(bar, View(8000, 0)), View(8000, 0));
    EXPECT_EQ(ValueFromCanvas(bar, View(8000, left)), v);
  }
}

TEST(GraphScroll, StepsFromTheViewportSize) {
  const struct {
    float viewSize;
    int small, large;
  } cases[] = {
      {2000, 1, 10},  // 0.5 raised to 1; 9.5 to the even 10
      {3000, 1, 14},
      {8000, 2, 38},
      {0, 1, 1},
  };
  for (const auto& c : cases) {
    Bar bar;
    SetSteps(bar, c.viewSize);
    EXPECT_EQ(bar.SmallChange, c.small) << c.viewSize;
    EXPECT_EQ(bar.LargeChange, c.large) << c.viewSize;
  }
}

TEST(GraphScroll, NearestRoundsHalvesToEvenAndStaysSixteenBits) {
  EXPECT_EQ(Nearest16(0.5f), 0);
  EXPECT_EQ(Nearest16(1.5f), 2);
  EXPECT_EQ(Nearest16(-2.5f), -2);
  EXPECT_EQ(Nearest16(1e9f), 32767);
  EXPECT_EQ(Nearest16(-1e9f), -32768);
}

TEST(GraphScroll, TheVisibleAreaInCanvasCoordinates) {
  EXPECT_FLOAT_EQ(VisibleStart(Axis{0, 8000, -12350, 32700}), 12350);
  EXPECT_FLOAT_EQ(VisibleStart(Axis{0, 8000, 0, 32700}), 0);
}

// The part of the canvas the viewport shows never reaches beyond the
// canvas: a viewport wider than the canvas (a maximised window on a wide
// screen) shows the whole canvas and a strip beside it.
TEST(GraphScroll, TheVisiblePartOfTheCanvasStaysOnTheCanvas) {
  const struct {
    Axis axis;
    float start, size;
  } cases[] = {
      {{0, 8000, -12350, 32700}, 12350, 8000},  // centred
      {{0, 8000, 0, 32700}, 0, 8000},           // at the canvas's near edge
      {{0, 8000, -24700, 32700}, 24700, 8000},  // at its far edge
      {{0, 38400, 5700, 32700}, 0, 32700},      // wider: the far edge at the viewport's, a strip before it
      {{0, 38400, 0, 32700}, 0, 32700},         // wider, the strip after it
      {{0, 38400, 8000, 32700}, 0, 30400},      // the canvas running past the viewport's far edge
      {{0, 0, -100, 32700}, 100, 0},            // no viewport
  };
  for (const auto& c : cases) {
    const Span s = VisibleSpan(c.axis);
    EXPECT_FLOAT_EQ(s.Start, c.start) << c.axis.ViewSize << " " << c.axis.CanvasPos;
    EXPECT_FLOAT_EQ(s.Size, c.size) << c.axis.ViewSize << " " << c.axis.CanvasPos;
    EXPECT_GE(s.Start, 0);
    EXPECT_LE(s.Start + s.Size, c.axis.CanvasSize);
  }
}

TEST(GraphScroll, TheCanvasPointUnderAViewportPoint) {
  const struct {
    float viewportPos, canvasPos, canvasPoint;
  } cases[] = {
      {3000, -12350, 15350},  // over the canvas
      {0, -12350, 12350},
      {3000, 5700, 0},        // on the strip before the canvas: its near edge
      {5700, 5700, 0},
      {5715, 5700, 15},       // one pixel onto it
      {38399, 5700, 32699},
      {39000, 0, 32700},      // beyond its far edge: that edge
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(CanvasPointUnder(c.viewportPos, Axis{0, 38400, c.canvasPos, 32700}), c.canvasPoint)
        << c.viewportPos << " " << c.canvasPos;
}

}  // namespace
