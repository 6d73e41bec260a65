#pragma once
// The dependency panes: which listing fills BaumCalledBy and BaumCalls for
// the current object, in real or maybe mode, or for all objects ticked in
// the project tree at once; and the collapsing of the module nodes after a
// module's listing.
#include "core/codeobject.h"
#include "core/collection.h"

class DepView;
class KeyTree;
class clsText;
struct ButtonStates;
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
// library adds nothing). Nothing is sorted or collapsed.
void Show_Dependencies_Group(DepView& view, const clsCollection<clsCodeObject>& checked, const PaneRequest& modes);
// Collapses every module node under the kind folders "module[]", "form[]",
// "class[]" and "usercontrol[]"; the kind folders keep their state.
void Collapse_Module(KeyTree& tree);

// The colour points and the properties grid of a selected object, as the
// selection shows them: all four buttons off, then the object's own rule
// (for an argument or a local, its procedure's), then the object's rows.
void Show_ColorPoints_And_Properties(clsCodeObject& obj, ButtonStates& buttons, PropertyGrid& grid,
                                     const clsText& texts);
