#pragma once
// Step counts of the walks that must stay linear in their input: settling
// the #If chains of a module, splitting a statement into parts, the search
// for a dotted expression with its parents, the search for the uses of a
// procedure's own arguments and locals, the pre-pass's scans over the
// logical lines of a module, running the #Const constants for the #If
// conditions, naming the line of an error report, and the call analysis's
// walk over a procedure's tokens. Each walk adds what
// it visits (parts of a chain, characters searched, bracket levels, tokens
// and uses, constants run) to its own counter of the calling thread.
//
// The tests read a counter before and after a call and show that the count
// grows linearly with the input: unlike a time, a count does not depend on
// how busy the machine is. zvbench measures the times of the same inputs.
// Nothing else reads them; counting is one addition to a thread-local.
#include <array>
#include <cstdint>

namespace walksteps {

enum Walk : int {
  kCondCompile,  // parts of the #If chains visited while settling them
  kSplit,        // characters searched and parts cut while splitting a statement
  kPropSearch,   // characters and bracket levels the dotted expression search visits
  kLocalUses,    // tokens and uses the search for a procedure's own variables visits
  kLines,        // characters the logical-line service and the pre-pass's line scans read
  kCondEval,     // constants run and conditions evaluated for the #If lines
  kErrorLine,    // line ends counted or searched to name an error report's line
  kCallWalk,     // tokens and look-ahead steps of the call analysis's walk
  kWalks
};

inline thread_local std::array<std::uint64_t, kWalks> tSteps{};

inline void Add(Walk walk, std::uint64_t n = 1) noexcept { tSteps[walk] += n; }
inline std::uint64_t Count(Walk walk) noexcept { return tSteps[walk]; }

}  // namespace walksteps
