// What one connection looks like: the wedge's points, the colour table, the
// module keys and the shape by target, and the list the canvas paints.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "graph/connection_geometry.h"
#include "graph/graph_testing.h"
#include "model/model_builders.h"

namespace {

using Pixels = std::array<PixelPoint, 3>;

struct WedgeCase {
  const char* what;
  GraphPoint source, target;
  ScreenUnits units;
  Pixels expected;
};

// Each case passes source and target box centres in twips, with the twips per pixel, and compares
// the three returned pixel points exactly. Points 0 and 1 are the base ends beside the source and
// point 2 is the apex at the target. In the first case the apex is 3000/15 = 200 and the source is
// 1500/15 = 100. The base ends lie 50 twips either side, and 50/15 rounds to 3 pixels, giving 103
// and 97. At 12 twips per pixel, 50/12 rounds to 4, giving 104 and 96.
TEST(ConnectionGeometry, WedgePoints) {
  const WedgeCase cases[] = {
      {"to the right: point 0 below the centre, point 1 above", {1500, 1500}, {3000, 1500}, {15, 15},
       {{{100, 103}, {100, 97}, {200, 100}}}},
      {"slanted", {1000, 1000}, {1300, 1400}, {15, 15}, {{{64, 69}, {69, 65}, {87, 93}}}},
      {"distance 0: three equal points", {1500, 1500}, {1500, 1500}, {15, 15},
       {{{100, 100}, {100, 100}, {100, 100}}}},
      // A box joined to itself at a half-twip centre: the apex ties to the
      // even 2048, and the degree factor just below pi/180 decides the
      // second corner's rounding.
      {"half-twip centre", {2047.5, 1800}, {2047.5, 1800}, {15, 15}, {{{137, 123}, {136, 117}, {137, 120}}}},
      {"the base stays 100 twips at 12 twips per pixel", {1200, 1200}, {2400, 1200}, {12, 12},
       {{{100, 104}, {100, 96}, {200, 100}}}},
  };
  for (const WedgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Pixels got = WedgePixels(c.source, c.target, c.units);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(got[i].X, c.expected[i].X) << "point " << i;
      EXPECT_EQ(got[i].Y, c.expected[i].Y) << "point " << i;
    }
  }
}

// The rotation changes p in place, so the second call starts from the first one's result. The
// offset (30, 40) from the centre turns 90 degrees to (-40, 30). It then turns 180 degrees to (40,
// -30).
TEST(ConnectionGeometry, RotatePoint) {
  GraphPoint p{1030, 1040};
  Rotate_Point(p, {1000, 1000}, 90);
  EXPECT_NEAR(p.X, 960, 1e-6);
  EXPECT_NEAR(p.Y, 1030, 1e-6);
  Rotate_Point(p, {1000, 1000}, 180);
  EXPECT_NEAR(p.X, 1040, 1e-6);
  EXPECT_NEAR(p.Y, 970, 1e-6);
}

// Without highlight, every case gets the same grey fill and pen, whatever the module flag or call
// kind. With highlight, the flag `same` picks the pen: `local` when set, `out` when not. The call
// kind picks the fill: -1 gives the pale fill, and 1 or 2 give the fill for their module case.
TEST(ConnectionGeometry, ColourTable) {
  const long local = 0x112233, out = 0x445566;
  const struct {
    bool highlight, same;
    int callType;
    long fill, pen;
  } cases[] = {
      {false, true, 1, 0xE6E6E6, 0x969696},  {false, false, -1, 0xE6E6E6, 0x969696},
      {false, false, 2, 0xE6E6E6, 0x969696}, {true, true, 1, 0xDCDC00, local},
      {true, true, 2, 0xDCDC00, local},      {true, true, -1, 0xFAFAF0, local},
      {true, false, 1, 0x9696FA, out},       {true, false, 2, 0x9696FA, out},
      {true, false, -1, 0xFAFAF0, out},
  };
  for (const auto& c : cases) {
    const ConnectionColors got = ColorsFor(c.highlight, c.same, c.callType, local, out);
    EXPECT_EQ(got.Fill, c.fill) << c.highlight << c.same << c.callType;
    EXPECT_EQ(got.Pen, c.pen) << c.highlight << c.same << c.callType;
  }
}

class ConnectionShapes : public ModelTest {};

