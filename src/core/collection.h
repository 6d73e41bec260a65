#pragma once
// clsCollection: the one container of the model. An insertion-ordered
// sequence of non-owning object pointers, each filed under a key that is
// unique regardless of letter case. Contains, Item, Add and Remove take
// constant time (a hash on the case-folded key; removed entries leave
// tombstones that are compacted when positions are asked for). Small
// collections keep no index: they scan their few stored hashes.
//
// An entry is 24 bytes: the object, the key's hash and length, and the
// folded key itself when it has at most 8 characters (record numbers and
// most short names), else its place in the collection's one key buffer.
// Filing a key allocates nothing beyond the growth of the vectors, and
// no folded copy is built for a lookup.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/text1252.h"

// Number of live collections (the statistics box shows it).
extern long gInstancesCollection;

namespace collection {
// Set on a thread that only looks up (a helper of the call analysis, while
// other threads look up in the same collections): a lookup then never
// hashes or files entries on the way, which it otherwise does for those
// added since the last lookup. A collection whose index is current is
// looked up as always; one with entries not yet filed is scanned.
inline thread_local bool tLookupsOnly = false;
}  // namespace collection

template <class T>
class clsCollection {
 public:
  clsCollection() { ++gInstancesCollection; }
  ~clsCollection() { --gInstancesCollection; }
  clsCollection(const clsCollection&) = delete;
  clsCollection& operator=(const clsCollection&) = delete;

  // Appends item under key. A key already present raises error 457.
  void Add(std::string_view key, T* item) {
    WithFolded(key, [&](std::string_view folded) {
      // A key that is a number above every key filed so far (call records
      // are filed under their ever-growing numbers) cannot be taken: it is
      // appended without a probe and without its hash; the next lookup
      // hashes and indexes it.
      std::uint64_t number = 0;
      if (numbered_ && NumberOf(folded, number) && (entries_.empty() || number > lastNumber_)) {
        if (entries_.size() >= kMaxEntries) {
          Compact();  // tombstones give their positions back
          if (entries_.size() >= kMaxEntries) Raise(vberr::OutOfMemory, "Out of memory");
        }
        Append(folded, item, 0);
        lastNumber_ = number;
        return;
      }
      if (numbered_ && !NumberOf(folded, number)) numbered_ = false;
      if (numbered_ && number > lastNumber_) lastNumber_ = number;
      Index();
      const std::uint32_t hash = Hash(folded);
      if (slots_.empty() && entries_.size() < kLinear) {
        // Small collection: no index yet, a scan over the stored hashes.
        for (const Entry& e : entries_)
          if (SameKey(e, hash, folded)) RaiseDuplicate();
        Append(folded, item, hash);
        indexed_ = static_cast<std::uint32_t>(entries_.size());
        return;
      }
      ReserveSlots(count_ + 1);
      if (entries_.size() >= kMaxEntries) {
        Compact();  // tombstones give their positions back
        if (entries_.size() >= kMaxEntries) Raise(vberr::OutOfMemory, "Out of memory");
      }
      // One probe both tests the key and finds the free slot that files it.
      std::size_t slot = hash & (slots_.size() - 1);
      for (; slots_[slot] != 0; slot = (slot + 1) & (slots_.size() - 1))
        if (TagFits(slots_[slot], hash) && SameKey(entries_[PosOf(slots_[slot])], hash, folded)) RaiseDuplicate();
      Append(folded, item, hash);
      slots_[slot] = SlotOf(entries_.size() - 1, hash);
      indexed_ = static_cast<std::uint32_t>(entries_.size());
    });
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
      if (e.Live()) out.push_back(e.item);
    return out;
  }

  // Walks the live entries in order without a copy. The callback must not
  // change this collection.
  template <class F>
  void ForEach(F&& f) const {
    for (const Entry& e : entries_)
      if (e.Live()) f(e.item);
  }

  // Keys in insertion order, as folded to lower case.
  std::vector<std::string> Keys() const {
    std::vector<std::string> out;
    out.reserve(count_);
    for (const Entry& e : entries_)
      if (e.Live()) out.emplace_back(KeyOf(e));
    return out;
  }

