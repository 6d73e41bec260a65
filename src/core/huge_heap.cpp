#include "core/huge_heap.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Set in the second start: GLIBC_TUNABLES as it was before ("" when it was
// not set at all), behind a marker so that an empty value still counts.
constexpr const char* kBefore = "ZV_TUNABLES_BEFORE";
constexpr const char* kTunable = "glibc.malloc.hugetlb=1";

bool gOnHugePages = false;

bool HugePagesAvailable() {
  std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  if (!std::getline(f, line)) return false;
  return line.find("[never]") == std::string::npos;
}

}  // namespace

bool HeapOnHugePages() { return gOnHugePages; }

void StartWithHeapOnHugePages(char** argv) {
  if (const char* before = std::getenv(kBefore)) {
    // The second start: the C library has read its tunables.
    const std::string value = before;
    if (value.empty() || value[0] != '=')
      unsetenv("GLIBC_TUNABLES");
    else
      setenv("GLIBC_TUNABLES", value.c_str() + 1, 1);
    unsetenv(kBefore);
    gOnHugePages = true;
    return;
  }
  if (!argv || !argv[0] || std::getenv("ZV_NO_HUGEPAGES") || !HugePagesAvailable()) return;
  const char* old = std::getenv("GLIBC_TUNABLES");
  const std::string oldValue = old ? old : "";
  if (oldValue.find(kTunable) != std::string::npos) {  // set by whoever started us
    gOnHugePages = true;
    return;
  }
  setenv(kBefore, old ? ("=" + oldValue).c_str() : "", 1);
  setenv("GLIBC_TUNABLES", (oldValue.empty() ? std::string(kTunable) : oldValue + ":" + kTunable).c_str(), 1);
  execv("/proc/self/exe", argv);
  // Not started again: go on as we are, with the environment as it was.
  unsetenv(kBefore);
  if (old)
    setenv("GLIBC_TUNABLES", oldValue.c_str(), 1);
  else
    unsetenv("GLIBC_TUNABLES");
}
