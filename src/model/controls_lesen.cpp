// The controls of a form's or user control's header block: one control
// object per control name, read from the "Begin <class> <name>" lines.
#include <memory>
#include <string>
#include <string_view>

#include "model/clsProjekt.h"
#include "core/clsModul.h"
#include "core/clsStatement.h"
#include "core/errors.h"
#include "model/clsControl.h"
#include "model/namespaces.h"
#include "model/parse_tokens.h"

namespace {

// The position just after the End that closes the file's outermost Begin
// block (the form or user control itself); 0 when the text does not open
// with one (only the VERSION and Object lines may stand before it). A
// header that is never closed runs to the end of the text.
long HeaderEnd(const clsModul& m) {
  const parsetok::TokenView tv(m);
  const long last = tv.Last();
  long depth = 0;
  for (long t = 1; t <= last; t = tv.StmtLast(t) + 1) {
    const std::string_view w = tv.Word(t);
    const bool alone = tv.StmtLast(t) == t;
    if (w == "begin") {
      ++depth;
    } else if (w == "end" && alone && depth > 0) {
      if (--depth == 0) return tv.End(t);
    } else if (depth == 0 && w != "version" && w != "object") {
      return 0;
    }
  }
  return depth > 0 ? static_cast<long>(m.ModulText.size()) + 1 : 0;
}

}  // namespace

void clsModul::Controls_Lesen() {
  const char* const trace = "clsModul: Controls_Lesen";
  // Block lines stand only in the header: a variable named begin in the
  // code below it is no block line.
  long headerEnd = 0;
  IsMDIForm = false;
  Trap(trace, [&] { headerEnd = HeaderEnd(*this); });
  long p = 0;
  // The statement judged last: a further "begin" in it (a header whose line
  // ends were lost is one statement) gives the same statement again, so it
  // is judged once, not once for every "begin" it holds.
  long judgedFrom = 0, judgedTo = -1;
  for (;;) {
    long found = 0;
    long wordLen = 0;
    Trap(trace, [&] { found = Suche_CallWort_Im_Code(p + 1, "begin", wordLen); });
    if (found <= p || found >= headerEnd) break;
    p = found;
    if (p >= judgedFrom && p <= judgedTo) continue;
    Trap(trace, [&] {
      clsStatement st;
      st.MyModule = this;
      st.Initialisieren(p);
      if (st.NoContent()) return;
      judgedFrom = st.StatementPos();
      judgedTo = st.StatementPos() + st.StatementLen() - 1;
      if (st.SplitCount() < 3) return;
      if (st.SplitStr(1) != "begin") return;
      // The form's own block, a form's or an MDI form's, is no control.
      if (st.SplitStr(2) == "vb.form") return;
      if (st.SplitStr(2) == "vb.mdiform") {
        IsMDIForm = true;
        return;
      }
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
