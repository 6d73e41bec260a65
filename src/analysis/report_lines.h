#pragma once
// Line building shared by the text reports: Windows-1252 bytes with CR LF
// line ends.
#include <string>

namespace report_lines {

// text, then a line end.
inline void Line(std::string& out, const std::string& text) {
  out += text;
  out += "\r\n";
}

// n empty lines.
inline void BlankLines(std::string& out, int n) {
  for (int i = 0; i < n; ++i) out += "\r\n";
}

}  // namespace report_lines
