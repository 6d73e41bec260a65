// Name resolution and may-be candidates: tables of lookups on a small
// project of two standard modules, two forms, a class and a user control.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/call_analysis.h"
#include "model/clsProjekt.h"
#include "support/calldump.h"
#include "support/fakes.h"

namespace {

const char* kModA =
    "Option Explicit\n"
    "Private pv As Long\n"
    "Public gv As Long\n"
    "Public Const gc = 1\n"
    "Private Type TP\n    elem As Long\nEnd Type\n"
    "Public Type TPub\n    pelem As Long\n    Go As Long\nEnd Type\n"
    "Private mv As Long\n"
    "Public Sub S()\nEnd Sub\n"
    "Public Function F() As Long\nEnd Function\n"
    "Public Property Get PG() As Long\nEnd Property\n"
    "Private Sub PrivS()\nEnd Sub\n"
    "Public Sub Host(arg)\n    Dim loc As TP\n    Dim gv As Long\n    gv = 1\n    pv = arg\nEnd Sub\n";

const char* kModB =
    "Option Explicit\n"
    "Private pv As Long\n"
    "Private f As Long\n"
    "Public Sub HostB()\nEnd Sub\n";

const char* kFrm1 =
    "VERSION 5.00\n"
    "Begin VB.Form frm1\n"
    "   Begin VB.TextBox txt\n   End\n"
    "   Begin VB.CommandButton btn\n   End\n"
    "End\n"
    "Attribute VB_Name = \"frm1\"\n"
    "Option Explicit\n"
    "Public fv As Long\n"
    "Public Const FC = 1\n"
    "Private Const PFC = 2\n"
    "Private fmv As Long\n"
    "Public Sub Go()\nEnd Sub\n"
    "Public Function Fn() As Long\nEnd Function\n"
    "Public Property Let Pl(v)\nEnd Property\n"
    "Private Sub HostF()\nEnd Sub\n";

const char* kFrm2 =
    "VERSION 5.00\n"
    "Begin VB.Form frm2\n"
    "   Begin VB.CommandButton btn\n   End\n"
    "End\n"
    "Attribute VB_Name = \"frm2\"\n"
    "Option Explicit\n"
    "Public Sub Go()\nEnd Sub\n";

const char* kCls =
    "Option Explicit\n"
    "Public cv As Long\n"
    "Public Sub Go()\nEnd Sub\n";

const char* kUc =
    "VERSION 5.00\n"
    "Begin VB.UserControl ucU\n"
    "End\n"
    "Attribute VB_Name = \"ucU\"\n"
    "Option Explicit\n"
    "Public Sub Go()\nEnd Sub\n";

class CallsResolve : public ::testing::Test {
 protected:
  void SetUp() override {
    p = NewProject();
    modA = calldump::AddModule(p, "modA", "module", kModA);
    modB = calldump::AddModule(p, "modB", "module", kModB);
    frm1 = calldump::AddModule(p, "frm1", "form", kFrm1);
    calldump::AddModule(p, "frm2", "form", kFrm2);
    calldump::AddModule(p, "clsC", "class", kCls);
    clsModul* uc = calldump::AddModule(p, "ucU", "usercontrol", kUc);
    calldump::Structure(p);
    uc->Analyse_BereichProc();
  }
  void TearDown() override { CloseProject(); }

  static std::string PathOf(const clsCodeObject* o) { return o ? o->CodePathOrg() : ""; }
  clsProzedur* Proc(clsModul* m, const std::string& name) { return m->MyProcs()->Find(m->MyName() + "." + name); }

