// Corner cases of the call analysis of procedures and declarations
// sections: nested With blocks, return types, dotted type words, New,
// unbalanced brackets, and a declarations section without procedures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../bench/zvbench_walks.h"
#include "core/walk_steps.h"
#include "model/clsProjekt.h"
#include "model/clsTypeLib.h"
#include "model/namespaces.h"
#include "support/calldump.h"
#include "support/fakes.h"

namespace {

using Calls = std::vector<std::string>;

class CallsProc : public ::testing::Test {
 protected:
  void SetUp() override { p = NewProject(); }
  void TearDown() override { CloseProject(); }

  // Analyses module m (after the structure pass of everything made so far)
  // and answers the records of its procedure name.
  Calls Analyse(clsModul* m, const std::string& proc) {
    calldump::Structure(p);
    m->Analyse_Calls();
    clsProzedur* pr = m->MyProcs()->Find(m->MyName() + "." + proc);
    if (!pr) return {"(no procedure " + proc + ")"};
    return calldump::CallsOf(pr);
  }

  RecordingOutside out;
  clsProjekt* p = nullptr;
};

const char* kTypes =
    "Public Type TInner\n    Leaf As Long\nEnd Type\n"
    "Public Type TOuter\n    Inner As TInner\n    Count As Long\nEnd Type\n"
    "Public o As TOuter\n";

TEST_F(CallsProc, NestedWithBlocksKeepTheOuterObject) {
  clsModul* m = calldump::AddModule(p, "modW", "module",
                                    std::string(kTypes) +
                                        "Public Sub S()\n"
                                        "    With o\n"
                                        "        With .Inner\n"
                                        "            .Leaf = 1\n"
                                        "        End With\n"
                                        "        .Count = 2\n"
                                        "    End With\n"
                                        "    .Count = 3\n"
                                        "End Sub\n");
  // After the inner End With, .Count is still o's; after the outer one a
  // leading ".Count" has no object and leads to may-be calls.
  EXPECT_EQ(Analyse(m, "s"), (Calls{"o:Really:modW.o", "Inner:Really:modW.TOuter.Inner",
                                    "Leaf:Really:modW.TInner.Leaf", "Count:Really:modW.TOuter.Count",
                                    "Count:MayBe:modW.TOuter.Count"}));
}

TEST_F(CallsProc, WithObjectIsTheExpressionAtDepthZero) {
  clsModul* m = calldump::AddModule(p, "modW", "module",
                                    std::string(kTypes) +
                                        "Public Function Pick(ByVal i As Long) As TOuter\nEnd Function\n"
                                        "Public Sub S()\n"
                                        "    With Pick(o.Count)\n"
                                        "        .Count = 1\n"
                                        "    End With\n"
                                        "End Sub\n");
  EXPECT_EQ(Analyse(m, "s"), (Calls{"Pick:Really:modW.Pick", "o:Really:modW.o", "Count:Really:modW.TOuter.Count",
                                    "Count:Really:modW.TOuter.Count"}));
}

TEST_F(CallsProc, WithObjectOfAnUnknownExpression) {
  clsModul* m = calldump::AddModule(p, "modW", "module",
                                    std::string(kTypes) +
                                        "Public Sub S()\n"
                                        "    Dim x As Long\n"
                                        "    With Unknown.Thing\n"
                                        "        .Leaf = 1\n"
                                        "        x = .Leaf\n"
                                        "        x = o.Count + .Leaf\n"
                                        "    End With\n"
                                        "End Sub\n");
  // A statement that begins with ".Leaf" looks on the With object only; an
  // operand ".Leaf" falls back to the may-be calls (the type element).
  EXPECT_EQ(Analyse(m, "s"), (Calls{"Leaf:MayBe:modW.TInner.Leaf",
                                    "o:Really:modW.o", "Count:Really:modW.TOuter.Count",
                                    "Leaf:MayBe:modW.TInner.Leaf"}));
}

TEST_F(CallsProc, ReturnTypesAreUsedToo) {
  calldump::AddModule(p, "clsA", "class", "Public V As Long\n");
  calldump::AddModule(p, "clsB", "class", "Public V As Long\n");
  clsModul* m = calldump::AddModule(p, "modR", "module",
                                    "Public Declare Function Ext Lib \"x\" (ByVal a As clsA) As clsB\n"
                                    "Public Function F(a As clsA, ByVal n As Long) As clsB\nEnd Function\n"
                                    "Public Property Get P() As clsB\nEnd Property\n");
  EXPECT_EQ(Analyse(m, "f"), (Calls{"clsA:Use:clsA", "clsB:Use:clsB"}));
  EXPECT_EQ(calldump::CallsOf(m->MyProcs()->Find("modr.p [get]")), (Calls{"clsB:Use:clsB"}));
  // The Declare statement is no procedure to walk; its declaration is.
  EXPECT_EQ(calldump::CallsOf(m->MyProcs()->Find("modr.ext")), Calls{});
  std::vector<std::string> uses;
  for (const clsCall* r : m->UsesAll()->Values()) uses.push_back(r->Parent()->CodePathOrg());
  EXPECT_EQ(uses, (std::vector<std::string>{"clsA", "clsB"}));
}

TEST_F(CallsProc, DottedTypeWordsAndNew) {
  clsTypeLib* lib = p->NewTypeLib();
  lib->SetNames("MyLib", "MyLib");
  p->myProjectObjects()->Add(lib->CodePath(), lib);
  AddTo_NameSpace(lib);
  calldump::AddModule(p, "clsX", "class", "Public V As Long\n");
  clsModul* m = calldump::AddModule(p, "modD", "module",
                                    "Public Sub S()\n"
                                    "    Dim a As MyLib.clsX, b As New clsX\n"
                                    "    Dim c As clsX: Set c = New clsX: c.V = 1\n"
                                    "End Sub\n");
  // "As MyLib.clsX" uses the library and the class; "Set c = New clsX"
  // uses nothing.
  EXPECT_EQ(Analyse(m, "s"), (Calls{"MyLib:Use:MyLib", "clsX:Use:clsX", "clsX:Use:clsX", "clsX:Use:clsX",
                                    "V:Really:clsX.V"}));
  EXPECT_EQ(lib->UsedByAll()->Count(), 1);
}

TEST_F(CallsProc, UnbalancedBracketsAndNamesOutsideCode) {
  clsModul* m = calldump::AddModule(p, "modU", "module",
                                    "Public Counter As Long\n"
                                    "Public Sub S()\n"
                                    "    Counter = (Counter))\n"
                                    "    Counter = \"Counter\" ' Counter\n"
                                    "    Rem Counter\n"
                                    "#If False Then\n"
                                    "    Counter = 1\n"
                                    "#End If\n"
                                    "End Sub\n");
  EXPECT_EQ(Analyse(m, "s"), (Calls{"Counter:Really:modU.Counter", "Counter:Really:modU.Counter",
                                    "Counter:Really:modU.Counter"}));
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(CallsProc, DeclarationsWithoutProcedures) {
  clsModul* m = calldump::AddModule(p, "modC", "module",
                                    "Public Const A = 1\n"
                                    "Public Const B = A + 1, C = B\n"
                                    "Public D As Long\n"
                                    "Public Const E = D\n"
                                    "Public Const F = A\n");
  calldump::Structure(p);
  m->Analyse_Calls();
  // The last token of a module without procedures is part of its
  // declarations; a variable that is no constant is no reference.
  std::vector<std::string> refs;
  for (const clsCall* r : m->CallsInDeclarations()->Values())
    refs.push_back(calldump::WordAt(m->ModulTextOrg, r->CallPos()) + ">" + r->Parent()->CodePathOrg());
  EXPECT_EQ(refs, (std::vector<std::string>{"A>modC.A", "B>modC.B", "A>modC.A"}));
  EXPECT_TRUE(m->ModulText.empty()) << "the lower-case copy is given up";
}

// Deep nesting of the input (brackets, With blocks, If blocks, #If
// blocks) is walked with loops and tables, never by recursion: reading and
// analysing such a module neither overflows the stack nor crawls.
TEST_F(CallsProc, DeepNestingIsWalkedWithoutRecursion) {
  const int n = 20000;
  std::string text = "Public Type T\n    Inner As Long\nEnd Type\nPublic g As T\n";
  for (int i = 0; i < 2000; ++i) text += "#If Win32 Then\n";
  text += "Public Const C = 1\n";
  for (int i = 0; i < 2000; ++i) text += "#End If\n";
  text += "Public Sub S()\n    g.Inner = " + std::string(n, '(') + "C" + std::string(n, ')') + "\n";
  for (int i = 0; i < n; ++i) text += "With g\nIf C Then\n";
  text += ".Inner = C\n";
  for (int i = 0; i < n; ++i) text += "End If\nEnd With\n";
  text += "End Sub\n";
  clsModul* m = calldump::AddModule(p, "modN", "module", text);
  const Calls calls = Analyse(m, "s");
  // g, Inner and C; g and C of every With and If; Inner and C inside.
  ASSERT_EQ(calls.size(), static_cast<std::size_t>(3 + 2 * n + 2));
  EXPECT_EQ(calls.back(), "C:Really:modN.C");
  EXPECT_TRUE(out.errors.empty());
}

// A statement of names joined without a blank (a#a#a#..., rs!a!b!c...,
// after a type character, a bracket, Call or Then) puts every name at the
// statement's head, where the walk looks ahead for an "=": that look-ahead
// is worked out once per statement, so four times the names cost about
// four times the steps, not sixteen.
TEST(CallsProcJoinedNames, AStatementOfJoinedNamesIsWalkedInLinearSteps) {
  using namespace zvbench::walks;
  RecordingOutside out;
  for (const JoinedShape& shape : JoinedShapes()) {
    auto steps = [&](int count) {
      return InProjectOfItsOwn(JoinedNames(shape, count), [](clsModul& m) {
        const std::uint64_t before = walksteps::Count(walksteps::kCallWalk);
        m.Analyse_Calls();
        return walksteps::Count(walksteps::kCallWalk) - before;
      });
    };
    const std::uint64_t small = steps(2000), large = steps(8000);
    EXPECT_GE(small, 2000u) << shape.name;
    EXPECT_LT(large, 5 * small) << shape.name << ": " << small << " -> " << large;
  }
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

TEST_F(CallsProc, HeaderNamesAreNoCalls) {
  clsModul* m = calldump::AddModule(p, "modH", "module",
                                    "Public Const DEF = 1\n"
                                    "Public Value As Long\n"
                                    "Public Property Let Value2(ByVal Value As Long)\nEnd Property\n"
                                    "Public Sub Rec(Optional x As Long = DEF)\n    Rec\nEnd Sub\n");
  EXPECT_EQ(Analyse(m, "value2 [let]"), Calls{});
  // The default value of an Optional parameter is read; a Sub calling
  // itself is a call.
  EXPECT_EQ(calldump::CallsOf(m->MyProcs()->Find("modh.rec")), (Calls{"DEF:Really:modH.DEF", "Rec:Really:modH.Rec"}));
}

}  // namespace
