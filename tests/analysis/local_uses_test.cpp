// Where a procedure's own argument or local is used. VB6 reads a name as a
// name wherever the tokens cut it out, whatever stands around it: a blank, a
// tab, an operator with or without blanks, ";", a bracket, ":=" of a named
// argument, a keyword right before a bracketed name. The call analysis finds
// a module-level variable in exactly those places, so the rule is written
// down once, as a table of statements, and each row is checked against
// both: the search of the procedure's own arguments and locals (shown when
// the procedure is first shown), and the call analysis on the same
// statement in a procedure without a local of that name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/walk_steps.h"
#include "model/clsCall.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "model/clsVariable.h"
#include "support/calldump.h"
#include "support/fakes.h"

namespace {

enum class Forms { Both, BareOnly, BracketedOnly };

// One statement (or a few lines) of a procedure's body. "@" stands for the
// name where it is a use, "~" where it is none; each is written bare (tot)
// and bracketed ([tot]) unless the row is for one form only. A line that
// starts with a tab is written as it stands, every other line is indented
// by four blanks. The name is tot unless the table says otherwise.
struct Row {
  const char* what;
  const char* lines;
  Forms forms = Forms::Both;
};

const Row kRows[] = {
    // Uses.
    {"assigned", "@ = 1"},
    {"read on the right-hand side", "gSink = @ + 1"},
    {"before ; of Debug.Print", "Debug.Print @; 1"},
    {"before a closing ;", "Debug.Print @;"},
    {"each item of Print # before ;", "Print #1, @; @;"},
    {"a file number after #", "Print #@, 1"},
    {"Debug.Print after a comma", "Debug.Print 1, @"},
    {"start of a tab-indented statement", "\t@ = 1"},
    {"after Print and a tab", "Debug.Print\t@"},
    {"after = without a blank", "gSink = 1=@"},
    {"operators without blanks", "gSink = 1+@*2-@/2\\@^2"},
    {"comparisons without blanks", "gSink = (@<1) Or (@>=2) Or (1<>@)"},
    {"named argument after a positional one", "gSink = F(1, b:=@)"},
    {"named argument, first in brackets", "gSink = F(b:=@)"},
    {"named argument of Call", "Call F(b:=@)"},
    {"named argument of a call without brackets", "F b:=@"},
    {"named argument after := and a blank", "gSink = F(b:= @)"},
    {"named argument of a With object's method", "With gList.Add(text:=@)\n    End With"},
    {"after Not and a blank", "gSink = Not @"},
    {"after Not without a blank", "gSink = Not@", Forms::BracketedOnly},
    {"right after & with a blank before it", "gSink = \"a\" &@"},
    {"right after & after a string", "gSink = \"a\"&@"},
    {"arguments of a call without brackets", "F @, @"},
    {"arguments in brackets", "gSink = F(@, (@))"},
    {"the object in front of a member", "gSink = @.Count"},
    {"With object", "With @\n    End With"},
    {"after Then and Else on one line", "If @ Then @ = 1 Else @ = 2"},
    {"after a statement separator", "gSink = 1: @ = 2"},
    {"after a line continuation", "gSink = 1 + _\n        @"},
    {"For and Next", "For @ = 1 To 2: Next @"},
    {"Set", "Set @ = Nothing"},
    {"ReDim", "ReDim @(2)"},
    {"Input #", "Input #1, @"},
    {"a unary minus", "gSink = -@"},
    // No uses.
    {"member of another object", "gSink = gObj.~"},
    {"member after a closing bracket", "gSink = F(1).~"},
    {"member of the With object", "With gObj\n        gSink = .~\n        .~ = 1\n    End With"},
    {"field after !", "gSink = gObj!~"},
    {"name of a named argument in brackets", "gSink = F(~:=1)"},
    {"name of a named argument without brackets", "F ~:=1"},
    {"inside a longer name", "gSink = tot1 + atot + tot_a + Nottot", Forms::BareOnly},
    {"inside a bracketed name", "gSink = [first tot] + [tot last]", Forms::BareOnly},
    {"in a string", "gSink = \"tot [tot] \" & \"tot\"", Forms::BareOnly},
    {"in a comment", "gSink = 1 ' tot [tot]\n    Rem tot [tot]", Forms::BareOnly},
    {"a type name after As", "Dim y As ~"},
    {"a type name after TypeOf ... Is", "If TypeOf gObj Is ~ Then gSink = 1"},
    {"a line label", "~:\n    gSink = 1", Forms::BareOnly},
    {"a line label before a statement", "~: @ = 1", Forms::BareOnly},
    {"a label after GoTo", "GoTo ~\n~:", Forms::BareOnly},
};

// Words that VB6 reads as keywords in one place only are names everywhere
// else, as any other name: Step only after For ... To and the end value
// (the keyword is written as "Step" in the rows, the name as "step");
// Load and Unload only at the head of a statement, before their operand.
const Row kStepRows[] = {
    {"a For counter and its Next", "For @ = 1 To 3\n    Next @"},
    {"start, end and step values", "For gSink = @ To @ Step @\n    Next"},
    {"counter and every value", "For @ = @ To @ Step @\n    Next @"},
    {"after an end value in brackets", "For gSink = 1 To F(@) Step @: Next"},
    {"after a negative step", "For gSink = 3 To 1 Step -@: Next"},
    {"plain write and read", "@ = @ + 1"},
    {"a condition and after Then", "If @ > 1 Then Debug.Print @"},
    {"arguments", "gSink = F(@, (@))"},
    {"the statement after a one-line For", "For gSink = 1 To 2 Step 1: @ = @: Next"},
    {"a line label", "~:\n    gSink = 1", Forms::BareOnly},
    {"a type name after TypeOf ... Is", "If TypeOf gObj Is ~ Then gSink = 1"},
    {"a member", "gSink = gObj.~"},
};
const Row kLoadRows[] = {
    {"written and read", "@ = @ + 1"},
    {"the operand of Load and Unload", "Load @\n    Unload @", Forms::BareOnly},
    {"an argument", "gSink = F(@)"},
    {"called with brackets", "Call F(@)"},
    {"Load and Unload of another object", "Load gObj: Unload gObj", Forms::BareOnly},
    {"a line label", "~:\n    gSink = 1", Forms::BareOnly},
};

// Where each "@" of a row stands once it is written.
struct Written {
  std::string text;             // lines ended by "\n"
  std::vector<std::size_t> at;  // offsets of the uses in text
};

Written Write(const Row& row, const std::string& bare, bool bracketed) {
  const std::string name = bracketed ? "[" + bare + "]" : bare;
  Written w;
  bool lineStart = true;
  for (const char* c = row.lines; *c; ++c) {
    if (lineStart && *c != '\t') w.text += "    ";
    lineStart = *c == '\n';
    if (*c == '@' || *c == '~') {
      if (*c == '@') w.at.push_back(w.text.size());
      w.text += name;
    } else {
      w.text += *c;
    }
  }
  w.text += "\n";
  return w;
}

// Module positions (1-based, lines ended by CR LF as the module keeps them)
// of offsets into a text whose lines end in "\n".
std::vector<long> Positions(const std::string& text, std::size_t textAt, const std::vector<std::size_t>& at) {
  std::vector<long> out;
  for (std::size_t a : at) {
    const long lineEnds = static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(textAt + a), '\n'));
    out.push_back(static_cast<long>(textAt + a) + lineEnds + 1);
  }
  return out;
}

