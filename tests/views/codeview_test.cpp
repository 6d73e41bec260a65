// The module and procedure views: the attributes of every character after
// the colouring passes, compared with golden dumps that were checked line
// by line against the rules of the views.
#include <gtest/gtest.h>

#include "model/clsCall.h"
#include "model/clsVariable.h"
#include "support/fakes.h"
#include "views/code/activation.h"
#include "views/code/callmarks.h"
#include "views/code/code_clicks.h"
#include "views/code/codeview.h"
#include "views/codeview_testing.h"

namespace {

using codeviewtest::Dump;
using codeviewtest::Settings;

class CodeViewTest : public ::testing::Test {
 protected:
  void SetUp() override { p = codeviewtest::LoadAnalysed(); }
  void TearDown() override {
    CloseProject();
    for (const auto& e : out.errors) ADD_FAILURE() << e.message;
  }
  clsModul* Mod(const std::string& name) { return codeviewtest::Modul(p, name); }
  clsProzedur* Proc(const std::string& module, const std::string& path) {
    return codeviewtest::Proc(Mod(module), path);
  }
  RecordingOutside out;
  clsProjekt* p = nullptr;
};

// Comments, strings and left-out code by flag, declared names by access
// (a private enumeration's members private, "me" never), the uses of the
// declarations section In or Out.
TEST_F(CodeViewTest, ModuleViewsMatchGolden) {
  std::string dump;
  for (const char* name : {"modview", "modother", "form1"}) {
    clsModul* m = Mod(name);
    ASSERT_NE(m, nullptr) << name;
    const auto v = BuildModulView(*m, Settings());
    ASSERT_TRUE(v.has_value()) << name;
    EXPECT_EQ(v->Text, m->Get_StringOrg(m->BeginnVarBereich, m->BeginnProcBereich)) << name;
    dump += Dump(*v);
  }
  EXPECT_TRUE(calldump::MatchesGolden(dump, codeviewtest::kDir + "module_views.golden")) << dump;
}

// Arguments and locals where declared (unused ones struck in red), the
// calls by where their targets live, may-be calls, type uses.
TEST_F(CodeViewTest, ProcedureViewsMatchGolden) {
  std::string dump;
  for (const char* path : {"modview.compute", "modview.helper", "modview.callsthree", "modview.lasttint"}) {
    clsProzedur* pr = Proc("modview", path);
    ASSERT_NE(pr, nullptr) << path;
    const auto v = BuildProzedurView(*pr, Settings());
    ASSERT_TRUE(v.has_value()) << path;
    EXPECT_EQ(v->Text.substr(0, 6), pr->ProzedurTyp() == "sub" ? "Public" : v->Text.substr(0, 6));
    EXPECT_EQ(v->Text.substr(v->Text.size() - 3), pr->ProzedurTyp() == "sub" ? "Sub" : "ion") << "ends with End ...";
    dump += Dump(*v);
  }
  // An Event declaration: its statement, its parameter (never used) struck
  // through.
  dump += Dump(*BuildProzedurView(*Proc("form1", "form1.changed"), Settings()));
  EXPECT_TRUE(calldump::MatchesGolden(dump, codeviewtest::kDir + "procedure_views.golden")) << dump;
}

// An Event declaration is an event (the picture "event"), a procedure like
// the others to the code view: its node shows its own view, the statement
// alone, with its name marked there; the module view colours Declare
// statements only, never an Event declaration's name.
TEST_F(CodeViewTest, AnEventDeclarationShowsItsOwnStatement) {
  clsModul* form = Mod("form1");
  clsProzedur* changed = Proc("form1", "form1.changed");
  ASSERT_NE(changed, nullptr);
  EXPECT_TRUE(changed->IsEvent());
  EXPECT_EQ(changed->GetImageKey(), "event");

  SelectedObjects current;
  current.Object = current.Prozedur = changed;
  current.Modul = form;
  LastCodePaths last;
  last.LastObjectCodePath = "form1";  // the module view is on screen
  StructurePlan plan = PlanStructure(current, last);
  EXPECT_EQ(plan.View, CodeViewChoice::Procedure);
  EXPECT_EQ(plan.Prozedur, changed);
  EXPECT_EQ(plan.MarkName, changed);
  Set_LastObjects(last, changed, changed);
  EXPECT_EQ(PlanStructure(current, last).View, CodeViewChoice::Keep) << "its view is on screen already";

  const CodeView v = *BuildProzedurView(*changed, Settings());
  EXPECT_EQ(v.What.Kind, ViewKind::Procedure);
  EXPECT_EQ(v.Text, "Public Event Changed(ByVal n As Long)");
  const auto name = NameRange(*changed, v.What);
  ASSERT_TRUE(name);
  EXPECT_EQ(v.Text.substr(static_cast<std::size_t>(name->Offset), static_cast<std::size_t>(name->Length)), "Changed");

  // The module view leaves the name as it is; a Declare there is coloured.
  const CodeView moduleView = *BuildModulView(*form, Settings());
  const std::size_t at = moduleView.Text.find("Changed");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(moduleView.Attrs[at].Color, 0u);
}

TEST_F(CodeViewTest, DeadProcedureOnGrey) {
  clsProzedur* pr = Proc("modview", "modview.helper");
  ASSERT_NE(pr, nullptr);
  EXPECT_EQ(BuildProzedurView(*pr, Settings())->Background, kViewBackground);
  for (int mark : {1, 2}) {
    pr->SetIsDeath(mark);
    EXPECT_EQ(BuildProzedurView(*pr, Settings())->Background, kDeadBackground) << mark;
  }
}

// The local search runs on the first showing only; a second showing makes
// no record and gives the same view.
TEST_F(CodeViewTest, ShowingTwiceIsTheSame) {
  clsProzedur* pr = Proc("modview", "modview.compute");
  ASSERT_NE(pr, nullptr);
  ASSERT_FALSE(pr->LocalCallsChecked());
  const long before = gInstancesCall;
  const auto first = BuildProzedurView(*pr, Settings());
  EXPECT_TRUE(pr->LocalCallsChecked());
  const long afterFirst = gInstancesCall;
  EXPECT_GT(afterFirst, before) << "the uses of the arguments and locals are recorded";
  const auto second = BuildProzedurView(*pr, Settings());
  EXPECT_EQ(gInstancesCall, afterFirst);
  EXPECT_EQ(Dump(*first), Dump(*second));
  EXPECT_EQ(first->Attrs, second->Attrs);
  const auto m1 = BuildModulView(*Mod("modview"), Settings());
  const auto m2 = BuildModulView(*Mod("modview"), Settings());
  EXPECT_EQ(m1->Attrs, m2->Attrs);
}

// Module and procedure views take all four font settings for their font;
// the reset of the work box leaves every character not bold (a bold code
// font included) and keeps the font's italic, and the passes only change
// colours.
TEST_F(CodeViewTest, BothViewsUseTheCodeFont) {
  for (const bool italic : {true, false}) {
    const CodeViewSettings s = Settings(true, italic);
    const auto mv = BuildModulView(*Mod("modview"), s);
    const auto pv = BuildProzedurView(*Proc("modview", "modview.compute"), s);
    for (const CodeView* v : {&*mv, &*pv}) {
      EXPECT_EQ(v->Font.Name, "Courier New");
      EXPECT_TRUE(v->Font.Bold);
      EXPECT_EQ(v->Font.Italic, italic);
      for (const CharAttr& a : v->Attrs) {
        EXPECT_FALSE(a.Bold);
        EXPECT_EQ(a.Italic, italic);
      }
    }
  }
}

TEST_F(CodeViewTest, DeclareShowsTheModuleView) {
  clsProzedur* decl = Proc("modview", "modview.gettick");
  ASSERT_NE(decl, nullptr);
  ASSERT_TRUE(decl->isDeclare());
  EXPECT_TRUE(LivesInDeclarations(*decl));
  EXPECT_FALSE(LivesInDeclarations(*Proc("modview", "modview.compute")));
  const auto v = BuildProzedurView(*decl, Settings());
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->What.Kind, ViewKind::Module);
  EXPECT_EQ(v->What.Start, Mod("modview")->BeginnVarBereich);
}

