#include "core/clsStatement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/helpers.h"
#include "core/outside.h"
#include "core/walk_steps.h"
#include "modul_testing.h"
#include "support/fakes.h"

namespace {

using modtest::FromText;
using modtest::PosOf;

std::vector<std::string> Parts(const clsStatement& st) {
  std::vector<std::string> r;
  for (long i = 1; i <= st.SplitCount(); ++i) r.push_back(st.SplitStr(i));
  return r;
}

std::vector<long> PartPositions(const clsStatement& st) {
  std::vector<long> r;
  for (long i = 1; i <= st.SplitCount(); ++i) r.push_back(st.SplitPos(i));
  return r;
}

using Strings = std::vector<std::string>;
using Longs = std::vector<long>;

TEST(Statement, StatementsAndPartsAroundAPosition) {
  struct Case {
    const char* text;
    const char* at;  // the position: first character of this text
    int nth;
    const char* statement;
    long statementPos;
    Strings parts;
    Longs partPos;
    long splitNr;
  } cases[] = {
      // statements of one line, separated by " then " and ": "
      {"If a Then b = 1: c = 2\r\n", "a", 1, "if a", 1, {"if", "a"}, {1, 4}, 2},
      {"If a Then b = 1: c = 2\r\n", "b", 1, "b = 1", 11, {"b", "=", "1"}, {1, 3, 5}, 1},
      {"If a Then b = 1: c = 2\r\n", "2", 1, "c = 2", 18, {"c", "=", "2"}, {1, 3, 5}, 3},
      // separators inside a literal separate nothing; the comment is cut
      {"MsgBox \"a: b then c\": y = 1 ' it's\r\n", "msgbox", 1, "msgbox \"a: b then c\"", 1,
       {"msgbox", "\"a: b then c\""}, {1, 8}, 1},
      {"MsgBox \"a: b then c\": y = 1 ' it's\r\n", "y", 1, "y = 1", 23, {"y", "=", "1"}, {1, 3, 5}, 1},
      // an apostrophe inside a literal starts no comment
      {"x = \"it's\": y = 2\r\n", "it", 1, "x = \"it's\"", 1, {"x", "=", "\"it's\""}, {1, 3, 5}, 3},
      // ":=" splits at its "=", the ":" stays with the name
      {"foo a:=1\r\n", "1", 1, "foo a:=1", 1, {"foo", "a:", "1"}, {1, 5, 8}, 3},
      // blanks inside brackets do not split
      {"f (x, y)\r\n", "y", 1, "f (x, y)", 1, {"f", "(x, y)"}, {1, 3}, 2},
      // a dotted expression broken after its "." stays one part
      {"Call obj. _\r\n    method(1)\r\n", "method", 1, "call obj.        method(1)", 1,
       {"call", "obj.        method(1)"}, {1, 6}, 2},
      // broken before an operator it splits there
      {"x = a _\r\n    + b\r\n", "b", 1, "x = a        + b", 1, {"x", "=", "a", "+", "b"}, {1, 3, 5, 14, 16}, 5},
      // leading blanks are not part of the statement
      {"    Dim s As String\r\n", "s", 1, "dim s as string", 5, {"dim", "s", "as", "string"}, {1, 5, 7, 10}, 2},
      // a literal may hold any character, the one with code 174 too
      {"x = \"a\xAE" "b c\"\r\n", "x", 1, "x = \"a\xAE" "b c\"", 1, {"x", "=", "\"a\xAE" "b c\""}, {1, 3, 5}, 1},
  };
  RecordingOutside rec;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " @ " + c.at);
    auto m = FromText(c.text);
    long pos = PosOf(*m, c.at, c.nth);
    ASSERT_GT(pos, 0);
    clsStatement st;
    st.MyModule = m.get();
    st.Initialisieren(pos);
    EXPECT_FALSE(st.NoContent());
    EXPECT_EQ(st.Statement(), c.statement);
    EXPECT_EQ(st.StatementPos(), c.statementPos);
    EXPECT_EQ(st.StatementLen(), static_cast<long>(std::string(c.statement).size()));
    EXPECT_EQ(Parts(st), c.parts);
    EXPECT_EQ(PartPositions(st), c.partPos);
    EXPECT_EQ(st.SplitNr(), c.splitNr);
    // the part maps back to the module text (continuations read as blanks)
    long n = st.SplitNr();
    std::string joined = m->ModulText;
    for (std::size_t at = joined.find("_\r\n"); at != std::string::npos; at = joined.find("_\r\n", at))
      joined.replace(at, 3, "   ");
    EXPECT_EQ(joined.substr(static_cast<std::size_t>(st.StatementPos() + st.SplitPos(n) - 2),
                                  static_cast<std::size_t>(st.SplitLen(n))),
              st.SplitStr(n));
    EXPECT_EQ(st.PosInSplit(), pos - (st.StatementPos() + st.Split_Pos() - 1) + 1);
  }
  EXPECT_TRUE(rec.errors.empty());
}

