// The call graph's benchmark phases on a small generated project: they run
// after the call analysis, time their parts, say what they made, give the
// same figures twice and leave no box behind. No timing is checked.
#include "../../bench/zvbench_graph.h"
#include "../../bench/zvbench_chains.h"

#include <gtest/gtest.h>

#include <string>

#include "support/generated_project.h"

namespace {

// Two runs with the same options on one generated project; the second is only there to be compared
// with the first through SameRecords, so any figure that changes between runs fails the test.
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
  // Subtracting the start of first.phases turns each found phase into its position in the run, so
  // this checks that the calls phase was recorded before the graph phase.
  EXPECT_LT(calls - first.phases.data(), graph - first.phases.data()) << "on the analysed project";
  EXPECT_TRUE(first.Find("  boxes") && first.Find("  boxes")->part);
  EXPECT_TRUE(first.Find("  connections") && first.Find("  connections")->part);
  EXPECT_TRUE(first.Find("  pile") && first.Find("  pile")->part);
  EXPECT_NE(graph->note.find("; a pile of "), std::string::npos) << graph->note;
  // The pile's figure must be exactly 1,000 hits out of 2,000 hit tests, so any test beside the
  // pile that hits, or any test on it that misses, changes the text.
  EXPECT_NE(graph->note.find(" boxes, 1,000 hits of 2,000 hit tests"), std::string::npos)
      << "every test on the pile hits, none beside it: " << graph->note;
  EXPECT_EQ(graph->errors, 0);
  EXPECT_EQ(graph->calls, 0) << "the graph makes and frees no record";
  EXPECT_NE(graph->note.find(" boxes, "), std::string::npos) << graph->note;
  // rfind with a start of 0 returns 0 only when the note begins with "0 boxes", so this rejects a
  // run that made no box.
  EXPECT_NE(graph->note.rfind("0 boxes", 0), 0u) << graph->note;
  // The leading blank keeps counts such as "10 connections" from matching; only a connection count
  // of zero fails.
  EXPECT_EQ(graph->note.find(" 0 connections"), std::string::npos) << graph->note;
  std::string why;
  EXPECT_TRUE(zvbench::SameRecords(first, second, &why)) << why;
  // Each run must leave the global project unset when it finishes, or later tests would start with
  // a project open.
  EXPECT_EQ(gProjekt, nullptr);
}

TEST(GraphBench, ChainsOfAGeneratedProject) {
  const GeneratedProject gen(14, 5, "chains_bench");
  zvbench::Options opt;
  opt.projectFile = gen.projectFile.string();
  opt.views.push_back(zvbench::ChainsPhase());
  const zvbench::Run first = zvbench::RunOnce(opt);
  const zvbench::Run second = zvbench::RunOnce(opt);

  const zvbench::Phase* chains = first.Find("chains");
  ASSERT_NE(chains, nullptr);
  EXPECT_TRUE(first.Find("  callees") && first.Find("  callees")->part);
  EXPECT_TRUE(first.Find("  callers") && first.Find("  callers")->part);
  EXPECT_EQ(chains->errors, 0);
  EXPECT_EQ(chains->calls, 0) << "the chains make and free no record";
  EXPECT_EQ(chains->note.find("(none)"), std::string::npos) << chains->note;
  EXPECT_EQ(chains->note.find(": 1 boxes"), std::string::npos) << "each chain grew: " << chains->note;
  EXPECT_NE(chains->note.find("callees stopped at "), std::string::npos) << chains->note;
  auto boxes = [](const std::string& note) { return note.substr(0, note.find("callees stopped at ")); };
  EXPECT_EQ(boxes(chains->note), boxes(second.Find("chains")->note)) << "the same boxes every run";
  EXPECT_TRUE(first.Find("  callees to 625") && first.Find("  callees to 625")->part);
  std::string why;
  EXPECT_TRUE(zvbench::SameRecords(first, second, &why)) << "a repeated run agrees: " << why;
  // gAbbruch is the cancel flag the chains phase sets to stop a chain; it has to be cleared again
  // before RunOnce returns.
  EXPECT_FALSE(gAbbruch) << "the cancel used to stop the chains is not left set";
  EXPECT_EQ(gProjekt, nullptr);
}

}  // namespace
