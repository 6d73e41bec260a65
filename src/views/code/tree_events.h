#pragma once
// What the tree events decide, worked out without a window: which
// project-tree nodes a click leaves alone, the clipboard text of the two
// dependency trees, and the check-box rules of the project tree (the
// parent and grandparent follow a checked node; a library passes its
// state on to its classes, types and enumerations; the checked set).
// The handlers of the main window (app/tree_events.cpp) call these.
#include <string>
#include <string_view>
#include <vector>

#include "core/collection.h"

class KeyTree;
class TreeNode;
class clsCodeObject;
class clsTypeLib;

// Group and folder nodes, which a click activates nothing for: every key
// that ends in "[]" ("module[]", "moda.Public_Sub[]"). A bare kind such as
// "module" or "form" is the key of a module of that name.
bool IsPassiveNodeKey(std::string_view key);

// The text Ctrl+C puts on the clipboard: "Called by:", an empty line, the
// keys of calledBy's nodes that have a parent and are no folders (in the
// order the tree holds them), an empty line, "Calls:", an empty line and
// those of calls; every line ends in CR LF.
std::string DependencyTreesText(const KeyTree& calledBy, const KeyTree& calls);

// After node's check box changed: its parent becomes checked when every
// child of it is checked, unchecked otherwise, and the grandparent takes
// the parent's new state. Nothing further up, and no child of node, is
// touched. Changes raise no check event.
void PropagateCheck(TreeNode& node);

// The project-tree keys that take a library node's check state, in order:
// its classes, its types, its " type []" folder, its enumerations, its
// " enum []" folder.
std::vector<std::string> LibraryCheckKeys(clsTypeLib& lib);

// Enters obj into the checked set (keyed by its CodePath, once) or takes
// it out; nothing for a null object.
void ToggleChecked(clsCollection<clsCodeObject>& checked, clsCodeObject* obj, bool on);
