/*
 * Models one procedure of a module and keeps its links to the rest of the code model in step. The
 * procedure owns its variables (arguments, locals, return variable) and three call-record
 * collections: incoming calls, outgoing calls and type uses. The query methods answer only from
 * these collections. The marking methods write dead marks and tree pictures from them. DestroyMe
 * and CleanForRefresh first unlink each record at its other end and only then empty the
 * collections.
 */
#include "model/clsProzedur.h"

#include <unordered_set>
#include <vector>

#include "model/clsProjekt.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "core/outside.h"
#include "model/clsCall.h"
#include "model/clsVariable.h"
#include "model/modelutil.h"
#include "model/namespaces.h"

// Raised by the constructor and lowered by the destructor, so it counts objects alive at the
// moment.
long gInstancesProzedur = 0;

clsProzedur::clsProzedur() : clsCodeObject(ObjKind::Prozedur) {
  UseDerivedPath();
  outside::YieldThrottled();
  ++gInstancesProzedur;
}

clsProzedur::~clsProzedur() { --gInstancesProzedur; }

void clsProzedur::SetModul(clsModul* m) {
  modul_ = m;
  // The derived code path starts with the module's (and its library's) name, so raising
  // gNameGeneration records that names derived before may have changed.
  ++gNameGeneration;
}

void clsProzedur::SetProzedurTyp(const std::string& t) {
  prozedurTyp_ = t;
  // The kind adds the " [Get]", " [Let]" or " [Set]" suffix to the derived path, so it too raises
  // the generation.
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
  // Only mark 1 shows a dead picture; mark 2, passed on by UnTote_Kennzeichnen, keeps the live
  // one.
  const bool dead = isDeath_ == 1;
  if (prozedurTyp_ == "sub" || prozedurTyp_ == "function") {
    // Declare wins over user event, which wins over event.
    if (isDeclare_) return dead ? "DeclareDeath" : "declare";
    if (isUserEvent_) return dead ? "UserEventDeath" : "userevent";
    // An event has no dead picture.
    if (isEvent_) return "event";
    return dead ? "ProcedureDeath" : "procedure";
  }
  if (IsProperty()) return dead ? "PropertyDeath" : "property";
  return "";
}

namespace {

// ForEach cannot stop early, so the flag keeps the first match and later records are only skipped.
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
    // Kind Use searches the type uses; any other kind, e.g. 1, searches the outgoing calls.
    CallCollection* coll = callType == calltype::Use ? &usesAll_ : &callsAll_;
    for (clsCall* r : coll->Values()) {
      if (!r || r->CallType() != callType) continue;
      clsCodeObject* t = r->Parent();
      if (t && t->Kind() == ObjKind::Variable) {
        // A record whose target is a variable is skipped when that variable belongs to this
        // procedure.
        clsProzedur* owner = static_cast<clsVariable*>(t)->Prozedur();
        // The procedure's own arguments and locals do not count.
        if (owner == this) continue;
      }
      answer = true;
      // This return leaves the lambda, which ends the loop at the first record that counts.
      return;
    }
  });
  return answer;
}

long clsProzedur::Anz_NotCalled_Vars() {
  long n = 0;
  Trap("clsProzedur: Anz_NotCalled_Vars", [&] {
    myVars_.ForEach([&](clsVariable* v) {
      // A variable with no incoming records at all counts as not called, whatever the kinds.
      if (v && v->CalledByAll()->Count() == 0) ++n;
    });
  });
  return n;
}

// Check_ProcVars_Calls, the search for the uses of the arguments and
// locals, walks the procedure's tokens as the call analysis does: it is
// defined with that walk (src/analysis/calls_proc.cpp).

void clsProzedur::Tote_Objekte_Markieren() {
  const char* trace = "clsProzedur: Tote_Objekte_Markieren";
  outside::TreeSink* tree = outside::Current().tree;
  for (clsVariable* v : myVars_.Values()) {
    Trap(trace, [&] {
      const std::string& key = v->CodePath();
      // Variables without a tree node are skipped.
      if (!tree->Exists(key)) return;
      if (v->CalledByAll()->Count() > 0) {
        // Used: a constant gets "const", an argument "argument", anything else "variable", drawn
        // in colour 0.
        tree->SetImage(key, v->IsConst() ? "const" : v->Zugriff() == "argument" ? "argument" : "variable");
        tree->SetForeColor(key, 0);
      } else {
        tree->SetImage(key, v->IsConst() ? "ConstDeath" : "VariableDeath");
        // Unused: the dead picture and the dead colour.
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
  // The start procedure is seeded as walked, so a call cycle leading back to it never marks it.
  std::unordered_set<const clsProzedur*> walked{this};
  std::vector<Frame> stack;
  // An explicit stack stands in for recursion; each frame holds its own list of call records and
  // the index of the next one.
  stack.push_back(Frame{callsAll_.Values()});
  while (!stack.empty()) {
    // top must not be used after the push at the end of the step, since push_back may move the
    // frames.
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
        // A caller counts as live only with mark 0; callers marked 1 or 2 count as dead.
        if (in && in->CallProcedure() && in->CallProcedure()->IsDeath() == 0) liveCaller = true;
      });
      if (liveCaller || walked.count(t)) return;
      // Example: dead A calls B, and B is called only by A, so B gets 2 and B's own calls are
      // walked next.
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
    // The project files procedures by MyName, the module by CodePath.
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
    // Unlike DestroyMe, the variables, the name-space entries and the graph box stay; only the
    // call records go, all inside one trap.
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
      // Records with no caller module or from a listed module are skipped: with Modul1 listed, a
      // call from Modul2 is copied under its record key.
      if (!m || modules.Contains(m->CodePath())) return;
      target.Add(r->Key(), r);
    });
  }
}
