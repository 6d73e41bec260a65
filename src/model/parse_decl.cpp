// The declarations section of a module: variables, constants, types,
// enumerations, Declare statements and events. Each reader walks the token
// array forward only and hands every object it makes to the registration.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/clsProjekt.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "model/modelutil.h"
#include "model/namespaces.h"
#include "model/parse_tokens.h"

using parsetok::IsSuffix;
using parsetok::SuffixType;
using parsetok::TokenView;

namespace {

clsProjekt& Project() {
  if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
  return *gProjekt;
}

bool IsAccessWord(std::string_view w) {
  return w == "dim" || w == "private" || w == "public" || w == "global";
}

// The statement kind a declaration opens with, "" for none.
std::string_view KindWord(std::string_view w) {
  if (w == "const" || w == "type" || w == "enum" || w == "declare" || w == "event" || w == "withevents")
    return w;
  return {};
}

}  // namespace

void clsModul::Analyse_BereichVar() {
  const char* const trace = "clsModul: Analyse_BereichVar";
  const TokenView tv(*this);
  if (CodePathTaken) return;  // registered nowhere: files nothing
  long last = 0;
  ImplementsNames.clear();
  Trap(trace, [&] { last = std::min(TokNrBeginnProcBereich - 1, tv.Last()); });
  for (long t = 1; t <= last; ++t) {
    Trap(trace, [&] {
      // Tokens of the form header and of the Attribute lines before the
      // section: the section starts after them.
      if (tv.Start(t) < BeginnVarBereich) {
        TokNrBeginnVarBereich = t + 1;
        return;
      }
      const std::string_view w1 = tv.Word(t);
      std::string_view kind;
      if (IsAccessWord(w1)) {
        kind = "variable";
        if (t < tv.Last() && tv.Stmt(t + 1) == tv.Stmt(t)) {
          std::string_view w2 = KindWord(tv.Word(t + 1));
          if (!w2.empty()) kind = w2;
        }
      } else if (w1 == "implements") {
        // The interface's own name (the last part of Lib.IThing) begins
        // the names of the procedures that implement it.
        const long lastTok = tv.StmtLast(t);
        if (lastTok > t) ImplementsNames.emplace_back(parsetok::Bare(tv.Word(lastTok)));
        t = lastTok;
        return;
      } else {
        kind = KindWord(w1);
      }
      if (kind.empty()) return;
      long r = t;
      if (kind == "variable" || kind == "withevents") Analyse_ReadVars(r);
      else if (kind == "const") Analyse_ReadConst(r);
      else if (kind == "type") Analyse_ReadType(r);
      else if (kind == "enum") Analyse_ReadEnum(r);
      else if (kind == "declare") Analyse_ReadDeclare(r);
      else if (kind == "event") Analyse_ReadProc(r);
      // Every reader moves on; the walk never steps back.
      t = std::max(t, r);
    });
  }
}

// ------------------------------------------------------------- variables --

void clsModul::Analyse_ReadVars(long& tokNr) {
  const char* const trace = "clsModul: Analyse_ReadVars";
  const TokenView tv(*this);
  const long t0 = tokNr;
  const long stmt = tv.Stmt(t0);
  const std::string_view first = tv.Word(t0);
  const std::string access = (first == "dim" || first == "private") ? "private" : "public";

  // One declarator: its name token first, then a suffix or "as" and the
  // words of its type.
  std::vector<long> list;
  bool withEvents = first == "withevents";
  auto make = [&] {
    Trap(trace, [&] {
      if (list.empty()) return;  // ", ," or a trailing comma: no name
      const long nameTok = list[0];
      std::string type;
      if (list.size() == 1) {
        type = "variant";
      } else if (IsSuffix(tv.Word(list[1]))) {
        type = SuffixType(tv.Word(list[1]));
      } else {
        for (std::size_t i = 2; i < list.size(); ++i) {
          std::string_view w = tv.Word(list[i]);
          if (w != "new") type.append(w);
        }
      }
      clsVariable* v = Project().NewVariable();
      v->SetModul(this);
      v->Initialisieren();
      v->SetZugriff(access);
      v->SetMyNameOrg(tv.Name(nameTok));
      v->SetDeclareStart(tv.Start(nameTok));
      v->SetDeclareEnd(tv.End(nameTok));
      v->SetDatenTyp(type);
      v->SetIsWithEvents(withEvents);
      Add_Var(v);
    });
    list.clear();
    withEvents = false;  // WithEvents stands before each declarator it marks
  };

  long depth = 0;
  long t = t0 + 1;
  for (; tv.SameStmt(t, stmt); ++t) {
    const std::string_view w = tv.Word(t);
    if (w == ",") {
      if (depth == 0) make();
    } else if (w == "(") {
      ++depth;
    } else if (w == ")") {
      --depth;
    } else if (w == "withevents") {
      withEvents = true;  // the modifier, not a name
    } else if (depth == 0) {
      list.push_back(t);
    }
  }
  make();
  tokNr = std::max(t0, t - 1);
}

