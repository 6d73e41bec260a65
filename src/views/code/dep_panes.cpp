#include "views/code/dep_panes.h"

#include <string>

#include "core/clsModul.h"
#include "core/errors.h"
#include "model/clsProzedur.h"
#include "model/clsTypeLib.h"
#include "model/clsVariable.h"
#include "views/trees/dep_listings.h"
#include "views/trees/dep_place.h"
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

// The listing of the current object for one pane, by its class; false
// when its class lists nothing there (whatever the kind).
bool ListPane(DepView& view, KeyTree& tree, clsCodeObject& obj, const PaneRequest& req, bool calls, bool maybe) {
  const Listing listing = calls ? CallsListing(maybe) : CalledByListing(maybe);
  switch (obj.Kind()) {
    case ObjKind::Modul:
      if (req.modul) listing(*req.modul, view, true);
      Collapse_Module(tree);
      return true;
    case ObjKind::TypeLib:
      if (calls) listing(obj, view, true);
      else Anzeigen_UsedBy(obj, view, true);
      return true;
    case ObjKind::Variable:
      // A module variable calls nothing.
      if (calls && &obj == Lister(&obj)) return false;
      listing(*Lister(&obj), view, true);
      return true;
    case ObjKind::Enum:
    case ObjKind::Control:
      if (calls) return false;
      listing(obj, view, true);
      return true;
    case ObjKind::Prozedur:
    case ObjKind::Type: listing(obj, view, true); return true;
  }
  return false;
}

// One pane: clear, the listing of the current object (of the other kind
// when it is new and the asked kind lists nothing), then the root level
// sorted. Answers the kind shown.
bool FillPane(DepView& view, KeyTree& tree, const PaneRequest& req, bool clear, bool calls, const char* trace) {
  bool maybe = calls ? req.callsMaybe : req.calledByMaybe;
  if (clear) Trap(trace, [&] { tree.Clear(); });
  Trap(trace, [&] {
    clsCodeObject* obj = req.object;
    if (!obj) return;
    const long before = tree.Count();
    if (!ListPane(view, tree, *obj, req, calls, maybe)) return;
    // (A library's users are one list, whatever the kind.)
    const bool oneList = !calls && obj->Kind() == ObjKind::TypeLib;
    if (!req.otherKindWhenEmpty || oneList || tree.Count() != before) return;
    ListPane(view, tree, *obj, req, calls, !maybe);
    if (tree.Count() != before) maybe = !maybe;
  });
  Trap(trace, [&] { tree.SetSorted(true); });
  return maybe;
}

}  // namespace

bool Show_Dependencies_AllCalledBy(DepView& view, const PaneRequest& req, bool clear) {
  return FillPane(view, view.BaumCalledBy, req, clear, false, "frmMain: Show_Dependencies_AllCalledBy");
}

bool Show_Dependencies_AllCalls(DepView& view, const PaneRequest& req, bool clear) {
  return FillPane(view, view.BaumCalls, req, clear, true, "frmMain: Show_Dependencies_AllCalls");
}

void Show_Dependencies_Group(DepView& view, const clsCollection<clsCodeObject>& checked, const PaneRequest& modes,
                             bool calledBy, bool calls) {
  constexpr const char* trace = "frmMain: Show_Dependencies_Group";
  if (calledBy) Trap(trace, [&] { view.BaumCalledBy.Clear(); });
  if (calls) Trap(trace, [&] { view.BaumCalls.Clear(); });
  checked.ForEach([&](clsCodeObject* obj) {
    Trap(trace, [&] {
      if (!obj || obj->Kind() == ObjKind::TypeLib) return;
      if (calledBy) CalledByListing(modes.calledByMaybe)(*obj, view, false);
      if (calls) CallsListing(modes.callsMaybe)(*obj, view, false);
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

namespace {

// Listings tried in two trees of their own, each stopping at its first
// node, with their errors counted instead of reported.
class Trial {
 public:
  explicit Trial(const DepView& shown) {
    view_.Projekt = shown.Projekt;
    view_.Checked = shown.Checked;
    view_.Look = shown.Look;
    view_.StopAtFirstNode = true;
  }
  // Whether list, run on the trial's view, leaves the tree of its pane
  // (BaumCalls for calls, else BaumCalledBy) holding a node.
  template <class List>
  bool Lists(bool calls, List&& list) {
    KeyTree& tree = calls ? calls_ : calledBy_;
    const ErrorCapture quiet;
    Trap("frmMain: Activate_Dependencies_ColorPoints", [&] {
      tree.Clear();
      list(view_, tree);
    });
    return tree.Count() > 0;
  }

 private:
  KeyTree calls_{"BaumCalls"}, calledBy_{"BaumCalledBy"};
  DepView view_{calls_, calledBy_};
};

// The four kinds, each asked of lists(calls, maybe).
template <class Lists>
PaneKinds EachKind(Lists&& lists) {
  PaneKinds k;
  k.CalledByMaybe = lists(false, true);
  k.CallsMaybe = lists(true, true);
  k.CalledByReally = lists(false, false);
  k.CallsReally = lists(true, false);
  return k;
}

}  // namespace

PaneKinds ListedKinds(const DepView& view, const PaneRequest& req) {
  if (!req.object) return {};
  Trial trial(view);
  return EachKind([&](bool calls, bool maybe) {
    return trial.Lists(calls, [&](DepView& v, KeyTree& tree) { ListPane(v, tree, *req.object, req, calls, maybe); });
  });
}

PaneKinds ListedKinds(const DepView& view, const clsCollection<clsCodeObject>& checked) {
  Trial trial(view);
  return EachKind([&](bool calls, bool maybe) {
    return trial.Lists(calls, [&](DepView& v, KeyTree& tree) {
      PaneRequest modes;
      modes.calledByMaybe = modes.callsMaybe = maybe;
      Show_Dependencies_Group(v, checked, modes, !calls, calls);
      (void)tree;
    });
  });
}

void Show_Properties(clsCodeObject& obj, PropertyGrid& grid, const clsText& texts) {
  if (obj.Kind() == ObjKind::TypeLib)
    Trap("clsTypeLib: Activate_Dependencies_ColorPoints", [&] {
      for (clsModul* m : static_cast<clsTypeLib&>(obj).myCoClasses()->Values())
        if (m) Anzeigen_Eigenschaften(*m, grid, texts);
    });
  Anzeigen_Eigenschaften(obj, grid, texts);
}
