// Source positions (a line end counts CR LF twice) against document
// positions (one separator per line), both ways.
#include <gtest/gtest.h>

#include <string>

#include "views/code/offset_map.h"

namespace {

// The document text the way the Qt side writes it: CR LF, lone CR and lone
// LF each one "\n".
std::string DocText(const std::string& src) {
  std::string d;
  for (std::size_t i = 0; i < src.size(); ++i) {
    if (src[i] == '\n' && i > 0 && src[i - 1] == '\r') continue;
    d += (src[i] == '\r' || src[i] == '\n') ? '\n' : src[i];
  }
  return d;
}

TEST(OffsetMap, EveryCharacterMapsBothWays) {
  const char* texts[] = {"",
                         "abc",
                         "ab\r\ncd\r\n",
                         "\r\n\r\nx",
                         "a\rb\nc\r\nd",  // lone CR, lone LF, CR LF
                         "x\r\r\ny",      // a lone CR before a CR LF
                         "\n\rz"};
  for (const char* t : texts) {
    const std::string src = t;
    const std::string doc = DocText(src);
    for (long start : {1L, 57L}) {
      const OffsetMap map(src, start);
      EXPECT_EQ(map.DocLength(), static_cast<long>(doc.size())) << t;
      for (long off = 0; off < static_cast<long>(src.size()); ++off) {
        const long d = map.DocPos(start + off);
        const bool droppedLf = src[static_cast<std::size_t>(off)] == '\n' && off > 0 && src[static_cast<std::size_t>(off) - 1] == '\r';
        if (droppedLf) continue;
        const char expected = (src[static_cast<std::size_t>(off)] == '\r' || src[static_cast<std::size_t>(off)] == '\n')
                                  ? '\n'
                                  : src[static_cast<std::size_t>(off)];
        ASSERT_LT(d, static_cast<long>(doc.size())) << t << " offset " << off;
        EXPECT_EQ(doc[static_cast<std::size_t>(d)], expected) << t << " offset " << off;
        EXPECT_EQ(map.SourcePos(d), start + off) << t << " offset " << off;
      }
      EXPECT_EQ(map.DocPos(start + static_cast<long>(src.size())), static_cast<long>(doc.size())) << t;
      EXPECT_EQ(map.SourcePos(static_cast<long>(doc.size())), start + static_cast<long>(src.size())) << t;
    }
  }
}

TEST(OffsetMap, RangesAndClamping) {
  // "Dim x" on the third line: two CR LF before it.
  const std::string src = "' a\r\n' b\r\nDim x\r\n";
  const OffsetMap map(src, 100);
  long d = 0, n = 0;
  map.DocRange(100 + 10, 5, d, n);
  EXPECT_EQ(d, 8);
  EXPECT_EQ(n, 5);
  map.DocRange(100 + 3, 4, d, n);  // across a line end: CR LF counts once
  EXPECT_EQ(n, 3);
  EXPECT_EQ(map.DocPos(50), 0);
  EXPECT_EQ(map.DocPos(10000), map.DocLength());
  EXPECT_EQ(map.SourcePos(-3), 100);
  EXPECT_EQ(map.SourcePos(10000), 100 + static_cast<long>(src.size()));
}

}  // namespace
