/*
 * Keeps the program-wide name space and the set of ticked tree objects, and resolves a code path
 * to an object of the open project. AddTo_NameSpace and RemoveFrom_NameSpace file and unfile
 * objects in gNameSpace. GetObjectFromCodePath first matches whole libraries and modules, then
 * hands the path to the member lookup of the container its first part names.
 * Exist_In_CheckedObjects checks the object's module (or library) before the object itself.
 */
#include "model/namespaces.h"

#include "model/clsProjekt.h"
#include "model/clsTypeLib.h"
#include "core/clsModul.h"
#include "core/errors.h"

clsNameSpace gNameSpace;
clsCollection<clsCodeObject> gCheckedObjects;

void AddTo_NameSpace(clsCodeObject* obj) {
  Trap("modMain: AddTo_NameSpace", [&] {
    if (!obj) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    gNameSpace.Add(obj);
  });
}

void RemoveFrom_NameSpace(const clsCodeObject* obj) {
  if (obj) gNameSpace.Remove(obj);
}

namespace {

// A library's or module's own lookup of one of its members.
clsCodeObject* MemberLookup(clsCodeObject* container, const std::string& codePath) {
  // Only modules and libraries have a member lookup; any other kind of container answers null.
  if (container->Kind() == ObjKind::Modul)
    return static_cast<clsModul*>(container)->Get_Object_From_CodePath(codePath);
  if (container->Kind() == ObjKind::TypeLib)
    return static_cast<clsTypeLib*>(container)->Get_Object_From_CodePath(codePath);
  return nullptr;
}

}  // namespace

clsCodeObject* GetObjectFromCodePath(const std::string& codePath) {
  clsCodeObject* result = nullptr;
  Trap("modMain: GetObjectFromCodePath", [&] {
    if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    clsProjekt& p = *gProjekt;
    // 1: a library or a module by its own code path.
    if (clsCodeObject* o = p.myProjectObjects()->Find(codePath)) { result = o; return; }
    if (clsCodeObject* o = p.myProjectReferences()->Find(codePath)) { result = o; return; }
    for (clsCollection<clsModul>* c : {p.Formulare(), p.Klassenmodule(), p.Modules(), p.UserControls()}) {
      if (clsModul* m = c->Find(codePath)) {
        result = m;
        return;
      }
    }
    // 2: the first part names the library or module that holds the object.
    if (codePath.empty()) Raise(vberr::OutOfRange, "Subscript out of range");
    // For "form1.cmdok" the container key is "form1". A path without "." gives npos, so first is
    // the whole path, which step 1 has already failed to find, and the result stays null.
    const std::string first = codePath.substr(0, codePath.find('.'));
    clsCodeObject* container = p.myProjectObjects()->Find(first);
    if (!container) container = p.myProjectReferences()->Find(first);
    if (!container) {
      for (clsCollection<clsModul>* c : {p.Formulare(), p.Klassenmodule(), p.Modules(), p.UserControls()}) {
        if ((container = c->Find(first))) break;
      }
    }
    if (container) result = MemberLookup(container, codePath);
  });
  return result;
}

bool Exist_In_CheckedObjects(const clsCodeObject* obj) { return Exist_In_CheckedObjects(obj, gCheckedObjects); }

bool Exist_In_CheckedObjects(const clsCodeObject* obj, const clsCollection<clsCodeObject>& checked) {
  bool answer = false;
  Trap("modMain: Exist_In_CheckedObjects", [&] {
    if (!obj) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    std::string_view moduleKey;
    // A module or library is its own module key; any other object uses the code path of its
    // module.
    if (obj->Kind() == ObjKind::Modul || obj->Kind() == ObjKind::TypeLib) {
      moduleKey = obj->CodePath();
    } else if (clsModul* m = obj->Modul()) {
      moduleKey = m->CodePath();
    }
    if (checked.Contains(moduleKey)) answer = true;
    else if (checked.Contains(obj->CodePath())) answer = true;
  });
  return answer;
}
