#pragma once
// gDragNode: the tree node that was under the pointer at the last
// mouse-button press (any button) in one of the main window's three visible
// trees, BaumProjekt, BaumCalls or BaumCalledBy; empty when that press was
// not on a node. The press handlers of the trees set it (app/tree_events.cpp,
// before the view sees the press, so it is set before a drag can start);
// the call graph's drop handlers read it and place the object of the node's
// key on the canvas. Nothing else changes it.
//
// It remembers the tree and the node's key, never a node pointer: when the
// node goes (a dependency tree is refilled, the project is closed), Node()
// finds nothing, or the node that now carries the same key, which stands
// for the same object. Key() stays readable either way.
#include <string>

class KeyTree;
class TreeNode;

class TreeNodeRef {
 public:
  // The node's tree and key; an empty node empties the reference.
  void Set(const KeyTree& tree, const TreeNode* node);
  void Clear();

  bool Empty() const { return tree_ == nullptr; }
  // The tree it was pressed in (null when empty) and the node's key
  // ("" when empty).
  const KeyTree* Tree() const { return tree_; }
  const std::string& Key() const { return key_; }
  // The node with that key in that tree now; null when the reference is
  // empty or the tree no longer holds the key.
  TreeNode* Node() const;

 private:
  const KeyTree* tree_ = nullptr;
  std::string key_;
};

// The node under the pointer at the last press in BaumProjekt, BaumCalls
// or BaumCalledBy.
extern TreeNodeRef gDragNode;
