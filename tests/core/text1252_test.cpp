// The one Windows-1252 lower-casing: which bytes change, and that the bulk
// form (eight bytes at a time, byte by byte around accented letters) gives
// exactly what the single-byte form gives, at every offset and length.
#include <gtest/gtest.h>

#include <string>

#include "core/text1252.h"

namespace {

TEST(Text1252, LowerCaseOfEachKindOfByte) {
  const struct {
    unsigned char from, to;
  } cases[] = {
      {'A', 'a'}, {'Z', 'z'}, {'a', 'a'}, {'@', '@'}, {'[', '['}, {'0', '0'}, {'_', '_'},
      {0xC0, 0xE0}, {0xDE, 0xFE}, {0xD7, 0xD7}, {0xDF, 0xDF}, {0xE0, 0xE0},  // À Þ × ß à
      {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF},                // Š Œ Ž Ÿ
      {0x80, 0x80}, {0x9A, 0x9A}, {0xFF, 0xFF},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<unsigned char>(Lower1252(static_cast<char>(c.from))), c.to) << int(c.from);
}

TEST(Text1252, BulkLowerCaseMatchesTheSingleByteRule) {
  // Every byte value, placed so that each lands at every offset of an
  // eight-byte stretch, with plain ASCII stretches in between; and the test
  // whether a text is lower case already agrees with the same rule.
  std::string text;
  for (int round = 0; round < 8; ++round) {
    text += std::string(static_cast<std::size_t>(round), 'Q');
    for (int b = 0; b < 256; ++b) text += static_cast<char>(b);
    text += "Private Sub CMD_OK_Click() ' ÄÖÜ Œuvre";
  }
  for (std::size_t len : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{9}, text.size()}) {
    const std::string part = text.substr(0, len);
    std::string expected = part;
    for (char& c : expected) c = Lower1252(c);
    EXPECT_EQ(LCase(part), expected) << len;
    std::string inPlace = part;
    LCaseInPlace(inPlace);
    EXPECT_EQ(inPlace, expected) << len;
    EXPECT_TRUE(IsLower1252(expected)) << len;
    EXPECT_EQ(IsLower1252(part), part == expected) << len;
  }
  // One capital anywhere in a longer key is found, ASCII or accented.
  for (std::size_t at = 0; at < 20; ++at) {
    for (char capital : {'Q', static_cast<char>(0xC4), static_cast<char>(0x8A)}) {
      std::string key(20, 'q');
      key[at] = capital;
      EXPECT_FALSE(IsLower1252(key)) << at;
    }
  }
}

}  // namespace
