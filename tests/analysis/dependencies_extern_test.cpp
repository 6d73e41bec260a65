// External dependency counts of a module: records into it from other
// modules, and records it makes into other modules and libraries; a record
// between two modules counts once at each end.
#include <gtest/gtest.h>

#include <string>

#include "model/clsProjekt.h"
#include "model/clsTypeLib.h"
#include "model/model_builders.h"
#include "support/calldump.h"
#include "support/fakes.h"

namespace {

// modA declares a type, an enumeration, a variable and two procedures and
// uses its own enumeration member in its declarations section; modB uses
// them from a procedure; modC uses an enumeration member from its
// declarations section; clsW is reached by a may-be call only; modAlone
// touches nothing outside itself. Form1 (a TextBox Text1, a procedure that
// uses its own control) is used by modF: by its name (Show, Load, Set),
// through its control, by a call of its procedure and by may-be calls.
class DependenciesExtern : public ::testing::Test {
 protected:
  void SetUp() override {
    gAbbruch = false;
    p = NewProject();
    a = calldump::AddModule(p, "modA", "module",
                            "Public Type TPoint\n"
                            "    X As Long\n"
                            "End Type\n"
                            "Public Enum Colour\n"
                            "    Red\n"
                            "    Green\n"
                            "End Enum\n"
                            "Public gCount As Long\n"
                            "Private Const Limit As Long = Red\n"
                            "Public Function Twice(ByVal v As Long) As Long\n"
                            "    Twice = v * 2\n"
                            "    Helper\n"
                            "End Function\n"
                            "Private Sub Helper()\n"
                            "End Sub\n");
    b = calldump::AddModule(p, "modB", "module",
                            "Public Sub UseA()\n"
                            "    Dim pt As TPoint\n"
                            "    Dim o As Object\n"
                            "    Dim n As Long\n"
                            "    n = gCount + gCount + Twice(1)\n"
                            "    pt.X = Green\n"
                            "    o.Go\n"
                            "    Helper2\n"
                            "End Sub\n"
                            "Private Sub Helper2()\n"
                            "End Sub\n");
    c = calldump::AddModule(p, "modC", "module", "Private Const Other As Long = Green\n");
    w = calldump::AddModule(p, "clsW", "class", "Public Sub Go()\nEnd Sub\n");
    alone = calldump::AddModule(p, "modAlone", "module",
                                "Private mLocal As Long\n"
                                "Public Sub Work()\n"
                                "    mLocal = mLocal + 1\n"
                                "    Again\n"
                                "End Sub\n"
                                "Private Sub Again()\n"
                                "End Sub\n");
    form = calldump::AddModule(p, "Form1", "form",
                               "VERSION 5.00\n"
                               "Begin VB.Form Form1\n"
                               "   Begin VB.TextBox Text1\n"
                               "   End\n"
                               "End\n"
                               "Attribute VB_Name = \"Form1\"\n"
                               "Option Explicit\n"
                               "Public Sub Refresh2()\n"
                               "    Text1.Text = \"\"\n"
                               "End Sub\n");
    f = calldump::AddModule(p, "modF", "module",
                            "Public Sub Shows()\n"
                            "    Form1.Show\n"
                            "End Sub\n"
                            "Public Sub UsesControl()\n"
                            "    Form1.Text1.Text = \"x\"\n"
                            "End Sub\n"
                            "Public Sub Loads()\n"
                            "    Load Form1\n"
                            "End Sub\n"
                            "Public Sub Sets()\n"
                            "    Dim frm As Form\n"
                            "    Set frm = Form1\n"
                            "End Sub\n"
                            "Public Sub Refreshes()\n"
                            "    Form1.Refresh2\n"
                            "End Sub\n"
                            "Public Sub Guess(ByVal o As Object)\n"
                            "    o.Text1.Text = \"\"\n"
                            "End Sub\n");
    calldump::Structure(p);
    p->Who_Calls_Who();
  }
  void TearDown() override { CloseProject(); }

