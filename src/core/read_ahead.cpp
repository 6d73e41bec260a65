#include "core/read_ahead.h"

#include <algorithm>
#include <filesystem>

#include "core/clsModul.h"
#include "core/errors.h"
#include "core/stopwatch.h"

ReadAhead::ReadAhead(std::vector<Entry> entries, unsigned helpers)
    : entries_(std::move(entries)), slots_(new Slot[entries_.size()]) {
  if (helpers == 0 || entries_.empty()) return;
  // The module objects are made here, on the loader's thread: making one
  // counts it in the program's instance counters.
  // The lower-case copy is reserved here too: the call analysis gives it
  // up module by module, and memory a helper allocated would go back to
  // that helper's heap, where this thread's later allocations never find
  // it. Only the reservation is made here; the helper fills the pages.
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    slots_[k].modul = std::make_unique<clsModul>();
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::filesystem::path(entries_[k].path), ec);
    if (!ec && size > 0 && size < (std::uintmax_t{1} << 31)) slots_[k].modul->ModulText.reserve(size);
  }
  try {
    for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this] { Work(); });
  } catch (...) {
    // Fewer helpers (or none) than asked: the loader reads the rest itself.
  }
}

ReadAhead::~ReadAhead() {
  stop_ = true;
  for (std::thread& t : threads_) t.join();
  // The modules not taken are dropped here, on the loader's thread.
}

namespace {
std::atomic<int> gHelpersSet{-1};
}  // namespace

void ReadAhead::SetHelpers(int helpers) { gHelpersSet = helpers < 0 ? -1 : helpers; }

unsigned ReadAhead::HelpersFor(std::size_t entries) {
  if (const int set = gHelpersSet; set >= 0)
    return static_cast<unsigned>(std::min<std::size_t>(static_cast<std::size_t>(set), entries));
  if (entries < 4) return 0;
  const unsigned cpus = std::thread::hardware_concurrency();
  if (cpus < 2) return 0;
  return std::min<unsigned>({cpus - 1, 7u, static_cast<unsigned>(entries)});
}

bool ReadAhead::Prepare(clsModul& m, const Entry& e) {
  ErrorCapture errors;
  try {
    m.ModulTyp = e.kind;
    m.FullPath = e.path;
    if (!m.Read_TextAhead()) return false;
    m.Modul_Aufbau_Lesen();
    m.PrepassDone = true;
  } catch (...) {
    return false;
  }
  return errors.Count() == 0;
}

void ReadAhead::Work() {
  Timer_OffOnThisThread();
  for (;;) {
    if (stop_) return;
    const std::size_t k = next_.fetch_add(1);
    if (k >= entries_.size()) return;
    Slot& slot = slots_[k];
    int expected = kFree;
    if (!slot.state.compare_exchange_strong(expected, kBusy)) continue;  // the loader got there first
    slot.ok = Prepare(*slot.modul, entries_[k]);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slot.state = kDone;
    }
    done_.notify_all();
  }
}

std::unique_ptr<clsModul> ReadAhead::Take(std::size_t k, const std::string& path, const std::string& kind) {
  if (threads_.empty() || k >= entries_.size()) return nullptr;
  Slot& slot = slots_[k];
  int expected = kFree;
  if (slot.state.compare_exchange_strong(expected, kTaken)) return nullptr;  // no helper started on it
  if (expected == kTaken) return nullptr;
  if (expected == kBusy) {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return slot.state.load() == kDone; });
  }
  slot.state = kTaken;
  std::unique_ptr<clsModul> m = std::move(slot.modul);
  if (!slot.ok || entries_[k].path != path || entries_[k].kind != kind) return nullptr;  // dropped here
  return m;
}
