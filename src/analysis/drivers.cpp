// The project-wide passes of the call analysis: clearing the call data of
// every module, and analysing the calls module by module, with progress,
// node colours, timing and cancel.
#include <memory>
#include <string>
#include <vector>

#include "model/clsProjekt.h"
#include "model/clsTypeLib.h"
#include "core/arena.h"
#include "analysis/call_analysis.h"
#include "core/collection.h"
#include "core/namespace.h"
#include "model/namespaces.h"
#include "core/read_ahead.h"
#include "core/work_ahead.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/outside.h"
#include "core/stopwatch.h"
#include "core/text1252.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"

namespace {
constexpr long kNodeWhite = 0xFFFFFF;  // being analysed / not analysed
constexpr long kNodeGreen = 0x00FF00;  // calls recorded
}  // namespace

void clsProjekt::Remove_All_Calls() {
  const char* trace = "clsProjekt: Remove_All_Calls";
  outside::Interfaces& out = outside::Current();
  Trap(trace, [&] { out.cursor->SetBusy(true); });
  Trap(trace, [&] {
    out.progress->SetInfo(gText.TextNr(62));
    // The maximum is left as the progress window has it.
    out.progress->SetValue(0);
  });
  outside::YieldNow();

  for (clsCollection<clsModul>* c : {&modules_, &formulare_, &klassenmodule_, &userControls_}) {
    for (clsModul* m : c->Values()) {
      if (!m) continue;
      const ErrorPlace at(m->FullPath, m->ModulTextOrg);
      Trap(trace, [&] { out.progress->SetText(m->MyName()); });
      Trap(trace, [&] { m->Remove_All_Calls(); });
      Trap(trace, [&] { Progressiere_mal(); });
    }
  }
  for (clsCollection<clsCodeObject>* c : {&myProjectObjects_, &myProjectReferences_}) {
    for (clsCodeObject* o : c->Values()) {
      if (!o || o->Kind() != ObjKind::TypeLib) continue;
      auto* lib = static_cast<clsTypeLib*>(o);
      Trap(trace, [&] { out.progress->SetText(lib->MyName()); });
      Trap(trace, [&] { lib->Remove_All_Calls(); });
      Trap(trace, [&] { Progressiere_mal(); });
    }
  }
  // The implicit form variables stand in no module's collections.
  Trap(trace, [&] {
    formVars_.ForEach([](clsVariable* v) {
      if (v) v->CalledByAll()->Clear();
    });
  });

  Trap(trace, [&] { out.cursor->SetBusy(false); });
  // Every record goes, also from an object that no module lists.
  Trap(trace, [&] { ReleaseCalls(); });
  outside::YieldNow();
}

namespace {

// Indexes every collection the call analysis looks names up in, so that
// the lookups of the helper threads and of this thread change nothing
// while they run side by side: the global name space, every module's
// private name space (library classes included), and the members of every
// object filed in them.
void IndexLookups(clsProjekt& p) {
  auto members = [](const clsNameSpace& space) {
    space.Entries().Find("");
    space.Entries().ForEach([](clsSpaceName* entry) {
      if (!entry) return;
      entry->Objects.ForEach([](clsCodeObject* o) {
        if (o && o->MyVars()) o->MyVars()->Find("");
      });
    });
  };
  members(gNameSpace);
  auto modules = [&](const clsCollection<clsModul>& c) {
    c.Find("");
    c.ForEach([&](clsModul* m) {
      if (m) members(m->PrivNameSpace());
    });
  };
  for (clsCollection<clsModul>* c : {p.Modules(), p.Formulare(), p.Klassenmodule(), p.UserControls()}) modules(*c);
  for (clsCodeObject* o : p.myProjectObjects()->Values())
    if (o && o->Kind() == ObjKind::TypeLib) modules(*static_cast<clsTypeLib*>(o)->myCoClasses());
}

}  // namespace

void clsProjekt::Who_Calls_Who() {
  const char* trace = "clsProjekt: Who_Calls_Who";
  outside::Interfaces& out = outside::Current();
  gAbbruch = false;
  for (TimerRecord* r : {&gTimerTypAusName, &gTimerChild, &gTimerMayBeCalls, &gTimerObjektAusName, &gTimerCallsProc})
    Timer_Reset(*r);

  const long n = modules_.Count() + klassenmodule_.Count() + formulare_.Count() + userControls_.Count();
  PlayAnimationOverBar(trace);
  Trap(trace, [&] {
    out.progress->SetCaption(FullPath);
    out.progress->SetMax(n);
  });
  outside::YieldNow();
  Trap(trace, [&] {
    out.progress->SetInfo(gText.TextNr(66));
    out.progress->SetValue(0);
  });

  // The call records fill fresh large blocks all the way.
  const arena::PrefaultScope blocksAhead;
  clsQueryTimer watch;
  watch.Start();
  outside::YieldNow();

  // Standard modules first, then forms; class modules and user controls
  // are counted but not analysed. Helper threads walk the procedures of
  // the modules ahead, looking up only; this thread makes the records
  // module by module, in order, from what they found.
  std::vector<clsModul*> order;
  for (clsCollection<clsModul>* c : {&modules_, &formulare_})
    for (clsModul* m : c->Values())
      if (m) order.push_back(m);
  std::unique_ptr<WorkAhead<CallScan>> scans;
  // As many helpers as the loader's reading ahead has.
  if (const unsigned helpers = ReadAhead::HelpersFor(order.size())) {
    for (clsModul* m : order)
      Trap(trace, [&] {
        if (m->ModulText.empty()) m->ModulText = LCase(m->ModulTextOrg);
      });
    IndexLookups(*this);
    scans = std::make_unique<WorkAhead<CallScan>>(
        order.size(), helpers, [&](std::size_t k, CallScan& scan) { return order[k]->ScanCallsAhead(scan); },
        [] {
          Timer_OffOnThisThread();
          collection::tLookupsOnly = true;
        });
  }
  std::size_t next = 0;
  bool stop = false;
  for (clsCollection<clsModul>* c : {&modules_, &formulare_}) {
    for (clsModul* m : c->Values()) {
      if (!m) continue;
      const CallScan* scan = scans ? scans->Take(next) : nullptr;
      ++next;
      const ErrorPlace at(m->FullPath, m->ModulTextOrg);
      Trap(trace, [&] { out.tree->SetBackColor(m->CodePath(), kNodeWhite); });
      Trap(trace, [&] { out.progress->SetText(m->myNameOrg()); });
      outside::YieldNow();
      if (gAbbruch) {
        stop = true;
        break;
      }
      Trap(trace, [&] {
        if (m->ModulText.empty()) m->ModulText = LCase(m->ModulTextOrg);
      });
      Trap(trace, [&] { m->Analyse_Calls(scan); });
      Trap(trace, [&] { out.tree->SetBackColor(m->CodePath(), kNodeGreen); });
      Trap(trace, [&] { Progressiere_mal(); });
    }
    if (stop) break;
  }

  scans.reset();
  ReleaseUnusedArenaPages();
  watch.Halt();
  Trap(trace, [&] { TimeForCalls = watch.Get_TotalStr(); });
  for (TimerRecord* r : {&gTimerTypAusName, &gTimerChild, &gTimerMayBeCalls, &gTimerObjektAusName, &gTimerCallsProc})
    Timer_String(*r);
  if (!gAbbruch) {
    Trap(trace, [&] { Tote_Untote_Kennzeichnen(); });
    Trap(trace, [&] { Tote_Objekte_Markieren(); });
  }
}
