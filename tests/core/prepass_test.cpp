// The lexical pre-pass beyond the golden files: tokenizer corners that a
// file read from disk cannot hold, the #Const table, failing conditions,
// many chains, procedure starts, and the pass order.
#include <algorithm>
#include <cstdint>

#include <gtest/gtest.h>

#include "core/condcomp.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/stopwatch.h"
#include "core/walk_steps.h"
#include "core/modul_testing.h"
#include "support/fakes.h"
#include "support/lexdump.h"

namespace {

// A module holding text (CR LF already) that has gone through the whole
// pre-pass.
std::unique_ptr<clsModul> Prepared(const std::string& text, const std::string& kind = "module") {
  auto m = std::make_unique<clsModul>();
  m->SetModulName("modTest");
  m->ModulTyp = kind;
  m->ModulTextOrg = text;
  m->ModulText = LCase(text);
  m->Modul_Aufbau_Lesen();
  return m;
}

// ------------------------------------------------------------- tokenizer

TEST(Tokenizer, TextCornersAFileNeverHas) {
  RecordingOutside rec;
  // A bare CR ends the statement and keeps classification off until a
  // blank: "x" is lost, "b" starts the next statement.
  EXPECT_EQ(lexdump::Tokens(*Prepared("a\rx b\r\n")), "1: [a]\n2: [b]\n");
  // The last statement without a CR leaves its pending token out.
  EXPECT_EQ(lexdump::Tokens(*Prepared("a = 1")), "1: [a] [=]\n");
  // "rem" at the very start is seen by the scan only: the rest of the
  // statement becomes comment and one token.
  auto m = Prepared("rem x\r\ny\r\n");
  EXPECT_EQ(lexdump::Tokens(*m), "1: [rem x]\n2: [y]\n");
  for (long p = 1; p <= 5; ++p) EXPECT_TRUE(m->PosIsComment(p)) << p;
  EXPECT_FALSE(m->PosIsComment(8));
  EXPECT_TRUE(rec.errors.empty());
}

// Where VB6 ends a name: a tab is a blank; an operator or a separator ends
// the name before it and the name after it starts afresh; a bracketed name
// runs to its closing bracket, blanks included.
TEST(Tokenizer, NamesEndWhereVB6EndsThem) {
  RecordingOutside rec;
  const struct {
    const char* text;
    const char* tokens;
  } rows[] = {
      {"\tx = 1\r\n", "1: [x] [=] [1]\n"},
      {"Dim x\tAs Long\t' note\r\n", "1: [dim] [x] [as] [long]\n"},
      {"a = b*c\r\n", "1: [a] [=] [b] [*] [c]\n"},
      {"a = b/c\r\n", "1: [a] [=] [b] [/] [c]\n"},
      {"a = b\\c\r\n", "1: [a] [=] [b] [\\] [c]\n"},
      {"a = b^c\r\n", "1: [a] [=] [b] [^] [c]\n"},
      {"a = b+c\r\n", "1: [a] [=] [b] [+] [c]\n"},
      {"If b<c Then\r\n", "1: [if] [b] [<] [c] [then]\n"},
      {"If b>c Then\r\n", "1: [if] [b] [>] [c] [then]\n"},
      {"If b<=c Then\r\n", "1: [if] [b] [<=] [c] [then]\n"},
      {"If b>=c Then\r\n", "1: [if] [b] [>=] [c] [then]\n"},
      {"If b<>c Then\r\n", "1: [if] [b] [<>] [c] [then]\n"},
      {"f b,c\r\n", "1: [f] [b] [,] [c]\n"},
      {"Print b;c;\r\n", "1: [print] [b] [;] [c] [;]\n"},
      {"x = [Look Raised]\r\n", "1: [x] [=] [[look raised]]\n"},
      {"x = Look.[Look Flat]+1\r\n", "1: [x] [=] [look] [.] [[look flat]] [+] [1]\n"},
  };
  for (const auto& r : rows) EXPECT_EQ(lexdump::Tokens(*Prepared(r.text)), r.tokens) << r.text;
  EXPECT_TRUE(rec.errors.empty());
}

// Only Attribute VB_... and Attribute Name.VB_... lines are directives (not
// compiled); a Type member named Attribute is code and does not move the
// start of the declarations section.
TEST(Tokenizer, OnlyAttributeDirectivesAreLeftOut) {
  RecordingOutside rec;
  auto m = Prepared(
      "Attribute VB_Name = \"m\"\r\nType T\r\n    Attribute As String\r\nEnd Type\r\n"
      "Sub S()\r\nAttribute S.VB_Description = \"d\"\r\nEnd Sub\r\n");
  EXPECT_EQ(lexdump::Tokens(*m), "1: [type] [t]\n2: [attribute] [as] [string]\n3: [end] [type]\n4: [sub] [s] [(] [)]\n"
                                  "5: [end] [sub]\n");
  EXPECT_EQ(m->TokNrBeginnVarBereich, 1);
  EXPECT_TRUE(rec.errors.empty());
}

TEST(Tokenizer, ClosingQuotesAreMarkedNotCompiled) {
  auto m = Prepared("s = \"ab\" & \"\"\r\n");
  const long open1 = 5, close1 = 8, open2 = 12, close2 = 13;
  EXPECT_TRUE(m->PosIsString(open1));
  EXPECT_FALSE(m->PosNotCompile(open1));
  EXPECT_TRUE(m->PosIsString(close1));
  EXPECT_TRUE(m->PosNotCompile(close1));
  EXPECT_FALSE(m->PosNotCompile(open2));
  EXPECT_TRUE(m->PosNotCompile(close2));
  EXPECT_FALSE(m->PosNotCompile(7));  // the literal's own characters
}

TEST(Tokenizer, RunsAgainFromScratchAndIsTimed) {
  auto m = Prepared("x = 1\r\ny = 2\r\n");
  auto first = m->Tokens;
  long starts = gTimerTypAusName.StartCount, stops = gTimerTypAusName.StopCount;
  m->Analyse_Parsen();
  ASSERT_EQ(m->Tokens.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(m->Tokens[i].Start, first[i].Start);
    EXPECT_EQ(m->Tokens[i].Length, first[i].Length);
    EXPECT_EQ(m->Tokens[i].StatementNr, first[i].StatementNr);
  }
  EXPECT_EQ(m->Tokens[0].StatementNr, 0);
  EXPECT_EQ(gTimerTypAusName.StartCount, starts + 1);
  EXPECT_EQ(gTimerTypAusName.StopCount, stops + 1);
}

// --------------------------------------------------- conditional compilation

TEST(CondCompile, CleanLineJoinsContinuationsAndCutsComments) {
  EXPECT_EQ(Get_Clean_VBZeile("x = foo _\r\n    (1, 2 )"), "x = foo(1, 2)");
  EXPECT_EQ(Get_Clean_VBZeile("#if a _\r\n  and b then ' note"), "#if a and b then");
  EXPECT_EQ(Get_Clean_VBZeile("a = b _\r\n   .c( x , y )"), "a = b.c(x, y)");
  // Without a continuation only the leading blanks go.
  EXPECT_EQ(Get_Clean_VBZeile("   x = ( 1 )  "), "x = ( 1 )  ");
  EXPECT_EQ(Get_Clean_VBZeile("   s = \"it's\" ' said"), "s = \"it's\"");
}

TEST(CondCompile, ConstantTableHoldsEveryConstLine) {
  RecordingOutside rec;
  auto m = modtest::FromText(
      "#Const A = 1\r\n#If 0 Then\r\n#Const B = \"x\"\r\n#End If\r\n"
      "' #Const C = 3\r\ns = \"#Const D = 4\"\r\n#Const E\r\n#Const F = 1 = 2\r\n#Const G=3 ' note\r\n");
  m->CondCompile_ModulKonstanten();
  ASSERT_EQ(m->CondConsts.size(), 5u);
  EXPECT_EQ(m->CondConsts[1].Name, "a");
  EXPECT_EQ(m->CondConsts[1].Value, "1");
  EXPECT_EQ(m->CondConsts[2].Name, "b");
  EXPECT_EQ(m->CondConsts[2].Value, "\"x\"");
  // A line without "=": one report, and no constant.
  // The value runs to the end of the line, whatever "=" it holds.
  EXPECT_EQ(m->CondConsts[3].Name, "f");
  EXPECT_EQ(m->CondConsts[3].Value, "1 = 2");
  EXPECT_EQ(m->CondConsts[4].Name, "g");
  EXPECT_EQ(m->CondConsts[4].Value, "3");
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0].trace, "clsModul: CondCompile_ModulKonstanten");
  EXPECT_EQ(rec.errors[0].number, 9);
  EXPECT_NE(rec.errors[0].description.find("\"#Const E\""), std::string::npos) << rec.errors[0].description;
  EXPECT_EQ(rec.errors[0].where.substr(rec.errors[0].where.find(':')), ":7");
}

