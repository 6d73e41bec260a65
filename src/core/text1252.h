#pragma once
// Windows-1252 text helpers. Module text stays bytes, one byte per position;
// the lower-case copy and every key use LCase, which never changes a length.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace text1252_detail {
// The lower-case rule of one byte: A-Z, the accented capitals, Š Œ Ž Ÿ.
constexpr unsigned char LowerRule(unsigned char u) {
  if (u >= 'A' && u <= 'Z') return static_cast<unsigned char>(u + 32);
  if (u < 0x80) return u;
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<unsigned char>(u + 32);
  switch (u) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return u;
  }
}
struct LowerTable {
  unsigned char to[256];
  constexpr LowerTable() : to() {
    for (int i = 0; i < 256; ++i) to[i] = LowerRule(static_cast<unsigned char>(i));
  }
};
inline constexpr LowerTable kLower{};
}  // namespace text1252_detail

// Lower-case of one Windows-1252 byte (A-Z, the accented capitals, Š Œ Ž Ÿ).
inline char Lower1252(char c) {
  return static_cast<char>(text1252_detail::kLower.to[static_cast<unsigned char>(c)]);
}

// Lower-cases n bytes from `from` into `to` (the two may be the same).
// Eight plain ASCII bytes at a time; a stretch with a byte above 0x7F goes
// through the table byte by byte.
inline void LowerInto(char* to, const char* from, std::size_t n) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, from + i, 8);
    if (w & kHigh) {
      for (std::size_t k = i; k < i + 8; ++k) to[k] = Lower1252(from[k]);
      continue;
    }
    // Per byte: the high bit of (b + 0x80 - 'A') is set from 'A' on, that
    // of (b + 0x80 - 'Z' - 1) from 'Z' + 1 on; 'A'..'Z' have the first only.
    const std::uint64_t fromA = w + (0x80 - 'A') * kOnes;
    const std::uint64_t pastZ = w + (0x80 - 'Z' - 1) * kOnes;
    w |= ((fromA ^ pastZ) & kHigh) >> 2;  // 0x80 >> 2 = 0x20
    std::memcpy(to + i, &w, 8);
  }
  for (; i < n; ++i) to[i] = Lower1252(from[i]);
}

// True when LCase would leave s as it is (the case of every key the
// parsers keep). Eight plain ASCII bytes at a time.
inline bool IsLower1252(std::string_view s) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  const char* p = s.data();
  std::size_t n = s.size();
  for (; n >= 8; n -= 8, p += 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if (w & kHigh) {
      for (std::size_t k = 0; k < 8; ++k)
        if (Lower1252(p[k]) != p[k]) return false;
    } else if (((w + (0x80 - 'A') * kOnes) ^ (w + (0x80 - 'Z' - 1) * kOnes)) & kHigh) {
      return false;  // an ASCII capital
    }
  }
  for (; n > 0; --n, ++p)
    if (Lower1252(*p) != *p) return false;
  return true;
}

inline std::string LCase(std::string_view s) {
  std::string r(s);
  LowerInto(r.data(), r.data(), r.size());
  return r;
}

inline void LCaseInPlace(std::string& s) { LowerInto(s.data(), s.data(), s.size()); }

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
