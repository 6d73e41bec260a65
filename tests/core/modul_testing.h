#pragma once
// Builds module objects from text for the module tests.
#include <memory>
#include <string>

#include "core/clsModul.h"
#include "core/text1252.h"

#include "../../bench/zvbench_walks.h"

namespace modtest {

// A module holding text (already CR LF), with comment and string flags.
inline std::unique_ptr<clsModul> FromText(const std::string& text) { return zvbench::walks::ModuleFromText(text); }

// 1-based position of the n-th occurrence (from 1) of what in the text.
inline long PosOf(const clsModul& m, const std::string& what, int n = 1) {
  std::size_t at = std::string::npos;
  for (int i = 0; i < n; ++i) at = m.ModulText.find(what, at == std::string::npos ? 0 : at + 1);
  return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

// One character per position: c comment, s string, x not compiled, . code.
inline std::string FlagMask(const clsModul& m) {
  std::string r;
  for (std::size_t i = 1; i < m.CharFlag.size(); ++i) {
    const CharFlags& f = m.CharFlag[i];
    r += f.IsComment ? 'c' : f.IsString ? 's' : f.NotCompile ? 'x' : '.';
  }
  return r;
}

}  // namespace modtest
