// The phases of the analyser benchmark, run headless on one project file:
// load (the loader with its structure pass), the project tree (built into
// a keyed tree without a window, procedure variables shown; it stays until
// the teardown, as in the program), clearing, call analysis, the code views
// (every module view and every procedure view), the dependency trees of
// every module (as the panes fill them), the views' phases given by the
// caller, the three reports, clearing the filled project again and
// teardown; then the module view of one generated 10,000-line declarations
// section. Each phase
// is timed on a monotonic clock and counts what it changed: call records and
// code objects (the model's live instance counters), errors reported, report
// files and bytes written, and the resident memory after it.
//
// The views add phases of their own (Options::views), run on the analysed
// project before the reports; bench/zvbench.cpp registers them, so this
// header needs nothing above the analyser.
//
// Header-only, used by bench/zvbench.cpp and by the benchmark's smoke test.
// Everything runs through the core's outside interfaces: errors are counted
// (the first few kept as text), never shown, and nothing waits for a person.
#pragma once

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "model/clsProjekt.h"
#include "analysis/report_structure.h"
#include "analysis/reports.h"
#include "core/clsModul.h"
#include "core/globals.h"
#include "core/outside.h"
#include "core/text1252.h"
#include "model/clsCall.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "views/code/codeview.h"
#include "views/trees/keytree.h"
#include "views/trees/modul_anzeige.h"
#include "views/trees/project_tree.h"
#include "views/code/dep_panes.h"
#include "views/trees/dep_place.h"

namespace zvbench {

// ------------------------------------------------------------------ figures

// Live objects of the model, from its instance counters.
struct Live {
  long calls = 0;
  long objects = 0;  // modules, procedures, variables, types, enumerations

  static Live Now() {
    Live l;
    l.calls = gInstancesCall;
    l.objects = gInstancesModul + gInstancesProzedur + gInstancesVariable + gInstancesType + gInstancesEnum;
    return l;
  }
};

// CPU time of this process so far (user and system), in milliseconds: on
// a busy machine it tells the work from the waiting.
inline double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Resident memory now, in KiB (0 when /proc cannot be read).
inline long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Phase {
  std::string name;
  bool built = true;     // false: the phase's code is not in the program yet
  bool part = false;     // a part of the phase above it (not added to totals)
  double ms = 0;         // wall time
  double cpuMs = 0;      // CPU time of the process
  long calls = 0;        // change of live call records
  long objects = 0;      // change of live code objects
  long errors = 0;       // errors reported through the error sink
  long files = 0;        // report files written
  long long bytesOut = 0;
  long rssKb = 0;        // resident memory after the phase
  std::string note;      // what a view's phase made ("2,000 boxes, ...")
};

// A view's phase: its work on the analysed project, timed as one phase. It
// may time parts of itself (added after it, marked as parts) and say what
// it made in a note. It must leave the project as it found it.
struct ViewResult {
  std::vector<Phase> parts;
  std::string note;
};
struct ViewPhase {
  std::string name;
  std::function<ViewResult(clsProjekt&)> run;
};

struct Run {
  std::vector<Phase> phases;
  bool loaded = false;        // the project file was read and named modules
  long moduleEntries = 0;     // Form, Module, Class and UserControl lines
  long modulesLoaded = 0;     // modules in the project's collections
  long long sourceBytes = 0;  // bytes of the loaded modules' files
  long lines = 0;             // code, comment and blank lines of the loaded modules
  std::vector<std::string> sourceFiles;  // the loaded modules' files, in loading order
  // After the call analysis: the records made since the run began, by kind
  // (walked at the caller's side), and the code objects made since then.
  long callRecords = 0, really = 0, maybe = 0, uses = 0;
  long objects = 0;
  long treeNodes = 0;  // nodes of the project tree after its build
  long depNodes = 0;   // nodes the dependency trees held, summed over every fill
  long errors = 0;     // errors reported and questions asked
  long skipped = 0;    // Form and Module entries not loaded
  std::vector<std::string> firstErrors;  // up to five, "trace: description"

