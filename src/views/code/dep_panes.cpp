#include "views/code/dep_panes.h"

#include <string>

#include "core/clsModul.h"
#include "core/errors.h"
#include "model/clsProzedur.h"
#include "model/clsVariable.h"
#include "views/trees/dep_listings.h"
#include "views/trees/dep_place.h"
#include "views/trees/color_points.h"
#include "views/trees/keytree.h"
#include "views/trees/properties.h"
#include "views/trees/treekeys.h"

namespace {

using Listing = void (*)(clsCodeObject&, DepView&, bool);

Listing CalledByListing(bool maybe) { return maybe ? Anzeigen_MayBe_CalledBy : Anzeigen_CalledBy; }
Listing CallsListing(bool maybe) { return maybe ? Anzeigen_MayBe_Calls : Anzeigen_Calls; }

// The object whose listing stands for obj: a local's or an argument's
// procedure, else obj itself.
clsCodeObject* Lister(clsCodeObject* obj) {
  if (obj && obj->Kind() == ObjKind::Variable)
    if (clsProzedur* p = static_cast<clsVariable*>(obj)->Prozedur()) return p;
  return obj;
}

// One pane: clear, the listing of the current object by its class, then
// the root level sorted.
void FillPane(DepView& view, KeyTree& tree, const PaneRequest& req, bool clear, bool calls, const char* trace) {
  if (clear) Trap(trace, [&] { tree.Clear(); });
  Trap(trace, [&] {
    clsCodeObject* obj = req.object;
    if (!obj) return;
    const Listing listing = calls ? CallsListing(req.callsMaybe) : CalledByListing(req.calledByMaybe);
    switch (obj->Kind()) {
      case ObjKind::Modul:
        if (req.modul) listing(*req.modul, view, true);
        Collapse_Module(tree);
        break;
      case ObjKind::TypeLib:
        if (calls) listing(*obj, view, true);
        else Anzeigen_UsedBy(*obj, view, true);
        break;
      case ObjKind::Variable:
        // A module variable calls nothing.
        if (calls && obj == Lister(obj)) break;
        listing(*Lister(obj), view, true);
        break;
      case ObjKind::Enum:
      case ObjKind::Control:
        if (!calls) listing(*obj, view, true);
        break;
      case ObjKind::Prozedur:
      case ObjKind::Type: listing(*obj, view, true); break;
    }
  });
  Trap(trace, [&] { tree.SetSorted(true); });
}

}  // namespace

void Show_Dependencies_AllCalledBy(DepView& view, const PaneRequest& req, bool clear) {
  FillPane(view, view.BaumCalledBy, req, clear, false, "frmMain: Show_Dependencies_AllCalledBy");
}

void Show_Dependencies_AllCalls(DepView& view, const PaneRequest& req, bool clear) {
  FillPane(view, view.BaumCalls, req, clear, true, "frmMain: Show_Dependencies_AllCalls");
}

void Show_Dependencies_Group(DepView& view, const clsCollection<clsCodeObject>& checked, const PaneRequest& modes) {
  constexpr const char* trace = "frmMain: Show_Dependencies_Group";
  Trap(trace, [&] { view.BaumCalledBy.Clear(); });
  Trap(trace, [&] { view.BaumCalls.Clear(); });
  checked.ForEach([&](clsCodeObject* obj) {
    Trap(trace, [&] {
      if (!obj || obj->Kind() == ObjKind::TypeLib) return;
      CalledByListing(modes.calledByMaybe)(*obj, view, false);
      CallsListing(modes.callsMaybe)(*obj, view, false);
    });
  });
}

void Collapse_Module(KeyTree& tree) {
  for (const char* kind : {"module", "form", "class", "usercontrol"}) {
    Trap("frmMain: Collapse_Module", [&] {
      TreeNode* group = tree.Find(treekeys::GroupKey(kind));
      if (!group) return;
      for (TreeNode* n = group->Child(); n; n = n->Next()) n->SetExpanded(false);
    });
  }
}

void Show_ColorPoints_And_Properties(clsCodeObject& obj, ButtonStates& buttons, PropertyGrid& grid,
                                     const clsText& texts) {
  Trap("frmMain: Activate_Dependencies_ColorPoints", [&] { Disable_ColorPoints(buttons); });
  Activate_Dependencies_ColorPoints(*Lister(&obj), buttons, &grid, &texts);
  Anzeigen_Eigenschaften(obj, grid, texts);
}
