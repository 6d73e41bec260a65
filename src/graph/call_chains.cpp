#include "graph/call_chains.h"

#include <vector>

#include "core/clsModul.h"
#include "core/errors.h"
#include "core/outside.h"
#include "graph/free_place.h"
#include "model/clsCall.h"
#include "model/clsProzedur.h"
#include "model/clsVariable.h"
#include "model/namespaces.h"

namespace {

bool IsProcedure(const clsCodeObject& o) { return o.Kind() == ObjKind::Prozedur; }
bool IsPlainProcedure(const clsCodeObject& o) {
  return IsProcedure(o) && !static_cast<const clsProzedur&>(o).IsProperty();
}
const clsVariable* AsVariable(const clsCodeObject& o) {
  return o.Kind() == ObjKind::Variable ? static_cast<const clsVariable*>(&o) : nullptr;
}

// The callees each ObjectType level admits, by level.
struct FilterRow {
  int level;
  bool (*admits)(const clsCodeObject&);
};
constexpr FilterRow kFilter[] = {
    {1, [](const clsCodeObject& o) { return o.Kind() == ObjKind::Modul; }},
    {2, IsPlainProcedure},
    {3, [](const clsCodeObject& o) {
       const clsVariable* v = AsVariable(o);
       return v && !v->MyType() && !v->MyEnum();
     }},
    {4, [](const clsCodeObject& o) {
       const clsVariable* v = AsVariable(o);
       return (v && v->MyType()) || o.Kind() == ObjKind::Type;
     }},
    {5, [](const clsCodeObject& o) {
       const clsVariable* v = AsVariable(o);
       return (v && v->MyEnum()) || o.Kind() == ObjKind::Enum;
     }},
    {6, [](const clsCodeObject&) { return true; }},
};

// An argument or a local variable of a procedure.
bool IsLocal(const clsCodeObject& o) {
  const clsVariable* v = AsVariable(o);
  return v && v->Prozedur();
}

struct CommandRow {
  ChainCommand command;
  const char* name;
};
constexpr CommandRow kCommands[] = {
    {ChainCommand::CalledByChainAll, "GraphCalledByChainAll"},
    {ChainCommand::CalledByChain, "GraphCalledByChain"},
    {ChainCommand::CallsChainAll, "GraphCallsChainAll"},
    {ChainCommand::CallsChain, "GraphCallsChain"},
};

}  // namespace

const char* ChainCommandName(ChainCommand command) {
  for (const CommandRow& row : kCommands)
    if (row.command == command) return row.name;
  return "";
}

bool ChainFilterAdmits(int level, const clsCodeObject& object) {
  for (const FilterRow& row : kFilter)
    if (row.level == level) return row.admits(object);
  return false;
}

// What tells the callers' builders from the callees'.
struct CallChains::Direction {
  bool callers;       // records: CalledByAll, candidate the calling procedure
  const char* trace;  // the builder's
};

void CallChains::Breathe() {
  if (Pump)
    Pump();
  else
    outside::YieldThrottled();
}

bool CallChains::Run(ChainCommand command, int filterLevel) {
  const bool callers = command == ChainCommand::CalledByChainAll || command == ChainCommand::CalledByChain;
  const std::string trace = std::string("frmMain: ") + ChainCommandName(command);
  // 1.-2. The focused box, and its object a procedure.
  ctlGraphObj* box = g_.FocusedBox();
  if (!box) return false;
  clsCodeObject* obj = GetObjectFromCodePath(box->Tag());
  if (!obj || !IsProcedure(*obj) || !obj->GraphObj()) return false;
  auto* proc = static_cast<clsProzedur*>(obj);
  FilterLevel = filterLevel;
  // 3.-4.
  (callers ? calledByVisited_ : callsVisited_).Clear();
  Trap(trace.c_str(), [] { outside::Current().cursor->SetBusy(true); });
  gAbbruch = false;
  // 5.-6.
  const float startLeft = obj->GraphObj()->Left();
  Trap(trace.c_str(), [&] {
    switch (command) {
      case ChainCommand::CalledByChainAll: GraphObj_CalledByAll(proc, true, true, startLeft); break;
      case ChainCommand::CalledByChain: GraphObj_CalledBy(proc, true, true, startLeft); break;
      case ChainCommand::CallsChainAll: GraphObj_CallsAll(proc, true, startLeft); break;
      case ChainCommand::CallsChain: GraphObj_Calls(proc, true, startLeft); break;
    }
  });
  // 7. (The caller does step 8, also after a cancel.)
  Trap(trace.c_str(), [] { outside::Current().cursor->SetBusy(false); });
  return true;
}

void CallChains::GraphObj_CallsAll(clsProzedur* proc, bool recurse, float startLeft) {
  Build({false, "frmMain: GraphObj_CallsAll"}, proc, recurse, startLeft);
}

void CallChains::GraphObj_Calls(clsProzedur* proc, bool, float startLeft) {
  Build({false, "frmMain: GraphObj_Calls"}, proc, false, startLeft);
}

void CallChains::GraphObj_CalledByAll(clsProzedur* proc, bool recurse, bool, float startLeft) {
  Build({true, "frmMain: GraphObj_CalledByAll"}, proc, recurse, startLeft);
}

