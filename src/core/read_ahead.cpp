#include "core/read_ahead.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "core/clsModul.h"
#include "core/errors.h"
#include "core/stopwatch.h"

ReadAhead::ReadAhead(std::vector<Entry> entries, unsigned helpers) : entries_(std::move(entries)) {
  work_ = std::make_unique<WorkAhead<std::unique_ptr<clsModul>>>(
      entries_.size(), helpers,
      [this](std::size_t k, std::unique_ptr<clsModul>& m) { return Prepare(*m, entries_[k]); },
      [] { Timer_OffOnThisThread(); },
      // The module objects are made here, on the loader's thread: making
      // one counts it in the program's instance counters. The text, its
      // lower-case copy and the flags are reserved here too: the call
      // analysis gives the copy up module by module, and memory a helper
      // allocated would go back to that helper's heap, where this thread's
      // later allocations never find it; and in this thread's heap (on
      // huge pages) the texts lie close, which the views feel. Only the
      // reservation is made here; the helper fills the pages.
      [this](std::size_t k, std::unique_ptr<clsModul>& m) {
        m = std::make_unique<clsModul>();
        std::error_code ec;
        const auto size = std::filesystem::file_size(std::filesystem::path(entries_[k].path), ec);
        if (!ec && size > 0 && size < (std::uintmax_t{1} << 31)) {
          m->ModulText.reserve(size);
          m->ModulTextOrg.reserve(size);
          m->CharFlag.reserve(size + 1);
        }
      });
}

// Stops the helpers; the modules not taken are dropped with them, on the
// loader's thread.
ReadAhead::~ReadAhead() = default;

namespace {
std::atomic<int> gHelpersSet{-1};
}  // namespace

void ReadAhead::SetHelpers(int helpers) { gHelpersSet = helpers < 0 ? -1 : helpers; }

unsigned ReadAhead::Processors() {
#ifdef __linux__
  // The calling thread's set; the program asks from its main thread, whose
  // set is the process's.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

unsigned ReadAhead::HelpersFor(std::size_t entries) {
  if (const int set = gHelpersSet; set >= 0)
    return static_cast<unsigned>(std::min<std::size_t>(static_cast<std::size_t>(set), entries));
  if (entries < 4) return 0;
  const unsigned cpus = Processors();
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

std::unique_ptr<clsModul> ReadAhead::Take(std::size_t k, const std::string& path, const std::string& kind) {
  std::unique_ptr<clsModul>* m = work_->Take(k);
  if (!m || entries_[k].path != path || entries_[k].kind != kind) return nullptr;
  return std::move(*m);
}
