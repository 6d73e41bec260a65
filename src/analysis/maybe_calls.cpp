// May-be calls: a member behind a "." that could not be resolved on its
// object is recorded against every object that an object of a form, a
// class or a user control could carry under that name and for that access,
// as far as the scope admits it: an object that can only be a form or a
// control (As Form, As Control) carries no element of a user-defined type
// and no member of a class.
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

// The module of a form (an MDI form too) or of a user control.
bool IsFormOrUserControl(const clsModul* m) { return m && (m->ModulTyp == "form" || m->ModulTyp == "usercontrol"); }

clsCall* NewRecord() {
  if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
  return gProjekt->NewCall();
}

}  // namespace

void clsModul::Analyse_SetMayBeCalls(clsProzedur* proc, std::string_view name, long mode, long pos,
                                     MayBeScope scope) {
  const char* trace = "clsModul: Analyse_SetMayBeCalls";
  if (scope == MayBeScope::None) return;
  Timer_Start(gTimerMayBeCalls);
  // A generic form or control: members of forms and user controls, and
  // controls.
  const bool formOrControl = scope == MayBeScope::FormOrControl;
  const auto objectModule = [&](const clsModul* m) {
    return formOrControl ? IsFormOrUserControl(m) : IsObjectModule(m);
  };

  // This module's private objects. A variable of a standard module is no
  // member of an object, unless it is an element of a private type.
  Trap(trace, [&] {
    const clsSpaceName* entry = privNameSpace_.Entry(name);
    if (!entry) return;
    const bool ownObjectModule = objectModule(this);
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
        if (formOrControl && z == "type member") return;
        if (obj->Kind() == ObjKind::Variable) {
          auto* v = static_cast<clsVariable*>(obj);
          if (v->IsConst() && mode != accessmode::Read) return;
          if (ownObjectModule || z == "type member") NewRecord()->CallCreateVar(v, proc, calltype::MayBe, pos);
        } else if (obj->Kind() == ObjKind::Prozedur) {
          auto* p = static_cast<clsProzedur*>(obj);
          if (objectModule(p->Modul()) && FitsAccess(p->ProzedurTyp(), mode))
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
            const bool typeMember = v->Zugriff() == "type member";
            if (formOrControl && typeMember) return;
            if (!v->Modul() || objectModule(v->Modul()) || typeMember)
              NewRecord()->CallCreateVar(v, proc, calltype::MayBe, pos);
            break;
          }
          case ObjKind::Prozedur: {
            auto* p = static_cast<clsProzedur*>(obj);
            if (objectModule(p->Modul()) && FitsAccess(p->ProzedurTyp(), mode))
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
