#include "model/clsProzedur.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_set>
#include <string_view>
#include <utility>
#include <vector>

#include "model/clsProjekt.h"
#include "core/clsModul.h"
#include "core/clsStatement.h"
#include "core/errors.h"
#include "core/outside.h"
#include "model/clsCall.h"
#include "model/clsVariable.h"
#include "model/modelutil.h"
#include "model/namespaces.h"

long gInstancesProzedur = 0;

clsProzedur::clsProzedur() : clsCodeObject(ObjKind::Prozedur) {
  UseDerivedPath();
  outside::YieldThrottled();
  ++gInstancesProzedur;
}

clsProzedur::~clsProzedur() { --gInstancesProzedur; }

void clsProzedur::SetModul(clsModul* m) {
  modul_ = m;
  ++gNameGeneration;
}

void clsProzedur::SetProzedurTyp(const std::string& t) {
  prozedurTyp_ = t;
  ++gNameGeneration;
}

bool clsProzedur::IsProperty() const {
  return prozedurTyp_ == "property get" || prozedurTyp_ == "property let" ||
         prozedurTyp_ == "property set";
}

std::string clsProzedur::ComputeCodePathOrg() const {
  std::string path;
  if (modul_) {
    if (const clsCodeObject* lib = modul_->myLibraryObject()) path = lib->myNameOrg() + ".";
    path += modul_->myNameOrg();
  }
  path += ".";
  path += myNameOrg_;
  if (prozedurTyp_ == "property get") path += " [Get]";
  else if (prozedurTyp_ == "property let") path += " [Let]";
  else if (prozedurTyp_ == "property set") path += " [Set]";
  return path;
}

std::string clsProzedur::GetImageKey() const {
  const bool dead = isDeath_ == 1;
  if (prozedurTyp_ == "sub" || prozedurTyp_ == "function") {
    if (isDeclare_) return dead ? "DeclareDeath" : "declare";
    if (isUserEvent_) return dead ? "UserEventDeath" : "userevent";
    if (isEvent_) return "event";
    return dead ? "ProcedureDeath" : "procedure";
  }
  if (IsProperty()) return dead ? "PropertyDeath" : "property";
  return "";
}

namespace {

bool HasKind(CallCollection* coll, int callType) {
  bool found = false;
  coll->ForEach([&](clsCall* r) {
    if (!found && r && r->CallType() == callType) found = true;
  });
  return found;
}

}  // namespace

bool clsProzedur::Is_CalledBy(int callType) {
  bool answer = false;
  Trap("clsProzedur: Is_CalledBy", [&] { answer = HasKind(&calledByAll_, callType); });
  return answer;
}

bool clsProzedur::Is_Calls(int callType) {
  bool answer = false;
  Trap("clsProzedur: Is_Calls", [&] {
    CallCollection* coll = callType == calltype::Use ? &usesAll_ : &callsAll_;
    for (clsCall* r : coll->Values()) {
      if (!r || r->CallType() != callType) continue;
      clsCodeObject* t = r->Parent();
      if (t && t->Kind() == ObjKind::Variable) {
        clsProzedur* owner = static_cast<clsVariable*>(t)->Prozedur();
        // The procedure's own arguments and locals do not count.
        if (owner == this) continue;
      }
      answer = true;
      return;
    }
  });
  return answer;
}

long clsProzedur::Anz_NotCalled_Vars() {
  long n = 0;
  Trap("clsProzedur: Anz_NotCalled_Vars", [&] {
    myVars_.ForEach([&](clsVariable* v) {
      if (v && v->CalledByAll()->Count() == 0) ++n;
    });
  });
  return n;
}

namespace {

// The number of the token that starts at pos or runs over it; 0 when none.
long TokenHolding(const clsModul& m, long pos) {
  const std::vector<TokenRecord>& tokens = m.Tokens;
  if (tokens.size() < 2) return 0;
  const auto it = std::upper_bound(tokens.begin() + 1, tokens.end(), pos,
                                   [](long p, const TokenRecord& r) { return p < r.Start; });
  if (it == tokens.begin() + 1) return 0;
  const auto k = it - 1;
  return pos < k->Start + k->Length ? static_cast<long>(k - tokens.begin()) : 0;
}

// Whether the occurrence at pos lies inside a bracketed name that begins
// before it ([first a] holds a, which is no use of a).
bool InsideBracketedName(const clsModul& m, long pos) {
  const long k = TokenHolding(m, pos);
  if (k == 0) return false;
  const TokenRecord& r = m.Tokens[static_cast<std::size_t>(k)];
  return r.Start < pos && static_cast<std::size_t>(r.Start) <= m.ModulText.size() &&
         m.ModulText[static_cast<std::size_t>(r.Start - 1)] == '[';
}

// Whether the token at pos follows a "." of its statement: a member of
// another object (x.[a], or .[a] inside a With block).
bool AfterDot(const clsModul& m, long pos) {
  const long k = TokenHolding(m, pos);
  if (k < 2) return false;
  const TokenRecord& r = m.Tokens[static_cast<std::size_t>(k)];
  const TokenRecord& before = m.Tokens[static_cast<std::size_t>(k - 1)];
  return before.StatementNr == r.StatementNr && before.Length == 1 &&
         static_cast<std::size_t>(before.Start) <= m.ModulText.size() &&
         m.ModulText[static_cast<std::size_t>(before.Start - 1)] == '.';
}

}  // namespace

