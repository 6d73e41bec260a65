// The dead-objects report: one text file beside the project file that lists,
// module by module, the declared objects that nothing calls or uses:
// procedures (not event handlers, not the startup Sub Main), module-level
// variables and constants, and the members of types and enumerations (each
// under its type or enumeration only). Controls are not listed. When the
// project file lists class modules or user controls, which are never
// analysed, the report's first lines say so: what only they use is listed.
#include <memory>
#include <string>
#include <unordered_set>

#include "model/clsProjekt.h"
#include "analysis/report_lines.h"
#include "analysis/reports.h"
#include "analysis/statistics.h"
#include "core/clsModul.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/report_file.h"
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

namespace {

// Appends a module's block to the report being written.
void AppendDeaths(clsModul& m, ReportWriter& out) {
  const std::string text = DeathsReportText(m);
  Trap(kTrace, [&] { out.Write(text); });
}

}  // namespace

void clsModul::AnalyseErgebnisDeaths() {
  // The project's file must exist: the block is appended to what it holds,
  // the file is never created here. When it cannot be opened the failure is
  // reported once and nothing is written; the file changes only when the
  // whole of it could be written.
  std::unique_ptr<ReportWriter> out;
  const bool opened = Trap(kTrace, [&] {
    if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    out = std::make_unique<ReportWriter>(DeathsFile(), ReportWriter::Mode::Append);
  });
  if (!opened) return;
  AppendDeaths(*this, *out);
  Trap(kTrace, [&] { out->Commit(); });
}

ReportTally AnalyseErgebnisDeaths() {
  const char* const trace = "modMain: AnalyseErgebnisDeaths";
  ReportTally tally;
  if (!gProjekt) return tally;
  // The report starts empty and replaces the file when every module has
  // added its block; when it cannot be started, or writing fails, that is
  // reported once and an earlier file stays as it was.
  std::unique_ptr<ReportWriter> out;
  if (!Trap(trace, [&] { out = std::make_unique<ReportWriter>(DeathsFile(), ReportWriter::Mode::Create); })) {
    tally.Count(DeathsFile(), false);
    return tally;
  }
  // Class modules and user controls are never analysed: what only they use
  // is listed too, and the report says so first.
  Trap(trace, [&] {
    const std::string note = NotAnalysedNote(*gProjekt);
    if (note.empty()) return;
    std::string head;
    Line(head, note);
    Line(head, gText.TextOr(327, "Objects that only these files use are listed here as well."));
    BlankLines(head, 2);
    out->Write(head);
  });
  Trap(trace, [&] {
    std::unordered_set<clsModul*> done;
    for (clsCollection<clsModul>* coll : {gProjekt->Modules(), gProjekt->Klassenmodule(), gProjekt->Formulare(),
                                          gProjekt->UserControls()})
      for (clsModul* m : coll->Values())
        if (m && !out->Failed() && done.insert(m).second) AppendDeaths(*m, *out);
  });
  tally.Count(DeathsFile(), Trap(trace, [&] { out->Commit(); }));
  return tally;
}
