#include "graph/connection_geometry.h"

#include <cmath>

#include "core/errors.h"
#include "core/clsModul.h"
#include "model/clsTypeLib.h"

namespace {
constexpr double kDegree = 0.0174532925;
constexpr double kHalfWidth = 50;  // each base corner 50 twips from the source centre
}  // namespace

void Rotate_Point(GraphPoint& P, const GraphPoint& C, double angle) {
  P.X = P.X - C.X;
  P.Y = P.Y - C.Y;
  const GraphPoint T = P;
  const double a = angle * kDegree;
  const double m11 = std::cos(a), m12 = -std::sin(a);
  const double m21 = std::sin(a), m22 = std::cos(a);
  P.X = T.X * m11 + T.Y * m12;
  P.Y = T.X * m21 + T.Y * m22;
  P.X = P.X + C.X;
  P.Y = P.Y + C.Y;
}

std::array<PixelPoint, 3> WedgePixels(const GraphPoint& S, const GraphPoint& target, const ScreenUnits& units) {
  std::array<std::array<std::int32_t, 2>, 3> twips{};
  // The apex: the target's centre in whole twips.
  twips[2] = {RoundToInt32(target.X), RoundToInt32(target.Y)};
  const double dX = twips[2][0] - S.X;
  const double dY = twips[2][1] - S.Y;
  const double dist = std::sqrt(dX * dX + dY * dY);
  GraphPoint P;
  if (dist != 0) {
    P.X = dX * kHalfWidth / dist;
    P.Y = dY * kHalfWidth / dist;
  }
  P.X = S.X + P.X;
  P.Y = S.Y + P.Y;
  Rotate_Point(P, S, 90);
  twips[0] = {RoundToInt32(P.X), RoundToInt32(P.Y)};
  Rotate_Point(P, S, 180);  // the mirror image of the first corner through S
  twips[1] = {RoundToInt32(P.X), RoundToInt32(P.Y)};
  std::array<PixelPoint, 3> px{};
  for (std::size_t i = 0; i < 3; ++i) {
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
    if (!highlight) {
      const std::uint64_t pair = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a->Index())) << 32) |
                                 static_cast<std::uint32_t>(b->Index());
      if (!plainPairs_.insert(pair).second) return;
    }
    ConnectionPrimitive p;
    p.FromBox = a->Index();
    p.ToBox = b->Index();
    p.Highlight = highlight;
    const bool same = highlight && SourceModuleKey(from) == TargetModuleKey(to);
    p.Colors = ColorsFor(highlight, same, callType, colLocal_, colOut_);
    if (DrawnAsLine(to)) {
      p.shape = ConnectionPrimitive::Shape::Line;
      p.LineFrom = BoxCentre(*a);
      p.LineTo = BoxCentre(*b);
    } else {
      p.shape = ConnectionPrimitive::Shape::Wedge;
      p.Wedge = WedgePixels(BoxCentre(*a), BoxCentre(*b), units_);
    }
    primitives_.push_back(p);
  });
}
