// The main window's dependency panes, properties grid and colour points:
// the shell's side of the headless views (views/trees, views/code). These
// entry points read the program's globals (the current objects, the
// really/maybe switches, the ticked objects, the settings) and hand them
// to the headless operations, which fill the keyed trees (gTrees) that the
// tree views show.
#include <QTableWidget>

#include "app/frmMain.h"
#include "app/menus.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "core/clsModul.h"
#include "core/clsText.h"
#include "core/outside.h"
#include "model/clsProjekt.h"
#include "model/clsVariable.h"
#include "model/namespaces.h"
#include "views/code/current_objects.h"
#include "views/code/dep_panes.h"
#include "views/qt/color_point_buttons.h"
#include "views/qt/grid_view.h"
#include "views/qt/keytree_view.h"
#include "views/trees/dep_place.h"
#include "views/trees/main_trees.h"

namespace {

// The dependency view over the main window's trees; its folder keys stay
// between fills (they follow the model's names by themselves).
DepView& MainDepView() {
  static DepView view(gTrees.BaumCalls, gTrees.BaumCalledBy);
  view.Projekt = gProjekt;
  view.Checked = &gCheckedObjects;
  view.Look = CurrentTreeLook();
  return view;
}

PaneRequest CurrentPanes() {
  PaneRequest r;
  r.object = gCurrentObject;
  r.modul = gCurrentModul;
  r.callsMaybe = gCallsMayBe != 0;
  r.calledByMaybe = gCalledByMayBe != 0;
  return r;
}

// The trees show the ticked objects' display (Show_Dependencies_Group)
// until they are filled for the current object or emptied: a toolbar then
// switches the kind of that display, and the colour points describe it.
bool gPanesShowTicked = false;

// A fill of the trees as one bulk update: the views show it as one reset.
template <class F>
void InBulk(std::initializer_list<KeyTree*> trees, F&& fill) {
  for (KeyTree* t : trees) t->BeginUpdate();
  fill();
  for (KeyTree* t : trees) t->EndUpdate();
}

}  // namespace

void Show_Dependencies_AllCalls(bool clear, bool newObject) {
  gPanesShowTicked = false;
  outside::YieldNow();
  PaneRequest r = CurrentPanes();
  r.otherKindWhenEmpty = newObject;
  bool maybe = r.callsMaybe;
  InBulk({&gTrees.BaumCalls}, [&] { maybe = Show_Dependencies_AllCalls(MainDepView(), r, clear); });
  if (gFrmMain && maybe != r.callsMaybe) gFrmMain->SetCallsKind(maybe);
}

void Show_Dependencies_AllCalledBy(bool clear, bool newObject) {
  gPanesShowTicked = false;
  outside::YieldNow();
  PaneRequest r = CurrentPanes();
  r.otherKindWhenEmpty = newObject;
  bool maybe = r.calledByMaybe;
  InBulk({&gTrees.BaumCalledBy}, [&] { maybe = Show_Dependencies_AllCalledBy(MainDepView(), r, clear); });
  if (gFrmMain && maybe != r.calledByMaybe) gFrmMain->SetCalledByKind(maybe);
}

void Show_Dependencies_Group() {
  gPanesShowTicked = true;
  InBulk({&gTrees.BaumCalledBy, &gTrees.BaumCalls},
         [&] { Show_Dependencies_Group(MainDepView(), gCheckedObjects, CurrentPanes()); });
  Show_ColorPoints();
}

void Refill_Dependencies_Tree(bool calls) {
  if (!gPanesShowTicked) {
    if (calls) Show_Dependencies_AllCalls(true);
    else Show_Dependencies_AllCalledBy(true);
    return;
  }
  KeyTree& tree = calls ? gTrees.BaumCalls : gTrees.BaumCalledBy;
  InBulk({&tree}, [&] { Show_Dependencies_Group(MainDepView(), gCheckedObjects, CurrentPanes(), !calls, calls); });
}

void Clear_Dependencies() {
  gPanesShowTicked = false;
  gTrees.BaumCalledBy.Clear();
  gTrees.BaumCalls.Clear();
}

void Show_ColorPoints() {
  if (!gFrmMain) return;
  ToolbarColorPoints buttons(*gFrmMain->ToolbarCalls, *gFrmMain->ToolbarCalledBy);
  SetColorPoints(buttons, gPanesShowTicked ? ListedKinds(MainDepView(), gCheckedObjects)
                                           : ListedKinds(MainDepView(), CurrentPanes()));
}

void Show_Properties(clsCodeObject& obj) {
  if (!gFrmMain) return;
  FlexGridView grid(*gFrmMain->MSFlexGrid1);
  Show_Properties(obj, grid, gText);
}

void Show_ColorPoints_And_Properties(clsCodeObject& obj) {
  Show_Properties(obj);
  Show_ColorPoints();
}

void frmMain::Set_LastObjects() { ::Set_LastObjects(*this, gCurrentObject, gCurrentProzedur); }

void frmMain::Delete_Last_CodePaths() { ::Delete_Last_CodePaths(*this); }
