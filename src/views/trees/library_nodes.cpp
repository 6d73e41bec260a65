#include "views/trees/library_nodes.h"

#include "core/clsModul.h"
#include "core/errors.h"
#include "core/text1252.h"
#include "model/clsCall.h"
#include "model/clsProzedur.h"
#include "model/clsTypeLib.h"
#include "views/trees/dep_place.h"
#include "views/trees/images.h"
#include "views/trees/keytree.h"
#include "views/trees/treekeys.h"

namespace {

// The picture of a library node: a component's own picture when the image
// list holds one under its TypeLibID, "Library" for a reference, else none.
std::string_view LibraryPicture(const clsTypeLib& lib) {
  if (lib.LibTyp == "component") return ImageList1_Exist(lib.TypeLibID) ? std::string_view(lib.TypeLibID) : "";
  if (lib.LibTyp == "reference") return "Library";
  return "";
}

}  // namespace

void PlaceLibrary(clsTypeLib& lib, KeyTree& tree, DepView& view) {
  constexpr std::string_view trace = "clsTypeLib: Anzeigen_InBaum";
  const std::string group = treekeys::GroupKey(lib.LibTyp);
  if (!tree.Exists(group)) {
    Trap(trace, [&] {
      TreeNode* n = tree.Add({}, group, UCase(lib.LibTyp));
      n->SetImage("OrdnerZu");
      n->SetExpandedImage("OrdnerAuf");
      n->SetSorted(true);
      n->SetBold(true);
      n->SetExpanded(true);
    });
  }
  if (!tree.Exists(lib.CodePath())) {
    Trap(trace, [&] {
      TreeNode* n = tree.Add(group, lib.CodePath(), lib.myNameOrg());
      n->SetImage(LibraryPicture(lib));
      n->SetExpanded(view.Checked && view.Checked->Count() > 0);
    });
  }
}

void Anzeigen_UsedBy(clsTypeLib& lib, DepView& view, bool expand) {
  constexpr std::string_view trace = "clsTypeLib: Anzeigen_UsedBy";
  KeyTree& tree = view.BaumCalledBy;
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
      if (!rec || rec->CallType() != calltype::Use) return;
      if (clsProzedur* p = rec->CallProcedure()) {
        if (p->Modul()) placeModule(*p->Modul());
        Anzeigen_InBaum(*p, tree, view);
      } else if (clsModul* m = rec->CallModule()) {
        placeModule(*m);
      }
    });
  }
}
