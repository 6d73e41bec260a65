#pragma once
// Objects the graph's tests share.
#include <string>

#include "model/clsProjekt.h"
#include "model/clsType.h"
#include "model/clsTypeLib.h"

// A library "StdLib" of the project and its user-defined type "TRect",
// which has no module.
struct LibraryWithType {
  clsTypeLib* lib = nullptr;
  clsType* type = nullptr;
  explicit LibraryWithType(clsProjekt& p) {
    lib = p.NewTypeLib();
    lib->SetNames("StdLib", "StdLib");
    type = p.NewType();
    type->SetMyLibrary(lib);
    type->SetNames("TRect", "StdLib.TRect [Type]");
  }
};
