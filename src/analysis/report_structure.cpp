// The structure report: per module, a text file beside its source that
// lists the types, enumerations, variables, controls and procedures the
// module declares, with their members.
#include "analysis/report_structure.h"

#include <string>

#include "model/clsProjekt.h"
#include "analysis/report_lines.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "core/report_file.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"

namespace {


using report_lines::BlankLines;
using report_lines::Line;
// An object's heading: three blank lines, then the line.
void Heading(std::string& out, const std::string& text) {
  BlankLines(out, 3);
  Line(out, text);
}
// A member: one blank line, then "  - name as type".
void Member(std::string& out, clsVariable* v) {
  BlankLines(out, 1);
  Line(out, "  - " + v->myNameOrg() + " as " + v->DatenTyp());
}
void Members(std::string& out, clsCollection<clsVariable>* vars) {
  if (vars) vars->ForEach([&](clsVariable* v) { Member(out, v); });
}

}  // namespace

std::string StructureReportText(clsModul& m) {
  std::string out;
  m.myTypes()->ForEach([&](clsType* t) {
    Heading(out, t->myNameOrg() + "\t" + t->Zugriff() + " Type");
    Members(out, t->MyVars());
  });
  m.myEnums()->ForEach([&](clsEnum* e) {
    Heading(out, e->myNameOrg() + "\t" + e->Zugriff() + " Enum");
    Members(out, e->MyVars());
  });
  // The implicit Me of a form, class or user control is not listed.
  m.MyVars()->ForEach([&](clsVariable* v) {
    if (v->MyName() == "me") return;
    Heading(out, v->myNameOrg() + "\t" + v->Zugriff() + " Variable as " + v->DatenTyp());
  });
  m.MyControls()->ForEach([&](clsControl* c) {
    Heading(out, c->myNameOrg() + "\t" + c->Zugriff() + " as " + c->DatenTyp());
  });
  m.MyProcs()->ForEach([&](clsProzedur* p) {
    std::string head = p->myNameOrg() + "\t" + p->Zugriff() + " " + p->ProzedurTyp();
    if (p->ProzedurTyp() == "function" || p->IsProperty()) head += " as " + p->DatenTyp();
    Heading(out, head);
    Members(out, p->MyVars());
  });
  return out;
}

bool clsModul::AnalyseErgebnisStructure() {
  const char* const trace = "clsModul: AnalyseErgebnisStructure";
  std::string text;
  if (!Trap(trace, [&] { text = StructureReportText(*this); })) return false;
  // The file is replaced only by a complete report; a failure is reported
  // once and leaves an earlier file as it was.
  return Trap(trace, [&] {
    ReportWriter out(FullPath + " Structure.txt", ReportWriter::Mode::Create);
    out.Write(text);
    out.Commit();
  });
}

ReportTally AnalyseErgebnisStructure() {
  ReportTally tally;
  Trap("modMain: AnalyseErgebnisStructure", [&] {
    if (!gProjekt) return;
    for (clsCollection<clsModul>* coll : {gProjekt->Modules(), gProjekt->Klassenmodule(),
                                          gProjekt->Formulare(), gProjekt->UserControls()})
      for (clsModul* m : coll->Values()) tally.Count(m->FullPath + " Structure.txt", m->AnalyseErgebnisStructure());
  });
  return tally;
}
