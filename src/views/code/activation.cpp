/*
 * Turns an activated project-tree node into the objects it makes current, then plans the code
 * view, the dependency trees and the path line. ObjectKeyOfNode cuts a folder key down to its
 * module key. ObjectFromKey resolves a code path through the project's lookup and then through an
 * owner's MyVars. SelectionFromNode feeds a node through both and fills a NodeSelection according
 * to the found object's kind. PlanStructure and PlanDependencyPanes compare those current objects
 * with the code paths remembered from the last activation to decide whether what is on screen can
 * stay. CodePathLine computes the path line's text and its bold stretch.
 */
#include "views/code/activation.h"

#include <algorithm>

#include "core/clsModul.h"
#include "core/errors.h"
#include "model/clsControl.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "model/namespaces.h"
#include "views/code/codeview.h"
#include "views/trees/keytree.h"
#include "views/trees/modul_anzeige.h"
#include "views/trees/treekeys.h"

std::string ObjectKeyOfNode(std::string_view nodeKey) {
  // Only folder and group keys are cut, at the last dot, so "a.b.Public_Sub[]" becomes "a.b".
  if (treekeys::IsFolderOrGroupKey(nodeKey)) {
    const std::size_t dot = nodeKey.rfind('.');
    if (dot != std::string_view::npos) nodeKey = nodeKey.substr(0, dot);
  }
  return std::string(nodeKey);
}

namespace {

// The variable of owner's MyVars whose code path is key, or null.
clsVariable* MemberOf(clsCodeObject* owner, const std::string& key, std::string_view name) {
  clsCollection<clsVariable>* vars = owner ? owner->MyVars() : nullptr;
  // Modules are skipped even when they have MyVars: members are looked up only in procedures,
  // types and enumerations.
  if (!vars || owner->Kind() == ObjKind::Modul) return nullptr;
  // The lookup by name is tried first but accepted only when its path matches; otherwise every
  // variable is compared by code path.
  clsVariable* v = vars->Find(std::string(name));
  if (v && v->CodePath() == key) return v;
  for (clsVariable* m : vars->Values())
    if (m && m->CodePath() == key) return m;
  return nullptr;
}

}  // namespace

clsCodeObject* ObjectFromKey(const std::string& key, const std::string& ownerKey) {
  // Folder and group keys name no object, so they never reach the project lookup.
  if (key.empty() || treekeys::IsFolderOrGroupKey(key)) return nullptr;
  if (clsCodeObject* o = GetObjectFromCodePath(key)) return o;
  // A member of a procedure, type or enumeration: its owner's MyVars.
  const std::size_t dot = key.rfind('.');
  if (dot == std::string::npos) return nullptr;
  // For "moda.Prop.x" the name is "x" and the owner part is "moda.Prop".
  const std::string_view name = std::string_view(key).substr(dot + 1);
  // The owner the node stands under is tried before the guessed owners, so a same-named variable
  // of a Get and a Let resolves to the right one.
  if (!ownerKey.empty())
    if (clsVariable* v = MemberOf(GetObjectFromCodePath(ownerKey), key, name)) return v;
  const std::string owner = key.substr(0, dot);
  // The plain owner path comes first (type, enumeration, ordinary procedure), then "moda.Prop
  // [get]", "[let]" and "[set]" in that order.
  for (const char* suffix : {"", " [get]", " [let]", " [set]"})
    if (clsVariable* v = MemberOf(GetObjectFromCodePath(owner + suffix), key, name)) return v;
  return nullptr;
}

clsCodeObject* ObjectOfNode(const TreeNode& node) {
  const TreeNode* parent = node.Parent();
  // Top-level nodes hang under the invisible root, whose key names no owner, so they pass an empty
  // ownerKey.
  const bool owned = parent && parent != node.Tree().InvisibleRoot();
  return ObjectFromKey(ObjectKeyOfNode(node.Key()), owned ? parent->Key() : std::string());
}

