// Names that VB6 reads in more than one way, as VB6 reads them: a word that
// is a keyword in one place only (Step), a line label, the type after
// TypeOf ... Is, and a form's name, which is also its implicit form
// variable (Set Form1 = Nothing) and a class that New makes an instance of.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/reports.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "model/clsVariable.h"
#include "support/analysed_copy.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "support/memory_reports.h"

namespace {

// The records whose line (calldump::Describe) contains what.
std::vector<std::string> LinesWith(clsProjekt& p, const std::string& what) {
  std::vector<std::string> out;
  for (const std::string& l : calldump::Lines(p))
    if (l.find(what) != std::string::npos) out.push_back(l);
  return out;
}

// A module-level variable, a local and an argument named Step, each used as
// a For counter, after Next, in a condition and beside the Step keyword.
class StepAsAName : public AnalysedCopy {
 protected:
  StepAsAName() : AnalysedCopy(std::string(ZV_FIXTURES) + "/calls/step/", "P.vbp") {}
};

TEST_F(StepAsAName, EveryUseIsFoundAndTheKeywordIsNone) {
  clsModul* s = p->Modules()->Find("s");
  ASSERT_NE(s, nullptr);
  // The module-level variable: the call analysis.
  EXPECT_EQ(LinesWith(*p, "-> S.Step"), (std::vector<std::string>{"Really S.UsesGlobal 4:3 Step -> S.Step",
                                                                  "Really S.UsesGlobal 5:15 Step -> S.Step"}));
  // The local and the argument: what showing their procedures finds.
  for (clsProzedur* proc : s->MyProcs()->Values()) proc->Check_ProcVars_Calls();
  EXPECT_EQ(LinesWith(*p, "-> S.Local1.Step"),
            (std::vector<std::string>{"Really S.Local1 9:7 Step -> S.Local1.Step",
                                      "Really S.Local1 10:13 Step -> S.Local1.Step",
                                      "Really S.Local1 11:8 Step -> S.Local1.Step"}));
  EXPECT_EQ(LinesWith(*p, "-> S.Arg1.step"), (std::vector<std::string>{"Really S.Arg1 16:6 step -> S.Arg1.step",
                                                                      "Really S.Arg1 16:32 step -> S.Arg1.step"}));
  // x, the other counter, around the Step keyword of line 12.
  EXPECT_EQ(LinesWith(*p, "-> S.Local1.x").size(), 4u);
  EXPECT_EQ(loadErrors, 0u);
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

TEST_F(StepAsAName, ReportsListItsCallsAndNotItsDeath) {
  MemoryReports reports;
  AnalyseErgebnisCalls();
  AnalyseErgebnisDeaths();
  std::string calls, deaths;
  for (const auto& [path, text] : reports.files) {
    if (path.find("Calls.txt") != std::string::npos) calls += text;
    if (path.find("Deaths.txt") != std::string::npos) deaths += text;
  }
  ASSERT_FALSE(calls.empty());
  ASSERT_FALSE(deaths.empty());
  EXPECT_NE(calls.find("Step = 1"), std::string::npos) << calls;
  EXPECT_NE(calls.find("Debug.Print Step"), std::string::npos) << calls;
  EXPECT_EQ(deaths.find("Step"), std::string::npos) << deaths;
}

// VB6's rules for a form's name: it is the form's implicit variable, which a
// Set statement assigns, and the class that New makes an instance of; each
// is a use of the form, as Set f = Form1 and Form1.Show are. As and TypeOf
// ... Is name it as a type. A With New Form1 block's members are the
// form's. One statement each, in a standard module and in the form itself.
struct FormUse {
  const char* statements;
  std::vector<std::string> records;  // of the statement's Sub, as calldump::CallsOf gives them
};

const FormUse kFormUses[] = {
    {"Form1.Show", {"Form1:Really:Form1"}},
    {"Set f = Form1", {"Form1:Really:Form1"}},
    {"Set Form1 = Nothing", {"Form1:Really:Form1"}},
    {"Set f = New Form1", {"Form1:Really:Form1"}},
    {"Set Form1 = New Form1", {"Form1:Really:Form1", "Form1:Really:Form1"}},
    {"With New Form1\n        .Text1.Text = \"\"\n    End With", {"Form1:Really:Form1", "Text1:Really:Form1.Text1"}},
    {"With New Form1\n        .Show\n        .Go\n    End With", {"Form1:Really:Form1", "Go:Really:Form1.Go"}},
    {"Set f = New Form1: f.Show", {"Form1:Really:Form1"}},
    {"Dim g As New Form1", {"Form1:Use:Form1"}},
    {"If TypeOf f Is Form1 Then f.Show", {"Form1:Use:Form1"}},
    {"Set f = New Collection", {}},
    {"Set f = Nothing", {}},
};

TEST(FormsUsedThroughSetAndNew, EachIsARealUseOfTheForm) {
  for (const char* where : {"module", "form"}) {
    SCOPED_TRACE(where);
    RecordingOutside out;
    clsProjekt* p = NewProject();
    std::string subs;
    for (std::size_t i = 0; i < std::size(kFormUses); ++i)
      subs += "Public Sub U" + std::to_string(i) + "()\n    Dim f As Object\n    " + kFormUses[i].statements +
              "\nEnd Sub\n";
    const std::string form =
        "VERSION 5.00\nBegin VB.Form Form1\n   Begin VB.TextBox Text1\n   End\nEnd\n"
        "Attribute VB_Name = \"Form1\"\nPublic Sub Go()\nEnd Sub\n";
    const bool inForm = std::string(where) == "form";
    calldump::AddModule(p, "Form1", "form", inForm ? form + subs : form);
    clsModul* m = inForm ? p->Formulare()->Find("form1")
                         : calldump::AddModule(p, "modUse", "module", "Attribute VB_Name = \"modUse\"\n" + subs);
    ASSERT_NE(m, nullptr);
    calldump::Structure(p);
    p->Who_Calls_Who();
    for (std::size_t i = 0; i < std::size(kFormUses); ++i) {
      clsProzedur* u = m->MyProcs()->Find(m->MyName() + ".u" + std::to_string(i));
      ASSERT_NE(u, nullptr) << i;
      EXPECT_EQ(calldump::CallsOf(u), kFormUses[i].records) << kFormUses[i].statements;
    }
    EXPECT_TRUE(calldump::HalfLinked(*p).empty());
    for (const auto& e : out.errors) ADD_FAILURE() << e.message;
    CloseProject();
  }
}

// The project of the report: Form1 shown, set to Nothing, made by New and
// by With New, each in a Sub of Mod2. Every one of them is a caller of the
// form.
class FormSetNew : public AnalysedCopy {
 protected:
  FormSetNew() : AnalysedCopy(std::string(ZV_FIXTURES) + "/calls/formsetnew/", "FormSetNew.vbp") {}
};

TEST_F(FormSetNew, FourCallersOfTheForm) {
  EXPECT_EQ(LinesWith(*p, "-> Form1"), (std::vector<std::string>{"Really Mod2.Shown 4:5 Form1 -> Form1",
                                                                 "Really Mod2.SetNothing 7:9 Form1 -> Form1",
                                                                 "Really Mod2.MakeNew 11:17 Form1 -> Form1",
                                                                 "Really Mod2.WithNew 14:14 Form1 -> Form1"}));
  // The dependencies chart counts them at both ends.
  clsModul* form = p->Formulare()->Find("form1");
  clsModul* mod2 = p->Modules()->Find("mod2");
  ASSERT_TRUE(form && mod2);
  EXPECT_EQ(form->DependenciesExtern_CalledBy_Count(), 4);
  EXPECT_EQ(mod2->DependenciesExtern_Calls_Count(), 4);
  EXPECT_EQ(loadErrors, 0u);
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

}  // namespace
