// The procedure section of a module: procedure headers with their
// arguments and return variables, the locals declared in the bodies, the
// procedures' ends, and which procedures handle events. Event declarations
// of the declarations section come through the same header reader.
#include <algorithm>
#include <string>
#include <string_view>

#include "model/clsProjekt.h"
#include "core/clsModul.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/outside.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsVariable.h"
#include "model/parse_tokens.h"

using parsetok::IsSuffix;
using parsetok::SuffixType;
using parsetok::TokenView;

namespace {

const char* const kTrace = "clsModul: Analyse_ReadProc";

clsProjekt& Project() {
  if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
  return *gProjekt;
}

bool IsAccessWord(std::string_view w) { return w == "private" || w == "public" || w == "global"; }
bool IsKindWord(std::string_view w) {
  return w == "sub" || w == "function" || w == "property" || w == "event";
}

// The state one procedure's reading shares between the header, its
// arguments and the declarations of its body: the bracket depth and the
// variable made last.
struct ProcReading {
  clsModul& modul;
  const TokenView& tv;
  clsProzedur* proc;
  long depth = 0;
  clsVariable* current = nullptr;

  // True when name is the procedure's own name and the procedure returns a
  // value through it (its return variable is made after the body).
  bool IsReturnVariable(const std::string& name) const {
    const std::string& pt = proc->ProzedurTyp();
    return (pt == "function" || pt == "property get") && name == proc->MyName();
  }

  clsVariable* NewVar(long tok, const char* zugriff) {
    clsVariable* v = Project().NewVariable();
    v->Initialisieren();
    v->SetProzedur(proc);
    v->SetModul(&modul);
    v->SetMyNameOrg(tv.Name(tok));
    v->SetZugriff(zugriff);
    v->SetDeclareStart(tv.Start(tok));
    return v;
  }

  // One argument from token i on: up to the "," that ends it or the ")"
  // that closes the list. Answers the token that stopped the scan (or the
  // first token past the header statement).
  long Argument(long i, long stmt) {
    bool afterAs = false, afterEq = false;
    long j = i;
    for (; tv.SameStmt(j, stmt); ++j) {
      const std::string_view w = tv.Word(j);
      if (w == "(") {
        ++depth;
      } else if (w == ")") {
        --depth;
        if (depth == 0) return j;
      } else if (w == "as") {
        if (depth == 1) afterAs = true;
      } else if (w == "byval" || w == "byref" || w == "optional" || w == "paramarray") {
        // modifiers
      } else if (w == "=") {
        afterEq = true;  // the default value follows
      } else if (w == ",") {
        if (depth == 1) return j;
      } else if (afterEq) {
        // the default value is not recorded
      } else if (afterAs) {
        if (w != "new" && current) {
          current->SetDatenTyp(current->DatenTyp() + std::string(w));
          current->SetDeclareEnd(tv.End(j));
        }
      } else if (IsSuffix(w)) {
        if (current) {
          current->SetDatenTyp(SuffixType(w));
          current->SetDeclareEnd(tv.End(j));
        }
      } else {
        Trap(kTrace, [&] {
          current = NewVar(j, "argument");
          // A second argument of one name is reported; reading goes on.
          proc->MyVars()->Add(current->MyName(), current);
        });
      }
    }
    return j;
  }

