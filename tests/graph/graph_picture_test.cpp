// How large the graph's picture is printed: at its own size while it fits
// the printable area, else scaled down to fit, its proportions kept.
#include "graph/graph_picture.h"

#include <gtest/gtest.h>

namespace {

TEST(GraphPicture, APictureIsScaledDownToThePageOnlyWhenItDoesNotFit) {
  const struct {
    const char* what;
    double w, h, pw, ph;
    double factor;
  } cases[] = {
      {"smaller than the page: its own size", 300, 200, 800, 1000, 1},
      {"exactly the page: its own size", 800, 1000, 800, 1000, 1},
      {"twice as wide: half the size", 1600, 500, 800, 1000, 0.5},
      {"four times as tall: a quarter", 400, 4000, 800, 1000, 0.25},
      {"too wide and too tall: the tighter way", 3200, 2000, 800, 1000, 0.25},
      {"too tall and a little too wide", 1000, 5000, 800, 1000, 0.2},
      {"no room at all", 100, 100, 0, 1000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double f = FitOnPage(c.w, c.h, c.pw, c.ph);
    EXPECT_DOUBLE_EQ(f, c.factor);
    EXPECT_LE(c.w * f, c.pw + 1e-9);
    EXPECT_LE(c.h * f, c.ph + 1e-9);
  }
}

}  // namespace
