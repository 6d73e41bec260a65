// Teardown: DestroyMe of every kind, and of a whole project.
#include <array>

#include "model_builders.h"

namespace {

// Snapshots the seven global instance counters in one array, so a single equality check tells
// whether every kind of object was destroyed as often as it was created.
std::array<long, 7> Counters() {
  return {gInstancesModul, gInstancesProzedur, gInstancesVariable, gInstancesType,
          gInstancesEnum,  gInstancesCall,     gInstancesCollection};
}

}  // namespace

using TeardownTest = ModelTest;

// A project with records that cross modules in every direction.
TEST_F(TeardownTest, ProjectTeardownLeavesNothingBehind) {
  // The fixture's project is closed before the snapshot, so the counters compared afterwards cover
  // only the objects this block creates.
  CloseProject();
  const auto start = Counters();
  // Call numbering is global. It is recorded here to count how many numbers the block uses up.
  const long lastNr = gLastCallNr;
  {
    p = NewProject();
    clsModul* tools = Module("Tools");
    clsModul* form = Module("Form1", "form");
    clsModul* item = Module("Item", "class");
    clsProzedur* main = Proc(tools, "Main");
    clsProzedur* helper = Proc(item, "Helper", "function");
    clsProzedur* click = Proc(form, "Command1_Click", "sub", "private");
    clsProzedur* value = Proc(item, "Value", "property get");
    clsVariable* count = Var(tools, "Count");
    clsVariable* arg = Local(helper, "n", "argument");
    clsVariable* loc = Local(click, "i");
    clsControl* text1 = Control(form, "Text1", "textbox");
    clsType* rect = Type(tools, "Rect");
    Element(rect, "Left");
    tools->Add_Type(rect);
    clsEnum* colors = Enum(item, "Colors");
    clsVariable* red = Member(colors, "Red");
    item->Add_Enum(colors);

    // The first argument is the record's target, the second its caller and the last its position.
    // The records cross all three modules and mix Really with MayBe, so the teardown meets ends in
    // other modules.
    p->NewCall()->CallCreateProc(helper, main, calltype::Really, 10);
    p->NewCall()->CallCreateProc(main, click, calltype::Really, 20);
    p->NewCall()->CallCreateProc(value, click, calltype::MayBe, 21);
    // Click calls itself, so this record sits at both ends of the same procedure.
    p->NewCall()->CallCreateProc(click, click, calltype::Really, 22);
    p->NewCall()->CallCreateVar(count, click, calltype::Really, 23);
    p->NewCall()->CallCreateVar(arg, helper, calltype::Really, 24);
    p->NewCall()->CallCreateVar(loc, click, calltype::Really, 25);
    p->NewCall()->CallCreateVar(red, main, calltype::Really, 26);
    p->NewCall()->CallCreateControl(text1, main, calltype::MayBe, 27);
    p->NewCall()->CallCreateModule(form, main, calltype::Really, 28);
    // A record made from Form1's declarations section rather than from a procedure, kept at the
    // form's CallsInDeclarations end.
    p->NewCall()->CallCreateVarInDecl(count, form, calltype::Really, 29);
    Use(rect, click);
    // A use from the declarations of Tools, with no calling procedure.
    Use(colors, nullptr, tools);
    // Registered so that the close is seen to empty the checked objects as well.
    gCheckedObjects.Add(tools->CodePath(), tools);
    gCheckedObjects.Add(helper->CodePath(), helper);
    // Gives the control a graph object, so that closing the project reports its box through
    // RemoveBox with the code path form1.text1.
    text1->SetGraphObj(reinterpret_cast<ctlGraphObj*>(text1));  // on the graph
    // Code paths are looked up in lower case.
    EXPECT_NE(GetObjectFromCodePath("form1.text1"), nullptr);

    CloseProject();
  }
  // Each of the seven counters is back at its starting value, so nothing of any kind is left
  // behind.
  EXPECT_EQ(Counters(), start);
  EXPECT_TRUE(out.errors.empty());
  EXPECT_EQ(gNameSpace.Count(), 0);
  EXPECT_EQ(gCheckedObjects.Count(), 0);
  EXPECT_EQ(gProjekt, nullptr);
  EXPECT_EQ(GetObjectFromCodePath("tools.main"), nullptr);
  EXPECT_EQ(out.removedBoxes, (std::vector<std::string>{"form1.text1"}));
  // Eleven NewCall records plus two Use records make 13. The close does not lower gLastCallNr.
  EXPECT_EQ(gLastCallNr, lastNr + 13);  // numbers are not given back
  // Without a project the lookup above files an error, so it is cleared after the empty-errors
  // check. A project is then opened again, as one stood open when the test began.
  out.errors.clear();  // the lookup without a project reports
  p = NewProject();
}

