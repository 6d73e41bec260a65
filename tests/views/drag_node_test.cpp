// The drag node: a tree and a key, safe against the node's removal.
#include <gtest/gtest.h>

#include "views/trees/drag_node.h"
#include "views/trees/keytree.h"

TEST(DragNode, RemembersTreeAndKeyAndFindsTheNodeOnlyWhileItIsThere) {
  KeyTree tree("BaumCalls");
  TreeNode* p = tree.Add("", "module[]", "MODULE");
  tree.Add("module[]", "main.go", "Go");
  TreeNodeRef ref;
  EXPECT_TRUE(ref.Empty());
  EXPECT_EQ(ref.Node(), nullptr);

  ref.Set(tree, tree.Node("main.go"));
  EXPECT_FALSE(ref.Empty());
  EXPECT_EQ(ref.Tree(), &tree);
  EXPECT_EQ(ref.Key(), "main.go");
  EXPECT_EQ(ref.Node(), tree.Node("main.go"));

  // The tree is refilled: the old node is gone, a new one has the key.
  tree.Remove(p);
  EXPECT_EQ(ref.Node(), nullptr);
  EXPECT_EQ(ref.Key(), "main.go") << "the key stays readable";
  tree.Add("", "module[]", "MODULE");
  TreeNode* again = tree.Add("module[]", "main.go", "Go");
  EXPECT_EQ(ref.Node(), again);
  tree.Clear();
  EXPECT_EQ(ref.Node(), nullptr);

  // A press off the nodes empties it.
  ref.Set(tree, nullptr);
  EXPECT_TRUE(ref.Empty());
  EXPECT_EQ(ref.Key(), "");
}