TEST_F(ConnectionShapes, ModuleKeysAndShapeByTarget) {
  clsModul* m = Module("Module1");
  clsProzedur* pr = Proc(m, "Main");
  clsVariable* v = Var(m, "Count");
  clsType* t = Type(m, "TPoint");
  clsEnum* e = Enum(m, "Colors");
  // The library and its type are built in the fixture's project. Both answer with the key "stdlib"
  // in the checks below.
  const LibraryWithType library(*p);
  clsTypeLib* lib = library.lib;
  clsType* libType = library.type;

  EXPECT_EQ(SourceModuleKey(*m), "module1");
  EXPECT_EQ(SourceModuleKey(*pr), "module1");
  EXPECT_EQ(TargetModuleKey(*v), "module1");
  EXPECT_EQ(TargetModuleKey(*lib), "stdlib");
  EXPECT_EQ(TargetModuleKey(*libType), "stdlib") << "without a module: its library";
  EXPECT_EQ(SourceModuleKey(*libType), "stdlib");

  // Variables, types and enums are drawn as lines. Procedures, modules and libraries are drawn as
  // wedges.
  for (clsCodeObject* line : std::initializer_list<clsCodeObject*>{v, t, e}) EXPECT_TRUE(DrawnAsLine(*line));
  for (clsCodeObject* wedge : std::initializer_list<clsCodeObject*>{pr, m, lib}) EXPECT_FALSE(DrawnAsLine(*wedge));
}

TEST_F(ConnectionShapes, TheListDrawsPlainPairsOnceAndKeepsHighlightsInOrder) {
  GraphModel g;
  clsModul* m = Module("Module1");
  clsModul* other = Module("Module2");
  clsProzedur* a = Proc(m, "A");
  clsProzedur* b = Proc(other, "B");
  clsVariable* v = Var(m, "Count");
  clsProzedur* off = Proc(m, "NotOnTheGraph");
  g.GraphObjCreate(a, 1500, 1500, false);
  g.GraphObjCreate(b, 6000, 1500, false);
  g.GraphObjCreate(v, 1500, 6000, false);

  // The second colour is the pen for highlighted connections within one module, and the third is
  // for those across modules. Primitive 4 (A to Count, both in Module1) gets 0x0000FF. Primitive 2
  // (A to B, across modules) gets 0x00FF00.
  ConnectionList list({15, 15}, 0x0000FF, 0x00FF00);
  list.GraphVerbindung(*a, *b, false, 1);
  list.GraphVerbindung(*a, *b, false, -1);  // the same grey wedge again
  list.GraphVerbindung(*a, *v, false, 1);
  list.GraphVerbindung(*a, *off, false, 1);  // no box: nothing drawn
  list.GraphVerbindung(*a, *b, true, -1);
  list.GraphVerbindung(*a, *b, true, 1);
  list.GraphVerbindung(*a, *v, true, 1);
  // All seven calls are counted, but only five primitives remain. The repeated plain A-to-B pair
  // is drawn once even with another call kind. The connection to a procedure without a box is
  // dropped. The three highlighted connections stay in their calling order.
  EXPECT_EQ(list.Received(), 7);
  const auto& ps = list.Primitives();
  ASSERT_EQ(ps.size(), 5u);
  EXPECT_EQ(ps[0].shape, ConnectionPrimitive::Shape::Wedge);
  EXPECT_EQ(ps[0].Fill, 0xE6E6E6u);
  EXPECT_EQ(ps[1].shape, ConnectionPrimitive::Shape::Line);
  EXPECT_EQ(ps[1].ToBox, v->GraphObj()->Index());
  // Highlighted, in the order they came: across modules, then within one.
  EXPECT_EQ(ps[2].Fill, 0xFAFAF0u);
  EXPECT_EQ(ps[2].Pen, 0x00FF00u);
  EXPECT_EQ(ps[3].Fill, 0x9696FAu);
  EXPECT_EQ(ps[4].Pen, 0x0000FFu);
  EXPECT_TRUE(ps[4].Highlight);
  // The wedge runs from the source box's centre to the target box's.
  const GraphPoint from = BoxCentre(*a->GraphObj()), to = BoxCentre(*b->GraphObj());
  // The apex pixel is the target centre rounded to whole twips, then divided by 15 and rounded
  // again.
  EXPECT_EQ(ps[0].Wedge[2].X, RoundToInt32(RoundToInt32(to.X) / 15.0));
  // Line ends stay in twips, unlike the wedge points, which are in pixels.
  EXPECT_FLOAT_EQ(ps[1].Line[0].X, static_cast<float>(from.X));
  g.Reset();
}

}  // namespace
