/*
 * Implements BoxGrid's filing of boxes. CellSpan turns a rectangle into a range of cells, or
 * rejects it so the box goes to the huge cell. Put files a box under every cell of its range
 * through EachCell, which creates cells when asked and erases any cell its callback leaves empty.
 * When a box is refiled under the same cells, its rectangle is replaced in place; otherwise it
 * leaves its old cells before it is filed under the new ones.
 */
#include "graph/box_grid.h"

#include <algorithm>
#include <cmath>

namespace {
// A box may touch at most this many cells; larger ones go to the cell of
// their own.
constexpr std::int64_t kMaxCells = 1024;
}  // namespace

bool BoxGrid::CellSpan(float left, float top, float right, float bottom, Span& span) {
  const double limit = 1e9;  // cell numbers stay well inside 32 bits
  const double v[] = {left / kCell, top / kCell, right / kCell, bottom / kCell};
  // Checking every quotient before any cast keeps the int32 casts below in range; a NaN fails the
  // comparison and is rejected too.
  for (double d : v)
    if (!(std::fabs(d) < limit)) return false;  // also NaN
  // Min and max let a negative width or height give a proper range.
  span.x0 = static_cast<std::int32_t>(std::floor(std::min(v[0], v[2])));
  span.y0 = static_cast<std::int32_t>(std::floor(std::min(v[1], v[3])));
  span.x1 = static_cast<std::int32_t>(std::floor(std::max(v[0], v[2])));
  span.y1 = static_cast<std::int32_t>(std::floor(std::max(v[1], v[3])));
  // 64-bit so the product of two spans of up to 2e9 cells each cannot overflow; e.g. 0..70000
  // twips on both axes gives 35 by 35, which is 1225 cells, more than 1024, so the box is huge.
  const std::int64_t cells = (static_cast<std::int64_t>(span.x1) - span.x0 + 1) *
                             (static_cast<std::int64_t>(span.y1) - span.y0 + 1);
  return cells <= kMaxCells;
}

void BoxGrid::Cell::Add(const Filed& f) {
  const float r = f.left + f.width, b = f.top + f.height;
  // A rectangle with a side that is not a number covers no point.
  if (std::isnan(f.left) || std::isnan(f.top) || std::isnan(r) || std::isnan(b)) return;
  const float l = std::min(f.left, r), t = std::min(f.top, b);
  const float rr = std::max(f.left, r), bb = std::max(f.top, b);
  // The first box after the cell was empty sets the area, and later boxes only widen it.
  const bool first = !hasArea;
  hasArea = true;
  left = first ? l : std::min(left, l);
  top = first ? t : std::min(top, t);
  right = first ? rr : std::max(right, rr);
  bottom = first ? bb : std::max(bottom, bb);
}

template <class F>
void BoxGrid::EachCell(const Span& span, bool create, F&& f) {
  if (span.huge) {
    ++visits_;
    f(huge_);
    // An emptied huge cell is reset, so its area restarts with the next box.
    if (huge_.boxes.empty()) huge_ = Cell{};
    return;
  }
  for (std::int32_t cx = span.x0; cx <= span.x1; ++cx)
    for (std::int32_t cy = span.y0; cy <= span.y1; ++cy) {
      ++visits_;
      auto it = create ? cells_.try_emplace(Key(cx, cy)).first : cells_.find(Key(cx, cy));
      if (it == cells_.end()) continue;
      f(it->second);
      if (it->second.boxes.empty()) cells_.erase(it);
    }
}

void BoxGrid::Put(long id, ctlGraphObj* box, float left, float top, float width, float height) {
  const Filed rect{id, box, left, top, width, height};
  Span span;
  span.huge = !CellSpan(left, top, left + width, top + height, span);
  auto found = where_.find(id);
  if (found != where_.end()) {
    Where& old = found->second;
    const Span was = old.span;
    const bool sameCells = was.huge == span.huge && (span.huge || (was.x0 == span.x0 && was.y0 == span.y0 &&
                                                                   was.x1 == span.x1 && was.y1 == span.y1));
    EachCell(was, false, [&](Cell& cell) {
      // Add only widens the area, so the old rectangle's extent stays in it.
      if (sameCells) {
        cell.boxes[id] = rect;
        cell.Add(rect);
      } else {
        cell.boxes.erase(id);
      }
    });
    old.rect = rect;
    // The cells already hold the new rectangle.
    if (sameCells) return;
    old.span = span;
  } else {
    where_.emplace(id, Where{span, rect});
  }
  EachCell(span, true, [&](Cell& cell) {
    cell.boxes[id] = rect;
    cell.Add(rect);
  });
}

void BoxGrid::Remove(long id) {
  auto found = where_.find(id);
  if (found == where_.end()) return;
  EachCell(found->second.span, false, [&](Cell& cell) { cell.boxes.erase(id); });
  where_.erase(found);
}

void BoxGrid::Clear() {
  cells_.clear();
  huge_ = Cell{};
  where_.clear();
}
