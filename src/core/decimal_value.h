#pragma once
// The value of a decimal number's text, for the readers of the program's
// own files (the settings file, graph files): one rule for numbers beyond
// the range of a double, whichever file they stand in.
#include <string_view>

// `text` is what std::from_chars reads in its general format: an optional
// "-", digits with at most one ".", an optional exponent ("e" or "E", an
// optional sign, digits); nothing else. A number too small for a double
// (1e-400) is 0 with its sign; one too large (1e400) is infinity with its
// sign, for the caller to refuse or report; a text that is no number is 0.
double DecimalValue(std::string_view text);
