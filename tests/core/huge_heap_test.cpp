// The start on huge pages: the process that goes on has the heap on huge
// pages (where the system offers them), its arguments, and the environment
// it was started with, so that the programs it starts inherit nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool SystemOffersHugePages() {
  std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  return std::getline(f, line) && line.find("[never]") == std::string::npos;
}

// The probe's line, started with `env` (a prefix of "env ..." settings).
std::string Probe(const std::string& env) {
  const std::string command = "env -u GLIBC_TUNABLES -u ZV_NO_HUGEPAGES -u ZV_TUNABLES_BEFORE " + env + " '" +
                              std::string(ZV_HUGE_HEAP_PROBE) + "' 'one arg'";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

TEST(HugeHeap, StartedAgainWithTheEnvironmentAsItWas) {
  const std::string on = SystemOffersHugePages() ? "1" : "0";
  struct Case {
    std::string env, expected;
  } cases[] = {
      {"", "huge=" + on + " tunables=[<unset>] marker=[<unset>] arg=[one arg]\n"},
      {"GLIBC_TUNABLES=glibc.malloc.check=0",
       "huge=" + on + " tunables=[glibc.malloc.check=0] marker=[<unset>] arg=[one arg]\n"},
      {"GLIBC_TUNABLES=", "huge=" + on + " tunables=[] marker=[<unset>] arg=[one arg]\n"},
      // Asked not to, or already there: nothing changes.
      {"ZV_NO_HUGEPAGES=1", "huge=0 tunables=[<unset>] marker=[<unset>] arg=[one arg]\n"},
      {"GLIBC_TUNABLES=glibc.malloc.hugetlb=1",
       "huge=1 tunables=[glibc.malloc.hugetlb=1] marker=[<unset>] arg=[one arg]\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Probe(c.env), c.expected) << c.env;
}

}  // namespace
