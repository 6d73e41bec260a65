// What the analyser does to the project tree, through the sinks the program
// installs at start (InstallQtOutside) and seen in the tree view's model:
// module nodes white while cleared and green when analysed, the dead marks
// of a procedure's arguments and locals, a deleted variable's node gone, a
// missing node reported; and that no normal flow shows an error window.
// Errors go to the program's own error window (AppErrorSink), answered by
// counting it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <map>

#include "app/frmError.h"
#include "app/icons.h"
#include "app/menus.h"
#include "app/shell_fixture.h"
#include "app/subsystems.h"
#include "charts/qt/ModuleChart.h"
#include "model/clsProzedur.h"
#include "model/clsVariable.h"
#include "views/qt/keytree_view.h"

namespace {

constexpr long kWhite = 0xFFFFFF;
constexpr long kGreen = 0x00FF00;
constexpr long kGrey = 150 + 150 * 256 + 150 * 65536;

class TreePaint : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    outside::Interfaces set = outside::Current();
    set.errors = &errorSink_;
    outside::Install(set);
    AppErrorSink::SetRunner([this](frmError& window) {
      errorWindows.push_back(window.txtError->toPlainText().toStdString());
      window.reject();
    });
  }
  void TearDown() override {
    outside::Interfaces set = outside::Current();
    set.errors = &out;
    outside::Install(set);
    AppErrorSink::SetRunner(nullptr);
    Shell::TearDown();
  }

  void Open() {
    dlg.files.push_back(QString(ZV_FIXTURES "/treesink/TreeSink.vbp"));
    w->MainActions(1);
  }
  void Analyse() {
    dlg.answers = {true};
    w->MainActions(6);
  }

  static TreeNode* Node(const std::string& key) { return gTrees.BaumProjekt.Find(key); }
  static long Back(const std::string& key) {
    TreeNode* n = Node(key);
    return n ? n->BackColor() : -2;
  }
  // What the project tree's view is given for a node.
  QVariant Shown(const std::string& key, int role) const {
    return w->BaumProjekt->Model()->data(w->BaumProjekt->Model()->IndexOf(Node(key)), role);
  }
  static QImage Picture(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

  // At the first yield at which `when` holds, the user closes the progress
  // window and confirms the cancel.
  void CancelWhen(std::function<bool()> when) {
    cancelled = false;
    out.onYield = [this, when] {
      if (cancelled || !when()) return;
      cancelled = true;
      dlg.answers = {true};
      gFrmProgress->Command1->click();
    };
  }
  bool cancelled = false;

  static constexpr const char* kAnalysed[] = {"modwork", "modtools", "frmpaint"};

  AppErrorSink errorSink_;
  std::vector<std::string> errorWindows;
};

TEST_F(TreePaint, TheAnalysisPaintsEachModuleGreenAndTheClearingWhite) {
  Open();
  ASSERT_NE(gProjekt, nullptr);
  for (const char* key : kAnalysed) {
    ASSERT_NE(Node(key), nullptr) << key;
    EXPECT_EQ(Back(key), kDefaultBackColor) << key;
  }
  Analyse();
  for (const char* key : kAnalysed) {
    EXPECT_EQ(Back(key), kGreen) << key;
    EXPECT_EQ(Shown(key, Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0)) << key;
    EXPECT_EQ(Shown(key, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black)) << key;
  }
  // The clearing, the first half of every analysis.
  gProjekt->Remove_All_Calls();
  for (const char* key : kAnalysed) {
    EXPECT_EQ(Back(key), kWhite) << key;
    EXPECT_FALSE(Shown(key, Qt::BackgroundRole).isValid()) << key << ": white is the view's own background";
  }
  EXPECT_TRUE(errorWindows.empty()) << errorWindows.front();
}

TEST_F(TreePaint, ACancelledAnalysisLeavesTheModulesFromTheCancelOnWhite) {
  Open();
  ASSERT_NE(gProjekt, nullptr);
  // The user confirms a cancel as soon as the first module is green.
  CancelWhen([&] { return Back("modwork") == kGreen; });
  Analyse();
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(Back("modwork"), kGreen);
  EXPECT_EQ(Back("modtools"), kWhite) << "where the cancel was noticed";
  EXPECT_EQ(Back("frmpaint"), kWhite) << "cleared, never reached";
  EXPECT_TRUE(errorWindows.empty()) << errorWindows.front();
}

// The clearing runs to its end whatever the user does, but a cancel
// confirmed while it runs stops the analysis that would follow.
TEST_F(TreePaint, ACancelDuringTheClearingSkipsTheAnalysis) {
  Open();
  ASSERT_NE(gProjekt, nullptr);
  Analyse();
  ASSERT_EQ(Back("modwork"), kGreen);
  CancelWhen([&] { return gProgressAction == "Remove_All_Calls"; });
  Analyse();
  ASSERT_TRUE(cancelled);
  for (const char* key : kAnalysed) EXPECT_EQ(Back(key), kWhite) << key << ": cleared, not analysed";
  for (clsProzedur* p : gProjekt->Modules()->Find("modwork")->MyProcs()->Values())
    EXPECT_EQ(p->CalledByAll()->Count(), 0) << p->MyName();
  EXPECT_FALSE(gFrmProgress->isVisible());
  // A later analysis is not held up by that cancel.
  Analyse();
  for (const char* key : kAnalysed) EXPECT_EQ(Back(key), kGreen) << key;
  EXPECT_TRUE(errorWindows.empty()) << errorWindows.front();
}

