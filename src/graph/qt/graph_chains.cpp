// The chain commands as the progress window runs them: the graph's own
// chain builder on the program's graph, with the filter level of the graph
// toolbar; afterwards the scroll bars and the connections are brought up
// to date (also after a cancel).
#include "app/startup.h"
#include "app/subsystems.h"
#include "graph/call_chains.h"
#include "graph/qt/graph_pane.h"

CallChains& TheChains() {
  static CallChains chains(TheGraph());
  return chains;
}

namespace {

void RunChain(ChainCommand command) {
  if (!TheChains().Run(command, gGraphFilterLevel)) return;
  if (GraphPane* pane = CurrentGraphPane()) pane->Set_Scrolls();
  GraphVerbindungen();
}

}  // namespace

void GraphCalledByChain() { RunChain(ChainCommand::CalledByChain); }
void GraphCalledByChainAll() { RunChain(ChainCommand::CalledByChainAll); }
void GraphCallsChain() { RunChain(ChainCommand::CallsChain); }
void GraphCallsChainAll() { RunChain(ChainCommand::CallsChainAll); }