// A #Const that cannot be run (no value, a value beyond a Double, a word of
// the language as its name, an expression that fails) is said once, at its
// line, whatever number of #If lines the module has, and decides nothing;
// the sound constants around it decide their branches.
TEST(CondCompile, ABadConstIsSaidOnceNotAtEveryIf) {
  ResetCondConsts();
  const struct {
    const char* line;
    long number;
  } cases[] = {
      {"#Const HUGE = 1E+400", 6}, {"#Const HUGE", 9},       {"#Const And = 1", 1002},
      {"#Const HUGE = 1 / 0", 11}, {"#Const HUGE = (1", 1006}, {"#Const HUGE = Len(1)", 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    RecordingOutside rec;
    std::string text = std::string("#Const LEVEL = 2\r\n") + c.line + "\r\n";
    for (int k = 0; k < 50; ++k) text += "#If LEVEL > 1 Then\r\nyes = 1\r\n#Else\r\nno = 1\r\n#End If\r\n";
    auto m = modtest::FromText(text);
    m->CondCompile_Initialisieren();
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(rec.errors[0].number, c.number);
    EXPECT_EQ(rec.errors[0].trace, "clsModul: CondCompile_ModulKonstanten");
    EXPECT_NE(rec.errors[0].description.find(std::string("\"") + c.line + "\""), std::string::npos)
        << rec.errors[0].description;
    EXPECT_EQ(rec.errors[0].where.substr(rec.errors[0].where.find(':')), ":2");
    EXPECT_FALSE(m->PosNotCompile(static_cast<long>(m->ModulText.rfind("yes = 1")) + 1));
    EXPECT_TRUE(m->PosNotCompile(static_cast<long>(m->ModulText.rfind("no = 1")) + 1));
  }
}

// A #Const value is the whole expression after the first "=", as VB reads
// it: an "=" inside it (in brackets or not) is a comparison. Each constant
// is used by an #If of its own module; the table names the branch that
// must be compiled, and no constant may break the #If lines after it.
TEST(CondCompile, ConstValuesWithComparisonsDecideTheirBranch) {
  ResetCondConsts();
  const struct {
    const char* value;
    bool holds;
  } cases[] = {
      {"(VBA7 <> 0)", false},           // VBA7 is not defined here: Empty
      {"(Win64 = 0)", true},            // Empty = 0
      {"(1 = 1)", true},
      {"(1 = 2)", false},
      {"1 = 1", true},                  // no brackets: still a comparison
      {"A Or (B = 2)", true},           // A = 0, B = 2 (defined above it)
      {"A Or (B = 3)", false},
      {"(B = 2) And (A = 0)", true},
      {"Not (B = 2)", false},
      {"(B >= 2) = (A <= 0)", true},
      {"\"x=y\" = \"x=y\"", true},   // "=" inside a string
      {"(B = 2) ' = 5 in a comment", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    RecordingOutside rec;
    auto m = modtest::FromText(std::string("#Const A = 0\r\n#Const B = 2\r\n#Const C = ") + c.value +
                               "\r\n#If C Then\r\nyes = 1\r\n#Else\r\nno = 1\r\n#End If\r\n"
                               "#If Win32 Then\r\nafter = 1\r\n#End If\r\n");
    m->CondCompile_Initialisieren();
    const long yes = static_cast<long>(m->ModulText.find("yes = 1")) + 1;
    const long no = static_cast<long>(m->ModulText.find("no = 1")) + 1;
    const long after = static_cast<long>(m->ModulText.find("after = 1")) + 1;
    EXPECT_EQ(m->PosNotCompile(yes), !c.holds);
    EXPECT_EQ(m->PosNotCompile(no), c.holds);
    EXPECT_FALSE(m->PosNotCompile(after)) << "an #If after the constant";
    for (const auto& e : rec.errors) ADD_FAILURE() << e.trace << ": " << e.description;
  }
}

TEST(CondCompile, ModuleWithoutDirectivesMarksOnlyPositionZero) {
  RecordingOutside rec;
  auto m = modtest::FromText("Option Explicit\r\nDim x As Long\r\n");
  m->CondCompile_Initialisieren();
  EXPECT_TRUE(m->PosNotCompile(0));
  for (long p = 1; p <= static_cast<long>(m->ModulText.size()); ++p) EXPECT_FALSE(m->PosNotCompile(p)) << p;
  EXPECT_EQ(m->CondCompileRanges.size(), 1u);
  // The working tables are emptied, the ranges stay.
  EXPECT_EQ(m->CondConsts.size(), 1u);
  EXPECT_EQ(m->CondCompileParts.size(), 1u);
  EXPECT_TRUE(rec.errors.empty());
}

TEST(CondCompile, FailingConditionsAreReportedAndCountAsFalse) {
  ResetCondConsts();
  RecordingOutside rec;
  auto m = modtest::FromText("#If 1 + Then\r\na = 1\r\n#End If\r\n#If B\r\nb = 2\r\n#End If\r\nc = 3\r\n");
  m->SetModulName("Form1");
  m->ModulTyp = "form";
  m->CondCompile_Initialisieren();
  EXPECT_EQ(lexdump::NotCompiledLines(*m),
            "X |#If 1 + Then\nX |a = 1\nX |#End If\nX |#If B\nX |b = 2\nX |#End If\n. |c = 3\n"
            "position 0: not compiled\n");
  ASSERT_EQ(rec.errors.size(), 2u);
  EXPECT_EQ(rec.errors[0].trace,
            "modMain: IF_is_TRUE   (check conditional compile expression \"1 +\" in form Form1)");
  EXPECT_EQ(rec.errors[0].number, 1002);
  // "#If B" has no " Then" to cut: the condition cannot be taken out.
  EXPECT_EQ(rec.errors[1].trace, "clsModul: CondCompile_IFs_lesen");
  EXPECT_EQ(rec.errors[1].number, 5);
}

// A condition nested deeper than the evaluator goes (here 100,000
// brackets) is reported once and its part is not compiled; the module is
// read on.
TEST(CondCompile, TooDeepConditionIsReportedAndFalse) {
  ResetCondConsts();
  RecordingOutside rec;
  const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
  auto m = modtest::FromText("#If " + deep + " Then\r\na = 1\r\n#Else\r\nb = 2\r\n#End If\r\n");
  m->CondCompile_Initialisieren();
  const std::string lines = lexdump::NotCompiledLines(*m);
  EXPECT_EQ(lines.substr(lines.find('\n') + 1), "X |a = 1\nX |#Else\n. |b = 2\nX |#End If\nposition 0: not compiled\n");
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0].number, 28);
}

