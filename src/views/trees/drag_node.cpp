/*
 * Keeps the tree and key of a node rather than a pointer, and looks the node up again in its tree
 * on every Node() call.
 */
#include "views/trees/drag_node.h"

#include "views/trees/keytree.h"

TreeNodeRef gDragNode;

void TreeNodeRef::Set(const KeyTree& tree, const TreeNode* node) {
  if (!node) {
    Clear();
    return;
  }
  tree_ = &tree;
  key_ = node->Key();
}

void TreeNodeRef::Clear() {
  tree_ = nullptr;
  key_.clear();
}

TreeNode* TreeNodeRef::Node() const { return tree_ ? tree_->Find(key_) : nullptr; }
