#include "views/trees/node_add.h"

#include "core/errors.h"

TreeNode* AddNewNode(KeyTree& tree, std::string_view relative, std::string_view key,
                     std::string_view text, std::string_view trace) {
  if (tree.Exists(key)) return nullptr;
  TreeNode* node = nullptr;
  Trap(trace, [&] { node = tree.Add(relative, key, text); });
  return node;
}
