#pragma once
// CallChains: the four chain commands of the call graph. From the focused
// box, when it shows a procedure, they add boxes for what the procedure
// calls or uses (its callees, in rows below its box) or for the procedures
// that call it (its callers, in rows above it), one level deep or along
// whole chains.
//
// Each level first lays out all its direct callees (callers) side by side
// in one row at free places (free_place.h), starting at the Left of the
// command's box, then expands them one by one, depth first: every expanded
// procedure gets its own row two box heights beyond its box, and is
// expanded at most once per command (the visited set of the direction). A
// box already on the graph is neither moved nor duplicated. Callees are
// admitted by the ObjectType filter level (1 modules, 2 procedures but not
// properties, 3 plain variables, 4 types and their elements, 5 enumerations
// and their members, 6 everything); only procedures at levels 2 and 6 are
// expanded; arguments and locals never get a box. Callers are procedures
// whatever the level.
//
// The chains are walked with an explicit stack in the order a recursion
// would take, so a chain of any length needs no deep call stack. Before
// every call record the builders let the window system breathe (at most
// every 30 ms, outside::YieldThrottled) and look at the cancel flag
// gAbbruch: once it is set they stop at once, and the boxes placed so far
// stay.
//
// CallChains owns the two visited sets, which last from one command to the
// next of the same direction; the graph is the caller's.
#include <functional>
#include <string>
#include <vector>

#include "core/collection.h"
#include "graph/graph_model.h"

class clsCall;
class clsProzedur;

enum class ChainCommand { CalledByChainAll, CalledByChain, CallsChainAll, CallsChain };

// The names of the commands ("GraphCallsChainAll", ...), the progress
// window's action names.
const char* ChainCommandName(ChainCommand command);

// True when the ObjectType filter level admits the object as a callee that
// gets a box (arguments and locals are refused elsewhere).
bool ChainFilterAdmits(int level, const clsCodeObject& object);

class CallChains {
 public:
  explicit CallChains(GraphModel& graph) : g_(graph) {}

  // Lets the window system breathe; outside::YieldThrottled when not set.
  // Called before every call record the builders read.
  std::function<void()> Pump;

  // The command: nothing (false) when no box has the focus or the focused
  // box's object (looked up by its key in the open project) is not a
  // procedure. Else it empties the visited set of its direction, clears
  // gAbbruch, shows the busy cursor while the builder runs and answers
  // true: the caller then brings the scroll bars and the connections up to
  // date, also after a cancel.
  bool Run(ChainCommand command, int filterLevel);

  // The builders (see above); startLeft is where every row starts.
  void GraphObj_CallsAll(clsProzedur* proc, bool recurse, float startLeft);
  void GraphObj_Calls(clsProzedur* proc, bool recurse, float startLeft);
  void GraphObj_CalledByAll(clsProzedur* proc, bool recurse, bool spare, float startLeft);
  void GraphObj_CalledBy(clsProzedur* proc, bool recurse, bool spare, float startLeft);

  // The filter level the callee builders read (the command sets it).
  int FilterLevel = 2;

  // The procedures expanded by the last callers / callees command.
  const clsCollection<clsProzedur>& CalledByChainVisited() const { return calledByVisited_; }
  const clsCollection<clsProzedur>& CallsChainVisited() const { return callsVisited_; }

 private:
  struct Direction;
  void Build(const Direction& dir, clsProzedur* start, bool chain, float startLeft);
  // Steps of one builder call up to the end of its first pass; false when
  // the call ends there (cancelled, visited, no box to grow from).
  // `records` receives the procedure's records for the second pass.
  bool Enter(const Direction& dir, clsProzedur* proc, bool chain, float startLeft,
             std::vector<clsCall*>& records);
  void Breathe();

  GraphModel& g_;
  clsCollection<clsProzedur> calledByVisited_;
  clsCollection<clsProzedur> callsVisited_;
};
