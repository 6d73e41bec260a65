#include "views/code/offset_map.h"

#include <algorithm>
#include <cstring>

OffsetMap::OffsetMap(std::string_view viewText, long start)
    : start_(start), length_(static_cast<long>(viewText.size())) {
  const char* data = viewText.data();
  const std::size_t n = viewText.size();
  // memchr over the CRs: a view is mostly text between line ends.
  for (const char* p = static_cast<const char*>(std::memchr(data, '\r', n)); p;) {
    const std::size_t at = static_cast<std::size_t>(p - data);
    if (at + 1 < n && data[at + 1] == '\n') dropped_.push_back(static_cast<long>(at + 1));
    if (at + 1 >= n) break;
    p = static_cast<const char*>(std::memchr(p + 1, '\r', n - at - 1));
  }
}

long OffsetMap::DocPos(long sourcePos) const {
  const long off = std::clamp(sourcePos - start_, 0L, length_);
  // Dropped bytes before the offset take no place.
  const auto before = std::lower_bound(dropped_.begin(), dropped_.end(), off) - dropped_.begin();
  return off - static_cast<long>(before);
}

long OffsetMap::SourcePos(long docPos) const {
  const long d = std::clamp(docPos, 0L, DocLength());
  // The j-th dropped byte (0-based) stands at document position
  // dropped_[j] - j; every one at or before d pushes the offset one on.
  long lo = 0, hi = static_cast<long>(dropped_.size());
  while (lo < hi) {
    const long mid = (lo + hi) / 2;
    if (dropped_[static_cast<std::size_t>(mid)] - mid <= d) lo = mid + 1;
    else hi = mid;
  }
  return start_ + d + lo;
}

void OffsetMap::DocRange(long sourcePos, long sourceLength, long& docPos, long& docLength) const {
  docPos = DocPos(sourcePos);
  docLength = std::max(0L, DocPos(sourcePos + std::max(0L, sourceLength)) - docPos);
}
