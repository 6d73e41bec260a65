// zvbench: times the analyser on one project, headless, phase by phase.
//
//   zvbench [--json] [--repeat N] [--reports DIR] [--keep-reports] [--no-reports] [--no-tree] [--no-hugepages]
//           [--vs-ctags] [--analysis-only] [--read-ahead N] <project.vbp>
//   zvbench --walks
//
// Phases: load (the project loader; its reading and its structure pass are
// shown apart), the project tree (headless; --no-tree leaves it out, to
// see what it adds to the peak memory), clear (the clearing driver), calls
// (the call analysis), the code views, dependencies (both dependency trees
// of every module, real and maybe, as the panes fill them), the views'
// phases (the module charts: the three chart tables, every module checked;
// graph: boxes and connections; chains: the callees and callers commands
// along whole chains; activation: every module and procedure node of the
// project tree activated in turn, headless), the
// structure, calls and dead-objects reports, clearing the analysed project
// and closing it. For each: wall time, CPU time, MB/s of the loaded
// modules' source, call records and code objects created (negative: freed),
// errors reported (a question the loader asks about a module file that is
// missing or no file counts as one), report files and MB written, resident
// memory after it; at the end the peak resident memory and the module
// entries that were not loaded.
//
// --repeat N runs everything N times in this process (the project is closed
// between runs), shows the best and the worst time of each phase and exits
// with 1 when the records of one run differ from the first run's.
// The reports go into a new folder under the temporary folder, removed at
// the end (--keep-reports keeps it, --reports DIR names a folder of your
// own, where only report files are replaced). Like the program, zvbench
// starts itself again with the C library's heap on transparent huge pages;
// --no-hugepages keeps it on small pages, to see what the first touch of
// fresh memory costs. --vs-ctags runs universal-ctags over the loaded form
// and module files after each run and prints the ratio of load + clear +
// calls to it (best time against best time, and the same for CPU time).
// --walks, without a project, times the walks that must stay linear in
// their input on inputs made to strain them (deep #If nesting, the dotted
// expression search deep in brackets, a long statement split into parts,
// the pre-pass of one very long line, many #Const and #If lines), each at
// a small and a large size (zvbench_walks.h); the tests count their
// steps instead.
// Exit code 2: bad arguments, no project file, or --vs-ctags without
// universal-ctags.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ctags_compare.h"
#include "zvbench_chains.h"
#include "zvbench_activation.h"
#include "zvbench_graph.h"
#include "zvbench_phases.h"
#include "zvbench_walks.h"

#include "charts/module_charts.h"
#include "core/clsText.h"
#include "core/huge_heap.h"
#include "core/read_ahead.h"

namespace {

namespace fs = std::filesystem;

int Usage() {
  std::fprintf(stderr,
               "usage: zvbench [--json] [--repeat N] [--reports DIR] [--keep-reports] [--no-reports] [--no-tree]\n"
               "               [--no-hugepages] [--vs-ctags] [--analysis-only] [--read-ahead N] <project.vbp>\n"
               "       zvbench --walks\n"
               "  --json          the figures as JSON on stdout instead of the table\n"
               "  --repeat N      run N times in this process; exit 1 when the record counts differ\n"
               "  --reports DIR   write the reports into DIR (default: a new temporary folder, removed)\n"
               "  --keep-reports  keep the temporary report folder and print its path\n"
               "  --no-reports    skip the three report phases\n"
               "  --no-tree       skip the project-tree phase\n"
               "  --analysis-only load, clear and calls only (for profiling them)\n"
               "  --read-ahead N  N helper threads read the modules ahead (0: none; default: one\n"
               "                  fewer than the processors, at most 7)\n"
               "  --no-hugepages  the heap on small pages (the program, and by default zvbench, put\n"
               "                  it on transparent huge pages)\n"
               "  --walks         time the walks that must stay linear on inputs that strain them\n"
               "  --vs-ctags      universal-ctags over the same files after each run; the ratio to it\n");
  return 2;
}

std::string CpuModel() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("model name", 0) == 0) {
      const auto colon = line.find(':');
      if (colon != std::string::npos) {
        std::string m = line.substr(colon + 1);
        m.erase(0, m.find_first_not_of(" \t"));
        return m;
      }
    }
  }
  return "unknown CPU";
}

std::string Now() {
  const std::time_t t = std::time(nullptr);
  char buf[64];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M UTC", std::gmtime(&t));
  return buf;
}

