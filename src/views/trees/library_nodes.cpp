/*
 * Builds the nodes a type library shows in the project tree and in the dependency trees, and the
 * texts and pictures that stand for it elsewhere. Each builder adds nodes with AddNewNode and
 * applies a node's settings through OnNode with the builder's trace text. The work for each item
 * runs inside its own Trap call with that trace.
 */
#include "views/trees/library_nodes.h"

#include "core/clsModul.h"
#include "core/errors.h"
#include "core/text1252.h"
#include "model/clsCall.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsTypeLib.h"
#include "model/clsVariable.h"
#include "views/trees/dep_place.h"
#include "views/trees/images.h"
#include "views/trees/keytree.h"
#include "views/trees/modul_anzeige.h"
#include "views/trees/node_add.h"
#include "views/trees/treekeys.h"

namespace {

// The picture of a library node: a component's own picture when the image
// list holds one under its TypeLibID, "Library" for a reference, else none.
std::string_view LibraryPicture(const clsTypeLib& lib) {
  // A component's TypeLibID is used as the image key only when ImageList1_Exist finds it;
  // otherwise the empty key makes SetImage clear the picture.
  if (lib.LibTyp == "component") return ImageList1_Exist(lib.TypeLibID) ? std::string_view(lib.TypeLibID) : "";
  if (lib.LibTyp == "reference") return "Library";
  return "";
}

// The library's node in the project tree, when it is missing; objectPicture
// gives a component without a picture of its own the picture "object".
void LibraryNode(clsTypeLib& lib, KeyTree& tree, std::string_view trace, bool objectPicture) {
  // The parent is the group node keyed from LibTyp, so that group is expected to be in the tree
  // already; the new node is keyed by MyName and shows myNameOrg.
  TreeNode* n = AddNewNode(tree, treekeys::GroupKey(lib.LibTyp), lib.MyName(), lib.myNameOrg(), trace);
  OnNode(n, trace, [&](TreeNode& node) {
    node.SetSorted(true);
    std::string_view picture = LibraryPicture(lib);
    // The fallback "object" applies only to a component without its own picture; a reference keeps
    // "Library".
    if (picture.empty() && objectPicture && lib.LibTyp == "component") picture = "object";
    node.SetImage(picture);
  });
}

// The enumerations or the types of a library under their folder, each with
// its members.
template <class T>
void MemberFolder(clsTypeLib& lib, KeyTree& tree, clsCollection<T>& items, const std::string& folderKey,
                  const char* text, const char* picture, std::string_view trace) {
  // The folder hangs under the library node that LibraryNode has just placed under the key MyName.
  OnNode(AddNewNode(tree, lib.MyName(), folderKey, text, trace), trace,
         [&](TreeNode& n) { n.SetImage(picture); });
  items.ForEach([&](T* item) {
    if (!item) return;
    Trap(trace, [&] {
      OnNode(AddNewNode(tree, folderKey, item->CodePath(), item->myNameOrg(), trace), trace,
             [&](TreeNode& n) { n.SetImage(item->GetImageKey()); });
      item->MyVars()->ForEach([&](clsVariable* v) {
        if (!v) return;
        // Members are keyed by their CodePath under the item's CodePath, so the item's node is
        // added before its variables.
        OnNode(AddNewNode(tree, item->CodePath(), v->CodePath(), v->myNameOrg(), trace), trace,
               [&](TreeNode& n) { n.SetImage(v->GetImageKey()); });
      });
    });
  });
}

}  // namespace

void Anzeigen_Function(clsTypeLib& lib, KeyTree& tree, const TreeLook& look) {
  constexpr std::string_view trace = "clsTypeLib: Anzeigen_Function";
  LibraryNode(lib, tree, trace, false);
  // Each coclass goes through one clsModulAnzeige in a fixed order: the module node, then each
  // group folder before its items.
  lib.myCoClasses()->ForEach([&](clsModul* m) {
    if (!m) return;
    Trap(trace, [&] {
      clsModulAnzeige a;
      a.MyModul(m);
      a.Anzeigen(tree);
      a.Anzeigen_PropertyGruppen(tree, look);
      a.Anzeigen_Property(tree, look);
      a.Anzeigen_FunctionGruppen(tree, look);
      a.Anzeigen_Function(tree, look);
      a.Anzeigen_SubGruppen(tree, look);
      a.Anzeigen_Sub(tree, look);
    });
  });
}

