/*
 * Stateless helpers that the main window's tree handlers call, working on KeyTree nodes and model
 * objects: they filter keys, build the clipboard text, carry check states up the tree, list a
 * library's dependent keys and keep the checked set.
 */
#include "views/code/tree_events.h"

#include "core/clsModul.h"
#include "model/clsType.h"
#include "model/clsTypeLib.h"
#include "views/trees/keytree.h"
#include "views/trees/treekeys.h"

namespace {

void KeysOf(const KeyTree& tree, std::string& out) {
  tree.ForEach([&](const TreeNode& n) {
    // Root nodes, whose parent is the invisible root, are skipped, and so are folder and group
    // keys; only nodes under a root are listed.
    if (n.Parent() && n.Parent() != n.Tree().InvisibleRoot() && !treekeys::IsFolderOrGroupKey(n.Key())) {
      out += n.Key();
      out += "\r\n";
    }
  });
}

}  // namespace

bool IsPassiveNodeKey(std::string_view key) { return treekeys::IsFolderOrGroupKey(key); }

std::string DependencyTreesText(const KeyTree& calledBy, const KeyTree& calls) {
  std::string text = "Called by:\r\n\r\n";
  KeysOf(calledBy, text);
  text += "\r\nCalls:\r\n\r\n";
  KeysOf(calls, text);
  return text;
}

void PropagateCheck(TreeNode& node) {
  TreeNode* parent = node.Parent();
  if (!parent || parent == node.Tree().InvisibleRoot()) return;
  bool all = true;
  // The loop stops at the first unchecked child; a parent with no children comes out checked.
  for (long i = 0; i < parent->Children() && all; ++i) all = parent->ChildAt(i)->Checked();
  parent->SetChecked(all);
  TreeNode* grand = parent->Parent();
  if (grand && grand != node.Tree().InvisibleRoot()) grand->SetChecked(all);
}

std::vector<std::string> LibraryCheckKeys(clsTypeLib& lib) {
  std::vector<std::string> keys;
  lib.myCoClasses()->ForEach([&](clsModul* m) { keys.push_back(m->CodePath()); });
  lib.myTypes()->ForEach([&](clsType* t) { keys.push_back(t->CodePath()); });
  keys.push_back(lib.CodePath() + " type []");
  lib.myEnums()->ForEach([&](clsEnum* e) { keys.push_back(e->CodePath()); });
  keys.push_back(lib.CodePath() + " enum []");
  return keys;
}

void ToggleChecked(clsCollection<clsCodeObject>& checked, clsCodeObject* obj, bool on) {
  if (!obj) return;
  const std::string& key = obj->CodePath();
  if (on) {
    // Contains guards both Add and Remove, so ticking a key twice, or unticking a key that is
    // absent, changes nothing.
    if (!checked.Contains(key)) checked.Add(key, obj);
  } else if (checked.Contains(key)) {
    checked.Remove(key);
  }
}
