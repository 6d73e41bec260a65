#include "core/arena.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace arena {

void* AllocateBlock(std::size_t bytes) {
  if (bytes < kLargeBlockBytes) {
    if (void* p = std::malloc(bytes)) return p;
    throw std::bad_alloc();
  }
  // A mapping one large block longer than asked, cut down to a stretch
  // that starts on a 2 MB boundary (huge pages need the alignment).
  const std::size_t span = bytes + kLargeBlockBytes;
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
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

void FreeBlock(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes < kLargeBlockBytes) std::free(block);
  else munmap(block, bytes);
}

}  // namespace arena