// The heap setting this process runs with, for the header.
std::string HeapNote() { return HeapOnHugePages() ? "heap on huge pages" : "heap on small pages"; }

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;  // KiB on Linux
}

constexpr double kMiB = 1024.0 * 1024.0;

// 1234567 -> "1,234,567"
std::string Grouped(long long v) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return (v < 0 ? "-" : "") + out;
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

double MbPerSecond(long long bytes, double ms) { return ms > 0 ? (static_cast<double>(bytes) / kMiB) / (ms / 1000.0) : 0; }

// A JSON string; bytes above 0x7F are Windows-1252 text here, written as
// \u00XX (exact for Latin-1 letters, near enough for a report).
std::string Json(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

struct Summary {
  std::string name;
  bool built = true, part = false;
  double best = 0, worst = 0, bestCpu = 0;
};

std::vector<Summary> Summarise(const std::vector<zvbench::Run>& runs) {
  std::vector<Summary> s;
  for (const zvbench::Phase& p : runs.front().phases) {
    Summary x;
    x.name = p.name;
    x.built = p.built;
    x.part = p.part;
    x.best = x.worst = p.ms;
    x.bestCpu = p.cpuMs;
    for (const zvbench::Run& r : runs) {
      if (const zvbench::Phase* q = r.Find(p.name)) {
        x.best = std::min(x.best, q->ms);
        x.worst = std::max(x.worst, q->ms);
        x.bestCpu = std::min(x.bestCpu, q->cpuMs);
      }
    }
    s.push_back(x);
  }
  return s;
}

// load + clear + calls: the sum of the three phases' best times (wall and CPU).
void AnalyseBest(const std::vector<zvbench::Run>& runs, double& ms, double& cpuMs) {
  ms = cpuMs = 0;
  for (const Summary& s : Summarise(runs)) {
    if (s.built && !s.part && (s.name == "load" || s.name == "clear" || s.name == "calls")) {
      ms += s.best;
      cpuMs += s.bestCpu;
    }
  }
}

// The ctags runs beside the analyser's, one after each of its runs.
struct CtagsFigures {
  bool asked = false;
  std::size_t files = 0;
  std::vector<zvbench::CtagsRun> runs;
  double best = 0, bestCpu = 0;

  void Add(const zvbench::CtagsRun& r) {
    best = runs.empty() ? r.ms : std::min(best, r.ms);
    bestCpu = runs.empty() ? r.cpuMs : std::min(bestCpu, r.cpuMs);
    runs.push_back(r);
  }
};

double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

void PrintTable(const std::string& project, const std::vector<zvbench::Run>& runs, bool identical,
                const std::string& why, long peakKb, const std::string& reportDir, const CtagsFigures& ctags) {
  const zvbench::Run& r = runs.front();
  const bool many = runs.size() > 1;
  std::printf("zvbench %s\n", project.c_str());
  std::printf("source   %ld of %ld module entries loaded, %s MB, %s lines\n", r.modulesLoaded, r.moduleEntries,
              Fixed(static_cast<double>(r.sourceBytes) / kMiB, 1).c_str(), Grouped(r.lines).c_str());
  const std::string heap = HeapNote();
  std::printf("machine  %u cores (%u for this process), %s; %s; %zu run%s%s%s; %u helper threads\n\n",
              std::thread::hardware_concurrency(), ReadAhead::Processors(), CpuModel().c_str(), Now().c_str(), runs.size(), many ? "s" : "", many ? " (best time shown)" : "",
              heap.empty() ? "" : ("; " + heap).c_str(), ReadAhead::HelpersFor(static_cast<std::size_t>(r.moduleEntries)));

  std::printf("%-18s %9s%s %9s %8s %11s %10s %6s %6s %7s %7s\n", "phase", "ms", many ? "  worst ms" : "", "cpu ms",
              "MB/s", "call recs", "objects", "errors", "files", "out MB", "RSS MB");
  double total = 0, analyse = 0, totalCpu = 0, analyseCpu = 0;
  AnalyseBest(runs, analyse, analyseCpu);
  const std::vector<Summary> sums = Summarise(runs);
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const Summary& s = sums[i];
    const zvbench::Phase& p = r.phases[i];
    if (!s.built) {
      std::printf("%-18s %9s\n", s.name.c_str(), "not built");
      continue;
    }
    if (!s.part) {
      total += s.best;
      totalCpu += s.bestCpu;
    }
    const std::string worst = many ? "  " + std::string(8 - std::min<std::size_t>(8, Fixed(s.worst, 1).size()), ' ') +
                                         Fixed(s.worst, 1)
                                   : "";
    const bool report = s.name.rfind("report", 0) == 0;
    std::printf("%-18s %9s%s %9s %8s %11s %10s %6s %6s %7s %7s\n", s.name.c_str(), Fixed(s.best, 1).c_str(),
                worst.c_str(), Fixed(s.bestCpu, 1).c_str(), Fixed(MbPerSecond(r.sourceBytes, s.best), 1).c_str(), Grouped(p.calls).c_str(),
                Grouped(p.objects).c_str(), p.errors < 0 ? "" : Grouped(p.errors).c_str(),
                report ? Grouped(p.files).c_str() : "",
                report ? Fixed(static_cast<double>(p.bytesOut) / kMiB, 1).c_str() : "",
                p.rssKb < 0 ? "" : Fixed(p.rssKb / 1024.0, 1).c_str());
  }
  std::printf("%-18s %9s%s %9s %8s\n", "load+clear+calls", Fixed(analyse, 1).c_str(), many ? "          " : "",
              Fixed(analyseCpu, 1).c_str(), Fixed(MbPerSecond(r.sourceBytes, analyse), 1).c_str());
  std::printf("%-18s %9s%s %9s %8s\n\n", "all phases", Fixed(total, 1).c_str(), many ? "          " : "",
              Fixed(totalCpu, 1).c_str(), Fixed(MbPerSecond(r.sourceBytes, total), 1).c_str());

  std::printf("records  %s call records (really %s, may-be %s, type uses %s); %s code objects; %s tree nodes; "
              "%s dependency-tree nodes\n",
              Grouped(r.callRecords).c_str(), Grouped(r.really).c_str(), Grouped(r.maybe).c_str(),
              Grouped(r.uses).c_str(), Grouped(r.objects).c_str(), Grouped(r.treeNodes).c_str(),
              Grouped(r.depNodes).c_str());
  if (ctags.asked) {
    std::printf("ctags    universal-ctags over the same %zu files: %s ms, cpu %s ms (best of %zu)\n", ctags.files,
                Fixed(ctags.best, 1).c_str(), Fixed(ctags.bestCpu, 1).c_str(), ctags.runs.size());
    std::printf("ratio    load+clear+calls / ctags: %s (cpu %s)\n", Fixed(Ratio(analyse, ctags.best), 2).c_str(),
                Fixed(Ratio(analyseCpu, ctags.bestCpu), 2).c_str());
  }
  std::printf("memory   peak resident %s MB\n", Fixed(peakKb / 1024.0, 1).c_str());
  std::printf("errors   %s", Grouped(r.errors).c_str());
  if (r.skipped > 0) std::printf(" (%s module entries not loaded)", Grouped(r.skipped).c_str());
  for (const std::string& e : r.firstErrors) std::printf("\n         %s", e.c_str());
  std::printf("\n");
  for (const zvbench::Phase& p : r.phases)
    if (!p.note.empty()) std::printf("%-8s %s: %s\n", "views", p.name.c_str(), p.note.c_str());
  if (!reportDir.empty()) std::printf("reports  %s\n", reportDir.c_str());
  if (many) {
    if (identical) std::printf("repeat   records identical in all %zu runs\n", runs.size());
    else std::printf("repeat   RECORDS DIFFER between runs: %s\n", why.c_str());
  }
}

