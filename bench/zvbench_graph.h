// The call graph's benchmark phase, headless: every procedure of the
// largest module and everything it calls get boxes (then the next largest
// module's, until the graph holds kGraphBoxes boxes), the first procedure's
// box has the focus, and the connections are collected and given their
// shapes as a redraw does. Parts: "  boxes" (adding the boxes) and
// "  connections" (the redraw's collection and geometry). The note gives the
// boxes, the call records of their objects and the connections found.
// Then "  pile": up to kPileBoxes boxes (procedures, their arguments and
// locals, module variables) all at one position, as a graph file that puts
// every box on one spot gives them; one of them dragged across the pile
// with hit tests on and beside it at every step; the whole pile moved and
// deleted.
//
// Header-only; used by bench/zvbench.cpp and the graph's benchmark test.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/clsModul.h"
#include "graph/connection_geometry.h"
#include "graph/connections.h"
#include "graph/graph_model.h"
#include "model/clsCall.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "model/clsVariable.h"
#include "zvbench_phases.h"

namespace zvbench {

inline constexpr long kGraphBoxes = 2000;
inline constexpr long kPileBoxes = 20000;

namespace detail {

// 1234567 -> "1,234,567"
inline std::string Thousands(long long v) {
  std::string digits = std::to_string(v < 0 ? -v : v), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return (v < 0 ? "-" : "") + out;
}

// The project's forms and standard modules, the most code lines first.
inline std::vector<clsModul*> ModulesBySize(clsProjekt& p) {
  std::vector<clsModul*> ms;
  for (clsCollection<clsModul>* c : {p.Modules(), p.Formulare()})
    for (clsModul* m : c->Values())
      if (m) ms.push_back(m);
  std::stable_sort(ms.begin(), ms.end(), [](clsModul* a, clsModul* b) { return a->AnzLineCode > b->AnzLineCode; });
  return ms;
}

// The call records the redraw walks for an object's outgoing connections.
inline long OutgoingRecords(clsCodeObject* o) {
  long n = 0;
  for (CallCollection* c : {o->CallsAll(), o->UsesAll()})
    if (c) n += c->Count();
  return n;
}

}  // namespace detail

inline ViewPhase GraphPhase() {
  return {"graph", [](clsProjekt& p) {
            using clock = std::chrono::steady_clock;
            ViewResult result;
            GraphModel g;
            auto part = [&](const char* name, auto&& work) {
              Phase ph;
              ph.name = name;
              ph.errors = -1;
              ph.rssKb = -1;
              const double cpu0 = CpuMs();
              const auto t0 = clock::now();
              work();
              ph.ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
              ph.cpuMs = CpuMs() - cpu0;
              result.parts.push_back(ph);
            };

            // Boxes in rows of 40, as a user's graph would spread them.
            clsProzedur* first = nullptr;
            part("  boxes", [&] {
              long placed = 0;
              auto add = [&](clsCodeObject* o) {
                if (g.GraphObjects().Count() >= kGraphBoxes || !o || o->CodePathOrg().empty()) return;
                const float x = static_cast<float>(placed % 40) * 1200;
                const float y = static_cast<float>(placed / 40) * 1300;
                if (g.GraphObjCreate(o, x, y, false)) ++placed;
              };
              for (clsModul* m : detail::ModulesBySize(p)) {
                for (clsProzedur* pr : m->MyProcs()->Values()) {
                  if (!first) first = pr;
                  add(pr);
                  pr->CallsAll()->ForEach([&](clsCall* r) {
                    clsCodeObject* t = r ? r->Parent() : nullptr;
                    // Arguments and local variables get no boxes.
                    if (t && t->Kind() == ObjKind::Variable && static_cast<clsVariable*>(t)->Prozedur()) return;
                    add(t);
                  });
                }
                if (g.GraphObjects().Count() >= kGraphBoxes) break;
              }
              if (first && first->GraphObj()) g.SetFocusedBox(first->GraphObj());
            });

            long received = 0, drawn = 0;
            part("  connections", [&] {
              ConnectionList list(g.Units, 0xFF8000, 0x0000FF);
              CollectConnections(g, list);
              received = list.Received();
              drawn = static_cast<long>(list.Primitives().size());
            });

            long records = 0;
            for (clsCodeObject* o : g.GraphObjects().Values()) records += detail::OutgoingRecords(o);
            result.note = detail::Thousands(g.GraphObjects().Count()) + " boxes, " + detail::Thousands(records) +
                          " outgoing records, " + detail::Thousands(received) + " connections (" +
                          detail::Thousands(drawn) + " drawn)";
            g.Reset();  // the boxes go before the project does

            long piled = 0, hits = 0;
            part("  pile", [&] {
              auto pile = [&](clsCodeObject* o) {
                if (piled < kPileBoxes && !o->CodePathOrg().empty() && g.GraphObjCreate(o, 5000, 5000, false))
                  ++piled;
              };
              // Procedures, their arguments and locals, module variables.
              for (clsModul* m : detail::ModulesBySize(p)) {
                for (clsProzedur* pr : m->MyProcs()->Values()) {
                  pile(pr);
                  for (clsVariable* v : pr->MyVars()->Values()) pile(v);
                }
                for (clsVariable* v : m->MyVars()->Values()) pile(v);
                if (piled >= kPileBoxes) break;
              }
              const std::vector<ctlGraphObj*> boxes = g.Boxes();
              if (boxes.empty()) return;
              ctlGraphObj* one = boxes[boxes.size() / 2];
              for (int step = 0; step < 1000; ++step) {
                one->Move(5000 + static_cast<float>(step % 100) * 15, 5000 + static_cast<float>(step / 100) * 15);
                if (g.BoxAt(5010, 5010)) ++hits;
                if (g.BoxAt(6000, 5900)) ++hits;  // below the pile, in its cell
              }
              g.GraphSelectAll();
              for (ctlGraphObj* b : boxes) b->Move(b->Left() + 15, b->Top() + 15);
              g.DeleteSelectedBoxes();
            });
            result.note += "; a pile of " + detail::Thousands(piled) + " boxes, " + detail::Thousands(hits) +
                           " hits of 2,000 hit tests";
            g.Reset();
            return result;
          }};
}

}  // namespace zvbench
