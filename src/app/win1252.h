#pragma once
// The one conversion between the program's Windows-1252 text (std::string,
// one byte per character) and QString. Qt 6 has no Windows-1252 codec of its
// own, and Latin-1 is wrong for 0x80-0x9F (the euro sign, typographic quotes,
// dashes, ...). Use it wherever core text meets a widget, and back.
#include <QChar>
#include <QString>
#include <string>
#include <string_view>

namespace win1252 {

// The Unicode character of one Windows-1252 byte. The five bytes that the
// code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// control of the same number, as Windows itself maps them, so every byte
// survives a round trip.
char16_t ToUnicode(unsigned char byte);

// The Windows-1252 byte of one Unicode character; false when the code page
// has none.
bool FromUnicode(char32_t ch, unsigned char& byte);

// Windows-1252 bytes -> QString.
QString ToQString(std::string_view text);

// QString -> Windows-1252 bytes; a character the code page cannot hold
// becomes `replacement` (one byte per character, surrogate pairs included).
std::string FromQString(const QString& text, char replacement = '?');

}  // namespace win1252
