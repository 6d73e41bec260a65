// The value of a decimal number's text: in range as std::from_chars reads
// it; below the range of a double 0, above it infinity, with the sign.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/decimal_value.h"

namespace {

TEST(DecimalValue, BeyondTheRangeOfADouble) {
  const std::string zeros(400, '0');
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {"12.5", 12.5},
      {"-0.25e2", -25},
      {"", 0},
      {"x", 0},
      {"1e-400", 0},
      {"-1e-400", -0.0},
      {"0." + zeros + "1", 0},                 // small without an exponent
      {"1" + zeros + "e-800", 0},              // many digits, a smaller exponent
      {"0.5e-99999999999999999999", 0},        // an exponent beyond any integer
      {"1e400", HUGE_VAL},
      {"-1e400", -HUGE_VAL},
      {"1" + zeros, HUGE_VAL},                 // large without an exponent
      {"1" + zeros + "e-5", HUGE_VAL},         // large with a negative exponent
      {"0.0001e99999999999999999999", HUGE_VAL},
      {"1e-310", 1e-310},                      // small, but a double holds it
  };
  for (const auto& c : cases) {
    const double v = DecimalValue(c.text);
    EXPECT_EQ(v, c.value) << c.text.substr(0, 40);
    EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text.substr(0, 40);
  }
}

}  // namespace