void clsProzedur::Check_ProcVars_Calls() {
  const char* trace = "clsProzedur: Check_ProcVars_Calls";
  if (!modul_) {
    Trap(trace, [] { Raise(vberr::ObjectMissing, "Object variable or With block variable not set"); });
    return;
  }
  // The search runs on the lower-case work text. The call analysis lets it
  // go when it is done with a module; the first search in the module builds
  // it again and keeps it (until the next analysis), so each further
  // procedure of the module costs its own length, not the module's.
  if (modul_->ModulText.empty()) Trap(trace, [&] { modul_->ModulText = LCase(modul_->ModulTextOrg); });
  // The body starts after the argument list or, for a header without one,
  // after the name: uses in earlier procedures are not uses of our locals.
  long bodyStart = argListEnd_;
  if (namePos_ > 0) bodyStart = std::max<long>(bodyStart, namePos_ + static_cast<long>(myNameOrg_.size()) - 1);
  // [name] is the name: a body that holds a "[" is searched for the
  // bracketed form as well.
  bool brackets = false;
  Trap(trace, [&] {
    const std::string_view t = modul_->ModulText;
    const std::size_t from = std::min(static_cast<std::size_t>(std::max(bodyStart, 0L)), t.size());
    const std::size_t to = std::min(static_cast<std::size_t>(std::max(declareEnd_, 0L)), t.size());
    brackets = from < to && t.substr(from, to - from).find('[') != std::string_view::npos;
  });
  for (clsVariable* var : myVars_.Values()) {
    Trap(trace, [&] {
      // The next place of each form, searched again only once the walk has
      // passed it, so the body is read once for each form.
      long p = bodyStart;
      long plainAt = -1, bracketedAt = brackets ? -1 : 0;
      long plainType = 0, bracketedType = 0;
      for (;;) {
        if (plainAt != 0 && plainAt <= p) {
          plainAt = Here_OneCall_Var(p + 1, var, plainType);
          // [first a] holds a, and is no use of it.
          if (brackets && plainType == calltype::Really && InsideBracketedName(*modul_, plainAt)) plainType = 0;
        }
        if (bracketedAt != 0 && bracketedAt <= p) bracketedAt = Here_Bracketed_Var(p + 1, var, bracketedType);
        const bool bracketedFirst = bracketedAt != 0 && (plainAt == 0 || bracketedAt < plainAt);
        const long q = bracketedFirst ? bracketedAt : plainAt;
        const long callType = bracketedFirst ? bracketedType : plainType;
        if (q > declareEnd_) break;
        // The name in its own declaration (Dim, Static, Const) is no use.
        if (callType == calltype::Really && q != var->DeclareStart()) {
          if (!gProjekt) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
          gProjekt->NewCall()->CallCreateVar(var, this, calltype::Really, q);
        }
        if (q == 0) break;
        p = q;
      }
    });
  }
  localCallsChecked_ = true;
}

long clsProzedur::Here_OneCall_Var(long startPos, clsVariable* var, long& callType) {
  long pos = 0;
  callType = 0;
  Trap("clsProzedur: Here_OneCall_Var", [&] {
    if (!modul_ || !var) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    std::string expression, withObject;
    std::unique_ptr<clsStatement> statement;
    long withPos = 0;
    const std::string& name = var->MyName();
    // The search ends with the procedure: what follows is not ours.
    pos = modul_->Suche_CallWort(name, startPos, expression, statement, withPos, withObject, declareEnd_);
    // A member of another object that bears the name is no use of ours;
    // neither is a member of an object whose name merely begins with ours
    // (ab.a for a local a): the name must be the expression's whole first
    // word.
    auto identChar = [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; };
    const bool firstWord = expression.compare(0, name.size(), name) == 0 &&
                           (expression.size() == name.size() ||
                            !identChar(static_cast<unsigned char>(expression[name.size()])));
    if (pos != 0 && pos <= declareEnd_ && firstWord) callType = calltype::Really;
  });
  return pos;
}

long clsProzedur::Here_Bracketed_Var(long startPos, clsVariable* var, long& callType) {
  long pos = 0;
  callType = 0;
  Trap("clsProzedur: Here_Bracketed_Var", [&] {
    if (!modul_ || !var) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    long length = 0;
    pos = modul_->Suche_CallWort_Im_Code(startPos, "[" + var->MyName() + "]", length, declareEnd_);
    if (pos != 0 && pos <= declareEnd_ && !AfterDot(*modul_, pos)) callType = calltype::Really;
  });
  return pos;
}

