// gen_vbproject: writes a synthetic VB6 project for benchmarks.
//
//   gen_vbproject [--modules N] [--lines N] [--seed S] [--flat] <output folder>
//
// The same options always give the same files, byte for byte.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "vbgen.h"

namespace {

// Prints the usage text to stderr and returns 2, the status main gives for every argument error;
// the doubled percent signs come out as single ones through fprintf.
int Usage() {
  std::fprintf(stderr,
               "usage: gen_vbproject [--modules N] [--lines N] [--seed S] [--flat] <output folder>\n"
               "  --modules N  number of modules (about 20%% forms, 60%% standard modules, 20%% classes)\n"
               "  --lines N    total physical lines of the module files\n"
               "  --seed S     random seed (default 1)\n"
               "  --flat       every file in the output folder (default: Forms\\, Modules\\, Classes\\)\n"
               "At least one of --modules and --lines is needed.\n");
  return 2;
}

// Accepts only a whole, non-negative decimal number: end must have moved past at least one
// character and stopped at the terminator, so "", "12x" and "-3" are all rejected.
bool Number(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end && *end == '\0' && end != text && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  vbgen::Options opt;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    long long v = 0;
    // A value flag given as the last argument fails this test and, since it starts with '-', ends
    // in Usage below.
    if ((a == "--modules" || a == "--lines" || a == "--seed") && i + 1 < argc) {
      if (!Number(argv[++i], v)) return Usage();
      if (a == "--modules") opt.modules = static_cast<int>(v);
      else if (a == "--lines") opt.lines = v;
      else opt.seed = static_cast<std::uint64_t>(v);
    } else if (a == "--flat") {
      opt.flat = true;
    } else if (!a.empty() && a[0] != '-' && folder.empty()) {
      folder = a;
    } else {
      return Usage();
    }
  }
  // Besides a folder, at least one of the two sizes must be positive; Generate derives the module
  // count from the line total when it is 0, and more than 100000 modules is refused.
  if (folder.empty() || (opt.modules <= 0 && opt.lines <= 0) || opt.modules > 100000) return Usage();

  const auto t0 = std::chrono::steady_clock::now();
  const vbgen::Result r = vbgen::Generate(opt);
  const auto t1 = std::chrono::steady_clock::now();

  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& f : r.files) {
    const fs::path path = fs::path(folder) / fs::path(f.path);
    // Errors are kept in ec and not checked here; a folder that could not be made shows up as the
    // failed write below, which stops with status 1.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(f.text.data(), static_cast<std::streamsize>(f.text.size()));
    if (!out) {
      std::fprintf(stderr, "gen_vbproject: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  const auto t2 = std::chrono::steady_clock::now();
  auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::printf("%s: %d forms, %d modules, %d classes; %lld lines, %.1f MB in %zu files\n",
              (fs::path(folder) / (r.projectName + ".vbp")).string().c_str(), r.forms, r.modules, r.classes, r.moduleLines,
              static_cast<double>(r.bytes) / (1024.0 * 1024.0), r.files.size());
  std::printf("generated in %.0f ms, written in %.0f ms\n", ms(t1 - t0), ms(t2 - t1));
  return 0;
}
