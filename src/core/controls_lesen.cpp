// The controls of a form's or user control's header block: one control
// object per control name, read from the "Begin <class> <name>" lines.
#include <memory>
#include <string>

#include "analysis/clsProjekt.h"
#include "core/clsModul.h"
#include "core/clsStatement.h"
#include "core/errors.h"
#include "model/clsControl.h"
#include "model/namespaces.h"

void clsModul::Controls_Lesen() {
  const char* const trace = "clsModul: Controls_Lesen";
  // Block lines stand only in the header, before the declarations section
  // starts: a variable named begin in the code is no block line.
  const long headerEnd = BeginnVarBereich;
  long p = 0;
  for (;;) {
    long found = 0;
    long wordLen = 0;
    Trap(trace, [&] { found = Suche_CallWort_Im_Code(p + 1, "begin", wordLen); });
    if (found <= p || found >= headerEnd) break;
    p = found;
    Trap(trace, [&] {
      clsStatement st;
      st.MyModule = this;
      st.Initialisieren(p);
      if (st.NoContent() || st.SplitCount() < 3) return;
      if (st.SplitStr(1) != "begin") return;
      if (st.SplitStr(2) == "vb.form") return;  // the form's own block
      const std::string& name = st.SplitStr(3);
      if (name.empty() || MyControls()->Contains(name)) return;  // control arrays: one control
      if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
      clsControl* c = gProjekt->NewControl();
      c->SetZugriff("public");
      const std::string nameOrg = Get_StringOrg(st.StatementPos() + st.SplitPos(3) - 1,
                                                st.StatementPos() + st.SplitPos(3) - 1 + st.SplitLen(3));
      c->SetNames(nameOrg, CodePathOrg() + "." + nameOrg);
      c->SetDatenTyp(st.SplitStr(2));
      c->SetModul(this);
      MyControls()->Add(c->MyName(), c);
      c->SetDeclareStart(p);
      AddTo_NameSpace(c);
      AddTo_PrivNameSpace(c);
    });
  }
}
