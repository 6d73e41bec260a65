#pragma once
// Reading ahead of the loader. The loader files one module after another;
// meanwhile helper threads read the files of the modules still to come and
// run their lexical pre-pass (flags, #If, tokens, sections, line counts),
// which is most of a module's reading time and needs nothing but the text,
// the module's kind and the project's #Const values.
//
// A helper works on a module object of its own that nothing else sees
// until the loader takes it, so no other state is shared. A module whose
// reading met anything unusual (a missing, unreadable or empty file, a
// file of UTF-16 text, any error the pre-pass reported) is not handed
// over: the loader reads that one itself, in order, so every question and
// every error message comes where and when it always came. The same holds for a module the loader
// reaches before any helper has started on it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/work_ahead.h"

class clsModul;

class ReadAhead {
 public:
  struct Entry {
    std::string path;  // the module file, as the loader will resolve it
    std::string kind;  // "module" or "form", as the loader will set ModulTyp
  };

  // Starts `helpers` threads on the entries (none: nothing is read ahead).
  // Call it after the project's #Const values are in place; they must not
  // change while the helpers run.
  ReadAhead(std::vector<Entry> entries, unsigned helpers);
  // Stops the helpers and drops every module not taken.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Entry k's module, read and pre-passed, when a helper did that without
  // a fault for exactly this path and kind (its PrepassDone is set); null
  // when the loader must read it itself. Waits while a helper is at it.
  // Each entry can be taken once.
  std::unique_ptr<clsModul> Take(std::size_t k, const std::string& path, const std::string& kind);

  // The processors this process may run on: its CPU affinity (taskset, a
  // container's share of the machine), not the machine's count; at least 1.
  static unsigned Processors();
  // The helpers worth starting for `entries` modules on this machine: none
  // for a handful of modules or a single processor, else one fewer than
  // the processors (the loader's thread works too), at most 7.
  // SetHelpers overrides that with a fixed number (at most the entries;
  // 0: nothing is read ahead); a negative number restores the default.
  static unsigned HelpersFor(std::size_t entries);
  static void SetHelpers(int helpers);

 private:
  static bool Prepare(clsModul& m, const Entry& e);

  std::vector<Entry> entries_;
  std::unique_ptr<WorkAhead<std::unique_ptr<clsModul>>> work_;
};
