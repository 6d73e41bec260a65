/*
 * Converts between one-byte Windows-1252 text and Unicode through a single 32-entry table for
 * bytes 0x80-0x9F, while every other byte keeps its own number as its code point. ToUnicode and
 * FromUnicode handle one character each, and ToQString and FromQString apply them across a whole
 * string.
 */
#include "app/win1252.h"

namespace win1252 {
namespace {

// 0x80-0x9F of Windows-1252; the rest of the code page equals Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char16_t ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

// Only 0x00-0x7F and 0xA0-0xFF map to themselves; anything else, 0x80-0x9F included, gets a byte
// only when the table holds it, by a linear search of its 32 entries.
bool FromUnicode(char32_t ch, unsigned char& byte) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) {
    byte = static_cast<unsigned char>(ch);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == ch) {
      byte = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

QString ToQString(std::string_view text) {
  QString out;
  // Each byte yields exactly one 16-bit character, so the string is sized once and written in
  // place.
  out.resize(static_cast<qsizetype>(text.size()));
  QChar* d = out.data();
  for (size_t i = 0; i < text.size(); ++i)
    d[i] = QChar(ToUnicode(static_cast<unsigned char>(text[i])));
  return out;
}

std::string FromQString(const QString& text, char replacement) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t ch = text[i].unicode();
    // A surrogate pair becomes one code point and so one replacement byte, not two; a lone
    // surrogate is converted by itself and fails the lookup.
    if (QChar::isHighSurrogate(ch) && i + 1 < n && text[i + 1].isLowSurrogate()) {
      ch = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    unsigned char b = 0;
    out += FromUnicode(ch, b) ? static_cast<char>(b) : replacement;
  }
  return out;
}

}  // namespace win1252