TEST(Statement, LinesWithoutCodeAndPositionsOnSeparators) {
  RecordingOutside rec;
  auto m = FromText("  ' note\r\na = 1\r\n");
  clsStatement st;
  st.MyModule = m.get();
  st.Initialisieren(4);
  EXPECT_TRUE(st.NoContent());
  EXPECT_EQ(st.Statement(), "");
  EXPECT_EQ(st.SplitNr(), 0);
  EXPECT_EQ(st.SplitCount(), 0);
  EXPECT_EQ(st.LineText(), "  ' note");

  clsStatement onBlank;
  onBlank.MyModule = m.get();
  onBlank.Initialisieren(PosOf(*m, "a") + 1);  // the blank after "a"
  EXPECT_FALSE(onBlank.NoContent());
  EXPECT_EQ(onBlank.SplitCount(), 3);
  EXPECT_EQ(onBlank.SplitNr(), 0);
  // An earlier part number stays when the position is on a separator.
  onBlank.Initialisieren(PosOf(*m, "1"));
  EXPECT_EQ(onBlank.SplitNr(), 3);
  onBlank.Initialisieren(PosOf(*m, "a") + 1);
  EXPECT_EQ(onBlank.SplitNr(), 3);
  EXPECT_THROW(onBlank.SplitStr(4), VbError);
  EXPECT_TRUE(rec.errors.empty());
}

TEST(Statement, BlankRunsThatDoNotSeparate) {
  struct Case {
    const char* left;
    const char* right;
    bool joined;
  } cases[] = {
      {"obj.", "m", true},   {"f(", "x", true},      {"a", ")", true},    {"a", ".", true},
      {"a", "(", true},      {"and", "(", false},    {" or ", ".", false}, {"=", ".", false},
      {"<>", "(", false},    {"\"x\"", ".", false},  {"a", "b", false},   {"a", "+", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(clsStatement::BlankNoBlank(c.left, c.right), c.joined) << c.left << "|" << c.right;
  long newPos = 0;
  EXPECT_FALSE(clsStatement::BlankNoBlanks("ab .c", 3, newPos));  // a single blank
  EXPECT_TRUE(clsStatement::BlankNoBlanks("ab.   c", 6, newPos));
  EXPECT_EQ(newPos, 4);
  EXPECT_FALSE(clsStatement::BlankNoBlanks("ab   +c", 5, newPos));
}

TEST(Statement, DottedExpressionWithItsParents) {
  struct Case {
    const char* text;
    const char* word;
    const char* expression;
    const char* startsAt;  // ParentStartPos: the first character of this text
  } cases[] = {
      {"x = frm.txtName.Text\r\n", "txtname", "frm.txtname", "frm"},
      {"x = frm.txtName.Text\r\n", "text", "frm.txtname.text", "frm"},
      {"Call foo(a.b, c)\r\n", "b", "a.b", "a.b"},
      {"Call foo(bar(k.m), c)\r\n", "m", "k.m", "k.m"},
      {"x = -a.b\r\n", "b", "a.b", "-a"},
      {"x = #a.b\r\n", "b", "a.b", "#a"},
      {"Set x = obj. _\r\n   child.item\r\n", "item", "obj.       child.item", "obj"},
      {"x = y + a.b\r\n", "b", "a.b", "a.b"},
  };
  RecordingOutside rec;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.word);
    auto m = FromText(c.text);
    long p = m->ModulText.rfind(c.word) + 1;
    clsStatement st;
    st.MyModule = m.get();
    st.Initialisieren(p);
    std::string expr = st.Get_Prop_With_Parents(st.PosInSplit() + static_cast<long>(std::string(c.word).size()) - 1);
    EXPECT_EQ(expr, c.expression);
    EXPECT_EQ(st.ParentStartPos(), PosOf(*m, c.startsAt));
  }
  EXPECT_TRUE(rec.errors.empty());
}

