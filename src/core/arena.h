#pragma once
// clsArena<T>: owns the objects of one class that live as long as their
// owner (the project's call records, variables and procedures). Objects
// are made in blocks of many at a time: one allocation per block instead
// of one per object, and the objects of a block lie side by side. Blocks
// grow from 16 KB to 2 MB; a 2 MB block is advised to the system as huge
// pages, so that its first touch costs one page fault instead of 512.
// Objects stay where they were made until Clear or the arena's end, which
// destroy them all in the order they were made.
//
// Built with AddressSanitizer every object is a heap block of its own, so
// that a use after Clear is still caught.
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZV_ARENA_PER_OBJECT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_ARENA_PER_OBJECT 1
#endif
#endif

namespace arena {
// Raw storage for a block: bytes at 2 MB and more come from the system,
// aligned to 2 MB and advised as huge pages; smaller ones from the heap.
// Throws std::bad_alloc when there is no memory.
void* AllocateBlock(std::size_t bytes);
void FreeBlock(void* block, std::size_t bytes) noexcept;

// While one is open, a helper thread keeps two large blocks mapped and
// touched ahead of need (the system clears a fresh page at its first
// touch, which on a 2 MB page is a wait of milliseconds), and AllocateBlock
// hands them out first. A pass that fills arenas (the loader, the call
// analysis) opens one; when the last one closes, the blocks still in store
// are given back, so that nothing stays resident for nothing.
class PrefaultScope {
 public:
  PrefaultScope();
  ~PrefaultScope();
  PrefaultScope(const PrefaultScope&) = delete;
  PrefaultScope& operator=(const PrefaultScope&) = delete;
};
// Large blocks touched ahead and not yet handed out.
std::size_t PrefaultedBlocks();
inline constexpr std::size_t kFirstBlockBytes = 16 * 1024;
inline constexpr std::size_t kLargeBlockBytes = 2 * 1024 * 1024;

// An allocator for large arrays that are filled once and live a short
// while (a code view's character attributes). An array of half a large
// block or more takes whole large blocks, so its first touch costs a page
// fault per 2 MB huge page instead of one per 4 KB page; a smaller one
// comes from the heap. Built with AddressSanitizer everything comes from
// the heap.
template <class T>
struct LargeArrayAllocator {
  static_assert(alignof(T) <= alignof(std::max_align_t), "large blocks are aligned for ordinary objects only");
  using value_type = T;
  LargeArrayAllocator() = default;
  template <class U>
  LargeArrayAllocator(const LargeArrayAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > (std::numeric_limits<std::size_t>::max() - kLargeBlockBytes) / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(T);
    if (!InBlocks(bytes)) return static_cast<T*>(::operator new(bytes));
    return static_cast<T*>(AllocateBlock(Rounded(bytes)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (!InBlocks(bytes)) ::operator delete(p);
    else FreeBlock(p, Rounded(bytes));
  }
  template <class U>
  bool operator==(const LargeArrayAllocator<U>&) const noexcept {
    return true;
  }

 private:
  static bool InBlocks(std::size_t bytes) {
#ifdef ZV_ARENA_PER_OBJECT
    (void)bytes;
    return false;
#else
    return bytes >= kLargeBlockBytes / 2;
#endif
  }
  static std::size_t Rounded(std::size_t bytes) { return (bytes + kLargeBlockBytes - 1) & ~(kLargeBlockBytes - 1); }
};

// Whole 4 KB pages straight from the system, given back to it when freed.
// For a short-lived array that one thread fills and another frees: heap
// memory would go back to the filling thread's own heap and stay resident
// there. Built with AddressSanitizer everything comes from the heap.
void* AllocatePages(std::size_t bytes);
void FreePages(void* p, std::size_t bytes) noexcept;

// Gives the whole 4 KB pages of a stretch of a large block back to the
// system while the block stays mapped: touched again, they come back
// cleared. For the unused end of an arena's last block.
void ReleasePages(void* from, std::size_t bytes) noexcept;

template <class T>
struct PageAllocator {
  static_assert(alignof(T) <= 4096, "pages are aligned to 4 KB");
  using value_type = T;
  PageAllocator() = default;
  template <class U>
  PageAllocator(const PageAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / 2 / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocatePages(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { FreePages(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PageAllocator<U>&) const noexcept {
    return true;
  }
};
}  // namespace arena

template <class T>
class clsArena {
 public:
  clsArena() = default;
  ~clsArena() { Clear(); }
  clsArena(const clsArena&) = delete;
  clsArena& operator=(const clsArena&) = delete;

  // A new object, made from args; it stays until Clear.
  template <class... A>
  T* New(A&&... args) {
#ifdef ZV_ARENA_PER_OBJECT
    own_.push_back(std::make_unique<T>(std::forward<A>(args)...));
    return own_.back().get();
#else
    if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity) Grow();
    Block& b = blocks_.back();
    T* p = ::new (static_cast<void*>(b.data + b.used * sizeof(T))) T(std::forward<A>(args)...);
    ++b.used;  // only once the object stands
    return p;
#endif
  }

  // Objects made since the last Clear.
  std::size_t Count() const {
#ifdef ZV_ARENA_PER_OBJECT
    return own_.size();
#else
    std::size_t n = 0;
    for (const Block& b : blocks_) n += b.used;
    return n;
#endif
  }

  // Gives the pages of the last block that hold no object yet back to the
  // system (a large block is one huge page: touched at its start, all of
  // it is resident). For the end of a pass that made many objects; the
  // arena grows into them again as usual.
  void ReleaseUnused() noexcept {
#ifndef ZV_ARENA_PER_OBJECT
    if (blocks_.empty() || blocks_.back().bytes < arena::kLargeBlockBytes) return;
    const Block& b = blocks_.back();
    const std::size_t used = (b.used * sizeof(T) + 4095) & ~std::size_t{4095};
    if (used < b.bytes) arena::ReleasePages(b.data + used, b.bytes - used);
#endif
  }

  // Every object, in the order made. The callback must not make objects.
  template <class F>
  void ForEach(F&& f) const {
#ifdef ZV_ARENA_PER_OBJECT
    for (const auto& o : own_) f(o.get());
#else
    for (const Block& b : blocks_)
      for (std::size_t i = 0; i < b.used; ++i) f(reinterpret_cast<T*>(b.data + i * sizeof(T)));
#endif
  }

  // Destroys every object in the order made and gives the blocks back.
  void Clear() noexcept {
#ifdef ZV_ARENA_PER_OBJECT
    for (auto& o : own_) o.reset();
    own_.clear();
#else
    for (Block& b : blocks_)
      for (std::size_t i = 0; i < b.used; ++i) reinterpret_cast<T*>(b.data + i * sizeof(T))->~T();
    for (Block& b : blocks_) arena::FreeBlock(b.data, b.bytes);
    blocks_.clear();
#endif
  }

 private:
#ifdef ZV_ARENA_PER_OBJECT
  std::vector<std::unique_ptr<T>> own_;
#else
  static_assert(alignof(T) <= alignof(std::max_align_t), "blocks are aligned for ordinary objects only");
  struct Block {
    unsigned char* data;
    std::size_t used;      // objects made in it
    std::size_t capacity;  // objects it holds
    std::size_t bytes;
  };
  void Grow() {
    // Each block twice the last one, up to the large block size.
    std::size_t bytes = blocks_.empty() ? arena::kFirstBlockBytes : blocks_.back().bytes * 2;
    if (bytes > arena::kLargeBlockBytes) bytes = arena::kLargeBlockBytes;
    while (bytes < sizeof(T)) bytes *= 2;
    blocks_.reserve(blocks_.size() + 1);  // no failure after the block is taken
    auto* data = static_cast<unsigned char*>(arena::AllocateBlock(bytes));
    blocks_.push_back(Block{data, 0, bytes / sizeof(T), bytes});
  }
  std::vector<Block> blocks_;
#endif
};
