/*
 * Adds the variable-level nodes of the project tree. Both public entry points feed one template
 * that walks an owner's MyVars and hangs each variable under the owner's CodePath node. The
 * picture comes from a caller-supplied function, so procedures and types differ only in trace text
 * and picture rule.
 */
#include "views/trees/members.h"

#include <string_view>

#include "core/clsModul.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "views/trees/node_add.h"

namespace {

template <class ImageOf>
void AddVariables(clsCodeObject& owner, KeyTree& tree, std::string_view trace, ImageOf&& imageOf) {
  clsCollection<clsVariable>* vars = owner.MyVars();
  // An owner without a variable collection adds nothing.
  if (!vars) return;
  const std::string& parent = owner.CodePath();
  vars->ForEach([&](clsVariable* v) {
    if (!v) return;
    TreeNode* n = AddNewNode(tree, parent, v->CodePath(), v->myNameOrg(), trace);
    // OnNode skips a null node, so a variable whose key already existed keeps its picture on a
    // rebuild.
    OnNode(n, trace, [&](TreeNode& node) { node.SetImage(imageOf(*v)); });
  });
}

}  // namespace

void Anzeigen_Variablen(clsProzedur& prozedur, KeyTree& tree, const TreeLook& look) {
  // When the look hides procedure variables nothing is added, but nodes already in the tree are
  // not removed.
  if (!look.ProcVarsInTreeView) return;
  AddVariables(prozedur, tree, "clsPozedur: Anzeigen_Variablen", [](const clsVariable& v) {
    return v.Zugriff() == "argument" ? "argument" : v.IsConst() ? "const" : "variable";
  });
}

void Anzeigen_Elemente(clsTypeBase& owner, KeyTree& tree) {
  const char* trace = owner.Kind() == ObjKind::Enum ? "clsEnum: Anzeigen_Elemente" : "clsType: Anzeigen_Elemente";
  AddVariables(owner, tree, trace, [](const clsVariable&) { return "variable"; });
}
