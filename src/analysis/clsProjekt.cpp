#include "analysis/clsProjekt.h"

#include "core/errors.h"
#include "model/namespaces.h"

clsProjekt* gProjekt = nullptr;

namespace {
// The open project; gProjekt is a view of it.
std::unique_ptr<clsProjekt>& OpenProject() {
  static std::unique_ptr<clsProjekt> project;
  return project;
}
}  // namespace

clsProjekt::clsProjekt() = default;

clsProjekt::~clsProjekt() {
  DestroyMe();
  if (gProjekt == this) gProjekt = nullptr;
}

clsModul* clsProjekt::NewModul() { return Adopt(std::make_unique<clsModul>()); }
clsProzedur* clsProjekt::NewProzedur() { return Keep(std::make_unique<clsProzedur>()); }
clsVariable* clsProjekt::NewVariable() { return Keep(std::make_unique<clsVariable>()); }
clsType* clsProjekt::NewType() { return Keep(std::make_unique<clsType>()); }
clsEnum* clsProjekt::NewEnum() { return Keep(std::make_unique<clsEnum>()); }
clsControl* clsProjekt::NewControl() { return Keep(std::make_unique<clsControl>()); }
clsCall* clsProjekt::NewCall() { return Adopt(std::make_unique<clsCall>()); }

clsModul* clsProjekt::Adopt(std::unique_ptr<clsModul> m) {
  clsModul* raw = m.get();
  if (raw) ownedModules_.push_back(std::move(m));
  return raw;
}

clsCodeObject* clsProjekt::Adopt(std::unique_ptr<clsCodeObject> obj) {
  clsCodeObject* raw = obj.get();
  if (raw) objects_.push_back(std::move(obj));
  return raw;
}

clsCall* clsProjekt::Adopt(std::unique_ptr<clsCall> rec) {
  clsCall* raw = rec.get();
  if (raw) calls_.push_back(std::move(rec));
  return raw;
}

void clsProjekt::ReleaseCalls() { calls_.clear(); }

void clsProjekt::DestroyMe() {
  if (destroyed_) return;
  destroyed_ = true;
  const char* trace = "clsProjekt: DestroyMe";
  // The modules first (each tears down its members), then whatever is still
  // linked: every object the project made. DestroyMe is idempotent, so an
  // object reached twice is torn down once.
  for (clsCollection<clsModul>* c : {&modules_, &formulare_, &klassenmodule_, &userControls_})
    for (clsModul* m : c->Values()) Trap(trace, [&] { m->DestroyMe(); });
  for (auto& m : ownedModules_) Trap(trace, [&] { m->DestroyMe(); });
  for (auto& o : objects_) Trap(trace, [&] { o->DestroyMe(); });

  for (clsCollection<clsModul>* c : {&modules_, &formulare_, &klassenmodule_, &userControls_}) c->Clear();
  formVars_.Clear();
  myProcs_.Clear();
  publicSub_.Clear();
  publicFunction_.Clear();
  myVars_.Clear();
  myTypes_.Clear();
  myEnums_.Clear();
  publicType_.Clear();
  publicVariable_.Clear();
  myProjectObjects_.Clear();
  myProjectReferences_.Clear();

  // Nothing of this project may be found from the next one.
  gNameSpace.Clear();
  gCheckedObjects.Clear();
}

clsProjekt* NewProject() {
  CloseProject();
  OpenProject() = std::make_unique<clsProjekt>();
  gProjekt = OpenProject().get();
  return gProjekt;
}

void CloseProject() {
  std::unique_ptr<clsProjekt>& p = OpenProject();
  if (p) {
    // Torn down while it is still gProjekt, so that its objects leave its
    // collections.
    p->DestroyMe();
    p.reset();
  }
  gProjekt = nullptr;
}