TEST(CondCompile, CountsGoBeyondSixteenBits) {
  ResetCondConsts();
  RecordingOutside rec;
  std::string text;
  const int chains = 20000;  // 40000 parts, 20000 ranges
  for (int i = 0; i < chains; ++i) text += "#If Win16 Then\r\nx = 1\r\n#End If\r\n";
  text += "y = 2\r\n";
  auto m = modtest::FromText(text);
  m->CondCompile_Initialisieren();
  EXPECT_EQ(m->CondCompileRanges.size(), static_cast<std::size_t>(chains) + 1);
  const long lastBody = static_cast<long>(m->ModulText.rfind("x = 1")) + 1;
  EXPECT_TRUE(m->PosNotCompile(lastBody));
  EXPECT_FALSE(m->PosNotCompile(static_cast<long>(m->ModulText.rfind("y = 2")) + 1));
  EXPECT_TRUE(rec.errors.empty());
}

// Nesting levels are not cut to sixteen bits. A chain left without its
// "#End If" encloses nothing, so the chains nested in it keep their own
// state however deep they go; had the level of the 32,768th wrapped round
// below the first, that one would have passed for the missing partner and
// switched the chains before it off.
TEST(CondCompile, NestingGoesBeyondSixteenBits) {
  ResetCondConsts();
  RecordingOutside rec;
  const int nested = 32767;  // levels 2 .. 32,768
  std::string text = "#If Win16 Then\r\n";
  for (int i = 0; i < nested; ++i) text += "#If Win32 Then\r\n";
  text += "y = 1\r\n";
  for (int i = 0; i < nested; ++i) text += "#End If\r\n";
  text += "z = 2\r\n";
  auto m = modtest::FromText(text);
  m->CondCompile_Initialisieren();
  EXPECT_TRUE(m->PosNotCompile(1));
  EXPECT_FALSE(m->PosNotCompile(static_cast<long>(m->ModulText.find("y = 1")) + 1));
  EXPECT_FALSE(m->PosNotCompile(static_cast<long>(m->ModulText.find("z = 2")) + 1));
  EXPECT_TRUE(rec.errors.empty());
}

