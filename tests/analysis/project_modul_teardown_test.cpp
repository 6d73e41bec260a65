// A module leaving the model, the refresh of its call data, and the shift
// of its stored positions when text was cut out of it.
#include <string>
#include <vector>

#include "model/model_builders.h"

namespace {

// Records each record's CallPos in the order ForEach visits them, so one vector comparison checks
// both which records a collection holds and their order.
std::vector<long> Positions(CallCollection* c) {
  std::vector<long> r;
  c->ForEach([&](clsCall* rec) { r.push_back(rec->CallPos()); });
  return r;
}

// Compares identity, not only the key: true only when the entry stored under rec's key is this
// very object, so a recreated record with an equal key does not count.
bool Holds(CallCollection* c, const clsCall* rec) { return c->Find(rec->Key()) == rec; }

using ModulTeardownTest = ModelTest;

// ----------------------------------------------------------------------------
// DestroyMe

TEST_F(ModulTeardownTest, EmptyModuleOnlyEmptiesItsCollections) {
  clsModul* m = Module("modEmpty");
  m->DestroyMe();
  // Summing the three counts checks in one comparison that procedures, variables and types are all
  // empty.
  EXPECT_EQ(m->MyProcs()->Count() + m->MyVars()->Count() + m->myTypes()->Count(), 0);
  EXPECT_TRUE(out.events.empty());
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ModulTeardownTest, RecordsOfTheModuleLeaveTheOtherEnds) {
  clsModul* m = Module("Form1", "form");
  clsModul* other = Module("modOther");
  clsProzedur* caller = Proc(other, "Caller");
  clsVariable* count = Var(other, "Count");
  clsType* rec = Type(other, "Rec");
  other->Add_Type(rec);
  // Form1's declarations use Count and the type Rec; Caller calls Form1 and
  // uses it as a type.
  clsCall* declCall = p->NewCall();
  // A call made from Form1's declaration section rather than from a procedure; its other end is
  // Count's CalledByAll.
  declCall->CallCreateVarInDecl(count, m, calltype::Really, 5);
  clsCall* declUse = Use(rec, nullptr, m, 6);
  clsCall* called = p->NewCall();
  called->CallCreateModule(m, caller, calltype::Really, 7);
  // Caller uses Form1 as a type, so this record sits in Caller's UsesAll and in Form1's UsedByAll.
  clsCall* usedAsType = Use(m, caller, nullptr, 8);

  // Teardown takes each of the four records out of the collection at the end that belongs to
  // another object.
  m->DestroyMe();
  EXPECT_FALSE(Holds(count->CalledByAll(), declCall));
  EXPECT_FALSE(Holds(rec->UsedByAll(), declUse));
  EXPECT_FALSE(Holds(caller->CallsAll(), called));
  EXPECT_FALSE(Holds(caller->UsesAll(), usedAsType));
  // The module's own record of the calls that reached it stays.
  EXPECT_TRUE(Holds(m->CalledByAll(), called));
  // The module's declaration calls, its uses and its used-by records are all emptied, while its
  // CalledByAll is left as it was.
  EXPECT_EQ(m->CallsInDeclarations()->Count() + m->UsesAll()->Count() + m->UsedByAll()->Count(), 0);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ModulTeardownTest, MembersNameSpaceFormVariableAndBox) {
  clsModul* form = Module("frmA", "form");
  clsModul* mod = Module("modB");
  clsVariable* formVar = p->NewVariable();
  formVar->SetModul(form);
  formVar->SetMyNameOrg("frmA");
  // The form variable is keyed by the form's lowercased name; the form's teardown must remove this
  // key.
  p->FormVars()->Add("frma", formVar);
  // An entry under the standard module's name that is not its own.
  clsVariable* foreign = p->NewVariable();
  foreign->SetModul(form);
  foreign->SetMyNameOrg("modB");
  // This entry belongs to the form but is keyed "modb"; it survives both teardowns, so the form
  // removes only the key of its own name, not every entry it owns.
  p->FormVars()->Add("modb", foreign);

  clsProzedur* sub = Proc(form, "Go");
  clsProzedur* prop = Proc(form, "Value", "property get");
  clsVariable* v = Var(form, "Shared");
  clsType* t = Type(form, "Rec", "private");
  form->Add_Type(t);
  clsEnum* e = Enum(form, "Colors", "private");
  form->Add_Enum(e);
  clsControl* c = Control(form, "Text1", "textbox");
  // Gives the form a non-null graph object so that teardown has a box to report and then resets
  // GraphObj to null.
  form->SetGraphObj(reinterpret_cast<ctlGraphObj*>(form));

  form->DestroyMe();
  mod->DestroyMe();
  EXPECT_FALSE(p->FormVars()->Contains("frma"));
  EXPECT_TRUE(p->FormVars()->Contains("modb"));  // a standard module leaves FormVars alone
  EXPECT_FALSE(p->Public_Sub()->Contains("go"));
  EXPECT_FALSE(p->MyVars()->Contains("shared"));
  // For each member, the name-space entry of its name is either gone or no longer lists the
  // member's code path.
  for (clsCodeObject* o : std::vector<clsCodeObject*>{sub, prop, v, t, e, c}) {
    const clsSpaceName* entry = gNameSpace.Entry(o->MyName());
    EXPECT_TRUE(entry == nullptr || !entry->Objects.Contains(o->CodePath())) << o->CodePath();
  }
  EXPECT_EQ(form->MyProcs()->Count() + form->Public_Property()->Count() + form->MyControls()->Count() +
                form->myEnums()->Count() + form->Private_Type()->Count(),
            0);
  // The name-space entry of the module stays, without the module.
  ASSERT_NE(gNameSpace.Entry("frma"), nullptr);
  EXPECT_FALSE(gNameSpace.Entry("frma")->Objects.Contains("frma"));
  EXPECT_EQ(form->GraphObj(), nullptr);
  // The box is reported under the form's lowercased name.
  EXPECT_EQ(out.removedBoxes, (std::vector<std::string>{"frma"}));
  // Once is enough.
  form->DestroyMe();
  // The second call finds GraphObj already null, so no second box removal is reported.
  EXPECT_EQ(out.removedBoxes.size(), 1u);
  EXPECT_TRUE(out.errors.empty());
}

// ----------------------------------------------------------------------------
// Refresh

class ModulRefreshTest : public ModelTest {
 protected:
  // Records reach modM from several sides: positions 10 to 15 from modO (Caller and its
  // declarations), 20 from Inner inside modM, and 30 from modQ's Lost.
  void SetUp() override {
    ModelTest::SetUp();
    m = Module("modM");
    o = Module("modO");
    q = Module("modQ");
    work = Proc(m, "Work");
    inner = Proc(m, "Inner", "sub", "private");
    count = Var(m, "Count");
    rec = Type(m, "Rec");
    m->Add_Type(rec);
    colors = Enum(m, "Colors");
    red = Member(colors, "Red");
    m->Add_Enum(colors);
    caller = Proc(o, "Caller");
    lost = Proc(q, "Lost");

    p->NewCall()->CallCreateProc(work, caller, calltype::Really, 10);
    p->NewCall()->CallCreateVar(count, caller, calltype::Really, 11);
    Use(rec, caller, nullptr, 12);
    p->NewCall()->CallCreateVar(red, caller, calltype::MayBe, 13);
    p->NewCall()->CallCreateVarInDecl(count, o, calltype::Really, 14);
    moduleCall = p->NewCall();
    moduleCall->CallCreateModule(m, caller, calltype::Really, 15);
    p->NewCall()->CallCreateProc(work, inner, calltype::Really, 20);  // within modM
    p->NewCall()->CallCreateProc(work, lost, calltype::Really, 30);
  }

