#include "graph/row_walks.h"

#include <cmath>

const RowWalks::Walk* RowWalks::Find(const Key& key) const {
  auto it = rows_.find(key.y);
  if (it == rows_.end()) return nullptr;
  for (const Entry& e : it->second)
    if (e.key == key) return &e.walk;
  return nullptr;
}

void RowWalks::Store(const Key& key, Walk walk) {
  // Only rows that a change can be matched with are kept.
  if (!std::isfinite(key.y) || !std::isfinite(key.height) || key.height < 0) return;
  if (count_ >= kLimit) Clear();
  rows_[key.y].push_back(Entry{key, walk});
  ++count_;
  if (key.height > tallest_) tallest_ = key.height;
}

void RowWalks::Touch(float top, float bottom) {
  if (count_ == 0) return;
  if (!std::isfinite(top) || !std::isfinite(bottom)) {
    Clear();
    return;
  }
  if (bottom < top) {
    const float t = top;
    top = bottom;
    bottom = t;
  }
  // A walk tests the points y and y + height of its row: a box across
  // [top, bottom] can change it when the band [y, y + height] meets it.
  // (With a margin for the rounding of the sums.)
  auto it = rows_.lower_bound(top - tallest_ - (std::fabs(top) + tallest_) * 1e-6f - 1);
  while (it != rows_.end() && it->first <= bottom) {
    std::vector<Entry>& entries = it->second;
    for (std::size_t i = 0; i < entries.size();) {
      const Entry& e = entries[i];
      if (static_cast<float>(e.key.y + e.key.height) >= top) {
        entries[i] = entries.back();
        entries.pop_back();
        --count_;
      } else {
        ++i;
      }
    }
    it = entries.empty() ? rows_.erase(it) : std::next(it);
  }
}

void RowWalks::Clear() {
  rows_.clear();
  tallest_ = 0;
  count_ = 0;
}
