/*
 * Wraps KeyTree::AddIfNew in a trap, so a failing add is reported under the caller's trace and
 * yields null.
 */
#include "views/trees/node_add.h"

#include "core/errors.h"

TreeNode* AddNewNode(KeyTree& tree, std::string_view relative, std::string_view key,
                     std::string_view text, std::string_view trace) {
  TreeNode* node = nullptr;
  Trap(trace, [&] { node = tree.AddIfNew(relative, key, text); });
  return node;
}