// Deep nesting settles in steps linear in the parts: a chain's own parts
// are reached over the parts nested in it, and a part switched off with all
// it encloses is not walked again for each part inside it. Eight times the
// depth takes at most eight times the steps (some 64 times when every chain
// walked the parts nested in it). zvbench --walks times the same inputs.
TEST(CondCompile, DeepNestingSettlesInLinearSteps) {
  ResetCondConsts();
  RecordingOutside rec;
  for (const zvbench::walks::NestingShape& shape : zvbench::walks::NestingShapes()) {
    SCOPED_TRACE(shape.name);
    auto settle = [&](int nested) {
      auto m = modtest::FromText(zvbench::walks::NestedIfs(shape, nested));
      const std::uint64_t before = walksteps::Count(walksteps::kCondCompile);
      m->CondCompile_Initialisieren();
      const std::uint64_t steps = walksteps::Count(walksteps::kCondCompile) - before;
      EXPECT_TRUE(m->PosNotCompile(1));
      EXPECT_EQ(m->PosNotCompile(static_cast<long>(m->ModulText.find("y = 1")) + 1), !shape.innerCompiled);
      EXPECT_FALSE(m->PosNotCompile(static_cast<long>(m->ModulText.find("z = 2")) + 1));
      return steps;
    };
    const std::uint64_t small = settle(2500);
    const std::uint64_t large = settle(20000);
    EXPECT_GE(small, 2u * 2500) << "every part is counted";
    EXPECT_LE(large, 8 * small) << "depth 2,500: " << small << " steps, depth 20,000: " << large;
  }
  EXPECT_TRUE(rec.errors.empty());
}

