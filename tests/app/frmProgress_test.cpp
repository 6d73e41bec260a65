// The progress window: running an action by name, the cancel question, the
// progress bar.
#include "app/frmProgress.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/dialogs.h"
#include "app/outside_qt.h"
#include "app/progress_actions.h"
#include "core/clsText.h"
#include "core/globals.h"
#include "core/outside.h"
#include "model/clsProjekt.h"
#include "support/fakes.h"

namespace {

class Progress : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallQtOutside();
    gAbbruch = false;
    gProgressAction.clear();
    NewProject();
  }
  // Unloads the window with Tag "exit" only when a test left it loaded, then clears Busy, the
  // registered drivers, the project and both globals, so the next test starts as SetUp leaves it.
  void TearDown() override {
    frmProgress& p = ProgressWindow();
    if (p.IsLoaded()) {
      p.Tag = "exit";
      p.Unload();
    }
    p.Busy = false;
    progress::ResetDrivers();
    CloseProject();
    gAbbruch = false;
    gProgressAction.clear();
  }

  // Runs an action modal and answers what the window shows meanwhile.
  void Run(const std::string& action) {
    // The window takes its action name from gProgressAction, so the name is set before ShowModal;
    // the tests read the window's state as soon as this returns.
    gProgressAction = action;
    ProgressWindow().ShowModal();
  }

  // Collects every error the code reports; tests read its number, trace and description.
  RecordingOutside out;
  // Scripted replies for question boxes: answers gives the replies, and calls records each box
  // shown.
  dialogs::ScriptedDialogs dlg;
};

// The driver inspects the window from inside the run, where it is visible and Busy; after Run both
// are cleared and the window is unloaded.
TEST_F(Progress, RunsTheNamedOperationOnceAndClosesWithoutAQuestion) {
  int runs = 0;
  bool visible = false, busy = false;
  progress::SetDriver("Remove_All_Calls", [&] {
    ++runs;
    visible = ProgressWindow().isVisible();
    busy = ProgressWindow().Busy;
  });
  Run("Remove_All_Calls");
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(visible);
  EXPECT_TRUE(busy);
  EXPECT_FALSE(ProgressWindow().Busy);
  EXPECT_FALSE(ProgressWindow().isVisible());
  EXPECT_FALSE(ProgressWindow().IsLoaded());
  EXPECT_TRUE(dlg.calls.empty()) << "a normal end asks nothing";
  EXPECT_TRUE(out.errors.empty());
}

// Who_Use_Who has a driver, yet none runs: that name, the empty name, an unknown name and
// projekt_laden all close at once without an error, since names match with their exact letter
// case.
TEST_F(Progress, NamesWithoutAnOperationCloseAtOnce) {
  int runs = 0;
  progress::SetDriver("Who_Use_Who", [&] { ++runs; });
  for (const char* name : {"Who_Use_Who", "", "projekt_laden", "NoSuchAction"}) {
    SCOPED_TRACE(name);
    Run(name);
    EXPECT_FALSE(ProgressWindow().isVisible());
    EXPECT_FALSE(ProgressWindow().Busy);
  }
  EXPECT_EQ(runs, 0) << "Who_Use_Who runs nothing, and names match exactly";
  EXPECT_TRUE(out.errors.empty());
}

// With its driver removed, the run reports one error (number 438, trace "frmProgress:
// Form_Activate", the action name in the text) and sets gAbbruch, so callers see the action as not
// done.
TEST_F(Progress, AnOperationThatIsNotBuiltIsReportedAndCountsAsNotDone) {
  const std::string missing = "Who_Calls_Who";
  progress::RemoveDriver(missing);
  ASSERT_FALSE(progress::DriverOf(missing));
  Run(missing);
  ASSERT_EQ(out.errors.size(), 1u);
  EXPECT_EQ(out.errors[0].trace, "frmProgress: Form_Activate");
  EXPECT_EQ(out.errors[0].number, 438);
  EXPECT_NE(out.errors[0].description.find(missing), std::string::npos);
  EXPECT_TRUE(gAbbruch);
  EXPECT_FALSE(ProgressWindow().isVisible());
}