  const Phase* Find(const std::string& name) const {
    for (const Phase& p : phases)
      if (p.name == name) return &p;
    return nullptr;
  }
};

// ------------------------------------------------------- outside interfaces

// Counts errors and notices, and the questions the loader asks (a module
// file that is missing or no file): each counts as an error and is answered
// No, so loading goes on. Notes when an operation starts its animation
// (the loader does at its start, the structure pass at its own), which
// splits the loader's time into reading and the structure pass.
struct QuietOutside : outside::ErrorSink, outside::Prompts, outside::Progress {
  long errors = 0, logs = 0;
  std::vector<std::string> firstErrors;
  int animations = 0;
  std::chrono::steady_clock::time_point lastAnimation{};
  double cpuAtLastAnimation = 0;
  Live atLastAnimation;

  void ShowError(const outside::ErrorReport& r) override {
    ++errors;
    if (firstErrors.size() < 5)
      firstErrors.push_back(r.trace + ": " + r.description + (r.where.empty() ? "" : " at " + r.where));
  }
  void Log(const std::string&) override { ++logs; }
  bool AskYesNo(const std::string& text) override {
    ++errors;
    if (firstErrors.size() < 5) firstErrors.push_back("question: " + text);
    return false;
  }
  void Message(const std::string&) override {}
  void Beep() override {}
  void SetMax(long) override {}
  void SetValue(long) override {}
  void SetText(const std::string&) override {}
  void PlayAnimation() override {
    ++animations;
    lastAnimation = std::chrono::steady_clock::now();
    cpuAtLastAnimation = CpuMs();
    atLastAnimation = Live::Now();
  }
};

// ------------------------------------------------------------------ reports

// The report commands. One left empty is shown as not built.
struct Reports {
  ReportTally (*structure)() = &::AnalyseErgebnisStructure;
  ReportTally (*calls)() = &::AnalyseErgebnisCalls;
  ReportTally (*deaths)() = &::AnalyseErgebnisDeaths;
};

namespace detail {

inline void CountFiles(const std::filesystem::path& dir, long& files, long long& bytes) {
  files = 0;
  bytes = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    const auto size = it->file_size(e2);
    if (e2) continue;
    ++files;
    bytes += static_cast<long long>(size);
  }
}

// Removes the report files of an earlier run from `dir` (and nothing else).
inline void RemoveReports(const std::filesystem::path& dir) {
  auto endsWith = [](const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  };
  std::vector<std::filesystem::path> old;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (endsWith(name, " Structure.txt") || endsWith(name, " Calls.txt") || endsWith(name, " Deaths.txt"))
      old.push_back(it->path());
  }
  for (const auto& f : old) std::filesystem::remove(f, ec);
}

// The report writers write beside each module's file and beside the
// project file. Here they write into `dir`: every module's path and the
// project's path are moved there (a name taken twice gets a number in
// front). Nothing reads those paths after loading but the report writers.
inline void MoveReportsTo(clsProjekt& p, const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::vector<std::string> taken;
  auto place = [&](const std::string& path) {
    std::string name = fs::path(path).filename().string();
    if (name.empty()) name = "module";
    std::string candidate = name;
    for (int k = 2;; ++k) {
      bool clash = false;
      for (const std::string& t : taken) clash = clash || LCase(t) == LCase(candidate);
      if (!clash) break;
      candidate = std::to_string(k) + "_" + name;
    }
    taken.push_back(candidate);
    return (dir / candidate).string();
  };
  p.FullPath = place(p.FullPath);
  for (clsCollection<clsModul>* c : {p.Modules(), p.Formulare(), p.Klassenmodule(), p.UserControls()})
    for (clsModul* m : c->Values())
      if (m) m->FullPath = place(m->FullPath);
}

