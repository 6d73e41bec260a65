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

// Upper-case of one Windows-1252 byte, the inverse of Lower1252.
inline char Upper1252(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  if (u < 0x80) return c;
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  switch (u) {
    case 0x9A: return static_cast<char>(0x8A);
    case 0x9C: return static_cast<char>(0x8C);
    case 0x9E: return static_cast<char>(0x8E);
    case 0xFF: return static_cast<char>(0x9F);
    default: return c;
  }
}

inline std::string UCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = Upper1252(c);
  return r;
}

inline void LCaseInPlace(std::string& s) {
  for (char& c : s) c = Lower1252(c);
}
