// Calls and type uses of a module's declarations section, and the
// constructors of type-use records.
//
// A declarations section names constants in the expressions that define
// constants and enumeration members, in the array bounds of variables and
// Type members and in the lengths of fixed-length strings (Really calls
// from the module), and types after "as" (type uses by the module).
#include <string>
#include <string_view>

#include "analysis/call_analysis.h"
#include "model/clsProjekt.h"
#include "model/clsTypeLib.h"
#include "core/clsModul.h"
#include "core/clsStatement.h"
#include "core/errors.h"
#include "core/outside.h"
#include "model/clsCall.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "model/parse_tokens.h"

namespace {

template <class Target>
clsCall* UseCreate(const char* trace, Target* target, clsProzedur* caller, long callType, long callPos) {
  clsCall* rec = nullptr;
  Trap(trace, [&] {
    if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    rec = gProjekt->NewCall();
  });
  if (!rec) return nullptr;
  Trap(trace, [&] {
    rec->SetParent(target);
    rec->SetCallProcedure(caller);
    rec->SetCallPos(callPos);
    rec->SetCallType(callType);
  });
  Trap(trace, [&] {
    if (!target) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    target->UsedByAll()->Add(rec->Key(), rec);
  });
  if (caller) Trap(trace, [&] { caller->UsesAll()->Add(rec->Key(), rec); });
  return rec;
}

bool IsArith(std::string_view w) { return w == "+" || w == "-" || w == "*" || w == "/"; }

bool IsAccessWord(std::string_view w) { return w == "dim" || w == "private" || w == "public" || w == "global"; }

// The words after an access word that make a statement something else than
// a variable declaration.
bool IsOtherDeclaration(std::string_view w) {
  return w == "const" || w == "type" || w == "enum" || w == "declare" || w == "event" || w == "sub" ||
         w == "function" || w == "property";
}

// A word that can name a constant: no literal, operator or bracket.
bool CanNameConstant(std::string_view w) {
  return !w.empty() && w[0] != '"' && !IsArith(w) && w != "to" && w != "(" && w != ")" && w != "," &&
         !IsNumericWord(w);
}

}  // namespace

clsCall* CallUseCreateClass(clsModul* target, clsProzedur* caller, long callType, long callPos) {
  return UseCreate("modMain: CallUseCreateClass", target, caller, callType, callPos);
}
clsCall* CallUseCreateLib(clsTypeLib* target, clsProzedur* caller, long callType, long callPos) {
  return UseCreate("modMain: CallUseCreateLib", target, caller, callType, callPos);
}
clsCall* CallUseCreateType(clsType* target, clsProzedur* caller, long callType, long callPos) {
  return UseCreate("modMain: CallUseCreateType", target, caller, callType, callPos);
}
clsCall* CallUseCreateEnum(clsEnum* target, clsProzedur* caller, long callType, long callPos) {
  return UseCreate("modMain: CallUseCreateEnum", target, caller, callType, callPos);
}

clsCall* CallUseCreateFor(clsCodeObject* target, clsProzedur* caller, long callType, long callPos) {
  if (!target) return nullptr;
  switch (target->Kind()) {
    case ObjKind::TypeLib: return CallUseCreateLib(static_cast<clsTypeLib*>(target), caller, callType, callPos);
    case ObjKind::Modul: return CallUseCreateClass(static_cast<clsModul*>(target), caller, callType, callPos);
    case ObjKind::Type: return CallUseCreateType(static_cast<clsType*>(target), caller, callType, callPos);
    case ObjKind::Enum: return CallUseCreateEnum(static_cast<clsEnum*>(target), caller, callType, callPos);
    default: return nullptr;
  }
}

