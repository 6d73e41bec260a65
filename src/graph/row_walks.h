#pragma once
// RowWalks: a memo of the free-place search's walks along a row. A walk
// starts at a place of a row and steps past the boxes covering the wanted
// rectangle's top-left or bottom-right corner until both are free; its end
// depends only on the start, the row, the rectangle's size, the direction
// and the boxes lying across the row. The chain commands start many walks
// at the same places of rows that have filled up (a row's start, the
// canvas edges), so the memo answers those at once instead of stepping
// past every box again.
//
// The graph (GraphModel) owns the memo and tells it of every change of a
// box's rectangle (before and after); the walks whose row the box lies
// across are forgotten, so an answer from the memo is always the one a
// fresh walk would give.
#include <cstddef>
#include <map>
#include <vector>

class RowWalks {
 public:
  // What a walk gives: where it ended, and whether it stopped because the
  // boxes lie so far out that the gap no longer moves the place.
  struct Walk {
    float end = 0;
    bool stuck = false;
  };
  // The parameters of a walk: the row's top y, the rectangle's size, the
  // direction (+1 / -1), the gap, and the start x.
  struct Key {
    float y, width, height;
    int dir;
    float gap, start;
    bool operator==(const Key& o) const {
      return y == o.y && width == o.width && height == o.height && dir == o.dir && gap == o.gap &&
             start == o.start;
    }
  };

  // The remembered walk, or null.
  const Walk* Find(const Key& key) const;
  void Store(const Key& key, Walk walk);
  // A box spans [top, bottom] vertically (before or after a change): the
  // walks of the rows it lies across are forgotten.
  void Touch(float top, float bottom);
  void Clear();
  std::size_t Size() const { return count_; }

 private:
  struct Entry {
    Key key;
    Walk walk;
  };
  // Beyond this many walks the memo starts again.
  static constexpr std::size_t kLimit = 1 << 16;

  std::map<float, std::vector<Entry>> rows_;  // by the row's y
  float tallest_ = 0;                          // the largest height stored
  std::size_t count_ = 0;
};
