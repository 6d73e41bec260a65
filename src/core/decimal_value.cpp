#include "core/decimal_value.h"

#include <charconv>
#include <cstddef>
#include <limits>

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// True when the number lies below 1 in magnitude: the power of ten of its
// first significant digit, counted from the digits and the exponent, is
// negative. Only asked for numbers out of range, whose power of ten lies
// hundreds away from 0, so the exponent may be cut at a billion.
bool BelowOne(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  // The power of ten of the first significant digit: the count of whole
  // digits from it on, less one; or, without a whole digit other than 0,
  // minus one less the zeros after the point before it.
  long long order = 0;
  bool significant = false;
  for (; i < t.size() && Digit(t[i]); ++i) {
    if (significant) ++order;
    else significant = t[i] != '0';
  }
  if (i < t.size() && t[i] == '.') {
    for (++i; i < t.size() && Digit(t[i]); ++i) {
      if (significant) continue;
      --order;
      significant = t[i] != '0';
    }
  }
  if (!significant) return true;
  long long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    for (; i < t.size() && Digit(t[i]); ++i)
      if (exponent < 1000000000) exponent = exponent * 10 + (t[i] - '0');
    if (negative) exponent = -exponent;
  }
  return order + exponent < 0;
}

}  // namespace

double DecimalValue(std::string_view text) {
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  if (r.ec == std::errc()) return v;
  if (r.ec != std::errc::result_out_of_range) return 0;
  const bool negative = !text.empty() && text[0] == '-';
  const double magnitude = BelowOne(text) ? 0.0 : std::numeric_limits<double>::infinity();
  return negative ? -magnitude : magnitude;
}
