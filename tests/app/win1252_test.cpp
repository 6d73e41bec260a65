// The Windows-1252 <-> QString conversion at the window boundary.
#include "app/win1252.h"

#include <gtest/gtest.h>

namespace {

// Byte values 0 to 255 go in, in order. Expecting 256 UTF-16 units and the same bytes back fails
// if any byte maps to a replacement, to two units, or to a value shared with another byte.
TEST(Win1252, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const QString q = win1252::ToQString(all);
  ASSERT_EQ(q.size(), 256);
  EXPECT_EQ(win1252::FromQString(q), all);
}

TEST(Win1252, TheUpperControlRangeIsNotLatin1) {
  const struct {
    unsigned char byte;
    char16_t unicode;
  } cases[] = {{0x80, 0x20AC}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x93, 0x201C}, {0x96, 0x2013},
               {0x99, 0x2122}, {0x9F, 0x0178}, {0x81, 0x0081}, {0xA0, 0x00A0}, {0xE4, 0x00E4},
               {0xFF, 0x00FF}, {'A', u'A'}};
  // Cases cover bytes in 0x80..0x9F that map off Latin-1, one there that keeps its own value, and
  // bytes from 0xA0 up plus plain ASCII that equal their code point.
  for (const auto& c : cases) {
    EXPECT_EQ(win1252::ToUnicode(c.byte), c.unicode) << int(c.byte);
    // Starting at 0 means a FromUnicode that reports success without writing fails the check
    // below.
    unsigned char back = 0;
    EXPECT_TRUE(win1252::FromUnicode(c.unicode, back));
    EXPECT_EQ(back, c.byte);
  }
}

TEST(Win1252, CharactersOutsideTheCodePageBecomeOneReplacementEach) {
  // U+0100, U+65E5 and U+1F600 (a surrogate pair) have no byte.
  const QString q = QString::fromUtf8("a\xC4\x80" "b\xE6\x97\xA5" "c\xF0\x9F\x98\x80" "d\xE2\x82\xAC");
  // The default replacement is '?', and a surrogate pair yields one replacement, not two. The
  // second argument picks another replacement character. The final character still converts to
  // byte 0x80.
  EXPECT_EQ(win1252::FromQString(q), std::string("a?b?c?d\x80"));
  EXPECT_EQ(win1252::FromQString(q, '_'), std::string("a_b_c_d\x80"));
}

}  // namespace