// Opening a project while one is open replaces it. The namespace then holds only the new project's
// objects, even though the names are the same.
TEST_F(TeardownTest, ReopeningFindsOnlyTheNewProjectsControls) {
  clsModul* form = Module("Form1", "form");
  Control(form, "Text1", "textbox");
  p = NewProject();  // the same project opened again
  clsModul* form2 = Module("Form1", "form");
  clsControl* fresh = Control(form2, "Text1", "textbox");
  const clsSpaceName* e = gNameSpace.Entry("text1");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Objects.Values(), (std::vector<clsCodeObject*>{fresh}));
  EXPECT_EQ(gNameSpace.Entry("form1")->Objects.Values(), (std::vector<clsCodeObject*>{form2}));
}

// Destroying a control empties its own called-by end and removes its namespace and code-path
// entries. The caller's calls collection still holds the record under its key.
TEST_F(TeardownTest, ControlLeavesBothNameSpacesButCallersKeepTheirRecords) {
  clsModul* form = Module("Form1", "form");
  clsProzedur* click = Proc(form, "Form_Load", "sub", "private");
  clsControl* text1 = Control(form, "Text1", "textbox");
  clsCall* r = p->NewCall();
  r->CallCreateControl(text1, click, calltype::Really, 5);
  text1->DestroyMe();
  EXPECT_EQ(text1->CalledByAll()->Count(), 0);
  EXPECT_EQ(click->CallsAll()->Item(r->Key()), r);
  EXPECT_EQ(gNameSpace.Entry("text1")->Objects.Count(), 0);
  EXPECT_EQ(form->Get_Object_From_CodePath("form1.text1"), nullptr);
  EXPECT_EQ(GetObjectFromCodePath("form1.text1"), nullptr);
  text1->DestroyMe();  // a second time changes nothing
  click->DestroyMe();  // nothing more to remove at the control's end
  EXPECT_TRUE(out.errors.empty());
}

// A procedure's teardown removes its records at the far end in every direction: calls into it,
// calls from it, its uses of a type, and the records on its arguments, which are destroyed with
// it.
TEST_F(TeardownTest, ProcedureUnlinksEveryEndAndGoesOnceOnly) {
  clsModul* a = Module("ModA");
  clsModul* b = Module("ModB");
  clsProzedur* callee = Proc(a, "Work");
  clsProzedur* caller = Proc(b, "Run");
  clsProzedur* target = Proc(b, "Other");
  clsVariable* arg = Local(callee, "x", "argument");
  clsType* t = Type(b, "Pt");
  b->Add_Type(t);
  clsCall* in = p->NewCall();
  in->CallCreateProc(callee, caller, calltype::Really, 1);
  clsCall* outRec = p->NewCall();
  outRec->CallCreateProc(target, callee, calltype::Really, 2);
  clsCall* use = Use(t, callee);
  clsCall* argUse = p->NewCall();
  argUse->CallCreateVar(arg, caller, calltype::MayBe, 3);
  callee->SetGraphObj(reinterpret_cast<ctlGraphObj*>(callee));

  callee->DestroyMe();
  EXPECT_FALSE(caller->CallsAll()->Contains(in->Key()));
  EXPECT_FALSE(target->CalledByAll()->Contains(outRec->Key()));
  EXPECT_FALSE(t->UsedByAll()->Contains(use->Key()));
  EXPECT_FALSE(caller->CallsAll()->Contains(argUse->Key()));  // through the argument
  EXPECT_EQ(callee->MyVars()->Count(), 0);
  // The module's collections are keyed by code path, and the project's collections by lower-case
  // name.
  EXPECT_FALSE(a->Public_Sub()->Contains("moda.work"));
  EXPECT_FALSE(a->MyProcs()->Contains("moda.work"));
  EXPECT_FALSE(p->MyProcs()->Contains("work"));
  EXPECT_EQ(gNameSpace.Entry("work")->Objects.Count(), 0);
  EXPECT_EQ(a->Get_Object_From_CodePath("moda.work"), nullptr);
  // The graph object is cleared and RemoveBox is reported once; the second DestroyMe below adds no
  // box.
  EXPECT_EQ(callee->GraphObj(), nullptr);
  EXPECT_EQ(out.removedBoxes, (std::vector<std::string>{"moda.work"}));
  callee->DestroyMe();
  EXPECT_EQ(out.removedBoxes.size(), 1u);
  EXPECT_TRUE(out.errors.empty());
}