void PrintJson(const std::string& project, const std::vector<zvbench::Run>& runs, bool identical,
               const std::string& why, long peakKb, const CtagsFigures& ctags) {
  const zvbench::Run& r = runs.front();
  std::printf("{\n");
  std::printf("  \"project\": %s,\n", Json(project).c_str());
  std::printf("  \"date\": %s,\n", Json(Now()).c_str());
  std::printf("  \"cores\": %u,\n  \"processors\": %u,\n  \"cpu\": %s,\n", std::thread::hardware_concurrency(),
              ReadAhead::Processors(), Json(CpuModel()).c_str());
  std::printf("  \"huge_pages\": %s,\n", HeapOnHugePages() ? "true" : "false");
  std::printf("  \"helper_threads\": %u,\n", ReadAhead::HelpersFor(static_cast<std::size_t>(runs.front().moduleEntries)));
  std::printf("  \"module_entries\": %ld,\n  \"modules_loaded\": %ld,\n", r.moduleEntries, r.modulesLoaded);
  std::printf("  \"source_bytes\": %lld,\n  \"lines\": %ld,\n", r.sourceBytes, r.lines);
  std::printf("  \"call_records\": %ld,\n  \"really\": %ld,\n  \"maybe\": %ld,\n  \"type_uses\": %ld,\n",
              r.callRecords, r.really, r.maybe, r.uses);
  std::printf("  \"objects\": %ld,\n  \"tree_nodes\": %ld,\n  \"dependency_nodes\": %ld,\n  \"errors\": %ld,\n"
              "  \"skipped_entries\": %ld,\n",
              r.objects, r.treeNodes, r.depNodes, r.errors, r.skipped);
  std::printf("  \"first_errors\": [");
  for (std::size_t i = 0; i < r.firstErrors.size(); ++i)
    std::printf("%s%s", i ? ", " : "", Json(r.firstErrors[i]).c_str());
  std::printf("],\n");
  std::printf("  \"peak_rss_kb\": %ld,\n", peakKb);
  if (ctags.asked) {
    double analyse = 0, analyseCpu = 0;
    AnalyseBest(runs, analyse, analyseCpu);
    std::printf("  \"ctags\": {\"files\": %zu, \"ms\": %.3f, \"cpu_ms\": %.3f, \"ms_each_run\": [", ctags.files,
                ctags.best, ctags.bestCpu);
    for (std::size_t k = 0; k < ctags.runs.size(); ++k) std::printf("%s%.3f", k ? ", " : "", ctags.runs[k].ms);
    std::printf("], \"ratio\": %.3f, \"cpu_ratio\": %.3f},\n", Ratio(analyse, ctags.best),
                Ratio(analyseCpu, ctags.bestCpu));
  }
  std::printf("  \"runs\": %zu,\n  \"identical\": %s,\n", runs.size(), identical ? "true" : "false");
  if (!identical) std::printf("  \"difference\": %s,\n", Json(why).c_str());
  std::printf("  \"phases\": [\n");
  const std::vector<Summary> sums = Summarise(runs);
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const Summary& s = sums[i];
    const zvbench::Phase& p = r.phases[i];
    std::printf("    {\"name\": %s, \"built\": %s", Json(s.name.substr(s.name.find_first_not_of(' '))).c_str(),
                s.built ? "true" : "false");
    if (s.built) {
      std::printf(", \"part_of_previous\": %s, \"ms\": %.3f, \"worst_ms\": %.3f, \"cpu_ms\": %.3f, \"mb_per_s\": %.2f",
                  s.part ? "true" : "false", s.best, s.worst, s.bestCpu, MbPerSecond(r.sourceBytes, s.best));
      std::printf(", \"ms_each_run\": [");
      for (std::size_t k = 0; k < runs.size(); ++k) {
        const zvbench::Phase* q = runs[k].Find(s.name);
        std::printf("%s%.3f", k ? ", " : "", q ? q->ms : 0.0);
      }
      std::printf("], \"calls\": %ld, \"objects\": %ld", p.calls, p.objects);
      if (p.errors >= 0) std::printf(", \"errors\": %ld", p.errors);
      if (s.name.rfind("report", 0) == 0) std::printf(", \"files\": %ld, \"bytes_out\": %lld", p.files, p.bytesOut);
      if (p.rssKb >= 0) std::printf(", \"rss_kb\": %ld", p.rssKb);
      if (!p.note.empty()) std::printf(", \"note\": %s", Json(p.note).c_str());
    }
    std::printf("}%s\n", i + 1 < sums.size() ? "," : "");
  }
  std::printf("  ]\n}\n");
}

}  // namespace