void clsModul::Analyse_CallsVarBereich(long& first, long& last) {
  const std::string& text = ModulText;
  const long tokCount = static_cast<long>(Tokens.size()) - 1;
  auto word = [&](long t) -> std::string_view {
    if (t < 1 || t > tokCount) return {};
    const TokenRecord& r = Tokens[static_cast<std::size_t>(t)];
    if (r.Start < 1 || r.Length <= 0 || static_cast<std::size_t>(r.Start - 1) >= text.size()) return {};
    return std::string_view(text).substr(static_cast<std::size_t>(r.Start - 1), static_cast<std::size_t>(r.Length));
  };
  auto stmtOf = [&](long t) { return t >= 1 && t <= tokCount ? Tokens[static_cast<std::size_t>(t)].StatementNr : -1; };
  auto startOf = [&](long t) { return t >= 1 && t <= tokCount ? Tokens[static_cast<std::size_t>(t)].Start : 0L; };

  const long to = last < tokCount ? last : tokCount;
  long depth = 0;
  bool asSeen = false, eqSeen = false;
  std::string_view scanWord;
  long t = first < 1 ? 1 : first;

  // The statement being walked: its number, whether its brackets hold
  // array bounds (a variable declaration, or a member line of a Type
  // block), and whether a Type block is open.
  long curStmt = -1;
  bool bounds = false, inType = false;
  auto classify = [&](long t0) {
    const std::string_view a = word(t0);
    const std::string_view b = stmtOf(t0 + 1) == stmtOf(t0) ? word(t0 + 1) : std::string_view();
    if (inType) {
      if (a == "end" && b == "type") inType = false;
      bounds = inType;
    } else if (a == "type" || (IsAccessWord(a) && b == "type")) {
      inType = true;
      bounds = false;
    } else {
      bounds = (IsAccessWord(a) && !IsOtherDeclaration(b)) || a == "withevents";
    }
  };

  // A constant named in a defining expression, an array bound or a string
  // length: a Really call from the module.
  auto constUse = [&](std::string_view w, long u) {
    w = parsetok::Bare(w);
    clsCodeObject* o = Get_Objekt_AusName(this, w, accessmode::Read);
    if (o && o->Kind() == ObjKind::Variable && static_cast<clsVariable*>(o)->IsConst()) {
      if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
      gProjekt->NewCall()->CallCreateVarInDecl(static_cast<clsVariable*>(o), this, calltype::Really, startOf(u));
    }
  };

  // The report of a failure names the module, the statement and the scan's
  // state.
  auto report = [&] {
    std::string lineText;
    Quiet([&] {
      clsStatement st;
      st.MyModule = this;
      st.Initialisieren(startOf(t));
      lineText = st.LineText();
    });
    std::string msg = "clsModul: Analyse_CallsVarBereich\r\nModul: " + myNameOrg() + "\r\nCodeLine: " + lineText +
                      "\r\nToken: " + std::string(word(t)) + "\r\nReadAs: " + (asSeen ? "True" : "False") +
                      "\r\nReadGleich: " + (eqSeen ? "True" : "False") + "\r\nTempTok: " + std::string(scanWord) +
                      "\r\nLevel: " + std::to_string(depth);
    Report_CurrentException(msg);
  };

  for (; t <= to; ++t) {
    static unsigned long tick = 0;
    if ((++tick & 63) == 0) outside::YieldThrottled();
    try {
      const std::string_view w0 = word(t);
      const long stmt = stmtOf(t);
      if (stmt != curStmt) {
        curStmt = stmt;
        classify(t);
      }
      asSeen = eqSeen = false;
      if (w0 == "as") {
        asSeen = true;
        long declDepth = depth;
        long parts = 0;  // type parts taken in the current list
        clsCodeObject* partObj = nullptr;
        bool lengthNext = false;  // after String *: the length
        long u = t + 1;
        for (; u <= to && stmtOf(u) == stmt; ++u) {
          const std::string_view w = word(u);
          scanWord = w;
          if (lengthNext) {
            lengthNext = false;
            if (CanNameConstant(w)) constUse(w, u);
          } else if (w == "*" && asSeen && depth == declDepth) {
            lengthNext = true;
          } else if (w == "=") {
            eqSeen = true;
            asSeen = false;
          } else if (w == ",") {
            if (depth == declDepth) {
              parts = 0;
              partObj = nullptr;
              asSeen = eqSeen = false;
            }
          } else if (w == "new" || w == ".") {
          } else if (w == "(") {
            ++depth;
          } else if (w == ")") {
            --depth;
          } else if (w == "as") {
            // A new declaration: also the return type after an argument
            // list, which stands at another depth than the arguments.
            asSeen = true;
            declDepth = depth;
            parts = 0;
            partObj = nullptr;
          } else {
            if (asSeen && depth == declDepth) {
              clsCodeObject* typ =
                  Get_Typ_AusName(parts == 0 ? static_cast<clsCodeObject*>(this) : partObj, parsetok::Bare(w));
              ++parts;
              partObj = typ;
              if (clsCall* rec = CallUseCreateFor(typ, nullptr, calltype::Use, startOf(u))) {
                rec->SetCallModule(this);
                if (!UsesAll_.Contains(rec->Key())) UsesAll_.Add(rec->Key(), rec);
              }
            }
            if (eqSeen && !IsArith(w) && w[0] != '"') constUse(w, u);
          }
        }
        t = u - 1;  // the walk goes on with the token that stopped the scan
      } else if (w0 == "=") {
        long u = t + 1;
        for (; u <= to && stmtOf(u) == stmt; ++u) {
          const std::string_view w = word(u);
          scanWord = w;
          if (w == ",") break;
          if (IsArith(w) || w.empty() || w[0] == '"' || IsNumericWord(w)) continue;
          constUse(w, u);
        }
        t = u - 1;
      } else if (w0 == "(") {
        ++depth;
      } else if (w0 == ")") {
        --depth;
      } else if (bounds && depth > 0 && CanNameConstant(w0)) {
        constUse(w0, t);  // Dim m_Buf(0 To BUF_MAX)
      }
    } catch (...) {
      report();
    }
  }
}
