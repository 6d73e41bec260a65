/*
 * Gives each object kind its class-name literal and stores a code object's written names and code
 * paths with their lower-case forms. Every setter bumps gNameGeneration, so any derived path goes
 * stale; EnsurePath then calls RefreshPath, which recomputes it through ComputeCodePathOrg.
 */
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

// Starts at 1 while pathGeneration_ starts at 0, so the first read of a derived path always
// computes it.
unsigned long long gNameGeneration = 1;

void clsCodeObject::SetNames(const std::string& nameOrg, const std::string& codePathOrg) {
  SetNameOnly(nameOrg);
  SetPathOnly(codePathOrg);
}

void clsCodeObject::SetNameOnly(const std::string& nameOrg) {
  myNameOrg_ = nameOrg;
  myName_ = LCase(nameOrg);
  ++gNameGeneration;
}

void clsCodeObject::SetPathOnly(const std::string& codePathOrg) {
  codePathOrg_ = codePathOrg;
  codePath_ = LCase(codePathOrg);
  ++gNameGeneration;
}

void clsCodeObject::RefreshPath() const {
  // Mark first: a failure while computing leaves the old path in place
  // rather than retrying on every read.
  pathGeneration_ = gNameGeneration;
  codePathOrg_ = ComputeCodePathOrg();
  codePath_ = LCase(codePathOrg_);
}
