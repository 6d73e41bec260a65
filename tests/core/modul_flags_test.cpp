#include <gtest/gtest.h>

#include "modul_testing.h"
#include "support/fakes.h"

namespace {

using modtest::FlagMask;
using modtest::FromText;

// Masks: one character per position of the text, CR and LF included.
// c comment, s string literal, . code.
TEST(ModulFlags, CommentsAndStringsMarkedCharacterByCharacter) {
  struct Case {
    const char* text;
    const char* mask;
  } cases[] = {
      // an apostrophe inside a literal starts no comment
      {"x = \"it's\"\r\n", "....ssssss.."},
      // after a complete literal it does; an apostrophe in a comment only re-marks
      {"x = \"a\" ' c ' d\r\n", "....sss.ccccccc.."},
      // a comment continued with " _" runs through the next physical line (the
      // inner line break included) up to the CR that ends the logical line
      {"' a _\r\n  b\r\nc\r\n", "cccccccccc....."},
      // Rem at a line start (not the very first characters of the text)
      {"x\r\nRem note\r\n", "...cccccccc.."},
      {"Rem note\r\n", ".........."},
      // Rem after ": " and after a blank anywhere in the line
      {"x = 1: Rem n\r\n", ".......ccccc.."},
      // Rem after a tab, or followed by the line end, is no comment here
      {"x = 1\r\n\tRem n\r\n", "..............."},
      {"x\r\nrem\r\n", "........"},
      // " rem " inside a literal is no comment
      {"x = \" rem \"\r\n", "....sssssss.."},
      // a quote inside a comment opens no string
      {"' it\"s\r\nx = 1\r\n", "cccccc........."},
      // doubled quotes: the whole literal is marked
      {"x = \"a\"\"b\"\r\n", "....ssssss.."},
      // unterminated with no quote after it: nothing
      {"x = \"abc\r\n", ".........."},
      // unterminated, closed by a quote on a later line: everything up to it
      {"x = \"abc\r\ny = \"d\"\r\n", "....sssssssssss...."},
      // several candidates on one line: the quotes before each are those of
      // its logical line, continuation lines included
      {"x = \"'\" & \"''\" ' c\r\n", "....sss...ssss.ccc.."},
      {"x = \"a _\r\n' b\" ' c\r\n", "....ssssssssss.ccc.."},
      {"x = \" rem \" & y rem z\r\n", "....sssssss.....ccccc.."},
  };
  RecordingOutside rec;
  for (const Case& c : cases) {
    auto m = FromText(c.text);
    EXPECT_EQ(FlagMask(*m), c.mask) << c.text;
  }
  EXPECT_TRUE(rec.errors.empty());
}

TEST(ModulFlags, QueriesReadTheFlagsAndFailOutsideTheText) {
  RecordingOutside rec;
  auto m = FromText("x = \"s\" ' c\r\n");
  m->CharFlag[1].NotCompile = true;
  EXPECT_TRUE(m->PosNotCode(1));
  EXPECT_TRUE(m->PosNotCompile(1));
  EXPECT_FALSE(m->PosNotCode(3));  // "="
  EXPECT_TRUE(m->PosIsString(5));  // opening quote
  EXPECT_TRUE(m->PosIsString(7));  // closing quote
  EXPECT_TRUE(m->PosNotCode(7));
  EXPECT_TRUE(m->PosIsComment(9));
  EXPECT_FALSE(m->PosIsComment(8));
  EXPECT_THROW(m->PosNotCode(static_cast<long>(m->CharFlag.size())), VbError);
  EXPECT_THROW(m->PosIsString(-1), VbError);
}

}  // namespace
