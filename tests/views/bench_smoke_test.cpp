// Smoke test of the benchmark's phases: a small generated project runs
// through every phase twice in one process and gives the same records each
// time; clearing frees every record and closing the project every object.
// No timing is checked. (It lives with the view tests: the benchmark builds
// the views too.)
#include "../../bench/vbgen.h"
#include "../../bench/zvbench_activation.h"
#include "../../bench/zvbench_phases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/generated_project.h"

namespace fs = std::filesystem;

namespace {

const zvbench::Phase& PhaseOf(const zvbench::Run& r, const std::string& name) {
  const zvbench::Phase* p = r.Find(name);
  EXPECT_NE(p, nullptr) << name;
  static const zvbench::Phase none;
  return p ? *p : none;
}

TEST(BenchSmoke, TwoRunsGiveTheSameRecordsAndFreeEverything) {
  GeneratedProject gen(14, 5, "bench_smoke");
  ASSERT_TRUE(fs::is_regular_file(gen.projectFile));

  zvbench::Options opt;
  opt.projectFile = gen.projectFile.string();
  opt.reportDir = (gen.folder / "reports").string();
  opt.views.push_back(zvbench::ActivationPhase());

  const zvbench::Run first = zvbench::RunOnce(opt);
  const zvbench::Run second = zvbench::RunOnce(opt);

  for (const zvbench::Run* run : {&first, &second}) {
    const zvbench::Run& r = *run;
    ASSERT_TRUE(r.loaded);
    // Forms and standard modules are loaded; class entries are counted only.
    EXPECT_EQ(r.modulesLoaded, gen.result.forms + gen.result.modules);
    EXPECT_GT(r.sourceBytes, 0);
    EXPECT_GT(r.objects, 0);
    EXPECT_GT(r.callRecords, 0);
    EXPECT_GT(r.really, 0);
    EXPECT_EQ(r.really + r.maybe + r.uses, r.callRecords) << "every record stands at its caller's side";
    EXPECT_EQ(r.errors, 0) << (r.firstErrors.empty() ? "" : r.firstErrors.front());

    const zvbench::Phase& load = PhaseOf(r, "load");
    const zvbench::Phase& calls = PhaseOf(r, "calls");
    EXPECT_GT(load.objects, 0);
    EXPECT_EQ(load.calls, 0);
    EXPECT_EQ(calls.calls, r.callRecords);
    EXPECT_GT(calls.calls, 0);
    // The analysed project's clearing frees its records (those of the code
    // views too), closing it frees every object the load made.
    EXPECT_EQ(PhaseOf(r, "clear filled").calls, -(calls.calls + PhaseOf(r, "code views").calls));
    EXPECT_EQ(PhaseOf(r, "teardown").objects, -load.objects);
    // The project tree: every module has its node, and nothing is reported.
    EXPECT_GT(r.treeNodes, r.modulesLoaded);
    EXPECT_EQ(PhaseOf(r, "project tree").errors, 0);
    // The dependency trees of every module: filled, nothing reported, no
    // record made or lost.
    EXPECT_GT(r.depNodes, 0);
    EXPECT_EQ(PhaseOf(r, "dependencies").errors, 0);
    EXPECT_EQ(PhaseOf(r, "dependencies").calls, 0);

    // One structure and one calls report per module, one dead-objects
    // report for the project.
    for (const char* perModule : {"report structure", "report calls"}) {
      const zvbench::Phase& report = PhaseOf(r, perModule);
      EXPECT_EQ(report.files, r.modulesLoaded) << perModule;
      EXPECT_GT(report.bytesOut, 0) << perModule;
    }
    EXPECT_EQ(PhaseOf(r, "report deaths").files, 1);

    // The code views: the first showing of each procedure records the uses
    // of its arguments and locals.
    EXPECT_GT(PhaseOf(r, "code views").calls, 0);
    EXPECT_EQ(PhaseOf(r, "code views").errors, 0);
    EXPECT_TRUE(PhaseOf(r, "  procedure views").part);
    EXPECT_EQ(PhaseOf(r, "10,000-line view").errors, 0);
    // Activating every module and procedure node: nothing reported, and
    // the project left with the records it had.
    EXPECT_EQ(PhaseOf(r, "activation").errors, 0);
    EXPECT_EQ(PhaseOf(r, "activation").calls, 0);
    EXPECT_TRUE(PhaseOf(r, "  slowest activation").part);
  }
  std::string why;
  EXPECT_TRUE(zvbench::SameRecords(first, second, &why)) << why;
  // One record more in one phase is a difference, and it is named.
  zvbench::Run changed = second;
  for (zvbench::Phase& p : changed.phases)
    if (p.name == "calls") ++p.calls;
  why.clear();
  EXPECT_FALSE(zvbench::SameRecords(first, changed, &why));
  EXPECT_NE(why.find("calls: calls"), std::string::npos) << why;
  EXPECT_EQ(gProjekt, nullptr);
  // The reports went into the report folder, none beside the modules.
  for (const auto& e : fs::recursive_directory_iterator(gen.folder)) {
    const std::string name = e.path().filename().string();
    if (name.size() > 4 && name.substr(name.size() - 4) == ".txt") {
      EXPECT_EQ(e.path().parent_path(), gen.folder / "reports") << e.path();
    }
  }
}

TEST(BenchSmoke, EntriesNotLoadedCountAsErrors) {
  // A missing module file (a question) and a second module named like the
  // first (an error): both count, the second run the same as the first.
  const fs::path folder = fs::temp_directory_path() / ("zv_bench_skipped_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
  };
  write("modA.bas", "Attribute VB_Name = \"modA\"\r\nPublic Sub A()\r\nEnd Sub\r\n");
  write("modA2.bas", "Attribute VB_Name = \"modA\"\r\nPublic Sub B()\r\nEnd Sub\r\n");
  write("P.vbp", "Module=modA; modA.bas\r\nModule=modGone; gone.bas\r\nModule=modA2; modA2.bas\r\n");
  zvbench::Options opt;
  opt.projectFile = (folder / "P.vbp").string();
  const zvbench::Run first = zvbench::RunOnce(opt);
  EXPECT_EQ(first.modulesLoaded, 1);
  EXPECT_EQ(first.skipped, 2);
  EXPECT_EQ(first.errors, 2);
  EXPECT_EQ(PhaseOf(first, "load").errors, 2);
  ASSERT_EQ(first.firstErrors.size(), 2u);
  EXPECT_EQ(first.firstErrors[0].rfind("question: File not found: ", 0), 0u) << first.firstErrors[0];
  EXPECT_EQ(first.firstErrors[1].rfind("clsModul: Modul_Einlesen: ", 0), 0u) << first.firstErrors[1];
  std::string why;
  EXPECT_TRUE(zvbench::SameRecords(first, zvbench::RunOnce(opt), &why)) << why;
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace
