// The reading driver and the form control blocks: which implicit objects
// and controls a module gets, where it is entered, and that a module under
// a code path already taken leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/walk_steps.h"
#include "model/parse_testing.h"

using parsetest::Crlf;
using parsetest::PosOf;

namespace {

class ModuleRead : public parsetest::ParseTest {
 protected:
  // "name:class" of every control, in order.
  static std::string Controls(clsModul* m) {
    std::string s;
    for (clsControl* c : m->MyControls()->Values())
      s += (s.empty() ? "" : " ") + c->myNameOrg() + ":" + c->DatenTyp();
    return s;
  }
  static std::string Form(std::initializer_list<std::string> header, std::initializer_list<std::string> code) {
    std::string s = Crlf({"VERSION 5.00", "Begin VB.Form frmA"});
    s += Crlf(header);
    s += Crlf({"End", "Attribute VB_Name = \"frmA\"", "Attribute VB_Exposed = False"});
    s += Crlf(code);
    return s;
  }
};

TEST_F(ModuleRead, ControlBlocks) {
  struct Case {
    std::string text;
    const char* controls;
  } cases[] = {
      // A frame holding a button and a tree view: three controls in file order.
      {Form({"   Begin VB.Frame fraMain", "      Begin VB.CommandButton cmdOK", "      End",
             "      Begin MSComctlLib.TreeView tvwTree", "      End", "   End"},
            {}),
       "fraMain:vb.frame cmdOK:vb.commandbutton tvwTree:mscomctllib.treeview"},
      // A control array gives one control.
      {Form({"   Begin VB.CommandButton cmd", "      Index = 0", "   End", "   Begin VB.CommandButton cmd",
             "      Index = 1", "   End"},
            {}),
       "cmd:vb.commandbutton"},
      // BeginProperty, a caption and a comment holding "begin" give none.
      {Form({"   Caption = \"Begin VB.Label lblX\"", "   BeginProperty Font", "      Name = \"Arial\"",
             "   EndProperty", "   ' Begin VB.Label lblY"},
            {}),
       ""},
      // A header whose line ends were lost is one statement, the form's own
      // block: it gives no control.
      {"VERSION 5.00\r\nBegin VB.Form frmA   Begin VB.CommandButton cmdOK   End   Begin VB.Label lbl   End End\r\n"
       "Attribute VB_Name = \"frmA\"\r\n",
       ""},
      // Blocks after a ": " on a line are statements of their own.
      {Form({"   Begin VB.Frame fra: Begin VB.Label lbl", "   End: End"}, {}), "fra:vb.frame lbl:vb.label"},
      // A variable named begin in the code is no block line.
      {Form({}, {"Private begin As Long", "Private Sub Form_Load()", "    begin = x + 1", "    begin = frm is nothing",
                 "End Sub"}),
       ""},
  };
  for (const Case& c : cases) {
    NewProject();
    p = gProjekt;
    clsModul* m = Load(c.text, "form", "frmA");
    EXPECT_EQ(Controls(m), c.controls) << c.text;
  }
  EXPECT_TRUE(rec.errors.empty());
}

// A header whose line ends were lost holds every "begin" in one statement,
// which is read once: four times the controls cost four times the steps of
// splitting statements, not sixteen.
TEST_F(ModuleRead, AHeaderOnOneLineIsReadOnce) {
  auto read = [&](int controls) {
    std::string header = "VERSION 5.00\r\nBegin VB.Form frmA";
    for (int i = 0; i < controls; ++i) header += " Begin VB.TextBox txt" + std::to_string(i) + " Text = \"a\" End";
    header += " End\r\nAttribute VB_Name = \"frmA\"\r\nPrivate Sub Form_Load()\r\nEnd Sub\r\n";
    NewProject();
    p = gProjekt;
    const std::uint64_t before = walksteps::Count(walksteps::kSplit);
    clsModul* m = Load(header, "form", "frmA");
    EXPECT_EQ(Controls(m), "");
    return walksteps::Count(walksteps::kSplit) - before;
  };
  const std::uint64_t small = read(500);
  const std::uint64_t large = read(2000);
  EXPECT_LE(large, 5 * small) << "500 controls: " << small << " steps, 2,000: " << large;
  EXPECT_TRUE(rec.errors.empty());
}

TEST_F(ModuleRead, ControlFieldsAndRegistration) {
  clsModul* m = Load(Form({"   Begin VB.CommandButton cmdOK", "      Index = 0", "   End",
                           "   Begin VB.CommandButton cmdOK", "      Index = 1", "   End"},
                          {}),
                     "form", "frmA");
  clsControl* c = m->MyControls()->Find("cmdok");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Zugriff(), "public");
  EXPECT_EQ(c->CodePathOrg(), "frmA.cmdOK");
  EXPECT_EQ(c->CodePath(), "frma.cmdok");
  EXPECT_EQ(c->Modul(), m);
  EXPECT_EQ(c->DeclareStart(), PosOf(*m, "Begin VB.CommandButton"));
  EXPECT_TRUE(gNameSpace.Entry("cmdok")->Objects.Contains("frma.cmdok"));
  EXPECT_TRUE(m->PrivNameSpace().Entry("cmdok")->Objects.Contains("frma.cmdok"));
}

