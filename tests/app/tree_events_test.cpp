// The tree events of the main window on the browse fixture: presses
// (the drag node), clicks, right clicks, keys, check boxes.
#include "app/browse_fixture.h"
#include "views/trees/drag_node.h"

namespace {

using TreeEvents = Browse;

TEST_F(TreeEvents, APressInAnyOfTheThreeTreesRecordsTheNodeUnderThePointer) {
  ExpandProjektNode("module[]");
  Settle();
  ClickNode(w->BaumProjekt, "moda", Qt::RightButton);
  EXPECT_EQ(gDragNode.Tree(), &gTrees.BaumProjekt);
  EXPECT_EQ(gDragNode.Key(), "moda");
  // A press off the nodes empties it.
  ClickNode(w->BaumProjekt, "");
  EXPECT_TRUE(gDragNode.Empty());
}

}  // namespace
