// The call graph's benchmark phase on a small generated project: it runs
// after the call analysis, times its parts, says what it made, gives the
// same figures twice and leaves no box behind. No timing is checked.
#include "../../bench/vbgen.h"
#include "../../bench/zvbench_graph.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(GraphBench, BoxesAndConnectionsOfAGeneratedProject) {
  vbgen::Options o;
  o.modules = 14;
  o.seed = 5;
  const vbgen::Result gen = vbgen::Generate(o);
  const fs::path folder = fs::temp_directory_path() / ("zv_graph_bench_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  for (const vbgen::File& f : gen.files) {
    const fs::path p = folder / fs::path(f.path);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(f.text.data(), static_cast<std::streamsize>(f.text.size()));
  }

  zvbench::Options opt;
  opt.projectFile = (folder / gen.files.front().path).string();
  opt.views.push_back(zvbench::GraphPhase());
  const zvbench::Run first = zvbench::RunOnce(opt);
  const zvbench::Run second = zvbench::RunOnce(opt);
  fs::remove_all(folder);

  const zvbench::Phase* graph = first.Find("graph");
  ASSERT_NE(graph, nullptr);
  const zvbench::Phase* calls = first.Find("calls");
  ASSERT_NE(calls, nullptr);
  EXPECT_LT(calls - first.phases.data(), graph - first.phases.data()) << "on the analysed project";
  EXPECT_TRUE(first.Find("  boxes") && first.Find("  boxes")->part);
  EXPECT_TRUE(first.Find("  connections") && first.Find("  connections")->part);
  EXPECT_EQ(graph->errors, 0);
  EXPECT_EQ(graph->calls, 0) << "the graph makes and frees no record";
  EXPECT_NE(graph->note.find(" boxes, "), std::string::npos) << graph->note;
  EXPECT_NE(graph->note.rfind("0 boxes", 0), 0u) << graph->note;
  EXPECT_EQ(graph->note.find(" 0 connections"), std::string::npos) << graph->note;
  std::string why;
  EXPECT_TRUE(zvbench::SameRecords(first, second, &why)) << why;
  EXPECT_EQ(gProjekt, nullptr);
}

}  // namespace
