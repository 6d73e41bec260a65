#include "core/arena.h"

#include <sys/mman.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace arena {

namespace {

// A mapping one large block longer than asked, cut down to a stretch that
// starts on a 2 MB boundary (huge pages need the alignment); null when the
// system has no memory.
void* MapLarge(std::size_t bytes) noexcept {
  const std::size_t span = bytes + kLargeBlockBytes;
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kLargeBlockBytes - 1) & ~(std::uintptr_t{kLargeBlockBytes} - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t end = start + span;
  if (end > aligned + bytes) munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
#ifdef MADV_HUGEPAGE
  madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);  // a hint; without it 4 KB pages
#endif
  return reinterpret_cast<void*>(aligned);
}

// The store of large blocks touched ahead, and the helper thread that
// fills it while a scope is open. Made once and never destroyed: the
// helper may still wait on it while the program ends.
class Store {
 public:
  static Store& Get() {
    static Store* store = new Store;
    return *store;
  }

  void Open() {
    std::lock_guard<std::mutex> lock(m_);
    ++scopes_;
    if (!started_) {
      try {
        std::thread([this] { Fill(); }).detach();
        started_ = true;
      } catch (...) {
        // No helper: every block is mapped when it is needed.
      }
    }
    wake_.notify_one();
  }

  void Close() {
    std::vector<void*> unused;
    {
      std::lock_guard<std::mutex> lock(m_);
      if (--scopes_ > 0) return;
      unused.swap(ready_);
    }
    for (void* b : unused) munmap(b, kLargeBlockBytes);
  }

  void* Take() {
    std::lock_guard<std::mutex> lock(m_);
    if (ready_.empty()) return nullptr;
    void* b = ready_.back();
    ready_.pop_back();
    wake_.notify_one();
    return b;
  }

  std::size_t Count() {
    std::lock_guard<std::mutex> lock(m_);
    return ready_.size();
  }

 private:
  static constexpr std::size_t kAhead = 2;

  void Fill() {
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(m_);
        wake_.wait(lock, [&] { return scopes_ > 0 && ready_.size() < kAhead; });
      }
      void* b = MapLarge(kLargeBlockBytes);
      if (!b) {
        std::this_thread::yield();
        continue;
      }
      // The first write to each page makes the system map and clear it.
      for (std::size_t i = 0; i < kLargeBlockBytes; i += 4096) static_cast<volatile unsigned char*>(b)[i] = 0;
      std::lock_guard<std::mutex> lock(m_);
      if (scopes_ > 0)
        ready_.push_back(b);
      else
        munmap(b, kLargeBlockBytes);  // the pass ended meanwhile
    }
  }

  std::mutex m_;
  std::condition_variable wake_;
  std::vector<void*> ready_;
  long scopes_ = 0;
  bool started_ = false;
};

}  // namespace

#ifdef ZV_ARENA_PER_OBJECT
// Every object is a heap block of its own: no large block is ever asked for.
PrefaultScope::PrefaultScope() = default;
PrefaultScope::~PrefaultScope() = default;
#else
PrefaultScope::PrefaultScope() { Store::Get().Open(); }
PrefaultScope::~PrefaultScope() { Store::Get().Close(); }
#endif
std::size_t PrefaultedBlocks() { return Store::Get().Count(); }

void* AllocateBlock(std::size_t bytes) {
  if (bytes < kLargeBlockBytes) {
    if (void* p = std::malloc(bytes)) return p;
    throw std::bad_alloc();
  }
  if (bytes == kLargeBlockBytes)
    if (void* b = Store::Get().Take()) return b;
  void* b = MapLarge(bytes);
  if (!b) throw std::bad_alloc();
  return b;
}

void* AllocatePages(std::size_t bytes) {
#ifdef ZV_ARENA_PER_OBJECT
  return ::operator new(bytes);
#else
  void* p = mmap(nullptr, bytes == 0 ? 1 : bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  return p;
#endif
}

void FreePages(void* p, std::size_t bytes) noexcept {
  if (!p) return;
#ifdef ZV_ARENA_PER_OBJECT
  (void)bytes;
  ::operator delete(p);
#else
  munmap(p, bytes == 0 ? 1 : bytes);
#endif
}

void ReleasePages(void* from, std::size_t bytes) noexcept {
#ifdef MADV_DONTNEED
  if (from && bytes > 0) madvise(from, bytes, MADV_DONTNEED);
#endif
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes < kLargeBlockBytes) std::free(block);
  else munmap(block, bytes);
}

}  // namespace arena