  // The declaration that keyword token j0 (dim, const, static, redim)
  // starts, to the end of its statement. Answers the first token after it.
  long Locals(long j0) {
    const long stmt = tv.Stmt(j0);
    const std::string_view keyword = tv.Word(j0);
    const bool isConst = keyword == "const";
    const bool isRedim = keyword == "redim";
    bool afterAs = false, afterEq = false, nameExpected = true;
    long j = j0 + 1;
    for (; tv.SameStmt(j, stmt); ++j) {
      const std::string_view w = tv.Word(j);
      if (w == "(") {
        ++depth;
      } else if (w == ")") {
        --depth;
      } else if (w == "preserve") {
        // ReDim Preserve
      } else if (w == "as") {
        if (depth == 0) afterAs = true;
      } else if (w == "=") {
        afterEq = true;
      } else if (w == ",") {
        if (depth == 0) {
          afterAs = afterEq = false;
          nameExpected = true;
        }
      } else if (afterAs) {
        if (current) {
          if (!(current->IsConst() && afterEq) && w != "new")
            current->SetDatenTyp(current->DatenTyp() + std::string(w));
          current->SetDeclareEnd(tv.End(j));
        }
      } else if (afterEq) {
        if (current) {
          if (current->DatenTyp().empty()) current->SetDatenTyp(std::string(w));
          else afterEq = false;
        }
      } else if (depth == 0) {
        if (IsSuffix(w)) {
          if (current) {
            current->SetDatenTyp(SuffixType(w));
            current->SetDeclareEnd(tv.End(j));
          }
        } else if (nameExpected) {
          nameExpected = false;
          Trap(kTrace, [&] {
            clsVariable* v = NewVar(j, "procedure");
            v->SetIsConst(isConst);
            current = v;
            const std::string& name = v->MyName();
            // The name of a Function or Property Get is its return variable
            // (ReDim Names(2) in Function Names), never a new local.
            bool enter = !proc->MyVars()->Contains(name) && !IsReturnVariable(name);
            // A ReDim of a module-level or project-wide array declares
            // nothing new.
            if (enter && isRedim)
              enter = !modul.MyVars()->Contains(name) && !Project().MyVars()->Contains(name);
            if (enter) proc->MyVars()->Add(name, v);
          });
        }
      }
    }
    return j;
  }
};

// True when a procedure of this name handles an event of the module: of
// the form (or MDI form) or user control itself, of a class, of one of its
// controls, of one of its WithEvents variables, or a procedure of an
// interface that it implements.
bool IsEventHandler(clsModul& m, const std::string& name) {
  const std::string& kind = m.ModulTyp;
  const bool visual = kind == "form" || kind == "usercontrol";
  if (kind == "class" && (name == "class_initialize" || name == "class_terminate")) return true;
  if (visual) {
    const std::string_view own = kind == "usercontrol" ? "usercontrol_" : m.IsMDIForm ? "mdiform_" : "form_";
    if (name.compare(0, own.size(), own) == 0) return true;
  }
  // The owner's name followed by "_": every "_" of the name splits off a
  // candidate, looked up by key.
  for (std::size_t u = name.find('_'); u != std::string::npos; u = name.find('_', u + 1)) {
    if (u == 0) continue;
    const std::string_view owner = std::string_view(name).substr(0, u);
    if (visual && m.MyControls()->Contains(owner)) return true;
    if (const clsVariable* v = m.MyVars()->Find(owner); v && v->IsWithEvents()) return true;
    for (const std::string& iface : m.ImplementsNames)
      if (iface == owner) return true;
  }
  return false;
}

// A procedure whose End line is missing ends with the module's text (the
// line ends after its last line do not count); its End token stands one
// past the last token, so that every token of its body is walked. Said
// once: only the last procedure of a module can run to its end.
void EndAtEndOfFile(clsProzedur& proc, long lastToken) {
  const clsModul& m = *proc.Modul();
  const std::string& text = m.ModulTextOrg;
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n')) --end;
  proc.SetDeclareEnd(std::max(proc.DeclareStart(), static_cast<long>(end) + 1));
  proc.SetDeclareEndTNr(lastToken + 1);
  const ErrorPlace at(m.FullPath, text, proc.DeclareStart(), proc.myNameOrg());
  outside::Current().prompts->Message(
      gText.TextOr(414, "The module file ends inside a procedure (its End line is missing); the procedure runs "
                        "to the end of the file") +
      ":\r\n" + at.Text());
}

}  // namespace

void clsModul::Analyse_BereichProc() {
  const char* const trace = "clsModul: Analyse_BereichProc";
  const TokenView tv(*this);
  // A module under a code path already taken files nothing.
  if (TokNrBeginnProcBereich == 0 || CodePathTaken) return;
  const long last = tv.Last();
  for (long t = std::max(1L, TokNrBeginnProcBereich); t <= last; ++t) {
    Trap(trace, [&] {
      const std::string_view w = tv.Word(t);
      const long stmt = tv.Stmt(t);
      bool header = false;
      if (IsAccessWord(w)) {
        if (tv.SameStmt(t + 1, stmt)) {
          const std::string_view w2 = tv.Word(t + 1);
          // Private Static Sub: the access word still gives the access.
          header = IsKindWord(w2) ||
                   (w2 == "static" && tv.SameStmt(t + 2, stmt) && IsKindWord(tv.Word(t + 2)));
        }
      } else if (IsKindWord(w)) {
        // End Sub and Exit Sub are no headers; a word of the statement
        // before (the End that closes a form's header) does not count.
        const std::string_view prev = tv.SameStmt(t - 1, stmt) ? tv.Word(t - 1) : std::string_view();
        header = prev != "end" && prev != "exit";
      }
      if (!header) return;
      const ErrorPlace at(FullPath, ModulTextOrg, tv.Start(t));
      long r = t;
      Analyse_ReadProc(r);
      t = std::max(t, r);
    });
  }
}

