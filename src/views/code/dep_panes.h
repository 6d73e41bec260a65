#pragma once
// The dependency panes: which listing fills BaumCalledBy and BaumCalls for
// the current object, in real or maybe mode, or for all objects ticked in
// the project tree at once; and the collapsing of the module nodes after a
// module's listing.
#include "core/codeobject.h"
#include "core/collection.h"

#include "views/trees/color_points.h"

class DepView;
class KeyTree;
class clsText;
struct PropertyGrid;

// What the panes are asked for: the current object and its module, and
// the modes of the two trees (false: real calls, true: maybe calls).
struct PaneRequest {
  clsCodeObject* object = nullptr;
  clsModul* modul = nullptr;
  bool callsMaybe = false;
  bool calledByMaybe = false;
  // The object is new to the panes: a tree whose kind lists nothing for it
  // while the other kind lists something shows the other kind, so an
  // empty tree never hides real callers behind a maybe choice made for
  // another object (or the other way round).
  bool otherKindWhenEmpty = false;
};

// Fills BaumCalledBy for the current object (emptied first when clear):
// a local or an argument lists its procedure's callers; a module lists
// its whole module's callers and collapses its module nodes; a library its
// users. The root level is sorted afterwards. Answers the kind the tree
// shows now (true: maybe calls), which differs from the request's only by
// otherKindWhenEmpty.
bool Show_Dependencies_AllCalledBy(DepView& view, const PaneRequest& req, bool clear);
// The same for BaumCalls: a module variable, an enumeration and a control
// list nothing.
bool Show_Dependencies_AllCalls(DepView& view, const PaneRequest& req, bool clear);
// Both trees emptied, then filled with the callers and the callees of every
// ticked object in the order they were ticked (a local is asked itself; a
// library adds nothing). Nothing is sorted or collapsed. With calledBy or
// calls false, that tree is left as it is (a toolbar switches one tree).
void Show_Dependencies_Group(DepView& view, const clsCollection<clsCodeObject>& checked, const PaneRequest& modes,
                             bool calledBy = true, bool calls = true);
// Collapses every module node under the kind folders "module[]", "form[]",
// "class[]" and "usercontrol[]"; the kind folders keep their state.
void Collapse_Module(KeyTree& tree);

// The colour points: which kinds of each tree list something. A kind is
// true exactly when the pane, filled with that kind, would not be empty:
// each listing is tried as the pane would run it, in two trees of the
// trial's own (view's trees are not touched; its project, ticked objects
// and look are used), and stops at its first node. A trial reports no
// error: the fill that shows a tree reports its own.
//   ListedKinds(view, req): the panes of the current object
//     (Show_Dependencies_AllCalledBy / AllCalls, whatever kind the switches
//     hold);
//   ListedKinds(view, checked): the ticked objects' display.
PaneKinds ListedKinds(const DepView& view, const PaneRequest& req);
PaneKinds ListedKinds(const DepView& view, const clsCollection<clsCodeObject>& checked);

// The properties grid of a selected object: its rows (a library's classes
// first, each in turn, so that its last class's rows stand; the library
// itself adds none).
void Show_Properties(clsCodeObject& obj, PropertyGrid& grid, const clsText& texts);
