/*
 * Tests Get_WithObject, which takes a 1-based position and returns the lower-case object of the
 * nearest With block still open there. It sets withPos to the 1-based start of that object in the
 * text. When no block is open, it returns an empty string and leaves withPos as it was.
 */
#include <gtest/gtest.h>

#include "modul_testing.h"
#include "support/fakes.h"

namespace {

using modtest::FromText;
using modtest::PosOf;

TEST(ModulWith, NearestOpenWithBlockWins) {
  RecordingOutside rec;
  // "With c" closes on its own line, so ".z" has no block; "With e" opens after "End With:" and
  // stays open at ".v".
  auto m = FromText(
      "With a\r\n"
      "  With b\r\n"
      "    .x = 1\r\n"
      "  End With\r\n"
      "  .y = 2\r\n"
      "End With\r\n"
      "With c: .w = 1: End With\r\n"
      ".z\r\n"
      "With d\r\n"
      "End With: With e\r\n"
      "  .v = 3\r\n");
  struct Case {
    const char* at;
    const char* object;  // "" when no With block is open
  } cases[] = {
      {".x", "b"}, {".y", "a"}, {".w", "c"}, {".z", ""}, {".v", "e"},
  };
  for (const Case& c : cases) {
    // 77 marks a withPos that Get_WithObject has not written.
    long withPos = 77;
    std::string obj = m->Get_WithObject(PosOf(*m, c.at), withPos);
    EXPECT_EQ(obj, c.object) << c.at;
    // The object text must be found in ModulText at withPos.
    if (*c.object)
      EXPECT_EQ(m->ModulText.substr(static_cast<std::size_t>(withPos - 1), obj.size()), obj) << c.at;
    else
      EXPECT_EQ(withPos, 77) << c.at;
  }
  EXPECT_TRUE(rec.errors.empty());
}

TEST(ModulWith, ObjectTextAndPositionIgnoringWithOutsideCode) {
  RecordingOutside rec;
  // Only the With outside the comment, the string and the range marked not compiled counts, so
  // ".text" belongs to frm.txtname.
  auto m = FromText(
      "Sub S()\r\n"
      "  With frm.txtName\r\n"
      "  ' With c\r\n"
      "  x = \"With d\"\r\n"
      "#If 0 Then\r\n"
      "  With e\r\n"
      "  End With\r\n"
      "#End If\r\n"
      "    .Text = \"\"\r\n"
      "  End With\r\n"
      "End Sub\r\n");
  // What conditional compilation would mark: the directive lines and the
  // excluded part.
  for (long i = PosOf(*m, "#if"); i < PosOf(*m, "    .text"); ++i) m->CharFlag[static_cast<std::size_t>(i)].NotCompile = true;
  long withPos = 0;
  EXPECT_EQ(m->Get_WithObject(PosOf(*m, ".text"), withPos), "frm.txtname");
  EXPECT_EQ(withPos, PosOf(*m, "frm"));
  // Position 5 lies inside "sub", before any With, so the 5 is kept.
  withPos = 5;
  EXPECT_EQ(m->Get_WithObject(PosOf(*m, "sub"), withPos), "");
  EXPECT_EQ(withPos, 5);
  EXPECT_TRUE(rec.errors.empty());
}

}  // namespace
