#include "core/clsStatement.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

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

// Splitting is linear in the statement's length: a statement of some
// 100,000 characters, whose every part is followed by a long literal full
// of ":=" (each a candidate the ":=" search must pass over), splits in a
// blink; a splitter that searched to the end at every separator would
// crawl. Runs of blanks that join (after a ".") cost nothing per blank.
TEST(Statement, LongStatementSplitsInLinearTime) {
  RecordingOutside rec;
  std::string text = "Foo";
  for (int i = 0; i < 12000; ++i) text += " a" + std::to_string(i % 10) + ",";
  text += " obj.";
  for (int i = 0; i < 2000; ++i) text += "  ";
  text += "x, \"";
  for (int i = 0; i < 25000; ++i) text += ":=";
  text += "\", b:=1\r\n";
  auto m = FromText(text);
  ASSERT_GT(m->ModulText.size(), 100000u);
  const auto t0 = std::chrono::steady_clock::now();
  clsStatement st;
  st.MyModule = m.get();
  st.Initialisieren(static_cast<long>(m->ModulText.rfind('b')) + 1);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  // foo, the 12,000 "aN,", "obj. ... x,", the literal, "b:" and "1".
  ASSERT_EQ(st.SplitCount(), 1 + 12000 + 4);
  EXPECT_EQ(st.SplitStr(1), "foo");
  EXPECT_EQ(st.SplitStr(12001), "a9,");
  EXPECT_EQ(st.SplitStr(12002).substr(0, 5), "obj. ");
  EXPECT_EQ(st.SplitStr(12003).size(), 50003u);
  EXPECT_EQ(st.SplitStr(12004), "b:");
  EXPECT_EQ(st.SplitNr(), 12004);
  EXPECT_EQ(st.SplitStr(12005), "1");
  EXPECT_LT(ms, 1000) << "splitting took " << ms << " ms";
  EXPECT_TRUE(rec.errors.empty());
}

TEST(Statement, CreatingAStatementYieldsByTimeOnly) {
  RecordingOutside rec;
  auto m = FromText("a = 1\r\n");
  for (int i = 0; i < 1000; ++i) {
    clsStatement st;
    st.MyModule = m.get();
    st.Initialisieren(1);
  }
  EXPECT_LT(rec.yields, 50);
}

}  // namespace