// A declared name is found only in the view that shows it.
TEST_F(CodeViewTest, NameRangeInTheViewOnScreen) {
  clsModul* m = Mod("modview");
  clsProzedur* compute = Proc("modview", "modview.compute");
  const CodeView moduleView = *BuildModulView(*m, Settings());
  const CodeView procView = *BuildProzedurView(*compute, Settings());
  auto text = [](const CodeView& v, std::optional<ViewRange> r) {
    return r ? v.Text.substr(static_cast<std::size_t>(r->Offset), static_cast<std::size_t>(r->Length)) : "(none)";
  };
  clsVariable* total1 = compute->MyVars()->Find("total1");
  clsVariable* limit = m->MyVars()->Find("limit");
  ASSERT_TRUE(total1 && limit);
  EXPECT_EQ(text(procView, NameRange(*total1, procView.What)), "total1");
  EXPECT_EQ(text(procView, NameRange(*compute, procView.What)), "Compute");
  EXPECT_EQ(text(moduleView, NameRange(*limit, moduleView.What)), "LIMIT");
  EXPECT_EQ(text(moduleView, NameRange(*Proc("modview", "modview.gettick"), moduleView.What)), "GetTick");
  const CodeView formView = *BuildModulView(*Mod("form1"), Settings());
  EXPECT_EQ(text(formView, NameRange(*Proc("form1", "form1.changed"), formView.What)), "Changed")
      << "an Event declaration stands in the module view's text";
  clsType* point = m->myTypes()->Find("tpoint");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(text(moduleView, NameRange(*point, moduleView.What)), "TPoint");
  // Not on screen: another view, another module, or no name at all.
  EXPECT_FALSE(NameRange(*total1, moduleView.What));
  EXPECT_FALSE(NameRange(*limit, procView.What));
  EXPECT_FALSE(NameRange(*compute, moduleView.What));
  EXPECT_FALSE(NameRange(*Mod("modother")->MyVars()->Find("othermax"), moduleView.What));
  EXPECT_FALSE(NameRange(*m, moduleView.What));
  clsModul* form = Mod("form1");
  EXPECT_FALSE(NameRange(*form->MyControls()->Values().front(), *&BuildModulView(*form, Settings())->What));
}

