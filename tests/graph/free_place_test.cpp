// The free-place search of the chain commands: the hit test's edges and
// order, the row search along a row, past boxes, at the canvas edges and
// into further rows, and the boxes gathered into view at free places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/free_place.h"
#include "model/model_builders.h"

namespace {

class FreePlace : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    m = Module("Module1");
  }
  void TearDown() override {
    g.Reset();
    ModelTest::TearDown();
  }

  // A box of exactly this rectangle.
  ctlGraphObj* Box(float left, float top, float width, float height) {
    clsProzedur* pr = Proc(m, "P" + std::to_string(++made));
    ctlGraphObj* b = g.GraphObjCreate(pr, left, top, false);
    b->Move(left, top, width, height);
    return b;
  }

  // The box to be placed: 1000 x 600, lying far to the right of the canvas
  // (out of every row searched) with its Top where new rows start from.
  ctlGraphObj* Symbol(float top = 5000) { return Box(100000, top, kW, kH); }

  struct Place {
    float x, y;
  };
  Place Search(float x, float y, const ctlGraphObj& symbol) {
    Place p{-1, -1};
    Graph_GetNextPlace_To_X(g, x, y, p.x, p.y, symbol);
    return p;
  }

  static constexpr float kW = 1000, kH = 600, kWidth = kCanvasSize, kGap = 195;
  GraphModel g;
  clsModul* m = nullptr;
  int made = 0;
};

TEST_F(FreePlace, TheHitTestCountsEveryEdgeAndTheLaterBoxWins) {
  ctlGraphObj* a = Box(1000, 2000, 800, 500);
  ctlGraphObj* b = Box(1500, 2000, 800, 500);  // overlaps a's right part
  const struct {
    float x, y;
    ctlGraphObj* expected;
  } cases[] = {
      {1000, 2000, a},    // top-left corner
      {1000, 2500, a},    // bottom edge
      {1499.5f, 2250, a}, // inside a only
      {1800, 2000, b},    // a's right edge, inside b: the later box
      {1600, 2250, b},    // inside both
      {2300, 2500, b},    // b's bottom-right corner
      {999.9f, 2000, nullptr},
      {1000, 2500.1f, nullptr},
      {2300.1f, 2200, nullptr},
  };
  for (const auto& c : cases) {
    ctlGraphObj* sentinel = a;  // left as it was without a hit
    ctlGraphObj* box = sentinel;
    const bool hit = Graph_PlaceOccupate(g, c.x, c.y, box);
    EXPECT_EQ(hit, c.expected != nullptr) << c.x << "," << c.y;
    EXPECT_EQ(box, c.expected ? c.expected : sentinel) << c.x << "," << c.y;
  }
  // After a move the index follows.
  b->Move(9000, 9000);
  ctlGraphObj* box = nullptr;
  EXPECT_TRUE(Graph_PlaceOccupate(g, 1600, 2250, box));
  EXPECT_EQ(box, a);
  EXPECT_TRUE(Graph_PlaceOccupate(g, 9000, 9000, box));
  EXPECT_EQ(box, b);
}

