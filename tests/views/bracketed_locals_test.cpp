// Arguments and locals written in brackets. In VB6 [name] is the identifier
// name: brackets let a name be a keyword or hold blanks and other odd
// characters ([_First], [my local], [p q]), and [abc2] and abc2 are one
// name. So a local or an argument is used wherever its name stands, bare
// or in brackets, whichever form its declaration took; its use then gives
// a Really record, it is no unused (struck out, dead) local, and the code
// view colours the use (brackets included) and marks it when the local is
// picked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/clsCall.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "model/clsVariable.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "views/code/callmarks.h"
#include "views/code/codeview.h"
#include "views/codeview_testing.h"

namespace {

using codeviewtest::Settings;

struct Case {
  const char* what;
  const char* header;  // the Sub's argument list
  const char* decl;    // a declaration line of the body, or ""
  const char* name;    // the local's or argument's MyName
  const char* use;     // the use as written
};

// Each declaration form, its name bare or bracketed, with each form of use
// that VB6 allows for it (a name that is no plain identifier only in
// brackets).
const Case kCases[] = {
    {"Dim, bracketed keyword-like name", "()", "Dim [_First] As Long", "_first", "[_First]"},
    {"Dim, name with a blank", "()", "Dim [my local] As Long", "my local", "[My Local]"},
    {"Dim plain, used bracketed", "()", "Dim abc2 As Long", "abc2", "[abc2]"},
    {"Dim plain, used plain", "()", "Dim abc2 As Long", "abc2", "abc2"},
    {"Dim bracketed, used plain", "()", "Dim [abc2] As Long", "abc2", "abc2"},
    {"Dim bracketed, used bracketed", "()", "Dim [abc2] As Long", "abc2", "[abc2]"},
    {"Dim with a type character", "()", "Dim [abc2]&", "abc2", "[abc2]"},
    {"second name of a Dim", "()", "Dim a As Long, [my local] As String", "my local", "[my local]"},
    {"Static bracketed", "()", "Static [_First] As Long", "_first", "[_First]"},
    {"Static plain, used bracketed", "()", "Static abc2 As Long", "abc2", "[abc2]"},
    {"Const bracketed", "()", "Const [_First] As Long = 1", "_first", "[_First]"},
    {"ReDim bracketed", "()", "ReDim [my list](3)", "my list", "[my list](1)"},
    {"argument with a blank", "([p q] As Long)", "", "p q", "[p q]"},
    {"argument plain, used bracketed", "(abc2 As Long)", "", "abc2", "[abc2]"},
    {"argument bracketed, used plain", "([abc2] As Long)", "", "abc2", "abc2"},
    {"ByVal bracketed", "(ByVal [p q] As Long)", "", "p q", "[p q]"},
    {"ByVal plain, used bracketed", "(ByVal abc2 As Long)", "", "abc2", "[abc2]"},
    {"ByRef bracketed", "(ByRef [_First] As Long)", "", "_first", "[_First]"},
    {"ByRef bracketed, used plain", "(ByRef [abc2] As Long)", "", "abc2", "abc2"},
    {"Optional bracketed", "(Optional [p q] As Long = 1)", "", "p q", "[p q]"},
    {"Optional plain, used bracketed", "(Optional abc2 As Long = 1)", "", "abc2", "[abc2]"},
    {"ParamArray bracketed", "(ParamArray [p q]() As Variant)", "", "p q", "[p q](0)"},
    {"ParamArray plain, used bracketed", "(ParamArray abc2() As Variant)", "", "abc2", "[abc2](0)"},
    {"second argument", "(ByVal a As Long, [p q] As Long)", "", "p q", "[p q]"},
};

class BracketedLocals : public ::testing::Test {
 protected:
  void TearDown() override {
    CloseProject();
    for (const auto& e : out.errors) ADD_FAILURE() << e.message;
  }
  // A module of one Sub per case: the declaration, then one statement that
  // uses the name (read, in an assignment's right-hand side).
  clsModul* Build(const std::vector<Case>& cases) {
    std::string text = "Attribute VB_Name = \"modB\"\nPublic gSink As Variant\n";
    for (std::size_t i = 0; i < cases.size(); ++i) {
      text += "Public Sub Ck" + std::to_string(i) + cases[i].header + "\n";
      if (*cases[i].decl) text += "    " + std::string(cases[i].decl) + "\n";
      text += "    gSink = " + std::string(cases[i].use) + "\nEnd Sub\n";
    }
    p = NewProject();
    clsModul* m = calldump::AddModule(p, "modB", "module", text);
    calldump::Structure(p);
    m->Analyse_Calls();
    return m;
  }
  RecordingOutside out;
  clsProjekt* p = nullptr;
};

// The text of a stretch of the view.
std::string Stretch(const CodeView& v, long offset, long length) {
  return v.Text.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

TEST_F(BracketedLocals, EachFormOfUseIsAUse) {
  clsModul* m = Build(std::vector<Case>(std::begin(kCases), std::end(kCases)));
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    clsProzedur* proc = m->MyProcs()->Find("modb.ck" + std::to_string(i));
    ASSERT_NE(proc, nullptr) << c.what;
    clsVariable* var = proc->MyVars()->Find(c.name);
    ASSERT_NE(var, nullptr) << c.what;
    out.treeKeys.push_back(var->CodePath());
    // The first showing of the procedure searches the uses.
    const std::optional<CodeView> view = BuildProzedurView(*proc, Settings());
    ASSERT_TRUE(view) << c.what;
    const std::string useLine = std::string("gSink = ") + c.use;
    const long useAt = proc->DeclareStart() + static_cast<long>(view->Text.find(useLine)) +
                       static_cast<long>(useLine.size() - std::string(c.use).size());

    // One Really record, at the name of the use ("[" of a bracketed one).
    const std::vector<clsCall*> records = var->CalledByAll()->Values();
    ASSERT_EQ(records.size(), 1u) << c.what;
    EXPECT_EQ(records[0]->CallType(), calltype::Really) << c.what;
    EXPECT_EQ(records[0]->CallPos(), useAt) << c.what;
    EXPECT_EQ(records[0]->CallProcedure(), proc) << c.what;
    // Its tree node shows the living picture.
    const std::string key = var->CodePath();
    std::string picture;
    for (const std::string& e : out.events)
      if (e.rfind("image " + key + " ", 0) == 0) picture = e.substr(key.size() + 7);
    EXPECT_EQ(picture.find("Death"), std::string::npos) << c.what << ": " << picture;
    EXPECT_FALSE(picture.empty()) << c.what;

    // The view: the declaration in the local colour and not struck out,
    // the use (with its brackets) in the local colour.
    const auto decl = NameRange(*var, view->What);
    ASSERT_TRUE(decl) << c.what;
    const CharAttr declAttr = view->Attrs[static_cast<std::size_t>(decl->Offset)];
    EXPECT_FALSE(declAttr.Strike) << c.what;
    EXPECT_EQ(declAttr.Color, static_cast<std::uint32_t>(Settings().Colours.CallLocal)) << c.what;
    const long useOffset = useAt - proc->DeclareStart();
    const long useLength = WrittenNameLength(*m, useAt, var->myNameOrg().size());
    const std::string written = std::string(c.use).substr(0, static_cast<std::size_t>(useLength));
    EXPECT_EQ(Stretch(*view, useOffset, useLength), written) << c.what;
    for (long k = 0; k < useLength; ++k)
      EXPECT_EQ(view->Attrs[static_cast<std::size_t>(useOffset + k)].Color,
                static_cast<std::uint32_t>(Settings().Colours.CallLocal))
          << c.what << " at " << k;

    // Picked, the local is marked at its use.
    const CallMarking marks = SelectCallMe(*var, proc, 1, Settings());
    ASSERT_TRUE(marks.View) << c.what;
    ASSERT_EQ(marks.Marks.size(), 1u) << c.what;
    EXPECT_EQ(Stretch(*marks.View, marks.Marks[0].Offset, marks.Marks[0].Length), written) << c.what;
  }
  EXPECT_TRUE(calldump::HalfLinked(*p).empty());
}

// What is no use: the name as a member of another object (also inside a
// With block), a piece of a longer bracketed name, the name in its own
// declaration, in a comment or a string.
TEST_F(BracketedLocals, WhatIsNoUse) {
  clsModul* m = Build({
      {"member of another object", "()", "Dim [my local] As Long", "my local",
       "gSink.[my local]\n    With gSink\n        gSink = .[my local]\n    End With\n    gSink = [my local]"},
      {"piece of a bracketed name", "()", "Dim [x abc2 y] As Long, abc2 As Long", "abc2",
       "[x abc2 y]\n    gSink = abc2 ' [abc2]\n    gSink = \"[abc2]\""},
  });
  auto places = [&](const char* proc, const char* name) {
    std::vector<std::string> at;
    clsProzedur* pr = m->MyProcs()->Find(proc);
    if (!pr) return at;
    if (!pr->LocalCallsChecked()) pr->Check_ProcVars_Calls();
    for (const clsCall* r : pr->MyVars()->Find(name)->CalledByAll()->Values()) {
      auto [line, col] = calldump::LineCol(m->ModulTextOrg, r->CallPos());
      at.push_back(std::to_string(line) + ":" + std::to_string(col));
    }
    return at;
  };
  EXPECT_EQ(places("modb.ck0", "my local"), (std::vector<std::string>{"9:13"}));
  EXPECT_EQ(places("modb.ck1", "abc2"), (std::vector<std::string>{"14:13"}));
  EXPECT_EQ(places("modb.ck1", "x abc2 y"), (std::vector<std::string>{"13:13"}));
}

}  // namespace
