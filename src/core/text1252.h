#pragma once
// Windows-1252 text helpers. Module text stays bytes, one byte per position;
// the lower-case copy and every key use LCase, which never changes a length.
#include <string>
#include <string_view>

// Lower-case of one Windows-1252 byte (A-Z, the accented capitals, Š Œ Ž Ÿ).
inline char Lower1252(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  if (u < 0x80) return c;
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  switch (u) {
    case 0x8A: return static_cast<char>(0x9A);
    case 0x8C: return static_cast<char>(0x9C);
    case 0x8E: return static_cast<char>(0x9E);
    case 0x9F: return static_cast<char>(0xFF);
    default: return c;
  }
}

inline std::string LCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = Lower1252(c);
  return r;
}

inline void LCaseInPlace(std::string& s) {
  for (char& c : s) c = Lower1252(c);
}
