#include "core/ifeval.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "support/fakes.h"

namespace {

using condeval::clsCondScript;
using condeval::Value;
using condeval::VType;

// Restores the global constant table after a test that extends it.
struct GlobalConstsGuard {
  GlobalConstsGuard() { ResetCondConsts(); }
  ~GlobalConstsGuard() { ResetCondConsts(); }
};

struct Case {
  const char* condition;
  bool expected;
  long error;  // number of the one report expected, 0 for none
};

// Module constants used by the table: n = 1 (a number), s = "1" (a text),
// version = 3, half = 0.5, name = "abc", t = "true".
std::vector<CondConst> ModuleConsts() {
  return {{}, {"n", "1"}, {"s", "\"1\""}, {"version", "3"}, {"half", "0.5"},
          {"name", "\"abc\""}, {"t", "\"true\""}};
}

TEST(IfEval, TableOfConditions) {
  GlobalConstsGuard guard;
  const Case cases[] = {
      // the built-in constants and names defined nowhere
      {"win32", true, 0},
      {"win16", false, 0},
      {"not win32", false, 0},
      {"not win16", true, 0},
      {"undefinedname", false, 0},
      {"not undefinedname", true, 0},  // Not Empty is -1
      {"win32 and win16", false, 0},
      {"win32 or win16", true, 0},
      {"win32 xor win32", false, 0},
      {"win16 eqv win16", true, 0},
      {"win32 imp win16", false, 0},
      {"win16 imp win32", true, 0},
      // numbers decide by value, whatever the locale would write
      {"1", true, 0},
      {"0", false, 0},
      {"2.5", true, 0},
      {"0.5", true, 0},
      {"half", true, 0},
      {"-0.0", false, 0},
      {"1e-300", true, 0},
      // texts decide by the text rule
      {"\"abc\"", false, 0},
      {"name", false, 0},
      {"\"true\"", true, 0},
      {"t", true, 0},
      {"\"wahr\"", true, 0},
      {"\"falsch\"", false, 0},
      {"\"2.5x\"", true, 0},
      {"\" 7\"", true, 0},
      {"\"0.0\"", false, 0},
      {"\"\"", false, 0},
      // arithmetic and precedence
      {"1 + 2 * 3 = 7", true, 0},
      {"(1 + 2) * 3 = 9", true, 0},
      {"10 - 4 - 3 = 3", true, 0},
      {"2 ^ 3 ^ 2 = 64", true, 0},
      {"-2 ^ 2 = -4", true, 0},
      {"2 ^ -1 = 0.5", true, 0},
      {"7 \\ 2 = 3", true, 0},
      {"2.5 \\ 1 = 2", true, 0},  // halves round to even
      {"3.5 \\ 1 = 4", true, 0},
      {"7 mod 3 = 1", true, 0},
      {"-7 mod 3 = -1", true, 0},
      {"2 * 3 mod 4 = 2", true, 0},
      {"1 / 4 = 0.25", true, 0},
      {"1 + 2 & 3 = 33", true, 0},
      {"\"a\" & 1 = \"a1\"", true, 0},
      {"not 1 = 2", true, 0},  // Not binds looser than =
      {"1 + not 0 = 0", true, 0},
      {"true = -1", true, 0},
      {"true + true = -2", true, 0},
      {"&hff = 255", true, 0},
      {"&hffff = -1", true, 0},
      {"&h10000 = 65536", true, 0},
      {"&o17 = 15", true, 0},
      {"32767 + 1 = 32768", true, 0},  // Integer overflow widens
      {"6 and 3", true, 0},            // bitwise: 2
      {"4 and 3", false, 0},           // bitwise: 0
      // comparisons and coercions
      {"version > 2", true, 0},
      {"version >= 3 and version <= 3", true, 0},
      {"version <> 3", false, 0},
      {"undefinedname = 0", true, 0},
      {"undefinedname = \"\"", true, 0},
      {"undefinedname + 1 = 1", true, 0},
      {"undefinedname & \"a\" = \"a\"", true, 0},
      {"s = 1", true, 0},    // text variable meets a number literal: numbers
      {"n = \"1\"", true, 0},  // number variable meets a text literal: texts
      {"s = n", false, 0},   // two variables: a number is below any text
      {"s > n", true, 0},
      {"\"1\" = 1", true, 0},
      {"\"b\" > \"a\"", true, 0},
      {"\"B\" = \"b\"", false, 0},
      // Null
      {"null and false", false, 0},
      {"null or true", true, 0},
      {"null", false, 94},
      {"null = 1", false, 94},
      // failures: one report each, answer False
      {"win32 and", false, 1002},
      {"", false, 1002},
      {"(win32", false, 1006},
      {"1 2", false, 1025},
      {"win32 then", false, 1025},
      {"\"abc", false, 1033},
      {"#1/1/2000#", false, 1032},
      {"1 / 0", false, 11},
      {"0 / 0", false, 6},
      {"1 \\ 0", false, 11},
      {"\"a\" + 1", false, 13},
      {"foo(1)", false, 13},
      {"a.b", false, 424},
      {"(-8) ^ 0.5", false, 5},
  };
  for (const Case& c : cases) {
    RecordingOutside rec;
    bool got = IF_is_TRUE("module", "Modul1", c.condition, ModuleConsts());
    EXPECT_EQ(got, c.expected) << c.condition;
    if (c.error == 0) {
      EXPECT_TRUE(rec.errors.empty()) << c.condition << ": " << (rec.errors.empty() ? "" : rec.errors[0].message);
    } else {
      ASSERT_EQ(rec.errors.size(), 1u) << c.condition;
      EXPECT_EQ(rec.errors[0].number, c.error) << c.condition;
    }
  }
}

TEST(IfEval, SyntaxErrorReportsTraceWithConditionAndModule) {
  GlobalConstsGuard guard;
  RecordingOutside rec;
  EXPECT_FALSE(IF_is_TRUE("form", "Form1", "win32 and and", {{}}));
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0].trace,
            "modMain: IF_is_TRUE   (check conditional compile expression \"win32 and and\" in form Form1)");
  EXPECT_EQ(rec.errors[0].number, 1002);
}

