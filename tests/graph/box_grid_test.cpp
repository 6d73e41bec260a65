// The hit-test index of the call graph's boxes under a pile: boxes lying on
// one spot (a graph file with every box at one position) must not make each
// move or hit test cost a walk over the whole pile. Steps are counted, not
// timed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/free_place.h"
#include "graph/graph_model.h"
#include "model/model_builders.h"

namespace {

class BoxPile : public ModelTest {
 protected:
  void TearDown() override {
    g.Reset();
    ModelTest::TearDown();
  }
  // The index's steps taken by `work`.
  template <class F>
  std::uint64_t Steps(F&& work) {
    const std::uint64_t before = g.Grid().Visits();
    work();
    return g.Grid().Visits() - before;
  }

  GraphModel g;
};

TEST_F(BoxPile, TwentyThousandBoxesOnOneSpotOpenMoveAndAreHitInFewSteps) {
  constexpr long n = 20000;
  clsModul* m = Module("Module1");
  std::vector<clsProzedur*> procs;
  for (long i = 0; i < n; ++i) procs.push_back(Proc(m, "P" + std::to_string(i)));

  // Opening: every box at one position.
  const std::uint64_t opening = Steps([&] {
    for (clsProzedur* pr : procs) ASSERT_NE(g.GraphObjCreate(pr, 1000, 1000, false), nullptr);
  });
  EXPECT_LE(opening, 4u * n) << "linear in the boxes";
  ctlGraphObj* last = procs.back()->GraphObj();
  ctlGraphObj* some = procs[n / 2]->GraphObj();

  // One box of the pile moves a pixel (within its cells), then far away
  // and back onto the pile.
  EXPECT_LE(Steps([&] { some->Move(1015, 1015); }), 16u);
  EXPECT_LE(Steps([&] { some->Move(20000, 20000); }), 16u);
  EXPECT_LE(Steps([&] { some->Move(1000, 1000); }), 16u);

  // Hit tests: on the pile (the box added last answers, as before), beside
  // it in the same cell, and on the box that left the pile.
  ctlGraphObj* hit = nullptr;
  EXPECT_LE(Steps([&] { hit = g.BoxAt(1010, 1010); }), 16u);
  EXPECT_EQ(hit, last);
  EXPECT_LE(Steps([&] { hit = g.BoxAt(1900, 1900); }), 16u);
  EXPECT_EQ(hit, nullptr);
  some->Move(20000, 20000);
  EXPECT_LE(Steps([&] { hit = g.BoxAt(20010, 20010); }), 16u);
  EXPECT_EQ(hit, some);

  // The whole pile dragged by a pixel, then deleted: linear too.
  g.GraphSelectAll();
  EXPECT_LE(Steps([&] {
              for (ctlGraphObj* b : g.Boxes()) b->Move(b->Left() + 15, b->Top() + 15);
            }),
            16u * n);
  EXPECT_LE(Steps([&] { EXPECT_EQ(g.DeleteSelectedBoxes(), n); }), 16u * n);
  EXPECT_EQ(g.Grid().Size(), 0u);
}

}  // namespace
