// The chain commands' benchmark phase, headless: CallsChainAll at filter
// level 6 from the procedure with the most distinct callees, and
// CalledByChainAll from the procedure with the most callers, each on an
// empty graph and stopped (as a cancel stops it) once the graph holds
// kChainBoxes boxes. Parts: "  callees" and "  callers", then "  callees to
// N": how the callees' time grows with the number of boxes (the same
// command stopped at 1/8, 1/4, 1/2 and all of kChainBoxes). The note gives
// the boxes each made.
//
// Header-only; used by bench/zvbench.cpp and the graph's benchmark test.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/clsModul.h"
#include "core/outside.h"
#include "graph/call_chains.h"
#include "graph/graph_model.h"
#include "model/clsCall.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "zvbench_graph.h"
#include "zvbench_phases.h"

namespace zvbench {

inline constexpr long kChainBoxes = 5000;

namespace detail {

// The procedures of the project's forms and standard modules.
inline std::vector<clsProzedur*> AllProcedures(clsProjekt& p) {
  std::vector<clsProzedur*> out;
  for (clsCollection<clsModul>* c : {p.Modules(), p.Formulare(), p.Klassenmodule(), p.UserControls()})
    for (clsModul* m : c->Values())
      if (m)
        for (clsProzedur* pr : m->MyProcs()->Values())
          if (pr) out.push_back(pr);
  return out;
}

// The first procedure with the most distinct callees (the targets of its
// outgoing records) or callers (the calling procedures of its incoming ones).
inline clsProzedur* MostDistinct(const std::vector<clsProzedur*>& procs, bool callers) {
  clsProzedur* best = nullptr;
  std::size_t most = 0;
  std::unordered_set<const clsCodeObject*> seen;
  for (clsProzedur* pr : procs) {
    seen.clear();
    (callers ? pr->CalledByAll() : pr->CallsAll())->ForEach([&](clsCall* r) {
      const clsCodeObject* other = !r ? nullptr : callers ? r->CallProcedure() : r->Parent();
      if (other) seen.insert(other);
    });
    if (seen.size() > most) {
      most = seen.size();
      best = pr;
    }
  }
  return best;
}

struct ChainTiming {
  double ms = 0;     // the command alone
  double cpuMs = 0;
  long boxes = 0;
};

// One chain command from `from` on an empty graph, stopped at `cap` boxes.
inline ChainTiming TimeChain(ChainCommand command, clsProzedur* from, long cap) {
  using clock = std::chrono::steady_clock;
  ChainTiming t;
  if (!from) return t;
  GraphModel g;
  CallChains chains(g);
  chains.Pump = [&] {
    outside::YieldThrottled();
    if (g.GraphObjects().Count() >= cap) gAbbruch = true;
  };
  g.GraphObjCreate(from, 16000, 16000, true);
  const double cpu0 = CpuMs();
  const auto t0 = clock::now();
  chains.Run(command, 6);
  t.ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
  t.cpuMs = CpuMs() - cpu0;
  t.boxes = g.GraphObjects().Count();
  g.Reset();  // the boxes go before the project does
  gAbbruch = false;
  return t;
}

}  // namespace detail

inline ViewPhase ChainsPhase() {
  return {"chains", [](clsProjekt& p) {
            ViewResult result;
            const std::vector<clsProzedur*> procs = detail::AllProcedures(p);
            clsProzedur* callees = detail::MostDistinct(procs, false);
            clsProzedur* callers = detail::MostDistinct(procs, true);
            auto part = [&](const char* name, ChainCommand command, clsProzedur* from) {
              Phase ph;
              ph.name = name;
              ph.errors = -1;
              ph.rssKb = -1;
              const detail::ChainTiming t = detail::TimeChain(command, from, kChainBoxes);
              ph.ms = t.ms;
              ph.cpuMs = t.cpuMs;
              result.parts.push_back(ph);
              return t;
            };
            const detail::ChainTiming down = part("  callees", ChainCommand::CallsChainAll, callees);
            const detail::ChainTiming up = part("  callers", ChainCommand::CalledByChainAll, callers);

            // Growth: the callees' command stopped at fewer boxes, each a
            // timed part (times stay out of the note, which a repeated run
            // must give again unchanged).
            std::string growth;
            for (long cap : {kChainBoxes / 8, kChainBoxes / 4, kChainBoxes / 2, kChainBoxes}) {
              Phase ph;
              ph.name = "  callees to " + detail::Thousands(cap);
              ph.errors = -1;
              ph.rssKb = -1;
              const detail::ChainTiming t = detail::TimeChain(ChainCommand::CallsChainAll, callees, cap);
              ph.ms = t.ms;
              ph.cpuMs = t.cpuMs;
              result.parts.push_back(ph);
              if (!growth.empty()) growth += ", ";
              growth += detail::Thousands(t.boxes);
            }
            growth += " boxes";
            result.note = "callees of " + (callees ? callees->CodePathOrg() : std::string("(none)")) + ": " +
                          detail::Thousands(down.boxes) + " boxes; callers of " +
                          (callers ? callers->CodePathOrg() : std::string("(none)")) + ": " +
                          detail::Thousands(up.boxes) + " boxes; callees stopped at " + growth;
            return result;
          }};
}

}  // namespace zvbench