// Both modules declare the same names. The project-wide collections hold A's objects, and
// destroying B's namesakes, private or public, leaves A's in place.
TEST_F(TeardownTest, ProjectWideEntriesOfOtherModulesSurvive) {
  clsModul* a = Module("ModA");
  clsModul* b = Module("ModB");
  clsProzedur* initA = Proc(a, "Init");
  clsProzedur* initB = Proc(b, "Init", "sub", "private");
  clsVariable* xA = Var(a, "x");
  clsVariable* xB = Var(b, "x", "private");
  clsType* tA = Type(a, "Pt");
  a->Add_Type(tA);
  clsType* tB = Type(b, "Pt");
  b->Add_Type(tB);  // public too, but second: not project-wide
  clsEnum* eA = Enum(a, "Kind");
  a->Add_Enum(eA);
  clsEnum* eB = Enum(b, "Kind", "private");
  b->Add_Enum(eB);
  clsVariable* memberB = Member(eB, "x");  // an enumeration member x in B

  // All five are destroyed through the common base type's DestroyMe.
  for (clsCodeObject* o : std::vector<clsCodeObject*>{initB, xB, tB, eB, memberB}) o->DestroyMe();
  EXPECT_EQ(p->MyProcs()->Item("init"), initA);
  EXPECT_EQ(p->Public_Sub()->Item("init"), initA);
  EXPECT_EQ(p->MyVars()->Item("x"), xA);
  EXPECT_EQ(p->myTypes()->Item("pt"), tA);
  EXPECT_EQ(p->myEnums()->Item("kind"), eA);
  EXPECT_EQ(gNameSpace.Entry("pt")->Objects.Values(), (std::vector<clsCodeObject*>{tA}));
  EXPECT_EQ(gNameSpace.Entry("x")->Objects.Values(), (std::vector<clsCodeObject*>{xA}));
  EXPECT_TRUE(out.errors.empty());
}

// The users' ends are removed first, so the type and enumeration teardowns find a key already gone
// and still have to finish without an error.
TEST_F(TeardownTest, TypeAndEnumTeardownSurvivesAMissingKey) {
  clsModul* m = Module("Shapes");
  clsProzedur* user = Proc(m, "Draw");
  clsType* rect = Type(m, "Rect");
  clsVariable* left = Element(rect, "Left");
  Element(rect, "Top");
  m->Add_Type(rect);
  clsEnum* colors = Enum(m, "Colors");
  clsVariable* red = Member(colors, "Red");
  m->Add_Enum(colors);
  clsCall* u1 = Use(rect, user);
  clsCall* u2 = Use(colors, nullptr, m);
  // The users have already let go of their ends.
  user->UsesAll()->Remove(u1->Key());
  m->UsesAll()->Remove(u2->Key());

  rect->DestroyMe();
  colors->DestroyMe();
  EXPECT_TRUE(out.errors.empty());
  // The type's elements are destroyed with it and leave both the namespace and the code-path
  // lookup.
  EXPECT_EQ(rect->MyVars()->Count(), 0);
  EXPECT_EQ(rect->UsedByAll()->Count(), 0);
  EXPECT_FALSE(p->myTypes()->Contains("rect"));
  EXPECT_FALSE(p->myEnums()->Contains("colors"));
  EXPECT_EQ(GetObjectFromCodePath("shapes.rect.left"), nullptr);
  EXPECT_EQ(GetObjectFromCodePath("shapes.rect [type]"), nullptr);
  EXPECT_EQ(gNameSpace.Entry("left")->Objects.Count(), 0);
  EXPECT_NE(left, nullptr);
  // The member left the enumeration, the module and the project variables.
  EXPECT_EQ(colors->MyVars()->Count(), 0);
  EXPECT_FALSE(m->MyVars()->Contains("red"));
  EXPECT_FALSE(p->MyVars()->Contains("red"));
  red->DestroyMe();  // reached again through another collection: nothing left
  EXPECT_TRUE(out.errors.empty());
}

// There are two variables named Count: the module's public one and a local of Work. Destroying the
// local leaves the module's entries alone.
TEST_F(TeardownTest, VariableTeardownByKind) {
  clsModul* m = Module("Tools");
  clsModul* f = Module("Form1", "form");
  clsProzedur* pr = Proc(m, "Work");
  clsVariable* count = Var(m, "Count");
  clsVariable* local = Local(pr, "Count");  // a local of the same name
  clsCall* byProc = p->NewCall();
  byProc->CallCreateVar(local, pr, calltype::Really, 1);
  clsCall* inDecl = p->NewCall();
  inDecl->CallCreateVarInDecl(count, f, calltype::Really, 2);

  local->DestroyMe();  // a local leaves only its records
  EXPECT_FALSE(pr->CallsAll()->Contains(byProc->Key()));
  // The local stays in its procedure's variables; only its call records go.
  EXPECT_TRUE(pr->MyVars()->Contains("count"));
  EXPECT_EQ(p->MyVars()->Item("count"), count);
  EXPECT_EQ(gNameSpace.Entry("count")->Objects.Values(), (std::vector<clsCodeObject*>{count}));

  // The module variable leaves the project, the module, and the module's public variables keyed by
  // code path. It also takes with it the declarations record of the form that used it.
  count->DestroyMe();
  EXPECT_FALSE(f->CallsInDeclarations()->Contains(inDecl->Key()));
  EXPECT_FALSE(p->MyVars()->Contains("count"));
  EXPECT_FALSE(m->MyVars()->Contains("count"));
  EXPECT_FALSE(m->Public_Variablen()->Contains("tools.count"));
  EXPECT_EQ(m->Get_Object_From_CodePath("tools.count"), nullptr);
  // A second teardown finds nothing left and reports nothing.
  count->DestroyMe();
  EXPECT_TRUE(out.errors.empty());
}
