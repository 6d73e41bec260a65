// The procedure-section parser: headers, arguments, return variables, body
// locals, ends, event handlers, and the access of Static procedures.
#include <gtest/gtest.h>

#include "model/parse_testing.h"

using parsetest::Crlf;
using parsetest::PosOf;
using parsetest::VarList;

namespace {

// Fixture with nothing beyond parsetest::ParseTest; these tests use its Load, Proc, p and rec
// directly.
class ProcParse : public parsetest::ParseTest {};

// Each header sits between Option Explicit and a Sub After. Finding After then also shows that the
// walk went on past the tested body's end.
TEST_F(ProcParse, Headers) {
  struct Case {
    const char* header;
    // This is the line that closes the body; DeclareEnd must be its position plus its length.
    const char* end;
    const char* path;      // code path of the procedure
    const char* access;
    const char* kind;
    // DatenTyp is empty for subs and for Property Let and Set, and variant for a Get or Function
    // with no As clause.
    const char* type;
    const char* vars;      // arguments, locals, return variable
  } cases[] = {
      {"Private Sub Form_Load()", "End Sub", "modtest.form_load", "private", "sub", "", ""},
      {"Public Property Get Caption() As String", "End Property", "modtest.caption [get]", "public",
       "property get", "string", "Caption:string"},
      {"Property Get Count()", "End Property", "modtest.count [get]", "public", "property get", "variant",
       "Count:variant"},
      {"Property Let Value(ByVal v As Long)", "End Property", "modtest.value [let]", "public",
       "property let", "", "v:long"},
      {"Public Property Set Parent(ByVal o As Object)", "End Property", "modtest.parent [set]", "public",
       "property set", "", "o:object"},
      {"Function F$(a, b As Integer)", "End Function", "modtest.f", "public", "function", "string",
       "a:variant b:integer F:string"},
      {"Function G(Optional ByVal n As Long = 5, ParamArray rest() As Variant) As Long()", "End Function",
       "modtest.g", "public", "function", "long()", "n:long rest:variant G:long()"},
      {"Friend Function H(ByRef x As Scripting.Dictionary, Optional y As New Collection)", "End Function",
       "modtest.h", "public", "function", "variant", "x:scripting.dictionary y:collection H:variant"},
      {"Global Sub S(a%, b&)", "End Sub", "modtest.s", "public", "sub", "", "a:integer b:long"},
      {"Static Sub T()", "End Sub", "modtest.t", "public", "sub", "", ""},
      {"Private Static Function U() As Long", "End Function", "modtest.u", "private", "function", "long",
       "U:long"},
      {"Public Static Sub V()", "End Sub", "modtest.v", "public", "sub", "", ""},
      {"Sub W(Optional ByVal s As String = \"a, b\", c)", "End Sub", "modtest.w", "public", "sub", "",
       "s:string c:variant"},
  };
  // Worked cases: F$ returns string, and its return variable F:string follows a and b. Friend and
  // a bare Static read as public. The comma inside W's default "a, b" does not split the
  // arguments, so only s and c remain.
  for (const Case& c : cases) {
    NewProject();
    p = gProjekt;
    // Each body holds only Exit Sub, even in Functions and Properties, so it is c.end and not Exit
    // that must end the body.
    clsModul* m = Load(Crlf({"Option Explicit", c.header, "    Exit Sub", c.end, "Sub After()", "End Sub"}));
    clsProzedur* pr = Proc(m, c.path);
    ASSERT_NE(pr, nullptr) << c.header;
    EXPECT_EQ(pr->Zugriff(), c.access) << c.header;
    EXPECT_EQ(pr->ProzedurTyp(), c.kind) << c.header;
    EXPECT_EQ(pr->DatenTyp(), c.type) << c.header;
    EXPECT_EQ(VarList(pr->MyVars()), c.vars) << c.header;
    // PosOf finds the first c.end in the text, which closes the tested header, because After's End
    // Sub comes later.
    EXPECT_EQ(pr->DeclareEnd(), PosOf(*m, c.end) + static_cast<long>(std::string(c.end).size()))
        << c.header;
    EXPECT_NE(Proc(m, "modtest.after"), nullptr) << c.header;
    // Every variable here, return variables included, carries the access "argument".
    for (clsVariable* v : pr->MyVars()->Values()) EXPECT_EQ(v->Zugriff(), "argument") << c.header;
  }
  EXPECT_TRUE(rec.errors.empty());
}

// The positions of a form's Sub header: its start, its token numbers, its name, its parentheses
// and its end.
TEST_F(ProcParse, PositionsOfAHeader) {
  clsModul* m = Load(Crlf({"Private Sub Form_Load()", "    x = 1", "End Sub"}), "form", "frmA");
  clsProzedur* pr = Proc(m, "frma.form_load");
  ASSERT_NE(pr, nullptr);
  EXPECT_EQ(pr->DeclareStart(), 1);
  // As with DeclareStart, the first statement's token number is 1.
  EXPECT_EQ(pr->DeclareStartTNr(), 1);
  EXPECT_EQ(pr->NamePos(), PosOf(*m, "Form_Load"));
  EXPECT_EQ(pr->ArgListStart(), PosOf(*m, "("));
  EXPECT_EQ(pr->ArgListEnd(), PosOf(*m, ")"));
  EXPECT_EQ(pr->DeclareEnd(), PosOf(*m, "End Sub") + 7);
  // For this three-line text, the End token number equals Tokens.size() - 1, the last index of the
  // token array.
  EXPECT_EQ(pr->DeclareEndTNr(), static_cast<long>(m->Tokens.size()) - 1);
  // Form_Load in a form counts as an event handler.
  EXPECT_TRUE(pr->IsEvent());
  // A header found at its kind word starts there.
  clsModul* s = Load(Crlf({"Friend Sub F()", "End Sub"}), "class", "clsA");
  // For "Friend Sub F" the start is at "Sub F" and not at Friend, unlike "Private Sub" above,
  // which started at position 1.
  EXPECT_EQ(Proc(s, "clsa.f")->DeclareStart(), PosOf(*s, "Sub F"));
}

// A private Static procedure stays private: not in the project, not in the
// global name space, so no other module finds it.
TEST_F(ProcParse, PrivateStaticStaysPrivate) {
  clsModul* m = Load(Crlf({"Private Static Sub S()", "End Sub", "Private Static Function F%()",
                           "End Function"}),
                     "module", "modA");
  clsProzedur* s = Proc(m, "moda.s");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Zugriff(), "private");
  EXPECT_EQ(s->DeclareStart(), 1);
  // Module lists are keyed by the code path "moda.s"; the project's Public_Sub and MyProcs are
  // keyed by the bare name "s".
  EXPECT_TRUE(m->Private_Sub()->Contains("moda.s"));
  EXPECT_FALSE(m->Public_Sub()->Contains("moda.s"));
  EXPECT_FALSE(p->Public_Sub()->Contains("s"));
  EXPECT_FALSE(p->MyProcs()->Contains("s"));
  EXPECT_EQ(gNameSpace.Entry("s"), nullptr);
  clsProzedur* f = Proc(m, "moda.f");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Zugriff(), "private");
  // The type character % gives integer.
  EXPECT_EQ(f->DatenTyp(), "integer");
  EXPECT_EQ(gNameSpace.Entry("f"), nullptr);
}

