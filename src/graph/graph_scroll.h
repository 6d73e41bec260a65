#pragma once
// Canvas scrolling, worked out without a window. Scrolling never moves the
// boxes: it moves the whole canvas (32700 x 32700 twips) inside the smaller
// viewport, so the canvas's Left and Top (viewport coordinates) are zero or
// negative. Two scroll bars (range -50..50) show where the viewport looks:
// a value is the distance, in units of canvas size / (Max - Min), from the
// canvas's centre to the canvas point at the viewport's centre.
//
// All lengths are twips, single precision; values are 16-bit integers.
#include <cstdint>

namespace graphscroll {

// One scroll bar's numbers (the initial values of the design).
struct Bar {
  int Value = 0;
  int Min = -50;
  int Max = 50;
  int SmallChange = 10;
  int LargeChange = 20;
};

// One direction of the viewport (its inner origin and size) and of the
// canvas (its position in the viewport and its size).
struct Axis {
  float ViewOrigin = 0;  // VL / VT
  float ViewSize = 0;    // VW / VH
  float CanvasPos = 0;   // CL / CT
  float CanvasSize = 0;  // CW / CH
};

// The 16-bit integer nearest to x, a half going to the even neighbour.
int Nearest16(float x);

// Twips per unit of a bar.
float Unit(const Bar& bar, float canvasSize);

// Set_Scrolls, one direction: the bar value for the canvas's position.
int ValueFromCanvas(const Bar& bar, const Axis& axis);

// The scroll handlers, one direction: the canvas position a value asks for
// (before the clamp).
float CanvasFromValue(const Bar& bar, const Axis& axis);

// SetPicGraphDrawLeft / SetPicGraphDrawTop: no gap at the viewport's near
// edge, then none at its far edge (which wins when the canvas is narrower
// than the viewport).
float ClampCanvas(float wanted, const Axis& axis);

// Set_ScrollsLargeAndSmall, one direction: SmallChange and LargeChange from
// the viewport's size (at least 1 each).
void SetSteps(Bar& bar, float viewSize);

// The viewport's area in canvas coordinates, one direction: where the
// viewport looks at the canvas now (negative where the viewport reaches
// beyond the canvas's near edge).
inline float VisibleStart(const Axis& axis) { return axis.ViewOrigin - axis.CanvasPos; }

// The part of the canvas that the viewport shows, one direction: its start
// and length in canvas coordinates. A viewport larger than the canvas shows
// all of it; the stretch of the viewport beside the canvas is no part.
// cmdNoZoom gathers the boxes here, so none lands off the canvas.
struct Span {
  float Start = 0;
  float Size = 0;
};
Span VisibleSpan(const Axis& axis);

// The canvas point under a point of the viewport (its inner coordinates),
// one direction; beside the canvas, where the viewport is not covered, the
// nearest point of the canvas's edge. A tree node dropped on the viewport
// gets its box there.
float CanvasPointUnder(float viewportPos, const Axis& axis);

}  // namespace graphscroll
