#include "core/codeobject.h"

#include "core/text1252.h"

const char* ClassNameOf(ObjKind kind) {
  switch (kind) {
    case ObjKind::Modul: return "clsModul";
    case ObjKind::Prozedur: return "clsProzedur";
    case ObjKind::Variable: return "clsVariable";
    case ObjKind::Type: return "clsType";
    case ObjKind::Enum: return "clsEnum";
    case ObjKind::Control: return "clsControl";
    case ObjKind::TypeLib: return "clsTypeLib";
  }
  return "";
}

void clsCodeObject::SetNames(const std::string& nameOrg, const std::string& codePathOrg) {
  myNameOrg_ = nameOrg;
  myName_ = LCase(nameOrg);
  codePathOrg_ = codePathOrg;
  codePath_ = LCase(codePathOrg);
}
