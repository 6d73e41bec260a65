#pragma once
// clsTypeLib: one type library that the analysed project uses, either a
// component (project-file key "Object", LibTyp "component") or a reference
// (key "Reference", LibTyp "reference"). It carries the library's names and
// registration strings, its classes as module objects, its types and
// enumerations, a private name space, the type uses that point at it and the
// modules that reference it.
//
// The project loader reads no library, so only code that builds one itself
// (tests, a future library reader) creates these objects; the project keeps
// them in myProjectObjects / myProjectReferences and owns them.
#include <memory>
#include <string>

#include "core/codeobject.h"
#include "core/collection.h"
#include "core/namespace.h"

// Number of live library objects (the statistics box shows it).
extern long gInstancesTypeLib;

class clsTypeLib : public clsCodeObject {
 public:
  // Creates myCoClasses, myEnums, myTypes, Ref_Forms, UsedByAll and the
  // private name space empty; myInterfaces waits for ReadInterfaces.
  clsTypeLib();
  ~clsTypeLib() override;

  // ---------------------------------------------------------------- names --
  // myNameOrg: the name as written (first part of the code paths of the
  // library's objects); MyName its lower-case form, the key in the name
  // spaces. CodePathOrg / CodePath likewise: the key of its tree node and
  // of its box on the graph.
  void SetMyNameOrg(const std::string& nameOrg) { SetNameOnly(nameOrg); }
  void SetCodePathOrg(const std::string& codePathOrg) { SetPathOnly(codePathOrg); }
  void SetNames(const std::string& nameOrg, const std::string& codePathOrg) {
    clsCodeObject::SetNames(nameOrg, codePathOrg);
  }

  // ------------------------------------------------- registration strings --
  std::string LibTyp;                    // "component" or "reference"
  std::string ProjektEintrag;            // its entry in the project file
  std::string TypeLibID;                 // a module using it names this
  std::string InprocServer32;            // the server file (icon source)
  long IconIndex = 0;                    // 1-based icon number in the server file
  long myIconHandle = 0;
  std::string Description;
  std::string CLSID, ProgID, VersionIndependentProgID, ToolboxBitmap32;
  std::string Version;
  std::string HexValue;

  // ---------------------------------------------------------- collections --
  // Type-use records whose target is the library, by call number.
  CallCollection* UsedByAll() override { return &usedByAll_; }
  // The project modules that reference the library, by their CodePath.
  clsCollection<clsModul>* Ref_Forms() { return &refForms_; }
  // The library's classes: module objects whose myLibrary is this library.
  clsCollection<clsModul>* myCoClasses() { return &myCoClasses_; }
  // The library's types and enumerations, by MyName.
  clsCollection<clsType>* myTypes() { return &myTypes_; }
  clsCollection<clsEnum>* myEnums() { return &myEnums_; }
  // The library's interfaces; null until ReadInterfaces.
  clsCollection<clsCodeObject>* myInterfaces() { return myInterfaces_.get(); }
  const clsNameSpace& PrivNameSpace() const { return privNameSpace_; }

  // A library has no image key of its own (the graph asks Get_Picture).
  std::string GetImageKey() const override { return ""; }

  // ----------------------------------------------------------- operations --

  // Files a type / an enumeration: in the project's myTypes / myEnums and
  // the library's own collection (the first of a name keeps each entry),
  // then in the global and the private name space.
  void Add_Type(clsType* typ);
  void Add_Enum(clsEnum* enm);
  // The private name space: an entry per MyName, its objects by CodePath
  // (the first of a code path stays). Removing leaves the entry, also empty.
  void AddTo_PrivNameSpace(clsCodeObject* obj);
  void RemoveFrom_PrivNameSpace(clsCodeObject* obj);

  // The object with exactly this code path: first among the private name
  // space's entry for the path's last "."-part, else the first answer of the
  // classes' own lookup; null when none knows it.
  clsCodeObject* Get_Object_From_CodePath(const std::string& codePath);

  // Clears the call data of the library's contents before a new call
  // analysis (classes, types, enumerations, UsedByAll, Ref_Forms).
  void Remove_All_Calls();

  // Takes the library out of the model: its classes, types and
  // enumerations are destroyed, its box and its global name-space filing
  // go, its collections are emptied. UsedByAll, Ref_Forms and myInterfaces
  // stay. Idempotent.
  void DestroyMe() override;

  // Asks every form, standard module and class module whether its text
  // names the library (Who_Uses_ProjectObject).
  void Who_Uses_Me();

  // myInterfaces becomes a new, empty collection; the server file's
  // interfaces would be read when it exists.
  void ReadInterfaces();

  // The lower-case name of a variant type number (2 "integer", 3 "long",
  // 4 "single", 5 "double", 7 "date", 8 "string", 10 "error", 11 "boolean",
  // 12 "variant", 17 "byte"); "" for any other number.
  static std::string GetDatenTyp(long typeNr);

  // The readers of a registered library. Libraries are not read in this
  // program: they do nothing.
  void FillPropertys() {}
  void FillPropertysRef() {}
  void ReadName() {}
  void GetTypeLibInterfaces() {}
  void GetTypeLibInterfacesOld(long) {}
  void CreateProcFromMemberInfo(long, long, long) {}

 private:
  clsCollection<clsModul> myCoClasses_;
  clsCollection<clsEnum> myEnums_;
  clsCollection<clsType> myTypes_;
  clsCollection<clsModul> refForms_;
  CallCollection usedByAll_;
  clsNameSpace privNameSpace_;
  std::unique_ptr<clsCollection<clsCodeObject>> myInterfaces_;
};
