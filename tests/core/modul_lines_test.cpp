#include <gtest/gtest.h>

#include "modul_testing.h"
#include "support/fakes.h"

namespace {

using modtest::FromText;

// "A = 1 _" CR LF "  + 2" CR LF "B" CR LF
//  1234567  8  9   10..14 15 16  17 18 19
TEST(ModulLines, LogicalLinesJoinContinuations) {
  RecordingOutside rec;
  auto m = FromText("A = 1 _\r\n  + 2\r\nB\r\n");
  struct Case {
    long pos, begin, end;
  } cases[] = {
      {1, 1, 15},   {7, 1, 15},    {8, 1, 15},  // the CR belongs to the line it ends
      {9, 1, 15},                               // the LF of a continued line: still joined
      {12, 1, 15},  {15, 1, 15},   {16, 17, 18},  // the LF belongs to the next line
      {17, 17, 18}, {18, 17, 18},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m->Get_VBZeilenBeginn(c.pos), c.begin) << c.pos;
    EXPECT_EQ(m->Get_VBZeilenBeginn_Safe(c.pos), c.begin) << c.pos;
    EXPECT_EQ(m->Get_VBZeilenEnde(c.pos), c.end) << c.pos;
  }
  EXPECT_EQ(m->Get_VBZeilenBeginn_Safe(0), 0);
  EXPECT_EQ(m->Get_VBZeilenEnde(20), 0);

  long start = -1, len = -1;
  std::string text;
  m->Get_VBZeile_Nach_Pos(12, start, len, text);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(len, 14);
  EXPECT_EQ(text, "a = 1 _\r\n  + 2");
  m->Get_VBZeile_Nach_Pos_Org(12, start, len, text);
  EXPECT_EQ(text, "A = 1 _\r\n  + 2");
  m->Get_VBZeile_Nach_Pos_Safe(17, start, len, text);
  EXPECT_EQ(start, 17);
  EXPECT_EQ(len, 1);
  EXPECT_EQ(text, "b");
  EXPECT_TRUE(rec.errors.empty());
}

TEST(ModulLines, ShortFirstLinesAndAnUnterminatedLastLine) {
  RecordingOutside rec;
  // A one-character first line: the second line starts at 4 (safe or not).
  auto m = FromText("X\r\nYZ\r\n");
  EXPECT_EQ(m->Get_VBZeilenBeginn(4), 4);
  EXPECT_EQ(m->Get_VBZeilenBeginn_Safe(4), 4);
  auto e = FromText("\r\nab\r\n");
  EXPECT_EQ(e->Get_VBZeilenBeginn_Safe(3), 3);
  // Text that no line break ends (never read from a file): the last line
  // runs to the end of the text.
  clsModul raw;
  raw.ModulTextOrg = "a\r\nBc";
  raw.ModulText = "a\r\nbc";
  long start = 0, len = 0;
  std::string text;
  raw.Get_VBZeile_Nach_Pos(5, start, len, text);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(len, 2);
  EXPECT_EQ(text, "bc");
  EXPECT_TRUE(rec.errors.empty());
}

TEST(ModulLines, TextSlices) {
  RecordingOutside rec;
  auto m = FromText("Dim Abc\r\n");
  EXPECT_EQ(m->Get_StringOrg(5, 8), "Abc");
  EXPECT_EQ(m->Get_String(5, 8), "abc");
  EXPECT_EQ(m->Get_StringOrg(5, 5), "");
  EXPECT_EQ(m->Get_StringOrg(7, 20), "c\r\n");
  EXPECT_TRUE(rec.errors.empty());
  EXPECT_EQ(m->Get_StringOrg(0, 3), "");  // reported, empty
  EXPECT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0].trace, "clsModul: Get_StringOrg");
}

}  // namespace
