#pragma once
// BoxGrid: the hit-test index of the call graph's boxes. The plane is cut
// into square cells; each box is filed under every cell that its rectangle
// touches, by its element number, together with its rectangle. A point or
// rectangle query looks at the few cells it touches instead of every box,
// so placing n boxes one by one costs about n lookups, not n squared, and a
// point query reads the rectangles from the cell itself. Boxes with
// coordinates too large (or not numbers) to be filed in cells are kept in
// a short list that every query scans.
//
// The grid only narrows the search: callers test the exact rectangles
// themselves (with the rules of their own operation).
#include <cstdint>
#include <unordered_map>
#include <vector>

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

  // The ids whose cells contain the point, or touch the rectangle; an id
  // may come more than once. `out` is cleared first.
  void Near(float x, float y, std::vector<long>& out) const;
  void Near(float left, float top, float right, float bottom, std::vector<long>& out) const;

  // Calls f(const Filed&) for every box filed where the point lies, without
  // gathering them first (the hit test's inner loop); a box comes once.
  template <class F>
  void ForEachAt(float x, float y, F&& f) const {
    for (long id : big_) f(where_.at(id).rect);
    Span span;
    if (!CellSpan(x, y, x, y, span)) {
      for (const auto& entry : where_)
        if (!entry.second.span.big) f(entry.second.rect);
      return;
    }
    auto it = cells_.find(Key(span.x0, span.y0));
    if (it != cells_.end())
      for (const Filed& filed : it->second) f(filed);
  }

  // The box as filed; null when the id is not filed.
  const Filed* Find(long id) const {
    auto it = where_.find(id);
    return it == where_.end() ? nullptr : &it->second.rect;
  }

  std::size_t Size() const { return where_.size(); }

 private:
  struct Span {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool big = false;  // in the list of boxes without cells
  };
  struct Where {
    Span span;
    Filed rect;
  };
  static bool CellSpan(float left, float top, float right, float bottom, Span& span);
  static std::uint64_t Key(std::int32_t cx, std::int32_t cy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
           static_cast<std::uint32_t>(cy);
  }
  void Unfile(long id, const Span& span);

  std::unordered_map<std::uint64_t, std::vector<Filed>> cells_;
  std::unordered_map<long, Where> where_;
  std::vector<long> big_;
};
