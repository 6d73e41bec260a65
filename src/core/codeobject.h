#pragma once
// The shared protocol of the code objects: modules, procedures, variables,
// types, enumerations, controls and libraries. Callers that do not know the
// class use these members; callers that must tell the classes apart switch
// on Kind() (ClassName() gives the classic literal where it is compared).
//
// Names and code paths are stored. Classes whose code path follows from
// their owners (procedures, variables) recompute it on the first read after
// any name or owner in the model changed (gNameGeneration), so once parsing
// is done every read is a plain load.
#include <cstddef>
#include <string>

#include "core/collection.h"

class clsModul;
class clsProzedur;
class clsVariable;
class clsType;
class clsEnum;
class clsControl;
class clsTypeLib;
class clsCall;
class ctlGraphObj;  // a box on the call graph; opaque to the core

enum class ObjKind : unsigned char { Modul, Prozedur, Variable, Type, Enum, Control, TypeLib };

const char* ClassNameOf(ObjKind kind);  // "clsModul", "clsProzedur", ...

using CallCollection = clsCollection<clsCall>;
using ModulCollection = clsCollection<clsModul>;

// Bumped whenever a name, a code path or an owner of any code object
// changes; derived code paths are recomputed when it moved.
extern unsigned long long gNameGeneration;

class clsCodeObject {
 public:
  explicit clsCodeObject(ObjKind kind) : kind_(kind) {}
  virtual ~clsCodeObject() = default;
  clsCodeObject(const clsCodeObject&) = delete;
  clsCodeObject& operator=(const clsCodeObject&) = delete;

  ObjKind Kind() const { return kind_; }
  const char* ClassName() const { return ClassNameOf(kind_); }

  // Identity: as written and in lower case.
  const std::string& myNameOrg() const { return myNameOrg_; }
  const std::string& MyName() const { return myName_; }
  const std::string& CodePathOrg() const {
    EnsurePath();
    return codePathOrg_;
  }
  const std::string& CodePath() const {
    EnsurePath();
    return codePath_;
  }

  // Place and kind.
  virtual clsModul* Modul() const { return nullptr; }
  // The library the object comes from; null for everything read from the
  // project's source. myLibraryObject is the same object seen through the
  // shared protocol (its myNameOrg starts the code paths of its objects).
  clsTypeLib* myLibrary() const { return myLibrary_; }
  const clsCodeObject* myLibraryObject() const { return myLibraryObj_; }
  template <class Lib>
  void SetMyLibrary(Lib* lib) {
    myLibrary_ = lib;
    myLibraryObj_ = lib;
    ++gNameGeneration;
  }
  void SetMyLibrary(std::nullptr_t) {
    myLibrary_ = nullptr;
    myLibraryObj_ = nullptr;
    ++gNameGeneration;
  }
  const std::string& Zugriff() const { return zugriff_; }
  void SetZugriff(const std::string& z) { zugriff_ = z; }
  const std::string& DatenTyp() const { return datenTyp_; }
  void SetDatenTyp(const std::string& t) { datenTyp_ = t; }

  // 1-based positions in the module text: where the declaration begins and
  // ends, and where the name stands (0 where the class has none).
  long DeclareStart() const { return declareStart_; }
  void SetDeclareStart(long p) { declareStart_ = p; }
  long DeclareEnd() const { return declareEnd_; }
  void SetDeclareEnd(long p) { declareEnd_ = p; }
  long NamePos() const { return namePos_; }
  void SetNamePos(long p) { namePos_ = p; }

  // Call graph box, or null while the object is not on the graph.
  ctlGraphObj* GraphObj() const { return graphObj_; }
  void SetGraphObj(ctlGraphObj* box) { graphObj_ = box; }

  // Dead-code mark: 0 not marked, 1 dead, 2 reached only from dead code.
  int IsDeath() const { return isDeath_; }
  void SetIsDeath(int v) { isDeath_ = v; }

  virtual std::string GetImageKey() const = 0;

  // Relations; null where the class does not carry the collection.
  virtual clsCollection<clsVariable>* MyVars() { return nullptr; }
  virtual CallCollection* CalledByAll() { return nullptr; }
  virtual CallCollection* CallsAll() { return nullptr; }
  virtual CallCollection* UsesAll() { return nullptr; }
  virtual CallCollection* UsedByAll() { return nullptr; }

  // Queries by call kind (1 really, -1 maybe, 2 use as a type); false
  // where the class has no such records.
  virtual bool Is_CalledBy(int callType) { return false; }
  virtual bool Is_Calls(int callType) { return false; }
  virtual bool Is_UsedBy(int callType) { return false; }
  virtual bool Is_Uses(int callType) { return false; }
  // Members that nothing calls (procedure, type, enumeration).
  virtual long Anz_NotCalled_Vars() { return 0; }

  // Breaks the object's links so that it can be freed; idempotent.
  virtual void DestroyMe() = 0;

  // Refresh of changed modules: drop the object's call data (unlinking the
  // records at their other ends), and keep the incoming records whose
  // caller lies outside the refreshed modules.
  virtual void CleanForRefresh() {}
  virtual void CopyExternCalledBy(const ModulCollection& modules, CallCollection& target) {}

 protected:
  // Sets the four names from the written name and written code path.
  void SetNames(const std::string& nameOrg, const std::string& codePathOrg);
  // Sets the written name and its lower-case form only.
  void SetNameOnly(const std::string& nameOrg);
  // Sets the written code path and its lower-case form only.
  void SetPathOnly(const std::string& codePathOrg);

  // A class whose code path follows from its owners calls this in its
  // constructor and overrides ComputeCodePathOrg.
  void UseDerivedPath() { derivedPath_ = true; }
  virtual std::string ComputeCodePathOrg() const { return codePathOrg_; }

  std::string myNameOrg_, myName_;
  mutable std::string codePathOrg_, codePath_;
  std::string zugriff_, datenTyp_;
  clsTypeLib* myLibrary_ = nullptr;
  const clsCodeObject* myLibraryObj_ = nullptr;
  ctlGraphObj* graphObj_ = nullptr;
  long declareStart_ = 0, declareEnd_ = 0, namePos_ = 0;
  int isDeath_ = 0;  // with the kind and the flag below in one word

 private:
  void EnsurePath() const {
    if (derivedPath_ && pathGeneration_ != gNameGeneration) RefreshPath();
  }
  void RefreshPath() const;

  ObjKind kind_;
  bool derivedPath_ = false;
  mutable unsigned long long pathGeneration_ = 0;
};
