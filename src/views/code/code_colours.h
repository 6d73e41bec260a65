#pragma once
// The In/Out rule of the code view: a use is In when the used object
// belongs to the module of the view, else Out. The module an object belongs
// to is the object itself for a module and its Modul otherwise; a library
// (and an object without a module) is always Out. Modules compare by
// CodePath.
#include "core/clsModul.h"
#include "core/codeobject.h"
#include "views/code/codeview.h"

namespace codecolours {

// The module an object belongs to; null for a library or an object
// without one.
inline const clsModul* HomeModul(const clsCodeObject* obj) {
  if (!obj || obj->Kind() == ObjKind::TypeLib) return nullptr;
  if (obj->Kind() == ObjKind::Modul) return static_cast<const clsModul*>(obj);
  return obj->Modul();
}

inline bool SameModul(const clsModul* a, const clsModul* b) {
  return a && b && (a == b || a->CodePath() == b->CodePath());
}

inline long InOut(const clsCodeObject* used, const clsModul& viewModul, const CodeColours& c) {
  return SameModul(HomeModul(used), &viewModul) ? c.CallIn : c.CallOut;
}

}  // namespace codecolours
