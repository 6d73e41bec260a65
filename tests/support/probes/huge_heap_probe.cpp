// Starts like the program does and prints what the process that goes on
// sees: whether its heap is on huge pages, its GLIBC_TUNABLES and marker,
// and its first argument.
#include <cstdio>
#include <cstdlib>

#include "core/huge_heap.h"

int main(int argc, char** argv) {
  StartWithHeapOnHugePages(argv);
  auto show = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "<unset>";
  };
  std::printf("huge=%d tunables=[%s] marker=[%s] arg=[%s]\n", HeapOnHugePages() ? 1 : 0, show("GLIBC_TUNABLES"),
              show("ZV_TUNABLES_BEFORE"), argc > 1 ? argv[1] : "");
  return 0;
}