  // The modules taking part in a refresh; CopyExternCalledBy keeps only records whose caller lies
  // outside this set.
  ModulCollection changed;
  clsModul *m = nullptr, *o = nullptr, *q = nullptr;
  clsProzedur *work = nullptr, *inner = nullptr, *caller = nullptr, *lost = nullptr;
  clsVariable *count = nullptr, *red = nullptr;
  clsType* rec = nullptr;
  clsEnum* colors = nullptr;
  // Kept so the tests can show that the module-level record is replaced, not reused, after
  // pasting.
  clsCall* moduleCall = nullptr;
};

TEST_F(ModulRefreshTest, KeepsTheRecordsThatComeFromOutside) {
  changed.Add(m->CodePath(), m);
  m->CopyExternCalledBy(changed);
  ASSERT_TRUE(m->ExternCalledBy);
  // Only modM is changed, so every outside record is kept and record 20, whose caller Inner lies
  // in modM, is left out; the module's own record 15 comes first.
  EXPECT_EQ(Positions(m->ExternCalledBy.get()), (std::vector<long>{15, 11, 14, 10, 30, 13, 12}));
  // modO among the changed modules: its member records stay behind, the
  // module-level one is still kept.
  changed.Add(o->CodePath(), o);
  m->CopyExternCalledBy(changed);
  // Caller and modO's declarations are now inside the changed set, so 10, 11, 12, 13 and 14 drop;
  // 30 from modQ remains.
  EXPECT_EQ(Positions(m->ExternCalledBy.get()), (std::vector<long>{15, 30}));
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ModulRefreshTest, CleanDropsEveryRecordButTheModulesOwnCalledBy) {
  clsType* otherType = Type(o, "OtherRec");
  o->Add_Type(otherType);
  // A use made from modM's declarations of a type owned by modO; cleaning modM must also remove it
  // from modO's type.
  clsCall* declUse = Use(otherType, nullptr, m, 40);
  m->CleanForRefresh();
  EXPECT_EQ(work->CalledByAll()->Count() + count->CalledByAll()->Count() + rec->UsedByAll()->Count() +
                red->CalledByAll()->Count(),
            0);
  // Only the module-level call 15 remains among Caller's calls; the member records are gone from
  // both ends.
  EXPECT_EQ(Positions(caller->CallsAll()), (std::vector<long>{15}));
  EXPECT_EQ(caller->UsesAll()->Count(), 0);
  EXPECT_EQ(o->CallsInDeclarations()->Count(), 0);
  EXPECT_FALSE(Holds(otherType->UsedByAll(), declUse));
  EXPECT_EQ(m->UsesAll()->Count(), 0);
  EXPECT_TRUE(Holds(m->CalledByAll(), moduleCall));
  // The members stay.
  EXPECT_EQ(m->MyProcs()->Count(), 2);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ModulRefreshTest, PasteRecreatesKeptRecordsAgainstTheNewMembers) {
  changed.Add(m->CodePath(), m);
  m->CopyExternCalledBy(changed);
  m->CleanForRefresh();
  // Read again: the members come back as new objects, all but Count; and
  // modQ is gone from the project.
  for (clsProzedur* pr : m->MyProcs()->Values()) pr->DestroyMe();
  for (clsVariable* v : m->MyVars()->Values()) v->DestroyMe();
  for (clsType* t : m->myTypes()->Values()) t->DestroyMe();
  for (clsEnum* e : m->myEnums()->Values()) e->DestroyMe();
  m->myTypes()->Clear();
  m->Public_Type()->Clear();
  m->myEnums()->Clear();
  m->Public_Enum()->Clear();
  // With modQ gone, the kept record 30 has no caller to attach to when it is pasted back.
  p->Modules()->Remove("modq");
  clsProzedur* work2 = Proc(m, "Work");
  clsType* rec2 = Type(m, "Rec");
  m->Add_Type(rec2);
  clsEnum* colors2 = Enum(m, "Colors");
  clsVariable* red2 = Member(colors2, "Red");
  m->Add_Enum(colors2);
  // Recreated records must receive call numbers above this value.
  const long lastNr = gLastCallNr;

  // Pasting matches the kept records to the new members by name, then drops the stored copy.
  m->CopyAndNowPasteCalledBy();
  EXPECT_EQ(m->ExternCalledBy, nullptr);

  ASSERT_EQ(work2->CalledByAll()->Count(), 1);  // modQ's call found no caller
  clsCall* w = work2->CalledByAll()->ItemNr(1);
  EXPECT_EQ(w->CallPos(), 10);
  EXPECT_EQ(w->CallType(), calltype::Really);
  // The record is new, not the old object put back, so it carries a fresh call number.
  EXPECT_GT(w->CallNr(), lastNr);
  EXPECT_EQ(w->CallProcedure(), caller);
  EXPECT_TRUE(Holds(caller->CallsAll(), w));

  ASSERT_EQ(rec2->UsedByAll()->Count(), 1);
  clsCall* u = rec2->UsedByAll()->ItemNr(1);
  EXPECT_EQ(u->CallType(), calltype::Use);
  EXPECT_TRUE(Holds(caller->UsesAll(), u));

  ASSERT_EQ(red2->CalledByAll()->Count(), 1);
  EXPECT_EQ(red2->CalledByAll()->ItemNr(1)->CallType(), calltype::MayBe);

  // Count is gone: its two records (11 and the declarations' 14) are dropped.
  EXPECT_EQ(o->CallsInDeclarations()->Count(), 0);
  // The call of the module itself stands once at each end, renumbered.
  EXPECT_EQ(Positions(m->CalledByAll()), (std::vector<long>{15}));
  // The original module-level record object is no longer present at Caller's end.
  EXPECT_FALSE(Holds(caller->CallsAll(), moduleCall));
  // Caller's calls are now 15 and then the recreated 10 and 13; 11 is missing because Count has no
  // new object.
  EXPECT_EQ(Positions(caller->CallsAll()), (std::vector<long>{15, 10, 13}));
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ModulRefreshTest, UseOfTheModuleAsATypeStandsOnceAfterTheRefresh) {
  clsCall* asType = Use(m, caller, nullptr, 50);
  changed.Add(m->CodePath(), m);
  m->CopyExternCalledBy(changed);
  m->CleanForRefresh();
  // Cleaning removes the use at Caller's end; the copied record brings it back once.
  EXPECT_FALSE(Holds(caller->UsesAll(), asType));
  m->CopyAndNowPasteCalledBy();
  EXPECT_EQ(Positions(m->UsedByAll()), (std::vector<long>{50}));
  // The recreated use 50 comes first, followed by 12, the use of the new Rec.
  EXPECT_EQ(Positions(caller->UsesAll()), (std::vector<long>{50, 12}));
}

// ----------------------------------------------------------------------------
// TextChanged

TEST_F(ModulTeardownTest, TextChangedMovesDeclarationsBehindTheCut) {
  clsModul* m = Module("modT");
  auto place = [](clsCodeObject* o, long s, long e) {
    o->SetDeclareStart(s);
    o->SetDeclareEnd(e);
  };
  clsProzedur* at100 = Proc(m, "At100");
  place(at100, 100, 120);
  clsProzedur* at131 = Proc(m, "At131");
  place(at131, 131, 200);
  clsVariable* v = Var(m, "V");
  place(v, 135, 140);
  clsType* t = Type(m, "T", "private");
  place(t, 90, 140);
  m->Add_Type(t);
  clsEnum* e = Enum(m, "E", "private");
  place(e, 150, 160);
  m->Add_Enum(e);
  clsControl* c = Control(m, "C", "label");
  place(c, 140, 140);

  // The cut runs from 100 to 130 and removes 30 characters, so positions above 100 drop by 30: 131
  // becomes 101, 200 becomes 170 and At100's end 120 becomes 90. A position equal to 100 stays,
  // and so does T's start at 90.
  m->TextChanged(100, 130);
  EXPECT_EQ(at100->DeclareStart(), 100);
  EXPECT_EQ(at100->DeclareEnd(), 90);  // its end lay behind the cut
  EXPECT_EQ(at131->DeclareStart(), 101);
  EXPECT_EQ(at131->DeclareEnd(), 170);
  EXPECT_EQ(v->DeclareStart(), 105);
  EXPECT_EQ(v->DeclareEnd(), 140);  // a variable's end does not move
  EXPECT_EQ(t->DeclareStart(), 90);
  EXPECT_EQ(t->DeclareEnd(), 110);
  EXPECT_EQ(e->DeclareStart(), 150);  // enumerations and controls keep theirs
  EXPECT_EQ(c->DeclareStart(), 140);

  // A cut whose start equals its end shifts by zero, so every position stays as it was after the
  // first cut.
  m->TextChanged(50, 50);
  EXPECT_EQ(at131->DeclareStart(), 101);
  EXPECT_EQ(t->DeclareEnd(), 110);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ModulTeardownTest, TextChangedRanges) {
  using R = std::vector<std::pair<long, long>>;
  struct Case {
    long start, end;
    R in, out;
  };
  // Each case lists the cut, the ranges before it and the ranges after it. Ranges lying wholly
  // inside 100..130 are removed, duplicates included. Ranges behind the cut drop by 30, so
  // 140..150 becomes 110..120. Ranges that overlap or touch the cut's edges stay as they are.
  const std::vector<Case> cases = {
      {100, 130, {{120, 125}}, {}},
      {100, 130, {{140, 150}}, {{110, 120}}},
      {100, 130, {{90, 110}, {110, 140}, {130, 135}}, {{90, 110}, {110, 140}, {130, 135}}},
      // neighbours inside the cut both go; the list closes up
      {100, 130, {{90, 95}, {101, 105}, {106, 129}, {140, 150}}, {{90, 95}, {110, 120}}},
      {100, 130, {{101, 129}, {101, 129}, {101, 129}}, {}},
      {100, 100, {{90, 95}, {120, 125}}, {{90, 95}, {120, 125}}},
      {100, 130, {}, {}},
  };
  clsModul* m = Module("modR");
  for (const Case& c : cases) {
    // Slot 0 holds a {0,0} entry that must stay in place; each case's ranges follow from index 1,
    // and only those are compared.
    m->CondCompileRanges.assign(1, CondCompileRange{0, 0});
    for (auto [s, e] : c.in) m->CondCompileRanges.push_back({s, e});
    m->TextChanged(c.start, c.end);
    R got;
    for (std::size_t i = 1; i < m->CondCompileRanges.size(); ++i)
      got.emplace_back(m->CondCompileRanges[i].Start, m->CondCompileRanges[i].End);
    EXPECT_EQ(got, c.out) << c.start << ".." << c.end;
    // The first entry is never shifted or removed, whatever the cut.
    EXPECT_EQ(m->CondCompileRanges[0].Start, 0);
  }
}

}  // namespace