inline void CountRecords(CallCollection* c, Run& r) {
  if (!c) return;
  c->ForEach([&](clsCall* rec) {
    if (!rec) return;
    if (rec->CallType() == calltype::Really) ++r.really;
    else if (rec->CallType() == calltype::MayBe) ++r.maybe;
    else if (rec->CallType() == calltype::Use) ++r.uses;
  });
}

// Every record at its caller's side: the procedures' calls and uses and the
// declarations sections' calls and uses.
inline void CountRecords(clsProjekt& p, Run& r) {
  r.really = r.maybe = r.uses = 0;
  for (clsCollection<clsModul>* c : {p.Modules(), p.Formulare(), p.Klassenmodule(), p.UserControls()}) {
    for (clsModul* m : c->Values()) {
      if (!m) continue;
      CountRecords(m->CallsInDeclarations(), r);
      CountRecords(m->UsesAll(), r);
      m->MyProcs()->ForEach([&](clsProzedur* pr) {
        if (!pr) return;
        CountRecords(pr->CallsAll(), r);
        CountRecords(pr->UsesAll(), r);
      });
    }
  }
}

}  // namespace detail

// ---------------------------------------------------------- code views

// A module whose declarations section has `lines` lines (CR LF): comments,
// constants naming each other, strings, variables, types, enumerations,
// Declare statements and #If blocks that are not compiled, the mix a large
// old module carries; no procedure.
inline std::string DeclarationsText(long lines) {
  std::string t = "Attribute VB_Name = \"modDeclarations\"\r\nOption Explicit\r\n";
  long n = 2;
  for (long k = 1; n < lines; ++k) {
    const std::string i = std::to_string(k);
    const std::string block[] = {
        "' Block " + i + ": constants, \"strings\" and types",
        "Private Const C" + i + " As Long = " + i + " ' the number " + i,
        "Public Const D" + i + " As Long = C" + i + " * 2",
        "Public Const S" + i + " As String = \"text " + i + "\"",
        "Public gVar" + i + " As Long",
        "Private Type T" + i,
        "    A As Long",
        "    B As String * 10",
        "End Type",
        "Public Enum E" + i,
        "    E" + i + "A = 1",
        "    E" + i + "B",
        "End Enum",
        "Public Declare Function Api" + i + " Lib \"kernel32\" (ByVal x As Long) As Long",
        "Dim mVar" + i + " As T" + i,
        "#If Win16 Then",
        "Dim mOld" + i + " As Integer ' not compiled",
        "#End If",
        "",
    };
    for (const std::string& line : block) {
      if (n >= lines) break;
      t += line + "\r\n";
      ++n;
    }
  }
  return t;
}

// Colours and font of the code view as the settings have them by default.
inline CodeViewSettings DefaultCodeViewSettings() {
  CodeViewSettings s;
  s.Colours = CodeColours{255, 0xFF8000, 0xFF8000, 0x8080FF, 255, 0x800080, 0x8080, 0x7800, 0x969696};
  s.Font = CodeFontSetting{"Courier New", 10, false, false};
  return s;
}

// Every module view and every procedure view of the project, the lazy
// search of the arguments' and locals' uses included; the two loops' times.
struct CodeViewTimes {
  double modulesMs = 0, proceduresMs = 0;
  double modulesCpuMs = 0, proceduresCpuMs = 0;
  long views = 0;
  long long characters = 0;  // shown, over all views
};

