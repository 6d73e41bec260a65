// The object arena: objects keep their place while many more are made
// (across block sizes up to the large blocks), are walked and destroyed in
// the order made, and a constructor that throws leaves nothing behind; an
// array on the large-array allocator keeps its values as it grows and
// shrinks across the heap and the large blocks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/arena.h"

namespace {

std::vector<int> gDestroyed;

struct Rec {
  explicit Rec(int n, bool fail = false) : nr(n) {
    if (fail) throw std::runtime_error("no");
  }
  ~Rec() { gDestroyed.push_back(nr); }
  int nr;
  char payload[72] = {};
};

TEST(Arena, ObjectsStayPutAndGoInTheOrderMade) {
  gDestroyed.clear();
  constexpr int kCount = 60000;  // about 5 MB: small blocks, then large ones
  std::vector<Rec*> made;
  {
    clsArena<Rec> arena;
    for (int i = 0; i < kCount; ++i) {
      made.push_back(arena.New(i));
      made.back()->payload[i % 72] = static_cast<char>(i);
    }
    EXPECT_EQ(arena.Count(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
      ASSERT_EQ(made[i]->nr, i);
      ASSERT_EQ(made[i]->payload[i % 72], static_cast<char>(i));
    }
    int expected = 0;
    bool inOrder = true;
    arena.ForEach([&](Rec* r) { inOrder = inOrder && r == made[static_cast<std::size_t>(expected++)]; });
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(expected, kCount);

    EXPECT_THROW(arena.New(-1, true), std::runtime_error);
    EXPECT_EQ(arena.Count(), static_cast<std::size_t>(kCount));
    EXPECT_TRUE(gDestroyed.empty());

    arena.Clear();
    EXPECT_EQ(arena.Count(), 0u);
    ASSERT_EQ(gDestroyed.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(gDestroyed[static_cast<std::size_t>(i)], i);

    // A cleared arena is used again; its end destroys what is left.
    gDestroyed.clear();
    arena.New(7);
    arena.New(8);
  }
  EXPECT_EQ(gDestroyed, (std::vector<int>{7, 8}));
}

TEST(LargeArrayAllocator, ValuesSurviveGrowingAndShrinkingAcrossBlockSizes) {
  using Big = std::vector<std::uint64_t, arena::LargeArrayAllocator<std::uint64_t>>;
  Big v;
  // 64 KB on the heap, then 1, 2 and 5 MB in blocks (about 4 MB of values
  // in a 5 MB capacity: more than one huge page, not a multiple of one).
  for (std::uint64_t i = 0; i < 520000; ++i) v.push_back(i * 2654435761u);
  for (std::uint64_t i = 0; i < v.size(); ++i) ASSERT_EQ(v[i], i * 2654435761u);
  Big copy = v;
  EXPECT_EQ(copy, v);
  v.resize(1000);
  v.shrink_to_fit();  // back to the heap
  for (std::uint64_t i = 0; i < v.size(); ++i) ASSERT_EQ(v[i], i * 2654435761u);
  copy.assign(200000, 7);  // 1.6 MB: a single block
  EXPECT_EQ(copy.back(), 7u);
}

}  // namespace

// The unused end of the last block goes back to the system; the objects
// stay, and new ones fill those pages again.
TEST(Arena, UnusedPagesGoBackAndFillAgain) {
  gDestroyed.clear();
  {
    clsArena<Rec> arena;
    std::vector<Rec*> made;
    for (int i = 0; i < 40000; ++i) {  // into the second large block
      made.push_back(arena.New(i));
      made.back()->payload[i % 72] = static_cast<char>(i);
    }
    arena.ReleaseUnused();
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < 5000; ++i) {
        Rec* r = arena.New(static_cast<int>(made.size()));
        EXPECT_EQ(r->payload[5], 0);
        r->payload[5] = 1;
        made.push_back(r);
      }
      arena.ReleaseUnused();
    }
    for (std::size_t i = 0; i < 40000; ++i) ASSERT_EQ(made[i]->payload[i % 72], static_cast<char>(i)) << i;
    for (std::size_t i = 40000; i < made.size(); ++i) ASSERT_EQ(made[i]->payload[5], 1) << i;
  }
  EXPECT_EQ(gDestroyed.size(), 50000u);
}

// While a scope is open, two large blocks wait touched and are handed out
// first; nested scopes share the store; when the last one closes, the
// blocks in store are given back.
TEST(PrefaultScope, BlocksWaitAheadWhileOpenAndAreGivenBackAfter) {
#ifdef ZV_ARENA_PER_OBJECT
  GTEST_SKIP() << "objects are heap blocks of their own in this build";
#else
  auto waitFor = [](std::size_t n) {
    for (int i = 0; i < 500 && arena::PrefaultedBlocks() != n; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return arena::PrefaultedBlocks();
  };
  EXPECT_EQ(arena::PrefaultedBlocks(), 0u);
  {
    arena::PrefaultScope outer;
    ASSERT_EQ(waitFor(2), 2u);
    std::vector<void*> blocks;
    for (int i = 0; i < 5; ++i) {
      auto* b = static_cast<unsigned char*>(arena::AllocateBlock(arena::kLargeBlockBytes));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b) % arena::kLargeBlockBytes, 0u);
      b[0] = 1;
      b[arena::kLargeBlockBytes - 1] = 2;
      blocks.push_back(b);
    }
    EXPECT_EQ(waitFor(2), 2u);  // refilled
    {
      arena::PrefaultScope inner;
    }
    EXPECT_EQ(arena::PrefaultedBlocks(), 2u);  // the outer scope still runs
    for (void* b : blocks) {
      EXPECT_EQ(static_cast<unsigned char*>(b)[0], 1);
      EXPECT_EQ(static_cast<unsigned char*>(b)[arena::kLargeBlockBytes - 1], 2);
      arena::FreeBlock(b, arena::kLargeBlockBytes);
    }
  }
  EXPECT_EQ(arena::PrefaultedBlocks(), 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(arena::PrefaultedBlocks(), 0u);  // nothing made after the end
  void* b = arena::AllocateBlock(arena::kLargeBlockBytes);  // mapped when needed
  arena::FreeBlock(b, arena::kLargeBlockBytes);
#endif
}