// Every #Const line is run once for all the #If lines of the module, not
// once for each: n constants and n #If lines cost steps in proportion to
// n, and each #If is decided by its own constant.
TEST(CondCompile, EachConstantIsRunOnceForAllTheIfLines) {
  ResetCondConsts();
  RecordingOutside rec;
  auto run = [&](int n) {
    SCOPED_TRACE(n);
    auto m = modtest::FromText(zvbench::walks::ConstsAndIfs(n));
    const std::uint64_t before = walksteps::Count(walksteps::kCondEval);
    m->CondCompile_Initialisieren();
    const std::uint64_t steps = walksteps::Count(walksteps::kCondEval) - before;
    for (int k : {0, 1, n / 2, n / 2 + 1, n - 2, n - 1}) {
      const long at = static_cast<long>(m->ModulText.find("\nx" + std::to_string(k) + " = 1")) + 2;
      EXPECT_EQ(m->PosNotCompile(at), k % 2 == 0) << "x" << k;
    }
    return steps;
  };
  const std::uint64_t small = run(500);
  const std::uint64_t large = run(2000);
  EXPECT_GE(small, 3u * 500) << "each constant run twice, each condition once";
  EXPECT_LE(large, 5 * small) << "500 lines each: " << small << " steps, 2,000 each: " << large;
  EXPECT_TRUE(rec.errors.empty());
}