NodeSelection SelectionFromNode(const TreeNode& node, clsProjekt* projekt, KeyTree& tree, const TreeLook& look) {
  const char* const trace = "pg_frmMain.Set_GlobalObjects_fromNode";
  NodeSelection sel;
  SelectedObjects& c = sel.Current;
  // Without a project nothing is looked up, and Object stays null.
  if (projekt) Trap(trace, [&] { c.Object = ObjectOfNode(node); });
  clsCodeObject* o = c.Object;
  // A null object is routed to the TypeLib case so that it falls through to the no-object path
  // below.
  switch (o ? o->Kind() : ObjKind::TypeLib) {
    case ObjKind::Modul:
      c.Modul = static_cast<clsModul*>(o);
      // The module's structure is built only while the node has no children, so later activations
      // do not add its folders again.
      if (node.Children() == 0) {
        clsModulAnzeige show;
        show.MyModul(c.Modul);
        show.Anzeigen_Struktur(tree, look);
      }
      return sel;
    case ObjKind::Prozedur:
      c.Prozedur = static_cast<clsProzedur*>(o);
      c.Modul = o->Modul();
      return sel;
    case ObjKind::Variable:
      c.Variable = static_cast<clsVariable*>(o);
      c.Modul = o->Modul();
      // Null for a module-level variable.
      c.Prozedur = c.Variable->Prozedur();
      return sel;
    case ObjKind::Type:
      c.Type = static_cast<clsType*>(o);
      c.Modul = o->Modul();
      return sel;
    case ObjKind::Enum:
      c.Enum = static_cast<clsEnum*>(o);
      c.Modul = o->Modul();
      return sel;
    case ObjKind::Control:
      c.Control = static_cast<clsControl*>(o);
      c.Modul = o->Modul();
      return sel;
    case ObjKind::TypeLib:
      if (o) return sel;  // a library: nothing more
      break;
  }
  // No object: the module of the key's first part, if any.
  sel.NoObject = true;
  if (projekt) {
    const std::string& key = node.Key();
    // The part before the first dot, e.g. "moda.Public_Sub[]" gives "moda"; a key without a dot is
    // used whole.
    Trap(trace, [&] { c.Modul = projekt->GetModuleFromCodePath(key.substr(0, key.find('.'))); });
  }
  sel.NoModule = c.Modul == nullptr;
  return sel;
}

// ---------------------------------------------------------------------------
// The code view

namespace {

// A null object never matches, so a null current object never counts as already shown.
bool Is(const std::string& path, const clsCodeObject* o) { return o && path == o->CodePath(); }

// The module view of m, unless the last activation showed m itself or the
// same object (o, declared in m's declarations section) again.
void ModuleViewUnlessShown(StructurePlan& plan, clsModul* m, const clsCodeObject* o, const LastCodePaths& last) {
  if (!m) return;
  plan.Modul = m;
  // Modul is set even when View stays Keep, so callers still know the module.
  if (!Is(last.LastObjectCodePath, m) && !Is(last.LastObjectCodePath, o)) plan.View = CodeViewChoice::Module;
}

// The procedure view of p, unless the last activation showed p or one of
// its variables.
void ProcedureViewUnlessShown(StructurePlan& plan, clsProzedur* p, const LastCodePaths& last) {
  if (!p) return;
  plan.Prozedur = p;
  plan.Modul = p->Modul();
  // Checking the last procedure path as well keeps the view when the last activation showed one of
  // p's variables.
  if (!Is(last.LastObjectCodePath, p) && !Is(last.LastProzedurCodePath, p)) plan.View = CodeViewChoice::Procedure;
}

}  // namespace