void clsModul::Analyse_ReadProc(long& tokNr) {
  const TokenView tv(*this);
  const long t = tokNr;
  const long h = tv.Stmt(t);
  const std::string_view w = tv.Word(t);

  // Access, kind word and name token.
  std::string zugriff = "public";
  std::string_view kind;
  long n = 0;
  if (IsAccessWord(w) || w == "dim") {
    if (w == "private" || w == "dim") zugriff = "private";
    long k = t + 1;
    if (tv.Word(k) == "static" && tv.SameStmt(k + 1, h)) ++k;
    kind = tv.Word(k);
    n = kind == "property" ? k + 2 : k + 1;
  } else if (w == "property") {
    kind = w;
    n = t + 2;
  } else {
    kind = w;
    n = t + 1;
  }
  if (!IsKindWord(kind) || !tv.SameStmt(n, h)) {
    // A header cut short (a module ending in "Private Sub"): nothing to
    // read; the caller goes on after the statement.
    tokNr = std::max(t, tv.StmtLast(t));
    return;
  }

  clsProzedur* proc = nullptr;
  Trap(kTrace, [&] { proc = Project().NewProzedur(); });
  if (!proc) {
    tokNr = std::max(t, tv.StmtLast(t));
    return;
  }
  ProcReading rd{*this, tv, proc};
  long handBack = t;

  Trap(kTrace, [&] {
    proc->SetModul(this);
    proc->SetDeclareStart(tv.Start(t));
    proc->SetDeclareStartTNr(t);
    proc->SetZugriff(zugriff);
    proc->SetProzedurTyp(std::string(kind));
    proc->SetMyNameOrg(tv.Name(n));
    proc->SetNamePos(tv.Start(n));
    if (kind == "property") {
      proc->SetProzedurTyp("property " + LCase(tv.Written(n - 1)));
    } else if (kind == "event") {
      proc->SetProzedurTyp("sub");
      proc->SetIsEvent(true);
    }
  });

  // Type suffix of the name, then the header: argument list and return type.
  Trap(kTrace, [&] {
    long i = n + 1;
    const std::string_view suffix = tv.Word(n + 1);
    if (IsSuffix(suffix)) {
      proc->SetDatenTyp(SuffixType(suffix));
      i = n + 2;
    }
    while (tv.SameStmt(i, h)) {
      const std::string_view wi = tv.Word(i);
      if (wi == "(") {
        if (rd.depth == 0) proc->SetArgListStart(tv.Start(i));
        ++rd.depth;
        ++i;
      } else if (wi == ")") {
        rd.depth = std::max(0L, rd.depth - 1);
        if (rd.depth == 0) proc->SetArgListEnd(tv.Start(i));
        ++i;
      } else if (wi == ",") {
        ++i;
      } else if (rd.depth == 0) {
        std::string type = proc->DatenTyp();
        for (; tv.SameStmt(i, h); ++i)
          if (tv.Word(i) != "as") type.append(tv.Word(i));
        proc->SetDatenTyp(type);
      } else if (rd.depth == 1) {
        i = rd.Argument(i, h);
      } else {
        ++i;
      }
    }
  });

  // The end: an Event declaration has no body; every other procedure ends
  // at the End line of its kind.
  Trap(kTrace, [&] {
    long e = t;
    while (tv.SameStmt(e, h)) ++e;
    if (proc->IsEvent()) {
      proc->SetDeclareEndTNr(e - 1);
      proc->SetDeclareEnd(tv.End(e - 1));
      handBack = e - 1;
      return;
    }
    const long last = tv.Last();
    long j = e;
    handBack = last + 1;
    while (j <= last) {
      const std::string_view wj = tv.Word(j);
      if (wj == kind && tv.Word(j - 1) == "end") {
        proc->SetDeclareEnd(tv.End(j));
        proc->SetDeclareEndTNr(j);
        handBack = j;
        return;
      }
      if (wj == "dim" || wj == "const" || wj == "static" || wj == "redim") {
        j = std::max(j + 1, rd.Locals(j));
        continue;
      }
      ++j;
    }
    // No End line (a file cut off): the procedure runs to the end of the
    // file, its last line included, as if its End line followed.
    EndAtEndOfFile(*proc, last);
  });

  Trap(kTrace, [&] {
    for (clsVariable* v : proc->MyVars()->Values())
      if (v->DatenTyp().empty()) v->SetDatenTyp("variant");
  });
  tokNr = std::max(t, handBack);

  Trap(kTrace, [&] {
    const std::string& pt = proc->ProzedurTyp();
    if ((pt == "function" || pt == "property get") && proc->DatenTyp().empty())
      proc->SetDatenTyp("variant");
  });
  Trap(kTrace, [&] {
    if (IsEventHandler(*this, proc->MyName())) proc->SetIsEvent(true);
  });
  // The return variable bears the procedure's name and type.
  Trap(kTrace, [&] {
    const std::string& pt = proc->ProzedurTyp();
    if (pt != "function" && pt != "property get") return;
    clsVariable* rv = Project().NewVariable();
    rv->Initialisieren();
    rv->SetMyNameOrg(proc->myNameOrg());
    rv->SetDeclareStart(proc->NamePos());
    rv->SetDatenTyp(proc->DatenTyp());
    rv->SetModul(this);
    rv->SetProzedur(proc);
    rv->SetZugriff("argument");
    proc->MyVars()->Add(rv->MyName(), rv);
  });
  Add_Proc(proc);
}
