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
