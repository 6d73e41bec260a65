#include "graph/box_grid.h"

#include <algorithm>
#include <cmath>

namespace {
// A box may touch at most this many cells; larger ones go to the list.
constexpr std::int64_t kMaxCells = 1024;
}  // namespace

bool BoxGrid::CellSpan(float left, float top, float right, float bottom, Span& span) {
  const double limit = 1e9;  // cell numbers stay well inside 32 bits
  const double v[] = {left / kCell, top / kCell, right / kCell, bottom / kCell};
  for (double d : v)
    if (!(std::fabs(d) < limit)) return false;  // also NaN
  span.x0 = static_cast<std::int32_t>(std::floor(std::min(v[0], v[2])));
  span.y0 = static_cast<std::int32_t>(std::floor(std::min(v[1], v[3])));
  span.x1 = static_cast<std::int32_t>(std::floor(std::max(v[0], v[2])));
  span.y1 = static_cast<std::int32_t>(std::floor(std::max(v[1], v[3])));
  const std::int64_t cells = (static_cast<std::int64_t>(span.x1) - span.x0 + 1) *
                             (static_cast<std::int64_t>(span.y1) - span.y0 + 1);
  return cells <= kMaxCells;
}

void BoxGrid::Unfile(long id, const Span& span) {
  if (span.big) {
    big_.erase(std::remove(big_.begin(), big_.end(), id), big_.end());
    return;
  }
  for (std::int32_t cx = span.x0; cx <= span.x1; ++cx)
    for (std::int32_t cy = span.y0; cy <= span.y1; ++cy) {
      auto it = cells_.find(Key(cx, cy));
      if (it == cells_.end()) continue;
      std::vector<long>& ids = it->second;
      ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
      if (ids.empty()) cells_.erase(it);
    }
}

void BoxGrid::Put(long id, float left, float top, float width, float height) {
  Span span;
  span.big = !CellSpan(left, top, left + width, top + height, span);
  auto found = where_.find(id);
  if (found != where_.end()) {
    const Span& old = found->second;
    if (old.big == span.big && old.x0 == span.x0 && old.y0 == span.y0 && old.x1 == span.x1 &&
        old.y1 == span.y1)
      return;  // the same cells
    Unfile(id, old);
  }
  where_[id] = span;
  if (span.big) {
    big_.push_back(id);
    return;
  }
  for (std::int32_t cx = span.x0; cx <= span.x1; ++cx)
    for (std::int32_t cy = span.y0; cy <= span.y1; ++cy) cells_[Key(cx, cy)].push_back(id);
}

void BoxGrid::Remove(long id) {
  auto found = where_.find(id);
  if (found == where_.end()) return;
  Unfile(id, found->second);
  where_.erase(found);
}

void BoxGrid::Clear() {
  cells_.clear();
  where_.clear();
  big_.clear();
}

void BoxGrid::Near(float x, float y, std::vector<long>& out) const { Near(x, y, x, y, out); }

void BoxGrid::Near(float left, float top, float right, float bottom, std::vector<long>& out) const {
  out.assign(big_.begin(), big_.end());
  Span span;
  if (!CellSpan(left, top, right, bottom, span)) {
    // A query too large for cells: every box.
    out.clear();
    for (const auto& [id, s] : where_) out.push_back(id);
    return;
  }
  for (std::int32_t cx = span.x0; cx <= span.x1; ++cx)
    for (std::int32_t cy = span.y0; cy <= span.y1; ++cy) {
      auto it = cells_.find(Key(cx, cy));
      if (it != cells_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
}