// The search as it was first written: every bracket level searches, counts
// and copies the text again (quadratic in the depth). Kept as the reference
// the indexed search must agree with.
std::string ReferencePropWithParents(const std::string& text, long pos, long& first) {
  auto mid = [](const std::string& s, long start, long count) {
    if (start < 1) start = 1;
    if (count <= 0 || static_cast<std::size_t>(start - 1) >= s.size()) return std::string();
    return s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
  };
  std::string s = text;
  long e = pos;
  long offset = 0;
  while (PositionInKlammer(s, e)) {
    long start = 0, endPos = 0;
    std::string inner = Get_KlammerInhalt(s, e, start, endPos);
    if (start <= 1 && inner.size() >= s.size()) break;
    offset += start - 1;
    e -= start - 1;
    s = std::move(inner);
  }
  long stop = 0;
  long b = e;
  for (;;) {
    b = Get_Next_BlankPos_Left(s, b);
    if (b == 0) break;
    if (PositionInKlammer(s, b)) continue;
    long newPos = 0;
    if (!clsStatement::BlankNoBlanks(s, b, newPos)) {
      stop = b;
      break;
    }
    b = newPos;
  }
  std::string expr = mid(s, stop + 1, e - stop);
  first = stop + 1 + offset;
  if (!expr.empty() && (expr[0] == '-' || expr[0] == '#')) expr.erase(0, 1);
  return expr;
}

// Both searches at every position of text (and just outside it) give the
// same expression and the same first index.
void ExpectSameAsReference(const std::string& text) {
  const long n = static_cast<long>(text.size());
  for (long pos = -1; pos <= n + 2; ++pos) {
    long want = -7, got = -7;
    const std::string expected = ReferencePropWithParents(text, pos, want);
    const std::string actual = clsStatement::PropWithParents(text, pos, got);
    if (expected != actual || want != got) {
      ADD_FAILURE() << "text [" << text << "] pos " << pos << ": [" << actual << "] at " << got << ", expected ["
                    << expected << "] at " << want;
      return;
    }
  }
}

TEST(Statement, IndexedBracketSearchAgreesWithTheReference) {
  RecordingOutside rec;
  const char* const cases[] = {
      "",
      "frm.txtname.text",
      "foo(a.b,",
      "(a.b, c)",
      "foo(bar(k.m), c)",
      "a(b)(c).d(e(f, g)).h",
      "a.b(c).d(e).f(g).h",
      "((((x))))",
      "((x)",
      "(x))",
      ")(x)(",
      "x(y)(",
      "a(\"(\" & b.c, \")\").d",
      "a(\"x) y(\", (b. c)).e",
      "\"unclosed (a.b",
      "obj.       child.item",
      "obj. _\r\n   child(1, 2).item",
      "-a.b",
      "#a.b",
      "f(-x.y, #z)",
      "a  .b( c  ,d ). e",
      "x = a + b.c",
      "()",
      "(()",
      "a()b",
  };
  for (const char* c : cases) ExpectSameAsReference(c);

  // A moderately deep nesting and a long chain, beside the short ones.
  std::string deep;
  for (int i = 0; i < 60; ++i) deep += i % 3 ? "a(" : "b.c (";
  deep += "1";
  for (int i = 0; i < 60; ++i) deep += ")";
  ExpectSameAsReference(deep);

  // Random texts of brackets, dots, literals, blanks, operators and line
  // continuations; a fixed seed keeps the run the same.
  static const char* const kPieces[] = {"a", "bc", ".", "(", ")", " ", "  ", "\"", ",", "-", "#",
                                        "+", "=", "&", "_\r\n", "(x)", ". ", "and", "\"s(\""};
  std::mt19937 rng(20261212);
  std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(kPieces)) - 1);
  std::uniform_int_distribution<int> length(1, 24);
  for (int i = 0; i < 4000 && !HasFailure(); ++i) {
    std::string text;
    for (int k = length(rng); k > 0; --k) text += kPieces[piece(rng)];
    ExpectSameAsReference(text);
  }
  EXPECT_TRUE(rec.errors.empty());
}