// Each local gets the access "procedure", its owning procedure, and no entry in the global name
// space.
TEST_F(ProcParse, LocalDeclarations) {
  struct Case {
    const char* line;
    const char* vars;
  } cases[] = {
      {"Dim a, b As Long", "a:variant b:long"},
      {"Dim c As New Collection", "c:collection"},
      {"Static n%", "n:integer"},
      {"Dim m(1 To 5, 2) As Double", "m:double"},
      {"Const Max As Long = 10", "Max:long"},
      {"Const Max = 10", "Max:10"},
      {"Const A = 1, B = 2", "A:1 B:2"},
      {"Dim a As Long, b As String", "a:long b:string"},
      {"ReDim Preserve buf(n)", "buf:variant"},
      {"If x Then Dim y As Integer", "y:integer"},
      {"Dim s As String * 20", "s:string*20"},
  };
  // Worked cases: a Const without As shows its value where a type would stand, so Max = 10 gives
  // "Max:10". ReDim Preserve of an undeclared buf makes a variant local, and a Dim behind a
  // one-line If is still read.
  for (const Case& c : cases) {
    NewProject();
    p = gProjekt;
    clsModul* m = Load(Crlf({"Sub P()", std::string("    ") + c.line, "End Sub"}));
    clsProzedur* pr = Proc(m, "modtest.p");
    ASSERT_NE(pr, nullptr) << c.line;
    EXPECT_EQ(VarList(pr->MyVars()), c.vars) << c.line;
    for (clsVariable* v : pr->MyVars()->Values()) {
      EXPECT_EQ(v->Zugriff(), "procedure") << c.line;
      EXPECT_EQ(v->Prozedur(), pr);
      // MyName is the lowercase name used as the name-space key.
      EXPECT_EQ(gNameSpace.Entry(v->MyName()), nullptr) << c.line;
    }
  }
  // "Dim x" does not replace the argument x, which stays long, and "ReDim z" after "Dim z" adds
  // nothing, which leaves x, K and z.
  clsModul* m = Load(Crlf({"Sub Q(ByVal x As Long)", "    Const K As Long = 10", "    Dim x As String",
                           "    Dim z", "    ReDim z(5)", "End Sub"}),
                     "module", "modQ");
  clsProzedur* q = Proc(m, "modq.q");
  EXPECT_EQ(VarList(q->MyVars()), "x:long K:long z:variant");
  clsVariable* k = q->MyVars()->Find("k");
  EXPECT_TRUE(k->IsConst());
  // A local's code path runs through its procedure: modq.q.k.
  EXPECT_EQ(k->CodePath(), "modq.q.k");
  EXPECT_EQ(k->DeclareStart(), PosOf(*m, "K As"));
  // A Const's span runs over its value, "10" plus two characters, and starts at its name, not at
  // Const.
  EXPECT_EQ(k->DeclareEnd(), PosOf(*m, "10") + 2);
  EXPECT_TRUE(rec.errors.empty());
}