// With the analysis skipped after a cancel during the clearing, no call
// data are left: the "Calls" button and the status bar look as they did
// before any analysis (the button's picture for calls not analysed, the
// load summary without a time for calls), a dependency chart on screen
// counts no calls, and a later analysis puts the analysed look back.
TEST_F(TreePaint, ACancelDuringTheClearingLeavesTheNotAnalysedLook) {
  Open();
  ASSERT_NE(gProjekt, nullptr);
  const QString pictureBefore = w->Toolbar1->Image("Calls");
  const std::string statusBefore = w->StatusText();
  ASSERT_EQ(pictureBefore, "CallsReadNot");
  const std::string timeForCalls = gText.TextNr(55) + ":";
  ASSERT_EQ(statusBefore.find(timeForCalls), std::string::npos) << statusBefore;
  Analyse();
  ASSERT_EQ(w->Toolbar1->Image("Calls"), "CallsRead");
  ASSERT_NE(w->StatusText().find(timeForCalls), std::string::npos) << w->StatusText();
  // The dependency chart on screen counts the calls between the modules.
  w->MainActions(10);
  w->comboChart->setCurrentIndex(2);
  emit w->comboChart->activated(2);
  ASSERT_EQ(w->MSChart1->ChartData().type, "Dependencies");
  auto charted = [this] {
    long n = 0;
    for (const charts::ChartRow& row : w->MSChart1->ChartData().rows)
      for (long v : row.values) n += v;
    return n;
  };
  ASSERT_GT(charted(), 0);

  CancelWhen([&] { return gProgressAction == "Remove_All_Calls"; });
  Analyse();
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(w->Toolbar1->Image("Calls"), pictureBefore);
  EXPECT_EQ(Picture(w->Toolbar1->Button("Calls")->icon()), Picture(AppIcon("CallsReadNot")));
  EXPECT_EQ(w->StatusText(), statusBefore);
  EXPECT_EQ(gProjekt->TimeForCalls, "");
  EXPECT_EQ(charted(), 0) << "the chart is drawn again: no calls are left";

  out.onYield = nullptr;
  Analyse();
  EXPECT_EQ(w->Toolbar1->Image("Calls"), "CallsRead");
  EXPECT_NE(w->StatusText().find(timeForCalls), std::string::npos) << w->StatusText();
  EXPECT_TRUE(errorWindows.empty()) << errorWindows.front();
}

TEST_F(TreePaint, ShowingAProcedureMarksItsUnusedArgumentsAndLocalsDead) {
  gProcVarsInTreeView = 1;
  Open();
  ASSERT_NE(gProjekt, nullptr);
  Analyse();
  Activate_BaumProjekt_Node("modwork.main");
  Activate_BaumProjekt_Node("modwork.twice");
  struct Row {
    const char* key;
    const char* image;
    long fore;
  };
  for (const Row& r : {Row{"modwork.main.idle", "VariableDeath", kGrey}, Row{"modwork.main.spare", "ConstDeath", kGrey},
                       Row{"modwork.main.used", "variable", 0}, Row{"modwork.main.limit", "const", 0},
                       Row{"modwork.twice.extra", "VariableDeath", kGrey}, Row{"modwork.twice.v", "argument", 0}}) {
    TreeNode* n = Node(r.key);
    ASSERT_NE(n, nullptr) << r.key;
    EXPECT_EQ(n->ImageKey(), r.image) << r.key;
    EXPECT_EQ(n->ForeColor(), r.fore) << r.key;
    // The view shows the picture and, for the dead, the grey text.
    EXPECT_EQ(Picture(Shown(r.key, Qt::DecorationRole).value<QIcon>()), Picture(AppIcon(r.image))) << r.key;
    if (r.fore == kGrey)
      EXPECT_EQ(Shown(r.key, Qt::ForegroundRole).value<QColor>(), QColor(150, 150, 150)) << r.key;
    else
      EXPECT_FALSE(Shown(r.key, Qt::ForegroundRole).isValid()) << r.key << ": the view's own text colour";
  }
  EXPECT_TRUE(errorWindows.empty()) << errorWindows.front();
}