StructurePlan PlanStructure(const SelectedObjects& c, const LastCodePaths& last) {
  StructurePlan plan;
  clsCodeObject* o = c.Object;
  // Nothing current: View stays Keep, and nothing is set or marked.
  if (!o) return plan;
  switch (o->Kind()) {
    case ObjKind::Modul:
      ModuleViewUnlessShown(plan, c.Modul, o, last);
      break;
    case ObjKind::Prozedur: {
      auto* p = static_cast<clsProzedur*>(o);
      if (LivesInDeclarations(*p)) {
        // It lives in the declarations section: always built again.
        plan.View = CodeViewChoice::Module;
        plan.Modul = c.Modul;
        plan.Prozedur = p;
      } else {
        ProcedureViewUnlessShown(plan, p, last);
      }
      // SelectionFromNode set c.Prozedur to this same procedure.
      plan.MarkName = c.Prozedur;
      break;
    }
    case ObjKind::Type:
    case ObjKind::Enum:
      // A type or enumeration without a module leaves the plan empty.
      if (!c.Modul) break;
      ModuleViewUnlessShown(plan, c.Modul, o, last);
      plan.MarkName = o;
      break;
    case ObjKind::Variable: {
      auto* v = static_cast<clsVariable*>(o);
      if (v->Prozedur()) {
        // Uses the current procedure, which SelectionFromNode took from the variable itself.
        ProcedureViewUnlessShown(plan, c.Prozedur, last);
      } else {
        if (v->myLibrary()) break;  // a library's variable has no view of its own
        ModuleViewUnlessShown(plan, v->Modul(), v, last);
      }
      plan.MarkUsesOf = v;
      // Null for a module variable.
      plan.MarkUsesCaller = c.Prozedur;
      plan.MarkName = v;
      break;
    }
    case ObjKind::TypeLib:
      plan.View = CodeViewChoice::Library;
      break;
    case ObjKind::Control:
      // A control changes no view and marks nothing.
      break;
  }
  return plan;
}

// ---------------------------------------------------------------------------
// The dependency trees

PaneFill PlanDependencyPanes(const SelectedObjects& c, const LastCodePaths& last) {
  clsCodeObject* o = c.Object;
  if (!o) return PaneFill::Clear;
  if (o->Kind() == ObjKind::Variable) {
    // A local is compared against the last procedure, so moving between locals of one procedure
    // keeps both trees.
    if (clsProzedur* p = static_cast<clsVariable*>(o)->Prozedur())
      return Is(last.LastProzedurCodePath, p) ? PaneFill::Keep : PaneFill::Refill;
  }
  return Is(last.LastObjectCodePath, o) ? PaneFill::Keep : PaneFill::Refill;
}

// ---------------------------------------------------------------------------
// The path line

PathLine CodePathLine(const clsCodeObject* o) {
  PathLine line;
  if (!o) return line;
  if (o->Kind() == ObjKind::Modul) {
    line.Text = static_cast<const clsModul*>(o)->FullPath;
    const std::size_t slash = line.Text.find_last_of("/\\");
    // For "src/moda.bas" the last slash is at 3, so bold starts at 4 and runs 8 characters
    // ("moda.bas").
    line.BoldStart = slash == std::string::npos ? 0 : static_cast<long>(slash + 1);
    line.BoldLength = static_cast<long>(line.Text.size()) - line.BoldStart;
    return line;
  }
  line.Text = o->CodePathOrg();
  const long length = static_cast<long>(line.Text.size());
  // The name is taken to end the original code path.
  long start = length - static_cast<long>(o->MyName().size());
  long bold = static_cast<long>(o->MyName().size());
  // The kind's suffix belongs to the name: " [Get]" and kin, " [Type]",
  // " [Enum]".
  long suffix = 0;
  // 6 is the length of " [Get]", " [Let]" or " [Set]".
  if (o->Kind() == ObjKind::Prozedur && static_cast<const clsProzedur*>(o)->IsProperty()) suffix = 6;
  // 7 is the length of " [Type]" or " [Enum]".
  if (o->Kind() == ObjKind::Type || o->Kind() == ObjKind::Enum) suffix = 7;
  start -= suffix;
  bold += suffix;
  // The start is clipped when name plus suffix is longer than the text: text 5, name 4, suffix 6
  // gives start -5 and bold 10, which become 0 and 5.
  if (start < 0) {
    bold += start;
    start = 0;
  }
  line.BoldStart = start;
  // Bold is kept between 0 and the rest of the text after the start.
  line.BoldLength = std::max(0L, std::min(bold, length - start));
  return line;
}