// The dotted expression search grows linearly with the depth of brackets
// and the length of a chain: four times the depth takes at most four times
// the steps (a search that counted the brackets again at every blank took
// sixteen to twenty times as long, seconds at a depth of 32,000). zvbench
// --walks times the same searches.
TEST(Statement, DeepBracketsAndLongChainsAreSearchedInLinearSteps) {
  RecordingOutside rec;
  for (bool chain : {false, true}) {
    SCOPED_TRACE(chain ? "chain" : "nesting");
    auto search = [&](int depth) {
      const std::string text = zvbench::walks::BracketText(depth, chain);
      auto m = FromText(text);
      clsStatement st = zvbench::walks::StatementAtLastZ(*m);
      const std::uint64_t before = walksteps::Count(walksteps::kPropSearch);
      EXPECT_EQ(st.Get_Prop_With_Parents(st.PosInSplit()), text.substr(4, text.size() - 6));
      const std::uint64_t steps = walksteps::Count(walksteps::kPropSearch) - before;
      EXPECT_EQ(st.ParentStartPos(), 5);
      return steps;
    };
    const std::uint64_t small = search(2000);
    const std::uint64_t large = search(8000);
    EXPECT_GE(small, 2000u) << "every bracket level is counted";
    EXPECT_LE(large, 4 * small) << "depth 2,000: " << small << " steps, depth 8,000: " << large;
  }
  EXPECT_TRUE(rec.errors.empty());
}

// Splitting is linear in the statement's length: in a statement whose
// every part is followed by a long literal full of ":=" (each a candidate
// the ":=" search must pass over), four times the parts and the literal
// take at most four times the steps; a splitter that searched to the end
// at every separator would take some sixteen times. Runs of blanks that
// join (after a ".") cost nothing per blank. zvbench --walks times it.
TEST(Statement, LongStatementSplitsInLinearSteps) {
  RecordingOutside rec;
  auto split = [&](int scale, clsStatement& st) {
    auto m = FromText(zvbench::walks::LongStatement(scale));
    const std::uint64_t before = walksteps::Count(walksteps::kSplit);
    zvbench::walks::SplitAtLastB(*m, st);
    st.MyModule = nullptr;
    return walksteps::Count(walksteps::kSplit) - before;
  };
  clsStatement st;
  const std::uint64_t small = split(1, st);
  ASSERT_EQ(st.SplitCount(), 1 + 3000 + 4);
  const std::uint64_t large = split(4, st);
  // foo, the 12,000 "aN,", "obj. ... x,", the literal, "b:" and "1".
  ASSERT_EQ(st.SplitCount(), 1 + 12000 + 4);
  EXPECT_GT(st.StatementLen(), 100000);
  EXPECT_EQ(st.SplitStr(1), "foo");
  EXPECT_EQ(st.SplitStr(12001), "a9,");
  EXPECT_EQ(st.SplitStr(12002).substr(0, 5), "obj. ");
  EXPECT_EQ(st.SplitStr(12003).size(), 50003u);
  EXPECT_EQ(st.SplitStr(12004), "b:");
  EXPECT_EQ(st.SplitNr(), 12004);
  EXPECT_EQ(st.SplitStr(12005), "1");
  EXPECT_GE(small, 3000u) << "every part is counted";
  EXPECT_LE(large, 4 * small) << "scale 1: " << small << " steps, scale 4: " << large;
  EXPECT_TRUE(rec.errors.empty());
}

