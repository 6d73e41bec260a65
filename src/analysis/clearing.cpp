// Clearing a module's call data before the calls are analysed again, the
// module's step in deleting declarations, and the test whether a module's
// text names a library.
#include <string>

#include "model/clsTypeLib.h"
#include "core/clsModul.h"
#include "core/clsStatement.h"
#include "core/errors.h"
#include "core/outside.h"
#include "core/text1252.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"

// Colours of a module's project-tree node: not analysed / analysed.
namespace {
constexpr long kNodeWhite = 0xFFFFFF;

void ClearVariable(clsVariable* v) {
  if (!v) return;
  v->SetIsDeath(0);
  v->CalledByAll()->Clear();
}
}  // namespace

void clsModul::Remove_All_Calls() {
  const char* trace = "clsModul: Remove_All_Calls";
  outside::Interfaces& out = outside::Current();
  Trap(trace, [&] { out.cursor->SetBusy(true); });

  for (clsVariable* v : MyVars_.Values()) {
    Trap(trace, [&] { ClearVariable(v); });
    outside::YieldThrottled();
  }
  for (clsProzedur* p : MyProcs_.Values()) {
    Trap(trace, [&] {
      if (!p) return;
      p->SetIsDeath(0);
      p->CalledByAll()->Clear();
      p->CallsAll()->Clear();
      p->UsesAll()->Clear();
      p->MyVars()->ForEach(ClearVariable);
      p->SetLocalCallsChecked(false);
    });
    outside::YieldThrottled();
  }
  for (clsControl* c : MyControls_.Values()) {
    Trap(trace, [&] {
      if (!c) return;
      c->CalledByAll()->Clear();
      c->MyControls()->ForEach([](clsControl* sub) {
        if (sub) sub->CalledByAll()->Clear();
      });
    });
  }
  for (clsType* t : myTypes_.Values()) {
    Trap(trace, [&] {
      if (!t) return;
      t->SetIsDeath(0);
      t->UsedByAll()->Clear();
      t->UsesAll()->Clear();
      t->MyVars()->ForEach(ClearVariable);
    });
    outside::YieldThrottled();
  }
  for (clsEnum* e : myEnums_.Values()) {
    Trap(trace, [&] {
      if (!e) return;
      e->SetIsDeath(0);
      e->UsedByAll()->Clear();
      e->MyVars()->ForEach(ClearVariable);
    });
    outside::YieldThrottled();
  }
  Trap(trace, [&] {
    UsedByAll_.Clear();
    UsesAll_.Clear();
    CallsInDeclarations_.Clear();
    Ref_ProjectObjects_.Clear();
    CalledByAll_.Clear();
  });
  // The node shows a module whose calls are not analysed. A module without
  // a node is the tree's matter (the headless tree has none at all).
  Trap(trace, [&] { out.tree->SetBackColor(CodePath(), kNodeWhite); });
  Trap(trace, [&] { out.cursor->SetBusy(false); });
  outside::YieldThrottled();
}

void clsModul::DeleteMe() {
  const char* trace = "clsModul: DeleteMe";
  // Each variable cuts its own declaration out of the working text and
  // tears itself down (leaving MyVars); the walk covers the variables the
  // collection held when it began. Procedures delete nothing.
  for (clsVariable* v : MyVars_.Values()) {
    Trap(trace, [&] {
      if (v) v->DeleteMe();
    });
  }
}

void clsModul::Who_Uses_ProjectObject(clsTypeLib* lib) {
  Trap("clsModul: Who_Uses_ProjectObject", [&] {
    if (!lib) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    const std::string id = LCase(lib->TypeLibID);
    if (id.empty()) return;
    const std::size_t at = ModulText.find(id);
    if (at == std::string::npos) return;
    clsStatement st;
    st.MyModule = this;
    st.Initialisieren(static_cast<long>(at) + 1);
    if (st.SplitCount() < 1 || st.SplitStr(1) != "object") return;
    if (!Ref_ProjectObjects_.Contains(lib->ProjektEintrag)) Ref_ProjectObjects_.Add(lib->ProjektEintrag, lib);
    if (!lib->Ref_Forms()->Contains(CodePath())) lib->Ref_Forms()->Add(CodePath(), this);
  });
}
