#include "views/trees/dep_listings.h"

#include <string>

#include "core/clsModul.h"
#include "core/errors.h"
#include "model/clsCall.h"
#include "model/clsControl.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsTypeLib.h"
#include "model/clsVariable.h"
#include "views/trees/dep_place.h"
#include "views/trees/library_nodes.h"

namespace {

// ------------------------------------------------------------- the walks

// How the object at the other end of a record is placed.
enum class Shape {
  // Its module node (expanded), then its own node.
  ModuleThenOwn,
  // Its own node, then its module node expanded.
  OwnThenModule,
  // Type uses: a module target's node (expanded); a type or enumeration
  // target's own node, its module node expanded; anything else nothing.
  Uses,
};

// What becomes of a record without a calling procedure but with a calling
// module (a use in a declarations section).
enum class DeclUser { Skip, Place, PlaceExpanded };

struct Walk {
  const char* op;                           // the listing's name, for the trace
  CallCollection* (*records)(clsCodeObject&);
  long kind;                                // the records' CallType
  bool callers;                             // places callers into BaumCalledBy, else targets into BaumCalls
  Shape shape;
  bool skipLocals = false;                  // leaves out arguments and locals as targets
  bool checkBox = false;                    // leaves out objects ticked in the project tree
  bool libraryToo = false;                  // expands a module's library node as well
  bool moduleTargetAlone = false;           // a module target: its node alone
  bool modulesOnly = false;                 // only module targets
  DeclUser declUsers = DeclUser::Skip;
};

CallCollection* CallsOf(clsCodeObject& o) { return o.CallsAll(); }
CallCollection* CalledByOf(clsCodeObject& o) { return o.CalledByAll(); }
CallCollection* UsesOf(clsCodeObject& o) { return o.UsesAll(); }
CallCollection* UsedByOf(clsCodeObject& o) { return o.UsedByAll(); }

using S = Shape;
constexpr long kReally = calltype::Really, kMayBe = calltype::MayBe, kUse = calltype::Use;
// The rows of the listings that walk records.
const Walk kProcCalls{.op = "Anzeigen_Calls", .records = CallsOf, .kind = kReally, .callers = false,
                      .shape = S::ModuleThenOwn, .skipLocals = true, .checkBox = true, .libraryToo = true,
                      .moduleTargetAlone = true};
const Walk kProcMayBeCalls{.op = "Anzeigen_MayBe_Calls", .records = CallsOf, .kind = kMayBe, .callers = false,
                           .shape = S::ModuleThenOwn, .skipLocals = true, .checkBox = true, .libraryToo = true};
const Walk kProcUses{.op = "Anzeigen_Uses", .records = UsesOf, .kind = kUse, .callers = false, .shape = S::Uses,
                     .checkBox = true, .libraryToo = true};
const Walk kTypeUses{.op = "Anzeigen_Uses", .records = UsesOf, .kind = kUse, .callers = false, .shape = S::Uses,
                     .checkBox = true};
const Walk kProcCalledBy{.op = "Anzeigen_CalledBy", .records = CalledByOf, .kind = kReally, .callers = true,
                         .shape = S::ModuleThenOwn, .checkBox = true, .libraryToo = true};
const Walk kProcMayBeCalledBy{.op = "Anzeigen_MayBe_CalledBy", .records = CalledByOf, .kind = kMayBe,
                              .callers = true, .shape = S::ModuleThenOwn, .checkBox = true, .libraryToo = true};
const Walk kVarCalledBy{.op = "Anzeigen_CalledBy", .records = CalledByOf, .kind = kReally, .callers = true,
                        .shape = S::OwnThenModule, .checkBox = true, .declUsers = DeclUser::Place};
const Walk kVarMayBeCalledBy{.op = "Anzeigen_MayBe_CalledBy", .records = CalledByOf, .kind = kMayBe,
                             .callers = true, .shape = S::OwnThenModule, .checkBox = true,
                             .declUsers = DeclUser::Place};
// A control's users are listed whatever is ticked.
const Walk kControlCalledBy{.op = "Anzeigen_CalledBy", .records = CalledByOf, .kind = kReally, .callers = true,
                            .shape = S::OwnThenModule};
const Walk kControlMayBeCalledBy{.op = "Anzeigen_MayBe_CalledBy", .records = CalledByOf, .kind = kMayBe,
                                 .callers = true, .shape = S::OwnThenModule};
const Walk kTypeUsedBy{.op = "Anzeigen_UsedBy", .records = UsedByOf, .kind = kUse, .callers = true,
                       .shape = S::ModuleThenOwn, .checkBox = true, .declUsers = DeclUser::PlaceExpanded};
// A module's own users and uses are listed whatever is ticked.
const Walk kModuleUsedBy{.op = "Anzeigen_UsedBy", .records = UsedByOf, .kind = kUse, .callers = true,
                         .shape = S::ModuleThenOwn, .declUsers = DeclUser::PlaceExpanded};
// The users of a module itself (by its name: Form1.Show, Set f = Form1,
// Load Form1, Mod1.Foo) and of its controls, in the module's callers
// listings: placed as a procedure's callers, a user in a declarations
// section as a module variable's, ticked users left out.
const Walk kModuleCalledBy{.op = "Anzeigen_CalledBy", .records = CalledByOf, .kind = kReally, .callers = true,
                           .shape = S::ModuleThenOwn, .checkBox = true, .libraryToo = true,
                           .declUsers = DeclUser::Place};
const Walk kModuleMayBeCalledBy{.op = "Anzeigen_MayBe_CalledBy", .records = CalledByOf, .kind = kMayBe,
                                .callers = true, .shape = S::ModuleThenOwn, .checkBox = true, .libraryToo = true,
                                .declUsers = DeclUser::Place};
const Walk kModuleUses{.op = "Anzeigen_Uses", .records = UsesOf, .kind = kUse, .callers = false, .shape = S::Uses,
                       .modulesOnly = true};

std::string Trace(const clsCodeObject& obj, const char* op) {
  const char* cls = obj.Kind() == ObjKind::Modul ? "clsModulAnzeige" : obj.ClassName();
  return std::string(cls) + ": " + op;
}

bool IsLocal(const clsCodeObject& o) { return o.Zugriff() == "argument" || o.Zugriff() == "procedure"; }

// A module's node, expanded when asked (with its library's node too).
void PlaceModule(clsModul& m, KeyTree& tree, DepView& view, bool expand, bool libraryToo) {
  Anzeigen_InBaum(m, tree, view);
  if (!expand) return;
  ExpandNode(tree, m.CodePath());
  if (libraryToo && m.myLibrary()) ExpandNode(tree, m.myLibrary()->CodePath());
}

void PlaceTarget(const Walk& w, clsCodeObject& t, KeyTree& tree, DepView& view, bool expand) {
  const bool isModule = t.Kind() == ObjKind::Modul;
  if (w.shape == Shape::Uses) {
    if (isModule) {
      PlaceModule(static_cast<clsModul&>(t), tree, view, expand, false);
    } else if (!w.modulesOnly && (t.Kind() == ObjKind::Type || t.Kind() == ObjKind::Enum)) {
      Anzeigen_InBaum(t, tree, view);
      if (!expand) return;
      if (clsModul* m = t.Modul()) ExpandNode(tree, m->CodePath());
      else if (w.libraryToo && t.myLibrary()) ExpandNode(tree, t.myLibrary()->CodePath());
    }
    return;
  }
  if (isModule && w.moduleTargetAlone) {
    PlaceModule(static_cast<clsModul&>(t), tree, view, expand, w.libraryToo);
    return;
  }
  if (clsModul* m = t.Modul()) PlaceModule(*m, tree, view, expand, w.libraryToo);
  Anzeigen_InBaum(t, tree, view);
}

void PlaceCaller(const Walk& w, clsProzedur& c, KeyTree& tree, DepView& view, bool expand) {
  if (w.shape == Shape::OwnThenModule) {
    Anzeigen_InBaum(c, tree, view);
    if (expand && c.Modul()) ExpandNode(tree, c.Modul()->CodePath());
    return;
  }
  if (clsModul* m = c.Modul()) PlaceModule(*m, tree, view, expand, w.libraryToo);
  Anzeigen_InBaum(c, tree, view);
}

// A trial that has its answer: its tree holds a node.
bool TrialDone(const DepView& view, const KeyTree& tree) { return view.StopAtFirstNode && tree.Count() > 0; }

// One listing: the records of obj that the row selects, each placed.
void RunWalk(const Walk& w, clsCodeObject& obj, DepView& view, bool expand) {
  KeyTree& tree = w.callers ? view.BaumCalledBy : view.BaumCalls;
  if (TrialDone(view, tree)) return;
  const std::string trace = Trace(obj, w.op);
  CallCollection* records = nullptr;
  if (!Trap(trace, [&] {
        records = w.records(obj);
        if (!records) Raise(vberr::InvalidCall, "Object doesn't support this property or method");
      }))
    return;
  records->ForEach([&](clsCall* rec) {
    if (TrialDone(view, tree)) return;
    Trap(trace, [&] {
      if (!rec || rec->CallType() != w.kind) return;
      if (!w.callers) {
        clsCodeObject* t = rec->Parent();
        if (!t) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
        if (w.skipLocals && IsLocal(*t)) return;
        if (w.checkBox && view.IsChecked(t)) return;
        PlaceTarget(w, *t, tree, view, expand);
      } else if (clsProzedur* c = rec->CallProcedure()) {
        if (w.checkBox && view.IsChecked(c)) return;
        PlaceCaller(w, *c, tree, view, expand);
      } else if (clsModul* m = rec->CallModule(); m && w.declUsers != DeclUser::Skip) {
        if (w.checkBox && view.IsChecked(m)) return;
        PlaceModule(*m, tree, view, expand && w.declUsers == DeclUser::PlaceExpanded, false);
      }
    });
  });
}

// ------------------------------------------------------ module listings

// Runs step for each object of a module collection, each under the trap.
template <class T, class F>
void EachOf(clsCollection<T>* coll, const std::string& trace, F&& step) {
  coll->ForEach([&](T* o) {
    if (o) Trap(trace, [&] { step(*o); });
  });
}

void ClearIf(bool clear, KeyTree& tree, const std::string& trace) {
  if (clear) Trap(trace, [&] { tree.Clear(); });
}

// The targets of the declarations section's calls, whatever their kind.
void DeclarationTargets(clsModul& m, DepView& view, const std::string& trace) {
  m.CallsInDeclarations()->ForEach([&](clsCall* rec) {
    Trap(trace, [&] {
      if (rec && rec->Parent()) Anzeigen_InBaum(*rec->Parent(), view.BaumCalls, view);
    });
  });
}

void ModuleCalls(clsModul& m, DepView& view, bool clear) {
  const std::string trace = "clsModulAnzeige: Anzeigen_Calls";
  ClearIf(clear, view.BaumCalls, trace);
  EachOf(m.MyProcs(), trace, [&](clsProzedur& p) { Anzeigen_Calls(p, view, false); });
  EachOf(m.Ref_ProjectObjects(), trace, [&](clsCodeObject& lib) { Anzeigen_InBaum(lib, view.BaumCalls, view); });
  DeclarationTargets(m, view, trace);
  Anzeigen_Uses(m, view, false);
}

void ModuleMayBeCalls(clsModul& m, DepView& view, bool clear) {
  const std::string trace = "clsModulAnzeige: Anzeigen_MayBe_Calls";
  ClearIf(clear, view.BaumCalls, trace);
  EachOf(m.MyProcs(), trace, [&](clsProzedur& p) { Anzeigen_MayBe_Calls(p, view, false); });
  DeclarationTargets(m, view, trace);
}

// Who uses the module itself, then who uses each of its controls.
void ModuleUsers(clsModul& m, DepView& view, bool maybe, const std::string& trace) {
  const Walk& w = maybe ? kModuleMayBeCalledBy : kModuleCalledBy;
  RunWalk(w, m, view, false);
  EachOf(m.MyControls(), trace, [&](clsControl& c) { RunWalk(w, c, view, false); });
}

void ModuleCalledBy(clsModul& m, DepView& view, bool clear) {
  const std::string trace = "clsModulAnzeige: Anzeigen_CalledBy";
  ClearIf(clear, view.BaumCalledBy, trace);
  Trap(trace, [&] {
    if (m.ModulTyp != "form" || !view.Projekt) return;
    if (clsVariable* own = view.Projekt->FormVars()->Find(m.MyName())) Anzeigen_CalledBy(*own, view, false);
  });
  EachOf(m.MyProcs(), trace, [&](clsProzedur& p) { Anzeigen_CalledBy(p, view, false); });
  EachOf(m.MyVars(), trace, [&](clsVariable& v) { Anzeigen_CalledBy(v, view, false); });
  EachOf(m.myTypes(), trace, [&](clsType& t) { Anzeigen_CalledBy(t, view, false); });
  EachOf(m.myEnums(), trace, [&](clsEnum& e) { Anzeigen_CalledBy(e, view, false); });
  Anzeigen_UsedBy(m, view, false);
  ModuleUsers(m, view, false, trace);
}

void ModuleMayBeCalledBy(clsModul& m, DepView& view, bool clear) {
  const std::string trace = "clsModulAnzeige: Anzeigen_MayBe_CalledBy";
  ClearIf(clear, view.BaumCalledBy, trace);
  EachOf(m.MyProcs(), trace, [&](clsProzedur& p) { Anzeigen_MayBe_CalledBy(p, view, false); });
  EachOf(m.MyVars(), trace, [&](clsVariable& v) { Anzeigen_MayBe_CalledBy(v, view, false); });
  EachOf(m.myTypes(), trace, [&](clsType& t) { Anzeigen_MayBe_CalledBy(t, view, false); });
  EachOf(m.myEnums(), trace, [&](clsEnum& e) { Anzeigen_MayBe_CalledBy(e, view, false); });
  ModuleUsers(m, view, true, trace);
}

// The members of a type or an enumeration, each asked for a listing.
template <class F>
void EachMember(clsCodeObject& obj, const char* op, F&& step) {
  EachOf(obj.MyVars(), Trace(obj, op), step);
}

}  // namespace

