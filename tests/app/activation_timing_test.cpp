// How long node activation takes in the real main window on a large
// project (measured for the README, not a pass/fail test). Set
// ZV_ACTIVATION_TIMING to a *.vbp and run on a real display:
//   ZV_ACTIVATION_TIMING=/tmp/big/CostAdmin.vbp QT_QPA_PLATFORM=xcb DISPLAY=:90
//     build/zorvane_ui_tests --gtest_filter='ActivationTiming.*'
// The project is opened and analysed through the window's commands; then
// every module node and every procedure node is activated in tree order,
// as a user clicking through would (ZV_ACTIVATION_STRIDE=n takes every
// n-th procedure), each followed by the window's painting; all of that
// twice, the better pass of each node counting.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/shell_fixture.h"
#include "app/subsystems.h"
#include "views/code/activation.h"
#include "views/code/tree_events.h"
#include "views/trees/main_trees.h"

namespace {

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// CPU time of this thread so far, in ms: on a busy machine it tells the
// work from the waiting for a processor (or for the X server).
double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

using ActivationTiming = Shell;

TEST_F(ActivationTiming, EveryModuleAndProcedureOfALargeProject) {
  const QByteArray vbp = qgetenv("ZV_ACTIVATION_TIMING");
  if (vbp.isEmpty()) GTEST_SKIP() << "set ZV_ACTIVATION_TIMING to a project file";
  const long stride = std::max(1L, std::atol(qgetenv("ZV_ACTIVATION_STRIDE").constData()));
  w->resize(1280, 900);
  w->show();
  dlg.files.push_back(QString::fromLocal8Bit(vbp));
  w->MainActions(1);
  ASSERT_NE(gProjekt, nullptr);
  dlg.answers = {true};
  w->MainActions(6);
  QApplication::processEvents();

  std::vector<std::string> keys;
  long procedures = 0;
  gTrees.BaumProjekt.ForEach([&](const TreeNode& n) {
    if (IsPassiveNodeKey(n.Key())) return;
    clsCodeObject* o = ObjectFromNodeKey(n.Key());
    if (!o) return;
    if (o->Kind() == ObjKind::Modul || (o->Kind() == ObjKind::Prozedur && procedures++ % stride == 0))
      keys.push_back(n.Key());
  });

  struct Sample {
    double activation, cpu, painted;
    std::string key;
  };
  // Two passes, each after a fresh analysis (so each procedure view is a
  // first showing again); per node the better pass counts, which takes out
  // the moments in which a busy machine gave the program no processor.
  std::vector<Sample> samples(keys.size());
  for (int pass = 0; pass < 2; ++pass) {
    if (pass > 0) {
      dlg.answers = {true};
      w->MainActions(6);
      QApplication::processEvents();
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
      QElapsedTimer t;
      const double cpu0 = CpuMs();
      t.start();
      Activate_BaumProjekt_Node(keys[i]);
      const double activation = Ms(t);
      const double cpu = CpuMs() - cpu0;
      QApplication::processEvents();
      const Sample now{activation, cpu, Ms(t), keys[i]};
      Sample& best = samples[i];
      if (pass == 0 || now.painted < best.painted) best = now;
    }
  }
  ASSERT_FALSE(samples.empty());
  auto report = [&](const char* what, double Sample::*field) {
    std::vector<Sample> s = samples;
    std::sort(s.begin(), s.end(), [&](const Sample& a, const Sample& b) { return a.*field < b.*field; });
    double sum = 0;
    for (const Sample& x : s) sum += x.*field;
    const auto at = [&](double q) { return s[static_cast<std::size_t>(q * static_cast<double>(s.size() - 1))].*field; };
    std::printf("%-22s mean %.2f ms, median %.2f, 99%% %.2f, slowest %.2f (%s)\n", what, sum / static_cast<double>(s.size()),
                at(0.5), at(0.99), s.back().*field, s.back().key.c_str());
  };
  std::printf("%zu activations (%s)\n", samples.size(), vbp.constData());
  report("activation", &Sample::activation);
  report("activation, CPU time", &Sample::cpu);
  report("activation + painting", &Sample::painted);
  EXPECT_TRUE(out.errors.empty()) << out.errors.front().message;
}

}  // namespace
