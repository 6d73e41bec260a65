#pragma once
// clsCollection: the one container of the model. An insertion-ordered
// sequence of non-owning object pointers, each filed under a key that is
// unique regardless of letter case. Contains, Item, Add and Remove take
// constant time (a hash on the case-folded key; removed entries leave
// tombstones that are compacted when positions are asked for). Small
// collections keep no index: they scan their few stored hashes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/text1252.h"

// Number of live collections (the statistics box shows it).
extern long gInstancesCollection;

template <class T>
class clsCollection {
 public:
  clsCollection() { ++gInstancesCollection; }
  ~clsCollection() { --gInstancesCollection; }
  clsCollection(const clsCollection&) = delete;
  clsCollection& operator=(const clsCollection&) = delete;

  // Appends item under key. A key already present raises error 457.
  void Add(std::string_view key, T* item) {
    std::string folded = LCase(key);
    const std::size_t hash = Hash(folded);
    if (slots_.empty() && entries_.size() < kLinear) {
      // Small collection: no index yet, a scan over the stored hashes.
      for (const Entry& e : entries_)
        if (e.hash == hash && e.key == folded) RaiseDuplicate();
      entries_.push_back(Entry{std::move(folded), item, hash, true});
      ++count_;
      return;
    }
    Reserve(count_ + 1);
    // One probe both tests the key and finds the free slot that files it.
    std::size_t slot = hash & (slots_.size() - 1);
    for (; slots_[slot] != 0; slot = (slot + 1) & (slots_.size() - 1)) {
      const Entry& e = entries_[slots_[slot] - 1];
      if (e.hash == hash && e.key == folded) RaiseDuplicate();
    }
    entries_.push_back(Entry{std::move(folded), item, hash, true});
    slots_[slot] = static_cast<std::uint32_t>(entries_.size());
    ++count_;
  }

  long Count() const { return static_cast<long>(count_); }

  // True when an entry with this key holds an object; never fails.
  bool Contains(std::string_view key) const noexcept {
    try {
      const std::size_t at = Lookup(key);
      return at != kNone && entries_[at].item != nullptr;
    } catch (...) {
      return false;
    }
  }

  // The object filed under key (always a key, also when it is made of
  // digits). A missing key raises error 5.
  T* Item(std::string_view key) const {
    const std::size_t at = Lookup(key);
    if (at == kNone) Raise(vberr::InvalidCall, "Invalid procedure call or argument");
    return entries_[at].item;
  }

  // The object filed under key, or nullptr; never fails.
  T* Find(std::string_view key) const noexcept {
    try {
      const std::size_t at = Lookup(key);
      return at == kNone ? nullptr : entries_[at].item;
    } catch (...) {
      return nullptr;
    }
  }

  // The object at 1-based position index in insertion order; outside
  // 1..Count raises error 9.
  T* ItemNr(long index) const {
    if (index < 1 || index > Count()) Raise(vberr::OutOfRange, "Subscript out of range");
    Compact();
    return entries_[static_cast<std::size_t>(index - 1)].item;
  }

  // A snapshot of the objects in insertion order: walking it is safe while
  // its members remove themselves from the collection.
  std::vector<T*> Values() const {
    std::vector<T*> out;
    out.reserve(count_);
    for (const Entry& e : entries_)
      if (e.live) out.push_back(e.item);
    return out;
  }

  // Walks the live entries in order without a copy. The callback must not
  // change this collection.
  template <class F>
  void ForEach(F&& f) const {
    for (const Entry& e : entries_)
      if (e.live) f(e.item);
  }

  // Keys in insertion order, as folded to lower case.
  std::vector<std::string> Keys() const {
    std::vector<std::string> out;
    out.reserve(count_);
    for (const Entry& e : entries_)
      if (e.live) out.push_back(e.key);
    return out;
  }

  // Removes the entry under key; later entries move up one position.
  // A missing key raises error 5.
  void Remove(std::string_view key) {
    if (slots_.empty()) {
      // Small collection without index: the entry goes at once.
      const std::size_t at = Lookup(key);
      if (at == kNone) Raise(vberr::InvalidCall, "Invalid procedure call or argument");
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
      --count_;
      return;
    }
    std::string lowered;
    if (!Folded(key)) lowered = LCase(key);
    const std::size_t slot = FindSlot(lowered.empty() ? key : std::string_view(lowered));
    if (slot == kNone) Raise(vberr::InvalidCall, "Invalid procedure call or argument");
    Entry& e = entries_[slots_[slot] - 1];
    e.live = false;
    e.item = nullptr;
    EraseSlot(slot);
    --count_;
    ++dead_;
    if (dead_ > 32 && dead_ > entries_.size() / 2) Compact();
  }

