#pragma once
// What the fuzz harnesses share: a work folder of their own, the analyser's
// outside interfaces set to answer without a person (they count the errors
// reported), and the road every input of the module and project harnesses
// takes: load the project, analyse its calls, search every procedure's
// arguments and locals, write the three reports (into memory), clear the
// calls and close the project. After the
// clearing no call record may be alive, after closing no code object and
// nothing in the global name space; the harness stops the run (abort) when
// one is.
//
// Each harness defines LLVMFuzzerTestOneInput; libFuzzer drives it in the
// fuzz build (tools/fuzz), fuzz/replay_main.cpp in the test suite, which
// runs every input of the regression corpus once.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "analysis/report_structure.h"
#include "analysis/reports.h"
#include "core/clsModul.h"
#include "core/collection.h"
#include "core/globals.h"
#include "core/outside.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "model/namespaces.h"
#include "support/memory_reports.h"

namespace fuzz {

namespace fs = std::filesystem;

// Errors are expected from bad input: counted, never shown. Every question
// (a module file that is missing) is answered No, so loading goes on.
struct Quiet : outside::ErrorSink, outside::Prompts {
  long errors = 0, questions = 0;
  void ShowError(const outside::ErrorReport&) override { ++errors; }
  void Log(const std::string&) override {}
  bool AskYesNo(const std::string&) override {
    ++questions;
    return false;
  }
  void Message(const std::string&) override {}
  void Beep() override {}
};

// The process's work folder: in memory (/dev/shm) where there is one,
// removed when the process ends.
inline const fs::path& WorkDir() {
  static const fs::path dir = [] {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "zorvane-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    static const fs::path made = pattern;
    std::atexit([] {
      std::error_code e;
      fs::remove_all(made, e);
    });
    return made;
  }();
  return dir;
}

inline void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
}

[[noreturn]] inline void Broken(const char* what, long value) {
  std::fprintf(stderr, "fuzz: %s (%ld)\n", what, value);
  std::abort();
}

inline long LiveObjects() {
  return gInstancesModul + gInstancesProzedur + gInstancesVariable + gInstancesType + gInstancesEnum;
}

// Installs the quiet interfaces and the in-memory reports for the whole run;
// answers the interfaces, which count the errors reported.
inline Quiet& Setup() {
  static Quiet quiet;
  static MemoryReports reports;  // installs itself
  reports.keep = false;
  outside::Interfaces set = outside::Headless();
  set.errors = &quiet;
  set.prompts = &quiet;
  set.reports = &reports;
  outside::Install(set);
  return quiet;
}

// The search for the uses of each procedure's arguments and locals, which
// the program runs when a procedure is first shown, on every procedure of
// every loaded module: the records it makes are call records too, freed by
// the clearing.
inline void SearchEveryProceduresLocals(clsProjekt& p) {
  for (clsCollection<clsModul>* c : {p.Modules(), p.Formulare(), p.Klassenmodule(), p.UserControls()})
    for (clsModul* m : c->Values())
      for (clsProzedur* pr : m->MyProcs()->Values()) pr->Check_ProcVars_Calls();
}

// One input's road through the analyser, on the project file vbp.
inline void RunProject(const fs::path& vbp) {
  ResetCondConsts();
  gAbbruch = false;
  const long objectsBefore = LiveObjects();

  clsProjekt* p = NewProject();
  p->FullPath = vbp.string();
  p->Projekt_Laden();
  p->Remove_All_Calls();
  p->Who_Calls_Who();
  SearchEveryProceduresLocals(*p);
  AnalyseErgebnisStructure();
  AnalyseErgebnisCalls();
  AnalyseErgebnisDeaths();
  p->Remove_All_Calls();
  if (gInstancesCall != 0) Broken("call records alive after clearing", gInstancesCall);
  CloseProject();
  if (LiveObjects() != objectsBefore) Broken("code objects alive after closing", LiveObjects() - objectsBefore);
  if (gNameSpace.Count() != 0) Broken("name-space entries left after closing", gNameSpace.Count());
}

}  // namespace fuzz