// ReDim of gTable, public in another module, and of mBuf, private in this form, adds no local;
// only the unknown name own becomes one.
TEST_F(ProcParse, RedimOfModuleAndProjectVariablesDeclaresNothing) {
  Load(Crlf({"Public gTable() As Long"}), "module", "modGlobals");
  clsModul* m = Load(Crlf({"Private mBuf() As Byte", "Sub P()", "    ReDim gTable(10)", "    ReDim mBuf(10)",
                           "    ReDim own(3)", "End Sub"}),
                     "form", "frmB");
  EXPECT_EQ(VarList(Proc(m, "frmb.p")->MyVars()), "own:variant");
}

// The second n is reported once, under the trace "clsModul: Analyse_ReadProc". The first n keeps
// long, and the reading goes on to Dim k, the return variable F and the next Sub G.
TEST_F(ProcParse, DuplicateArgumentIsReportedOnceAndParsingGoesOn) {
  clsModul* m = Load(Crlf({"Function F(n As Long, n As String) As Long", "    Dim k", "End Function", "Sub G()",
                           "End Sub"}));
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0].trace, "clsModul: Analyse_ReadProc");
  clsProzedur* f = Proc(m, "modtest.f");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(VarList(f->MyVars()), "n:long k:variant F:long");
  EXPECT_NE(Proc(m, "modtest.g"), nullptr);
}

