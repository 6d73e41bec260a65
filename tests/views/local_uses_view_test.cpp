// What showing a procedure finds of its arguments and locals, on projects
// whose names stand where a search by characters lost them: before ";",
// after a tab, as a named argument inside brackets. A local found there is
// no unused (struck out) local, its use is coloured, and picking it marks
// the use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/clsCall.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "model/clsVariable.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "views/code/callmarks.h"
#include "views/code/codeview.h"
#include "views/codeview_testing.h"

namespace {

using codeviewtest::Settings;

const std::string kDir = std::string(ZV_FIXTURES) + "/calls/locals/";

class LocalUsesShown : public ::testing::Test {
 protected:
  void TearDown() override {
    CloseProject();
    for (const auto& e : out.errors) ADD_FAILURE() << e.message;
  }
  // The project loaded and analysed, every procedure shown once.
  clsModul* Shown(const std::string& vbp, const std::string& module) {
    p = calldump::LoadProject(kDir + vbp);
    p->Remove_All_Calls();
    p->Who_Calls_Who();
    clsModul* m = p->Modules()->Find(module);
    if (!m) return nullptr;
    for (clsProzedur* pr : m->MyProcs()->Values()) EXPECT_TRUE(BuildProzedurView(*pr, Settings())) << pr->MyName();
    return m;
  }
  // The number of uses of each argument and local of a procedure, as
  // "name:count" in the order of its variables.
  static std::vector<std::string> Counts(clsModul* m, const std::string& proc) {
    std::vector<std::string> out;
    clsProzedur* pr = m->MyProcs()->Find(proc);
    if (!pr) return {"no " + proc};
    for (clsVariable* v : pr->MyVars()->Values())
      out.push_back(v->myNameOrg() + ":" + std::to_string(v->CalledByAll()->Count()));
    return out;
  }
  RecordingOutside out;
  clsProjekt* p = nullptr;
};

TEST_F(LocalUsesShown, BracketedNamesBeforeSemicolonAndAfterATab) {
  clsModul* b = Shown("P.vbp", "b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Counts(b, "b.missed"), (std::vector<std::string>{"Txt:1", "a b:1"}));
  EXPECT_EQ(Counts(b, "b.shown"),
            (std::vector<std::string>{"p q:1", "unusedArg:0", "my local:1", "_First:1", "obj:1", "unusedLocal:0"}));
  // Struck out in the view: the unused ones only.
  clsProzedur* shown = b->MyProcs()->Find("b.shown");
  const CodeView v = *BuildProzedurView(*shown, Settings());
  for (clsVariable* var : shown->MyVars()->Values()) {
    const auto at = NameRange(*var, v.What);
    ASSERT_TRUE(at) << var->MyName();
    const bool unused = var->MyName().rfind("unused", 0) == 0;
    EXPECT_EQ(v.Attrs[static_cast<std::size_t>(at->Offset)].Strike, unused) << var->MyName();
  }
}

TEST_F(LocalUsesShown, NamedArgumentsInsideBrackets) {
  clsModul* m = Shown("PN.vbp", "named");
  ASSERT_NE(m, nullptr);
  for (const char* proc : {"named.n1", "named.n2", "named.n3", "named.n4", "named.n5"})
    EXPECT_EQ(Counts(m, proc), (std::vector<std::string>{"x:1"})) << proc;
  // The named arguments' names are the parameters of F, no use of its own
  // arguments a and b.
  EXPECT_EQ(Counts(m, "named.f"), (std::vector<std::string>{"a:0", "b:0", "F:0"}));
}

// A local used only before ";": coloured as a local where it is declared
// and where it is used, not struck out, its node alive, and marked at its
// use when it is picked.
TEST_F(LocalUsesShown, ALocalUsedOnlyBeforeASemicolonIsMarked) {
  p = NewProject();
  clsModul* m = calldump::AddModule(p, "modR", "module",
                                    "Attribute VB_Name = \"modR\"\n"
                                    "Public Sub Report()\n"
                                    "    Dim total As Long\n"
                                    "    Debug.Print total;\n"
                                    "End Sub\n");
  calldump::Structure(p);
  p->Who_Calls_Who();
  clsProzedur* report = m->MyProcs()->Find("modr.report");
  ASSERT_NE(report, nullptr);
  clsVariable* total = report->MyVars()->Find("total");
  ASSERT_NE(total, nullptr);
  out.treeKeys.push_back(total->CodePath());

  const CodeView v = *BuildProzedurView(*report, Settings());
  EXPECT_EQ(codeviewtest::Dump(v),
            "view Procedure modR.Report start " + std::to_string(report->DeclareStart()) + " end " +
                std::to_string(report->DeclareEnd()) +
                " background FFFFFF\n"
                "2:9-2:13 \"total\" CallLocal\n"
                "3:17-3:21 \"total\" CallLocal\n");
  std::string picture;
  for (const std::string& e : out.events)
    if (e.rfind("image " + total->CodePath() + " ", 0) == 0) picture = e.substr(total->CodePath().size() + 7);
  EXPECT_EQ(picture, "variable");

  const CallMarking marks = SelectCallMe(*total, report, 1, Settings());
  ASSERT_TRUE(marks.View);
  ASSERT_EQ(marks.Marks.size(), 1u);
  const std::string text = marks.View->Text;
  EXPECT_EQ(text.substr(static_cast<std::size_t>(marks.Marks[0].Offset), 6), "total;");
}

}  // namespace
