// How strongly a module is tied to the rest of the project: the call
// records that come into it from other modules, and the records it makes
// into other modules and libraries. The dependencies chart shows the two
// side by side. Both count the same records, each at one end: a record
// between two analysed modules counts once in the caller's "Calls" and
// once in the target's "Called by", so over the project the two sums agree.
#include "core/clsModul.h"
#include "core/errors.h"
#include "model/clsCall.h"
#include "model/clsControl.h"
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

// Whether a record's target lies outside `self`: in another module (the
// other module itself included), or in a library.
bool TargetsOutside(const clsModul& self, const clsCall* rec) {
  const clsCodeObject* target = rec ? rec->Parent() : nullptr;
  if (!target) return false;
  if (target->Kind() == ObjKind::Modul) return IsOtherModule(self, static_cast<const clsModul*>(target));
  if (!target->Modul()) return target->myLibrary() != nullptr;  // an object of a library
  return IsOtherModule(self, target->Modul());
}

long CountIntoOtherModules(const clsModul& self, CallCollection* calls) {
  long n = 0;
  if (!calls) return n;
  calls->ForEach([&](clsCall* rec) {
    if (TargetsOutside(self, rec)) ++n;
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
  // The module itself, used by its name (Form1.Show, Load Form1,
  // Set f = Form1, the Mod1 of Mod1.Foo).
  Trap(trace, [&] { n += CountFromOtherModules(*this, CalledByAll()); });
  // Its controls (Form1.Text1.Text = "x").
  Trap(trace, [&] {
    MyControls()->ForEach([&](clsControl* c) {
      if (c) n += CountFromOtherModules(*this, c->CalledByAll());
    });
  });
  return n;
}

long clsModul::DependenciesExtern_Calls_Count() {
  const char* const trace = "clsModul: DependenciesExtern_Calls_Count";
  long n = 0;
  Trap(trace, [&] {
    MyProcs()->ForEach([&](clsProzedur* p) {
      if (p) n += CountIntoOtherModules(*this, p->CallsAll());
    });
  });
  // The declarations section's records (Private Const Other = Green): the
  // target's "Called by" counts them, so they count here too.
  Trap(trace, [&] { n += CountIntoOtherModules(*this, CallsInDeclarations()); });
  return n;
}