// A name written in brackets ([_First]) is one name with its brackets:
// its declaration, its uses in the declarations section and in a
// procedure, the marking of its name and of its uses, and the caret on
// it take all of it.
TEST_F(CodeViewTest, BracketedNamesTakeTheirBrackets) {
  clsModul* m = Mod("modview");
  clsProzedur* lastTint = Proc("modview", "modview.lasttint");
  clsVariable* first = m->MyVars()->Find("_first");
  ASSERT_TRUE(lastTint && first);
  EXPECT_EQ(first->myNameOrg(), "_First");
  const CodeView moduleView = *BuildModulView(*m, Settings());
  const auto name = NameRange(*first, moduleView.What);
  ASSERT_TRUE(name);
  EXPECT_EQ(moduleView.Text.substr(static_cast<std::size_t>(name->Offset), static_cast<std::size_t>(name->Length)),
            "[_First]");
  // The same rule for every name: brackets only where they stand.
  const long at = first->DeclareStart();
  EXPECT_EQ(WrittenNameLength(*m, at, 6), 8);
  EXPECT_EQ(WrittenNameLength(*m, at + 1, 6), 6) << "a position inside the brackets";
  EXPECT_EQ(WrittenNameLength(*m, at, 5), 5) << "no closing bracket after the name";
  EXPECT_EQ(WrittenNameLength(*m, 0, 6), 6);
  EXPECT_EQ(WrittenNameLength(*m, static_cast<long>(m->ModulTextOrg.size()), 6), 6);

  auto marked = [](const CallMarking& mk) {
    std::string s;
    for (const ViewRange& r : mk.Marks)
      s += mk.View->Text.substr(static_cast<std::size_t>(r.Offset), static_cast<std::size_t>(r.Length)) + ";";
    return s;
  };
  EXPECT_EQ(marked(SelectCallMe(*first, lastTint, 1, Settings())), "[_First];");
  EXPECT_EQ(marked(SelectCallMe(*first, m, 1, Settings())), "[_First];");

  // The caret before the last character of a bracketed use follows it.
  const long s = lastTint->DeclareStart();
  const long use = static_cast<long>(m->ModulTextOrg.find("[_First]", static_cast<std::size_t>(s))) + 1;
  auto all = [](std::string_view) noexcept { return true; };
  EXPECT_EQ(ProzedurSelChanged(*lastTint, use - s + 7, s, all).SelectKey, first->CodePath());
  EXPECT_EQ(ProzedurSelChanged(*lastTint, use - s + 8, s, all).SelectKey, "") << "right after it";
}

