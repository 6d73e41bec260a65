/*
 * Models a referenced type library: its coclasses, the types and enumerations it files, and a
 * private name space that looks up its objects by name. Add_Type and Add_Enum file each new object
 * in four places: the project, the library's own collection, the global name space and the private
 * one. Remove_All_Calls clears the call data before a new analysis, and Who_Uses_Me has every
 * project module record its uses of the library. DestroyMe takes the library's objects out of the
 * project and graph, then empties every collection.
 */
#include "model/clsTypeLib.h"

#include <filesystem>

#include "model/clsProjekt.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "core/outside.h"
#include "model/clsCall.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "model/modelutil.h"
#include "model/namespaces.h"

long gInstancesTypeLib = 0;

clsTypeLib::clsTypeLib() : clsCodeObject(ObjKind::TypeLib) { ++gInstancesTypeLib; }

clsTypeLib::~clsTypeLib() { --gInstancesTypeLib; }

void clsTypeLib::Add_Type(clsType* typ) {
  const char* trace = "clsTypeLib: Add_Type";
  if (!typ) {
    // A null type raises the missing-object error inside a trap, and nothing is filed.
    Trap(trace, [] { Raise(vberr::ObjectMissing, "Object variable or With block variable not set"); });
    return;
  }
  // Each of the four filings runs in its own trap; AddTo_PrivNameSpace traps itself.
  Trap(trace, [&] {
    if (gProjekt) FileUnder(gProjekt->myTypes(), typ->MyName(), typ);
  });
  Trap(trace, [&] { FileUnder(&myTypes_, typ->MyName(), typ); });
  Trap(trace, [&] { AddTo_NameSpace(typ); });
  AddTo_PrivNameSpace(typ);
}

void clsTypeLib::Add_Enum(clsEnum* enm) {
  const char* trace = "clsTypeLib: Add_Enum";
  if (!enm) {
    Trap(trace, [] { Raise(vberr::ObjectMissing, "Object variable or With block variable not set"); });
    return;
  }
  Trap(trace, [&] {
    if (gProjekt) FileUnder(gProjekt->myEnums(), enm->MyName(), enm);
  });
  Trap(trace, [&] { FileUnder(&myEnums_, enm->MyName(), enm); });
  Trap(trace, [&] { AddTo_NameSpace(enm); });
  AddTo_PrivNameSpace(enm);
}

void clsTypeLib::AddTo_PrivNameSpace(clsCodeObject* obj) {
  Trap("clsTypeLib: AddTo_PrivNameSpace", [&] {
    if (!obj) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    privNameSpace_.Add(obj);
  });
}

void clsTypeLib::RemoveFrom_PrivNameSpace(clsCodeObject* obj) {
  Trap("clsTypeLib: RemoveFrom_PrivNameSpace", [&] {
    if (obj) privNameSpace_.Remove(obj);
  });
}

clsCodeObject* clsTypeLib::Get_Object_From_CodePath(const std::string& codePath) {
  clsCodeObject* found = nullptr;
  Trap("clsTypeLib: Get_Object_From_CodePath", [&] {
    // The name after the last dot is the name-space key: "Lib.Cls.Foo" looks under "Foo", and a
    // name without a dot is used whole.
    const std::size_t dot = codePath.rfind('.');
    const std::string last = dot == std::string::npos ? codePath : codePath.substr(dot + 1);
    if (const clsSpaceName* entry = privNameSpace_.Entry(last)) {
      entry->Objects.ForEach([&](clsCodeObject* o) {
        // Several objects may share a name, so the full code path decides, and the first match
        // wins.
        if (!found && o && o->CodePath() == codePath) found = o;
      });
    }
    if (found) return;
    // Not found by name: each coclass is asked in turn, and the first result stops the search.
    for (clsModul* cls : myCoClasses_.Values()) {
      if (!cls) continue;
      if ((found = cls->Get_Object_From_CodePath(codePath))) return;
    }
  });
  return found;
}

