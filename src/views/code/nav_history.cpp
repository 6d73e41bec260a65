/*
 * Keeps the entries in one vector with blank entry 0, an index and the two button flags; Add
 * truncates and appends, while Back and Forward clamp the index to 1 .. last.
 */
#include "views/code/nav_history.h"

#include <utility>

void NavHistory::Reset() {
  entries_.assign(1, NavCodeEntry{});
  index_ = 0;
  prevEnabled_ = nextEnabled_ = false;
}

bool NavHistory::Add(const std::string& key) {
  if (key == Current().Key) return false;
  // With index 1 of entries 0..3, resize(2) drops entries 2 and 3, and the new key becomes entry
  // 2.
  entries_.resize(static_cast<std::size_t>(index_ + 1));
  NavCodeEntry entry;
  entry.Key = key;
  entries_.push_back(std::move(entry));
  index_ = static_cast<long>(entries_.size()) - 1;
  prevEnabled_ = true;
  nextEnabled_ = false;
  return true;
}

void NavHistory::MarkCalls(const std::string& calledKey, bool mayBe) {
  if (index_ == 0) return;
  Current().MarkedCalls = calledKey;
  Current().MarkedMayBe = mayBe;
}

void NavHistory::ViewBuilt(const std::string& key) {
  if (index_ == 0 || key != Current().Key) return;
  Current().MarkedCalls.clear();
  Current().MarkedMayBe = false;
}

const NavCodeEntry* NavHistory::Back() {
  if (entries_.size() < 2) return nullptr;
  --index_;
  // A step back from entry 1 lands on entry 1 again, so entry 0 is never shown.
  if (index_ <= 1) {
    prevEnabled_ = false;
    index_ = 1;
  }
  return &Current();
}

const NavCodeEntry* NavHistory::Forward() {
  if (entries_.size() < 2) return nullptr;
  const long last = static_cast<long>(entries_.size()) - 1;
  ++index_;
  if (index_ >= last) {
    nextEnabled_ = false;
    index_ = last;
  }
  return &Current();
}