void clsProzedur::Tote_Objekte_Markieren() {
  const char* trace = "clsProzedur: Tote_Objekte_Markieren";
  outside::TreeSink* tree = outside::Current().tree;
  for (clsVariable* v : myVars_.Values()) {
    Trap(trace, [&] {
      const std::string& key = v->CodePath();
      if (!tree->Exists(key)) return;
      if (v->CalledByAll()->Count() > 0) {
        tree->SetImage(key, v->IsConst() ? "const" : v->Zugriff() == "argument" ? "argument" : "variable");
        tree->SetForeColor(key, 0);
      } else {
        tree->SetImage(key, v->IsConst() ? "ConstDeath" : "VariableDeath");
        tree->SetForeColor(key, 150 + 150 * 256 + 150 * 65536);
      }
    });
  }
}

void clsProzedur::UnTote_Kennzeichnen() {
  // Depth first, in the order of the calls, as a recursive walk would go;
  // a procedure whose walk has started is not walked again.
  const char* trace = "clsProzedur: UnTote_Kennzeichnen";
  struct Frame {
    std::vector<clsCall*> calls;
    std::size_t next = 0;
  };
  std::unordered_set<const clsProzedur*> walked{this};
  std::vector<Frame> stack;
  stack.push_back(Frame{callsAll_.Values()});
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next >= top.calls.size()) {
      stack.pop_back();
      continue;
    }
    clsCall* rec = top.calls[top.next++];
    clsProzedur* target = nullptr;
    Trap(trace, [&] {
      if (!rec || !rec->Parent() || rec->Parent()->Kind() != ObjKind::Prozedur) return;
      auto* t = static_cast<clsProzedur*>(rec->Parent());
      bool liveCaller = false;
      t->CalledByAll()->ForEach([&](clsCall* in) {
        if (in && in->CallProcedure() && in->CallProcedure()->IsDeath() == 0) liveCaller = true;
      });
      if (liveCaller || walked.count(t)) return;
      t->SetIsDeath(2);
      walked.insert(t);
      target = t;
    });
    if (target) stack.push_back(Frame{target->CallsAll()->Values()});
  }
}

void clsProzedur::DestroyMe() {
  // 1-3: unlink the records at their other ends.
  for (clsCall* r : calledByAll_.Values()) UnlinkAtCaller(r);
  for (clsCall* r : callsAll_.Values()) UnlinkAtTarget(r);
  for (clsCall* r : usesAll_.Values()) UnlinkAtTarget(r);
  // 4: the arguments, locals and return variable.
  for (clsVariable* v : myVars_.Values())
    if (v) v->DestroyMe();
  // 5: the project-wide collections, only where this procedure is filed.
  if (gProjekt) {
    RemoveIfSame(gProjekt->MyProcs(), MyName(), this);
    RemoveIfSame(gProjekt->Public_Sub(), MyName(), this);
    RemoveIfSame(gProjekt->Public_Function(), MyName(), this);
  }
  // 6: the module's collections.
  if (modul_) {
    const std::string& key = CodePath();
    RemoveIfSame(modul_->Public_Sub(), key, this);
    RemoveIfSame(modul_->Private_Sub(), key, this);
    RemoveIfSame(modul_->Public_Function(), key, this);
    RemoveIfSame(modul_->Private_Function(), key, this);
    RemoveIfSame(modul_->Public_Property(), key, this);
    RemoveIfSame(modul_->Private_Property(), key, this);
    RemoveIfSame(modul_->MyProcs(), key, this);
  }
  // 7: the call graph.
  if (graphObj_) {
    outside::Current().graph->RemoveBox(CodePath());
    graphObj_ = nullptr;
  }
  // 8, 9: the name spaces.
  RemoveFrom_NameSpace(this);
  if (modul_) modul_->RemoveFrom_PrivNameSpace(this);
  // 10.
  callsAll_.Clear();
  calledByAll_.Clear();
  usesAll_.Clear();
  myVars_.Clear();
}

void clsProzedur::CleanForRefresh() {
  Trap("clsProzedur: CleanForRefresh", [&] {
    for (clsCall* r : callsAll_.Values()) UnlinkAtTarget(r);
    for (clsCall* r : usesAll_.Values()) UnlinkAtTarget(r);
    for (clsCall* r : calledByAll_.Values()) UnlinkAtCaller(r);
    callsAll_.Clear();
    usesAll_.Clear();
    calledByAll_.Clear();
  });
}

void clsProzedur::CopyExternCalledBy(const ModulCollection& modules, CallCollection& target) {
  const char* trace = "clsProzedur: CopyExternCalledBy";
  for (clsCall* r : calledByAll_.Values()) {
    Trap(trace, [&] {
      clsModul* m = CallerModule(r);
      if (!m || modules.Contains(m->CodePath())) return;
      target.Add(r->Key(), r);
    });
  }
}