// A condition that cannot be judged (or cut out of its line) is reported at
// its own line and in the procedure that holds it, as every other error
// names its place: faulty conditions alike at four places are four
// reports, each findable, not one error that came four times.
TEST(CondCompile, AFaultyConditionIsReportedAtItsLineAndProcedure) {
  ResetCondConsts();
  RecordingOutside rec;
  const std::string text =
      "Option Explicit\r\n"                      // 1
      "#If Len(1) Then\r\n"                      // 2: the declarations
      "#End If\r\n"                              // 3
      "Private Sub Form_Load()\r\n"              // 4
      "  #If Len(1) Then\r\n"                    // 5
      "  #End If\r\n"                            // 6
      "End Sub\r\n"                              // 7
      "Public Property Get Total() As Long\r\n"  // 8
      "#If Len(1) Then\r\n"                      // 9
      "#End If\r\n"                              // 10
      "End Property\r\n"                         // 11
      "Friend Static Function _\r\n"             // 12
      "    Twice(x)\r\n"                         // 13
      "#If x Then\r\n"                           // 14: sound
      "#ElseIf Len(1) Then\r\n"                  // 15
      "#End If\r\n"                              // 16
      "End Function\r\n"                         // 17
      "Sub Last()\r\n"                           // 18
      "#If B\r\n"                                // 19: no " Then" to cut
      "#End If\r\n"                              // 20
      "End Sub\r\n";                             // 21
  auto m = zvbench::walks::UnreadModule(text);
  m->FullPath = "/p/Form1.frm";
  m->SetModulName("Form1");
  m->ModulTyp = "form";
  {
    const ErrorPlace module(m->FullPath, m->ModulTextOrg);  // as the loader has it
    const ErrorRun run;
    m->Modul_Aufbau_Lesen();
    EXPECT_EQ(run.HeldBack(), 0);
  }
  const std::vector<std::string> where = {"/p/Form1.frm:2", "/p/Form1.frm:5 (Form_Load)", "/p/Form1.frm:9 (Total)",
                                          "/p/Form1.frm:15 (Twice)", "/p/Form1.frm:19 (Last)"};
  ASSERT_EQ(rec.errors.size(), where.size());
  for (std::size_t i = 0; i < where.size(); ++i) {
    EXPECT_EQ(rec.errors[i].trace, i < 4 ? "modMain: IF_is_TRUE   (check conditional compile expression \"len(1)\" in form Form1)"
                                         : "clsModul: CondCompile_IFs_lesen");
    EXPECT_EQ(rec.errors[i].where, where[i]);
    const std::string tail = "\r\n->> " + where[i];
    EXPECT_EQ(rec.errors[i].message.substr(rec.errors[i].message.size() - tail.size()), tail);
  }
}

TEST(CondCompile, DeleteRemovesOneRange) {
  RecordingOutside rec;
  auto m = modtest::FromText("#If Win16 Then\r\n#End If\r\n#If Win32 Then\r\n#End If\r\n");
  m->CondCompile_Initialisieren();
  ASSERT_EQ(m->CondCompileRanges.size(), 4u);  // {0,0}, first chain, #If Win32, its #End If
  const CondCompileRange last = m->CondCompileRanges[3];
  m->CondCompile_Delete(2);
  ASSERT_EQ(m->CondCompileRanges.size(), 3u);
  EXPECT_EQ(m->CondCompileRanges[2].Start, last.Start);
  EXPECT_TRUE(rec.errors.empty());
  m->CondCompile_Delete(7);
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0].trace, "clsModul: CondCompile_Delete");
}

// ------------------------------------------------------------ long lines

// The pre-pass reads each logical line once, however many candidates of
// its scans the line holds: a line of "#" (each a possible directive), of
// apostrophes or of " rem" (each a possible comment start; inside a
// literal none starts one), of "#const" or of "attribute" words. A binary
// file or one whose line ends were lost is such a module. Four times the
// line costs four times the steps, not sixteen, and the flags are those
// each scan gives the line.
TEST(Prepass, ALongLineIsReadInLinearSteps) {
  ResetCondConsts();
  const struct {
    const char* name;
    const char* unit;
    bool inLiteral;
    char mid;  // the flag in the middle of the line: c comment, x not compiled, s string, . code
  } rows[] = {
      {"#", "#", false, '.'},
      {"apostrophes", "'", false, 'c'},
      {"apostrophes in a literal", "'", true, 's'},
      {"rem", " rem", false, 'c'},
      {"rem in a literal", " rem", true, 's'},
      {"#const", "#const", false, 'x'},
      {"attribute", "attribute ", false, '.'},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto read = [&](int count) {
      RecordingOutside rec;
      std::string text = zvbench::walks::LongLine(row.unit, count);
      if (row.inLiteral) text.insert(text.find("\r\n") + 2, "s = \"");
      auto m = zvbench::walks::UnreadModule(text);
      const std::uint64_t before = walksteps::Count(walksteps::kLines);
      m->Modul_Aufbau_Lesen();
      const std::uint64_t steps = walksteps::Count(walksteps::kLines) - before;
      const std::size_t first = text.find("\r\n") + 2, last = text.find("\r\n", first);
      const long mid = static_cast<long>((first + last) / 2) + 1;
      const char flag = m->PosIsComment(mid) ? 'c' : m->PosNotCompile(mid) ? 'x' : m->PosIsString(mid) ? 's' : '.';
      EXPECT_EQ(flag, row.mid);
      EXPECT_FALSE(m->PosNotCode(static_cast<long>(text.rfind("x = 1")) + 1));
      // A #Const line without "=" is said once, not once for every "#const" on it.
      EXPECT_EQ(rec.errors.size(), row.mid == 'x' ? 1u : 0u);
      return steps;
    };
    const std::uint64_t small = read(4000);
    const std::uint64_t large = read(16000);
    EXPECT_GE(small, 4000u) << "every character of the line is counted";
    EXPECT_LE(large, 5 * small) << "4,000 times: " << small << " steps, 16,000 times: " << large;
  }
}