// Cases of one row search on a graph with at most one box in the way.
TEST_F(FreePlace, TheRowSearchAlongTheRowAndAtTheCanvasEdges) {
  struct Case {
    const char* what;
    int dirX, dirY;
    float x, y;
    bool blocker;  // a box bw x bh at (bx, by)
    float bx, by, bw, bh;
    float expectX, expectY;
    int expectDirX;
  };
  const float T = 5000;
  const Case cases[] = {
      {"empty graph: the wanted place", 1, 1, 300, 700, false, 0, 0, 0, 0, 300, 700, 1},
      {"fits at x + W = width", 1, 1, kWidth - kW, 700, false, 0, 0, 0, 0, kWidth - kW, 700, 1},
      {"one twip more: the next row, from the right edge, moving left", 1, 1, kWidth - kW + 1, 700, false, 0, 0, 0, 0,
       kWidth - kW, T + 2 * kH, -1},
      {"moving left, x = 0 fits", -1, 1, 0, 700, false, 0, 0, 0, 0, 0, 700, -1},
      {"moving left, x < 0: the next row from x = 0 moving right", -1, 1, -1, 700, false, 0, 0, 0, 0, 0, T + 2 * kH, 1},
      {"rows upwards", -1, -1, -1, 700, false, 0, 0, 0, 0, 0, T - 2 * kH, 1},
      {"moving right from a negative x is accepted", 1, 1, -400, 700, false, 0, 0, 0, 0, -400, 700, 1},
      {"top-left covered: past the box", 1, 1, 300, 700, true, 200, 600, 800, 600, 200 + 800 + kGap, 700, 1},
      {"bottom-right covered: past the box", 1, 1, 300, 700, true, 1250, 1250, 800, 600, 1250 + 800 + kGap, 700, 1},
      {"moving left past the box", -1, 1, 3000, 700, true, 2900, 600, 800, 600, 2900 - kW - kGap, 700, -1},
      {"only the top-right corner covered: past the box", 1, 1, 300, 700, true, 1250, 200, 800, 600,
       1250 + 800 + kGap, 700, 1},
      {"a box inside the rectangle: past the box", 1, 1, 300, 700, true, 400, 750, 100, 100, 400 + 100 + kGap, 700, 1},
      {"a box closer than half the gap beside it: past the box", 1, 1, 300, 700, true, 300 + kW + 90, 700, 100, 600,
       300 + kW + 90 + 100 + kGap, 700, 1},
      {"a box half the gap beside it or further: the wanted place", 1, 1, 300, 700, true, 300 + kW + 100, 700, 100,
       600, 300, 700, 1},
      {"moving left, a box closer than half the gap: past it", -1, 1, 3000, 700, true, 3000 - 190, 700, 100, 600,
       3000 - 190 - kW - kGap, 700, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.Reset();
    ctlGraphObj* symbol = Symbol(T);
    if (c.blocker) Box(c.bx, c.by, c.bw, c.bh);
    g.GraphDirX = c.dirX;
    g.GraphDirY = c.dirY;
    const Place p = Search(c.x, c.y, *symbol);
    EXPECT_FLOAT_EQ(p.x, c.expectX);
    EXPECT_FLOAT_EQ(p.y, c.expectY);
    EXPECT_EQ(g.GraphDirX, c.expectDirX);
    EXPECT_EQ(g.GraphDirY, c.dirY) << "the search never changes the side of new rows";
  }
}

TEST_F(FreePlace, FullRowsGoTwoThenFourBoxHeightsFromTheSymbolsTop) {
  const float T = 5000;
  ctlGraphObj* symbol = Symbol(T);
  // The first further row is taken whole by one wide box.
  Box(0, T + 2 * kH, kWidth, kH);
  g.GraphDirX = 1;
  g.GraphDirY = 1;
  // Wanted near the right edge, in a row far from T: rows are counted from
  // the symbol's top, not from the wanted place.
  const Place p = Search(kWidth - 10, 700, *symbol);
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, T + 4 * kH);
  EXPECT_EQ(g.GraphDirX, 1) << "turned twice";
}

TEST_F(FreePlace, ABoxWiderThanTheCanvasGoesToARowStartAndTheSearchEnds) {
  const float T = 5000;
  ctlGraphObj* wide = Box(100000, T, kWidth + 500, kH);
  g.GraphDirX = 1;
  g.GraphDirY = 1;
  Place p = Search(300, 700, *wide);
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, 700);
  // The start of that row taken: the next row's.
  Box(0, 700, 500, 500);
  p = Search(300, 700, *wide);
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, T + 2 * kH);
  g.GraphDirX = -1;
  p = Search(5000, 700, *wide);
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, T + 2 * kH);
}

TEST_F(FreePlace, ACrowdedRowIsWalkedBoxByBox) {
  // A row of 20 boxes with gaps too small for the symbol, then room.
  float x = 0;
  for (int i = 0; i < 20; ++i, x += 800 + 100) Box(x, 700, 800, 600);
  ctlGraphObj* symbol = Symbol();
  g.GraphDirX = 1;
  g.GraphDirY = 1;
  const Place p = Search(0, 700, *symbol);
  EXPECT_FLOAT_EQ(p.x, 19 * 900 + 800 + kGap);
  EXPECT_FLOAT_EQ(p.y, 700);
}

