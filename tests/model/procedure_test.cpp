// Procedure queries, the search for uses of locals and the dead mark.
#include "model_builders.h"

using ProcedureTest = ModelTest;

namespace {

// Gives the module a text as the reader would: as read, lower-cased and
// with its comment and string flags.
void SetText(clsModul* m, const std::string& text) {
  m->ModulTextOrg = text;
  m->ModulText = LCase(text);
  m->ModulTextLen = static_cast<long>(text.size());
  m->Comments_Initialisieren();
  m->Strings_Initialisieren();
}

long PosOf(const std::string& text, const std::string& what, int nth = 1) {
  std::size_t at = std::string::npos;
  for (std::size_t from = 0; nth-- > 0; from = at + 1) at = text.find(what, from);
  return static_cast<long>(at) + 1;
}

// The number of the first token at or after pos.
long TokenFrom(const clsModul* m, long pos) {
  for (std::size_t k = 1; k < m->Tokens.size(); ++k)
    if (m->Tokens[k].Start >= pos) return static_cast<long>(k);
  return 0;
}

std::vector<long> PositionsOf(CallCollection* coll) {
  std::vector<long> out;
  for (clsCall* r : coll->Values()) out.push_back(r->CallPos());
  return out;
}

}  // namespace

TEST_F(ProcedureTest, LocalUsesAreSearchedInsideTheBodyOnly) {
  clsModul* m = Module("Tools");
  const std::string text =
      "Sub First()\r\n"
      "  total = 1\r\n"
      "End Sub\r\n"
      "Sub Second\r\n"
      "  Dim total\r\n"
      "  total = 2\r\n"
      "  other.total = 3\r\n"
      "End Sub\r\n"
      "Sub Third(a)\r\n"
      "  a = total\r\n"
      "End Sub\r\n";
  SetText(m, text);
  m->Analyse_Parsen();  // the search walks the procedure's tokens
  m->ModulText.clear();  // the work text was let go after the analysis
  clsProzedur* second = Proc(m, "Second");
  second->SetDeclareStart(PosOf(text, "Sub Second"));
  second->SetNamePos(PosOf(text, "Second"));
  second->SetDeclareEnd(PosOf(text, "End Sub", 2) + 6);
  second->SetDeclareStartTNr(TokenFrom(m, second->DeclareStart()));
  second->SetDeclareEndTNr(TokenFrom(m, PosOf(text, "End Sub", 2)) + 1);
  // No "(" in the header: the argument list ends at 0.
  clsVariable* total = Local(second, "total");
  total->SetDeclareStart(PosOf(text, "total", 2));

  clsProzedur* third = Proc(m, "Third");
  third->SetNamePos(PosOf(text, "Third"));
  third->SetArgListStart(PosOf(text, "(a)"));
  third->SetArgListEnd(PosOf(text, "(a)") + 2);
  third->SetDeclareEnd(PosOf(text, "End Sub", 3) + 6);
  third->SetDeclareStartTNr(TokenFrom(m, PosOf(text, "Sub Third")));
  third->SetDeclareEndTNr(TokenFrom(m, PosOf(text, "End Sub", 3)) + 1);
  clsVariable* a = Local(third, "a", "argument");

  second->Check_ProcVars_Calls();
  third->Check_ProcVars_Calls();
  // The plain use; not its own Dim, not the use in First, not other.total.
  EXPECT_EQ(PositionsOf(total->CalledByAll()), (std::vector<long>{PosOf(text, "total", 3)}));
  EXPECT_EQ(PositionsOf(a->CalledByAll()), (std::vector<long>{PosOf(text, "a = total")}));
  EXPECT_EQ(second->CallsAll()->Count(), 1);
  EXPECT_TRUE(second->LocalCallsChecked());
  // The work text is built again for the search and kept for the module's
  // next procedure.
  EXPECT_EQ(m->ModulText, LCase(text));
  // Uses of its own locals are no calls of the procedure.
  EXPECT_FALSE(second->Is_Calls(calltype::Really));
  EXPECT_EQ(second->Anz_NotCalled_Vars(), 0);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ProcedureTest, QueriesByCallKind) {
  clsModul* m = Module("Tools");
  clsProzedur* a = Proc(m, "A");
  clsProzedur* b = Proc(m, "B");
  clsVariable* used = Local(a, "used");
  Local(a, "idle");
  p->NewCall()->CallCreateVar(used, a, calltype::Really, 1);
  EXPECT_FALSE(a->Is_Calls(calltype::Really));
  EXPECT_EQ(a->Anz_NotCalled_Vars(), 1);
  p->NewCall()->CallCreateProc(b, a, calltype::MayBe, 2);
  EXPECT_TRUE(a->Is_Calls(calltype::MayBe));
  EXPECT_FALSE(a->Is_Calls(calltype::Really));
  EXPECT_TRUE(b->Is_CalledBy(calltype::MayBe));
  EXPECT_FALSE(b->Is_CalledBy(calltype::Really));
  // A local of another procedure counts as a call.
  clsVariable* bLocal = Local(b, "x");
  p->NewCall()->CallCreateVar(bLocal, a, calltype::Really, 3);
  EXPECT_TRUE(a->Is_Calls(calltype::Really));
  // So does a local of a second procedure of the same code path (a name
  // defined twice): ownership is told by the object, not by its path.
  clsProzedur* c = Proc(m, "C");
  clsProzedur* cTwin = Proc(m, "C", "sub", "public", false);
  ASSERT_EQ(cTwin->CodePath(), c->CodePath());
  p->NewCall()->CallCreateVar(Local(c, "z"), cTwin, calltype::Really, 4);
  EXPECT_TRUE(cTwin->Is_Calls(calltype::Really));
  clsType* t = Type(m, "Pt");
  EXPECT_FALSE(a->Is_Calls(calltype::Use));
  Use(t, a);
  EXPECT_TRUE(a->Is_Calls(calltype::Use));
}

