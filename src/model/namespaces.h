#pragma once
// The program-wide name tables: the global name space (which objects of
// the whole project bear a name), the lookup of an object by its code path,
// and the code paths of the objects ticked in the project tree.
#include <string>

#include "core/codeobject.h"
#include "core/collection.h"
#include "core/namespace.h"

// Every object that code in another module can name without
// qualification: modules, controls, public procedures, variables, types
// and enumerations, members of public types and enumerations. Emptied when
// the project that filled it is destroyed.
extern clsNameSpace gNameSpace;

// Files obj under its MyName; the first object of a code path stays.
void AddTo_NameSpace(clsCodeObject* obj);
// Takes obj out of its entry, only when obj itself is filed there under its
// code path. The entry stays.
void RemoveFrom_NameSpace(const clsCodeObject* obj);

// The object whose code path is codePath, searched in the open project:
// libraries and modules by their own code path, then the member lookup of
// the library or module named by the path's first part (forms before class
// modules before standard modules before user controls). Null when nothing
// matches or no project is open.
clsCodeObject* GetObjectFromCodePath(const std::string& codePath);

// Keyed by the code paths of the objects ticked in the project tree.
extern clsCollection<clsCodeObject> gCheckedObjects;

// True when obj, or the module (or library) it belongs to, is ticked.
bool Exist_In_CheckedObjects(const clsCodeObject* obj);
// The same against a given set of ticked objects.
bool Exist_In_CheckedObjects(const clsCodeObject* obj, const clsCollection<clsCodeObject>& checked);
