// The declarations-section parser: which statements make which objects,
// with their access, types, positions and registration.
#include <gtest/gtest.h>

#include "model/parse_testing.h"

using parsetest::Crlf;
using parsetest::PosOf;
using parsetest::VarList;

namespace {

// Fixture for the declarations tests; besides what parsetest::ParseTest gives (Load, p, rec), it
// adds Vars, which turns a module's variables into one string so that each statement's result is
// checked in one expectation.
class DeclParse : public parsetest::ParseTest {
 protected:
  // "name:access:type" (+":const") of every module-level variable but Me.
  std::string Vars(clsModul* m) {
    // The separator goes only before the second and later entries, so one variable gives
    // "a:private:variant" with no leading space, and no variables give an empty string.
    std::string s;
    // The order follows MyVars()->Values(). Me is skipped by its lowercase MyName, while the text
    // uses myNameOrg and so keeps the written case, as in "Max".
    for (clsVariable* v : m->MyVars()->Values())
      if (v->MyName() != "me")
        s += (s.empty() ? "" : " ") + v->myNameOrg() + ":" + v->Zugriff() + ":" + v->DatenTyp() +
           (v->IsConst() ? ":const" : "");
    return s;
  }
};

// Each case is one declarations line. A missing As gives variant, $ gives string and & gives long.
// Dim and Private give private; Public, Global and a bare WithEvents give public. Array bounds and
// New leave no mark on the type, and a fixed-length string keeps its length, as in string*20.
TEST_F(DeclParse, VariableAndConstantStatements) {
  struct Case {
    const char* line;
    // This is the expected Vars output; an empty string means the line made no module variable at
    // all.
    const char* vars;
  } cases[] = {
      {"Dim a, b As Integer", "a:private:variant b:private:integer"},
      {"Public s$, n&", "s:public:string n:public:long"},
      {"Private x", "x:private:variant"},
      {"Global x", "x:public:variant"},
      {"Dim c As New Collection", "c:private:collection"},
      {"Global d As Scripting.Dictionary", "d:public:scripting.dictionary"},
      {"Dim a(1 To 10) As Long", "a:private:long"},
      {"Dim m(1, 2) As Byte, k", "m:private:byte k:private:variant"},
      {"Private WithEvents frm As Form1", "frm:private:form1"},
      {"WithEvents w As Form1", "w:public:form1"},
      {"Dim s As String * 20", "s:private:string*20"},
      {"Dim x As", "x:private:"},
      {"Dim x, , y", "x:private:variant y:private:variant"},
      // A Const without Public or Global is private to its module.
      {"Const A = 1, B = 2", "A:private:variant:const B:private:variant:const"},
      {"Private Const Max As Integer = 10", "Max:private:integer:const"},
      {"Public Const Sep$ = vbTab", "Sep:public:string:const"},
      {"Global Const G& = 1", "G:public:long:const"},
      {"Const B = (1 = 1)", "B:private:variant:const"},
      {"Const A = 1, B As Long = F(2, 3)", "A:private:variant:const B:private:long:const"},
      {"Option Explicit", ""},
      {"Implements IThing", ""},
      {"DefLng A-Z", ""},
      // A compiler constant is no constant of the module.
      {"#Const Flag = 1", ""},
      {"    #Const Flag = 1 ' switch", ""},
  };
  // Each case gets a fresh project, so nothing filed for one line can satisfy or disturb the next.
  // p is set again from gProjekt after each NewProject.
  for (const Case& c : cases) {
    NewProject();
    p = gProjekt;
    // Crlf joins the lines with CR LF endings. Load with text alone reads it as the default
    // module, whose code path is modtest, as the next test shows.
    clsModul* m = Load(Crlf({c.line}));
    // Streaming c.line names the failing case in the test output.
    EXPECT_EQ(Vars(m), c.vars) << c.line;
  }
  // Errors are checked once, after all cases, so a report from any line fails here without naming
  // that line.
  EXPECT_TRUE(rec.errors.empty());
}

// A public module variable is filed in Public_Variablen, in the project's MyVars and in the global
// name space. A private one is filed only in Private_Variablen and in the module's private name
// space.
TEST_F(DeclParse, VariablePositionsSpanTheNameAndRegistrationFollowsAccess) {
  clsModul* m = Load(Crlf({"Option Explicit", "Public Count As Long, Rest", "Private mHidden%"}));
  clsVariable* count = m->MyVars()->Find("count");
  ASSERT_NE(count, nullptr);
  // The span covers just the name: "Count" starts at PosOf and ends five characters later, so the
  // As clause lies outside it.
  EXPECT_EQ(count->DeclareStart(), PosOf(*m, "Count"));
  EXPECT_EQ(count->DeclareEnd(), PosOf(*m, "Count") + 5);
  // The code path is the lowercase module name and variable name, joined by a dot.
  EXPECT_EQ(count->CodePath(), "modtest.count");
  EXPECT_TRUE(m->Public_Variablen()->Contains("modtest.count"));
  EXPECT_TRUE(p->MyVars()->Contains("count"));
  ASSERT_NE(gNameSpace.Entry("count"), nullptr);
  clsVariable* hidden = m->MyVars()->Find("mhidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_TRUE(m->Private_Variablen()->Contains("modtest.mhidden"));
  EXPECT_EQ(gNameSpace.Entry("mhidden"), nullptr);
  EXPECT_NE(m->PrivNameSpace().Entry("mhidden"), nullptr);
  // A public variable of a form is not project-wide by name.
  clsModul* f = Load(Crlf({"Public FormCount"}), "form", "frmA");
  EXPECT_TRUE(f->Public_Variablen()->Contains("frma.formcount"));
  EXPECT_FALSE(p->MyVars()->Contains("formcount"));
}

// The Type blocks cover one member per line, two members split by a colon, fixed-length strings
// and bounded arrays in members, and the walk going on after End Type.
TEST_F(DeclParse, TypesWithMembers) {
  clsModul* m = Load(Crlf({"Private Type Pt", "    X As Long", "    Y As Long", "End Type",
                           "Type Rec", "    Name As String * 20", "    Values(1 To 10) As Integer",
                           "End Type", "Type Pair", "    A As Byte: B As String * 2", "End Type",
                           "Dim after As Pt"}));
  clsType* pt = m->myTypes()->Find("pt");
  ASSERT_NE(pt, nullptr);
  EXPECT_EQ(pt->Zugriff(), "private");
  // A type's code path ends in " [type]"; CodePath is all lowercase, while CodePathOrg keeps the
  // written case and shows the suffix as [Type].
  EXPECT_EQ(pt->CodePath(), "modtest.pt [type]");
  EXPECT_EQ(pt->CodePathOrg(), "modTest.Pt [Type]");
  EXPECT_EQ(pt->DeclareStart(), PosOf(*m, "Private Type"));
  EXPECT_EQ(pt->NamePos(), PosOf(*m, "Pt"));
  // PosOf finds the first End Type in the text, the one that closes Pt; adding its eight
  // characters gives the block's end.
  EXPECT_EQ(pt->DeclareEnd(), PosOf(*m, "End Type") + 8);
  EXPECT_EQ(VarList(pt->MyVars()), "X:long Y:long");
  clsVariable* x = pt->MyVars()->Find("x");
  // Members take the access "type member" and a code path through the type name without its
  // suffix: modtest.pt.x.
  EXPECT_EQ(x->Zugriff(), "type member");
  EXPECT_EQ(x->CodePath(), "modtest.pt.x");
  EXPECT_EQ(x->DeclareStart(), PosOf(*m, "X As"));
  // Members of the private Pt stay out of the global name space and are filed only in the module's
  // private one.
  EXPECT_EQ(gNameSpace.Entry("x"), nullptr);
  EXPECT_NE(m->PrivNameSpace().Entry("x"), nullptr);
  // Private_Type and the project's myTypes are keyed by the lowercase type name, not by the code
  // path.
  EXPECT_TRUE(m->Private_Type()->Contains("pt"));
  EXPECT_FALSE(p->myTypes()->Contains("pt"));

  clsType* rec2 = m->myTypes()->Find("rec");
  ASSERT_NE(rec2, nullptr);
  EXPECT_EQ(rec2->Zugriff(), "public");
  EXPECT_EQ(VarList(rec2->MyVars()), "Name:string*20 Values:integer");
  // Members of the public Rec are found in the global name space under their own name.
  ASSERT_NE(gNameSpace.Entry("name"), nullptr);
  EXPECT_TRUE(gNameSpace.Entry("name")->Objects.Contains("modtest.rec.name"));
  EXPECT_TRUE(p->myTypes()->Contains("rec"));
  // Two members on one line.
  ASSERT_NE(m->myTypes()->Find("pair"), nullptr);
  EXPECT_EQ(VarList(m->myTypes()->Find("pair")->MyVars()), "A:byte B:string*2");
  // The walk goes on after End Type.
  ASSERT_NE(m->MyVars()->Find("after"), nullptr);
  // The following Dim reads its type as "pt", the lowercase name of the type.
  EXPECT_EQ(m->MyVars()->Find("after")->DatenTyp(), "pt");
}

// Enum members are long constants with the access "enum member". They are filed in the enum's
// MyVars and, unless their name is taken, in the module's MyVars. For a public enum they also go
// into the project's MyVars and the global name space.
TEST_F(DeclParse, EnumerationsWithMembers) {
  clsModul* m = Load(Crlf({"Dim Blue As String", "Public Enum Color", "    Red", "    Green = 5", "    Blue",
                           "End Enum", "Enum Kind", "    A = 1: B = 2", "End Enum", "Private Enum E",
                           "    eOne", "End Enum"}));
  clsEnum* color = m->myEnums()->Find("color");
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(color->Zugriff(), "public");
  EXPECT_EQ(color->CodePathOrg(), "modTest.Color [Enum]");
  EXPECT_EQ(VarList(color->MyVars()), "Red:long Green:long Blue:long");
  clsVariable* red = color->MyVars()->Find("red");
  EXPECT_TRUE(red->IsConst());
  EXPECT_EQ(red->Zugriff(), "enum member");
  EXPECT_EQ(red->CodePath(), "modtest.color.red");
  EXPECT_EQ(red->DeclareEnd(), PosOf(*m, "Red") + 3);
  // The module and the project hold the same object that the enum holds, since Find returns the
  // very pointer red.
  EXPECT_EQ(m->MyVars()->Find("red"), red);
  EXPECT_EQ(p->MyVars()->Find("red"), red);
  EXPECT_TRUE(gNameSpace.Entry("red")->Objects.Contains("modtest.color.red"));
  // A member whose name a module variable holds stays out of MyVars but is
  // filed in the enumeration and the name spaces.
  clsVariable* blue = color->MyVars()->Find("blue");
  // The Dim Blue on the first line took "blue" in the module's MyVars first, so the entry found
  // there is a different object from the member.
  EXPECT_NE(m->MyVars()->Find("blue"), blue);
  EXPECT_TRUE(m->PrivNameSpace().Entry("blue")->Objects.Contains("modtest.color.blue"));
  // The first End Enum in the text closes Color; adding its eight characters gives the block's
  // end.
  EXPECT_EQ(color->DeclareEnd(), PosOf(*m, "End Enum") + 8);

  clsEnum* kind = m->myEnums()->Find("kind");
  ASSERT_NE(kind, nullptr);
  // A line "A = 1: B = 2" gives two members.
  EXPECT_EQ(VarList(kind->MyVars()), "A:long B:long");

  clsEnum* e = m->myEnums()->Find("e");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Zugriff(), "private");
  // A private enum's members still go into the module's MyVars, but not into the project's MyVars
  // or the global name space.
  EXPECT_TRUE(m->MyVars()->Contains("eone"));
  EXPECT_FALSE(p->MyVars()->Contains("eone"));
  EXPECT_EQ(gNameSpace.Entry("eone"), nullptr);
  EXPECT_TRUE(rec.errors.empty());
}

// Each Declare becomes a procedure flagged isDeclare with no variables. Its type comes from a
// trailing As clause and is variant otherwise, both for Sleep and for F&.
TEST_F(DeclParse, DeclareStatements) {
  clsModul* m = Load(Crlf({
      "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
      "Declare Sub Sleep Lib \"kernel32\" (ByVal dwMilliseconds As Long)",
      "Public Declare Function Ren Lib \"k\" Alias \"RenA\" (ByRef a As Any) As Integer",
      "Global Declare Function F& Lib \"k\" ()",
      "Dim after",
  }));
  struct Want {
    const char* path;
    const char* access;
    const char* kind;
    const char* type;
  } wants[] = {{"modtest.gettickcount", "private", "function", "long"},
               {"modtest.sleep", "public", "sub", "variant"},
               {"modtest.ren", "public", "function", "integer"},
               {"modtest.f", "public", "function", "variant"}};
  // Proc is called here with the full code path of each declare.
  for (const Want& w : wants) {
    clsProzedur* pr = Proc(m, w.path);
    ASSERT_NE(pr, nullptr) << w.path;
    EXPECT_EQ(pr->Zugriff(), w.access) << w.path;
    EXPECT_EQ(pr->ProzedurTyp(), w.kind) << w.path;
    EXPECT_EQ(pr->DatenTyp(), w.type) << w.path;
    EXPECT_TRUE(pr->isDeclare()) << w.path;
    // The count is zero even for Sleep, whose dwMilliseconds becomes no variable.
    EXPECT_EQ(pr->MyVars()->Count(), 0) << w.path;
    // All four show the image key "declare".
    EXPECT_EQ(pr->GetImageKey(), "declare");
  }
  clsProzedur* tick = Proc(m, "modtest.gettickcount");
  // The first statement starts at the text's first character, which is position 1.
  EXPECT_EQ(tick->DeclareStart(), 1);
  EXPECT_EQ(tick->NamePos(), PosOf(*m, "GetTickCount"));
  // DeclareEnd is the start of the first "Long" in the text, GetTickCount's return type, not the
  // end of that word.
  EXPECT_EQ(tick->DeclareEnd(), PosOf(*m, "Long"));
  EXPECT_TRUE(gNameSpace.Entry("sleep")->Objects.Contains("modtest.sleep"));
  // The private declare stays out of the global name space, while the public Sleep is found in it.
  EXPECT_EQ(gNameSpace.Entry("gettickcount"), nullptr);
  // Nothing of the rest of the statements became an object; the walk went
  // on to the Dim.
  EXPECT_EQ(m->MyProcs()->Count(), 4);
  EXPECT_EQ(Vars(m), "after:private:variant");
}

// An Event becomes a sub flagged IsEvent, with its arguments as variables and an empty DatenTyp,
// where a Declare Sub has variant.
TEST_F(DeclParse, EventDeclarations) {
  clsModul* m = Load(Crlf({"Public Event Changed(ByVal n As Long)", "Event Closed", "Dim after"}), "class",
                     "clsA");
  clsProzedur* ch = Proc(m, "clsa.changed");
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->ProzedurTyp(), "sub");
  EXPECT_TRUE(ch->IsEvent());
  EXPECT_EQ(VarList(ch->MyVars()), "n:long");
  // The first ")" in the text closes Changed's argument list, and DeclareEnd lies one past it.
  EXPECT_EQ(ch->DeclareEnd(), PosOf(*m, ")") + 1);
  EXPECT_EQ(ch->DatenTyp(), "");
  clsProzedur* cl = Proc(m, "clsa.closed");
  ASSERT_NE(cl, nullptr);
  // Without parentheses, both argument-list positions stay zero.
  EXPECT_EQ(cl->ArgListStart(), 0);
  EXPECT_EQ(cl->ArgListEnd(), 0);
  EXPECT_EQ(Vars(m), "after:private:variant");
}