  void Clear() {
    entries_.clear();
    slots_.clear();
    count_ = 0;
    dead_ = 0;
  }

 private:
  struct Entry {
    std::string key;
    T* item;
    std::size_t hash;  // of key
    bool live;
  };
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // Up to this many entries a collection keeps no index and scans its
  // stored hashes; most collections of the model stay this small.
  static constexpr std::size_t kLinear = 8;

  [[noreturn]] static void RaiseDuplicate() {
    Raise(vberr::DuplicateKey, "This key is already associated with an element of this collection");
  }

  // The index is an open-addressed table with linear probing: each slot
  // holds 1 + the position of a live entry in entries_, or 0 when free. It
  // keeps at least twice as many slots as entries, a power of two. Filing a
  // key allocates nothing beyond the growth of the two vectors.
  static std::size_t Hash(std::string_view s) noexcept { return std::hash<std::string_view>{}(s); }

  static bool Folded(std::string_view key) noexcept {
    for (char c : key)
      if (Lower1252(c) != c) return false;
    return true;
  }

  // The slot of a folded key in the index, or kNone.
  std::size_t FindSlot(std::string_view folded) const noexcept {
    if (slots_.empty()) return kNone;
    const std::size_t hash = Hash(folded);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
      const Entry& e = entries_[slots_[slot] - 1];
      if (e.hash == hash && e.key == folded) return slot;
    }
    return kNone;
  }
  // The position in entries_ of a folded key, or kNone.
  std::size_t FindEntry(std::string_view folded) const noexcept {
    if (slots_.empty()) {
      if (entries_.empty()) return kNone;
      const std::size_t hash = Hash(folded);
      for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].hash == hash && entries_[i].key == folded) return i;
      return kNone;
    }
    const std::size_t slot = FindSlot(folded);
    return slot == kNone ? kNone : slots_[slot] - 1;
  }
  // A key asked for that is already in lower case (code paths, names as the
  // parsers keep them) is looked up as it is, without a folded copy.
  std::size_t Lookup(std::string_view key) const {
    if (entries_.empty()) return kNone;
    return Folded(key) ? FindEntry(key) : FindEntry(LCase(key));
  }

  // Makes room for n live entries.
  void Reserve(std::size_t n) const {
    if (n * 2 <= slots_.size()) return;
    std::size_t size = slots_.empty() ? 8 : slots_.size();
    while (n * 2 > size) size *= 2;
    Rebuild(size);
  }
  // Files every live entry anew in a table of size slots.
  void Rebuild(std::size_t size) const {
    slots_.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i].live) continue;
      std::size_t slot = entries_[i].hash & mask;
      while (slots_[slot] != 0) slot = (slot + 1) & mask;
      slots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
  }
  // Frees a slot and moves later members of its probe run back, so that
  // every key stays reachable from its home slot.
  void EraseSlot(std::size_t hole) const noexcept {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hole;
    for (;;) {
      slot = (slot + 1) & mask;
      if (slots_[slot] == 0) break;
      const std::size_t home = entries_[slots_[slot] - 1].hash & mask;
      // The member may move into the hole when its home is not within the
      // (cyclic) stretch from just after the hole up to its own slot.
      const bool homeBetween = hole <= slot ? (home > hole && home <= slot) : (home > hole || home <= slot);
      if (!homeBetween) {
        slots_[hole] = slots_[slot];
        hole = slot;
      }
    }
    slots_[hole] = 0;
  }

  void Compact() const {
    if (dead_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < entries_.size(); ++r) {
      if (!entries_[r].live) continue;
      if (w != r) entries_[w] = std::move(entries_[r]);
      ++w;
    }
    entries_.resize(w);
    dead_ = 0;
    Rebuild(slots_.size());
  }

  mutable std::vector<Entry> entries_;
  mutable std::vector<std::uint32_t> slots_;
  std::size_t count_ = 0;
  mutable std::size_t dead_ = 0;
};