// Nesting is capped: thousands of "(", Not or signs on one line are
// reported as not understood and taken as false instead of exhausting the
// stack; nesting up to the cap still evaluates.
TEST(IfEval, DeepNestingIsReportedNotRecursedInto) {
  GlobalConstsGuard guard;
  auto repeat = [](const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  struct Deep {
    std::string condition;
    bool expected;
    long error;
  };
  const std::vector<Deep> cases = {
      {repeat("(", 100000) + "1" + repeat(")", 100000), false, 28},
      {repeat("not ", 100000) + "win32", false, 28},
      {repeat("-", 100000) + "1", false, 28},
      {"2 ^ " + repeat("-", 5000) + "1", false, 28},
      {"f(" + repeat("f(", 5000) + "1" + repeat(")", 5001), false, 28},
      {repeat("(", 200) + "win32" + repeat(")", 200), true, 0},
      {repeat("not ", 200) + "win32", true, 0},
      {repeat("- ", 201) + "1", true, 0},
  };
  for (const Deep& c : cases) {
    RecordingOutside rec;
    EXPECT_EQ(IF_is_TRUE("module", "M", c.condition, {{}}), c.expected) << c.condition.substr(0, 20);
    if (c.error == 0) {
      EXPECT_TRUE(rec.errors.empty()) << c.condition.substr(0, 20);
    } else {
      ASSERT_EQ(rec.errors.size(), 1u) << c.condition.substr(0, 20);
      EXPECT_EQ(rec.errors[0].number, c.error);
    }
  }
  // A #Const value is read by the same engine.
  RecordingOutside rec;
  std::vector<CondConst> module{{}, {"deep", repeat("(", 5000) + "1" + repeat(")", 5000)}};
  EXPECT_FALSE(IF_is_TRUE("module", "M", "deep", module));
  EXPECT_EQ(rec.errors.size(), 1u);
}

TEST(IfEval, ProjectConstantsRunAfterModuleConstants) {
  GlobalConstsGuard guard;
  RecordingOutside rec;
  gCondConsts.push_back({"debugmode", "0"});
  std::vector<CondConst> module{{}, {"debugmode", "1"}, {"other", "1"}};
  EXPECT_FALSE(IF_is_TRUE("module", "M", "debugmode", module));  // the project's 0 wins
  EXPECT_TRUE(IF_is_TRUE("module", "M", "other", module));
  // A module constant is set before the built-in ones exist: it sees Empty.
  std::vector<CondConst> early{{}, {"mine", "win32"}};
  EXPECT_FALSE(IF_is_TRUE("module", "M", "mine", early));
  // The options window may rewrite the built-in values.
  ResetCondConsts("0", "-1");
  EXPECT_FALSE(IF_is_TRUE("module", "M", "win32", {{}}));
  EXPECT_TRUE(IF_is_TRUE("module", "M", "win16", {{}}));
  EXPECT_TRUE(rec.errors.empty());
}

TEST(IfEval, FailedDefinitionLeavesOnlyThatConstantUndefined) {
  GlobalConstsGuard guard;
  RecordingOutside rec;
  std::vector<CondConst> module{{}, {"a", ""}, {"b", "1"}, {"c", "1 +"}, {"d", "b + 1"}};
  EXPECT_TRUE(IF_is_TRUE("class", "Klasse", "d = 2 and not a and not c", module));
  ASSERT_EQ(rec.errors.size(), 2u);
  for (const auto& e : rec.errors) {
    EXPECT_EQ(e.number, 1002);
    EXPECT_EQ(e.trace,
              "modMain: IF_is_TRUE   (check conditional compile expression \"d = 2 and not a and not c\" in class Klasse)");
  }
}

TEST(IfEval, EngineKeepsVariablesUntilReset) {
  clsCondScript sc;
  sc.AddCode("x=1:y=x+1");
  sc.AddCode("[my name]=\"v\"");
  ASSERT_NE(sc.Variable("Y"), nullptr);
  EXPECT_EQ(sc.Variable("y")->type, VType::Integer);
  EXPECT_EQ(sc.Variable("y")->i, 2);
  EXPECT_EQ(condeval::ToText(sc.Eval("[my name] & x")), "v1");
  // A syntax error anywhere runs nothing of the text.
  EXPECT_THROW(sc.AddCode("z=1:w="), VbError);
  EXPECT_EQ(sc.Variable("z"), nullptr);
  sc.Reset();
  EXPECT_EQ(sc.Variable("x"), nullptr);
  EXPECT_EQ(sc.Eval("x").type, VType::Empty);
}

TEST(IfEval, ValueTypesAndTexts) {
  clsCondScript sc;
  struct {
    const char* expr;
    VType type;
    const char* text;
  } rows[] = {
      {"32767", VType::Integer, "32767"},
      {"32768", VType::Long, "32768"},
      {"2147483648", VType::Double, "2147483648"},
      {"0.5", VType::Double, "0.5"},
      {"1 / 3", VType::Double, "0.333333333333333"},
      {"1e20", VType::Double, "1E+20"},
      {"true", VType::Boolean, "True"},
      {"not true", VType::Boolean, "False"},
      {"1 = 1", VType::Boolean, "True"},
      {"\"x\"\"y\"", VType::String, "x\"y"},
      {"empty", VType::Empty, ""},
      {"2 ^ 2", VType::Double, "4"},
      {"true and 3", VType::Integer, "3"},
      {"\"true\" or \"false\"", VType::Boolean, "True"},
      {"-32768 - 1", VType::Long, "-32769"},
      {"2147483647 + 1", VType::Double, "2147483648"},
  };
  for (const auto& r : rows) {
    Value v = sc.Eval(r.expr);
    EXPECT_EQ(v.type, r.type) << r.expr;
    EXPECT_EQ(condeval::ToText(v), r.text) << r.expr;
  }
}

TEST(IfEval, LeadingNumberOfTexts) {
  EXPECT_EQ(condeval::LeadingNumber("  12abc"), 12);
  EXPECT_EQ(condeval::LeadingNumber("-1.5e2x"), -150);
  EXPECT_EQ(condeval::LeadingNumber(".5"), 0.5);
  EXPECT_EQ(condeval::LeadingNumber("1e"), 1);
  EXPECT_EQ(condeval::LeadingNumber("abc"), 0);
  EXPECT_EQ(condeval::LeadingNumber("-"), 0);
  EXPECT_EQ(condeval::LeadingNumber("nan"), 0);
  EXPECT_EQ(condeval::LeadingNumber("inf"), 0);
}

}  // namespace

#include <clocale>

namespace {

// Under a locale whose decimal sign is a comma, numbers still decide by value.
TEST(IfEval, NumbersIgnoreTheLocale) {
  const char* saved = std::setlocale(LC_ALL, nullptr);
  std::string keep = saved ? saved : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE"))
    GTEST_SKIP() << "no German locale installed";
  ResetCondConsts();
  RecordingOutside rec;
  bool half = IF_is_TRUE("module", "M", "0.5", {{}});
  std::string text = condeval::ToText(clsCondScript().Eval("1 / 4"));
  std::setlocale(LC_ALL, keep.c_str());
  EXPECT_TRUE(half);
  EXPECT_EQ(text, "0.25");
  EXPECT_TRUE(rec.errors.empty());
}

}  // namespace
