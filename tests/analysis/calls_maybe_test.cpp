// May-be calls and the object in front of the ".": VB binds a member early
// when the declared type of that object is known, and only late (to
// whatever object turns up at run time) when it is Object, Variant, no type
// at all, or a generic Form or Control. So a member that is not found on a
// variable or function of a known type, on a module named in front of the
// "." or on one of VB's own objects (App, Screen, Err, ...) is none of the
// members that forms, classes and user controls carry under that name; a
// generic Form or Control can only be a form or a control, never an element
// of a user-defined type; an object of unknown type, or none found at all,
// still leads to may-be calls of every kind. Every Really record stays as it
// was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/call_analysis.h"
#include "analysis/reports.h"
#include "model/clsProjekt.h"
#include "support/analysed_copy.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "support/memory_reports.h"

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
    // A module named in front of the ".": its members are its own and VB's.
    {"a form's name", "()", "x = frmOther.GetText", false},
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

// The rule as one table: which candidates a member that is not found on the
// object in front of its "." gets may-be calls to, by that object. The
// member's name does not matter to the rule (VB's own objects have no
// Anchor; what counts is that they carry no member of the project): one
// name with a candidate of every kind stands for all. The candidates of
// "Anchor", read: an element of a public Type, a form's public variable, a
// class's public Function, a user control's public Property Get and a
// form's control.
const char* const kTypeElement = "modTypes.TBox.Anchor";
const char* const kFormVariable = "frmPick.Anchor";
const char* const kClassFunction = "clsPick.Anchor";
const char* const kUserControlProperty = "ucPick.Anchor [Get]";
const char* const kControl = "frmCtl.Anchor";

enum class Candidates { None, FormOrControl, Any };

struct FrontCase {
  const char* what;
  const char* header;  // the Sub's argument list
  const char* body;    // what stands before and around ".Anchor"
  Candidates expected;
};

const FrontCase kFrontCases[] = {
    // A module of the project named in front: the member is one of VB's
    // own members of a form (Form1.hWnd), as on a variable of its type.
    {"a form's name", "()", "x = frmEmpty.Anchor", Candidates::None},
    {"a form's name in capitals", "()", "x = FRMEMPTY.Anchor", Candidates::None},
    {"a class's name", "()", "x = clsEmpty.Anchor", Candidates::None},
    {"a standard module's name", "()", "x = modTypes.Anchor", Candidates::None},
    {"With a form's name", "()", "With frmEmpty\n        x = .Anchor\n    End With", Candidates::None},
    {"a form's name, the statement's head", "()", "frmEmpty.Anchor", Candidates::None},
    {"a variable of a form's type", "()", "Dim f As frmEmpty\n    x = f.Anchor", Candidates::None},
    // VB's own objects, not declared in the project.
    {"App", "()", "x = App.Anchor", Candidates::None},
    {"Screen", "()", "x = Screen.Anchor", Candidates::None},
    {"Printer", "()", "x = Printer.Anchor", Candidates::None},
    {"Clipboard", "()", "x = Clipboard.Anchor", Candidates::None},
    {"Err", "()", "x = Err.Anchor", Candidates::None},
    {"Debug, the statement's head", "()", "Debug.Anchor x", Candidates::None},
    {"Licenses", "()", "x = Licenses.Anchor", Candidates::None},
    {"Printers", "()", "x = Printers.Anchor", Candidates::None},
    {"Printers(i)", "()", "x = Printers(0).Anchor", Candidates::None},
    {"the Forms collection", "()", "x = Forms.Anchor", Candidates::None},
    {"an argument of VB's object", "()", "x = Abs(Screen.Anchor)", Candidates::None},
    {"With Screen", "()", "With Screen\n        x = .Anchor\n    End With", Candidates::None},
    {"With Printer, after an operator", "()", "With Printer\n        x = 1 + .Anchor\n    End With",
     Candidates::None},
    // VB's libraries named in front: their members are VB's.
    {"VBA", "()", "x = VBA.Anchor", Candidates::None},
    {"VB", "()", "x = VB.Anchor", Candidates::None},
    {"VB.Screen", "()", "x = VB.Screen.Anchor", Candidates::None},
    {"VBA.Err", "()", "x = vba.Err.Anchor", Candidates::None},
    {"With VB.Printer", "()", "With VB.Printer\n        x = .Anchor\n    End With", Candidates::None},
    // The forms and controls VB hands back are the project's forms and
    // controls: the candidates of a generic Form or Control.
    {"Screen.ActiveForm", "()", "x = Screen.ActiveForm.Anchor", Candidates::FormOrControl},
    {"Screen.ActiveControl", "()", "x = Screen.ActiveControl.Anchor", Candidates::FormOrControl},
    {"VB.Screen.ActiveForm", "()", "x = VB.Screen.ActiveForm.Anchor", Candidates::FormOrControl},
    {"Forms(i)", "()", "x = Forms(0).Anchor", Candidates::FormOrControl},
    {"VB.Forms(i)", "()", "x = VB.Forms(0).Anchor", Candidates::FormOrControl},
    {"Forms(i) in an argument", "()", "x = Abs(Forms(0).Anchor)", Candidates::FormOrControl},
    {"With Screen.ActiveForm", "()", "With Screen.ActiveForm\n        x = .Anchor\n    End With",
     Candidates::FormOrControl},
    // What other members answer is not known.
    {"a form's name, then a member of VB's", "()", "x = frmEmpty.ActiveControl.Anchor", Candidates::Any},
    {"a member of Screen's form", "()", "x = Screen.ActiveForm.Tag.Anchor", Candidates::Any},
    {"a member of a function of VBA", "()", "x = VBA.CreateObject(\"a.b\").Anchor", Candidates::Any},
    // A project's object of the name of VB's object is the project's.
    {"a local named Screen", "()", "Dim Screen As Object\n    x = Screen.Anchor", Candidates::Any},
    {"an argument named Printer", "(ByVal Printer As Object)", "x = Printer.Anchor", Candidates::Any},
    {"a local named VBA", "()", "Dim VBA As Object\n    x = VBA.Anchor", Candidates::Any},
    {"an argument named Forms", "(ByVal Forms As Object)", "x = Forms(0).Anchor", Candidates::Any},
    // A generic form or control: any form or control, no Type's element.
    {"Form", "()", "Dim f As Form\n    x = f.Anchor", Candidates::FormOrControl},
    {"VB.Form", "()", "Dim f As VB.Form\n    x = f.Anchor", Candidates::FormOrControl},
    {"MDIForm", "()", "Dim f As MDIForm\n    x = f.Anchor", Candidates::FormOrControl},
    {"Control", "()", "Dim c As Control\n    x = c.Anchor", Candidates::FormOrControl},
    {"VB.Control", "()", "Dim c As VB.Control\n    x = c.Anchor", Candidates::FormOrControl},
    {"a Form argument", "(ByVal f As Form)", "x = f.Anchor", Candidates::FormOrControl},
    {"a function returning a Form", "()", "x = ActiveDialog.Anchor", Candidates::FormOrControl},
    {"a function returning a Form, with brackets", "()", "x = ActiveDialog().Anchor", Candidates::FormOrControl},
    {"With a Form", "(ByVal f As Form)", "With f\n        x = .Anchor\n    End With", Candidates::FormOrControl},
    // Unknown: every candidate.
    {"Variant", "(ByVal v As Variant)", "x = v.Anchor", Candidates::Any},
    {"Object", "()", "Dim o As Object\n    x = o.Anchor", Candidates::Any},
    {"declared without a type", "()", "Dim o\n    x = o.Anchor", Candidates::Any},
    {"not declared", "()", "x = Undeclared.Anchor", Candidates::Any},
    {"an unknown function's result", "()", "x = NoSuchFunction(1).Anchor", Candidates::Any},
    {"a function returning Object", "()", "x = AnyObject.Anchor", Candidates::Any},
};

