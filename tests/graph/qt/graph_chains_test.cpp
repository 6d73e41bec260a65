// The chain commands from the graph toolbar: through the progress window,
// with the ObjectType filter, and a cancel that keeps what was placed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "app/frmProgress.h"
#include "app/subsystems.h"
#include "graph/call_chains.h"
#include "graph/qt/graph_window.h"

namespace {

using Keys = std::vector<std::string>;

class GraphChainsWindow : public GraphWindow {
 protected:
  void TearDown() override {
    TheChains().Pump = nullptr;
    GraphWindow::TearDown();
  }
  Keys Boxes() const {
    Keys out;
    for (ctlGraphObj* b : TheGraph().Boxes()) out.push_back(b->Tag());
    return out;
  }
};

TEST_F(GraphChainsWindow, TheToolbarGrowsTheFocusedProcedureThroughTheProgressWindow) {
  OpenAnalysed();
  ctlGraphObj* start = GraphObjCreate(Obj("drawing.main"), 15000, 15000, true);
  Canvas().ClearConnections();
  w->CoolBarEdit_ButtonClick("CallsChainAll");
  EXPECT_EQ(gProgressAction, "GraphCallsChainAll");
  EXPECT_FALSE(ProgressWindow().isVisible()) << "closed after the command";
  EXPECT_EQ(Boxes(), (Keys{"drawing.main", "geometry.movepoint", "drawing.drawline", "geometry.distance",
                           "drawing.log_length"}));
  EXPECT_EQ(TheGraph().FocusedBox(), start);
  EXPECT_GT(Highlighted(), 0) << "the connections redrawn, the focused box's highlighted";
  EXPECT_TRUE(out.errors.empty());

  // All kinds: the callees' variables, enum members and type elements too;
  // arguments and locals never.
  w->CoolBarEdit_ButtonMenuClick("ObjectType", 6, "All");
  w->CoolBarEdit_ButtonClick("CallsChain");
  for (const char* key : {"drawing.pen", "geometry.colors.green", "geometry.origin"})
    EXPECT_NE(TheGraph().BoxOf(key), nullptr) << key;
  for (const std::string& key : Boxes()) EXPECT_EQ(key.find("main."), std::string::npos) << key;

  // The callers of a focused box; a focused variable does nothing.
  TheGraph().SetFocusedBox(TheGraph().BoxOf("geometry.distance"));
  TheGraph().BoxOf("drawing.drawline")->Move(0, 0);
  w->CoolBarEdit_ButtonClick("CalledByChainAll");
  EXPECT_FLOAT_EQ(TheGraph().BoxOf("drawing.drawline")->Left(), 0) << "a box on the graph keeps its place";
  const long before = TheGraph().GraphObjects().Count();
  TheGraph().SetFocusedBox(TheGraph().BoxOf("drawing.pen"));
  w->CoolBarEdit_ButtonClick("CallsChainAll");
  EXPECT_EQ(TheGraph().GraphObjects().Count(), before);
}

TEST_F(GraphChainsWindow, ACancelledChainKeepsItsBoxesAndIsStillDrawn) {
  OpenAnalysed();
  GraphObjCreate(Obj("drawing.main"), 15000, 15000, true);
  // The user closes the progress window at the fifth record.
  int records = 0;
  TheChains().Pump = [&] {
    outside::YieldThrottled();
    if (++records == 5) gAbbruch = true;
  };
  Canvas().ClearConnections();
  w->CoolBarEdit_ButtonClick("CallsChainAll");
  EXPECT_EQ(records, 5);
  EXPECT_FALSE(ProgressWindow().isVisible());
  const Keys boxes = Boxes();
  EXPECT_GT(boxes.size(), 1u);
  EXPECT_LT(boxes.size(), 5u);
  EXPECT_FALSE(Canvas().Connections().empty()) << "connections drawn for what was placed";
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(GraphChainsWindow, ARowRunningLeftKeepsTheGapBetweenCaptionsOfEveryWidth) {
  OpenAnalysed();
  // Main at the canvas's right edge: its callees' row turns back at once
  // and runs leftwards, boxes of different widths side by side.
  ctlGraphObj* start = GraphObjCreate(Obj("drawing.main"), 0, 15000, true);
  start->Move(kCanvasSize - start->Width(), 15000);
  w->CoolBarEdit_ButtonMenuClick("ObjectType", 6, "All");
  w->CoolBarEdit_ButtonClick("CallsChain");
  std::vector<ctlGraphObj*> row;
  for (ctlGraphObj* b : TheGraph().Boxes())
    if (b != start && b->Top() > start->Top() + 2 * start->Height()) row.push_back(b);
  ASSERT_GE(row.size(), 3u);
  bool widths = false;
  for (std::size_t i = 0; i + 1 < row.size(); ++i) {
    EXPECT_FLOAT_EQ(row[i]->Left() - (row[i + 1]->Left() + row[i + 1]->Width()), 13 * 15)
        << row[i]->Tag() << " and " << row[i + 1]->Tag();
    widths = widths || row[i + 1]->Width() > row[i]->Width();
  }
  EXPECT_TRUE(widths) << "a wider box follows a narrower one";
  EXPECT_TRUE(out.errors.empty());
}

}  // namespace