// Inside Property Get B, neither the bare End nor the stray "End Sub" closes the body, so Dim inB
// after them is still its local.
TEST_F(ProcParse, EndsOfBodies) {
  // Exit Sub does not end the body; a Property ends only at End Property.
  clsModul* m = Load(Crlf({"Sub A()", "    If x Then Exit Sub", "    Dim late", "End Sub",
                           "Property Get B()", "    End", "    Exit Property", "End Sub", "    Dim inB",
                           "End Property", "Sub C()", "End Sub"}));
  clsProzedur* a = Proc(m, "modtest.a");
  // PosOf finds the first "End Sub", which closes A; the "Exit Sub" in the If before it does not
  // end the body.
  EXPECT_EQ(a->DeclareEnd(), PosOf(*m, "End Sub") + 7);
  EXPECT_TRUE(a->MyVars()->Contains("late"));
  clsProzedur* b = Proc(m, "modtest.b [get]");
  // DeclareEnd lies after the 12 characters of "End Property".
  EXPECT_EQ(b->DeclareEnd(), PosOf(*m, "End Property") + 12);
  EXPECT_TRUE(b->MyVars()->Contains("inb"));
  EXPECT_NE(Proc(m, "modtest.c"), nullptr);
}

// Without its End line a procedure runs to the end of the file: its end is
// the end of the last line, its End token one past the last token, and
// the reading says so once.
TEST_F(ProcParse, MissingEndRunsToTheEndOfTheFile) {
  // A runs over the header of B, so B is never made and y becomes A's local. The two empty strings
  // end the text with blank lines.
  clsModul* m = Load(Crlf({"Sub A()", "    Dim x", "Sub B()", "    Dim y", "", ""}));
  clsProzedur* a = Proc(m, "modtest.a");
  ASSERT_NE(a, nullptr);
  // The end is that of the last non-empty line: "Dim y" plus five.
  EXPECT_EQ(a->DeclareEnd(), PosOf(*m, "Dim y") + 5);
  // DeclareEndTNr equals Tokens.size(), one past the last index, where a closed body ends on its
  // own End token.
  EXPECT_EQ(a->DeclareEndTNr(), static_cast<long>(m->Tokens.size()));
  EXPECT_EQ(VarList(a->MyVars()), "x:variant y:variant");
  EXPECT_EQ(Proc(m, "modtest.b"), nullptr);
  EXPECT_TRUE(rec.errors.empty());
  // rfind at position 0 tests for the prefix, so only events starting with "message " are counted;
  // the missing End shows up once as a message and not as an error.
  long messages = 0;
  for (const std::string& e : rec.events) messages += e.rfind("message ", 0) == 0;
  EXPECT_EQ(messages, 1);
}

// A handler name joins a control's name, or the module kind's own prefix, to the event with an
// underscore. cmdOKAll_Click does not match cmdOK, and MyForm_Load has no form prefix. Class_Load
// is not taken as a handler, and neither is Form_Load in a standard module.
TEST_F(ProcParse, EventHandlers) {
  clsModul* f = Load(Crlf({"VERSION 5.00", "Begin VB.Form frmA", "   Begin VB.CommandButton cmdOK", "   End",
                           "End", "Attribute VB_Name = \"frmA\"", "Private Sub cmdOK_Click()", "End Sub",
                           "Private Sub cmdOKAll_Click()", "End Sub", "Private Sub Form_Load()", "End Sub",
                           "Private Sub MyForm_Load()", "End Sub"}),
                     "form", "frmA");
  EXPECT_TRUE(Proc(f, "frma.cmdok_click")->IsEvent());
  EXPECT_FALSE(Proc(f, "frma.cmdokall_click")->IsEvent());
  EXPECT_TRUE(Proc(f, "frma.form_load")->IsEvent());
  EXPECT_FALSE(Proc(f, "frma.myform_load")->IsEvent());
  clsModul* c = Load(Crlf({"Private Sub Class_Initialize()", "End Sub", "Private Sub Class_Load()", "End Sub"}),
                     "class", "clsA");
  EXPECT_TRUE(Proc(c, "clsa.class_initialize")->IsEvent());
  EXPECT_FALSE(Proc(c, "clsa.class_load")->IsEvent());
  clsModul* u = Load(Crlf({"Private Sub UserControl_Resize()", "End Sub"}), "usercontrol", "ucA");
  EXPECT_TRUE(Proc(u, "uca.usercontrol_resize")->IsEvent());
  clsModul* m = Load(Crlf({"Sub Form_Load()", "End Sub"}), "module", "modA");
  EXPECT_FALSE(Proc(m, "moda.form_load")->IsEvent());
  // A sub that is no handler shows the image key "procedure".
  EXPECT_EQ(Proc(m, "moda.form_load")->GetImageKey(), "procedure");
}

