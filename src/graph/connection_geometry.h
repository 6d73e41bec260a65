#pragma once
// Connection drawing, worked out without a window: what one connection of
// the call graph looks like (GraphVerbindung). A use of a variable, type or
// enumeration is a straight line from the centre of the source box to the
// centre of the target box; every other call is a wedge, a narrow filled
// triangle whose base (100 twips wide) lies across the source box's centre,
// at right angles to the connection, and whose apex is the target box's
// centre. Plain connections are grey; the focused box's connections are
// drawn in the highlight colours, which tell a call within one module from
// a call across modules and a "MayBe" call from the others.
//
// ConnectionList is the sink that turns the collected connections into the
// primitives the canvas paints, in drawing order.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graph/connections.h"
#include "graph/graph_units.h"

// A point of the canvas in twips.
struct GraphPoint {
  double X = 0;
  double Y = 0;
};

// Rotate_Point: P turned about C by `angle` degrees, in place (y grows
// downwards, so +90 degrees turns (1, 0) into (0, 1)). The degree factor is
// 0.0174532925, a little less than pi / 180; nothing is rounded.
void Rotate_Point(GraphPoint& P, const GraphPoint& C, double angle);

// A point in device pixels.
struct PixelPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool operator==(const PixelPoint& o) const { return X == o.X && Y == o.Y; }
};

// The wedge from the source centre S (unrounded) to the target centre T:
// the two base corners (index 0 and 1) and the apex (index 2), in pixels.
// Each corner is rounded to whole twips, then to whole pixels, halves to
// the even neighbour. A target centre equal to S gives three equal points.
std::array<PixelPoint, 3> WedgePixels(const GraphPoint& source, const GraphPoint& target,
                                      const ScreenUnits& units);

// Colours of a connection, packed 0x00BBGGRR.
struct ConnectionColors {
  long Fill = 0;
  long Pen = 0;
};
namespace connectioncolor {
inline constexpr long PlainFill = 0xE6E6E6;     // RGB(230, 230, 230)
inline constexpr long PlainPen = 0x969696;      // RGB(150, 150, 150)
inline constexpr long LocalFill = 0xDCDC00;     // RGB(0, 220, 220)
inline constexpr long OutFill = 0x9696FA;       // RGB(250, 150, 150)
inline constexpr long MayBeFill = 0xFAFAF0;     // RGB(240, 250, 250)
}  // namespace connectioncolor

// The colour table: plain whatever the call kind; highlighted by whether
// the two ends lie in one module and whether the call is a "MayBe" (-1).
// The pens of highlighted connections are the settings "Col CallLocal" and
// "Col CallOut".
ConnectionColors ColorsFor(bool highlight, bool sameModule, int callType, long colCallLocal,
                           long colCallOut);

// The module keys that decide "same module" (compared exactly): a module
// or library counts as its own module; anything else as its module (or,
// without one, its library).
std::string SourceModuleKey(const clsCodeObject& source);
std::string TargetModuleKey(const clsCodeObject& target);

// A use of a variable, enumeration or type is drawn as a line; every other
// target gets a wedge.
bool DrawnAsLine(const clsCodeObject& target);

// The centre of a box in canvas twips (not rounded).
GraphPoint BoxCentre(const ctlGraphObj& box);

// A line end in canvas twips, single precision as the line is drawn.
struct LinePoint {
  float X = 0;
  float Y = 0;
};

// One drawn connection (kept small: a redraw makes tens of thousands).
struct ConnectionPrimitive {
  enum class Shape : std::uint8_t { Line, Wedge };
  Shape shape = Shape::Line;
  bool Highlight = false;
  std::int32_t FromBox = 0;  // element numbers of the two boxes
  std::int32_t ToBox = 0;
  std::uint32_t Fill = 0;    // 0x00BBGGRR
  std::uint32_t Pen = 0;
  union {
    std::array<LinePoint, 2> Line;    // Line: centre to centre
    std::array<PixelPoint, 3> Wedge;  // Wedge: corners and apex, canvas pixels
  };
  ConnectionPrimitive() : Wedge{} {}
};

// The sink of the collected connections: computes each connection's shape
// and colours. A plain connection between two boxes that has been drawn
// already adds nothing (all plain connections share one colour pair and
// their shape follows from the target alone); highlighted ones are all kept,
// in order, since the call kind changes their fill. Repeats are found among
// the plain connections of one source handed in one after the other, as
// the collection hands them (one object's outgoing connections at a time). A connection with an
// end that has no box (another object under the same key) is not drawn.
class ConnectionList final : public ConnectionSink {
 public:
  ConnectionList(const ScreenUnits& units, long colCallLocal, long colCallOut)
      : units_(units), colLocal_(colCallLocal), colOut_(colCallOut) {}

  void GraphVerbindung(clsCodeObject& from, clsCodeObject& to, bool highlight, int callType) override;

  const std::vector<ConnectionPrimitive>& Primitives() const { return primitives_; }
  std::vector<ConnectionPrimitive> Take() { return std::move(primitives_); }
  // Connections handed in, drawn or not.
  long Received() const { return received_; }

 private:
  ScreenUnits units_;
  long colLocal_;
  long colOut_;
  long received_ = 0;
  std::vector<ConnectionPrimitive> primitives_;
  // Repeats of plain connections: per target box, the run of the source it
  // was last drawn from.
  long plainSource_ = -1;
  std::uint64_t plainRun_ = 0;
  std::vector<std::uint64_t> seenInRun_;
};
