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
      std::vector<Filed>& filed = it->second;
      filed.erase(std::remove_if(filed.begin(), filed.end(), [id](const Filed& f) { return f.id == id; }),
                  filed.end());
      if (filed.empty()) cells_.erase(it);
    }
}

void BoxGrid::Put(long id, ctlGraphObj* box, float left, float top, float width, float height) {
  const Filed rect{id, box, left, top, width, height};
  Span span;
  span.big = !CellSpan(left, top, left + width, top + height, span);
  auto found = where_.find(id);
  if (found != where_.end()) {
    Where& old = found->second;
    const Span& was = old.span;
    if (was.big == span.big && was.x0 == span.x0 && was.y0 == span.y0 && was.x1 == span.x1 && was.y1 == span.y1) {
      // The same cells: only the rectangle changes.
      old.rect = rect;
      if (!span.big)
        for (std::int32_t cx = span.x0; cx <= span.x1; ++cx)
          for (std::int32_t cy = span.y0; cy <= span.y1; ++cy)
            for (Filed& f : cells_[Key(cx, cy)])
              if (f.id == id) f = rect;
      return;
    }
    Unfile(id, was);
  }
  where_[id] = Where{span, rect};
  if (span.big) {
    big_.push_back(id);
    return;
  }
  for (std::int32_t cx = span.x0; cx <= span.x1; ++cx)
    for (std::int32_t cy = span.y0; cy <= span.y1; ++cy) cells_[Key(cx, cy)].push_back(rect);
}

void BoxGrid::Remove(long id) {
  auto found = where_.find(id);
  if (found == where_.end()) return;
  Unfile(id, found->second.span);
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
    for (const auto& [id, w] : where_) out.push_back(id);
    return;
  }
  for (std::int32_t cx = span.x0; cx <= span.x1; ++cx)
    for (std::int32_t cy = span.y0; cy <= span.y1; ++cy) {
      auto it = cells_.find(Key(cx, cy));
      if (it != cells_.end())
        for (const Filed& f : it->second) out.push_back(f.id);
    }
}
