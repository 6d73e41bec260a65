/*
 * Turns each connection between two boxes into a drawing primitive. A connection becomes either a
 * centre-to-centre line or a wedge whose corners are rotated about the source centre and rounded
 * to pixels. Its colours depend on the highlight flag, on whether both ends share a module key and
 * on whether the call kind is "MayBe". ConnectionList::GraphVerbindung drops plain connections
 * already drawn from the same source run and appends the rest to primitives_ in the order they
 * arrive.
 */
#include "graph/connection_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/clsModul.h"
#include "model/clsTypeLib.h"

namespace {
constexpr double kDegree = 0.0174532925;
constexpr double kHalfWidth = 50;  // each base corner 50 twips from the source centre

// The rotation of Rotate_Point with its cosine and sine given.
void Rotate(GraphPoint& P, const GraphPoint& C, double cosA, double sinA) {
  P.X = P.X - C.X;
  P.Y = P.Y - C.Y;
  // P.X is overwritten before P.Y is computed, so the rotation must read the copy T; without it
  // P.Y would use the already rotated X.
  const GraphPoint T = P;
  P.X = T.X * cosA + T.Y * -sinA;
  P.Y = T.X * sinA + T.Y * cosA;
  P.X = P.X + C.X;
  P.Y = P.Y + C.Y;
}

// The two turns of every wedge, worked out once.
struct Turn {
  double cosA, sinA;
  explicit Turn(double angle) : cosA(std::cos(angle * kDegree)), sinA(std::sin(angle * kDegree)) {}
};
// Computed once at static initialisation, so drawing a wedge needs no further cos or sin calls.
const Turn kTurn90(90);
const Turn kTurn180(180);
}  // namespace

void Rotate_Point(GraphPoint& P, const GraphPoint& C, double angle) {
  const Turn t(angle);
  Rotate(P, C, t.cosA, t.sinA);
}

std::array<PixelPoint, 3> WedgePixels(const GraphPoint& S, const GraphPoint& target, const ScreenUnits& units) {
  std::array<std::array<std::int32_t, 2>, 3> twips{};
  // The apex: the target's centre in whole twips.
  twips[2] = {RoundToInt32(target.X), RoundToInt32(target.Y)};
  // Measured from the unrounded source centre to the apex already rounded to whole twips, so the
  // base is perpendicular to the line the wedge is drawn along.
  const double dX = twips[2][0] - S.X;
  const double dY = twips[2][1] - S.Y;
  const double dist = std::sqrt(dX * dX + dY * dY);
  GraphPoint P;
  // On zero distance the offset stays (0, 0), so both base corners fall on S itself.
  if (dist != 0) {
    P.X = dX * kHalfWidth / dist;
    P.Y = dY * kHalfWidth / dist;
  }
  P.X = S.X + P.X;
  P.Y = S.Y + P.Y;
  // For S = (0, 0) and target (200, 0), P is (50, 0) and turns into (0, 50); the second turn gives
  // (0, -50), a base 100 twips wide.
  Rotate(P, S, kTurn90.cosA, kTurn90.sinA);
  twips[0] = {RoundToInt32(P.X), RoundToInt32(P.Y)};
  Rotate(P, S, kTurn180.cosA, kTurn180.sinA);  // the mirror image of the first corner through S
  twips[1] = {RoundToInt32(P.X), RoundToInt32(P.Y)};
  std::array<PixelPoint, 3> px{};
  for (std::size_t i = 0; i < 3; ++i) {
    // Twips and pixel size may differ per axis, so X and Y are divided separately.
    px[i].X = RoundToInt32(static_cast<double>(twips[i][0]) / units.TwipsPerPixelX);
    px[i].Y = RoundToInt32(static_cast<double>(twips[i][1]) / units.TwipsPerPixelY);
  }
  return px;
}

