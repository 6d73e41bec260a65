#pragma once
// clsCollection: the one container of the model. An insertion-ordered
// sequence of non-owning object pointers, each filed under a key that is
// unique regardless of letter case. Contains, Item, Add and Remove take
// constant time (a hash on the case-folded key; removed entries leave
// tombstones that are compacted when positions are asked for).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // One lookup both tests the key and files it.
    if (!index_.try_emplace(folded, entries_.size()).second)
      Raise(vberr::DuplicateKey, "This key is already associated with an element of this collection");
    entries_.push_back(Entry{std::move(folded), item, true});
    ++count_;
  }

  long Count() const { return static_cast<long>(count_); }

  // True when an entry with this key holds an object; never fails.
  bool Contains(std::string_view key) const noexcept {
    try {
      auto it = Lookup(key);
      return it != index_.end() && entries_[it->second].item != nullptr;
    } catch (...) {
      return false;
    }
  }

  // The object filed under key (always a key, also when it is made of
  // digits). A missing key raises error 5.
  T* Item(std::string_view key) const {
    auto it = Lookup(key);
    if (it == index_.end()) Raise(vberr::InvalidCall, "Invalid procedure call or argument");
    return entries_[it->second].item;
  }

  // The object filed under key, or nullptr; never fails.
  T* Find(std::string_view key) const noexcept {
    try {
      auto it = Lookup(key);
      return it == index_.end() ? nullptr : entries_[it->second].item;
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
    auto it = Lookup(key);
    if (it == index_.end()) Raise(vberr::InvalidCall, "Invalid procedure call or argument");
    Entry& e = entries_[it->second];
    e.live = false;
    e.item = nullptr;
    index_.erase(it);
    --count_;
    ++dead_;
    if (dead_ > 32 && dead_ > entries_.size() / 2) Compact();
  }

  void Clear() {
    entries_.clear();
    index_.clear();
    count_ = 0;
    dead_ = 0;
  }

 private:
  struct Entry {
    std::string key;
    T* item;
    bool live;
  };

  // The index hashes and compares folded keys; a key asked for that is
  // already in lower case (code paths, names as the parsers keep them) is
  // looked up as it is, without a folded copy.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>;

  static bool Folded(std::string_view key) noexcept {
    for (char c : key)
      if (Lower1252(c) != c) return false;
    return true;
  }
  typename Index::iterator Lookup(std::string_view key) const {
    return Folded(key) ? index_.find(key) : index_.find(LCase(key));
  }

  void Compact() const {
    if (dead_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < entries_.size(); ++r) {
      if (!entries_[r].live) continue;
      if (w != r) entries_[w] = std::move(entries_[r]);
      index_[entries_[w].key] = w;
      ++w;
    }
    entries_.resize(w);
    dead_ = 0;
  }

  mutable std::vector<Entry> entries_;
  mutable Index index_;
  std::size_t count_ = 0;
  mutable std::size_t dead_ = 0;
};
