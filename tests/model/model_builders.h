#pragma once
// Builders for model tests: a fresh project per test and small helpers
// that create and register objects the way the parsers do.
#include <gtest/gtest.h>

#include <string>

#include "model/clsProjekt.h"
#include "core/clsModul.h"
#include "model/clsCall.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsTypeLib.h"
#include "model/clsVariable.h"
#include "model/namespaces.h"
#include "support/fakes.h"

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override { p = NewProject(); }
  void TearDown() override { CloseProject(); }

  // A module of kind "module", "form", "class" or "usercontrol", filed in
  // the project and the global name space as the loader does.
  clsModul* Module(const std::string& name, const std::string& kind = "module") {
    clsModul* m = p->NewModul();
    m->SetModulName(name);
    m->ModulTyp = kind;
    if (kind == "form") p->Formulare()->Add(m->CodePath(), m);
    else if (kind == "class") p->Klassenmodule()->Add(m->CodePath(), m);
    else if (kind == "usercontrol") p->UserControls()->Add(m->CodePath(), m);
    else p->Modules()->Add(m->CodePath(), m);
    AddTo_NameSpace(m);
    return m;
  }

  // A procedure, registered unless told otherwise.
  clsProzedur* Proc(clsModul* m, const std::string& name, const std::string& kind = "sub",
                    const std::string& access = "public", bool add = true) {
    clsProzedur* pr = p->NewProzedur();
    pr->SetModul(m);
    pr->SetMyNameOrg(name);
    pr->SetProzedurTyp(kind);
    pr->SetZugriff(access);
    if (add) m->Add_Proc(pr);
    return pr;
  }

  // A module-level variable or constant, registered.
  clsVariable* Var(clsModul* m, const std::string& name, const std::string& access = "public",
                   bool isConst = false) {
    clsVariable* v = p->NewVariable();
    v->Initialisieren();
    v->SetModul(m);
    v->SetMyNameOrg(name);
    v->SetZugriff(access);
    v->SetIsConst(isConst);
    v->SetDatenTyp("variant");
    m->Add_Var(v);
    return v;
  }

  // An argument ("argument") or a local ("procedure") of pr.
  clsVariable* Local(clsProzedur* pr, const std::string& name, const std::string& access = "procedure") {
    clsVariable* v = p->NewVariable();
    v->Initialisieren();
    v->SetModul(pr->Modul());
    v->SetProzedur(pr);
    v->SetMyNameOrg(name);
    v->SetZugriff(access);
    if (!pr->MyVars()->Contains(v->MyName())) pr->MyVars()->Add(v->MyName(), v);
    return v;
  }

  clsType* Type(clsModul* m, const std::string& name, const std::string& access = "public") {
    clsType* t = p->NewType();
    t->SetModul(m);
    t->SetNames(name, m->CodePathOrg() + "." + name + " [Type]");
    t->SetZugriff(access);
    return t;
  }

  // An element of t, registered as the type reader does.
  clsVariable* Element(clsType* t, const std::string& name) {
    clsVariable* v = p->NewVariable();
    v->SetModul(t->Modul());
    v->SetMyType(t);
    v->Initialisieren();
    v->SetZugriff("type member");
    v->SetMyNameOrg(name);
    if (!t->MyVars()->Contains(v->MyName())) t->MyVars()->Add(v->MyName(), v);
    if (t->Zugriff() == "public") AddTo_NameSpace(v);
    t->Modul()->AddTo_PrivNameSpace(v);
    return v;
  }

  clsEnum* Enum(clsModul* m, const std::string& name, const std::string& access = "public") {
    clsEnum* e = p->NewEnum();
    e->SetModul(m);
    e->SetNames(name, m->CodePathOrg() + "." + name + " [Enum]");
    e->SetZugriff(access);
    return e;
  }

  // A member of e, registered as the enumeration reader does.
  clsVariable* Member(clsEnum* e, const std::string& name) {
    clsVariable* v = p->NewVariable();
    v->SetModul(e->Modul());
    v->SetMyEnum(e);
    v->SetIsConst(true);
    v->Initialisieren();
    v->SetZugriff("enum member");
    v->SetDatenTyp("long");
    v->SetMyNameOrg(name);
    if (!e->MyVars()->Contains(v->MyName())) e->MyVars()->Add(v->MyName(), v);
    if (!e->Modul()->MyVars()->Contains(v->MyName())) e->Modul()->MyVars()->Add(v->MyName(), v);
    if (e->Zugriff() == "public") {
      if (!p->MyVars()->Contains(v->MyName())) p->MyVars()->Add(v->MyName(), v);
      AddTo_NameSpace(v);
    }
    e->Modul()->AddTo_PrivNameSpace(v);
    return v;
  }

  // A control of a form, registered as the form reader does.
  clsControl* Control(clsModul* m, const std::string& name, const std::string& classWord) {
    clsControl* c = p->NewControl();
    c->SetModul(m);
    c->SetNames(name, m->CodePathOrg() + "." + name);
    c->SetDatenTyp(classWord);
    c->SetZugriff("public");
    m->MyControls()->Add(c->MyName(), c);
    m->AddTo_PrivNameSpace(c);
    AddTo_NameSpace(c);
    return c;
  }

  // A type-use record (kind 2) from a procedure or a declarations section.
  clsCall* Use(clsCodeObject* target, clsProzedur* byProc, clsModul* byModule = nullptr, long pos = 1) {
    clsCall* r = p->NewCall();
    r->SetParent(target);
    r->SetCallType(calltype::Use);
    r->SetCallPos(pos);
    target->UsedByAll()->Add(r->Key(), r);
    if (byProc) {
      r->SetCallProcedure(byProc);
      byProc->UsesAll()->Add(r->Key(), r);
    } else if (byModule) {
      r->SetCallModule(byModule);
      byModule->UsesAll()->Add(r->Key(), r);
    }
    return r;
  }

  // A library of kind "reference" or "component", filed in the project and
  // the global name space (no loader makes one).
  clsTypeLib* Lib(const std::string& name, const std::string& kind = "reference") {
    clsTypeLib* lib = p->NewTypeLib();
    lib->SetNames(name, name);
    lib->LibTyp = kind;
    (kind == "component" ? p->myProjectObjects() : p->myProjectReferences())->Add(lib->CodePath(), lib);
    AddTo_NameSpace(lib);
    return lib;
  }
  clsEnum* LibEnum(clsTypeLib* lib, const std::string& name) {
    clsEnum* e = p->NewEnum();
    e->SetMyLibrary(lib);
    e->SetNames(name, lib->myNameOrg() + "." + name + " [Enum]");
    e->SetZugriff("public");
    return e;
  }
  clsType* LibType(clsTypeLib* lib, const std::string& name) {
    clsType* t = p->NewType();
    t->SetMyLibrary(lib);
    t->SetNames(name, lib->myNameOrg() + "." + name + " [Type]");
    t->SetZugriff("public");
    return t;
  }
  // A class of the library: a module object whose library is lib.
  clsModul* LibClass(clsTypeLib* lib, const std::string& name) {
    clsModul* m = p->NewModul();
    m->SetModulName(name);
    m->ModulTyp = "class";
    m->SetMyLibrary(lib);
    lib->myCoClasses()->Add(m->CodePath(), m);
    return m;
  }
  // A member of a library's type or enumeration.
  clsVariable* LibMember(clsTypeBase* owner, const std::string& name) {
    clsVariable* v = p->NewVariable();
    v->Initialisieren();
    if (owner->Kind() == ObjKind::Type) {
      v->SetMyType(static_cast<clsType*>(owner));
      v->SetZugriff("type member");
    } else {
      v->SetMyEnum(static_cast<clsEnum*>(owner));
      v->SetZugriff("enum member");
      v->SetIsConst(true);
    }
    v->SetMyNameOrg(name);
    v->SetMyLibrary(owner->myLibrary());
    owner->MyVars()->Add(v->MyName(), v);
    return v;
  }

  RecordingOutside out;
  clsProjekt* p = nullptr;
};
