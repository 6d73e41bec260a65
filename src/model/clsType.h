#pragma once
// clsType: one user-defined type (Type ... End Type) and clsEnum: one
// enumeration (Enum ... End Enum). Both store their names and code paths
// as the parser gives them ("Shapes.Rect [Type]", "Paint.Colors [Enum]"),
// own their members as variables and hold the type-use records of the code
// that names them after "as".
#include <string>

#include "core/codeobject.h"
#include "core/collection.h"

// Numbers of live type and enumeration objects.
extern long gInstancesType;
extern long gInstancesEnum;

// The part the two share.
class clsTypeBase : public clsCodeObject {
 public:
  clsModul* Modul() const override { return modul_; }
  void SetModul(clsModul* m) {
    modul_ = m;
    ++gNameGeneration;
  }

  // The names as the parser gives them; each is stored as written.
  void SetMyNameOrg(const std::string& nameOrg) { SetNameOnly(nameOrg); }
  void SetCodePathOrg(const std::string& codePathOrg) { SetPathOnly(codePathOrg); }
  // Both at once: "Rect" and "Shapes.Rect [Type]".
  void SetNames(const std::string& nameOrg, const std::string& codePathOrg) {
    clsCodeObject::SetNames(nameOrg, codePathOrg);
  }

  // The members, by MyName.
  clsCollection<clsVariable>* MyVars() override { return &myVars_; }
  // Type-use records of the code that names this type (kind 2).
  CallCollection* UsedByAll() override { return &usedByAll_; }

  // A member used by a record of that kind, else a use record of it.
  bool Is_CalledBy(int callType) override;
  bool Is_UsedBy(int callType) override;
  long Anz_NotCalled_Vars() override;

  // Unlinks the use records at the users' ends, leaves the project's
  // collection, the name spaces and the graph, destroys the members and
  // empties the collections. Idempotent.
  void DestroyMe() override;
  void CleanForRefresh() override;
  void CopyExternCalledBy(const ModulCollection& modules, CallCollection& target) override;

 protected:
  explicit clsTypeBase(ObjKind kind) : clsCodeObject(kind) {}
  // "clsType: op" or "clsEnum: op".
  std::string Trace(const char* op) const;
  // The project-wide collection the object leaves (myTypes or myEnums).
  virtual void LeaveProject() = 0;
  // The type's own outgoing use records (the enumeration has none).
  virtual void DropOwnUses() {}

  clsModul* modul_ = nullptr;
  clsCollection<clsVariable> myVars_;
  CallCollection usedByAll_;
};

class clsType : public clsTypeBase {
 public:
  clsType();
  ~clsType() override;

  // Records in which the type itself is the user; nothing fills it.
  CallCollection* UsesAll() override { return &usesAll_; }

  // "type", "TypeDeath" when dead.
  std::string GetImageKey() const override;
  bool Is_Uses(int callType) override;
  // The type's part in deleting declarations from the code: nothing, as
  // for a procedure (clsProzedur::DeleteMe).
  void DeleteMe() {}
  // Whatever the kind: Is_Uses(2).
  bool Is_Calls(int callType) override;

 private:
  void LeaveProject() override;
  void DropOwnUses() override;
  CallCollection usesAll_;
};

class clsEnum : public clsTypeBase {
 public:
  clsEnum();
  ~clsEnum() override;

  // "enum", "EnumDeath" when dead.
  std::string GetImageKey() const override;

 private:
  void LeaveProject() override;
};