// Closing the project first makes the run report error 91 instead of calling the driver.
TEST_F(Progress, AProjectActionWithoutAProjectIsReportedNotRun) {
  CloseProject();
  int runs = 0;
  progress::SetDriver("Remove_All_Calls", [&] { ++runs; });
  Run("Remove_All_Calls");
  EXPECT_EQ(runs, 0);
  ASSERT_EQ(out.errors.size(), 1u);
  EXPECT_EQ(out.errors[0].number, 91);
  EXPECT_FALSE(ProgressWindow().isVisible());
}

// Cancel is clicked before the second step, and the scripted answer false declines the question
// (language text 69). gAbbruch stays false, so all four steps run and give values 1, 2, 3, 4.
TEST_F(Progress, CancelAnsweredNoKeepsTheWindowAndTheOperation) {
  std::vector<long> values;
  dlg.answers = {false};
  progress::SetDriver("Projekt_Laden", [&] {
    gAbbruch = false;
    frmProgress& p = ProgressWindow();
    p.SetMax(4);
    for (int i = 0; i < 4; ++i) {
      if (i == 1) p.Command1->click();  // the user presses Cancel
      outside::YieldNow();
      if (gAbbruch) return;
      p.Progressiere_mal();
      values.push_back(p.Value());
    }
  });
  Run("Projekt_Laden");
  EXPECT_EQ(values, (std::vector<long>{1, 2, 3, 4}));
  EXPECT_FALSE(gAbbruch);
  ASSERT_EQ(dlg.Count(dialogs::ScriptedDialogs::Kind::Ask), 1);
  EXPECT_EQ(dlg.calls[0].box.text, QString::fromLatin1(gText.TextNr(69).c_str()));
  EXPECT_FALSE(ProgressWindow().isVisible());
}

// Here the close box takes the cancel path and the answer true sets gAbbruch. The loop stops after
// its first step (values {1}), the window hides at once, and gProgressAction is emptied.
TEST_F(Progress, CancelAnsweredYesStopsACancellableOperation) {
  std::vector<long> values;
  bool visibleAfterCancel = true;
  dlg.answers = {true};
  gProgressAction = "Who_Calls_Who";
  progress::SetDriver("Who_Calls_Who", [&] {
    gAbbruch = false;
    frmProgress& p = ProgressWindow();
    p.SetMax(4);
    for (int i = 0; i < 4; ++i) {
      if (i == 1) {
        p.close();  // the close box
        visibleAfterCancel = p.isVisible();
      }
      outside::YieldNow();
      if (gAbbruch) return;
      p.Progressiere_mal();
      values.push_back(p.Value());
    }
  });
  // Who_Calls_Who is the one action shown without modality, so it is started with ShowModeless
  // rather than Run.
  ProgressWindow().ShowModeless(nullptr);
  EXPECT_EQ(values, (std::vector<long>{1}));
  EXPECT_TRUE(gAbbruch);
  EXPECT_EQ(gProgressAction, "") << "the cancel answer clears the action";
  EXPECT_FALSE(visibleAfterCancel);
  EXPECT_FALSE(ProgressWindow().isVisible());
  EXPECT_FALSE(ProgressWindow().Busy);
}

// Calling Form_Activate again from inside the driver must not start the driver a second time, so
// runs stays 1. It still empties the module bar.
TEST_F(Progress, AReactivationWhileRunningStartsNothingNew) {
  int runs = 0;
  progress::SetDriver("Remove_All_Calls", [&] {
    ++runs;
    frmProgress& p = ProgressWindow();
    p.labModulProgress->resize(50, p.labModulProgress->height());
    p.Form_Activate();  // the window becomes active again
    EXPECT_EQ(p.labModulProgress->width(), 0) << "every activation empties the module bar";
  });
  Run("Remove_All_Calls");
  EXPECT_EQ(runs, 1);
}

// Reads windowModality inside each driver, then checks the action table: only the Who_Calls_Who
// row has modal false.
TEST_F(Progress, ModalExceptForTheCallAnalysis) {
  std::vector<Qt::WindowModality> seen;
  for (const char* name : {"Remove_All_Calls", "Who_Calls_Who"})
    progress::SetDriver(name, [&] { seen.push_back(ProgressWindow().windowModality()); });
  Run("Remove_All_Calls");
  gProgressAction = "Who_Calls_Who";
  ProgressWindow().ShowModeless(nullptr);
  EXPECT_EQ(seen, (std::vector<Qt::WindowModality>{Qt::ApplicationModal, Qt::NonModal}));
  const progress::ActionRow* row = progress::Find("Who_Calls_Who");
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->modal);
  for (const progress::ActionRow& r : progress::Table())
    if (std::string(r.name) != "Who_Calls_Who") {
      EXPECT_TRUE(r.modal) << r.name;
    }
}

