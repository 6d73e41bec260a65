// The call graph's benchmark phase on a small generated project: it runs
// after the call analysis, times its parts, says what it made, gives the
// same figures twice and leaves no box behind. No timing is checked.
#include "../../bench/zvbench_graph.h"

#include <gtest/gtest.h>

#include <string>

#include "support/generated_project.h"

namespace {

TEST(GraphBench, BoxesAndConnectionsOfAGeneratedProject) {
  const GeneratedProject gen(14, 5, "graph_bench");
  zvbench::Options opt;
  opt.projectFile = gen.projectFile.string();
  opt.views.push_back(zvbench::GraphPhase());
  const zvbench::Run first = zvbench::RunOnce(opt);
  const zvbench::Run second = zvbench::RunOnce(opt);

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
