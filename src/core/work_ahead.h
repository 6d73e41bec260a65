#pragma once
// Work done ahead on helper threads, item by item, while one thread (the
// taker) goes through the items in order and takes each result when it
// comes to it. An item no helper has started when the taker reaches it is
// left to the taker (Take answers null), so the taker never waits for work
// that has not begun; it waits only for an item a helper is at.
//
// The work function runs on the helpers; it must touch nothing but its
// item and its result, or state nobody changes while helpers run.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

template <class Result>
class WorkAhead {
 public:
  // work(k, result) fills result for item k and answers whether it
  // succeeded; begin() runs first on every helper thread. With helpers,
  // prepare(k, result) runs first for every item, on this thread.
  WorkAhead(std::size_t items, unsigned helpers, std::function<bool(std::size_t, Result&)> work,
            std::function<void()> begin = {}, const std::function<void(std::size_t, Result&)>& prepare = {})
      : work_(std::move(work)), begin_(std::move(begin)), slots_(new Slot[items]), items_(items) {
    if (items == 0 || helpers == 0) return;
    if (prepare)
      for (std::size_t k = 0; k < items; ++k) prepare(k, slots_[k].result);
    try {
      for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this] { Run(); });
    } catch (...) {
      // Fewer helpers (or none) than asked: the taker does the rest itself.
    }
  }
  // Stops the helpers after the item each is at and drops what was not taken.
  ~WorkAhead() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }
  WorkAhead(const WorkAhead&) = delete;
  WorkAhead& operator=(const WorkAhead&) = delete;

  // The result of item k when a helper did it and it succeeded; null when
  // the taker must do it itself (no helper started on it, it failed, or it
  // was taken before). Waits while a helper is at it.
  Result* Take(std::size_t k) {
    if (threads_.empty() || k >= items_) return nullptr;
    Slot& slot = slots_[k];
    int expected = kFree;
    if (slot.state.compare_exchange_strong(expected, kTaken)) return nullptr;
    if (expected == kTaken) return nullptr;
    if (expected == kBusy) {
      std::unique_lock<std::mutex> lock(mutex_);
      done_.wait(lock, [&] { return slot.state.load() == kDone; });
    }
    slot.state = kTaken;
    return slot.ok ? &slot.result : nullptr;
  }

 private:
  enum State : int { kFree, kBusy, kDone, kTaken };
  struct Slot {
    std::atomic<int> state{kFree};
    bool ok = false;
    Result result{};
  };

  void Run() {
    if (begin_) begin_();
    for (;;) {
      if (stop_) return;
      const std::size_t k = next_.fetch_add(1);
      if (k >= items_) return;
      Slot& slot = slots_[k];
      int expected = kFree;
      if (!slot.state.compare_exchange_strong(expected, kBusy)) continue;  // the taker got there first
      try {
        slot.ok = work_(k, slot.result);
      } catch (...) {
        slot.ok = false;
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        slot.state = kDone;
      }
      done_.notify_all();
    }
  }

  std::function<bool(std::size_t, Result&)> work_;
  std::function<void()> begin_;
  std::unique_ptr<Slot[]> slots_;
  std::size_t items_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<std::thread> threads_;
};