// With max 2 and value 1, one step gives 2; a second step leaves the value at 2 and reports no
// error.
TEST_F(Progress, TheBarStopsAtItsMaximum) {
  frmProgress& p = ProgressWindow();
  p.SetMax(2);
  p.SetValue(1);
  p.Progressiere_mal();
  EXPECT_EQ(p.Value(), 2);
  p.Progressiere_mal();
  EXPECT_EQ(p.Value(), 2) << "at the maximum the value stays";
  EXPECT_TRUE(out.errors.empty());
}

// Two steps of 150 twips make ModulBarWidth 300 twips, which at 15 twips a pixel is a label 20
// pixels wide.
TEST_F(Progress, TheModuleBarGrowsByItsStep) {
  frmProgress& p = ProgressWindow();
  double step = 150;  // twips: 10 pixels
  p.Progressiere_mal_Modul_Init(step);
  p.Progressiere_mal_Modul();
  p.Progressiere_mal_Modul();
  EXPECT_DOUBLE_EQ(p.ModulBarWidth, 300);
  EXPECT_EQ(p.labModulProgress->width(), 20);
}

// The tree build sets its animation, 720 x 720 twips, on the bar's right
// end; the next load puts it back in its design place.
TEST_F(Progress, TheTreeBuildStandsItsAnimationOnTheBarsRightEnd) {
  frmProgress& p = ProgressWindow();
  Run("ProjektStruktur_Anzeigen");
  const QRect bar = p.pgsProjekt->geometry(), animation = p.Animation1->geometry();
  EXPECT_EQ(animation.size(), QSize(48, 48)) << "720 twips at 15 twips a pixel";
  EXPECT_EQ(animation.y() + animation.height(), bar.y()) << "its bottom on the bar's top";
  EXPECT_EQ(animation.x() + animation.width(), bar.x() + bar.width()) << "its right edge on the bar's";
  // Load puts the animation back at its design place, so its geometry differs from the one just
  // measured.
  p.Load();
  EXPECT_NE(p.Animation1->geometry(), animation);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(Progress, CallersPrepareTheLabelsBeforeShowing) {
  std::string info, modul;
  progress::SetDriver("Remove_All_Calls", [&] {
    info = ProgressWindow().labProgressInfo->text().toStdString();
    modul = ProgressWindow().labModul->text().toStdString();
  });
  ProgressWindow().SetModul("");
  ProgressWindow().SetProgressInfo("Building");
  Run("Remove_All_Calls");
  EXPECT_EQ(info, "Building");
  EXPECT_EQ(modul, "");
  // Loaded anew: the design captions are back for the next run.
  Run("Remove_All_Calls");
  EXPECT_EQ(info, "Progress-Info");
  EXPECT_EQ(modul, "Element");
}

TEST_F(Progress, TheCancelButtonIsCaptionedFromTheLanguageTable) {
  // gText is saved and put back so the built-in text does not reach later tests.
  clsText saved = gText;
  gText = clsText();  // no language file: the built-in English text
  ProgressWindow().Load();
  EXPECT_EQ(ProgressWindow().Command1->text(), "Cancel");
  gText = saved;
}

TEST_F(Progress, TheCoreReportsProgressIntoTheWindow) {
  frmProgress& p = ProgressWindow();
  // The core reaches this window through outside::Current().progress. Max and value arrive
  // unchanged, and the text is converted from Windows-1252 to Unicode.
  outside::Current().progress->SetMax(10);
  outside::Current().progress->SetValue(3);
  outside::Current().progress->SetText("Modul\x80");  // Windows-1252 euro sign
  EXPECT_EQ(p.Max(), 10);
  EXPECT_EQ(p.Value(), 3);
  EXPECT_EQ(p.labModul->text(), QString::fromUtf8("Modul€"));
}

}  // namespace