  // Makes room for n entries in all, so that filing up to n keys grows
  // nothing (for a caller that knows how many will come).
  void Reserve(long n) {
    if (n <= 0) return;
    entries_.reserve(static_cast<std::size_t>(n));
    if (static_cast<std::size_t>(n) >= kLinear) ReserveSlots(static_cast<std::size_t>(n));
  }

  // Removes the entry under key; later entries move up one position.
  // A missing key raises error 5.
  void Remove(std::string_view key) {
    Index();
    if (slots_.empty()) {
      // Small collection without index: the entry goes at once.
      const std::size_t at = Lookup(key);
      if (at == kNone) Raise(vberr::InvalidCall, "Invalid procedure call or argument");
      Forget(entries_[at]);
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
      indexed_ = static_cast<std::uint32_t>(entries_.size());
      --count_;
      if (garbage_ > 64 && garbage_ * 2 > keys_.size()) PackKeys();
      return;
    }
    const std::size_t slot = WithFolded(key, [&](std::string_view folded) { return FindSlot(folded); });
    if (slot == kNone) Raise(vberr::InvalidCall, "Invalid procedure call or argument");
    Entry& e = entries_[PosOf(slots_[slot])];
    Forget(e);
    e.SetLive(false);
    e.item = nullptr;
    EraseSlot(slot);
    --count_;
    ++dead_;
    if (dead_ > 32 && dead_ > entries_.size() / 2) Compact();
  }

  void Clear() {
    entries_.clear();
    slots_.clear();
    keys_.clear();
    count_ = 0;
    dead_ = 0;
    indexed_ = 0;
    garbage_ = 0;
    lastNumber_ = 0;
    numbered_ = true;
  }

 private:
  static constexpr std::size_t kInline = 8;  // keys up to this long stand in the entry
  struct Entry {
    T* item;
    std::uint32_t hash;     // of the folded key (0 until hashed, see indexed_)
    std::uint32_t lenLive;  // key length, and the top bit when the entry is live
    union {
      char text[kInline];   // the key, when it is short enough (zero-padded)
      std::uint64_t word;   // the same eight bytes as one word
      std::uint64_t at;     // else its place in keys_
    } key;

    std::size_t Len() const { return lenLive & 0x7FFFFFFFu; }
    bool Live() const { return (lenLive & 0x80000000u) != 0; }
    void SetLive(bool v) { lenLive = v ? (lenLive | 0x80000000u) : (lenLive & 0x7FFFFFFFu); }
  };
  static_assert(sizeof(void*) != 8 || sizeof(Entry) == 24);
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // A slot of the index holds the top 8 bits of its entry's hash and 1 +
  // the entry's position (24 bits): a probe passes over another key's slot
  // without reading its entry. So a collection holds fewer than 2^24 - 1
  // entries (tombstones included), far beyond any project's.
  static constexpr std::size_t kMaxEntries = 0xFFFFFE;
  static std::uint32_t SlotOf(std::size_t pos, std::uint32_t hash) {
    return (hash & 0xFF000000u) | static_cast<std::uint32_t>(pos + 1);
  }
  static std::size_t PosOf(std::uint32_t slot) { return (slot & 0x00FFFFFFu) - 1; }
  static bool TagFits(std::uint32_t slot, std::uint32_t hash) { return ((slot ^ hash) & 0xFF000000u) == 0; }
  // Up to this many entries a collection keeps no index and scans its
  // stored hashes; most collections of the model stay this small.
  static constexpr std::size_t kLinear = 8;

  [[noreturn]] static void RaiseDuplicate() {
    Raise(vberr::DuplicateKey, "This key is already associated with an element of this collection");
  }

  // The index is an open-addressed table with linear probing: each slot
  // holds a live entry (SlotOf), or 0 when free. It keeps at least twice as
  // many slots as entries, a power of two.
  //
  // The hash reads the key eight bytes at a time; only its place in the
  // index depends on it, never an order.
  static std::uint32_t Hash(std::string_view s) noexcept {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = (s.size() + 1) * kMul;
    const char* p = s.data();
    std::size_t n = s.size();
    for (; n >= 8; n -= 8, p += 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      h = (h ^ w) * kMul;
      h ^= h >> 29;
    }
    if (n > 0) {
      std::uint64_t w = 0;
      std::memcpy(&w, p, n);
      h = (h ^ w) * kMul;
      h ^= h >> 29;
    }
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
  }

