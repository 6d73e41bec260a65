/*
 * Builds the text of the statistics box and the notes for a project whose file lists class modules
 * or user controls that are never loaded. Statistics_Text reads each count in its own Quiet call.
 * It walks the class modules, standard modules and forms, summing their procedures, variables,
 * types, enums and call records. Show_Statistics passes that text to the prompts interface.
 * NothingAnalysedText builds on NotAnalysedNote and is empty whenever the note is.
 */
#include "analysis/statistics.h"

#include <string>

#include <algorithm>

#include "model/clsProjekt.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/outside.h"
#include "model/clsCall.h"

namespace {

// Every %k of text replaced by what[k - 1].
std::string Fill(std::string text, std::initializer_list<std::string> what) {
  // k starts at 1, so the first string fills %1: Fill("%1 of %2", {"3", "7"}) gives "3 of 7".
  long k = 1;
  for (const std::string& w : what) {
    const std::string mark = "%" + std::to_string(k++);
    // Only the first occurrence of each mark is replaced, and a mark that is absent leaves the
    // text as it is.
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), w);
  }
  return text;
}

}  // namespace

std::string NotAnalysedNote(const clsProjekt& p) {
  // Counts of zero or below count as none, so the note is empty only when both are.
  if (p.ClassEntries <= 0 && p.UserControlEntries <= 0) return {};
  return Fill(gText.TextOr(326, "Not analysed: %1 class modules, %2 user controls"),
              {std::to_string(p.ClassEntries), std::to_string(p.UserControlEntries)});
}

std::string NothingAnalysedText(clsProjekt& p) {
  const std::string note = NotAnalysedNote(p);
  // A project with skipped entries does not get the message, even with nothing loaded.
  if (note.empty() || p.SkippedEntries > 0) return {};
  long loaded = 0;
  Quiet([&] { loaded = p.Modules()->Count() + p.Formulare()->Count(); });
  if (loaded > 0) return {};
  return gText.TextOr(461, "Nothing in this project is analysed: its project file lists no forms or standard "
                           "modules, only class modules and user controls, which are counted, not loaded:") +
         "\r\n" + p.FullPath + "\r\n\r\n" + note;
}

std::string Statistics_Text(clsProjekt& p) {
  long modules = 0, classes = 0, userControls = 0, forms = 0, procs = 0, vars = 0, types = 0, enums = 0,
       really = 0, maybe = 0;
  // Each count on its own: a failure passes the count over. Class modules
  // and user controls are the project file's entries, which are never
  // loaded (or those loaded by other means, when more).
  Quiet([&] { modules = p.Modules()->Count(); });
  // The larger of the listed and the loaded count: with 3 entries listed and 5 loaded, classes is
  // 5.
  Quiet([&] { classes = std::max(p.ClassEntries, p.Klassenmodule()->Count()); });
  Quiet([&] { userControls = std::max(p.UserControlEntries, p.UserControls()->Count()); });
  Quiet([&] { forms = p.Formulare()->Count(); });
  Quiet([&] { vars = p.FormVars()->Count(); });
  // User controls are counted but not walked, so their code objects add nothing to the right-hand
  // column.
  for (clsCollection<clsModul>* c : {p.Klassenmodule(), p.Modules(), p.Formulare()}) {
    for (clsModul* m : c->Values()) {
      if (!m) continue;
      Quiet([&] { procs += m->MyProcs()->Count(); });
      Quiet([&] { vars += m->MyVars()->Count(); });
      Quiet([&] { types += m->myTypes()->Count(); });
      Quiet([&] { enums += m->myEnums()->Count(); });
      // The variables of types, enums and procedures are added to the module-level ones, so vars
      // totals every level.
      m->myTypes()->ForEach([&](clsType* t) { Quiet([&] { vars += t->MyVars()->Count(); }); });
      m->myEnums()->ForEach([&](clsEnum* e) { Quiet([&] { vars += e->MyVars()->Count(); }); });
      m->MyProcs()->ForEach([&](clsProzedur* pr) {
        Quiet([&] { vars += pr->MyVars()->Count(); });
        Quiet([&] {
          // Only Really and MayBe records are counted; null records and other call types are
          // passed over.
          pr->CallsAll()->ForEach([&](clsCall* r) {
            if (!r) return;
            if (r->CallType() == calltype::Really) ++really;
            else if (r->CallType() == calltype::MayBe) ++maybe;
          });
        });
      });
    }
  }

  const std::string tab = "\t", nl = "\r\n";
  auto n = [](long v) { return std::to_string(v); };
  std::string s;
  s += "Projektstruktur" + tab + tab + "Code-Objekte" + nl;
  s += nl;
  s += "Module: " + tab + tab + n(modules) + tab + "Prozeduren: " + tab + n(procs) + nl;
  s += "Klassenmodule: " + tab + n(classes) + tab + "Variablen: " + tab + n(vars) + nl;
  s += "Formulare: " + tab + n(forms) + tab + "Strukturen: " + tab + n(types) + nl;
  s += "UserControls: " + tab + n(userControls) + tab + "Enums: " + tab + tab + n(enums) + nl;
  s += nl;
  s += "Really-Aufrufe: " + tab + n(really) + nl;
  s += "MayBe-Aufrufe: " + tab + n(maybe) + nl;
  s += nl;
  s += nl;
  s += "Objektinstanzen" + nl;
  s += nl;
  // These are global instance counters, not counts of this project.
  s += "clsModul: " + tab + tab + n(gInstancesModul) + nl;
  s += "clsProzedur: " + tab + n(gInstancesProzedur) + nl;
  s += "clsType: " + tab + tab + n(gInstancesType) + nl;
  s += "clsEnum: " + tab + tab + n(gInstancesEnum) + nl;
  s += "clsVariable: " + tab + n(gInstancesVariable) + nl;
  s += "clsCall: " + tab + tab + n(gInstancesCall) + nl;
  s += "clsCollection: " + tab + tab + n(gInstancesCollection) + nl;
  return s;
}

void Show_Statistics() {
  // With no open project, nothing is shown.
  if (!gProjekt) return;
  std::string text;
  Quiet([&] { text = Statistics_Text(*gProjekt); });
  Quiet([&] { outside::Current().prompts->Message(text); });
}
