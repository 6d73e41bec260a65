#pragma once
// clsProjekt: the analysed project. It owns every module, code object and
// call record created for it (arenas); the collections hold plain pointers
// that stay valid while the project lives. DestroyMe unlinks everything and
// empties the global name tables; dropping the project frees it all at once.
#include <memory>
#include <string>
#include <vector>

#include "core/clsModul.h"
#include "core/codeobject.h"
#include "core/collection.h"
#include "model/clsCall.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"

class clsProjekt {
 public:
  clsProjekt();
  ~clsProjekt();
  clsProjekt(const clsProjekt&) = delete;
  clsProjekt& operator=(const clsProjekt&) = delete;

  // Module objects by kind, each under its CodePath, in loading order.
  clsCollection<clsModul>* Modules() { return &modules_; }
  clsCollection<clsModul>* Formulare() { return &formulare_; }
  clsCollection<clsModul>* Klassenmodule() { return &klassenmodule_; }
  clsCollection<clsModul>* UserControls() { return &userControls_; }
  // The implicit global variable of each form, by MyName.
  clsCollection<clsVariable>* FormVars() { return &formVars_; }

  // Project-wide public objects, by MyName; the first of a name holds the
  // entry. Property procedures and the variables of forms and classes are
  // not among them.
  clsCollection<clsProzedur>* MyProcs() { return &myProcs_; }
  clsCollection<clsProzedur>* Public_Sub() { return &publicSub_; }
  clsCollection<clsProzedur>* Public_Function() { return &publicFunction_; }
  clsCollection<clsVariable>* MyVars() { return &myVars_; }
  clsCollection<clsType>* myTypes() { return &myTypes_; }
  clsCollection<clsEnum>* myEnums() { return &myEnums_; }
  // Created empty and never filled.
  clsCollection<clsType>* Public_Type() { return &publicType_; }
  clsCollection<clsVariable>* Public_Variable() { return &publicVariable_; }
  // Component and reference libraries (clsTypeLib), by code path; no
  // library is loaded, so both stay empty.
  clsCollection<clsCodeObject>* myProjectObjects() { return &myProjectObjects_; }
  clsCollection<clsCodeObject>* myProjectReferences() { return &myProjectReferences_; }

  // Creation: the project keeps the object; the pointer stays valid until
  // the project is dropped.
  clsModul* NewModul();
  clsProzedur* NewProzedur();
  clsVariable* NewVariable();
  clsType* NewType();
  clsEnum* NewEnum();
  clsControl* NewControl();
  clsCall* NewCall();
  // Takes over objects created elsewhere.
  clsModul* Adopt(std::unique_ptr<clsModul> m);
  clsCodeObject* Adopt(std::unique_ptr<clsCodeObject> obj);
  clsCall* Adopt(std::unique_ptr<clsCall> rec);

  // Frees every call record at once. Only for a caller that has emptied
  // every record collection of the project (all call data cleared).
  void ReleaseCalls();

  // Tears the project down: DestroyMe on every module and every object,
  // empties the project's collections and the global name tables
  // (gNameSpace, gCheckedObjects). Idempotent; the destructor runs it.
  void DestroyMe();

 private:
  template <class T>
  T* Keep(std::unique_ptr<T> p) {
    T* raw = p.get();
    objects_.push_back(std::move(p));
    return raw;
  }

  clsCollection<clsModul> modules_, formulare_, klassenmodule_, userControls_;
  clsCollection<clsVariable> formVars_;
  clsCollection<clsProzedur> myProcs_, publicSub_, publicFunction_;
  clsCollection<clsVariable> myVars_;
  clsCollection<clsType> myTypes_;
  clsCollection<clsEnum> myEnums_;
  clsCollection<clsType> publicType_;
  clsCollection<clsVariable> publicVariable_;
  clsCollection<clsCodeObject> myProjectObjects_, myProjectReferences_;

  // The arenas. No destructor of a model object touches another object,
  // so they free in any order.
  std::vector<std::unique_ptr<clsModul>> ownedModules_;
  std::vector<std::unique_ptr<clsCodeObject>> objects_;
  std::vector<std::unique_ptr<clsCall>> calls_;
  bool destroyed_ = false;
};

// The open project, or null while none is open.
extern clsProjekt* gProjekt;

// Tears down and frees the open project (if any), then opens an empty new
// one as gProjekt.
clsProjekt* NewProject();
// Tears down and frees the open project; gProjekt becomes null.
void CloseProject();