std::vector<long> PositionsOf(const std::vector<clsCall*>& records) {
  std::vector<long> out;
  for (const clsCall* r : records)
    if (r->CallType() == calltype::Really) out.push_back(r->CallPos());
  std::sort(out.begin(), out.end());
  return out;
}

class LocalUses : public ::testing::Test {
 protected:
  void TearDown() override {
    CloseProject();
    for (const auto& e : out.errors) ADD_FAILURE() << e.message;
  }
  RecordingOutside out;
};

std::string Head(const std::string& name) {
  return "Attribute VB_Name = \"modT\"\n"
         "Public " + name + " As Variant, gSink As Variant, gObj As Object, gList As Object\n"
         "Public Function F(Optional a As Variant, Optional b As Variant, Optional text As Variant, "
         "Optional " + name + " As Variant) As Variant\n"
         "End Function\n";
}

// Every row of a table in each of its forms, three times: in a procedure
// with an argument of the name, in one with a local of the name, and in one
// without either, where the name is the module-level variable.
template <std::size_t N>
void ExpectUsesWhereTheRowsSay(const Row (&rows)[N], const std::string& name) {
  struct Place {
    std::string what;
    std::string arg, local, global;  // procedure keys
    std::vector<long> argAt, localAt, globalAt;
  };
  std::vector<Place> places;
  std::string text = Head(name);
  int n = 0;
  for (const Row& row : rows) {
    for (bool bracketed : {false, true}) {
      if ((bracketed && row.forms == Forms::BareOnly) || (!bracketed && row.forms == Forms::BracketedOnly)) continue;
      const Written w = Write(row, name, bracketed);
      Place pl;
      pl.what = name + ": " + row.what + (bracketed ? " [bracketed]" : " [bare]");
      const std::string k = std::to_string(n++);
      text += "Public Sub A" + k + "(" + name + " As Variant)\n";
      pl.argAt = Positions(text + w.text, text.size(), w.at);
      text += w.text + "End Sub\n";
      text += "Public Sub L" + k + "()\n    Dim " + name + " As Variant\n";
      pl.localAt = Positions(text + w.text, text.size(), w.at);
      text += w.text + "End Sub\n";
      text += "Public Sub G" + k + "()\n";
      pl.globalAt = Positions(text + w.text, text.size(), w.at);
      text += w.text + "End Sub\n";
      pl.arg = "modt.a" + k;
      pl.local = "modt.l" + k;
      pl.global = "modt.g" + k;
      places.push_back(pl);
    }
  }
  clsProjekt* p = NewProject();
  clsModul* m = calldump::AddModule(p, "modT", "module", text);
  calldump::Structure(p);
  p->Who_Calls_Who();
  clsVariable* global = m->MyVars()->Find(name);
  ASSERT_NE(global, nullptr);

  for (const Place& pl : places) {
    clsProzedur* g = m->MyProcs()->Find(pl.global);
    ASSERT_NE(g, nullptr) << pl.what;
    std::vector<clsCall*> fromG;
    for (clsCall* r : global->CalledByAll()->Values())
      if (r->CallProcedure() == g) fromG.push_back(r);
    EXPECT_EQ(PositionsOf(fromG), pl.globalAt) << pl.what << ": the call analysis, module-level variable";

    for (const auto& [key, expected, kind] :
         {std::tuple{pl.arg, pl.argAt, "argument"}, std::tuple{pl.local, pl.localAt, "local"}}) {
      clsProzedur* pr = m->MyProcs()->Find(key);
      ASSERT_NE(pr, nullptr) << pl.what;
      pr->Check_ProcVars_Calls();
      clsVariable* v = pr->MyVars()->Find(name);
      ASSERT_NE(v, nullptr) << pl.what;
      EXPECT_EQ(PositionsOf(v->CalledByAll()->Values()), expected) << pl.what << ": " << kind;
      // The procedure's own variable is never the module-level one.
      for (const clsCall* r : global->CalledByAll()->Values()) EXPECT_NE(r->CallProcedure(), pr) << pl.what;
    }
  }
  EXPECT_TRUE(calldump::HalfLinked(*p).empty());
  CloseProject();
}