void Anzeigen_Enum(clsTypeLib& lib, KeyTree& tree) {
  constexpr std::string_view trace = "clsTypeLib: Anzeigen_Enum";
  LibraryNode(lib, tree, trace, true);
  // The only caller that passes true for objectPicture.
  MemberFolder(lib, tree, *lib.myEnums(), treekeys::LibraryEnumFolderKey(lib.CodePath()), "Enum...", "enum", trace);
}

void Anzeigen_Type(clsTypeLib& lib, KeyTree& tree) {
  constexpr std::string_view trace = "clsTypeLib: Anzeigen_Type";
  LibraryNode(lib, tree, trace, false);
  MemberFolder(lib, tree, *lib.myTypes(), treekeys::LibraryTypeFolderKey(lib.CodePath()), "Type...", "type", trace);
}

void PlaceLibrary(clsTypeLib& lib, KeyTree& tree, DepView& view) {
  constexpr std::string_view trace = "clsTypeLib: Anzeigen_InBaum";
  const std::string group = treekeys::GroupKey(lib.LibTyp);
  // The kind folder sits at the root level (empty relative), showing LibTyp in upper case, bold,
  // sorted and expanded, with closed and open folder pictures.
  OnNode(AddNewNode(tree, {}, group, UCase(lib.LibTyp), trace), trace, [](TreeNode& n) {
    n.SetImage("OrdnerZu");
    n.SetExpandedImage("OrdnerAuf");
    n.SetSorted(true);
    n.SetBold(true);
    n.SetExpanded(true);
  });
  OnNode(AddNewNode(tree, group, lib.CodePath(), lib.myNameOrg(), trace), trace, [&](TreeNode& n) {
    n.SetImage(LibraryPicture(lib));
    // Checked may be null; the node is expanded only when it is set and holds at least one entry.
    n.SetExpanded(view.Checked && view.Checked->Count() > 0);
  });
}

void Anzeigen_UsedBy(clsTypeLib& lib, DepView& view, bool expand) {
  constexpr std::string_view trace = "clsTypeLib: Anzeigen_UsedBy";
  KeyTree& tree = view.BaumCalledBy;
  // Shared by both loops, so every module is placed and optionally expanded the same way.
  auto placeModule = [&](clsModul& m) {
    Anzeigen_InBaum(m, tree, view);
    if (expand) ExpandNode(tree, m.CodePath());
  };
  for (clsModul* m : lib.Ref_Forms()->Values())
    Trap(trace, [&] {
      if (m) placeModule(*m);
    });
  for (clsCall* rec : lib.UsedByAll()->Values()) {
    Trap(trace, [&] {
      // Null records and calls of any other type than Use are skipped.
      if (!rec || rec->CallType() != calltype::Use) return;
      if (clsProzedur* p = rec->CallProcedure()) {
        // The procedure's module is placed before the procedure itself.
        if (p->Modul()) placeModule(*p->Modul());
        Anzeigen_InBaum(*p, tree, view);
      } else if (clsModul* m = rec->CallModule()) {
        placeModule(*m);
      }
    });
  }
}

// For example, an entry "E" and a path "P" give "E\r\n\r\nP".
std::string LibraryCodeText(const clsTypeLib& lib) { return lib.ProjektEintrag + "\r\n\r\n" + lib.InprocServer32; }

std::string_view Get_Picture(const clsTypeLib& lib) {
  // Unlike LibraryPicture, a component falls back to "control", and every other kind gets
  // "Library".
  if (lib.LibTyp == "component") return ImageList1_Exist(lib.TypeLibID) ? std::string_view(lib.TypeLibID) : "control";
  return "Library";
}

// Both arguments are ignored.
long Get_Icon(const clsTypeLib&, int) { return 0; }
