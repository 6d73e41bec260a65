#pragma once
// BoxGrid: the hit-test index of the call graph's boxes. The plane is cut
// into square cells; each box is filed under every cell that its rectangle
// touches, by its element number. A point or rectangle query looks at the
// few cells it touches instead of every box, so placing n boxes one by one
// costs about n lookups, not n squared. Boxes with coordinates too large
// (or not numbers) to be filed in cells are kept in a short list that every
// query scans.
//
// The grid only narrows the search: callers test the exact rectangles
// themselves (with the rules of their own operation).
#include <cstdint>
#include <unordered_map>
#include <vector>

class BoxGrid {
 public:
  // Cell edge in twips: a few boxes wide.
  static constexpr float kCell = 2048;

  // Files the box `id` with the rectangle [left, left + width] x [top,
  // top + height], replacing where it was filed before.
  void Put(long id, float left, float top, float width, float height);
  void Remove(long id);
  void Clear();

  // The ids whose cells contain the point, or touch the rectangle; an id
  // may come more than once. `out` is cleared first.
  void Near(float x, float y, std::vector<long>& out) const;
  void Near(float left, float top, float right, float bottom, std::vector<long>& out) const;

  std::size_t Size() const { return where_.size(); }

 private:
  struct Span {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool big = false;  // in the list of boxes without cells
  };
  static bool CellSpan(float left, float top, float right, float bottom, Span& span);
  static std::uint64_t Key(std::int32_t cx, std::int32_t cy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
           static_cast<std::uint32_t>(cy);
  }
  void Unfile(long id, const Span& span);

  std::unordered_map<std::uint64_t, std::vector<long>> cells_;
  std::unordered_map<long, Span> where_;
  std::vector<long> big_;
};