// The project of the table: modUse holds a Sub for every case.
clsModul* FrontProject(clsProjekt* p) {
  std::string text =
      "Attribute VB_Name = \"modUse\"\n"
      "Public Function ActiveDialog() As Form\nEnd Function\n"
      "Public Function AnyObject() As Object\nEnd Function\n";
  for (std::size_t i = 0; i < std::size(kFrontCases); ++i)
    text += "Public Sub Ck" + std::to_string(i) + kFrontCases[i].header + "\n    Dim x As Long\n    " +
            kFrontCases[i].body + "\nEnd Sub\n";
  calldump::AddModule(p, "modTypes", "module",
                      "Attribute VB_Name = \"modTypes\"\nPublic Type TBox\n    Anchor As Long\nEnd Type\n");
  calldump::AddModule(p, "frmPick", "form",
                      "VERSION 5.00\nBegin VB.Form frmPick\nEnd\nAttribute VB_Name = \"frmPick\"\n"
                      "Public Anchor As Long\n");
  calldump::AddModule(p, "frmCtl", "form",
                      "VERSION 5.00\nBegin VB.Form frmCtl\n   Begin VB.Label Anchor\n   End\nEnd\n"
                      "Attribute VB_Name = \"frmCtl\"\n");
  calldump::AddModule(p, "frmEmpty", "form",
                      "VERSION 5.00\nBegin VB.Form frmEmpty\nEnd\nAttribute VB_Name = \"frmEmpty\"\n");
  calldump::AddModule(p, "clsPick", "class", "Public Function Anchor() As Long\nEnd Function\n");
  calldump::AddModule(p, "clsEmpty", "class", "Option Explicit\n");
  clsModul* uc = calldump::AddModule(p, "ucPick", "usercontrol",
                                     "VERSION 5.00\nBegin VB.UserControl ucPick\nEnd\n"
                                     "Attribute VB_Name = \"ucPick\"\n"
                                     "Public Property Get Anchor() As Long\nEnd Property\n");
  clsModul* use = calldump::AddModule(p, "modUse", "module", text);
  calldump::Structure(p);
  uc->Analyse_BereichProc();
  return use;
}