TEST_F(CodeViewTest, EmptyDeclarationsSection) {
  clsModul* m = calldump::AddModule(p, "modBare", "module", "Public Sub Only()\nEnd Sub\n");
  calldump::Structure(p);
  const auto v = BuildModulView(*m, Settings());
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->Text, "");
  EXPECT_EQ(v->Background, kViewBackground);
}

// Without a procedure the section ends with the text: its last character
// is shown, and a comment running to the end is coloured to it.
TEST_F(CodeViewTest, ModuleWithoutProceduresShowsItsLastCharacter) {
  clsModul* m = p->NewModul();
  m->ModulTyp = "module";
  m->SetModulName("modTail");
  m->ModulTextOrg = "Attribute VB_Name = \"modTail\"\r\nPublic Const A As Long = 1 ' the end";
  m->ModulText = LCase(m->ModulTextOrg);
  m->Modul_Einlesen();
  ASSERT_EQ(m->BeginnProcBereich, static_cast<long>(m->ModulTextOrg.size()));
  const auto v = BuildModulView(*m, Settings());
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->Text, "Public Const A As Long = 1 ' the end");
  EXPECT_EQ(m->BeginnProcBereich, static_cast<long>(m->ModulTextOrg.size())) << "the stored value stays";
  EXPECT_EQ(Dump(*v).substr(Dump(*v).find('\n') + 1),
            "1:14-1:14 \"A\" Publics\n"
            "1:28-1:36 \"' the end\" Comment\n");
}

