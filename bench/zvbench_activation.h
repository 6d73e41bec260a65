// The node activation's benchmark phase, headless: every module node and
// every procedure node of the project tree is activated in tree order as a
// user's clicks would, each through what activation works out without a
// window: the current objects of the node, the code view it needs (built
// when the one before does not serve; a procedure's first showing after
// the analysis, with the search of its arguments' and locals' uses), the
// colour points and the properties grid, both dependency trees (refilled
// when the object changed), the path line and the history entry. The call
// analysis is run again first (not timed), so every procedure view is a
// first showing, as after the analysis command.
//
// Parts: "  activations" (all of them), "  mean activation" and
// "  slowest activation"; the note gives the nodes activated.
//
// Header-only; used by bench/zvbench.cpp and the benchmark's smoke test.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>

#include "core/clsText.h"
#include "model/clsProjekt.h"
#include "views/code/activation.h"
#include "views/code/dep_panes.h"
#include "views/code/nav_history.h"
#include "views/code/tree_events.h"
#include "views/trees/color_points.h"
#include "views/trees/dep_place.h"
#include "views/trees/keytree.h"
#include "views/trees/project_tree.h"
#include "views/trees/properties.h"
#include "zvbench_graph.h"
#include "zvbench_phases.h"

namespace zvbench {

namespace detail {

struct NoButtons : ButtonStates {
  void SetButtonEnabled(const std::string&, bool) override {}
};

// One activation of a project-tree node, headless; the time it took in ms.
struct Activator {
  clsProjekt& p;
  KeyTree& tree;
  TreeLook look;
  KeyTree calls{"BaumCalls"}, calledBy{"BaumCalledBy"};
  DepView view{calls, calledBy};
  LastCodePaths last;
  NavHistory history;
  NoButtons buttons;
  GridRows grid;
  CodeViewSettings settings = DefaultCodeViewSettings();
  long charactersShown = 0;
  ObjKind lastKind = ObjKind::TypeLib;  // of the object last activated

  Activator(clsProjekt& project, KeyTree& t, TreeLook l) : p(project), tree(t), look(l) { view.Projekt = &p; }

  void Activate(TreeNode& node) {
    const NodeSelection sel = SelectionFromNode(node, &p, tree, look);
    const SelectedObjects& c = sel.Current;
    if (sel.NoObject) last.LastProzedurCodePath.clear();
    const StructurePlan plan = PlanStructure(c, last);
    std::optional<CodeView> shown;
    if (plan.View == CodeViewChoice::Module) shown = BuildModulView(*plan.Modul, settings);
    if (plan.View == CodeViewChoice::Procedure) shown = BuildProzedurView(*plan.Prozedur, settings);
    if (shown) charactersShown += static_cast<long>(shown->Text.size());
    if (c.Object) Show_Properties(*c.Object, grid, gText);
    PaneRequest req;
    req.object = c.Object;
    req.modul = c.Modul;
    if (PlanDependencyPanes(c, last) == PaneFill::Refill) {
      Show_Dependencies_AllCalledBy(view, req, true);
      Show_Dependencies_AllCalls(view, req, true);
    }
    SetColorPoints(buttons, ListedKinds(view, req));
    const PathLine line = CodePathLine(c.Object);
    (void)line;
    Set_LastObjects(last, c.Object, c.Prozedur);
    history.Add(node.Key());
    lastKind = c.Object ? c.Object->Kind() : ObjKind::TypeLib;
  }
};

}  // namespace detail

inline ViewPhase ActivationPhase() {
  return {"activation", [](clsProjekt& p) {
            using clock = std::chrono::steady_clock;
            ViewResult result;
            // What the program has before the first click: the project tree
            // and a fresh analysis.
            const TreeLook look{true, 255, 16744448};
            KeyTree tree("BaumProjekt");
            ProjektStruktur_Anzeigen(p, tree, look);
            p.Remove_All_Calls();
            p.Who_Calls_Who();

            std::vector<TreeNode*> nodes;
            tree.ForEach([&](const TreeNode& n) {
              clsCodeObject* o = ObjectFromNodeKey(n.Key());
              if (!o || IsPassiveNodeKey(n.Key())) return;
              if (o->Kind() == ObjKind::Modul || o->Kind() == ObjKind::Prozedur)
                nodes.push_back(const_cast<TreeNode*>(&n));
            });

            detail::Activator a(p, tree, look);
            double total = 0, totalCpu = 0, slowest = 0, slowestCpu = 0;
            long modules = 0;
            for (TreeNode* n : nodes) {
              const double cpu0 = CpuMs();
              const auto t0 = clock::now();
              a.Activate(*n);
              const double ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
              const double cpu = CpuMs() - cpu0;
              total += ms;
              totalCpu += cpu;
              if (ms > slowest) {
                slowest = ms;
                slowestCpu = cpu;
              }
              if (a.lastKind == ObjKind::Modul) ++modules;
            }
            const double count = nodes.empty() ? 1.0 : static_cast<double>(nodes.size());
            auto part = [&](const char* name, double ms, double cpuMs) {
              Phase ph;
              ph.name = name;
              ph.ms = ms;
              ph.cpuMs = cpuMs;
              ph.errors = -1;
              ph.rssKb = -1;
              return ph;
            };
            result.parts = {part("  activations", total, totalCpu), part("  mean activation", total / count, totalCpu / count),
                            part("  slowest activation", slowest, slowestCpu)};
            result.note = detail::Thousands(static_cast<long long>(nodes.size())) + " nodes (" +
                          detail::Thousands(modules) + " modules)";
            return result;
          }};
}

}  // namespace zvbench
