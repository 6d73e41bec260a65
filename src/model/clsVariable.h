#pragma once
// clsVariable: every named value of the analysed code: module-level
// variables and constants, the implicit Me and form variables, arguments,
// locals, return variables, type elements and enumeration members. Zugriff
// tells the kind ("public", "private", "procedure", "argument", "type
// member", "enum member"). The code path follows from the owners.
#include <string>

#include "core/codeobject.h"
#include "core/collection.h"

// Number of live variable objects (the statistics box shows it).
extern long gInstancesVariable;

class clsVariable : public clsCodeObject {
 public:
  clsVariable();
  ~clsVariable() override;

  // Called once by every creator before the variable is filed: lets the
  // window system breathe and starts with no records.
  void Initialisieren();

  clsModul* Modul() const override { return modul_; }
  void SetModul(clsModul* m);
  // Owning procedure of an argument, local or return variable.
  clsProzedur* Prozedur() const { return prozedur_; }
  void SetProzedur(clsProzedur* p);
  // Owning type of an element, owning enumeration of a member.
  clsType* MyType() const { return myType_; }
  void SetMyType(clsType* t);
  clsEnum* MyEnum() const { return myEnum_; }
  void SetMyEnum(clsEnum* e);
  void SetMyNameOrg(const std::string& nameOrg) { SetNameOnly(nameOrg); }

  bool IsConst() const { return isConst_; }
  void SetIsConst(bool v) { isConst_ = v; }
  // Declared WithEvents: its Name_Event procedures handle its events.
  bool IsWithEvents() const { return isWithEvents_; }
  void SetIsWithEvents(bool v) { isWithEvents_ = v; }
  // Argument, local or return variable (not filed outside its procedure).
  bool IsProcedureLevel() const { return zugriff_ == "procedure" || zugriff_ == "argument"; }

  // Uses of the variable (kinds 1 and -1).
  CallCollection* CalledByAll() override { return &calledByAll_; }

  // "type", "enum", "const" or "variable" (the Death forms when dead).
  std::string GetImageKey() const override;
  bool Is_CalledBy(int callType) override;

  // Cuts the name out of the module's working text at or after
  // DeclareStart, leaves the module's variable collections and the project
  // tree, then DestroyMe.
  void DeleteMe();
  void DestroyMe() override;
  void CleanForRefresh() override;
  void CopyExternCalledBy(const ModulCollection& modules, CallCollection& target) override;

 protected:
  std::string ComputeCodePathOrg() const override;

 private:
  clsModul* modul_ = nullptr;
  clsProzedur* prozedur_ = nullptr;
  clsType* myType_ = nullptr;
  clsEnum* myEnum_ = nullptr;
  bool isConst_ = false;
  bool isWithEvents_ = false;
  CallCollection calledByAll_;
};
