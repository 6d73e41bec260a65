// Registration of parsed objects: where a module's procedures, variables,
// types and enumerations can be found afterwards.
#include "model/clsProjekt.h"
#include "core/clsModul.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "model/modelutil.h"
#include "model/namespaces.h"

namespace {

clsProjekt& Project() {
  if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
  return *gProjekt;
}

bool IsPrivate(const clsCodeObject* obj) { return obj->Zugriff() == "private"; }

// Whether the module already holds another object under obj's key in its
// collection of every object of that kind (a name declared twice: a private
// and a public twin, a constant and a variable, a Sub and a Function ...).
// Such an object would land in some places (the project's collections, the
// name spaces) but not in the one that the clearing and the teardown walk,
// and records made on it would outlive their release. It is reported, with
// the module and the name, and filed nowhere. The same object again is no
// twin: registering it twice changes nothing.
template <class T, class U>
bool IsTwin(const clsModul& m, clsCollection<T>* all, const std::string& key, const U* obj, const char* trace) {
  const T* held = all->Find(key);
  if (!held || held == obj) return false;
  Trap(trace, [&] {
    Raise(vberr::DuplicateKey, gText.TextOr(233, "Duplicate declaration in current scope") + ": " + m.myNameOrg() +
                                   "." + obj->myNameOrg());
  });
  return true;
}

}  // namespace

void clsModul::Add_Proc(clsProzedur* proc) {
  const char* trace = "clsModul: Add_Proc";
  if (!proc) {
    Trap(trace, [] { Raise(vberr::ObjectMissing, "Object variable or With block variable not set"); });
    return;
  }
  if (IsTwin(*this, MyProcs(), proc->CodePath(), proc, trace)) return;
  const std::string& kind = proc->ProzedurTyp();
  const bool property = proc->IsProperty();
  if (IsPrivate(proc)) {
    Trap(trace, [&] {
      if (kind == "sub") FileUnder(Private_Sub(), proc->CodePath(), proc);
      else if (kind == "function") FileUnder(Private_Function(), proc->CodePath(), proc);
      else if (property) FileUnder(Private_Property(), proc->CodePath(), proc);
    });
    Trap(trace, [&] { AddTo_PrivNameSpace(proc); });
  } else {
    if (kind == "sub") {
      Trap(trace, [&] { FileUnder(Public_Sub(), proc->CodePath(), proc); });
      Trap(trace, [&] { FileUnder(Project().Public_Sub(), proc->MyName(), proc); });
      Trap(trace, [&] { FileUnder(Project().MyProcs(), proc->MyName(), proc); });
    } else if (kind == "function") {
      Trap(trace, [&] { FileUnder(Public_Function(), proc->CodePath(), proc); });
      Trap(trace, [&] { FileUnder(Project().Public_Function(), proc->MyName(), proc); });
      Trap(trace, [&] { FileUnder(Project().MyProcs(), proc->MyName(), proc); });
    } else if (property) {
      // Property procedures stay out of the project's collections.
      Trap(trace, [&] { FileUnder(Public_Property(), proc->CodePath(), proc); });
    }
    Trap(trace, [&] { AddTo_NameSpace(proc); });
    Trap(trace, [&] { AddTo_PrivNameSpace(proc); });
  }
  Trap(trace, [&] { FileUnder(MyProcs(), proc->CodePath(), proc); });
}

void clsModul::Add_Var(clsVariable* var) {
  const char* trace = "clsModul: Add_Var";
  if (!var) {
    Trap(trace, [] { Raise(vberr::ObjectMissing, "Object variable or With block variable not set"); });
    return;
  }
  if (IsTwin(*this, MyVars(), var->MyName(), var, trace)) return;
  Trap(trace, [&] { FileUnder(MyVars(), var->MyName(), var); });
  if (IsPrivate(var)) {
    Trap(trace, [&] { FileUnder(Private_Variablen(), var->CodePath(), var); });
    Trap(trace, [&] { AddTo_PrivNameSpace(var); });
  } else {
    Trap(trace, [&] { FileUnder(Public_Variablen(), var->CodePath(), var); });
    // Only the public variables of standard modules are project-wide by
    // name; those of forms and classes are reached through their module.
    if (ModulTyp == "module") Trap(trace, [&] { FileUnder(Project().MyVars(), var->MyName(), var); });
    Trap(trace, [&] { AddTo_NameSpace(var); });
    Trap(trace, [&] { AddTo_PrivNameSpace(var); });
  }
}

void clsModul::Add_Type(clsType* typ) {
  const char* trace = "clsModul: Add_Type";
  if (!typ) {
    Trap(trace, [] { Raise(vberr::ObjectMissing, "Object variable or With block variable not set"); });
    return;
  }
  if (IsTwin(*this, myTypes(), typ->MyName(), typ, trace)) return;
  if (IsPrivate(typ)) {
    Trap(trace, [&] { FileUnder(Private_Type(), typ->MyName(), typ); });
    Trap(trace, [&] { AddTo_PrivNameSpace(typ); });
  } else {
    Trap(trace, [&] { FileUnder(Public_Type(), typ->MyName(), typ); });
    Trap(trace, [&] { FileUnder(Project().myTypes(), typ->MyName(), typ); });
    Trap(trace, [&] { AddTo_NameSpace(typ); });
    Trap(trace, [&] { AddTo_PrivNameSpace(typ); });
  }
  Trap(trace, [&] { FileUnder(myTypes(), typ->MyName(), typ); });
}

void clsModul::Add_Enum(clsEnum* enm) {
  const char* trace = "clsModul: Add_Enum";
  if (!enm) {
    Trap(trace, [] { Raise(vberr::ObjectMissing, "Object variable or With block variable not set"); });
    return;
  }
  if (IsTwin(*this, myEnums(), enm->MyName(), enm, trace)) return;
  if (IsPrivate(enm)) {
    Trap(trace, [&] { FileUnder(Private_Enum(), enm->MyName(), enm); });
    Trap(trace, [&] { AddTo_PrivNameSpace(enm); });
  } else {
    Trap(trace, [&] { FileUnder(Public_Enum(), enm->MyName(), enm); });
    Trap(trace, [&] { FileUnder(Project().myEnums(), enm->MyName(), enm); });
    Trap(trace, [&] { AddTo_NameSpace(enm); });
    Trap(trace, [&] { AddTo_PrivNameSpace(enm); });
  }
  Trap(trace, [&] { FileUnder(myEnums(), enm->MyName(), enm); });
}
