#include "model/clsProjekt.h"

#include "core/clsText.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/outside.h"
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
clsProzedur* clsProjekt::NewProzedur() { return Keep(procs_); }
clsVariable* clsProjekt::NewVariable() { return Keep(vars_); }
clsType* clsProjekt::NewType() { return Keep(types_); }
clsEnum* clsProjekt::NewEnum() { return Keep(enums_); }
clsControl* clsProjekt::NewControl() { return Keep(controls_); }
clsCall* clsProjekt::NewCall() { return calls_.New(); }
clsTypeLib* clsProjekt::NewTypeLib() { return Keep(typeLibs_); }

clsModul* clsProjekt::Adopt(std::unique_ptr<clsModul> m) {
  clsModul* raw = m.get();
  if (raw) ownedModules_.push_back(std::move(m));
  return raw;
}

void clsProjekt::ReleaseUnusedArenaPages() noexcept {
  procs_.ReleaseUnused();
  vars_.ReleaseUnused();
  types_.ReleaseUnused();
  enums_.ReleaseUnused();
  controls_.ReleaseUnused();
  typeLibs_.ReleaseUnused();
  calls_.ReleaseUnused();
}

void clsProjekt::ReleaseCalls() {
  // Every record collection of every object the project made is emptied
  // before the records go, so no object keeps a pointer to a freed record.
  auto clear = [](CallCollection* c) {
    if (c) c->Clear();
  };
  auto clearObject = [&](clsCodeObject* o) {
    clear(o->CalledByAll());
    clear(o->CallsAll());
    clear(o->UsesAll());
    clear(o->UsedByAll());
  };
  for (clsCodeObject* o : made_)
    if (o) clearObject(o);
  for (auto& m : ownedModules_) {
    clearObject(m.get());
    clear(m->CallsInDeclarations());
    clear(m->ExternCalledBy.get());
  }
  calls_.Clear();
}

void clsProjekt::DestroyMe() {
  if (destroyed_) return;
  destroyed_ = true;
  const char* trace = "clsProjekt: DestroyMe";
  // The modules first (each tears down its members), the libraries, the
  // form variables and the project-wide variables, enumerations and types;
  // then whatever is still linked: every object the project made. Each walk
  // covers the members its collection held when it began; DestroyMe is
  // idempotent, so an object reached twice is torn down once.
  auto walk = [&](const auto& coll) {
    for (auto* o : coll.Values())
      if (o) Trap(trace, [&] { o->DestroyMe(); });
  };
  walk(modules_);
  walk(klassenmodule_);
  walk(formulare_);
  walk(userControls_);
  walk(myProjectReferences_);
  walk(formVars_);
  walk(myVars_);
  walk(myEnums_);
  walk(myTypes_);
  walk(myProjectObjects_);
  for (auto& m : ownedModules_) Trap(trace, [&] { m->DestroyMe(); });
  for (clsCodeObject* o : made_) Trap(trace, [&] { o->DestroyMe(); });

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
  chartSort_.Clear();

  // Nothing of this project may be found from the next one.
  gNameSpace.Clear();
  gCheckedObjects.Clear();
}

clsModul* clsProjekt::GetModuleFromCodePath(const std::string& codePath) {
  clsModul* found = nullptr;
  Trap("clsProjekt: GetModuleFromCodePath", [&] {
    const std::string first = GetWortNrAusString(codePath, 1);
    for (clsCollection<clsModul>* c : {&modules_, &formulare_, &klassenmodule_, &userControls_}) {
      if ((found = c->Find(first))) return;
    }
  });
  return found;
}

clsTypeLib* clsProjekt::GetTypeLibFromCodePath(const std::string& codePath) {
  clsTypeLib* found = nullptr;
  Trap("clsProjekt: GetTypeLibFromCodePath", [&] {
    const std::string first = GetWortNrAusString(codePath, 1);
    for (clsCollection<clsCodeObject>* c : {&myProjectReferences_, &myProjectObjects_}) {
      clsCodeObject* o = c->Find(first);
      if (o && o->Kind() == ObjKind::TypeLib) {
        found = static_cast<clsTypeLib*>(o);
        return;
      }
    }
  });
  return found;
}

void clsProjekt::ProgressStart(long max) {
  outside::Progress* bar = outside::Current().progress;
  bar->SetMax(max);
  bar->SetValue(0);
}

void clsProjekt::Progressiere_mal() { outside::Current().progress->Step(); }

void clsProjekt::PlayAnimationOverBar(const char* trace) {
  outside::Progress* bar = outside::Current().progress;
  Trap(trace, [&] { bar->PlaceAnimation(720, 750); });
  Trap(trace, [&] { bar->PlayAnimation(); });
}

void clsProjekt::Alle_ModulStrukturen_Generieren() {
  const char* trace = "clsProjekt: Alle_ModulStrukturen_Generieren";
  long n = modules_.Count() + klassenmodule_.Count() + formulare_.Count() + userControls_.Count();
  if (n < 1) return;
  outside::Interfaces& out = outside::Current();
  PlayAnimationOverBar(trace);
  Trap(trace, [&] {
    out.progress->SetCaption(FullPath);
    out.progress->SetInfo(gText.TextNr(20));
    ProgressStart(n);
  });
  outside::YieldNow();
  // User controls are counted but not parsed here.
  bool stop = false;
  for (clsCollection<clsModul>* c : {&modules_, &formulare_, &klassenmodule_}) {
    for (clsModul* m : c->Values()) {
      if (!m) continue;
      Trap(trace, [&] { out.progress->SetText(m->myNameOrg()); });
      outside::YieldNow();
      if (gAbbruch) {
        stop = true;
        break;
      }
      const ErrorPlace at(m->FullPath, m->ModulTextOrg);
      Trap(trace, [&] { m->Analyse_BereichProc(); });
      Trap(trace, [&] { Progressiere_mal(); });
    }
    if (stop) break;
  }
  outside::YieldNow();
  Trap(trace, [&] {
    out.window->SetToolbarButtonEnabled("Structure", false);
    out.window->SetMenuItemEnabled("mnuStrukturGenU", 0, false);
    out.window->SetToolbarButtonEnabled("Calls", true);
    out.window->SetToolbarButtonEnabled("CallsModule", true);
  });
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
