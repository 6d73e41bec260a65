// The maintenance operations of a module: taking it out of the model,
// refreshing its call data after it was read again, and moving its stored
// positions when a stretch of its text was cut out.
#include <algorithm>

#include "model/clsProjekt.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "core/outside.h"
#include "model/clsCall.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "model/modelutil.h"
#include "model/namespaces.h"

namespace {

// Takes rec out of the collection at the record's other end. A missing
// collection is a failure (reported by the caller's trap); a missing key
// is none.
void Unlink(CallCollection* coll, const clsCall* rec) {
  if (!rec) return;
  if (!coll) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
  if (coll->Find(rec->Key()) == rec) coll->Remove(rec->Key());
}

CallCollection* CalledByOf(const clsCall* rec) {
  return rec && rec->Parent() ? rec->Parent()->CalledByAll() : nullptr;
}
CallCollection* UsedByOf(const clsCall* rec) {
  return rec && rec->Parent() ? rec->Parent()->UsedByAll() : nullptr;
}

// The uses collection at the calling end of a used-by record: the calling
// procedure's, else the calling module's; nullptr when it names neither.
CallCollection* CallerUsesOf(clsCall* rec) {
  if (!rec) return nullptr;
  if (clsProzedur* p = rec->CallProcedure()) return p->UsesAll();
  if (clsModul* m = rec->CallModule()) return m->UsesAll();
  return nullptr;
}

// Takes a module's own records (its calls from the declarations and its
// type uses) out of the collections at their targets.
void UnlinkFromTargets(CallCollection& callsInDeclarations, CallCollection& usesAll, const char* trace) {
  for (clsCall* r : callsInDeclarations.Values()) Trap(trace, [&] { Unlink(CalledByOf(r), r); });
  for (clsCall* r : usesAll.Values()) Trap(trace, [&] { Unlink(UsedByOf(r), r); });
}

// Takes each object of coll through DestroyMe, as coll holds them now.
template <class T>
void DestroyAll(clsCollection<T>* coll, const char* trace) {
  for (T* o : coll->Values())
    if (o) Trap(trace, [&] { o->DestroyMe(); });
}

// Whether a re-created record is a type use (UsesAll / UsedByAll) rather
// than a call (CallsAll or CallsInDeclarations / CalledByAll): always for
// types and enumerations, never for variables, procedures and controls,
// by the record's kind for a module or a library.
bool AttachAsUse(const clsCodeObject* target, long callType) {
  switch (target->Kind()) {
    case ObjKind::Type:
    case ObjKind::Enum: return true;
    case ObjKind::Modul:
    case ObjKind::TypeLib: return callType == calltype::Use;
    default: return false;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// DestroyMe

void clsModul::DestroyMe() {
  if (destroyed_) return;
  destroyed_ = true;
  const char* trace = "clsModul: DestroyMe";

  // 1.-4. The module's own records leave the other ends.
  UnlinkFromTargets(CallsInDeclarations_, UsesAll_, trace);
  for (clsCall* r : UsedByAll_.Values()) {
    Trap(trace, [&] {
      if (CallCollection* uses = CallerUsesOf(r)) Unlink(uses, r);
    });
  }
  for (clsCall* r : CalledByAll_.Values()) {
    Trap(trace, [&] {
      if (!r) return;
      if (clsProzedur* p = r->CallProcedure())
        Unlink(p->CallsAll(), r);
      else if (clsModul* m = r->CallModule())
        Unlink(m->CallsInDeclarations(), r);
    });
  }

  // 5. A form's implicit variable (only the one that belongs to this form:
  //    a second form of the same name never held the entry).
  if (ModulTyp == "form") {
    Trap(trace, [&] {
      if (!gProjekt) return;
      clsVariable* fv = gProjekt->FormVars()->Find(MyName());
      if (fv && (fv->Modul() == this || fv->Modul() == nullptr)) gProjekt->FormVars()->Remove(MyName());
    });
  }

  // 6. The global name space (the entry stays, also when empty).
  Trap(trace, [&] { RemoveFrom_NameSpace(this); });

  // 7. The procedures; each leaves the later collections itself.
  for (clsCollection<clsProzedur>* c : {&Public_Sub_, &Private_Sub_, &Public_Function_, &Private_Function_,
                                        &Public_Property_, &Private_Property_, &MyProcs_})
    DestroyAll(c, trace);

  // 8. Types, enumerations, variables, controls.
  DestroyAll(&myTypes_, trace);
  DestroyAll(&myEnums_, trace);
  DestroyAll(&MyVars_, trace);
  DestroyAll(&MyControls_, trace);

  // 9. CalledByAll and the private name space stay.
  Trap(trace, [&] {
    Public_Sub_.Clear();
    Private_Sub_.Clear();
    Public_Function_.Clear();
    Private_Function_.Clear();
    Public_Variablen_.Clear();
    Private_Variablen_.Clear();
    Public_Property_.Clear();
    Private_Property_.Clear();
    Public_Type_.Clear();
    Private_Type_.Clear();
    Public_Enum_.Clear();
    Private_Enum_.Clear();
    MyProcs_.Clear();
    MyVars_.Clear();
    myTypes_.Clear();
    myEnums_.Clear();
    MyControls_.Clear();
    UsesAll_.Clear();
    UsedByAll_.Clear();
    CallsInDeclarations_.Clear();
    Ref_ProjectObjects_.Clear();
  });

  // 10. The call graph.
  Trap(trace, [&] {
    if (GraphObj()) {
      outside::Current().graph->RemoveBox(CodePath());
      SetGraphObj(nullptr);
    }
  });
}

// ---------------------------------------------------------------------------
// Refresh

void clsModul::CopyExternCalledBy(const ModulCollection& changed) {
  const char* trace = "clsModul: CopyExternCalledBy";
  ExternCalledBy = std::make_unique<CallCollection>();
  CallCollection& kept = *ExternCalledBy;

  // The module's own incoming records whose caller lies in another module.
  for (CallCollection* c : {&UsedByAll_, &CalledByAll_}) {
    for (clsCall* r : c->Values()) {
      Trap(trace, [&] {
        clsModul* caller = CallerModule(r);
        if (!caller || caller->CodePath() == CodePath()) return;
        FileUnder(&kept, r->Key(), r);
      });
    }
  }
  // The members keep theirs (enumeration members through their enumeration).
  for (clsVariable* v : MyVars_.Values()) {
    Trap(trace, [&] {
      if (v && !v->MyEnum()) v->CopyExternCalledBy(changed, kept);
    });
  }
  for (clsProzedur* p : MyProcs_.Values())
    Trap(trace, [&] {
      if (p) p->CopyExternCalledBy(changed, kept);
    });
  for (clsEnum* e : myEnums_.Values())
    Trap(trace, [&] {
      if (e) e->CopyExternCalledBy(changed, kept);
    });
  for (clsType* t : myTypes_.Values())
    Trap(trace, [&] {
      if (t) t->CopyExternCalledBy(changed, kept);
    });
}

void clsModul::CleanForRefresh() {
  const char* trace = "clsModul: CleanForRefresh";
  UnlinkFromTargets(CallsInDeclarations_, UsesAll_, trace);
  for (clsCall* r : UsedByAll_.Values()) {
    // A record that names no caller is a failure here.
    Trap(trace, [&] { Unlink(CallerUsesOf(r), r); });
  }
  for (clsVariable* v : MyVars_.Values())
    Trap(trace, [&] {
      if (v) v->CleanForRefresh();
    });
  for (clsEnum* e : myEnums_.Values())
    Trap(trace, [&] {
      if (e) e->CleanForRefresh();
    });
  for (clsType* t : myTypes_.Values())
    Trap(trace, [&] {
      if (t) t->CleanForRefresh();
    });
  for (clsProzedur* p : MyProcs_.Values())
    Trap(trace, [&] {
      if (p) p->CleanForRefresh();
    });
  Trap(trace, [&] {
    UsesAll_.Clear();
    CallsInDeclarations_.Clear();
    UsedByAll_.Clear();
    Ref_ProjectObjects_.Clear();
  });
}

void clsModul::CopyAndNowPasteCalledBy() {
  const char* trace = "clsModul: CopyAndNowPasteCalledBy";
  if (!ExternCalledBy) return;
  for (clsCall* old : ExternCalledBy->Values()) {
    Trap(trace, [&] {
      if (!old || !old->Parent()) return;
      // 1. The target among the members as they are now.
      clsCodeObject* target = Get_Object_From_CodePath(old->Parent()->CodePath());
      if (!target) return;
      // 2. The caller, found anew by its code path.
      clsProzedur* proc = nullptr;
      clsModul* mod = nullptr;
      if (clsProzedur* p = old->CallProcedure()) {
        clsCodeObject* o = GetObjectFromCodePath(p->CodePath());
        if (o && o->Kind() == ObjKind::Prozedur) proc = static_cast<clsProzedur*>(o);
      } else if (clsModul* m = old->CallModule()) {
        clsCodeObject* o = GetObjectFromCodePath(m->CodePath());
        if (o && o->Kind() == ObjKind::Modul) mod = static_cast<clsModul*>(o);
      }
      if (!proc && !mod) return;

      const bool use = AttachAsUse(target, old->CallType());
      CallCollection* targetSide = use ? target->UsedByAll() : target->CalledByAll();
      CallCollection* callerSide = proc ? (use ? proc->UsesAll() : proc->CallsAll())
                                        : (use ? mod->UsesAll() : mod->CallsInDeclarations());
      if (!targetSide || !callerSide)
        Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
      if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");

      // A call of the module itself kept its place through the clearing:
      // the old record leaves both ends, so that the call stands once.
      if (target == this) {
        UnlinkAtTarget(old);
        UnlinkAtCaller(old);
      }

      // 3.-4.
      clsCall* rec = gProjekt->NewCall();
      rec->SetParent(target);
      rec->SetCallModule(mod);
      rec->SetCallProcedure(proc);
      rec->SetCallPos(old->CallPos());
      rec->SetCallType(old->CallType());
      FileUnder(callerSide, rec->Key(), rec);
      FileUnder(targetSide, rec->Key(), rec);
    });
  }
  Trap(trace, [&] {
    ExternCalledBy->Clear();
    ExternCalledBy.reset();
  });
}

// ---------------------------------------------------------------------------
// TextChanged

void clsModul::TextChanged(long start, long end) {
  const char* trace = "clsModul: TextChanged";
  const long removed = end - start;

  for (clsType* t : myTypes_.Values()) {
    Trap(trace, [&] {
      if (!t) return;
      if (start < t->DeclareStart()) t->SetDeclareStart(t->DeclareStart() - removed);
      if (start < t->DeclareEnd()) t->SetDeclareEnd(t->DeclareEnd() - removed);
    });
  }
  for (clsVariable* v : MyVars_.Values()) {
    Trap(trace, [&] {
      if (v && start < v->DeclareStart()) v->SetDeclareStart(v->DeclareStart() - removed);
    });
  }
  for (clsProzedur* p : MyProcs_.Values()) {
    Trap(trace, [&] {
      if (!p) return;
      if (start < p->DeclareStart()) p->SetDeclareStart(p->DeclareStart() - removed);
      if (start < p->DeclareEnd()) p->SetDeclareEnd(p->DeclareEnd() - removed);
    });
  }

  // Ranges wholly inside the cut go (element 0 is no range and stays);
  // ranges behind the cut move up by its length.
  Trap(trace, [&] {
    if (CondCompileRanges.empty()) return;
    auto first = CondCompileRanges.begin() + 1;
    CondCompileRanges.erase(std::remove_if(first, CondCompileRanges.end(),
                                           [&](const CondCompileRange& r) { return start < r.Start && end > r.End; }),
                            CondCompileRanges.end());
    for (auto it = CondCompileRanges.begin() + 1; it != CondCompileRanges.end(); ++it) {
      if (start < it->Start && end < it->Start) {
        it->Start -= removed;
        it->End -= removed;
      }
    }
  });
}
