// May-be calls and the type of the object in front of the ".": VB binds a
// member early when the declared type of that object is known, and only
// late (to whatever object turns up at run time) when it is Object,
// Variant, no type at all, or a generic Form or Control. So a member that
// is not found on a variable or function of a known type is none of the
// members that forms, classes and user controls carry under that name; an
// object of unknown type, or none found at all, still leads to may-be
// calls. Every Really record stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/clsProjekt.h"
#include "support/analysed_copy.h"
#include "support/calldump.h"
#include "support/fakes.h"

namespace {

// A form whose public Function GetText is the one candidate of a may-be
// call of "GetText" in mode read.
const char* kFormOpts =
    "VERSION 5.00\nBegin VB.Form frmOpts\nEnd\nAttribute VB_Name = \"frmOpts\"\n"
    "Public Function GetText() As String\nEnd Function\n";
const char* kFormOther =
    "VERSION 5.00\nBegin VB.Form frmOther\nEnd\nAttribute VB_Name = \"frmOther\"\n"
    "Public Sub Probe()\n    Dim x As String\n    x = Me.GetText\nEnd Sub\n";
// clsOptions (a class module) and ucGrid (a user control) are entries of the
// project that are not loaded; ADODB is a referenced library.
const char* kModTypes =
    "Attribute VB_Name = \"modTypes\"\n"
    "Public Type TRec\n    Id As Long\n    Obj As Object\nEnd Type\n"
    "Public Function MakeOpts() As clsOptions\nEnd Function\n"
    "Public Function MakeAny() As Object\nEnd Function\n"
    "Public Function MakeVariant()\nEnd Function\n";

struct Case {
  const char* what;
  const char* header;  // the Sub's argument list
  const char* body;    // declarations and the use of GetText
  bool mayBe;          // GetText gives a may-be call of frmOpts.GetText
};

const Case kCases[] = {
    // Known types: a member found nowhere is no other object's member.
    {"class module of the project", "()", "Dim a As clsOptions\n    x = a.GetText()", false},
    {"user control of the project", "()", "Dim a As ucGrid\n    x = a.GetText", false},
    {"type of a referenced library", "()", "Dim a As ADODB.Recordset\n    x = a.GetText", false},
    {"user-defined type", "()", "Dim a As TRec\n    x = a.GetText", false},
    {"another form of the project", "()", "Dim a As frmOther\n    x = a.GetText", false},
    {"intrinsic type", "()", "Dim a As String\n    x = a.GetText", false},
    {"As New", "()", "Dim a As New Collection\n    x = a.GetText", false},
    {"array of a class", "()", "Dim a(3) As clsOptions\n    x = a(1).GetText", false},
    {"module-level variable", "()", "x = mOpts.GetText", false},
    {"typed argument", "(a As clsOptions)", "x = a.GetText", false},
    {"function of a known type", "()", "x = MakeOpts.GetText", false},
    {"function of a known type, with brackets", "()", "x = MakeOpts().GetText", false},
    {"With a known type", "()", "Dim a As clsOptions\n    With a\n        x = .GetText\n    End With", false},
    {"statement on a known type", "()", "Dim a As clsOptions\n    a.GetText", false},
    // Unknown types: any object's member may be meant.
    {"Object", "()", "Dim a As Object\n    x = a.GetText", true},
    {"Variant", "()", "Dim a As Variant\n    x = a.GetText", true},
    {"declared without a type", "()", "Dim a\n    x = a.GetText", true},
    {"not declared", "()", "x = a.GetText", true},
    {"generic Form", "()", "Dim a As Form\n    x = a.GetText", true},
    {"generic Control", "()", "Dim a As Control\n    x = a.GetText", true},
    {"VB.Form", "()", "Dim a As VB.Form\n    x = a.GetText", true},
    {"MDIForm", "()", "Dim a As MDIForm\n    x = a.GetText", true},
    {"argument without a type", "(a)", "x = a.GetText", true},
    {"Object argument", "(ByVal a As Object)", "x = a.GetText", true},
    {"function returning Object", "()", "x = MakeAny.GetText", true},
    {"function returning Variant", "()", "x = MakeVariant().GetText", true},
    {"With an Object", "()", "Dim a As Object\n    With a\n        x = .GetText\n    End With", true},
    {"type member of type Object", "()", "Dim a As TRec\n    x = a.Obj.GetText", true},
    // What a known type's member gives is not known here: its own members
    // are matched by name as before.
    {"member of a member of a known type", "()", "Dim a As clsOptions\n    x = a.Items.GetText", true},
    // A module in front of the "." is no variable: as before.
    {"a form's name", "()", "x = frmOther.GetText", true},
};

class CallsMayBe : public ::testing::Test {
 protected:
  void SetUp() override { p = NewProject(); }
  void TearDown() override { CloseProject(); }
  RecordingOutside out;
  clsProjekt* p = nullptr;
};

TEST_F(CallsMayBe, OnlyObjectsOfUnknownTypeGiveMayBeCalls) {
  std::string text = "Attribute VB_Name = \"modUse\"\nPrivate mOpts As clsOptions\n";
  for (std::size_t i = 0; i < std::size(kCases); ++i)
    text += "Public Sub Ck" + std::to_string(i) + kCases[i].header + "\n    Dim x As String\n    " + kCases[i].body +
            "\nEnd Sub\n";
  clsModul* opts = calldump::AddModule(p, "frmOpts", "form", kFormOpts);
  clsModul* other = calldump::AddModule(p, "frmOther", "form", kFormOther);
  calldump::AddModule(p, "modTypes", "module", kModTypes);
  clsModul* use = calldump::AddModule(p, "modUse", "module", text);
  calldump::Structure(p);
  for (clsModul* m : {opts, other, use}) m->Analyse_Calls();

  const std::string mayBe = "GetText:MayBe:frmOpts.GetText";
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    clsProzedur* proc = use->MyProcs()->Find("moduse.ck" + std::to_string(i));
    ASSERT_NE(proc, nullptr) << kCases[i].what;
    const std::vector<std::string> calls = calldump::CallsOf(proc);
    const long n = std::count(calls.begin(), calls.end(), mayBe);
    EXPECT_EQ(n, kCases[i].mayBe ? 1 : 0) << kCases[i].what;
  }
  // Me of a form is of that form's type.
  const std::vector<std::string> probe = calldump::CallsOf(other->MyProcs()->Find("frmother.probe"));
  EXPECT_EQ(probe, (std::vector<std::string>{"Me:Really:frmOther.Me"}));
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

// The Really records through typed objects stay: a member that the type
// declares is recorded on it, whatever the rule above does with the rest.
TEST_F(CallsMayBe, MembersOfKnownTypesStayReally) {
  clsModul* opts = calldump::AddModule(p, "frmOpts", "form", kFormOpts);
  calldump::AddModule(p, "modTypes", "module", kModTypes);
  clsModul* use = calldump::AddModule(p, "modUse", "module",
                                      "Attribute VB_Name = \"modUse\"\n"
                                      "Public Sub S()\n"
                                      "    Dim f As frmOpts, r As TRec, x As String\n"
                                      "    x = f.GetText\n"
                                      "    r.Id = 1\n"
                                      "    x = f.Nothing2\n"
                                      "End Sub\n");
  calldump::Structure(p);
  for (clsModul* m : {opts, use}) m->Analyse_Calls();
  EXPECT_EQ(calldump::CallsOf(use->MyProcs()->Find("moduse.s")),
            (std::vector<std::string>{"frmOpts:Use:frmOpts", "TRec:Use:modTypes.TRec [Type]",
                                      "GetText:Really:frmOpts.GetText", "Id:Really:modTypes.TRec.Id"}));
}

// A control is an object of the class its form names, and VB binds its
// members early, as those of a variable declared as that class: a member
// called on a control, on a control array's element or on a control
// reached through its form is a member of the control's class and of no
// form's, whether that class is one of the project's user controls (a
// UserControl entry, counted but not loaded: Begin MyApp.ucCanvas), built
// in (VB.TextBox) or a component's (MSComctlLib.TreeView). With a variable
// of type Control or Object in its place it may be anyone's member.
class CallsMayBeControls : public AnalysedCopy {
 protected:
  CallsMayBeControls() : AnalysedCopy(std::string(ZV_FIXTURES) + "/calls/maybe/", "MayBe.vbp") {}
};

struct ControlCase {
  const char* what;
  const char* caller;  // the calling procedure's code path (lower case)
  const char* member;  // the member called on the control
  int mayBe;           // its may-be records: one for each form's procedure of that name
};

const ControlCase kControlCases[] = {
    {"control array of a user control", "frmhost.controlarray", "UpdateAgainstCurrentTheme", 0},
    {"single control of a user control", "frmhost.singlecontrol", "UpdateAgainstCurrentTheme", 0},
    {"With an element of a control array", "frmhost.withcontrol", "UpdateAgainstCurrentTheme", 0},
    {"the form's own procedure's name", "frmhost.form_load", "SetFocusToSearchBox", 0},
    {"the form's control, from a module", "moduse.throughform", "UpdateAgainstCurrentTheme", 0},
    {"the form's control array, from a module", "moduse.throughformarray", "UpdateAgainstCurrentTheme", 0},
    {"the form's control, its procedure's name", "moduse.throughformsearch", "SetFocusToSearchBox", 0},
    // What a control's member answers is not known here.
    {"member of a control's member", "frmhost.throughmember", "UpdateAgainstCurrentTheme", 2},
    {"variable of type Control", "moduse.controlvariable", "UpdateAgainstCurrentTheme", 2},
    {"variable of type Object", "moduse.objectvariable", "UpdateAgainstCurrentTheme", 2},
    {"built-in control", "frmhost.builtin", "UpdateAgainstCurrentTheme", 0},
    {"component's control", "frmhost.component", "UpdateAgainstCurrentTheme", 0},
};

TEST_F(CallsMayBeControls, AControlIsOfAKnownType) {
  ASSERT_EQ(p->UserControlEntries, 2);
  for (const ControlCase& c : kControlCases) {
    clsProzedur* proc = nullptr;
    for (clsCollection<clsModul>* kind : {p->Formulare(), p->Modules()})
      for (clsModul* m : kind->Values())
        if (!proc) proc = m->MyProcs()->Find(c.caller);
    ASSERT_NE(proc, nullptr) << c.what;
    long n = 0;
    for (const std::string& call : calldump::CallsOf(proc))
      if (call.rfind(std::string(c.member) + ":MayBe:", 0) == 0) ++n;
    EXPECT_EQ(n, c.mayBe) << c.what;
  }
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

// The controls themselves are used as before: a Really record for every
// naming of a control, and nothing else changes.
TEST_F(CallsMayBeControls, TheControlsStayUsed) {
  auto calls = [&](const char* module, const char* proc) {
    clsModul* m = p->Formulare()->Find(module);
    if (!m) m = p->Modules()->Find(module);
    return m ? calldump::CallsOf(m->MyProcs()->Find(proc)) : std::vector<std::string>{};
  };
  EXPECT_EQ(calls("frmhost", "frmhost.controlarray"), (std::vector<std::string>{"MainCanvas:Really:frmHost.MainCanvas"}));
  EXPECT_EQ(calls("frmhost", "frmhost.form_load"), (std::vector<std::string>{"srchMain:Really:frmHost.srchMain"}));
  EXPECT_EQ(calls("moduse", "moduse.throughformarray"),
            (std::vector<std::string>{"frmHost:Really:frmHost", "MainCanvas:Really:frmHost.MainCanvas"}));
  EXPECT_EQ(calls("moduse", "moduse.controlvariable"),
            (std::vector<std::string>{"frmHost:Really:frmHost", "SideCanvas:Really:frmHost.SideCanvas",
                                      "UpdateAgainstCurrentTheme:MayBe:frmHost.UpdateAgainstCurrentTheme",
                                      "UpdateAgainstCurrentTheme:MayBe:frmOther.UpdateAgainstCurrentTheme"}));
  EXPECT_TRUE(calldump::HalfLinked(*p).empty());
}

}  // namespace