// In a form the declarations section starts after the header, so the "Dim x" inside the Caption
// string makes no variable.
TEST_F(DeclParse, SectionStartAfterTheFormHeader) {
  clsModul* m = Load(Crlf({"VERSION 5.00", "Begin VB.Form frmX", "   Caption = \"Dim x\"", "End",
                           "Attribute VB_Name = \"frmX\"", "Dim y"}),
                     "form", "frmX");
  EXPECT_EQ(Vars(m), "y:private:variant");
  // TokNrBeginnVarBereich is an index into Tokens; the token there starts at "Dim y", the first
  // statement after the Attribute line.
  EXPECT_EQ(m->Tokens[static_cast<std::size_t>(m->TokNrBeginnVarBereich)].Start, PosOf(*m, "Dim y"));
}

// A statement cut short at the very end of a module reads nothing past the
// token array or the text and reports nothing.
TEST_F(DeclParse, TruncatedStatementsAtTheEnd) {
  // Some texts keep the CR LF of a last line, while others stop right after a keyword or an
  // operator.
  const char* texts[] = {
      "Private Type T\r\n  a As Long\r\n",  // no End Type
      "Public Enum E\r\n  A\r\n",            // no End Enum
      "Private Type",
      "Public Enum",
      "Private Declare Function",
      "Declare Sub",
      "Dim",
      "Public",
      "Const A =",
      "Const",
      "Private Const",
      "Dim a(1 To",
      "Public Event",
      "Type T\r\nx As",
  };
  // Each text is read in a fresh project, and the case passes when no error was reported.
  for (const char* text : texts) {
    NewProject();
    p = gProjekt;
    clsModul* m = Load(text);
    EXPECT_TRUE(rec.errors.empty()) << text;
    (void)m;
  }
  NewProject();
  p = gProjekt;
  // The unclosed type is still made, with its member, but its DeclareEnd stays 0 because no End
  // Type was found.
  clsModul* m = Load("Private Type T\r\n  a As Long\r\n");
  clsType* t = m->myTypes()->Find("t");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->DeclareEnd(), 0);
  EXPECT_EQ(VarList(t->MyVars()), "a:long");
}

}  // namespace