void Anzeigen_Calls(clsCodeObject& obj, DepView& view, bool flag) {
  switch (obj.Kind()) {
    case ObjKind::Prozedur:
      Anzeigen_Uses(obj, view, flag);
      RunWalk(kProcCalls, obj, view, flag);
      break;
    case ObjKind::Type: Anzeigen_Uses(obj, view, flag); break;
    case ObjKind::Modul: ModuleCalls(static_cast<clsModul&>(obj), view, flag); break;
    default: break;
  }
}

void Anzeigen_MayBe_Calls(clsCodeObject& obj, DepView& view, bool flag) {
  switch (obj.Kind()) {
    case ObjKind::Prozedur: RunWalk(kProcMayBeCalls, obj, view, flag); break;
    case ObjKind::Modul: ModuleMayBeCalls(static_cast<clsModul&>(obj), view, flag); break;
    default: break;
  }
}

namespace {

// Who calls or uses obj: real callers, or maybe callers.
void Callers(clsCodeObject& obj, DepView& view, bool flag, bool maybe) {
  switch (obj.Kind()) {
    case ObjKind::Prozedur: RunWalk(maybe ? kProcMayBeCalledBy : kProcCalledBy, obj, view, flag); break;
    case ObjKind::Variable:
      if (!static_cast<clsVariable&>(obj).Prozedur())
        RunWalk(maybe ? kVarMayBeCalledBy : kVarCalledBy, obj, view, flag);
      break;
    case ObjKind::Control: RunWalk(maybe ? kControlMayBeCalledBy : kControlCalledBy, obj, view, flag); break;
    case ObjKind::Type:
    case ObjKind::Enum:
      if (maybe) {
        // The members' maybe users, their module nodes always expanded.
        EachMember(obj, "Anzeigen_MayBe_CalledBy",
                   [&](clsVariable& v) { Anzeigen_MayBe_CalledBy(v, view, true); });
      } else {
        EachMember(obj, "Anzeigen_CalledBy", [&](clsVariable& v) { Anzeigen_CalledBy(v, view, flag); });
        Anzeigen_UsedBy(obj, view, flag);
      }
      break;
    case ObjKind::Modul:
      if (maybe) ModuleMayBeCalledBy(static_cast<clsModul&>(obj), view, flag);
      else ModuleCalledBy(static_cast<clsModul&>(obj), view, flag);
      break;
    case ObjKind::TypeLib: break;
  }
}

}  // namespace

