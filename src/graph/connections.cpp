#include "graph/connections.h"

#include "core/clsModul.h"
#include "core/errors.h"
#include "model/clsCall.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsTypeLib.h"
#include "model/clsVariable.h"

namespace {

class Collector {
 public:
  Collector(const GraphModel& graph, ConnectionSink& sink, bool highlight, const char* trace)
      : objects_(graph.GraphObjects()), sink_(sink), highlight_(highlight), trace_(trace) {}

  void FromObject(clsCodeObject& obj);
  void ToObject(clsCodeObject& obj);

 private:
  // On the graph: the key alone.
  bool On(const clsCodeObject* x) const { return x && objects_.Contains(x->CodePath()); }
  // On the graph with its class: the object held under the key is of the
  // same class.
  bool OnWithClass(const clsCodeObject* x) const {
    if (!x) return false;
    const clsCodeObject* held = objects_.Find(x->CodePath());
    return held && held->Kind() == x->Kind();
  }
  void Connect(clsCodeObject& from, clsCodeObject& to, const clsCall& r) {
    sink_.GraphVerbindung(from, to, highlight_, static_cast<short>(r.CallType()));
  }
  // Connects from -> to when `to` is set and passes the test (outgoing).
  template <class Test>
  void ConnectIf(clsCodeObject& from, clsCodeObject* to, const clsCall& r, Test test) {
    if (to && (this->*test)(to)) Connect(from, *to, r);
  }
  // Connects from -> to when `from` is set and passes the test (incoming).
  template <class Test>
  void ConnectFromIf(clsCodeObject* from, clsCodeObject& to, const clsCall& r, Test test) {
    if (from && (this->*test)(from)) Connect(*from, to, r);
  }
  // Walks a collection of records, each one step under the trap.
  template <class F>
  void Walk(CallCollection* records, F&& step) {
    if (!records) return;
    records->ForEach([&](clsCall* r) {
      if (r) Trap(trace_, [&] { step(*r); });
    });
  }
  static clsCodeObject* Library(const clsCodeObject* x) { return x ? x->myLibrary() : nullptr; }
  static clsCodeObject* Parent(const clsCall& r) {
    clsCodeObject* t = r.Parent();
    if (!t) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    return t;
  }

  void TargetRule(clsCodeObject& source, const clsCall& r);
  // The caller of a record: its procedure, or else the module whose
  // declarations section holds it; connected when it passes the test.
  template <class Test>
  void CallerOrModule(const clsCall& r, clsCodeObject& target, Test test) {
    if (r.CallProcedure())
      ConnectFromIf(r.CallProcedure(), target, r, test);
    else
      ConnectFromIf(r.CallModule(), target, r, test);
  }

