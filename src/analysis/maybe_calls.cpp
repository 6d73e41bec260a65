// May-be calls: a member behind a "." that could not be resolved on its
// object is recorded against every object that an object of a form, a
// class or a user control could carry under that name and for that access.
#include <string>
#include <string_view>

#include "analysis/call_analysis.h"
#include "model/clsProjekt.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "core/namespace.h"
#include "core/stopwatch.h"
#include "model/clsCall.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "model/namespaces.h"

namespace {

bool IsObjectModule(const clsModul* m) {
  return m && (m->ModulTyp == "form" || m->ModulTyp == "class" || m->ModulTyp == "usercontrol");
}

clsCall* NewRecord() {
  if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
  return gProjekt->NewCall();
}

}  // namespace

void clsModul::Analyse_SetMayBeCalls(clsProzedur* proc, std::string_view name, long mode, long pos) {
  const char* trace = "clsModul: Analyse_SetMayBeCalls";
  Timer_Start(gTimerMayBeCalls);

  // This module's private objects. A variable of a standard module is no
  // member of an object, unless it is an element of a private type.
  Trap(trace, [&] {
    const clsSpaceName* entry = privNameSpace_.Entry(name);
    if (!entry) return;
    const bool objectModule = IsObjectModule(this);
    // Creating records changes no name space, so the entry is walked as it
    // stands.
    entry->Objects.ForEach([&](clsCodeObject* obj) {
      Trap(trace, [&] {
        if (!obj) return;
        const std::string& z = obj->Zugriff();
        bool isPrivate = z == "private";
        if (!isPrivate && z == "type member" && obj->Kind() == ObjKind::Variable) {
          const clsType* t = static_cast<clsVariable*>(obj)->MyType();
          isPrivate = t && t->Zugriff() == "private";
        }
        if (!isPrivate) return;
        if (obj->Kind() == ObjKind::Variable) {
          auto* v = static_cast<clsVariable*>(obj);
          if (v->IsConst() && mode != accessmode::Read) return;
          if (objectModule || z == "type member") NewRecord()->CallCreateVar(v, proc, calltype::MayBe, pos);
        } else if (obj->Kind() == ObjKind::Prozedur) {
          auto* p = static_cast<clsProzedur*>(obj);
          if (IsObjectModule(p->Modul()) && FitsAccess(p->ProzedurTyp(), mode))
            NewRecord()->CallCreateProc(p, proc, calltype::MayBe, pos);
        }
      });
    });
  });

  // The public objects of the whole project.
  Trap(trace, [&] {
    const clsSpaceName* entry = gNameSpace.Entry(name);
    if (!entry) return;
    entry->Objects.ForEach([&](clsCodeObject* obj) {
      Trap(trace, [&] {
        if (!obj) return;
        switch (obj->Kind()) {
          case ObjKind::Variable: {
            auto* v = static_cast<clsVariable*>(obj);
            if (v->IsConst()) return;
            if (!v->Modul() || IsObjectModule(v->Modul()) || v->Zugriff() == "type member")
              NewRecord()->CallCreateVar(v, proc, calltype::MayBe, pos);
            break;
          }
          case ObjKind::Prozedur: {
            auto* p = static_cast<clsProzedur*>(obj);
            if (IsObjectModule(p->Modul()) && FitsAccess(p->ProzedurTyp(), mode))
              NewRecord()->CallCreateProc(p, proc, calltype::MayBe, pos);
            break;
          }
          case ObjKind::Control:
            NewRecord()->CallCreateControl(static_cast<clsControl*>(obj), proc, calltype::MayBe, pos);
            break;
          default:
            break;
        }
      });
    });
  });
  Timer_Stop(gTimerMayBeCalls);
}