// ------------------------------------------------------------- constants --

void clsModul::Analyse_ReadConst(long& tokNr) {
  const char* const trace = "clsModul: Analyse_ReadConst";
  const TokenView tv(*this);
  const long t0 = tokNr;
  const long stmt = tv.Stmt(t0);
  const std::string_view first = tv.Word(t0);
  // A Const without Public or Global is private to its module, as VB6 has
  // it (Const vbKeyUp = 38 in two modules are two private constants).
  std::string access = "public";
  long firstTok = t0 + 2;
  if (first == "private" || first == "dim") {
    access = "private";
  } else if (first == "const") {
    access = "private";
    firstTok = t0 + 1;
  }

  // The declarator being read: its name token and the type worked out from
  // the tokens after it so far (one walk; each "=" takes the type as it
  // stands before it).
  long nameTok = firstTok;
  std::string typeSoFar;
  bool suffixSeen = false;
  auto take = [&](long t) {
    if (suffixSeen) return;
    const std::string_view w = tv.Word(t);
    if (IsSuffix(w)) {
      typeSoFar = SuffixType(w);
      suffixSeen = true;
    } else if (t - nameTok >= 2) {
      typeSoFar.append(w);
    }
  };

  // A declarator makes its constant at its first "="; a later one inside
  // its value (Const B = (1 = 1)) would only make a twin of the same name.
  long madeFor = 0;
  long t = firstTok;
  for (; tv.SameStmt(t, stmt); ++t) {
    const std::string_view w = tv.Word(t);
    if (w == ",") {
      nameTok = t + 1;
      typeSoFar.clear();
      suffixSeen = false;
      continue;
    }
    if (w == "=" && t > nameTok && madeFor != nameTok) {
      madeFor = nameTok;
      Trap(trace, [&] {
        clsVariable* v = Project().NewVariable();
        v->SetModul(this);
        v->Initialisieren();
        v->SetZugriff(access);
        v->SetIsConst(true);
        v->SetMyNameOrg(tv.Name(nameTok));
        v->SetDeclareStart(tv.Start(nameTok));
        v->SetDeclareEnd(tv.End(nameTok));
        v->SetDatenTyp(typeSoFar.empty() ? std::string("variant") : typeSoFar);
        Add_Var(v);
      });
    }
    take(t);
  }
  tokNr = std::max(t0, tv.StmtLast(t0));
}

// ------------------------------------------------- types and enumerations --

namespace {

// The opening line of a Type or Enum statement: access word and name token.
// A statement without a name in it gives 0.
long OpeningName(const TokenView& tv, long t, std::string& access) {
  const std::string_view w = tv.Word(t);
  long nameTok = t + 2;
  if (w == "private" || w == "dim") access = "private";
  else if (w == "public" || w == "global") access = "public";
  else {
    access = "public";
    nameTok = t + 1;
  }
  return tv.SameStmt(nameTok, tv.Stmt(t)) ? nameTok : 0;
}

// Reads the opening line of a Type or Enum statement at tokNr and makes its
// object with make(), named, placed and filed under module m. Without a
// name, or when making it fails, gives nullptr with tokNr on the
// statement's last token.
template <class Make>
auto OpenBlock(clsModul& m, const TokenView& tv, long& tokNr, std::string& access, const char* kindTag,
               const char* trace, Make make) -> decltype(make()) {
  const long t0 = tokNr;
  const long nameTok = OpeningName(tv, t0, access);
  decltype(make()) obj = nullptr;
  if (nameTok != 0) {
    Trap(trace, [&] {
      obj = make();
      obj->SetDeclareStart(tv.Start(t0));
      obj->SetZugriff(access);
      const std::string name = tv.Name(nameTok);
      obj->SetNames(name, m.CodePathOrg() + "." + name + kindTag);
      obj->SetNamePos(tv.Start(nameTok));
      obj->SetModul(&m);
    });
  }
  if (!obj) tokNr = std::max(t0, tv.StmtLast(t0));
  return obj;
}

}  // namespace