  // Calls f with the key folded to lower case: the key itself when it is
  // folded already (record numbers, names as the parsers keep them), else
  // a folded copy on the stack (on the heap only for a very long key).
  template <class F>
  static auto WithFolded(std::string_view key, F&& f) {
    if (IsLower1252(key)) return f(key);
    char buf[256];
    if (key.size() <= sizeof buf) {
      for (std::size_t k = 0; k < key.size(); ++k) buf[k] = Lower1252(key[k]);
      return f(std::string_view(buf, key.size()));
    }
    const std::string folded = LCase(key);
    return f(std::string_view(folded));
  }

  std::string_view KeyOf(const Entry& e) const {
    const std::size_t n = e.Len();
    return n <= kInline ? std::string_view(e.key.text, n) : std::string_view(keys_.data() + e.key.at, n);
  }
  // Whether the entry is filed under the folded key with this hash. A short
  // key stands zero-padded in the entry and is compared as one word.
  bool SameKey(const Entry& e, std::uint32_t hash, std::string_view folded) const {
    const std::size_t n = e.Len();
    if (e.hash != hash || n != folded.size()) return false;
    if (n <= kInline) {
      std::uint64_t w = 0;
      std::memcpy(&w, folded.data(), n);
      return w == e.key.word;
    }
    const char* stored = keys_.data() + e.key.at;
    if (n <= 16) {
      // Two words that overlap in the middle cover the key.
      std::uint64_t a, b, c, d;
      std::memcpy(&a, stored, 8);
      std::memcpy(&b, folded.data(), 8);
      std::memcpy(&c, stored + n - 8, 8);
      std::memcpy(&d, folded.data() + n - 8, 8);
      return a == b && c == d;
    }
    return std::memcmp(stored, folded.data(), n) == 0;
  }

  void Append(std::string_view folded, T* item, std::uint32_t hash) {
    Entry e;
    e.item = item;
    e.hash = hash;
    e.lenLive = static_cast<std::uint32_t>(folded.size()) | 0x80000000u;
    e.key.at = 0;
    if (folded.size() <= kInline) {
      std::memcpy(e.key.text, folded.data(), folded.size());
    } else {
      if (folded.size() >= 0x80000000u) Raise(vberr::InvalidCall, "Invalid procedure call or argument");
      e.key.at = keys_.size();
      keys_.insert(keys_.end(), folded.begin(), folded.end());
    }
    // Half as much again when full: most collections of a project stay
    // small, and doubling leaves a quarter of their entries unused.
    if (entries_.size() == entries_.capacity()) entries_.reserve(entries_.size() + entries_.size() / 2 + 1);
    entries_.push_back(e);
    ++count_;
  }

  // An entry leaves: its key's bytes in keys_ are no longer used.
  void Forget(const Entry& e) {
    if (e.Len() > kInline) garbage_ += e.Len();
  }

  // Copies the keys that are still used to a fresh buffer.
  void PackKeys() const {
    std::vector<char> packed;
    packed.reserve(keys_.size() - garbage_);
    for (Entry& e : entries_) {
      if (!e.Live() || e.Len() <= kInline) continue;
      const std::size_t at = packed.size();
      const auto from = keys_.begin() + static_cast<std::ptrdiff_t>(e.key.at);
      packed.insert(packed.end(), from, from + static_cast<std::ptrdiff_t>(e.Len()));
      e.key.at = at;
    }
    keys_.swap(packed);
    garbage_ = 0;
  }

