// How strongly a module is tied to the rest of the project: the call
// records that come into its objects from other modules, and the records
// its procedures make into other modules and libraries. The dependencies
// chart shows the two side by side.
#include "core/clsModul.h"
#include "core/errors.h"
#include "model/clsCall.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"

namespace {

// A module other than `self` (by code path); a missing module is none.
bool IsOtherModule(const clsModul& self, const clsModul* m) { return m && m->CodePath() != self.CodePath(); }

// The records of `calls` whose caller lies in another module. The caller's
// module is the calling procedure's, or for a use in a declarations section
// the calling module: a use in this module's own declarations is internal.
long CountFromOtherModules(const clsModul& self, CallCollection* calls) {
  long n = 0;
  if (!calls) return n;
  calls->ForEach([&](clsCall* rec) {
    if (rec && IsOtherModule(self, CallerModule(rec))) ++n;
  });
  return n;
}

}  // namespace

long clsModul::DependenciesExtern_CalledBy_Count() {
  const char* const trace = "clsModul: DependenciesExtern_CalledBy_Count";
  long n = 0;
  // Module-level variables and constants. The members of an enumeration
  // stand here too; they are counted with their enumeration below.
  Trap(trace, [&] {
    MyVars()->ForEach([&](clsVariable* v) {
      if (v && !v->MyEnum()) n += CountFromOtherModules(*this, v->CalledByAll());
    });
  });
  Trap(trace, [&] {
    MyProcs()->ForEach([&](clsProzedur* p) {
      if (p) n += CountFromOtherModules(*this, p->CalledByAll());
    });
  });
  Trap(trace, [&] {
    myTypes()->ForEach([&](clsType* t) {
      if (t)
        t->MyVars()->ForEach([&](clsVariable* v) {
          if (v) n += CountFromOtherModules(*this, v->CalledByAll());
        });
    });
  });
  Trap(trace, [&] {
    myEnums()->ForEach([&](clsEnum* e) {
      if (e)
        e->MyVars()->ForEach([&](clsVariable* v) {
          if (v) n += CountFromOtherModules(*this, v->CalledByAll());
        });
    });
  });
  return n;
}

long clsModul::DependenciesExtern_Calls_Count() {
  const char* const trace = "clsModul: DependenciesExtern_Calls_Count";
  long n = 0;
  Trap(trace, [&] {
    MyProcs()->ForEach([&](clsProzedur* p) {
      if (!p) return;
      p->CallsAll()->ForEach([&](clsCall* rec) {
        const clsCodeObject* target = rec ? rec->Parent() : nullptr;
        if (!target) return;
        if (target->Kind() == ObjKind::Modul) {
          if (IsOtherModule(*this, static_cast<const clsModul*>(target))) ++n;
        } else if (!target->Modul()) {
          if (target->myLibrary()) ++n;  // an object of a library
        } else if (IsOtherModule(*this, target->Modul())) {
          ++n;
        }
      });
    });
  });
  return n;
}