  const clsCollection<clsCodeObject>& objects_;
  ConnectionSink& sink_;
  bool highlight_;
  const char* trace_;
};

// The target rule: a call made by `source` (a procedure, or a module for
// its procedures' calls) reaches the target's box and the boxes that stand
// for it (its type or enumeration, its module, its library). Each step tests
// by itself, so one record can give several connections.
void Collector::TargetRule(clsCodeObject& source, const clsCall& r) {
  clsCodeObject* t = Parent(r);
  if (OnWithClass(t)) Connect(source, *t, r);
  switch (t->Kind()) {
    case ObjKind::Variable: {
      auto* v = static_cast<clsVariable*>(t);
      clsCodeObject* holders[] = {v->MyType(), v->MyEnum()};
      for (clsCodeObject* holder : holders) {
        if (!holder) continue;
        ConnectIf(source, holder, r, &Collector::On);
        ConnectIf(source, Library(holder), r, &Collector::On);
        ConnectIf(source, holder->Modul(), r, &Collector::On);
      }
      break;
    }
    case ObjKind::Modul:
    case ObjKind::TypeLib:
      // The key alone: where the first step connected, this draws again.
      ConnectIf(source, t, r, &Collector::On);
      break;
    default: {  // procedures, controls, types, enumerations
      clsModul* m = t->Modul();
      if (m) {
        ConnectIf(source, m, r, &Collector::On);
        ConnectIf(source, Library(m), r, &Collector::On);
      }
      if (t->Kind() != ObjKind::Prozedur && t->Kind() != ObjKind::Control)
        ConnectIf(source, Library(t), r, &Collector::On);
      break;
    }
  }
}

void Collector::FromObject(clsCodeObject& obj) {
  auto toParent = [&](const clsCall& r) { ConnectIf(obj, Parent(r), r, &Collector::On); };
  switch (obj.Kind()) {
    case ObjKind::Prozedur:
      Walk(obj.CallsAll(), [&](const clsCall& r) { TargetRule(obj, r); });
      Walk(obj.UsesAll(), toParent);
      break;
    case ObjKind::Type:
      Walk(obj.UsesAll(), toParent);
      break;
    case ObjKind::Modul: {
      auto& m = static_cast<clsModul&>(obj);
      // 1. Type uses in the declarations section: the type or enumeration,
      // and its module (or, without one, its library); a module used as a
      // type, and its library.
      Walk(m.UsesAll(), [&](const clsCall& r) {
        clsCodeObject* t = Parent(r);
        ConnectIf(obj, t, r, &Collector::On);
        if (t->Kind() == ObjKind::Type || t->Kind() == ObjKind::Enum) {
          if (t->Modul())
            ConnectIf(obj, t->Modul(), r, &Collector::On);
          else
            ConnectIf(obj, Library(t), r, &Collector::On);
        } else if (t->Kind() == ObjKind::Modul) {
          ConnectIf(obj, Library(t), r, &Collector::On);
        }
      });
      // 2. References in the declarations section: the target, and a
      // variable's procedure or else its module.
      Walk(m.CallsInDeclarations(), [&](const clsCall& r) {
        clsCodeObject* t = Parent(r);
        ConnectIf(obj, t, r, &Collector::On);
        if (t->Kind() == ObjKind::Variable) {
          auto* v = static_cast<clsVariable*>(t);
          if (v->Prozedur())
            ConnectIf(obj, v->Prozedur(), r, &Collector::On);
          else
            ConnectIf(obj, v->Modul(), r, &Collector::On);
        }
      });
      // 3. The module's box is the source of all its procedures' calls.
      m.MyProcs()->ForEach([&](clsProzedur* p) {
        if (p) Walk(p->CallsAll(), [&](const clsCall& r) { TargetRule(obj, r); });
      });
      break;
    }
    default:  // libraries, variables, enumerations, controls
      break;
  }
}

void Collector::ToObject(clsCodeObject& obj) {
  // A caller inside a procedure; a reference from a declarations section
  // gives nothing here.
  auto fromCaller = [&](const clsCall& r) { ConnectFromIf(r.CallProcedure(), obj, r, &Collector::On); };
  switch (obj.Kind()) {
    case ObjKind::Type:
      obj.MyVars()->ForEach([&](clsVariable* v) {
        if (v) Walk(v->CalledByAll(), fromCaller);
      });
      Walk(obj.UsedByAll(), fromCaller);
      break;
    case ObjKind::Enum:
      obj.MyVars()->ForEach([&](clsVariable* v) {
        if (v) Walk(v->CalledByAll(), [&](const clsCall& r) { CallerOrModule(r, obj, &Collector::On); });
      });
      Walk(obj.UsedByAll(), [&](const clsCall& r) {
        ConnectFromIf(r.CallProcedure(), obj, r, &Collector::On);
        ConnectFromIf(r.CallModule(), obj, r, &Collector::On);
      });
      break;
    case ObjKind::Modul: {
      auto& m = static_cast<clsModul&>(obj);
      auto withClass = [&](const clsCall& r) { CallerOrModule(r, obj, &Collector::OnWithClass); };
      // 1.
      Walk(m.UsedByAll(), [&](const clsCall& r) { CallerOrModule(r, obj, &Collector::On); });
      // 2. Calls of its procedures, from procedures only.
      m.MyProcs()->ForEach([&](clsProzedur* p) {
        if (!p) return;
        Walk(p->CalledByAll(), [&](const clsCall& r) {
          ConnectFromIf(r.CallProcedure(), obj, r, &Collector::OnWithClass);
        });
      });
      // 3.-5. Uses of its variables, types and enumerations.
      m.MyVars()->ForEach([&](clsVariable* v) {
        if (v) Walk(v->CalledByAll(), withClass);
      });
      m.myTypes()->ForEach([&](clsType* t) {
        if (t) Walk(t->UsedByAll(), withClass);
      });
      m.myEnums()->ForEach([&](clsEnum* e) {
        if (e) Walk(e->UsedByAll(), withClass);
      });
      break;
    }
    case ObjKind::TypeLib:
      break;
    default:  // procedures, variables, controls: callers inside procedures only
      Walk(obj.CalledByAll(), fromCaller);
      break;
  }
}

}  // namespace

void GraphVerbindungen_FromObject(const GraphModel& graph, clsCodeObject& obj, bool highlight,
                                  ConnectionSink& sink) {
  Collector(graph, sink, highlight, "frmMain: GraphVerbindungen_FromObject").FromObject(obj);
}

void GraphVerbindungen_ToObject(const GraphModel& graph, clsCodeObject& obj, bool highlight,
                                ConnectionSink& sink) {
  Collector(graph, sink, highlight, "frmMain: GraphVerbindungen_ToObject").ToObject(obj);
}

void CollectConnections(GraphModel& graph, ConnectionSink& sink) {
  const char* trace = "frmMain: GraphVerbindungen";
  // 2. Every box sized before the first connection is drawn.
  Trap(trace, [&] { graph.SizeSymbols(); });
  // 3. Every object's outgoing connections, plain.
  for (clsCodeObject* obj : graph.GraphObjects().Values())
    if (obj) Trap(trace, [&] { GraphVerbindungen_FromObject(graph, *obj, false, sink); });
  // 4. The focused object's, highlighted, on top. No focused box: nothing
  // is highlighted.
  clsCodeObject* focused = graph.FocusedObject();
  if (!focused) return;
  Trap(trace, [&] { GraphVerbindungen_FromObject(graph, *focused, true, sink); });
  Trap(trace, [&] { GraphVerbindungen_ToObject(graph, *focused, true, sink); });
}