// An MDI form's own block is no control and its MDIForm_ procedures are
// its handlers; the procedures of a WithEvents variable and of an
// implemented interface handle events too, in any kind of module.
TEST_F(ProcParse, HandlersOfMdiFormsWithEventsAndInterfaces) {
  // The MDI form also holds a Form_ procedure, plain and WithEvents variables of one class, and a
  // handler of an interface it does not implement, each of which must be told apart.
  clsModul* f = Load(Crlf({"VERSION 5.00", "Begin VB.MDIForm mdiMain", "   Begin VB.PictureBox picBar", "   End",
                           "End", "Attribute VB_Name = \"mdiMain\"", "Implements Lib.ISubclass",
                           "Private WithEvents m_Tick As clsTicker", "Private m_Plain As clsTicker",
                           "Private WithEvents m_A As clsTicker, m_B As clsTicker",
                           "Private Sub MDIForm_Load()", "End Sub", "Private Sub Form_Load()", "End Sub",
                           "Private Sub picBar_Click()", "End Sub", "Private Sub m_Tick_Fired()", "End Sub",
                           "Private Sub m_Plain_Fired()", "End Sub", "Private Sub m_A_Fired()", "End Sub",
                           "Private Sub m_B_Fired()", "End Sub",
                           "Private Sub ISubclass_WindowMsg(ByVal m As Long)", "End Sub",
                           "Private Sub IOther_WindowMsg()", "End Sub"}),
                     "form", "mdiMain");
  EXPECT_TRUE(f->IsMDIForm);
  EXPECT_EQ(f->MyControls()->Count(), 1);
  EXPECT_TRUE(f->MyControls()->Contains("picbar"));
  // Implements Lib.ISubclass is kept lowercase and without its library part, so "isubclass_" is
  // the prefix of its handlers.
  EXPECT_EQ(f->ImplementsNames, std::vector<std::string>{"isubclass"});
  EXPECT_TRUE(f->MyVars()->Find("m_tick")->IsWithEvents());
  EXPECT_FALSE(f->MyVars()->Find("m_plain")->IsWithEvents());
  EXPECT_TRUE(f->MyVars()->Find("m_a")->IsWithEvents());
  // WithEvents belongs only to the variable it precedes; m_B, on the same line, is plain.
  EXPECT_FALSE(f->MyVars()->Find("m_b")->IsWithEvents());
  const struct {
    const char* proc;
    bool handler;
  } cases[] = {{"mdimain.mdiform_load", true},    {"mdimain.form_load", false},
               {"mdimain.picbar_click", true},    {"mdimain.m_tick_fired", true},
               {"mdimain.m_plain_fired", false},  {"mdimain.m_a_fired", true},
               {"mdimain.m_b_fired", false},      {"mdimain.isubclass_windowmsg", true},
               {"mdimain.iother_windowmsg", false}};
  // A missing procedure stops the test before IsEvent is called on a null pointer.
  for (const auto& c : cases) {
    ASSERT_NE(Proc(f, c.proc), nullptr) << c.proc;
    EXPECT_EQ(Proc(f, c.proc)->IsEvent(), c.handler) << c.proc;
  }
  // The same holds in a class module: both the interface handler and the WithEvents handler count.
  clsModul* c = Load(Crlf({"Implements IThing", "Private WithEvents m_Src As clsSource",
                           "Private Sub IThing_Run()", "End Sub", "Private Sub m_Src_Done()", "End Sub"}),
                     "class", "clsB");
  EXPECT_TRUE(Proc(c, "clsb.ithing_run")->IsEvent());
  EXPECT_TRUE(Proc(c, "clsb.m_src_done")->IsEvent());
  EXPECT_TRUE(rec.errors.empty());
}

