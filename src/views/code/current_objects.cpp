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
clsCodeObject* gCalledObject = nullptr;

long gCallsMayBe = 0;
long gCalledByMayBe = 0;
std::string gCallsReadModul;

void ClearCurrentObjects() {
  gCurrentObject = nullptr;
  gCurrentModul = nullptr;
  gCurrentProzedur = nullptr;
  gCurrentVariable = nullptr;
  gCurrentType = nullptr;
  gCurrentEnum = nullptr;
  gCurrentControl = nullptr;
}

void Set_LastObjects(LastCodePaths& last, const clsCodeObject* object, const clsProzedur* prozedur) {
  Trap("pg_frmMain.Set_LastObjects", [&] { last.LastObjectCodePath = object ? object->CodePath() : std::string(); });
  Trap("pg_frmMain.Set_LastObjects",
       [&] { last.LastProzedurCodePath = prozedur ? prozedur->CodePath() : std::string(); });
}

void Delete_Last_CodePaths(LastCodePaths& last) {
  last.LastObjectCodePath.clear();
  last.LastProzedurCodePath.clear();
}