inline CodeViewTimes BuildAllCodeViews(clsProjekt& p) {
  using clock = std::chrono::steady_clock;
  CodeViewTimes t;
  const CodeViewSettings settings = DefaultCodeViewSettings();
  std::vector<clsModul*> modules;
  for (clsCollection<clsModul>* c : {p.Modules(), p.Formulare(), p.Klassenmodule(), p.UserControls()})
    for (clsModul* m : c->Values())
      if (m) modules.push_back(m);
  const double c0 = CpuMs();
  auto t0 = clock::now();
  for (clsModul* m : modules) {
    if (auto v = BuildModulView(*m, settings)) {
      ++t.views;
      t.characters += static_cast<long long>(v->Text.size());
    }
  }
  auto t1 = clock::now();
  const double c1 = CpuMs();
  for (clsModul* m : modules) {
    m->MyProcs()->ForEach([&](clsProzedur* pr) {
      if (!pr) return;
      if (auto v = BuildProzedurView(*pr, settings)) {
        ++t.views;
        t.characters += static_cast<long long>(v->Text.size());
      }
    });
  }
  auto t2 = clock::now();
  t.modulesCpuMs = c1 - c0;
  t.proceduresCpuMs = CpuMs() - c1;
  t.modulesMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
  t.proceduresMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
  return t;
}

// ---------------------------------------------------------------------- run

struct Options {
  std::string projectFile;  // the *.vbp
  std::string reportDir;    // where the reports go; emptied first. "" = no reports
  Reports reports;
  std::vector<ViewPhase> views;  // run after the call analysis
  bool tree = true;               // build the project tree
  bool analysisOnly = false;      // load, clear and calls only: no views, no reports
};