ConnectionColors ColorsFor(bool highlight, bool sameModule, int callType, long colCallLocal, long colCallOut) {
  using namespace connectioncolor;
  if (!highlight) return {PlainFill, PlainPen};
  const bool maybe = callType == -1;
  if (sameModule) return {maybe ? MayBeFill : LocalFill, colCallLocal};
  return {maybe ? MayBeFill : OutFill, colCallOut};
}

namespace {
bool IsOwnModule(const clsCodeObject& o) { return o.Kind() == ObjKind::Modul || o.Kind() == ObjKind::TypeLib; }

const clsCodeObject& Required(const clsCodeObject* o) {
  // Raises when neither a module nor a library is found, and GraphVerbindung's trap catches it.
  if (!o) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
  return *o;
}
}  // namespace

std::string SourceModuleKey(const clsCodeObject& source) {
  if (IsOwnModule(source)) return source.CodePath();
  // An object from a library has no module: its library stands for it, as
  // for the target.
  const clsCodeObject* m = source.Modul();
  return Required(m ? m : source.myLibraryObject()).CodePath();
}

std::string TargetModuleKey(const clsCodeObject& target) {
  if (IsOwnModule(target)) return target.CodePath();
  const clsCodeObject* m = target.Modul();
  return Required(m ? m : target.myLibraryObject()).CodePath();
}

bool DrawnAsLine(const clsCodeObject& target) {
  const ObjKind k = target.Kind();
  return k == ObjKind::Variable || k == ObjKind::Enum || k == ObjKind::Type;
}

GraphPoint BoxCentre(const ctlGraphObj& box) {
  return {static_cast<double>(box.Left()) + static_cast<double>(box.Width()) / 2,
          static_cast<double>(box.Top()) + static_cast<double>(box.Height()) / 2};
}

void ConnectionList::GraphVerbindung(clsCodeObject& from, clsCodeObject& to, bool highlight, int callType) {
  ++received_;
  Trap("frmMain: GraphVerbindung", [&] {
    const ctlGraphObj* a = from.GraphObj();
    const ctlGraphObj* b = to.GraphObj();
    if (!a || !b) return;
    // Each change of source box starts a new run. A target whose slot holds the current run number
    // was drawn in this run. For sources A, A, B, A, the second visit to A is run 3, so its
    // targets are drawn again.
    if (!highlight) {
      // The plain connections of one source arrive together: a target seen
      // since the source last changed is drawn already.
      if (a->Index() != plainSource_) {
        plainSource_ = a->Index();
        ++plainRun_;
      }
      const std::size_t to = static_cast<std::size_t>(b->Index());
      // Grows to at least the target index plus one, doubling the size to keep resizes rare; new
      // slots hold 0, which no run ever equals.
      if (to >= seenInRun_.size()) seenInRun_.resize(std::max<std::size_t>(to + 1, seenInRun_.size() * 2), 0);
      if (seenInRun_[to] == plainRun_) return;
      seenInRun_[to] = plainRun_;
    }
    ConnectionPrimitive p;
    p.FromBox = a->Index();
    p.ToBox = b->Index();
    p.Highlight = highlight;
    // Module keys are only looked up for highlighted connections, since plain colours ignore them.
    const bool same = highlight && SourceModuleKey(from) == TargetModuleKey(to);
    const ConnectionColors colors = ColorsFor(highlight, same, callType, colLocal_, colOut_);
    p.Fill = static_cast<std::uint32_t>(colors.Fill);
    p.Pen = static_cast<std::uint32_t>(colors.Pen);
    if (DrawnAsLine(to)) {
      p.shape = ConnectionPrimitive::Shape::Line;
      const GraphPoint from = BoxCentre(*a), target = BoxCentre(*b);
      p.Line = {LinePoint{static_cast<float>(from.X), static_cast<float>(from.Y)},
                LinePoint{static_cast<float>(target.X), static_cast<float>(target.Y)}};
    } else {
      p.shape = ConnectionPrimitive::Shape::Wedge;
      p.Wedge = WedgePixels(BoxCentre(*a), BoxCentre(*b), units_);
    }
    primitives_.push_back(p);
  });
}
