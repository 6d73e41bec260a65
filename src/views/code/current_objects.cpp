/*
 * Keeps the current-object globals, copies them out to a SelectedObjects or back in from one, and
 * records or clears the code paths of the last activation in a LastCodePaths that the caller owns.
 */
#include "views/code/current_objects.h"

#include "core/codeobject.h"
#include "core/errors.h"
#include "model/clsProzedur.h"

clsCodeObject* gCurrentObject = nullptr;
clsModul* gCurrentModul = nullptr;
clsProzedur* gCurrentProzedur = nullptr;
clsVariable* gCurrentVariable = nullptr;
clsType* gCurrentType = nullptr;
clsEnum* gCurrentEnum = nullptr;
clsControl* gCurrentControl = nullptr;
// This pointer is not part of SelectedObjects, so neither SetCurrentObjects nor
// ClearCurrentObjects changes it.
clsCodeObject* gCalledObject = nullptr;

long gCallsMayBe = 0;
long gCalledByMayBe = 0;
std::string gCallsReadModul;

SelectedObjects CurrentObjectsNow() {
  return SelectedObjects{gCurrentObject, gCurrentModul, gCurrentProzedur, gCurrentVariable,
                         gCurrentType,   gCurrentEnum,  gCurrentControl};
}

void SetCurrentObjects(const SelectedObjects& c) {
  gCurrentObject = c.Object;
  gCurrentModul = c.Modul;
  gCurrentProzedur = c.Prozedur;
  gCurrentVariable = c.Variable;
  gCurrentType = c.Type;
  gCurrentEnum = c.Enum;
  gCurrentControl = c.Control;
}

void ClearCurrentObjects() { SetCurrentObjects(SelectedObjects{}); }

void Set_LastObjects(LastCodePaths& last, const clsCodeObject* object, const clsProzedur* prozedur) {
  // Each path is set in its own Trap, so an error while reading the object's path still lets the
  // procedure's path be recorded.
  Trap("pg_frmMain.Set_LastObjects", [&] { last.LastObjectCodePath = object ? object->CodePath() : std::string(); });
  Trap("pg_frmMain.Set_LastObjects",
       [&] { last.LastProzedurCodePath = prozedur ? prozedur->CodePath() : std::string(); });
}

void Delete_Last_CodePaths(LastCodePaths& last) {
  last.LastObjectCodePath.clear();
  last.LastProzedurCodePath.clear();
}
