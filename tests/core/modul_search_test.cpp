#include <gtest/gtest.h>

#include "core/clsStatement.h"
#include "modul_testing.h"
#include "support/fakes.h"

namespace {

using modtest::FromText;
using modtest::PosOf;

TEST(ModulSearch, WholeWordInTextAndInCode) {
  RecordingOutside rec;
  auto m = FromText("' foo\r\nx = \"foo\"\r\ny = bar!foo + foo\r\nfoobar = 1\r\n");
  long inComment = PosOf(*m, "foo", 1), inString = PosOf(*m, "foo", 2), afterBang = PosOf(*m, "foo", 3),
       inCode = PosOf(*m, "foo", 4);
  EXPECT_EQ(m->Suche_GanzesWort_Im_Text(0, "foo"), inComment);
  EXPECT_EQ(m->Suche_GanzesWort_Im_Text(inComment, "foo"), inString);
  EXPECT_EQ(m->Suche_GanzesWort_Im_Text(inString, "foo"), afterBang);  // "!" separates in text
  EXPECT_EQ(m->Suche_GanzesWort_Im_Text(inCode, "foo"), 0);             // "foobar" is no whole word
  EXPECT_EQ(m->Suche_GanzesWort_Im_Code(0, "foo"), inCode);
  EXPECT_EQ(m->Suche_GanzesWort_Im_Code(inCode, "foo"), 0);
  EXPECT_EQ(m->Suche_GanzesWort_Im_Code(0, "bar"), PosOf(*m, "bar"));
  // A word that ends a text without line end is no whole word; text read
  // from a file always ends with one (see the reading tests).
  auto raw = FromText("x = foo");
  EXPECT_EQ(raw->Suche_GanzesWort_Im_Text(0, "foo"), 0);
  EXPECT_TRUE(rec.errors.empty());
}

TEST(ModulSearch, CalledWordForward) {
  struct Case {
    const char* text;
    long start;
    long expected;  // 0: not found
    long last = 0;  // the last position a find may start at (0: none)
  } cases[] = {
      {"a.foo\r\n", 1, 3},          // after "."
      {"x(foo)\r\n", 1, 3},         // after "("
      {"f a:=foo\r\n", 1, 6},       // the value of a named argument
      {"foo\r\n", 1, 1},            // at the text start
      {"y=foo\r\n", 1, 0},          // a plain "=" rejects
      {"y = a!foo\r\n", 1, 0},      // "!" rejects
      {"y = foox\r\n", 1, 0},       // a letter after it
      {"' foo\r\n", 1, 0},          // comment
      {"y = \"foo\"\r\n", 1, 0},    // string
      {"y=foo: z foo\r\n", 1, 10},  // the first is rejected, the next one taken
      {"foo foo\r\n", 2, 5},        // from start itself
      {"foo foo\r\n", 0, 0},        // start 0 finds nothing
      {"y=foo: z foo\r\n", 1, 10, 10},  // a find may start at the last position
      {"y=foo: z foo\r\n", 1, 0, 9},    // but not after it
      {"foo foo\r\n", 2, 0, 4},         // the next one lies beyond
  };
  RecordingOutside rec;
  for (const Case& c : cases) {
    auto m = FromText(c.text);
    long len = -1;
    EXPECT_EQ(m->Suche_CallWort_Im_Code(c.start, "foo", len, c.last), c.expected) << c.text << " last " << c.last;
    if (c.start != 0) {
      EXPECT_EQ(len, 3);
    }
  }
  EXPECT_TRUE(rec.errors.empty());
  EXPECT_LT(rec.yields, 5);  // by time, not per call
}

TEST(ModulSearch, CalledWordBackward) {
  RecordingOutside rec;
  auto m = FromText("foo = 1\r\nx = a!foo\r\n' foo\r\ny=foo\r\n");
  long last = PosOf(*m, "foo", 4);
  long end = static_cast<long>(m->ModulText.size());
  EXPECT_EQ(m->Suche_CallWort_Im_Code_Rev(end, "foo"), last);  // after "=" is fine here
  EXPECT_EQ(m->Suche_CallWort_Im_Code_Rev(last + 2, "foo"), last);  // lies wholly at or before start
  EXPECT_EQ(m->Suche_CallWort_Im_Code_Rev(last + 1, "foo"), 1);
  EXPECT_EQ(m->Suche_CallWort_Im_Code_Rev(last - 1, "foo"), 1);  // skips comment and "!"
  EXPECT_EQ(m->Suche_CallWort_Im_Code_Rev(2, "foo"), 0);
  EXPECT_EQ(m->Suche_CallWort_Im_Code_Rev(3, "foo"), 1);
  EXPECT_EQ(m->Suche_CallWort_Im_Code_Rev(0, "foo"), 0);
  EXPECT_TRUE(rec.errors.empty());
}

TEST(ModulSearch, CallWordReturnsTheCallingExpression) {
  RecordingOutside rec;
  auto m = FromText(
      "Sub S()\r\n"
      "  With frm.txtName\r\n"
      "    .Text = total\r\n"
      "  End With\r\n"
      "  x = lst.total + 1\r\n"
      "End Sub\r\n");
  std::string expr = "?", withObject = "?";
  long withPos = -1;
  std::unique_ptr<clsStatement> st;
  long p = m->Suche_CallWort("text", 1, expr, st, withPos, withObject);
  EXPECT_EQ(p, PosOf(*m, "text =") );
  EXPECT_EQ(expr, "frm.txtname.text");
  EXPECT_EQ(withObject, "frm.txtname");
  EXPECT_EQ(withPos, PosOf(*m, "frm"));
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->Statement(), ".text = total");

  expr = "?", withObject = "?", withPos = -1;
  p = m->Suche_CallWort("total", 1, expr, st, withPos, withObject);
  EXPECT_EQ(p, PosOf(*m, "total"));
  EXPECT_EQ(expr, "total");
  EXPECT_EQ(withObject, "?");
  EXPECT_EQ(withPos, -1);
  p = m->Suche_CallWort("total", p + 1, expr, st, withPos, withObject);
  EXPECT_EQ(expr, "lst.total");

  expr = "?";
  st.reset();
  EXPECT_EQ(m->Suche_CallWort("nothing", 1, expr, st, withPos, withObject), 0);
  EXPECT_EQ(expr, "?");
  EXPECT_EQ(st, nullptr);
  EXPECT_TRUE(rec.errors.empty());
}

}  // namespace