void clsModul::Analyse_ReadType(long& tokNr) {
  const char* const trace = "clsModul: Analyse_ReadType";
  const TokenView tv(*this);
  const long t0 = tokNr;
  std::string access;
  clsType* typ = OpenBlock(*this, tv, tokNr, access, " [Type]", trace, [&] { return Project().NewType(); });
  if (!typ) return;
  const bool isPublic = access == "public";
  // A second type of a name the module holds is reported by Add_Type and
  // filed nowhere; its members are not made either.
  const bool twin = myTypes()->Contains(typ->MyName());

  long t = t0 + 1;
  long stmtFirst = t0;
  std::string_view prev;
  const long last = tv.Last();
  for (; t <= last; ++t) {
    if (tv.Stmt(t) != tv.Stmt(t - 1)) stmtFirst = t;
    const std::string_view w = tv.Word(t);
    if (w == "type" && prev == "end") {
      typ->SetDeclareEnd(tv.End(t));
      break;
    }
    if (w == "as" && !twin) {
      Trap(trace, [&] {
        clsVariable* v = Project().NewVariable();
        v->SetModul(this);
        v->SetMyType(typ);
        v->Initialisieren();
        v->SetZugriff("type member");
        std::string type;
        for (long u = t + 1; tv.SameStmt(u, tv.Stmt(t)); ++u) type.append(tv.Word(u));
        v->SetDatenTyp(type);
        v->SetMyNameOrg(tv.Name(stmtFirst));
        v->SetDeclareStart(tv.Start(stmtFirst));
        FileUnder(typ->MyVars(), v->MyName(), v);
        if (isPublic) AddTo_NameSpace(v);
        AddTo_PrivNameSpace(v);
      });
    }
    prev = w;
  }
  Add_Type(typ);
  // The "type" of End Type, or one past the last token without an end.
  tokNr = std::max(t0, t);
}

void clsModul::Analyse_ReadEnum(long& tokNr) {
  const char* const trace = "clsModul: Analyse_ReadEnum";
  const TokenView tv(*this);
  const long t0 = tokNr;
  std::string access;
  clsEnum* enm = OpenBlock(*this, tv, tokNr, access, " [Enum]", trace, [&] { return Project().NewEnum(); });
  if (!enm) return;
  const bool isPublic = access == "public";
  // A second enumeration of a name the module holds is reported by Add_Enum
  // and filed nowhere; its members are not made either.
  const bool twin = myEnums()->Contains(enm->MyName());

  long lastSeen = tv.Stmt(t0 + 1);
  long t = t0 + 1;
  std::string_view prev;
  const long last = tv.Last();
  for (; t <= last; ++t) {
    const std::string_view w = tv.Word(t);
    if (w == "enum" && prev == "end") {
      enm->SetDeclareEnd(tv.End(t));
      break;
    }
    if (!twin && w != "enum" && w != "end" && w != ":" && tv.Stmt(t) > lastSeen) {
      lastSeen = tv.Stmt(t);
      Trap(trace, [&] {
        clsVariable* v = Project().NewVariable();
        v->SetModul(this);
        v->SetMyEnum(enm);
        v->SetIsConst(true);
        v->Initialisieren();
        v->SetZugriff("enum member");
        v->SetDatenTyp("long");
        v->SetMyNameOrg(tv.Name(t));
        v->SetDeclareStart(tv.Start(t));
        v->SetDeclareEnd(tv.End(t));
        FileUnder(enm->MyVars(), v->MyName(), v);
        FileUnder(MyVars(), v->MyName(), v);
        if (isPublic) {
          FileUnder(Project().MyVars(), v->MyName(), v);
          AddTo_NameSpace(v);
        }
        AddTo_PrivNameSpace(v);
      });
    }
    prev = w;
  }
  Add_Enum(enm);
  tokNr = std::max(t0, t);
}

// ------------------------------------------------------ Declare statements --

void clsModul::Analyse_ReadDeclare(long& tokNr) {
  const char* const trace = "clsModul: Analyse_ReadDeclare";
  const TokenView tv(*this);
  const long t0 = tokNr;
  const long stmt = tv.Stmt(t0);
  const std::string_view first = tv.Word(t0);
  std::string access = "public";
  long nameTok = t0 + 3;
  if (first == "private" || first == "dim") access = "private";
  else if (first == "declare") nameTok = t0 + 2;
  if (!tv.SameStmt(nameTok, stmt)) {
    // Cut short before its name: nothing to declare.
    tokNr = std::max(t0, tv.StmtLast(t0));
    return;
  }
  Trap(trace, [&] {
    clsProzedur* proc = Project().NewProzedur();
    proc->SetModul(this);
    proc->SetDeclareStart(tv.Start(t0));
    proc->SetZugriff(access);
    proc->SetProzedurTyp(std::string(tv.Word(nameTok - 1)));
    proc->SetMyNameOrg(tv.Name(nameTok));
    proc->SetNamePos(tv.Start(nameTok));
    proc->SetIsDeclare(true);
    std::string type;
    long depth = 0;
    long t = nameTok + 1;
    for (; tv.SameStmt(t, stmt); ++t) {
      const std::string_view w = tv.Word(t);
      if (w == "(") {
        ++depth;
      } else if (w == ")") {
        --depth;
      } else if (w == "as" && depth == 0) {
        for (++t; tv.SameStmt(t, stmt); ++t) type.append(tv.Word(t));
        break;
      }
    }
    proc->SetDeclareEnd(tv.Start(t - 1));
    proc->SetDatenTyp(type.empty() ? std::string("variant") : type);
    Add_Proc(proc);
  });
  tokNr = nameTok;
}
