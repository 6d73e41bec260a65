// The call records of hand-written projects, compared with golden files that
// were checked line by line against the rules of the analysis.
#include <gtest/gtest.h>

#include <string>

#include "model/clsProjekt.h"
#include "support/calldump.h"
#include "support/fakes.h"

namespace {

const std::string kCalls = std::string(ZV_FIXTURES) + "/calls/";

class CallsGolden : public ::testing::Test {
 protected:
  void TearDown() override { CloseProject(); }
  RecordingOutside out;
};

TEST_F(CallsGolden, BasicProject) {
  clsProjekt* p = calldump::LoadProject(kCalls + "basic/Calls.vbp", {"clsWidget.cls"});
  ASSERT_EQ(p->Modules()->Count(), 2);
  ASSERT_EQ(p->Formulare()->Count(), 2);
  p->Remove_All_Calls();
  p->Who_Calls_Who();
  // The driver leaves class modules alone; their own calls are analysed
  // here so that the golden file shows them too.
  for (clsModul* m : p->Klassenmodule()->Values()) m->Analyse_Calls();
  const std::string dump = calldump::Dump(*p);
  EXPECT_TRUE(calldump::MatchesGolden(dump, kCalls + "basic/calls.golden")) << dump;
  EXPECT_TRUE(calldump::HalfLinked(*p).empty());
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

}  // namespace

namespace {
// The uses of arguments and locals are searched lazily, per procedure, by
// the procedure itself; the records it adds are the difference. (The
// name in its own declaration is no use.)
TEST_F(CallsGolden, LocalsOfBasicProject) {
  clsProjekt* p = calldump::LoadProject(kCalls + "basic/Calls.vbp", {"clsWidget.cls"});
  p->Remove_All_Calls();
  p->Who_Calls_Who();
  const auto before = calldump::Lines(*p);
  for (auto* c : {p->Modules(), p->Formulare(), p->Klassenmodule()})
    for (clsModul* m : c->Values())
      for (clsProzedur* pr : m->MyProcs()->Values()) pr->Check_ProcVars_Calls();
  std::string locals;
  for (const std::string& l : calldump::Lines(*p))
    if (std::find(before.begin(), before.end(), l) == before.end()) locals += l + "\n";
  EXPECT_TRUE(calldump::MatchesGolden(locals, kCalls + "basic/locals.golden")) << locals;
}
}  // namespace

namespace {
// Where the records lie in the module, as "line:column".
std::vector<std::string> Places(const clsModul& m, CallCollection* records) {
  std::vector<std::string> at;
  for (const clsCall* r : records->Values()) {
    auto [line, col] = calldump::LineCol(m.ModulTextOrg, r->CallPos());
    at.push_back(std::to_string(line) + ":" + std::to_string(col));
  }
  return at;
}

// The procedure procKey of a new project's one module of that text, its
// arguments' and locals' uses searched.
clsProzedur* Searched(const char* module, const std::string& text, const char* procKey, clsModul*& m) {
  clsProjekt* p = NewProject();
  m = calldump::AddModule(p, module, "module", text);
  calldump::Structure(p);
  clsProzedur* s = m->MyProcs()->Find(procKey);
  if (s) s->Check_ProcVars_Calls();
  return s;
}

// A local's name after "." on another object is no use of the local, also
// when that object's name begins with the local's name; uses after the
// procedure's end are not the local's either.
TEST_F(CallsGolden, LocalSearchTakesWholeFirstWords) {
  clsModul* m = nullptr;
  clsProzedur* s = Searched("modP",
                            "Public Type TAB\n    a As Long\nEnd Type\n"
                            "Public ab As TAB\n"
                            "Public Sub S()\n    Dim a As Long\n    ab.a = 1\n    a = 2\n    ab.a = a\nEnd Sub\n"
                            "Public Sub T()\n    a = 3\nEnd Sub\n",
                            "modp.s", m);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Places(*m, s->CallsAll()), (std::vector<std::string>{"8:5", "9:12"}));
  EXPECT_TRUE(s->LocalCallsChecked());
}

// A local's own declaration is no use of it: one declared and never named
// again stays without records, whatever declares it.
TEST_F(CallsGolden, DeclarationsAreNoUsesOfTheLocals) {
  clsModul* m = nullptr;
  clsProzedur* s = Searched("modD",
                            "Public Sub S(ByVal arg As Long)\n"
                            "    Dim idle As Long\n"
                            "    Dim one As Long, two As Long\n"
                            "    Static kept As Long\n"
                            "    Const LIMIT As Long = 3\n"
                            "    Dim used As Long: used = LIMIT\n"
                            "    ReDim grown(2)\n"
                            "    two = used\n"
                            "End Sub\n",
                            "modd.s", m);
  ASSERT_NE(s, nullptr);
  const struct {
    const char* name;
    std::vector<std::string> uses;
  } cases[] = {
      {"arg", {}},   {"idle", {}}, {"one", {}}, {"two", {"8:5"}}, {"kept", {}}, {"limit", {"6:30"}},
      {"used", {"6:23", "8:11"}}, {"grown", {}},
  };
  for (const auto& c : cases) {
    clsVariable* v = s->MyVars()->Find(c.name);
    ASSERT_NE(v, nullptr) << c.name;
    EXPECT_EQ(Places(*m, v->CalledByAll()), c.uses) << c.name;
  }
  EXPECT_EQ(s->Anz_NotCalled_Vars(), 5);
}
}  // namespace
