#pragma once
// BoxGrid: the hit-test index of the call graph's boxes. The plane is cut
// into square cells; each box is filed under every cell that its rectangle
// touches, by its element number, together with its rectangle. A point or
// rectangle query looks at the few cells it touches instead of every box,
// so placing n boxes one by one costs about n lookups, not n squared.
// Boxes with coordinates too large (or not numbers) to be filed in cells
// are kept in one more cell of their own that every query looks at.
//
// Boxes may pile up on one spot (a graph file with every box at one
// position): a cell then holds thousands. So a cell keeps its boxes ordered
// by element number, the latest first, and the area they cover: a box
// leaves or moves in a step per cell, and a point query stops at the first
// box that covers the point (the one added last, which is the hit test's
// answer) or at once when the point lies outside the cell's boxes.
//
// The grid only narrows the search: callers test the exact rectangles
// themselves (with the rules of their own operation). Visits() counts the
// boxes the queries looked at and the cells the updates touched, so tests
// can show what an operation costs.
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

class ctlGraphObj;

class BoxGrid {
 public:
  // Cell edge in twips: a few boxes wide.
  static constexpr float kCell = 2048;

  // A box as filed: its element number, the box, its rectangle.
  struct Filed {
    long id;
    ctlGraphObj* box;
    float left, top, width, height;
  };

  // Files the box `id` with the rectangle [left, left + width] x [top,
  // top + height], replacing where it was filed before.
  void Put(long id, ctlGraphObj* box, float left, float top, float width, float height);
  void Remove(long id);
  void Clear();

  // The box with the highest element number among those filed where the
  // point lies for which covers(const Filed&) is true; null when none is.
  template <class Covers>
  const Filed* LatestAt(float x, float y, Covers&& covers) const {
    const Filed* best = LatestIn(huge_, x, y, covers);
    Span span;
    if (CellSpan(x, y, x, y, span)) {
      // Only boxes of cells can cover a point of the cells' range.
      auto it = cells_.find(Key(span.x0, span.y0));
      if (it != cells_.end()) {
        const Filed* f = LatestIn(it->second, x, y, covers);
        if (f && (!best || f->id > best->id)) best = f;
      }
    }
    return best;
  }

  // Calls f(const Filed&) once for every box filed in the cells that the
  // rectangle touches (a superset of the boxes meeting it), in no order.
  template <class F>
  void ForEachNear(float left, float top, float right, float bottom, F&& f) const {
    for (const auto& [id, filed] : huge_.boxes) {
      ++visits_;
      f(filed);
    }
    Span q;
    if (!CellSpan(left, top, right, bottom, q)) {
      // A query too large for cells: every box.
      for (const auto& [id, w] : where_)
        if (!w.span.huge) {
          ++visits_;
          f(w.rect);
        }
      return;
    }
    for (std::int32_t cx = q.x0; cx <= q.x1; ++cx)
      for (std::int32_t cy = q.y0; cy <= q.y1; ++cy) {
        auto it = cells_.find(Key(cx, cy));
        if (it == cells_.end()) continue;
        for (const auto& [id, filed] : it->second.boxes) {
          ++visits_;
          // A box of several cells is met in the first of them that the
          // query touches.
          const Span& s = where_.at(id).span;
          if ((cx == q.x0 || cx == s.x0) && (cy == q.y0 || cy == s.y0)) f(filed);
        }
      }
  }

  // The box as filed; null when the id is not filed.
  const Filed* Find(long id) const {
    auto it = where_.find(id);
    return it == where_.end() ? nullptr : &it->second.rect;
  }

  std::size_t Size() const { return where_.size(); }
  // Boxes looked at by queries and cells touched by updates, since the
  // grid was made.
  std::uint64_t Visits() const { return visits_; }

 private:
  struct Span {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool huge = false;  // filed in the cell of boxes without cells
  };
  struct Where {
    Span span;
    Filed rect;
  };
  struct Cell {
    // The latest box first.
    std::map<long, Filed, std::greater<long>> boxes;
    // The area that the boxes filed here since the cell was last empty
    // cover (it may be larger than what is left).
    float left = 0, top = 0, right = 0, bottom = 0;
    bool hasArea = false;  // whether the area above is set
    void Add(const Filed& f);
  };

  template <class Covers>
  const Filed* LatestIn(const Cell& cell, float x, float y, Covers& covers) const {
    if (!cell.hasArea || !(cell.left <= x && x <= cell.right && cell.top <= y && y <= cell.bottom))
      return nullptr;
    for (const auto& [id, filed] : cell.boxes) {
      ++visits_;
      if (covers(filed)) return &filed;
    }
    return nullptr;
  }

  static bool CellSpan(float left, float top, float right, float bottom, Span& span);
  static std::uint64_t Key(std::int32_t cx, std::int32_t cy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
           static_cast<std::uint32_t>(cy);
  }
  // Calls f(Cell&) for every cell of the span (creating them when asked).
  template <class F>
  void EachCell(const Span& span, bool create, F&& f);

  std::unordered_map<std::uint64_t, Cell> cells_;
  Cell huge_;
  std::unordered_map<long, Where> where_;
  mutable std::uint64_t visits_ = 0;
};