int main(int argc, char** argv) {
  // The heap as the program has it (on huge pages), unless asked otherwise.
  bool smallPages = false;
  for (int i = 1; i < argc; ++i) smallPages |= std::string(argv[i]) == "--no-hugepages";
  if (argc == 2 && std::string(argv[1]) == "--walks") {
    zvbench::walks::PrintWalkTimes();
    return 0;
  }
  if (!smallPages) StartWithHeapOnHugePages(argv);
  bool json = false, keep = false, noReports = false, noTree = false, analysisOnly = false, vsCtags = false;
  long repeat = 1;
  std::string project, reportDir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--json") {
      json = true;
    } else if (a == "--repeat" && i + 1 < argc) {
      char* end = nullptr;
      repeat = std::strtol(argv[++i], &end, 10);
      if (!end || *end || repeat < 1 || repeat > 1000) return Usage();
    } else if (a == "--reports" && i + 1 < argc) {
      reportDir = argv[++i];
    } else if (a == "--keep-reports") {
      keep = true;
    } else if (a == "--no-reports") {
      noReports = true;
    } else if (a == "--no-tree") {
      noTree = true;
    } else if (a == "--read-ahead" && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (!end || *end || n < 0 || n > 64) return Usage();
      ReadAhead::SetHelpers(static_cast<int>(n));
    } else if (a == "--analysis-only") {
      analysisOnly = noTree = noReports = true;
    } else if (a == "--no-hugepages") {
    } else if (a == "--vs-ctags") {
      vsCtags = true;
    } else if (!a.empty() && a[0] != '-' && project.empty()) {
      project = a;
    } else {
      return Usage();
    }
  }
  if (project.empty()) return Usage();
  std::error_code ec;
  if (!fs::is_regular_file(project, ec)) {
    std::fprintf(stderr, "zvbench: no project file %s\n", project.c_str());
    return 2;
  }
  project = fs::absolute(project, ec).lexically_normal().string();
  if (vsCtags) {
    const std::string missing = zvbench::CtagsMissing();
    if (!missing.empty()) {
      std::fprintf(stderr, "zvbench: %s\n", missing.c_str());
      return 2;
    }
  }

  bool ownFolder = false;
  if (noReports) {
    reportDir.clear();
  } else if (reportDir.empty()) {
    std::string pattern = (fs::temp_directory_path(ec) / "zvbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "zvbench: cannot create a temporary folder\n");
      return 2;
    }
    reportDir = pattern;
    ownFolder = true;
  } else {
    reportDir = fs::absolute(reportDir, ec).lexically_normal().string();
  }

  zvbench::Options opt;
  opt.projectFile = project;
  opt.reportDir = reportDir;
  // The module charts: the table of each kind with every module checked.
  opt.views.push_back({"charts", [](clsProjekt& p) {
                         for (const charts::ChartKind& kind : charts::ChartKinds())
                           charts::Build_ChartTable(p, [](const clsModul&) { return true; }, kind.type, gText);
                         return zvbench::ViewResult{};
                       }});
  opt.views.push_back(zvbench::GraphPhase());
  opt.views.push_back(zvbench::ChainsPhase());
  opt.views.push_back(zvbench::ActivationPhase());
  opt.tree = !noTree;
  opt.analysisOnly = analysisOnly;

  // The ctags runs' file list lives beside the benchmark's other files.
  std::string ctagsList;
  if (vsCtags) {
    std::string pattern = (fs::temp_directory_path(ec) / "zvbench-ctags-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
      std::fprintf(stderr, "zvbench: cannot create a temporary file\n");
      return 2;
    }
    close(fd);
    ctagsList = pattern;
  }

  std::vector<zvbench::Run> runs;
  CtagsFigures ctags;
  ctags.asked = vsCtags;
  bool identical = true;
  std::string why, ctagsError;
  for (long k = 0; k < repeat; ++k) {
    runs.push_back(zvbench::RunOnce(opt));
    if (k > 0 && identical && !zvbench::SameRecords(runs.front(), runs.back(), &why)) {
      identical = false;
      why = "run " + std::to_string(k + 1) + ": " + why;
    }
    if (vsCtags && ctagsError.empty()) {
      ctags.files = runs.back().sourceFiles.size();
      const zvbench::CtagsRun c = zvbench::RunCtags(runs.back().sourceFiles, ctagsList);
      if (c.ok) ctags.Add(c);
      else ctagsError = c.error;
    }
  }
  const long peakKb = PeakRssKb();
  if (!ctagsList.empty()) fs::remove(ctagsList, ec);
  if (vsCtags && ctags.runs.empty()) {
    std::fprintf(stderr, "zvbench: ctags failed: %s\n", ctagsError.c_str());
    ctags.asked = false;
  }

  if (ownFolder && !keep) {
    fs::remove_all(reportDir, ec);
    reportDir.clear();
  }
  if (json) PrintJson(project, runs, identical, why, peakKb, ctags);
  else PrintTable(project, runs, identical, why, peakKb, reportDir, ctags);
  if (!runs.front().loaded) {
    std::fprintf(stderr, "zvbench: the project loaded no module\n");
    return 1;
  }
  return identical ? 0 : 1;
}