TEST_F(LocalUses, FoundWhereTheCallAnalysisFindsAModuleVariable) { ExpectUsesWhereTheRowsSay(kRows, "tot"); }

TEST_F(LocalUses, WordsThatAreKeywordsInOnePlaceOnlyAreNamesElsewhere) {
  ExpectUsesWhereTheRowsSay(kStepRows, "step");
  ExpectUsesWhereTheRowsSay(kLoadRows, "load");
  ExpectUsesWhereTheRowsSay(kLoadRows, "unload");
}

// The search walks the procedure's tokens once, whatever the number of
// arguments and locals and of their uses: one step per token and one per
// name of them found (a use, or a local in its declaration), never a walk
// of the body per variable or per use.
TEST_F(LocalUses, OneWalkOverTheTokens) {
  // A procedure of the given number of locals and of lines that each use
  // four of them (one before ";").
  auto steps = [&](int locals, int lines, std::uint64_t& tokens, long& uses) {
    std::string text = "Attribute VB_Name = \"modW\"\nPublic Sub W()\n";
    for (int i = 0; i < locals; ++i) text += "    Dim v" + std::to_string(i) + " As Long\n";
    for (int i = 0; i < lines; ++i) {
      auto v = [&](int k) { return "v" + std::to_string((i * 7 + k) % locals); };
      text += "    " + v(0) + " = " + v(1) + " + " + v(2) + ": Debug.Print " + v(3) + ";\n";
    }
    text += "End Sub\n";
    clsProjekt* p = NewProject();
    clsModul* m = calldump::AddModule(p, "modW", "module", text);
    calldump::Structure(p);
    clsProzedur* w = m->MyProcs()->Find("modw.w");
    EXPECT_NE(w, nullptr);
    if (!w) return std::uint64_t{0};
    tokens = static_cast<std::uint64_t>(w->DeclareEndTNr() - w->DeclareStartTNr());
    const std::uint64_t before = walksteps::Count(walksteps::kLocalUses);
    w->Check_ProcVars_Calls();
    const std::uint64_t n = walksteps::Count(walksteps::kLocalUses) - before;
    uses = w->CallsAll()->Count();
    CloseProject();
    return n;
  };
  std::uint64_t tokens1 = 0, tokens2 = 0, tokens3 = 0;
  long uses1 = 0, uses2 = 0, uses3 = 0;
  const std::uint64_t small = steps(20, 1000, tokens1, uses1);
  const std::uint64_t twice = steps(20, 2000, tokens2, uses2);
  const std::uint64_t manyLocals = steps(2000, 1000, tokens3, uses3);
  EXPECT_EQ(uses1, 4000);
  EXPECT_EQ(uses2, 8000);
  EXPECT_EQ(uses3, 4000);
  // At most one step per token, per use and per declared local.
  EXPECT_GT(small, 0u);
  EXPECT_LE(small, tokens1 + static_cast<std::uint64_t>(uses1) + 20) << tokens1;
  EXPECT_LE(twice, tokens2 + static_cast<std::uint64_t>(uses2) + 20) << tokens2;
  EXPECT_LE(manyLocals, tokens3 + static_cast<std::uint64_t>(uses3) + 2000) << tokens3;
  // So twice the lines cost twice the steps, and a hundred times the
  // locals cost only their declarations' tokens.
  EXPECT_LT(twice, 2 * small + 100);
  EXPECT_LT(manyLocals, small + 5 * 2000);
}

}  // namespace
