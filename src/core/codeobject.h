#pragma once
// The shared protocol of the code objects: modules, procedures, variables,
// types, enumerations, controls and libraries. Callers that do not know the
// class use these members; callers that must tell the classes apart switch
// on Kind() (ClassName() gives the classic literal where it is compared).
//
// Names and code paths are stored and recomputed by the concrete classes
// when a name or an owner changes (SetNames), so reads are plain loads.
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

enum class ObjKind { Modul, Prozedur, Variable, Type, Enum, Control, TypeLib };

const char* ClassNameOf(ObjKind kind);  // "clsModul", "clsProzedur", ...

using CallCollection = clsCollection<clsCall>;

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
  const std::string& CodePathOrg() const { return codePathOrg_; }
  const std::string& CodePath() const { return codePath_; }

  // Place and kind.
  virtual clsModul* Modul() const { return nullptr; }
  clsTypeLib* myLibrary() const { return myLibrary_; }
  void SetMyLibrary(clsTypeLib* lib) { myLibrary_ = lib; }
  const std::string& Zugriff() const { return zugriff_; }
  void SetZugriff(const std::string& z) { zugriff_ = z; }
  const std::string& DatenTyp() const { return datenTyp_; }
  void SetDatenTyp(const std::string& t) { datenTyp_ = t; }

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

  // Breaks the object's links so that it can be freed; idempotent.
  virtual void DestroyMe() = 0;

 protected:
  // Sets the four names from the written name and written code path.
  void SetNames(const std::string& nameOrg, const std::string& codePathOrg);

  std::string myNameOrg_, myName_, codePathOrg_, codePath_;
  std::string zugriff_, datenTyp_;
  clsTypeLib* myLibrary_ = nullptr;
  ctlGraphObj* graphObj_ = nullptr;
  int isDeath_ = 0;

 private:
  ObjKind kind_;
};
