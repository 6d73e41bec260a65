// How fast a large project's tree is on screen and scrolls (measured once
// for the README, not a pass/fail test). Set ZV_TREE_TIMING to a *.vbp and
// run on a real display (QT_QPA_PLATFORM=xcb under Xvfb):
//   ZV_TREE_TIMING=/tmp/big/CostAdmin.vbp QT_QPA_PLATFORM=xcb DISPLAY=:92
//     build-rel/zorvane_ui_tests --gtest_filter='KeyTreeTiming.*'
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <cstdio>

#include "core/globals.h"
#include "model/clsProjekt.h"
#include "support/fakes.h"
#include "views/qt/keytree_view.h"
#include "views/trees/project_tree.h"

namespace {

double Ms(QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// Paints the view now and lets the window system show it.
void Show(KeyTreeView& v) {
  v.viewport()->repaint();
  QApplication::processEvents();
}

TEST(KeyTreeTiming, LargeProjectOnScreenAndScrolling) {
  const QByteArray vbp = qgetenv("ZV_TREE_TIMING");
  if (vbp.isEmpty()) GTEST_SKIP() << "set ZV_TREE_TIMING to a project file";
  RecordingOutside out;
  ResetCondConsts();
  clsProjekt* p = NewProject();
  p->FullPath = vbp.toStdString();
  p->Projekt_Laden();

  KeyTree tree("BaumProjekt");
  KeyTreeView view(tree);
  view.resize(420, 900);
  view.show();
  QApplication::processEvents();

  QElapsedTimer t;
  t.start();
  ProjektStruktur_Anzeigen(*p, tree, TreeLook{});
  const double build = Ms(t);
  t.restart();
  Show(view);
  const double onScreen = Ms(t);

  // The groups open, every module in sight: page by page to the end.
  t.restart();
  for (const char* g : {"form[]", "module[]"})
    if (TreeNode* n = tree.Find(g)) n->SetExpanded(true);
  Show(view);
  const double expandGroups = Ms(t);
  auto scrollThrough = [&](int pages, double& worst) {
    QScrollBar* bar = view.verticalScrollBar();
    QElapsedTimer all;
    all.start();
    worst = 0;
    for (int i = 0; i < pages && bar->value() < bar->maximum(); ++i) {
      QElapsedTimer one;
      one.start();
      bar->setValue(bar->value() + bar->pageStep());
      Show(view);
      worst = std::max(worst, Ms(one));
    }
    return Ms(all);
  };
  double worstGroups = 0;
  const double scrollGroups = scrollThrough(200, worstGroups);

  // Everything open (the worst case: every node a row).
  t.restart();
  view.expandAll();
  Show(view);
  const double expandAll = Ms(t);
  view.verticalScrollBar()->setValue(0);
  double worstAll = 0;
  const double scrollAll = scrollThrough(200, worstAll);

  std::printf(
      "tree: %ld nodes; build %.1f ms; on screen after the build %.1f ms; groups expanded %.1f ms, 200 pages "
      "%.1f ms (worst page %.1f ms); all expanded %.1f ms, 200 pages %.1f ms (worst page %.1f ms)\n",
      tree.Count(), build, onScreen, expandGroups, scrollGroups, worstGroups, expandAll, scrollAll, worstAll);
  EXPECT_TRUE(out.errors.empty());
  tree.Clear();
  CloseProject();
}

}  // namespace
