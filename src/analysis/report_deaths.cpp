// The dead-objects report: one text file beside the project file that lists,
// module by module, the declared objects that nothing calls or uses:
// procedures (not event handlers, not the startup Sub Main), module-level
// variables and constants, and the members of types and enumerations (each
// under its type or enumeration only). Controls are not listed.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <unordered_set>

#include "model/clsProjekt.h"
#include "analysis/report_lines.h"
#include "analysis/reports.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"

namespace {

const char* const kTrace = "clsModul: AnalyseErgebnisDeaths";

using report_lines::BlankLines;
using report_lines::Line;

bool Uncalled(clsCodeObject* obj) {
  CallCollection* c = obj->CalledByAll();
  return !c || c->Count() == 0;
}

std::string DeathsFile() { return gProjekt ? gProjekt->FullPath + " Deaths.txt" : std::string(); }

// A module's block: its banner before the first entry, then the entries.
class DeathsBlock {
 public:
  explicit DeathsBlock(clsModul& m) : m_(m) {}

  // The banner, once, followed by blank empty lines (1 before a type or an
  // enumeration, 2 before anything else).
  void Banner(int blank) {
    if (bannerWritten_) return;
    Line(out_, std::string(50, '#') + std::string(5, ' ') + m_.CodePathOrg() + std::string(10, ' ') + m_.FullPath);
    BlankLines(out_, blank);
    bannerWritten_ = true;
  }

  // A type or an enumeration with uncalled members: its header, and the
  // member lines of the uncalled ones unless all of them are; the header
  // alone then stands for the whole type.
  void TypeEntry(clsTypeBase* t, const char* kindWord) {
    const long n = t->Anz_NotCalled_Vars();
    if (n == 0) return;
    Banner(1);
    Line(out_, t->myNameOrg() + "\t" + t->Zugriff() + kindWord);
    BlankLines(out_, 1);
    if (n < t->MyVars()->Count()) {
      for (clsVariable* v : t->MyVars()->Values())
        if (v && Uncalled(v)) Line(out_, "\t  - " + v->myNameOrg());
      BlankLines(out_, 2);
    } else {
      BlankLines(out_, 1);
    }
  }

  void Entry(const std::string& line) {
    Banner(2);
    Line(out_, line);
    BlankLines(out_, 2);
  }

  std::string Finish() {
    if (bannerWritten_) BlankLines(out_, 2);
    return std::move(out_);
  }

 private:
  clsModul& m_;
  std::string out_;
  bool bannerWritten_ = false;
};

}  // namespace

std::string DeathsReportText(clsModul& m) {
  DeathsBlock block(m);
  for (clsType* t : m.myTypes()->Values())
    if (t) Trap(kTrace, [&] { block.TypeEntry(t, " Type"); });
  for (clsEnum* e : m.myEnums()->Values())
    if (e) Trap(kTrace, [&] { block.TypeEntry(e, " Enum"); });
  // The implicit Me of a form, class or user control is never listed; an
  // enumeration's members stand under their enumeration only.
  for (clsVariable* v : m.MyVars()->Values()) {
    if (!v || v->MyName() == "me" || v->MyEnum()) continue;
    Trap(kTrace, [&] {
      if (Uncalled(v)) block.Entry(v->myNameOrg() + "\t" + v->Zugriff() + (v->IsConst() ? " Const" : " Variable"));
    });
  }
  // Event handlers, event declarations and the startup procedure are
  // called by the runtime.
  for (clsProzedur* p : m.MyProcs()->Values()) {
    if (!p || p->IsEvent() || (gProjekt && gProjekt->IsStartupProc(p))) continue;
    Trap(kTrace, [&] {
      if (Uncalled(p)) block.Entry(p->myNameOrg() + "\t" + p->Zugriff() + " " + p->ProzedurTyp());
    });
  }
  return block.Finish();
}

void clsModul::AnalyseErgebnisDeaths() {
  // The project's file must exist: it is opened for appending, never
  // created here. When it cannot be opened the failure is reported once and
  // the module writes nothing.
  std::fstream f;
  const bool opened = Trap(kTrace, [&] {
    if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    const std::string path = DeathsFile();
    f.open(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!f) Raise(vberr::FileNotFound, "File not found: " + path);
    f.seekp(0, std::ios::end);
    if (!f) Raise(75, "Path/File access error: " + path);
  });
  if (!opened) return;
  const std::string text = DeathsReportText(*this);
  Trap(kTrace, [&] {
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
    f.close();
    if (!f) Raise(75, "Path/File access error: " + DeathsFile());
  });
}

void AnalyseErgebnisDeaths() {
  const char* const trace = "modMain: AnalyseErgebnisDeaths";
  if (!gProjekt) return;
  // The file is started empty; when that fails no module is written.
  const bool created = Trap(trace, [] {
    const std::string path = DeathsFile();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) Raise(75, "Path/File access error: " + path + " (" + std::strerror(errno) + ")");
    f.close();
    if (!f) Raise(75, "Path/File access error: " + path);
  });
  if (!created) return;
  Trap(trace, [] {
    std::unordered_set<clsModul*> done;
    for (clsCollection<clsModul>* coll : {gProjekt->Modules(), gProjekt->Klassenmodule(), gProjekt->Formulare(),
                                          gProjekt->UserControls()})
      for (clsModul* m : coll->Values())
        if (m && done.insert(m).second) m->AnalyseErgebnisDeaths();
  });
}