// Loads the project, clears and analyses its calls, writes the reports,
// clears it again and tears it down. The open project (gProjekt) is
// replaced and closed again at the end.
inline Run RunOnce(const Options& opt) {
  namespace fs = std::filesystem;
  using clock = std::chrono::steady_clock;

  QuietOutside quiet;
  outside::Interfaces set = outside::Headless();
  set.errors = &quiet;
  set.prompts = &quiet;
  set.progress = &quiet;
  outside::Scoped scope(set);

  Run run;
  // What the program's start-up does for the analyser.
  ResetCondConsts();
  gAbbruch = false;

  clsProjekt* p = nullptr;
  clock::time_point t0;
  double cpu0 = 0;
  Live before;
  long errorsBefore = 0;
  auto begin = [&] {
    before = Live::Now();
    errorsBefore = quiet.errors;
    cpu0 = CpuMs();
    t0 = clock::now();
  };
  auto end = [&](const std::string& name) -> Phase& {
    const auto t1 = clock::now();
    const double cpu1 = CpuMs();
    const Live after = Live::Now();
    Phase ph;
    ph.name = name;
    ph.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    ph.cpuMs = cpu1 - cpu0;
    ph.calls = after.calls - before.calls;
    ph.objects = after.objects - before.objects;
    ph.errors = quiet.errors - errorsBefore;
    ph.rssKb = ResidentKb();
    run.phases.push_back(ph);
    return run.phases.back();
  };
  auto notBuilt = [&](const std::string& name) {
    Phase ph;
    ph.name = name;
    ph.built = false;
    run.phases.push_back(ph);
  };

  // Load: the project file, every module, the structure pass at its end.
  p = NewProject();
  p->FullPath = opt.projectFile;
  quiet.animations = 0;
  begin();
  const Live atStart = before;
  p->Projekt_Laden();
  {
    const auto loadStart = t0;
    const double loadCpuStart = cpu0;
    const Live loadBefore = before;
    const Phase load = end("load");
    // The structure pass starts with the second animation of the load.
    if (quiet.animations >= 2) {
      Phase read, structure;
      read.name = "  reading";
      structure.name = "  structure pass";
      read.part = structure.part = true;
      read.ms = std::chrono::duration<double, std::milli>(quiet.lastAnimation - loadStart).count();
      structure.ms = load.ms - read.ms;
      read.cpuMs = quiet.cpuAtLastAnimation - loadCpuStart;
      structure.cpuMs = load.cpuMs - read.cpuMs;
      read.objects = quiet.atLastAnimation.objects - loadBefore.objects;
      structure.objects = load.objects - read.objects;
      read.calls = quiet.atLastAnimation.calls - loadBefore.calls;
      structure.calls = load.calls - read.calls;
      read.errors = structure.errors = -1;  // not split
      read.rssKb = structure.rssKb = -1;
      run.phases.push_back(read);
      run.phases.push_back(structure);
    }
  }

  run.moduleEntries = p->GetAnzahlModule();
  for (clsCollection<clsModul>* c : {p->Modules(), p->Formulare(), p->Klassenmodule(), p->UserControls()}) {
    for (clsModul* m : c->Values()) {
      if (!m) continue;
      ++run.modulesLoaded;
      run.sourceFiles.push_back(m->FullPath);
      std::error_code ec;
      const auto size = fs::file_size(fs::path(m->FullPath), ec);
      run.sourceBytes += ec ? static_cast<long long>(m->ModulTextOrg.size()) : static_cast<long long>(size);
    }
  }
  run.lines = p->AnzCodeZeilen + p->AnzCommentZeilen + p->AnzBlankZeilen;
  run.skipped = p->SkippedEntries;
  run.loaded = run.modulesLoaded > 0;

  // The project tree, as the program builds it after loading: every
  // module's folders and items, procedure variables on.
  KeyTree tree("BaumProjekt");
  if (opt.tree) {
    begin();
    ProjektStruktur_Anzeigen(*p, tree, TreeLook{true, 255, 16744448});
    end("project tree");
    run.treeNodes = tree.Count();
  }

  // Clearing, as the analysis command runs it before every analysis.
  begin();
  p->Remove_All_Calls();
  end("clear");

  // The call analysis.
  begin();
  p->Who_Calls_Who();
  end("calls");
  run.callRecords = Live::Now().calls - atStart.calls;
  run.objects = Live::Now().objects - atStart.objects;
  detail::CountRecords(*p, run);

  if (opt.analysisOnly) {
    CloseProject();
    run.errors = quiet.errors;
    run.firstErrors = quiet.firstErrors;
    return run;
  }

  // The code views: every module view and every procedure view, as the
  // first showing after an analysis builds them (the search of the
  // arguments' and locals' uses included).
  begin();
  const CodeViewTimes views = BuildAllCodeViews(*p);
  end("code views");
  {
    Phase modules, procedures;
    modules.name = "  module views";
    procedures.name = "  procedure views";
    modules.part = procedures.part = true;
    modules.ms = views.modulesMs;
    procedures.ms = views.proceduresMs;
    modules.cpuMs = views.modulesCpuMs;
    procedures.cpuMs = views.proceduresCpuMs;
    modules.errors = procedures.errors = -1;
    modules.rssKb = procedures.rssKb = -1;
    procedures.calls = run.phases.back().calls;  // the locals' uses
    run.phases.push_back(modules);
    run.phases.push_back(procedures);
  }

  // The dependency trees, as the panes fill them for a selected module: for
  // every module in turn both trees, real calls and then maybe calls, each
  // tree emptied first.
  {
    KeyTree calls("BaumCalls"), calledBy("BaumCalledBy");
    DepView view(calls, calledBy);
    view.Projekt = p;
    begin();
    for (clsCollection<clsModul>* c : {p->Modules(), p->Formulare(), p->Klassenmodule(), p->UserControls()}) {
      c->ForEach([&](clsModul* m) {
        if (!m) return;
        PaneRequest req;
        req.object = req.modul = m;
        for (bool maybe : {false, true}) {
          req.callsMaybe = req.calledByMaybe = maybe;
          Show_Dependencies_AllCalledBy(view, req, true);
          Show_Dependencies_AllCalls(view, req, true);
          run.depNodes += calls.Count() + calledBy.Count();
        }
      });
    }
    end("dependencies");
  }

  // The views' phases on the analysed project.
  for (const ViewPhase& view : opt.views) {
    begin();
    ViewResult result = view.run(*p);
    end(view.name).note = result.note;
    for (Phase& part : result.parts) {
      part.part = true;
      run.phases.push_back(part);
    }
  }

  // The reports, into their own folder.
  std::error_code ec;
  const bool reports = !opt.reportDir.empty();
  if (reports) {
    fs::create_directories(fs::path(opt.reportDir), ec);
    detail::RemoveReports(fs::path(opt.reportDir));
    detail::MoveReportsTo(*p, fs::path(opt.reportDir));
  }
  const struct {
    const char* name;
    ReportTally (*command)();
  } reportPhases[] = {{"report structure", opt.reports.structure},
                      {"report calls", opt.reports.calls},
                      {"report deaths", opt.reports.deaths}};
  for (const auto& rp : reportPhases) {
    if (!reports) continue;
    if (!rp.command) {
      notBuilt(rp.name);
      continue;
    }
    long filesBefore = 0, filesAfter = 0;
    long long bytesBefore = 0, bytesAfter = 0;
    detail::CountFiles(fs::path(opt.reportDir), filesBefore, bytesBefore);
    begin();
    rp.command();
    Phase& ph = end(rp.name);
    detail::CountFiles(fs::path(opt.reportDir), filesAfter, bytesAfter);
    ph.files = filesAfter - filesBefore;
    ph.bytesOut = bytesAfter - bytesBefore;
  }

  // Clearing the analysed project (a repeated analysis starts with it).
  begin();
  p->Remove_All_Calls();
  end("clear filled");

  // Closing the project, and the tree that shows it.
  begin();
  tree.Clear();
  CloseProject();
  p = nullptr;
  end("teardown");

  // One large view: the module view of a generated 10,000-line
  // declarations section, in a project of its own (made and closed outside
  // the timing).
  {
    clsProjekt* big = NewProject();
    clsModul* m = big->NewModul();
    m->ModulTyp = "module";
    m->SetModulName("modDeclarations");
    m->ModulTextOrg = DeclarationsText(10000);
    m->ModulText = LCase(m->ModulTextOrg);
    m->Modul_Einlesen();
    m->Analyse_Calls();
    begin();
    const auto v = BuildModulView(*m, DefaultCodeViewSettings());
    end("10,000-line view");
    CloseProject();
  }

  run.errors = quiet.errors;
  run.firstErrors = quiet.firstErrors;
  return run;
}