  RecordingOutside out;
  clsProjekt* p = nullptr;
  clsModul *modA = nullptr, *modB = nullptr, *frm1 = nullptr;
};

TEST_F(CallsResolve, NamesByScopeAndAccess) {
  struct Case {
    clsCodeObject* context;
    const char* name;
    long mode;
    const char* expected;
  };
  clsProzedur* host = Proc(modA, "host");
  ASSERT_NE(host, nullptr);
  const std::vector<Case> cases = {
      // The own module first, in every mode for variables.
      {host, "pv", 0, "modA.pv"},
      {modB, "pv", 1, "modB.pv"},
      {modB, "f", 0, "modB.f"},  // the own variable hides modA's function
      {modA, "pg", 1, "modA.PG [Get]"},
      {modA, "privs", 0, "modA.PrivS"},
      {frm1, "txt", 0, "frm1.txt"},
      // Other modules: public variables and constants, but not called.
      {modB, "gv", 0, ""},
      {modB, "gv", 1, "modA.gv"},
      {modB, "gv", 2, "modA.gv"},
      {modB, "gv", 3, "modA.gv"},
      {modB, "gc", 1, "modA.gc"},
      // A form's public variable only through the form (frm1.fv), never by
      // its bare name from another module; in the form itself it is its own.
      {modB, "fv", 1, ""},
      {frm1, "fv", 1, "frm1.fv"},
      // Procedures of standard modules only, by kind: a public Property of
      // a standard module too, as VB finds it.
      {modB, "s", 0, "modA.S"},
      {modB, "s", 1, ""},
      {frm1, "f", 0, "modA.F"},
      {frm1, "f", 1, "modA.F"},
      {frm1, "f", 2, ""},
      {modB, "pg", 1, "modA.PG [Get]"},
      {modB, "pg", 0, ""},
      {modB, "pg", 2, ""},
      {modB, "pl", 2, ""},
      {modB, "privs", 0, ""},
      {modB, "go", 0, ""},
      // Modules by name, read only; type elements and controls never.
      {modB, "frm1", 1, "frm1"},
      {modB, "frm1", 0, ""},
      {modB, "moda", 2, ""},
      {modB, "elem", 1, ""},
      {modA, "pelem", 1, ""},
      {modB, "txt", 1, ""},
      {modB, "nothing_here", 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PathOf(Get_Objekt_AusName(c.context, c.name, c.mode)), c.expected)
        << c.context->CodePath() << " " << c.name << " mode " << c.mode;
}

TEST_F(CallsResolve, FirstRegisteredObjectWins) {
  // A variable filed before a Property Let of its name answers mode 2.
  clsModul* m = calldump::AddModule(p, "modOrder", "module",
                                    "Private Value As Long\n"
                                    "Private Const K = 1\n"
                                    "Private Property Let Value(v)\nEnd Property\n");
  m->Analyse_BereichProc();
  EXPECT_EQ(PathOf(m->Get_Object_Aus_NameM("value", 2)), "modOrder.Value");
  // Constants get no special treatment in the module scope.
  EXPECT_EQ(PathOf(m->Get_Object_Aus_NameM("k", 2)), "modOrder.K");
  EXPECT_EQ(PathOf(m->Get_Object_Aus_NameM("k", 3)), "modOrder.K");
}

TEST_F(CallsResolve, OwnVariablesComeFirstAndAreNotRecorded) {
  // Host declares gv itself: "gv = 1" names the local, "pv = arg" the
  // module's private variable.
  modA->Analyse_Calls();
  EXPECT_EQ(calldump::CallsOf(Proc(modA, "host")),
            (std::vector<std::string>{"TP:Use:modA.TP [Type]", "pv:Really:modA.pv"}));
}

TEST_F(CallsResolve, TypeWords) {
  struct Case {
    clsCodeObject* asker;
    const char* word;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {modA, "tp", "modA.TP [Type]"},
      {Proc(modA, "host"), "tp", "modA.TP [Type]"},  // a procedure asks its module
      {modB, "tp", ""},                              // a private type of another module
      {modB, "tpub", "modA.TPub [Type]"},
      {modB, "clsc", "clsC"},
      {modB, "somelib.clsc", "clsC"},  // dotted: the last part, globally
      {modB, "frm2", "frm2"},
      {modB, "moda", ""},  // a standard module is no type
      {nullptr, "tpub", "modA.TPub [Type]"},
      {modB, "long", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PathOf(Get_Typ_AusName(c.asker, c.word)), c.expected) << c.word;
}

TEST_F(CallsResolve, Members) {
  clsVariable* v = p->NewVariable();
  v->SetModul(modB);
  v->SetDatenTyp("tpub");
  clsType* tpub = modA->myTypes()->Find("tpub");
  ASSERT_NE(tpub, nullptr);
  EXPECT_EQ(PathOf(Get_Child(v, "pelem", 1)), "modA.TPub.pelem");
  EXPECT_EQ(PathOf(Get_Child(tpub, "pelem", 1)), "");  // the type itself has no members to read
  EXPECT_EQ(PathOf(Get_Child(frm1, "fmv", 1)), "frm1.fmv");  // private members of a module too
  EXPECT_EQ(PathOf(Get_Child(frm1, "go", 1)), "");           // a Sub is not read
  EXPECT_EQ(PathOf(Get_Child(frm1, "go", 0)), "frm1.Go");
  clsControl* txt = frm1->MyControls()->Find("txt");
  ASSERT_NE(txt, nullptr);
  EXPECT_EQ(PathOf(Get_Child(txt, "text", 1)), "");  // no user control of that class
  EXPECT_EQ(PathOf(Get_Child(nullptr, "go", 0)), "");
}

TEST_F(CallsResolve, MayBeCandidates) {
  struct Case {
    clsModul* from;
    const char* name;
    long mode;
    std::vector<std::string> targets;
    MayBeScope scope = MayBeScope::Any;
  };
  // A generic Form or Control (FormOrControl) has the candidates of forms
  // and user controls, and the controls; a known object (None) none.
  const auto formOrControl = MayBeScope::FormOrControl;
  const std::vector<Case> cases = {
      // Three Subs of objects and a public type element (elements fit
      // every mode).
      {modB, "go", 0, {"clsC.Go", "frm1.Go", "frm2.Go", "modA.TPub.Go", "ucU.Go"}},
      {modB, "go", 1, {"modA.TPub.Go"}},
      {modB, "fn", 0, {"frm1.Fn"}},
      {modB, "fn", 1, {"frm1.Fn"}},
      {modB, "fn", 2, {}},
      {modB, "pl", 2, {"frm1.Pl [Let]"}},
      {modB, "pl", 1, {}},
      {modB, "fc", 1, {}},  // public constants never
      {frm1, "pfc", 1, {"frm1.PFC"}},  // an own private constant, read
      {frm1, "pfc", 2, {}},
      {frm1, "fmv", 0, {"frm1.fmv"}},  // private variables of a form
      {modA, "mv", 1, {}},             // but not of a standard module
      {modA, "elem", 2, {"modA.TP.elem"}},  // an element of an own private type
      {modB, "elem", 2, {}},
      {modB, "btn", 3, {"frm1.btn", "frm2.btn"}},  // controls in every mode
      {modB, "pelem", 0, {"modA.TPub.pelem"}},
      {modB, "fv", 2, {"frm1.fv"}},
      {modB, "gv", 1, {}},   // public variables of standard modules never
      {modB, "s", 0, {}},    // nor their procedures
      {modB, "frm1", 1, {}}, // modules and types by their names: nothing
      {modB, "tpub", 1, {}},
      {modB, "unknown", 1, {}},
      {modB, "go", 0, {"frm1.Go", "frm2.Go", "ucU.Go"}, formOrControl},  // no class's, no element
      {modB, "go", 0, {}, MayBeScope::None},
      {modB, "cv", 1, {"clsC.cv"}},
      {modB, "cv", 1, {}, formOrControl},
      {modB, "pelem", 0, {}, formOrControl},
      {modA, "elem", 2, {}, formOrControl},  // nor an own private type's
      {modB, "fv", 2, {"frm1.fv"}, formOrControl},
      {frm1, "fmv", 0, {"frm1.fmv"}, formOrControl},
      {modB, "btn", 3, {"frm1.btn", "frm2.btn"}, formOrControl},
      {modB, "pl", 2, {"frm1.Pl [Let]"}, formOrControl},
  };
  for (const Case& c : cases) {
    clsProzedur* caller = p->NewProzedur();
    caller->SetModul(c.from);
    caller->SetMyNameOrg("Probe");
    caller->SetProzedurTyp("sub");
    c.from->Analyse_SetMayBeCalls(caller, c.name, c.mode, 7, c.scope);
    std::vector<std::string> got;
    for (const clsCall* r : caller->CallsAll()->Values()) {
      EXPECT_EQ(r->CallType(), calltype::MayBe);
      EXPECT_EQ(r->CallPos(), 7);
      EXPECT_EQ(r->Parent()->CalledByAll()->Find(r->Key()), r);
      got.push_back(r->Parent()->CodePathOrg());
    }
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.targets) << c.from->MyName() << " " << c.name << " mode " << c.mode << " scope "
                              << static_cast<int>(c.scope);
  }
}

}  // namespace