TEST_F(TreePaint, ADeletedVariableLeavesTheTree) {
  Open();
  ASSERT_NE(gProjekt, nullptr);
  clsModul* m = gProjekt->Modules()->Find("modwork");
  ASSERT_NE(m, nullptr);
  clsVariable* v = m->MyVars()->Find("munused");
  ASSERT_NE(v, nullptr);
  TreeNode* node = Node("modwork.munused");
  ASSERT_NE(node, nullptr);
  TreeNode* folder = node->Parent();
  const int rows = w->BaumProjekt->Model()->rowCount(w->BaumProjekt->Model()->IndexOf(folder));
  v->DeleteMe();
  EXPECT_EQ(Node("modwork.munused"), nullptr);
  EXPECT_EQ(w->BaumProjekt->Model()->rowCount(w->BaumProjekt->Model()->IndexOf(folder)), rows - 1);
  EXPECT_TRUE(errorWindows.empty()) << errorWindows.front();
}

TEST_F(TreePaint, AModuleWithoutANodeIsAnalysedAndItsColouringsReported) {
  Open();
  ASSERT_NE(gProjekt, nullptr);
  gTrees.BaumProjekt.Remove("modtools");
  Analyse();
  // Cleared white (one report); analysed white and green: the same report
  // twice in one run, shown once and counted at the run's end.
  ASSERT_EQ(errorWindows.size(), 2u);
  for (const std::string& text : errorWindows) EXPECT_NE(text.find("35601"), std::string::npos) << text;
  EXPECT_NE(errorWindows[0].find("clsModul: Remove_All_Calls"), std::string::npos) << errorWindows[0];
  EXPECT_NE(errorWindows[1].find("clsProjekt: Who_Calls_Who"), std::string::npos) << errorWindows[1];
  const QStringList said = dlg.Texts(dialogs::ScriptedDialogs::Kind::Message);
  ASSERT_EQ(said.size(), 1) << said.join("\n---\n").toStdString();
  EXPECT_TRUE(said[0].contains("2 times: Error: 35601")) << said[0].toStdString();
  // Its calls are recorded all the same; the others are green.
  clsProzedur* half = nullptr;
  for (clsProzedur* p : gProjekt->Modules()->Find("modtools")->MyProcs()->Values())
    if (p->MyName() == "half") half = p;
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->CallsAll()->Count(), 1);
  EXPECT_EQ(Back("modwork"), kGreen);
  EXPECT_EQ(Back("frmpaint"), kGreen);
}

// Open, analyse, show procedures (their locals without nodes: the option is
// off), cancel an analysis, clear and analyse again, cancel a load, open
// again with locals in the tree, close: not one error window. The class
// module and the user control are counted, never loaded.
TEST_F(TreePaint, NoNormalFlowShowsAnErrorWindow) {
  gProcVarsInTreeView = 0;
  Open();
  ASSERT_NE(gProjekt, nullptr);
  EXPECT_EQ(gProjekt->Klassenmodule()->Count() + gProjekt->UserControls()->Count(), 0);
  Analyse();
  Activate_BaumProjekt_Node("modwork.main");
  EXPECT_EQ(Node("modwork.main.idle"), nullptr);
  Activate_BaumProjekt_Node("modtools.half");
  // A cancelled analysis, then a full one.
  CancelWhen([&] { return gProgressAction == "Who_Calls_Who"; });
  Analyse();
  EXPECT_TRUE(cancelled);
  Analyse();
  Activate_BaumProjekt_Node("modwork.twice");
  // A load cancelled at its first module leaves no project.
  CancelWhen([&] { return gProgressAction == "Projekt_Laden" && ProgressWindow().labModul->text() == "frmPaint"; });
  Open();
  EXPECT_EQ(gProjekt, nullptr);
  // Opened again, locals in the tree.
  gProcVarsInTreeView = 1;
  Open();
  ASSERT_NE(gProjekt, nullptr);
  Analyse();
  for (const char* key : {"modwork.main", "modwork.twice", "modtools.half", "frmpaint"}) Activate_BaumProjekt_Node(key);
  EXPECT_EQ(Node("modwork.main.idle")->ImageKey(), "VariableDeath");
  dlg.answers = {true};
  w->close();
  EXPECT_TRUE(errorWindows.empty()) << errorWindows.front();
}

// Loading, the structure pass and the call analysis stand the animation on
// the right end of the bar (720 x 750 twips), as the tree build does with
// its own size.
TEST_F(TreePaint, TheAnimationStandsOnTheBarsEndInEveryPass) {
  std::map<std::string, QRect> placeDuring;  // by what the window says is being done
  out.onYield = [&] {
    frmProgress& p = ProgressWindow();
    placeDuring[p.labProgressInfo->text().toStdString()] = p.Animation1->geometry();
  };
  Open();
  Analyse();
  out.onYield = nullptr;
  const QRect bar = ProgressWindow().pgsProjekt->geometry();
  const QRect expected(bar.x() + bar.width() - 48, bar.y() - 50, 48, 50);
  for (long text : {19, 20, 66}) {
    ASSERT_TRUE(placeDuring.count(gText.TextNr(text))) << text;
    EXPECT_EQ(placeDuring[gText.TextNr(text)], expected) << text;
  }
  EXPECT_EQ(placeDuring[gText.TextNr(21)], QRect(bar.x() + bar.width() - 48, bar.y() - 48, 48, 48));
}

}  // namespace