TEST_F(FreePlace, ARememberedWalkIsForgottenWhenABoxInItsRowChanges) {
  ctlGraphObj* symbol = Symbol();
  g.GraphDirX = 1;
  g.GraphDirY = 1;
  ctlGraphObj* first = Box(0, 700, 800, 600);
  EXPECT_FLOAT_EQ(Search(0, 700, *symbol).x, 800 + kGap);
  EXPECT_GT(g.RowWalkMemo().Size(), 0u);
  // The same walk again, after each kind of change in its row.
  ctlGraphObj* second = Box(800 + kGap, 700, 800, 600);  // added
  EXPECT_FLOAT_EQ(Search(0, 700, *symbol).x, 2 * (800 + kGap));
  second->Move(5000, 700);  // moved along the row
  EXPECT_FLOAT_EQ(Search(0, 700, *symbol).x, 800 + kGap);
  first->Move(first->Left(), 20000);  // moved out of the row
  EXPECT_FLOAT_EQ(Search(0, 700, *symbol).x, 0);
  ctlGraphObj* corner = Box(900, 1200, 400, 300);  // across the bottom-right corner only
  EXPECT_FLOAT_EQ(Search(0, 700, *symbol).x, 900 + 400 + kGap);
  g.GraphObj_SetSelectedAll(false);
  corner->SetSelected(true);
  g.DeleteSelectedBoxes();  // removed
  EXPECT_FLOAT_EQ(Search(0, 700, *symbol).x, 0);
  // A box elsewhere keeps the memo's walks.
  Box(0, 700, 800, 600);
  Search(0, 700, *Symbol());
  const std::size_t kept = g.RowWalkMemo().Size();
  Box(0, 20000, 800, 600);
  EXPECT_EQ(g.RowWalkMemo().Size(), kept);
}

// No two boxes overlap or come closer than half the gap side by side.
void ExpectApart(const std::vector<ctlGraphObj*>& boxes, float gap) {
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const ctlGraphObj* a = boxes[i];
      const ctlGraphObj* b = boxes[j];
      const bool sameBand = a->Top() <= b->Top() + b->Height() && b->Top() <= a->Top() + a->Height();
      const bool apart =
          a->Left() + a->Width() + gap / 2 <= b->Left() || b->Left() + b->Width() + gap / 2 <= a->Left();
      EXPECT_TRUE(!sameBand || apart) << a->Tag() << " and " << b->Tag();
    }
}

TEST_F(FreePlace, BoxesOutsideTheAreaGoToFreePlacesInItAndBoxesInsideStay) {
  // The area: 1000, 1000, 6000 x 4000. One box inside; outside, two boxes
  // piled on one spot, one below, one above and one across the right edge.
  ctlGraphObj* in = Box(1500, 1000, 800, 600);
  ctlGraphObj* a = Box(-5000, 1200, 1000, 600);
  ctlGraphObj* b = Box(-5000, 1200, 1000, 600);
  ctlGraphObj* c = Box(40000, 40000, 3000, 600);
  ctlGraphObj* d = Box(3000, -9000, 2500, 600);
  ctlGraphObj* e = Box(6500, 2000, 1000, 600);
  g.GraphDirX = -1;
  g.GraphDirY = -1;
  GatherAtFreePlaces(g, 1000, 1000, 6000, 4000);
  const struct {
    ctlGraphObj* box;
    float x, y;
  } expected[] = {
      {in, 1500, 1000},                    // inside: stays
      {a, 1500 + 800 + kGap, 1000},        // the first row, past the box inside
      {b, a->Left() + kW + kGap, 1000},    // beside it, not on it
      {c, 6500 - 3000 - kGap, 1000 + 2 * kH},  // too wide for the rest of the row: back along
      {d, 1000, 1000 + 4 * kH},            // the next row, from the left
      {e, 1000 + 2500 + kGap, 1000 + 4 * kH},  // the box across the edge comes in too
  };
  for (const auto& x : expected) {
    EXPECT_FLOAT_EQ(x.box->Left(), x.x) << x.box->Tag();
    EXPECT_FLOAT_EQ(x.box->Top(), x.y) << x.box->Tag();
  }
  ExpectApart(g.Boxes(), kGap);
  EXPECT_EQ(g.GraphDirX, -1) << "the chain builders' directions stay";
  EXPECT_EQ(g.GraphDirY, -1);

  // A pile of fifty boxes on one spot outside a small area: five to a row,
  // none on another; rows go on below the area once it is full.
  g.Reset();
  std::vector<ctlGraphObj*> pile;
  for (int i = 0; i < 50; ++i) pile.push_back(Box(-20000, -20000, kW, kH));
  GatherAtFreePlaces(g, 1000, 1000, 6000, 2000);
  ExpectApart(pile, kGap);
  for (int i = 0; i < 10; ++i) {
    EXPECT_GE(pile[i]->Left(), 1000) << i;
    EXPECT_LE(pile[i]->Left() + kW, 7000) << i;
    EXPECT_LE(pile[i]->Top() + kH, 3000) << i;
  }
  EXPECT_FLOAT_EQ(pile[10]->Top(), 1000 + 4 * kH) << "below the area";
}

}  // namespace