// The figures that must not change from one run to the next.
inline bool SameRecords(const Run& a, const Run& b, std::string* why = nullptr) {
  auto differ = [&](const char* what, long long x, long long y) {
    if (x == y) return false;
    if (why) *why = std::string(what) + " " + std::to_string(x) + " vs " + std::to_string(y);
    return true;
  };
  if (differ("modules loaded", a.modulesLoaded, b.modulesLoaded) || differ("lines", a.lines, b.lines) ||
      differ("call records", a.callRecords, b.callRecords) || differ("really calls", a.really, b.really) ||
      differ("maybe calls", a.maybe, b.maybe) || differ("type uses", a.uses, b.uses) ||
      differ("objects", a.objects, b.objects) || differ("tree nodes", a.treeNodes, b.treeNodes) ||
      differ("dependency nodes", a.depNodes, b.depNodes) || differ("errors", a.errors, b.errors) ||
      differ("skipped entries", a.skipped, b.skipped) || differ("phases", static_cast<long long>(a.phases.size()),
                                                       static_cast<long long>(b.phases.size())))
    return false;
  for (std::size_t i = 0; i < a.phases.size(); ++i) {
    const Phase& x = a.phases[i];
    const Phase& y = b.phases[i];
    const std::string n = x.name + ":";
    if (differ((n + " calls").c_str(), x.calls, y.calls) || differ((n + " objects").c_str(), x.objects, y.objects) ||
        differ((n + " files").c_str(), x.files, y.files) || differ((n + " bytes").c_str(), x.bytesOut, y.bytesOut))
      return false;
    if (x.note != y.note) {
      if (why) *why = n + " \"" + x.note + "\" vs \"" + y.note + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace zvbench