  // Hashes the entries appended without a probe (from indexed_ on) and
  // files them in the index, which a collection gets once it has more than
  // kLinear entries; a small collection without one is scanned.
  void Index() const {
    if (indexed_ == entries_.size()) return;
    if (slots_.empty() && entries_.size() <= kLinear) {
      HashTail();
      indexed_ = static_cast<std::uint32_t>(entries_.size());
      return;
    }
    const std::size_t before = slots_.size();
    ReserveSlots(count_);
    if (slots_.size() != before) return;  // rebuilt: everything is hashed and filed
    HashTail();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = indexed_; i < entries_.size(); ++i) {
      if (!entries_[i].Live()) continue;
      std::size_t slot = entries_[i].hash & mask;
      while (slots_[slot] != 0) slot = (slot + 1) & mask;
      slots_[slot] = SlotOf(i, entries_[i].hash);
    }
    indexed_ = static_cast<std::uint32_t>(entries_.size());
  }

  void HashTail() const {
    for (std::size_t i = indexed_; i < entries_.size(); ++i) entries_[i].hash = Hash(KeyOf(entries_[i]));
  }

  // A key that is a number as its digits write it (no sign, no leading
  // zero) of at most 19 digits, and its value.
  static bool NumberOf(std::string_view key, std::uint64_t& value) {
    if (key.empty() || key.size() > 19 || (key[0] == '0' && key.size() > 1)) return false;
    std::uint64_t v = 0;
    for (char c : key) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    value = v;
    return true;
  }

  // The slot of a folded key in the index, or kNone.
  std::size_t FindSlot(std::string_view folded) const {
    Index();
    if (slots_.empty()) return kNone;
    const std::uint32_t hash = Hash(folded);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask; slots_[slot] != 0; slot = (slot + 1) & mask)
      if (TagFits(slots_[slot], hash) && SameKey(entries_[PosOf(slots_[slot])], hash, folded)) return slot;
    return kNone;
  }
  // The position in entries_ of a folded key, or kNone.
  std::size_t FindEntry(std::string_view folded) const {
    if (indexed_ != entries_.size() && collection::tLookupsOnly) {
      // Looking up without changing anything: a scan over what the index
      // does not cover yet.
      for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Live() && KeyOf(entries_[i]) == folded) return i;
      return kNone;
    }
    Index();
    if (slots_.empty()) {
      if (entries_.empty()) return kNone;
      const std::uint32_t hash = Hash(folded);
      for (std::size_t i = 0; i < entries_.size(); ++i)
        if (SameKey(entries_[i], hash, folded)) return i;
      return kNone;
    }
    const std::size_t slot = FindSlot(folded);
    return slot == kNone ? kNone : PosOf(slots_[slot]);
  }
  std::size_t Lookup(std::string_view key) const {
    if (entries_.empty()) return kNone;
    return WithFolded(key, [&](std::string_view folded) { return FindEntry(folded); });
  }

  // Makes room for n live entries in the index.
  void ReserveSlots(std::size_t n) const {
    if (n * 2 <= slots_.size()) return;
    std::size_t size = slots_.empty() ? 8 : slots_.size();
    while (n * 2 > size) size *= 2;
    Rebuild(size);
  }
  // Files every live entry anew in a table of size slots.
  void Rebuild(std::size_t size) const {
    HashTail();
    slots_.assign(size, 0);
    indexed_ = static_cast<std::uint32_t>(entries_.size());
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i].Live()) continue;
      std::size_t slot = entries_[i].hash & mask;
      while (slots_[slot] != 0) slot = (slot + 1) & mask;
      slots_[slot] = SlotOf(i, entries_[i].hash);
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
      const std::size_t home = entries_[PosOf(slots_[slot])].hash & mask;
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
    Index();
    std::size_t w = 0;
    for (std::size_t r = 0; r < entries_.size(); ++r) {
      if (!entries_[r].Live()) continue;
      if (w != r) entries_[w] = entries_[r];
      ++w;
    }
    entries_.resize(w);
    dead_ = 0;
    if (garbage_ > 0) PackKeys();
    Rebuild(slots_.size());
  }

  mutable std::vector<Entry> entries_;
  mutable std::vector<std::uint32_t> slots_;
  mutable std::vector<char> keys_;  // the folded keys longer than kInline, back to back
  mutable std::size_t garbage_ = 0;  // bytes of keys_ no entry uses any more
  std::uint64_t lastNumber_ = 0;     // the greatest number filed, while numbered_
  std::uint32_t count_ = 0;
  mutable std::uint32_t dead_ = 0;
  // entries_[0, indexed_) are hashed and, where there is an index, filed
  // in it; the rest was appended without a probe.
  mutable std::uint32_t indexed_ = 0;
  bool numbered_ = true;               // every key filed since Clear was a number
};