TEST_F(ModuleRead, FormGetsMeControlsAndFormVariable) {
  clsModul* m = Load(Form({"   Begin VB.CommandButton cmdOK", "   End"}, {"Dim x"}), "form", "frmA");
  clsVariable* me = m->MyVars()->Find("me");
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->Zugriff(), "private");
  EXPECT_EQ(me->DatenTyp(), "frma");
  EXPECT_EQ(me->DeclareStart(), m->BeginnVarBereich);
  EXPECT_TRUE(m->Private_Variablen()->Contains("frma.me"));
  EXPECT_NE(m->PrivNameSpace().Entry("me"), nullptr);
  EXPECT_EQ(gNameSpace.Entry("me"), nullptr);
  EXPECT_EQ(p->Formulare()->Find("frma"), m);
  clsVariable* fv = p->FormVars()->Find("frma");
  ASSERT_NE(fv, nullptr);
  EXPECT_EQ(fv->myNameOrg(), "frmA");
  EXPECT_EQ(fv->Zugriff(), "public");
  EXPECT_EQ(fv->DatenTyp(), "frma");
  EXPECT_EQ(fv->DeclareStart(), 0);
  EXPECT_NE(fv, me);
  EXPECT_TRUE(gNameSpace.Entry("frma")->Objects.Contains("frma"));
  EXPECT_EQ(m->MyControls()->Count(), 1);
  // The working tables of the conditional compilation are released.
  EXPECT_EQ(m->CondCompileRanges.size(), 1u);
  EXPECT_EQ(m->CondConsts.size(), 1u);
  EXPECT_EQ(m->CondCompileParts.size(), 1u);
}

TEST_F(ModuleRead, KindsOfModules) {
  clsModul* bas = Load(Crlf({"Attribute VB_Name = \"modA\"", "Dim x"}), "module", "modA");
  EXPECT_FALSE(bas->MyVars()->Contains("me"));
  EXPECT_EQ(p->Modules()->Find("moda"), bas);
  EXPECT_EQ(p->FormVars()->Count(), 0);

  clsModul* cls = Load(Crlf({"Dim x"}), "class", "clsA");
  EXPECT_TRUE(cls->MyVars()->Contains("me"));
  EXPECT_EQ(p->Klassenmodule()->Find("clsa"), cls);

  clsModul* uc = Load(Crlf({"VERSION 5.00", "Begin VB.UserControl ucA", "   Begin VB.TextBox txt", "   End",
                            "End", "Attribute VB_Name = \"ucA\"", "Dim x"}),
                      "usercontrol", "ucA");
  EXPECT_TRUE(uc->MyVars()->Contains("me"));
  EXPECT_EQ(p->UserControls()->Find("uca"), uc);
  clsControl* self = uc->MyControls()->Find("usercontrol");
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->myNameOrg(), "UserControl");
  EXPECT_EQ(self->Zugriff(), "private");
  EXPECT_EQ(self->DatenTyp(), "usercontrol");
  EXPECT_EQ(self->CodePathOrg(), "ucA.UserControl");
  EXPECT_EQ(gNameSpace.Entry("usercontrol"), nullptr);
  // The user control's own block is read as a control as well.
  EXPECT_NE(uc->MyControls()->Find("uca"), nullptr);
  EXPECT_EQ(uc->MyControls()->Find("uca")->DatenTyp(), "vb.usercontrol");
  EXPECT_NE(uc->MyControls()->Find("txt"), nullptr);

  // A missing file leaves the text empty: no structure, no entry.
  clsModul* gone = Load("", "module", "modGone");
  EXPECT_FALSE(p->Modules()->Contains("modgone"));
  EXPECT_EQ(gNameSpace.Entry("modgone"), nullptr);
  EXPECT_TRUE(gone->Tokens.empty() || gone->Tokens.size() == 1);
  EXPECT_TRUE(rec.errors.empty());
}

// A second module under a code path the project holds is registered
// nowhere, so nothing of it can be found, in this project or the next.
TEST_F(ModuleRead, SecondModuleOfTakenCodePathLeavesNothingBehind) {
  clsModul* first = Load(Crlf({"Public Shared As Long", "Public Sub Run()", "End Sub"}), "module", "modA");
  clsModul* second = Load(Form({"   Begin VB.TextBox txtExtra", "   End"},
                               {"Public Extra As Long", "Public Shared As String", "Public Sub Other()", "End Sub"}),
                          "form", "modA");
  EXPECT_EQ(p->Modules()->Find("moda"), first);
  EXPECT_FALSE(p->Formulare()->Contains("moda"));
  EXPECT_EQ(p->FormVars()->Count(), 0);
  EXPECT_EQ(gNameSpace.Entry("moda")->Objects.Count(), 1);
  EXPECT_EQ(gNameSpace.Entry("moda")->Objects.Find("moda"), first);
  EXPECT_EQ(gNameSpace.Entry("extra"), nullptr);
  EXPECT_EQ(gNameSpace.Entry("other"), nullptr);
  EXPECT_EQ(gNameSpace.Entry("txtextra"), nullptr);
  EXPECT_EQ(second->MyControls()->Count(), 0);
  EXPECT_EQ(gNameSpace.Entry("shared")->Objects.Find("moda.shared")->Modul(), first);
  EXPECT_FALSE(p->MyVars()->Contains("extra"));
  EXPECT_EQ(second->MyVars()->Count(), 0);
  EXPECT_EQ(GetObjectFromCodePath("moda.extra"), nullptr);

  CloseProject();
  EXPECT_EQ(gNameSpace.Count(), 0);
  p = NewProject();
  EXPECT_EQ(GetObjectFromCodePath("moda"), nullptr);
  EXPECT_EQ(gNameSpace.Entry("extra"), nullptr);
}

}  // namespace