// ---------------------------------------------------------- section starts

TEST(Sections, FirstProcedureHeader) {
  struct Row {
    const char* text;
    const char* word;  // expected first token of the procedure section
    long tokenNr;
  } rows[] = {
      {"Sub Main()\r\n", "sub", 1},
      {"Dim x\r\nPublic Static Function F()\r\n", "public", 3},
      {"Friend Property Get P()\r\n", "friend", 1},
      {"Static Sub S()\r\n", "static", 1},
      {"x = 1: Private Static Sub S()\r\n", "private", 4},
      {"Private Declare Sub X Lib \"k\" ()\r\nEnd Sub\r\nExit Function\r\nPublic Function F()\r\n", "public", 13},
      {"Private Enum E\r\n Sub = 1\r\nEnd Enum\r\nSub Main()\r\n", "sub", 9},
      {"Type T\r\n Function As Long\r\nEnd Type\r\nFunction F()\r\n", "function", 8},
  };
  for (const Row& r : rows) {
    auto m = Prepared(r.text);
    EXPECT_EQ(m->TokNrBeginnProcBereich, r.tokenNr) << r.text;
    EXPECT_EQ(lexdump::TokenText(*m, m->TokNrBeginnProcBereich), r.word) << r.text;
    EXPECT_EQ(m->BeginnProcBereich, m->Tokens[static_cast<std::size_t>(r.tokenNr)].Start) << r.text;
  }
}

TEST(Sections, NoProcedureAndNoTokens) {
  // A bracket left open hides the header after it.
  auto open = Prepared("Dim a(\r\nSub Main()\r\n");
  EXPECT_EQ(open->TokNrBeginnProcBereich, static_cast<long>(open->Tokens.size()) - 1);
  EXPECT_EQ(open->BeginnProcBereich, static_cast<long>(open->ModulText.size()));
  // Only comments: no tokens at all.
  auto none = Prepared("' nothing\r\n");
  EXPECT_EQ(none->Tokens.size(), 1u);
  EXPECT_EQ(none->TokNrBeginnProcBereich, 0);
  EXPECT_EQ(none->BeginnProcBereich, static_cast<long>(none->ModulText.size()));
  EXPECT_EQ(none->TokNrBeginnVarBereich, 1);
  EXPECT_EQ(none->BeginnVarBereich, 1);
}

// ------------------------------------------------------------------ pre-pass

TEST(Prepass, SizesFlagsAndCountsLinesOnlyWithALineEnd) {
  RecordingOutside rec;
  auto m = Prepared("Dim x\r\n' note\r\n\r\n");
  EXPECT_EQ(m->ModulTextLen, static_cast<long>(m->ModulText.size()));
  EXPECT_EQ(m->CharFlag.size(), m->ModulText.size() + 1);
  EXPECT_EQ(m->AnzLineCode, 1);
  EXPECT_EQ(m->AnzLineComment, 1);
  EXPECT_EQ(m->AnzLineBlank, 1);
  // No line end after the first character: no line counts.
  auto bare = Prepared("Dim x");
  EXPECT_EQ(bare->AnzLineCode + bare->AnzLineComment + bare->AnzLineBlank, 0);
  EXPECT_TRUE(rec.errors.empty());
}

}  // namespace