void Anzeigen_CalledBy(clsCodeObject& obj, DepView& view, bool flag) { Callers(obj, view, flag, false); }

void Anzeigen_MayBe_CalledBy(clsCodeObject& obj, DepView& view, bool flag) { Callers(obj, view, flag, true); }

void Anzeigen_Uses(clsCodeObject& obj, DepView& view, bool expand) {
  switch (obj.Kind()) {
    case ObjKind::Prozedur: RunWalk(kProcUses, obj, view, expand); break;
    case ObjKind::Type: RunWalk(kTypeUses, obj, view, expand); break;
    case ObjKind::Modul: {
      auto& m = static_cast<clsModul&>(obj);
      EachOf(m.MyProcs(), "clsModulAnzeige: Anzeigen_Uses",
             [&](clsProzedur& p) { Anzeigen_Uses(p, view, expand); });
      RunWalk(kModuleUses, obj, view, expand);
      break;
    }
    default: break;
  }
}

void Anzeigen_UsedBy(clsCodeObject& obj, DepView& view, bool expand) {
  switch (obj.Kind()) {
    case ObjKind::Type:
    case ObjKind::Enum: RunWalk(kTypeUsedBy, obj, view, expand); break;
    case ObjKind::Modul: RunWalk(kModuleUsedBy, obj, view, expand); break;
    case ObjKind::TypeLib: Anzeigen_UsedBy(static_cast<clsTypeLib&>(obj), view, expand); break;
    default: break;
  }
}
