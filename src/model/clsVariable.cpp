#include "model/clsVariable.h"

#include "model/clsProjekt.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "core/outside.h"
#include "model/clsCall.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/modelutil.h"
#include "model/namespaces.h"

long gInstancesVariable = 0;

clsVariable::clsVariable() : clsCodeObject(ObjKind::Variable) {
  UseDerivedPath();
  ++gInstancesVariable;
}

clsVariable::~clsVariable() { --gInstancesVariable; }

void clsVariable::Initialisieren() {
  outside::YieldThrottled();
  calledByAll_.Clear();
}

void clsVariable::SetModul(clsModul* m) {
  modul_ = m;
  ++gNameGeneration;
}

void clsVariable::SetProzedur(clsProzedur* p) {
  prozedur_ = p;
  ++gNameGeneration;
}

void clsVariable::SetMyType(clsType* t) {
  myType_ = t;
  ++gNameGeneration;
}

void clsVariable::SetMyEnum(clsEnum* e) {
  myEnum_ = e;
  ++gNameGeneration;
}

namespace {

// "Lib." when the object comes from a library, else "".
std::string LibPrefix(const clsCodeObject* o) {
  const clsCodeObject* lib = o ? o->myLibraryObject() : nullptr;
  return lib ? lib->myNameOrg() + "." : std::string();
}

// The path of a member of a type or enumeration, or "" when the owner has
// neither a library nor a module (the next rule then applies).
std::string OwnedMemberPath(const clsTypeBase* owner, const std::string& name) {
  if (!owner) return {};
  if (const clsCodeObject* lib = owner->myLibraryObject())
    return lib->myNameOrg() + "." + owner->myNameOrg() + "." + name;
  if (clsModul* m = owner->Modul()) return LibPrefix(m) + m->myNameOrg() + "." + owner->myNameOrg() + "." + name;
  return {};
}

}  // namespace

std::string clsVariable::ComputeCodePathOrg() const {
  // Owners enter with their bare names, without " [Get]", " [Type]" etc.
  if (prozedur_) {
    clsModul* m = prozedur_->Modul();
    std::string path = m ? LibPrefix(m) + m->myNameOrg() : std::string();
    return path + "." + prozedur_->myNameOrg() + "." + myNameOrg_;
  }
  std::string path = OwnedMemberPath(myType_, myNameOrg_);
  if (path.empty()) path = OwnedMemberPath(myEnum_, myNameOrg_);
  if (!path.empty()) return path;
  if (modul_) return modul_->myNameOrg() + "." + myNameOrg_;
  return myNameOrg_;
}

std::string clsVariable::GetImageKey() const {
  const bool dead = isDeath_ == 1;
  if (myType_) return dead ? "TypeDeath" : "type";
  if (myEnum_) return dead ? "EnumDeath" : "enum";
  if (isConst_) return dead ? "ConstDeath" : "const";
  return dead ? "VariableDeath" : "variable";
}

bool clsVariable::Is_CalledBy(int callType) {
  bool answer = false;
  Trap("clsVariable: Is_CalledBy", [&] {
    calledByAll_.ForEach([&](clsCall* r) {
      if (r && r->CallType() == callType) answer = true;
    });
  });
  return answer;
}

void clsVariable::DeleteMe() {
  const char* trace = "clsVariable: DeleteMe";
  if (!modul_) {
    Trap(trace, [] { Raise(vberr::ObjectMissing, "Object variable or With block variable not set"); });
    return;
  }
  // Exactly the name is cut out of the working text; when it cannot be
  // found at or after the declaration the text stays as it is.
  Trap(trace, [&] {
    const std::string& name = MyName();
    const long p = modul_->Suche_GanzesWort_Im_Text(declareStart_ - 1, name);
    if (p > 0) modul_->ModulText.erase(static_cast<std::size_t>(p - 1), name.size());
  });
  Trap(trace, [&] {
    if (!RemoveIfSame(modul_->Private_Variablen(), CodePath(), this))
      RemoveIfSame(modul_->Public_Variablen(), CodePath(), this);
  });
  Trap(trace, [&] {
    outside::TreeSink* tree = outside::Current().tree;
    if (tree->Exists(CodePath())) tree->Remove(CodePath());
  });
  DestroyMe();
}

void clsVariable::DestroyMe() {
  const char* trace = "clsVariable: DestroyMe";
  // 1: unlink the records at the callers' ends.
  for (clsCall* r : calledByAll_.Values()) Trap(trace, [&] { UnlinkAtCaller(r); });
  // 2: module-level variables, type elements and enumeration members leave
  // the project, the name spaces and the module; only entries that hold
  // this variable are removed.
  if (!IsProcedureLevel()) {
    Trap(trace, [&] {
      if (gProjekt) RemoveIfSame(gProjekt->MyVars(), MyName(), this);
    });
    Trap(trace, [&] { RemoveFrom_NameSpace(this); });
    if (modul_) {
      Trap(trace, [&] { modul_->RemoveFrom_PrivNameSpace(this); });
      Trap(trace, [&] { RemoveIfSame(modul_->MyVars(), MyName(), this); });
      Trap(trace, [&] {
        RemoveIfSame(modul_->Private_Variablen(), CodePath(), this);
        RemoveIfSame(modul_->Public_Variablen(), CodePath(), this);
      });
    }
    // Without a module the variable comes from a library, whose private
    // name space the library's own teardown empties.
  }
  // 3, 4: the owning enumeration or type.
  Trap(trace, [&] {
    if (myEnum_) RemoveIfSame(myEnum_->MyVars(), MyName(), this);
  });
  Trap(trace, [&] {
    if (myType_) RemoveIfSame(myType_->MyVars(), MyName(), this);
  });
  // 5: the call graph.
  Trap(trace, [&] {
    if (graphObj_) {
      outside::Current().graph->RemoveBox(CodePath());
      graphObj_ = nullptr;
    }
  });
  // 6.
  calledByAll_.Clear();
}

void clsVariable::CleanForRefresh() {
  const char* trace = "clsVariable: CleanForRefresh";
  for (clsCall* r : calledByAll_.Values()) Trap(trace, [&] { UnlinkAtCaller(r); });
  calledByAll_.Clear();
}

void clsVariable::CopyExternCalledBy(const ModulCollection& modules, CallCollection& target) {
  const char* trace = "clsVariable: CopyExternCalledBy";
  for (clsCall* r : calledByAll_.Values()) {
    Trap(trace, [&] {
      clsModul* m = CallerModule(r);
      if (!m || modules.Contains(m->CodePath())) return;
      target.Add(r->Key(), r);
    });
  }
}