  RecordingOutside out;
  clsProjekt* p = nullptr;
  clsModul *a = nullptr, *b = nullptr, *c = nullptr, *w = nullptr, *alone = nullptr, *form = nullptr, *f = nullptr;
};

TEST_F(DependenciesExtern, CountsOfAnalysedModules) {
  // modA is reached from modB: gCount twice, Twice once, the type element
  // X once, the enumeration member Green once; from modC's declarations:
  // Green once. Its own declarations' use of Red and its own calls to
  // Helper are internal; the type use of TPoint is no call.
  EXPECT_EQ(a->DependenciesExtern_CalledBy_Count(), 6);
  EXPECT_EQ(a->DependenciesExtern_Calls_Count(), 0);
  // modB calls gCount twice, Twice, X and Green in modA and Go of clsW by
  // a may-be call; its locals and Helper2 are its own.
  EXPECT_EQ(b->DependenciesExtern_CalledBy_Count(), 0);
  EXPECT_EQ(b->DependenciesExtern_Calls_Count(), 6);
  // A may-be call counts like a real one.
  EXPECT_EQ(w->DependenciesExtern_CalledBy_Count(), 1);
  // modC's declarations section uses Green of modA: modA's "Called by"
  // counts that record, so modC's "Calls" counts it too, though modC has
  // no procedure.
  EXPECT_EQ(c->DependenciesExtern_Calls_Count(), 1);
  EXPECT_EQ(alone->DependenciesExtern_CalledBy_Count(), 0);
  EXPECT_EQ(alone->DependenciesExtern_Calls_Count(), 0);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(DependenciesExtern, FormCountsItsUsesByNameAndThroughItsControls) {
  // Form1 is reached from modF by its name (Show, Load, Set, and the Form1
  // of Form1.Text1 and of Form1.Refresh2: 5), through its control (Text1
  // really and by a may-be call on an Object: 2) and by the call of
  // Refresh2 (1). Its own procedure's use of Text1 is internal.
  EXPECT_EQ(form->DependenciesExtern_CalledBy_Count(), 8);
  EXPECT_EQ(form->DependenciesExtern_Calls_Count(), 0);
  EXPECT_EQ(f->DependenciesExtern_Calls_Count(), 8);
  EXPECT_EQ(f->DependenciesExtern_CalledBy_Count(), 0);

  // Each record between two modules counts at both ends: over the modules
  // the two bars sum to the same (the library-free project: every target
  // lies in a module).
  long calls = 0, calledBy = 0;
  for (clsCollection<clsModul>* coll : {p->Formulare(), p->Modules(), p->Klassenmodule()})
    coll->ForEach([&](clsModul* m) {
      calls += m->DependenciesExtern_Calls_Count();
      calledBy += m->DependenciesExtern_CalledBy_Count();
    });
  EXPECT_EQ(calls, 15);
  EXPECT_EQ(calledBy, calls);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(DependenciesExtern, EnumerationMemberCountsOnceAndOwnDeclarationsAreInternal) {
  // Green stands in modA's variables and in its enumeration: its two
  // records (modB's procedure, modC's declarations) count once each. Red's
  // one record comes from modA's own declarations section: not external.
  clsVariable* green = a->MyVars()->Find("green");
  clsVariable* red = a->MyVars()->Find("red");
  ASSERT_NE(green, nullptr);
  ASSERT_NE(red, nullptr);
  ASSERT_NE(green->MyEnum(), nullptr);
  EXPECT_EQ(green->CalledByAll()->Count(), 2);
  ASSERT_EQ(red->CalledByAll()->Count(), 1);
  EXPECT_EQ(red->CalledByAll()->ItemNr(1)->CallModule(), a);
  EXPECT_EQ(red->CalledByAll()->ItemNr(1)->CallProcedure(), nullptr);
}

// Library targets and targets with neither module nor library, by hand:
// the analysis loads no library.
class DependenciesExternByHand : public ModelTest {};

TEST_F(DependenciesExternByHand, LibraryTargetsCountAndOrphansDoNot) {
  clsModul* m = Module("modM");
  clsModul* other = Module("modO");
  clsProzedur* caller = Proc(m, "Run");
  clsProzedur* target = Proc(other, "Target");

  clsTypeLib* lib = p->NewTypeLib();
  lib->SetNames("StdLib", "StdLib");
  clsVariable* libVar = p->NewVariable();
  libVar->Initialisieren();
  libVar->SetMyLibrary(lib);
  libVar->SetMyNameOrg("LibValue");
  clsVariable* orphan = p->NewVariable();  // neither module nor library
  orphan->Initialisieren();
  orphan->SetMyNameOrg("Nowhere");

  p->NewCall()->CallCreate(target, caller, calltype::Really, 10);
  p->NewCall()->CallCreate(libVar, caller, calltype::Really, 20);
  p->NewCall()->CallCreate(orphan, caller, calltype::Really, 30);
  p->NewCall()->CallCreate(other, caller, calltype::Really, 40);  // the other module itself
  p->NewCall()->CallCreate(m, caller, calltype::Really, 50);      // its own module

  EXPECT_EQ(m->DependenciesExtern_Calls_Count(), 3);
  // Target and the record naming the module itself.
  EXPECT_EQ(other->DependenciesExtern_CalledBy_Count(), 2);
  EXPECT_EQ(m->DependenciesExtern_CalledBy_Count(), 0);
  EXPECT_TRUE(out.errors.empty());
}

}  // namespace
