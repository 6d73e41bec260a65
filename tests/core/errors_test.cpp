#include "core/errors.h"

#include <gtest/gtest.h>

#include "core/collection.h"
#include "support/fakes.h"

namespace {

TEST(Errors, MessageText) {
  EXPECT_EQ(ComposeErrorMessage(5, "Invalid procedure call or argument", "clsModul: Analyse_Parsen"),
            "Error: 5: Invalid procedure call or argument \r\n\r\n->> clsModul: Analyse_Parsen");
  EXPECT_EQ(ComposeErrorMessage(-2147024894, "D", "T"), "Error:-2147024894: D \r\n\r\n->> T");
  EXPECT_EQ(ComposeErrorMessage(0, "", "T"), "Error: 0:  \r\n\r\n->> T");
}

TEST(Errors, EachFailedStepReportedOnceAndWorkGoesOn) {
  RecordingOutside rec;
  clsCollection<int> c;
  int done = 0;
  const char* trace = "modTest: Three";
  Trap(trace, [&] { c.Item("missing"); });
  Trap(trace, [&] { ++done; });
  Trap(trace, [&] { c.ItemNr(4); });
  Trap(trace, [&] { Raise(vberr::FileNotFound, "File not found"); });
  ASSERT_EQ(rec.errors.size(), 3u);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rec.errors[0].number, 5);
  EXPECT_EQ(rec.errors[1].number, 9);
  EXPECT_EQ(rec.errors[2].number, 53);
  for (const auto& e : rec.errors) EXPECT_EQ(e.trace, trace);
  EXPECT_EQ(rec.errors[2].message, "Error: 53: File not found \r\n\r\n->> modTest: Three");
  EXPECT_EQ(rec.beeps, 3);
}

TEST(Errors, ThePlaceInHandFollowsTheTrace) {
  RecordingOutside rec;
  const std::string file = "/p/Modules/Sums.bas";
  const std::string text = "Attribute VB_Name = \"Sums\"\r\n\r\nSub A()\r\nEnd Sub\r\n";
  const long subA = static_cast<long>(text.find("Sub A")) + 1;
  Trap("outside", [] { Raise(9, "Subscript out of range"); });
  {
    const ErrorPlace module(file, text);
    Trap("module", [] { Raise(9, "Subscript out of range"); });
    {
      const ErrorPlace procedure(file, text, subA, "A");
      Trap("procedure", [] { Raise(457, "Duplicate key"); });
    }
    const ErrorPlace statement(file, text, subA + 9);
    Trap("statement", [] { Raise(5, "x"); });
    const ErrorPlace lastLine(file, text, static_cast<long>(text.size()) + 1);
    Trap("end", [] { Raise(5, "x"); });
  }
  Trap("outside again", [] { Raise(5, "x"); });
  ASSERT_EQ(rec.errors.size(), 6u);
  const std::vector<std::string> where = {"", file, file + ":3 (A)", file + ":4", file + ":5", ""};
  for (std::size_t i = 0; i < where.size(); ++i) EXPECT_EQ(rec.errors[i].where, where[i]) << rec.errors[i].trace;
  EXPECT_EQ(rec.errors[0].message, "Error: 9: Subscript out of range \r\n\r\n->> outside");
  EXPECT_EQ(rec.errors[2].message, "Error: 457: Duplicate key \r\n\r\n->> procedure\r\n->> " + file + ":3 (A)");
}

TEST(Errors, StandardExceptionsMapToClassicNumbers) {
  RecordingOutside rec;
  Trap("t", [] { throw std::out_of_range("x"); });
  Trap("t", [] { throw std::overflow_error("x"); });
  Trap("t", [] { throw 42; });
  ASSERT_EQ(rec.errors.size(), 3u);
  EXPECT_EQ(rec.errors[0].number, 9);
  EXPECT_EQ(rec.errors[1].number, 6);
  EXPECT_EQ(rec.errors[2].number, 5);
}

}  // namespace