// The statements of one logical line share what is read of the line: its
// bounds, its comment, its quotes and where its separators stand. At every
// position a statement gives what a statement taken alone on a fresh
// module gives, and on a line of thousands of statements each costs its
// own length: four times the statements cost four times the steps.
TEST(Statement, TheStatementsOfALineShareItsReading) {
  RecordingOutside rec;
  const char* const lines[] = {
      "If a Then b = \": \" & c: d = 1 Else e ' f: g\r\n",
      "x = \"a then b\" then c: y = 2 : z = \"' \": w _\r\n  = 3: Print x; y\r\n",
      "s = \"\"\"\": If x Then y: z = \" then \": Rem: q\r\n",
      "a = \"unterminated: b then c\r\n",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    const std::string text = std::string("Sub A()\r\n") + line + "End Sub\r\n";
    auto shared = FromText(text);
    for (long p = 1; p <= static_cast<long>(text.size()); ++p) {
      clsStatement a, b;
      a.MyModule = shared.get();
      a.Initialisieren(p);
      auto alone = FromText(text);
      b.MyModule = alone.get();
      b.Initialisieren(p);
      ASSERT_EQ(a.NoContent(), b.NoContent()) << p;
      EXPECT_EQ(a.LineText(), b.LineText()) << p;
      EXPECT_EQ(a.LinePos(), b.LinePos()) << p;
      EXPECT_EQ(a.LineNoComment(), b.LineNoComment()) << p;
      EXPECT_EQ(a.Statement(), b.Statement()) << p;
      EXPECT_EQ(a.StatementPos(), b.StatementPos()) << p;
      EXPECT_EQ(a.SplitNr(), b.SplitNr()) << p;
      EXPECT_EQ(Parts(a), Parts(b)) << p;
      EXPECT_EQ(PartPositions(a), PartPositions(b)) << p;
      EXPECT_EQ(a.PosInSplit(), b.PosInSplit()) << p;
    }
  }

  auto walk = [&](int statements) {
    std::string text = "Sub A()\r\n";
    for (int i = 0; i < statements; ++i) text += i == 0 ? "v = v + 1" : ": v = v + 1";
    text += "\r\nEnd Sub\r\n";
    auto m = FromText(text);
    const std::uint64_t before = walksteps::Count(walksteps::kLines);
    long count = 0;
    for (std::size_t at = text.find("v = "); at != std::string::npos; at = text.find("v = ", at + 1), ++count) {
      clsStatement st;
      st.MyModule = m.get();
      st.Initialisieren(static_cast<long>(at) + 1);
      if (st.Statement() != "v = v + 1" || st.SplitNr() != 1) ADD_FAILURE() << at << ": " << st.Statement();
    }
    EXPECT_EQ(count, statements);
    return walksteps::Count(walksteps::kLines) - before;
  };
  const std::uint64_t small = walk(1000);
  const std::uint64_t large = walk(4000);
  EXPECT_GE(small, 11u * 1000) << "the line is counted";
  EXPECT_LE(large, 5 * small) << "1,000 statements: " << small << " steps, 4,000: " << large;
  EXPECT_TRUE(rec.errors.empty());
}

// Creating a statement lets the window system breathe by time, at most
// once every few milliseconds, not once per statement: on a clock the test
// moves, 1,000 statements in one instant yield once, and ten intervals
// spread over them give one yield each.
long long gTestNowMs = 0;
TEST(Statement, CreatingAStatementYieldsByTimeOnly) {
  RecordingOutside rec;
  outside::SetYieldClock([] { return gTestNowMs; });
  auto m = FromText("a = 1\r\n");
  auto create = [&](int count, long long stepEvery, long long stepMs) {
    for (int i = 0; i < count; ++i) {
      if (i % stepEvery == 0) gTestNowMs += stepMs;
      clsStatement st;
      st.MyModule = m.get();
      st.Initialisieren(1);
    }
  };
  gTestNowMs = 1'000'000'000'000'000;  // later than any yield before
  const int before = rec.yields;
  create(1000, 1000, 0);
  EXPECT_LE(rec.yields - before, 1);
  const int during = rec.yields;
  create(1000, 100, outside::YieldIntervalMs);
  EXPECT_EQ(rec.yields - during, 10);
  outside::SetYieldClock(nullptr);
  outside::YieldNow();  // the next yield counts from the real clock again
}

}  // namespace
