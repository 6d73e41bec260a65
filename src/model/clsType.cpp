/*
 * Models user-defined types and enumerations through a shared base that owns the members and the
 * use records of the code naming the type. The base methods answer usage questions, destroy the
 * object, clean it for a refresh and copy external records. They call two hooks the subclasses
 * fill in: LeaveProject picks the project collection, and DropOwnUses clears the type's own
 * outgoing uses. An enumeration has no such uses, so its hook does nothing.
 */
#include "model/clsType.h"

#include "model/clsProjekt.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "core/outside.h"
#include "model/clsCall.h"
#include "model/clsVariable.h"
#include "model/modelutil.h"
#include "model/namespaces.h"

long gInstancesType = 0;
long gInstancesEnum = 0;

// Example: an enumeration gives "clsEnum: Is_UsedBy".
std::string clsTypeBase::Trace(const char* op) const { return std::string(ClassName()) + ": " + op; }

bool clsTypeBase::Is_CalledBy(int callType) {
  bool answer = false;
  Trap(Trace("Is_CalledBy"), [&] {
    for (clsVariable* v : myVars_.Values()) {
      // Members are asked first, and the first hit ends the search; the type's own use records are
      // consulted only after that.
      if (v && v->Is_CalledBy(callType)) {
        answer = true;
        return;
      }
    }
  });
  // No member is used that way: the uses of the type itself answer.
  if (!answer) answer = Is_UsedBy(callType);
  return answer;
}

bool clsTypeBase::Is_UsedBy(int callType) {
  bool answer = false;
  Trap(Trace("Is_UsedBy"), [&] {
    usedByAll_.ForEach([&](clsCall* r) {
      // The loop always runs to the end; a single matching record sets the answer.
      if (r && r->CallType() == callType) answer = true;
    });
  });
  return answer;
}

long clsTypeBase::Anz_NotCalled_Vars() {
  long n = 0;
  Trap(Trace("Anz_NotCalled_Vars"), [&] {
    myVars_.ForEach([&](clsVariable* v) {
      // A member with no incoming records counts, whatever their kinds.
      if (v && v->CalledByAll()->Count() == 0) ++n;
    });
  });
  return n;
}

void clsTypeBase::DestroyMe() {
  // 1: the use records leave the users' UsesAll (only where they are).
  for (clsCall* r : usedByAll_.Values()) UnlinkAtCaller(r);
  // For a type this unlinks and clears its own outgoing uses; for an enumeration it does nothing.
  DropOwnUses();
  // 2: the project-wide collection, only where this object is filed.
  LeaveProject();
  // 3, 4: the name spaces.
  RemoveFrom_NameSpace(this);
  if (modul_) modul_->RemoveFrom_PrivNameSpace(this);
  // 5: the members, as they stand now; each leaves MyVars itself.
  for (clsVariable* v : myVars_.Values())
    if (v) v->DestroyMe();
  // 6: the call graph.
  if (graphObj_) {
    outside::Current().graph->RemoveBox(CodePath());
    graphObj_ = nullptr;
  }
  // 7.
  myVars_.Clear();
  usedByAll_.Clear();
}

void clsTypeBase::CleanForRefresh() {
  const std::string trace = Trace("CleanForRefresh");
  for (clsCall* r : usedByAll_.Values()) Trap(trace, [&] { UnlinkAtCaller(r); });
  // Each record and each member gets its own trap; the members stay in MyVars.
  for (clsVariable* v : myVars_.Values()) Trap(trace, [&] { v->CleanForRefresh(); });
  usedByAll_.Clear();
}

void clsTypeBase::CopyExternCalledBy(const ModulCollection& modules, CallCollection& target) {
  const std::string trace = Trace("CopyExternCalledBy");
  for (clsCall* r : usedByAll_.Values()) {
    Trap(trace, [&] {
      clsModul* m = CallerModule(r);
      if (!m || modules.Contains(m->CodePath())) return;
      target.Add(r->Key(), r);
    });
  }
  // The members' incoming records from other modules are copied as well, into the same target.
  for (clsVariable* v : myVars_.Values()) Trap(trace, [&] { v->CopyExternCalledBy(modules, target); });
}

// ---------------------------------------------------------------- type --

clsType::clsType() : clsTypeBase(ObjKind::Type) { ++gInstancesType; }
clsType::~clsType() { --gInstancesType; }

// Only mark 1 shows the dead picture.
std::string clsType::GetImageKey() const { return isDeath_ == 1 ? "TypeDeath" : "type"; }

bool clsType::Is_Uses(int callType) {
  bool answer = false;
  Trap("clsType: Is_Uses", [&] {
    usesAll_.ForEach([&](clsCall* r) {
      if (r && r->CallType() == callType) answer = true;
    });
  });
  return answer;
}

bool clsType::Is_Calls(int) {
  bool answer = false;
  // The kind passed in is ignored; only use records of kind Use are checked.
  Trap("clsType: Is_Calls", [&] { answer = Is_Uses(calltype::Use); });
  return answer;
}

void clsType::LeaveProject() {
  if (gProjekt) RemoveIfSame(gProjekt->myTypes(), MyName(), this);
}

void clsType::DropOwnUses() {
  // Records are unlinked at their targets before the collection is emptied.
  for (clsCall* r : usesAll_.Values()) UnlinkAtTarget(r);
  usesAll_.Clear();
}

// ---------------------------------------------------------- enumeration --

clsEnum::clsEnum() : clsTypeBase(ObjKind::Enum) { ++gInstancesEnum; }
clsEnum::~clsEnum() { --gInstancesEnum; }

std::string clsEnum::GetImageKey() const { return isDeath_ == 1 ? "EnumDeath" : "enum"; }

void clsEnum::LeaveProject() {
  if (gProjekt) RemoveIfSame(gProjekt->myEnums(), MyName(), this);
}