void clsTypeLib::Remove_All_Calls() {
  const char* trace = "clsTypeLib: Remove_All_Calls";
  // The busy cursor is set first and reset at the end, each in its own trap.
  Trap(trace, [] { outside::Current().cursor->SetBusy(true); });
  for (clsModul* cls : myCoClasses_.Values()) {
    Trap(trace, [&] {
      if (cls) cls->Remove_All_Calls();
    });
    // The throttled yield after each object keeps the window system responsive during long clears.
    outside::YieldThrottled();
  }
  for (clsType* t : myTypes_.Values()) {
    Trap(trace, [&] {
      if (!t) return;
      // The dead mark goes back to 0 along with the records, so the next analysis starts unmarked.
      t->SetIsDeath(0);
      t->UsedByAll()->Clear();
      t->UsesAll()->Clear();
      t->MyVars()->ForEach([](clsVariable* v) {
        if (v) v->CalledByAll()->Clear();
      });
    });
    outside::YieldThrottled();
  }
  for (clsEnum* e : myEnums_.Values()) {
    Trap(trace, [&] {
      if (!e) return;
      e->SetIsDeath(0);
      // An enumeration is cleared like a type, but it has no UsesAll to clear.
      e->UsedByAll()->Clear();
      e->MyVars()->ForEach([](clsVariable* v) {
        if (v) v->CalledByAll()->Clear();
      });
    });
    outside::YieldThrottled();
  }
  Trap(trace, [&] {
    // The library's own incoming uses and form references are cleared last.
    usedByAll_.Clear();
    refForms_.Clear();
  });
  Trap(trace, [] { outside::Current().cursor->SetBusy(false); });
  outside::YieldThrottled();
}

void clsTypeLib::DestroyMe() {
  const char* trace = "clsTypeLib: DestroyMe";
  // 1: the classes. A variable filed under a class's name in the project
  // leaves with it when it came from this library (an object variable the
  // library provides); a project variable of the same name stays.
  for (clsModul* cls : myCoClasses_.Values()) {
    if (!cls) continue;
    Trap(trace, [&] {
      if (!gProjekt) return;
      clsVariable* v = gProjekt->MyVars()->Find(cls->MyName());
      // A project variable of the class's name is removed only if it came from this library.
      if (v && v->myLibraryObject() == this) gProjekt->MyVars()->Remove(cls->MyName());
    });
    Trap(trace, [&] { cls->DestroyMe(); });
  }
  // 2, 3: types and enumerations leave the project (only where they hold
  // the entry) and are destroyed.
  for (clsType* t : myTypes_.Values()) {
    if (!t) continue;
    Trap(trace, [&] {
      // RemoveIfSame leaves an entry that belongs to another object of the same name.
      if (gProjekt) RemoveIfSame(gProjekt->myTypes(), t->MyName(), t);
    });
    Trap(trace, [&] { t->DestroyMe(); });
  }
  for (clsEnum* e : myEnums_.Values()) {
    if (!e) continue;
    Trap(trace, [&] {
      if (gProjekt) RemoveIfSame(gProjekt->myEnums(), e->MyName(), e);
    });
    Trap(trace, [&] { e->DestroyMe(); });
  }
  // 4: the call graph.
  Trap(trace, [&] {
    if (graphObj_) {
      outside::Current().graph->RemoveBox(CodePath());
      graphObj_ = nullptr;
    }
  });
  // 5: the global name space (the entry stays).
  Trap(trace, [&] { RemoveFrom_NameSpace(this); });
  // 6.
  Trap(trace, [&] {
    // The collections are emptied only after every object in them has been destroyed.
    myCoClasses_.Clear();
    myEnums_.Clear();
    myTypes_.Clear();
    privNameSpace_.Clear();
  });
}

void clsTypeLib::Who_Uses_Me() {
  const char* trace = "clsTypeLib: Who_Uses_Me";
  if (!gProjekt) return;
  // Standard modules, forms and class modules are each asked to record their uses of this library.
  for (clsCollection<clsModul>* c : {gProjekt->Modules(), gProjekt->Formulare(), gProjekt->Klassenmodule()}) {
    for (clsModul* m : c->Values()) {
      Trap(trace, [&] {
        if (m) m->Who_Uses_ProjectObject(this);
      });
    }
  }
}

void clsTypeLib::ReadInterfaces() {
  Trap("clsTypeLib: ReadInterfaces", [&] {
    // The interface collection is always replaced by an empty one, even if no file is read.
    myInterfaces_ = std::make_unique<clsCollection<clsCodeObject>>();
    std::error_code ec;
    // The error_code overload returns false instead of throwing when the file cannot be checked,
    // so a missing server file only skips the reading.
    if (!InprocServer32.empty() && std::filesystem::is_regular_file(InprocServer32, ec)) GetTypeLibInterfaces();
  });
}

std::string clsTypeLib::GetDatenTyp(long typeNr) {
  // Maps a type number to its lower-case name: 3 gives "long", and an unlisted number such as 6
  // gives "".
  switch (typeNr) {
    case 2: return "integer";
    case 3: return "long";
    case 4: return "single";
    case 5: return "double";
    case 7: return "date";
    case 8: return "string";
    case 10: return "error";
    case 11: return "boolean";
    case 12: return "variant";
    case 17: return "byte";
    default: return "";
  }
}