// ReDim of a Function's own name resizes its return value: no local, no
// error (before, the local took the name and the return variable failed).
TEST_F(ProcParse, RedimOfTheFunctionsOwnNameIsItsReturnValue) {
  // The ReDim lines name the procedures themselves, in a Function and in a Property Get.
  clsModul* m = Load(Crlf({"Function Names() As String()", "    ReDim Names(2) As String", "End Function",
                           "Property Get Items() As Variant", "    ReDim Preserve Items(5)", "End Property"}));
  EXPECT_TRUE(rec.errors.empty()) << rec.errors.front().message;
  clsProzedur* f = Proc(m, "modtest.names");
  ASSERT_NE(f, nullptr);
  // The one variable is the return variable, with the access "argument" and declared at the
  // function's name position.
  ASSERT_EQ(f->MyVars()->Count(), 1);
  EXPECT_EQ(f->MyVars()->Find("names")->Zugriff(), "argument");
  EXPECT_EQ(f->MyVars()->Find("names")->DeclareStart(), f->NamePos());
  EXPECT_EQ(VarList(Proc(m, "modtest.items [get]")->MyVars()), "Items:variant");
}

// [Name] declares Name: brackets are no part of the name.
TEST_F(ProcParse, BracketedNamesAreTheNamesWithin) {
  // Brackets take several forms here: an enum member, a type member, a variable named Type, a
  // procedure named Select, an argument named Case and a local named End.
  clsModul* m = Load(Crlf({"Public Enum Slot", "    [slFirst] = 0", "    slMid", "End Enum",
                           "Private Type TRec", "    [Name] As String", "End Type", "Public [Type] As Long",
                           "Public Sub [Select](ByVal [Case] As Long)", "    Dim [End] As Long", "End Sub"}));
  EXPECT_NE(m->MyVars()->Find("slfirst"), nullptr);
  EXPECT_EQ(m->MyVars()->Find("slfirst")->myNameOrg(), "slFirst");
  EXPECT_NE(m->MyVars()->Find("type"), nullptr);
  EXPECT_NE(m->myTypes()->Find("trec")->MyVars()->Find("name"), nullptr);
  clsProzedur* s = Proc(m, "modtest.select");
  ASSERT_NE(s, nullptr);
  // Case and End, written in brackets, become an argument and a local like any other name.
  EXPECT_EQ(VarList(s->MyVars()), "Case:long End:long");
  EXPECT_TRUE(rec.errors.empty());
}

// Headers and bodies cut short at the very end of a module read nothing
// past the token array or the text.
TEST_F(ProcParse, TruncatedAtTheEnd) {
  // Some texts stop inside an argument list, a default value or a local's bounds, others right
  // after a keyword.
  const char* texts[] = {
      "Private Sub",      "Private Sub\r\n",  "Sub",           "Private Static",
      "Property Get",     "Sub S(",           "Sub S(a As",    "Sub S(a As Long, b",
      "Function F(a) As", "Sub S()\r\nDim",   "Sub S()\r\nDim a(1 To", "Sub S()\r\nConst A =",
      "Private Sub S(Optional a = ",
  };
  for (const char* text : texts) {
    NewProject();
    p = gProjekt;
    Load(text);
    EXPECT_TRUE(rec.errors.empty()) << text;
  }
  NewProject();
  p = gProjekt;
  // The last argument b has no type, and the text ends after it and a CR LF.
  clsModul* m = Load("Sub S(a As Long, b\r\n");
  clsProzedur* s = Proc(m, "modtest.s");
  ASSERT_NE(s, nullptr);
  // b is still read, as variant, after the long-typed a.
  EXPECT_EQ(VarList(s->MyVars()), "a:long b:variant");
}

}  // namespace
