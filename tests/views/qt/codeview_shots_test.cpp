// Pictures and one timing of the code view in the real main window; both
// are skipped unless asked for:
//
//   ZV_CODEVIEW_SHOTS=<folder>  shows the fixture project's module view and a
//       procedure view with marks and captures the screen of the X display
//       in force (run under Xvfb with QT_QPA_PLATFORM=xcb; ImageMagick's
//       import takes the picture): codeview-module.png,
//       codeview-procedure.png; then a procedure whose arguments and locals
//       are written in brackets: codeview-bracketed-locals.png.
//   ZV_CODEVIEW_TIMING=1  the time from a built 10,000-line module view to
//       the document painted in rtbCode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextEdit>

#include "../../../bench/zvbench_phases.h"
#include "app/shell_fixture.h"
#include "app/subsystems.h"
#include "model/clsVariable.h"
#include "support/calldump.h"
#include "views/qt/codeview_qt.h"

namespace {

class CodeViewShots : public Shell {
 protected:
  void TearDown() override {
    gCurrentObject = nullptr;
    gCurrentModul = nullptr;
    gCurrentProzedur = nullptr;
    Shell::TearDown();
  }
  static void Settle() {
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
  }
};

TEST_F(CodeViewShots, Screenshots) {
  const QString dir = QString::fromLocal8Bit(qgetenv("ZV_CODEVIEW_SHOTS"));
  if (dir.isEmpty()) GTEST_SKIP() << "set ZV_CODEVIEW_SHOTS to a folder to take the pictures";
  w->move(0, 0);
  w->resize(1100, 760);
  w->show();
  Settle();
  // Opened (the open project closed) and analysed through the window's own
  // commands; the module of that name.
  auto openAnalysed = [&](const char* vbp, const char* module) -> clsModul* {
    dlg.files.push_back(QString(ZV_FIXTURES) + vbp);
    dlg.answers = {true};
    w->MainActions(1);
    dlg.answers = {true};
    w->MainActions(6);
    return gProjekt ? gProjekt->Modules()->Find(module) : nullptr;
  };
  clsModul* m = openAnalysed("/codeview/CodeView.vbp", "modview");
  ASSERT_NE(m, nullptr);
  auto shoot = [&](const char* name) {
    Settle();
    const QString file = dir + "/" + name;
    EXPECT_EQ(QProcess::execute("import", {"-window", "root", file}), 0) << name;
  };
  gCurrentObject = m;
  gCurrentModul = m;
  ShowModul(*m);
  NameMarkieren(*m->myTypes()->Find("tpoint"));
  shoot("codeview-module.png");

  clsProzedur* compute = m->MyProcs()->Find("modview.compute");
  gCurrentObject = compute;
  gCurrentProzedur = compute;
  ShowMe(*compute);
  SelectCallMe(*compute->MyVars()->Find("total1"), compute, 1);
  shoot("codeview-procedure.png");

  // Arguments and locals written in brackets: used, coloured, the picked
  // one marked at its uses; only the local that nothing uses struck out.
  clsModul* b = openAnalysed("/codeview/brackets/Brackets.vbp", "modbrackets");
  ASSERT_NE(b, nullptr);
  clsProzedur* sum = b->MyProcs()->Find("modbrackets.sum");
  ASSERT_NE(sum, nullptr);
  gCurrentObject = sum;
  gCurrentModul = b;
  gCurrentProzedur = sum;
  ShowMe(*sum);
  SelectCallMe(*sum->MyVars()->Find("_first"), sum, 1);
  shoot("codeview-bracketed-locals.png");
}

TEST_F(CodeViewShots, DocumentTiming) {
  if (qgetenv("ZV_CODEVIEW_TIMING").isEmpty()) GTEST_SKIP() << "set ZV_CODEVIEW_TIMING=1 to time the document";
  clsProjekt* p = NewProject();
  clsModul* m = p->NewModul();
  m->ModulTyp = "module";
  m->SetModulName("modDeclarations");
  m->ModulTextOrg = zvbench::DeclarationsText(10000);
  m->ModulText = LCase(m->ModulTextOrg);
  m->Modul_Einlesen();
  m->Analyse_Calls();
  w->resize(1100, 760);
  w->show();
  Settle();
  QElapsedTimer build;
  build.start();
  const auto v = BuildModulView(*m, CodeViewSettingsFromGlobals());
  const double buildMs = build.nsecsElapsed() / 1e6;
  ASSERT_TRUE(v.has_value());
  QElapsedTimer t;
  t.start();
  PutOnScreen(*v);
  w->rtbCode->viewport()->repaint();
  const double screenMs = t.nsecsElapsed() / 1e6;
  std::printf("10,000-line module view: %zu characters, %d blocks; built in %.1f ms, on screen in %.1f ms\n",
              v->Text.size(), w->rtbCode->document()->blockCount(), buildMs, screenMs);
}

}  // namespace
