#pragma once
// How the tree builders add a node: only after a test of its key, so that
// building again adds only what is missing and changes nothing that is
// there. A failed add (a missing parent) is reported once under the
// builder's trace; the builder skips the rest of that node and goes on.
#include <string_view>

#include "core/errors.h"
#include "views/trees/keytree.h"

// Adds the node unless its key exists. Returns the new node; null when the
// key existed (nothing changed) or when the add failed (reported with
// trace).
TreeNode* AddNewNode(KeyTree& tree, std::string_view relative, std::string_view key,
                     std::string_view text, std::string_view trace);

// Sets a property of a node a builder added (null: nothing to do); a
// failure is reported with trace and the builder goes on.
template <class F>
void OnNode(TreeNode* node, std::string_view trace, F&& set) {
  if (node) Trap(trace, [&] { set(*node); });
}