void CallChains::GraphObj_CalledBy(clsProzedur* proc, bool, bool, float startLeft) {
  Build({true, "frmMain: GraphObj_CalledBy"}, proc, false, startLeft);
}

namespace {

// The code object a record offers: its target (callees) or its calling
// procedure (callers; none for a reference made in a declarations
// section, which is skipped).
clsCodeObject* Candidate(const clsCall* c, bool callers) {
  if (!c) return nullptr;
  if (callers) return c->CallProcedure();
  return c->Parent();
}

std::vector<clsCall*> RecordsOf(clsProzedur* proc, bool callers) {
  CallCollection* records = callers ? proc->CalledByAll() : proc->CallsAll();
  return records ? records->Values() : std::vector<clsCall*>{};
}

}  // namespace

bool CallChains::Enter(const Direction& dir, clsProzedur* proc, bool chain, float startLeft,
                       std::vector<clsCall*>& records) {
  clsCollection<clsProzedur>& visited = dir.callers ? calledByVisited_ : callsVisited_;
  bool goOn = true;
  Trap(dir.trace, [&] {
    // 1.
    g_.GraphDirX = 1;
    g_.GraphDirY = dir.callers ? -1 : 1;
    // 2.-3.
    if (gAbbruch || !proc) {
      goOn = false;
      return;
    }
    if (chain) {
      if (visited.Contains(proc->CodePath())) {
        goOn = false;
        return;
      }
      visited.Add(proc->CodePath(), proc);
    }
    const ctlGraphObj* own = proc->GraphObj();
    if (!own) {
      goOn = false;  // nothing to grow from
      return;
    }
    const float ownHeight = own->Height();
    // 4.
    float y = dir.callers ? own->Top() - 2 * ownHeight : own->Top() + 2 * ownHeight;
    float x = startLeft;
    // 5. The first free place.
    {
      ctlGraphObj* symbol = nullptr;
      bool covered = Graph_PlaceOccupate(g_, x, y, symbol);
      if (dir.callers) {
        ctlGraphObj* corner = nullptr;
        if (Graph_PlaceOccupate(g_, x + own->Width(), y + ownHeight, corner)) {
          symbol = corner;
          covered = true;
        }
      }
      if (covered) Graph_GetNextPlace_To_X(g_, x, y, x, y, *symbol);
    }
    // 6. Every admitted candidate gets a box, side by side. Each box is
    // placed with its own size: beside the box before it (moving left, its
    // right edge the gap before that box's left), or, where that place is
    // taken or off the canvas, at the next free place along the row.
    const float gap = GraphBoxGap(g_);
    bool placed = false;
    float edge = x;  // moving right the next box's left, moving left its right edge
    records = RecordsOf(proc, dir.callers);
    for (clsCall* c : records) {
      Breathe();
      if (gAbbruch) {
        goOn = false;
        return;
      }
      Trap(dir.trace, [&] {
        clsCodeObject* t = Candidate(c, dir.callers);
        if (!t) return;
        if (dir.callers ? !IsProcedure(*t) : !ChainFilterAdmits(FilterLevel, *t)) return;
        if (g_.GraphObjects().Contains(t->CodePath())) return;
        if (!dir.callers && IsLocal(*t)) return;
        if (t->CodePathOrg().empty()) return;
        const GraphModel::BoxSize size = g_.BoxSizeFor(t);
        if (placed) x = g_.GraphDirX == 1 ? edge : edge - size.Width;
        if (!GraphPlaceFits(g_, x, y, size.Width, size.Height))
          Graph_GetNextPlace_To_X(g_, x, y, x, y, GraphPlaceRequest{size.Width, size.Height, y});
        ctlGraphObj* b = g_.GraphObjCreate(t, x, y, false);
        if (!b) return;
        edge = g_.GraphDirX == 1 ? b->Left() + b->Width() + gap : b->Left() - gap;
        placed = true;
      });
    }
  });
  return goOn;
}

void CallChains::Build(const Direction& dir, clsProzedur* start, bool chain, float startLeft) {
  clsCollection<clsProzedur>& visited = dir.callers ? calledByVisited_ : callsVisited_;
  // One frame per builder call that has reached its second pass: the
  // procedure, its records and the next one to look at.
  struct Frame {
    clsProzedur* proc;
    std::vector<clsCall*> records;
    std::size_t next = 0;
  };
  std::vector<Frame> stack;
  std::vector<clsCall*> records;
  if (!Enter(dir, start, chain, startLeft, records) || !chain) return;
  stack.push_back({start, std::move(records)});
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next == f.records.size()) {
      stack.pop_back();
      continue;
    }
    clsCall* c = f.records[f.next++];
    // 7. The chain.
    Breathe();
    if (gAbbruch) return;
    clsProzedur* next = nullptr;
    Trap(dir.trace, [&] {
      clsCodeObject* t = Candidate(c, dir.callers);
      if (!t || !IsProcedure(*t)) return;
      if (!dir.callers) {
        if ((FilterLevel != 2 && FilterLevel != 6) || !ChainFilterAdmits(FilterLevel, *t)) return;
        if (t->CodePathOrg().empty()) return;
      }
      if (!visited.Contains(t->CodePath())) next = static_cast<clsProzedur*>(t);
    });
    if (!next) continue;
    if (Enter(dir, next, true, startLeft, records))
      stack.push_back({next, std::move(records)});
    else if (gAbbruch)
      return;
  }
}
