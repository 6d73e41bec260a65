// Fuzz harness: the input is a graph file (*.zvg). The graph fixture
// project (tests/fixtures/graph/Graph1) is loaded and analysed once; each
// input is read, matched against it and put on an emptied graph as the Open
// command does, and the connections are collected as the redraw does. Then
// the graph is written back, and what was written must be taken again and
// give the same graph: the same boxes in the same order, the same code
// paths and positions, nothing left out. No failure may be reported on the
// way; the harness stops the run (abort) when one is.
// Fixture seeds: *.zvg
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "graph/connections.h"
#include "graph/graph_file.h"
#include "graph/graph_model.h"
#include "harness.h"

namespace {

struct Count : ConnectionSink {
  long connections = 0;
  void GraphVerbindung(clsCodeObject&, clsCodeObject&, bool, int) override { ++connections; }
};

// Empties the graph as Open does, then puts the file's boxes on it; answers
// the boxes left out.
std::size_t Open(GraphModel& graph, const graphfile::Content& content) {
  const graphfile::Matched matched = graphfile::Match(content);
  if (matched.found.size() + matched.leftOut != content.boxes.size())
    fuzz::Broken("boxes lost in matching", static_cast<long>(content.boxes.size()));
  graph.GraphSelectAll();
  graph.DeleteSelectedBoxes();
  if (graph.GraphObjects().Count() != 0) fuzz::Broken("boxes left after emptying", graph.GraphObjects().Count());
  graphfile::Place(graph, matched);
  if (graph.GraphObjects().Count() > static_cast<long>(matched.found.size()))
    fuzz::Broken("more boxes than objects found", graph.GraphObjects().Count());
  Count sink;
  CollectConnections(graph, sink);
  return matched.leftOut;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Quiet& quiet = fuzz::Setup();
  static const bool ready = [] {
    ResetCondConsts();
    gAbbruch = false;
    clsProjekt* p = NewProject();
    p->FullPath = (fuzz::fs::path(ZV_FIXTURES) / "graph" / "Graph1" / "Graph1.vbp").string();
    p->Projekt_Laden();
    p->Remove_All_Calls();
    p->Who_Calls_Who();
    if (quiet.errors != 0 || fuzz::LiveObjects() == 0) fuzz::Broken("the fixture project did not load cleanly", quiet.errors);
    return true;
  }();
  (void)ready;
  static GraphModel graph;
  const long errors = quiet.errors;

  const graphfile::Content content =
      graphfile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (content.problem != graphfile::Problem::None) {
    if (!content.boxes.empty()) fuzz::Broken("boxes from a refused file", static_cast<long>(content.boxes.size()));
    return 0;
  }
  Open(graph, content);
  const std::string written = graphfile::GraphFileText(graph);

  // What was written reads back to the same graph.
  const graphfile::Content back = graphfile::Parse(written);
  if (back.problem != graphfile::Problem::None) fuzz::Broken("the written file is refused", static_cast<long>(back.problem));
  if (back.boxes.size() != static_cast<std::size_t>(graph.GraphObjects().Count()))
    fuzz::Broken("boxes read back", static_cast<long>(back.boxes.size()));
  if (back.boxes.empty() && !back.EmptyGraph) fuzz::Broken("the written empty graph is not taken as one", 0);
  if (Open(graph, back) != 0) fuzz::Broken("boxes of the written file left out", 0);
  if (graphfile::GraphFileText(graph) != written) fuzz::Broken("the graph read back is written otherwise", 0);
  if (quiet.errors != errors) fuzz::Broken("failures reported", quiet.errors - errors);
  return 0;
}