// A module cut off inside a procedure (a truncated file): the procedure
// runs to the end of the file, its view shows that text without an error,
// the reading says so once, naming the file, the procedure's line and the
// procedure, and the calls inside it are analysed.
TEST_F(CodeViewTest, ProcedureCutOffRunsToTheEndOfTheFile) {
  struct Case {
    std::string module, kind, text;
    std::string proc;                // code path of the cut procedure
    std::string view;                // its text in the view
    std::string line;                // where the message places it
    std::vector<std::string> calls;  // word:kind:target
  };
  const std::vector<Case> cases = {
      {"modCutHeader", "module", "Option Explicit\nPublic Sub A()", "modcutheader.a", "Public Sub A()",
       ":2 (A)", {}},
      {"modCutBody", "module", "Public Sub A()\n    Dim n As Long\n    n = OtherSub(1)\n    If n > OTHERMAX Then\n",
       "modcutbody.a", "Public Sub A()\r\n    Dim n As Long\r\n    n = OtherSub(1)\r\n    If n > OTHERMAX Then",
       ":1 (A)",
       {"n:Really:modCutBody.A.n", "OtherSub:Really:modOther.OtherSub", "n:Really:modCutBody.A.n",
        "OTHERMAX:Really:modOther.OTHERMAX"}},
      {"modCutContinued", "module", "Public Sub A()\n    Call OtherSub( _\n        OTHERMAX, _\n",
       "modcutcontinued.a", "Public Sub A()\r\n    Call OtherSub( _\r\n        OTHERMAX, _", ":1 (A)",
       {"OtherSub:Really:modOther.OtherSub", "OTHERMAX:Really:modOther.OTHERMAX"}},
      {"modCutProperty", "module", "Private m As Long\nPublic Property Get Total() As Long\n    Total = OtherSub(m)",
       "modcutproperty.total [get]", "Public Property Get Total() As Long\r\n    Total = OtherSub(m)", ":2 (Total)",
       {"Total:Really:modCutProperty.Total.Total", "OtherSub:Really:modOther.OtherSub",
        "m:Really:modCutProperty.m"}},
      {"frmCut", "form",
       "VERSION 5.00\nBegin VB.Form frmCut\n   Caption = \"Cut\"\nEnd\nAttribute VB_Name = \"frmCut\"\n"
       "Private Function F() As Long\n    F = OtherSub(3) ' the rest is lost\n\n\n",
       "frmcut.f", "Private Function F() As Long\r\n    F = OtherSub(3) ' the rest is lost", ":6 (F)",
       {"F:Really:frmCut.F.F", "OtherSub:Really:modOther.OtherSub"}},
      {"modCutLast", "module", "Public Sub First()\n    OtherSub 1\nEnd Sub\nPublic Sub Last()\n    OtherSub 2",
       "modcutlast.last", "Public Sub Last()\r\n    OtherSub 2", ":4 (Last)", {"OtherSub:Really:modOther.OtherSub"}},
  };
  std::vector<clsModul*> mods;
  for (const Case& c : cases) {
    out.events.clear();
    mods.push_back(calldump::AddModule(p, c.module, c.kind, c.text));
    mods.back()->Analyse_BereichProc();
    std::vector<std::string> messages;
    for (const std::string& e : out.events)
      if (e.rfind("message ", 0) == 0) messages.push_back(e);
    ASSERT_EQ(messages.size(), 1u) << c.module;
    EXPECT_NE(messages[0].find("/nonexistent/" + c.module + c.line), std::string::npos) << messages[0];
  }
  p->Remove_All_Calls();
  p->Who_Calls_Who();
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.module);
    clsProzedur* pr = codeviewtest::Proc(mods[k], c.proc);
    ASSERT_NE(pr, nullptr);
    const auto v = BuildProzedurView(*pr, Settings());
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->Text, c.view);
    EXPECT_EQ(v->What.End, pr->DeclareEnd());
    EXPECT_EQ(calldump::CallsOf(pr), c.calls);
  }
  // The procedure before the last one keeps its own end.
  clsProzedur* first = codeviewtest::Proc(mods.back(), "modcutlast.first");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(BuildProzedurView(*first, Settings())->Text, "Public Sub First()\r\n    OtherSub 1\r\nEnd Sub");
}

TEST_F(CodeViewTest, TokenMarksAlternate) {
  clsProzedur* pr = Proc("modview", "modview.callsthree");
  CodeView v = *BuildProzedurView(*pr, Settings());
  ApplyTokenMarks(v, Mod("modview")->ProcSelectTokens(pr));
  const std::string d = Dump(v);
  EXPECT_NE(d.find("1:1-1:6 \"Public\" black italic underline"), std::string::npos) << d;
  EXPECT_NE(d.find("1:12-1:21 \"CallsThree\" black italic underline"), std::string::npos) << d;
  EXPECT_EQ(d.find("\"Sub\" black italic"), d.rfind("\"Sub\" black italic")) << d;
}

}  // namespace