TEST_F(ProcedureTest, DeadMarkPassesDownAndEndsOnCycles) {
  clsModul* m = Module("Tools");
  clsProzedur* dead = Proc(m, "Dead");
  clsProzedur* b = Proc(m, "B");
  clsProzedur* c = Proc(m, "C");
  clsProzedur* shared = Proc(m, "Shared");
  clsProzedur* live = Proc(m, "Live");
  auto call = [&](clsProzedur* from, clsProzedur* to) { p->NewCall()->CallCreateProc(to, from, calltype::Really, 1); };
  call(dead, dead);  // calls itself
  call(dead, b);
  call(b, dead);     // and back
  call(b, c);
  call(dead, shared);
  call(live, shared);
  dead->SetIsDeath(1);
  dead->UnTote_Kennzeichnen();
  EXPECT_EQ(dead->IsDeath(), 1);  // the start keeps its own mark
  EXPECT_EQ(b->IsDeath(), 2);
  EXPECT_EQ(c->IsDeath(), 2);
  EXPECT_EQ(shared->IsDeath(), 0);  // a live caller keeps it
  EXPECT_EQ(b->GetImageKey(), "procedure");
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ProcedureTest, TreeImagesOfArgumentsAndLocals) {
  clsModul* m = Module("Tools");
  clsProzedur* pr = Proc(m, "Work");
  clsVariable* usedArg = Local(pr, "n", "argument");
  clsVariable* idleArg = Local(pr, "k", "argument");
  clsVariable* idleConst = Local(pr, "LIMIT");
  idleConst->SetIsConst(true);
  clsVariable* noNode = Local(pr, "hidden");
  p->NewCall()->CallCreateVar(usedArg, pr, calltype::Really, 1);
  out.treeKeys = {usedArg->CodePath(), idleArg->CodePath(), idleConst->CodePath()};
  (void)noNode;
  pr->Tote_Objekte_Markieren();
  EXPECT_EQ(out.events, (std::vector<std::string>{
                            "image tools.work.n argument", "fore tools.work.n 0",
                            "image tools.work.k VariableDeath", "fore tools.work.k 9868950",
                            "image tools.work.limit ConstDeath", "fore tools.work.limit 9868950"}));
}

TEST_F(ProcedureTest, DeleteMeCutsTheNameAndLeavesTheModel) {
  clsModul* m = Module("Tools");
  const std::string text = "Dim a As Long\r\n";
  SetText(m, text);
  clsVariable* v = Var(m, "a", "private");
  v->SetDeclareStart(5);
  out.treeKeys = {"tools.a"};
  v->DeleteMe();
  EXPECT_EQ(m->ModulText, "dim  as long\r\n");
  EXPECT_EQ(m->ModulTextOrg, text);
  EXPECT_FALSE(m->Private_Variablen()->Contains("tools.a"));
  EXPECT_FALSE(m->MyVars()->Contains("a"));
  EXPECT_EQ(out.events, (std::vector<std::string>{"remove tools.a"}));
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ProcedureTest, RefreshKeepsForeignRecordsAndDropsTheRest) {
  clsModul* a = Module("ModA");
  clsModul* b = Module("ModB");
  clsProzedur* target = Proc(a, "Work");
  clsProzedur* local = Proc(a, "Near");
  clsProzedur* foreign = Proc(b, "Far");
  clsCall* rNear = p->NewCall();
  rNear->CallCreateProc(target, local, calltype::Really, 1);
  clsCall* rFar = p->NewCall();
  rFar->CallCreateProc(target, foreign, calltype::Really, 2);
  ModulCollection refreshed;
  refreshed.Add(a->CodePath(), a);
  CallCollection kept;
  target->CopyExternCalledBy(refreshed, kept);
  EXPECT_EQ(kept.Values(), (std::vector<clsCall*>{rFar}));
  ModulCollection none;
  CallCollection all;
  target->CopyExternCalledBy(none, all);
  EXPECT_EQ(all.Count(), 2);

  target->CleanForRefresh();
  EXPECT_EQ(target->CalledByAll()->Count(), 0);
  EXPECT_FALSE(local->CallsAll()->Contains(rNear->Key()));
  EXPECT_FALSE(foreign->CallsAll()->Contains(rFar->Key()));
  EXPECT_TRUE(a->MyProcs()->Contains(target->CodePath()));  // registrations stay
}