// Walked at once, and walked ahead as a helper thread walks it (looking up
// only, the steps kept) with the records made from the steps afterwards:
// the same records.
TEST(CallsMayBeFront, TheObjectInFrontDecidesTheCandidates) {
  const std::vector<std::string> any = {kClassFunction, kControl, kFormVariable, kTypeElement,
                                        kUserControlProperty};
  const std::vector<std::string> formOrControl = {kControl, kFormVariable, kUserControlProperty};
  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "walked ahead" : "walked at once");
    RecordingOutside out;
    clsProjekt* p = NewProject();
    clsModul* use = FrontProject(p);
    if (ahead) {
      CallScan scan;
      ASSERT_TRUE(use->ScanCallsAhead(scan));
      EXPECT_TRUE(calldump::AllRecords(*p).empty()) << "the scan makes no record";
      use->Analyse_Calls(&scan);
    } else {
      use->Analyse_Calls();
    }
    for (std::size_t i = 0; i < std::size(kFrontCases); ++i) {
      const FrontCase& c = kFrontCases[i];
      clsProzedur* proc = use->MyProcs()->Find("moduse.ck" + std::to_string(i));
      ASSERT_NE(proc, nullptr) << c.what;
      std::vector<std::string> got;
      for (const std::string& call : calldump::CallsOf(proc)) {
        const std::string mark = "Anchor:MayBe:";
        if (call.rfind(mark, 0) == 0) got.push_back(call.substr(mark.size()));
        // Nothing else is a may-be call: VB's own objects and the members
        // of what they answer (ActiveForm) are the only other names.
        else if (call.find(":MayBe:") != std::string::npos) ADD_FAILURE() << c.what << ": " << call;
      }
      std::sort(got.begin(), got.end());
      const std::vector<std::string> wanted = c.expected == Candidates::Any             ? any
                                              : c.expected == Candidates::FormOrControl ? formOrControl
                                                                                        : std::vector<std::string>{};
      EXPECT_EQ(got, wanted) << c.what;
    }
    // A module named in front is used as before.
    EXPECT_EQ(calldump::CallsOf(use->MyProcs()->Find("moduse.ck0")),
              (std::vector<std::string>{"frmEmpty:Really:frmEmpty"}));
    for (const auto& e : out.errors) ADD_FAILURE() << e.message;
    CloseProject();
  }
}

// The project of the report: a standard module's Types RECT and MSGINFO,
// whose elements Left and hWnd share their names with a form's own
// members; a form named in front of the ".", App and Printer, a Form
// argument and a Variant. Only the members of the Form argument and of the
// Variant may be the project's, and the Form is none of the Types.
class CallsMayBeReport : public AnalysedCopy {
 protected:
  CallsMayBeReport() : AnalysedCopy(std::string(ZV_FIXTURES) + "/calls/front/", "Front.vbp") {}
};

// The source fields of the "May be" lines of the calls reports, sorted.
std::vector<std::string> MayBeLines(const MemoryReports& reports) {
  std::vector<std::string> mayBe;
  for (const auto& [path, text] : reports.files) {
    std::size_t at = 0;
    while ((at = text.find("May be\t", at)) != std::string::npos) {
      const std::size_t end = text.find("\r\n", at);
      const std::string line = text.substr(at, end - at);
      mayBe.push_back(line.substr(line.rfind('\t') + 1));
      at = end;
    }
  }
  std::sort(mayBe.begin(), mayBe.end());
  return mayBe;
}

TEST_F(CallsMayBeReport, OnlyTheMembersThatTheObjectCanCarry) {
  MemoryReports reports;
  AnalyseErgebnisCalls();
  EXPECT_EQ(MayBeLines(reports), (std::vector<std::string>{"    Debug.Print v.Bottom", "    f.Apply"}));
  EXPECT_EQ(reports.files.size(), 3u);
  EXPECT_EQ(loadErrors, 0u);
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

// VB's libraries named in front (VBA.Left, VB.Screen.Width) and the forms
// VB hands back (Forms(0).hWnd, Screen.ActiveForm.Left) beside a Type whose
// elements bear those names: only the member of the Variant may be one of
// the Type's elements.
class CallsMayBeVbFront : public AnalysedCopy {
 protected:
  CallsMayBeVbFront() : AnalysedCopy(std::string(ZV_FIXTURES) + "/calls/vbfront/", "P.vbp") {}
};

TEST_F(CallsMayBeVbFront, NoTypeElementThroughVbsLibrariesOrItsForms) {
  MemoryReports reports;
  AnalyseErgebnisCalls();
  EXPECT_EQ(MayBeLines(reports), (std::vector<std::string>{"  Debug.Print v.Right"}));
  EXPECT_EQ(loadErrors, 0u);
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

}  // namespace
