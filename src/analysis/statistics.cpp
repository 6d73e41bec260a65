#include "analysis/statistics.h"

#include <string>

#include "model/clsProjekt.h"
#include "core/errors.h"
#include "core/outside.h"
#include "model/clsCall.h"

std::string Statistics_Text(clsProjekt& p) {
  long modules = 0, classes = 0, forms = 0, procs = 0, vars = 0, types = 0, enums = 0, really = 0, maybe = 0;
  // Each count on its own: a failure passes the count over.
  Quiet([&] { modules = p.Modules()->Count(); });
  Quiet([&] { classes = p.Klassenmodule()->Count(); });
  Quiet([&] { forms = p.Formulare()->Count(); });
  Quiet([&] { vars = p.FormVars()->Count(); });
  for (clsCollection<clsModul>* c : {p.Klassenmodule(), p.Modules(), p.Formulare()}) {
    for (clsModul* m : c->Values()) {
      if (!m) continue;
      Quiet([&] { procs += m->MyProcs()->Count(); });
      Quiet([&] { vars += m->MyVars()->Count(); });
      Quiet([&] { types += m->myTypes()->Count(); });
      Quiet([&] { enums += m->myEnums()->Count(); });
      m->myTypes()->ForEach([&](clsType* t) { Quiet([&] { vars += t->MyVars()->Count(); }); });
      m->myEnums()->ForEach([&](clsEnum* e) { Quiet([&] { vars += e->MyVars()->Count(); }); });
      m->MyProcs()->ForEach([&](clsProzedur* pr) {
        Quiet([&] { vars += pr->MyVars()->Count(); });
        Quiet([&] {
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
  s += tab + tab + tab + "Enums: " + tab + tab + n(enums) + nl;
  s += nl;
  s += "Really-Aufrufe: " + tab + n(really) + nl;
  s += "MayBe-Aufrufe: " + tab + n(maybe) + nl;
  s += nl;
  s += nl;
  s += "Objektinstanzen" + nl;
  s += nl;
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
  if (!gProjekt) return;
  std::string text;
  Quiet([&] { text = Statistics_Text(*gProjekt); });
  Quiet([&] { outside::Current().prompts->Message(text); });
}
