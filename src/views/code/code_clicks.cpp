/*
 * Works out what moving the caret in the code view means: which tree node to select, whether to
 * activate it, and which type or declaration follows the caret. ModulSelChanged handles the module
 * view by checking, in order, the procedure under the caret, then the first followable record
 * whose name the caret touches, and finally the type around the caret. ProzedurSelChanged does the
 * same for the procedure view, over the procedure's calls and then its uses. The tree is consulted
 * only through the NodeExists and NodeObject callbacks. TextPosRows builds the caret's label and
 * value rows.
 */
#include "views/code/code_clicks.h"

#include "core/clsModul.h"
#include "core/errors.h"
#include "model/clsCall.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"

std::vector<std::pair<std::string, std::string>> TextPosRows(long line, long st, long ln, const clsModul* modul,
                                                             const ViewOnScreen& view) {
  // Offsets are shown 1-based, then module-absolute, then procedure-absolute: st 9 with
  // BeginnVarBereich 100 gives "10 (109)".
  auto withPositions = [&](long offset) {
    std::string v = std::to_string(offset + 1);
    if (modul) v += " (" + std::to_string(modul->BeginnVarBereich + offset) + ")";
    if (view.Kind == ViewKind::Procedure) v += " (" + std::to_string(view.Start + offset) + ")";
    return v;
  };
  return {{"Zeile", std::to_string(line)},
          {"SelStart", withPositions(st)},
          {"SelEnd", withPositions(st + ln)},
          {"SelLength", std::to_string(ln)}};
}

clsProzedur* Get_ProcNachPos(clsModul& m, long pos) {
  clsProzedur* found = nullptr;
  Trap("clsModul: Get_ProcNachPos", [&] {
    // Bounds are inclusive; the first procedure in MyProcs order whose range holds pos wins.
    for (clsProzedur* p : m.MyProcs()->Values())
      if (p->DeclareStart() <= pos && pos <= p->DeclareEnd()) {
        found = p;
        return;
      }
  });
  return found;
}

clsType* GetTypeNachZeichenPos(clsModul& m, long pos) {
  clsType* found = nullptr;
  Trap("clsModul: GetTypeNachZeichenPos", [&] {
    // Public types are searched before private ones.
    for (clsCollection<clsType>* c : {m.Public_Type(), m.Private_Type()})
      for (clsType* t : c->Values())
        if (t->DeclareStart() <= pos && pos <= t->DeclareEnd()) {
          found = t;
          return;
        }
  });
  return found;
}

namespace {

// May-be calls are not followed; only real calls and uses are.
bool Followable(const clsCall& c) { return c.CallType() == calltype::Really || c.CallType() == calltype::Use; }

// Whether the caret at selStart touches the record's name (its brackets
// included): from before its first character to before its last
// (procedure view) or to right after it (module view, afterName true).
bool Hit(const clsModul& m, const clsCall& c, long selStart, long viewStart, bool afterName) {
  if (!c.Parent()) return false;
  const long from = c.CallPos() - viewStart;
  // With CallPos 120, viewStart 100 and a written length of 5, the range is 20..24 in the module
  // view and 20..23 in the procedure view.
  const long to = from + WrittenNameLength(m, c.CallPos(), c.Parent()->MyName().size()) - (afterName ? 0 : 1);
  return from <= selStart && selStart <= to;
}

const clsCall* FirstHit(const clsModul& m, CallCollection* records, long selStart, long viewStart, bool afterName) {
  if (!records) return nullptr;
  for (clsCall* c : records->Values())
    if (c && Followable(*c) && Hit(m, *c, selStart, viewStart, afterName)) return c;
  return nullptr;
}

}  // namespace

ClickFollow ModulSelChanged(clsModul& m, long selStart, long viewStart, clsType* currentType, NodeExists exists) {
  ClickFollow f;
  f.CurrentType = currentType;
  Trap("clsModul: SelChanged", [&] {
    const long pos = selStart + viewStart;
    // A procedure found here is only a default selection; a name hit below overrides SelectKey.
    if (clsProzedur* p = Get_ProcNachPos(m, pos))
      if (exists(p->CodePath())) f.SelectKey = p->CodePath();
    // The records of the section, then its types' type uses.
    const clsCall* hit = FirstHit(m, m.CallsInDeclarations(), selStart, viewStart, true);
    if (!hit) hit = FirstHit(m, m.UsesAll(), selStart, viewStart, true);
    if (!hit)
      for (clsType* t : m.myTypes()->Values())
        if ((hit = FirstHit(m, t->UsesAll(), selStart, viewStart, true))) break;
    if (hit) {
      // Activate is set even when no node exists for the target.
      if (exists(hit->Parent()->CodePath())) f.SelectKey = hit->Parent()->CodePath();
      f.Activate = true;
      return;
    }
    // No name: the current type follows the caret.
    if (f.CurrentType && !(f.CurrentType->DeclareStart() <= pos && pos <= f.CurrentType->DeclareEnd()))
      f.CurrentType = nullptr;
    if (!f.CurrentType) {
      f.CurrentType = GetTypeNachZeichenPos(m, pos);
      if (f.CurrentType && exists(f.CurrentType->CodePath())) f.SelectKey = f.CurrentType->CodePath();
    }
    // Set only when the caret touched no name.
    f.PathLine = true;
  });
  return f;
}

ClickFollow ProzedurSelChanged(clsProzedur& p, long selStart, long viewStart, NodeExists exists,
                               NodeObject nodeOf) {
  ClickFollow f;
  Trap("clsProzedur: SelChanged", [&] {
    // Without a module, nothing is selected or activated.
    if (!p.Modul()) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    if (const clsCall* c = FirstHit(*p.Modul(), p.CallsAll(), selStart, viewStart, false)) {
      clsCodeObject* target = c->Parent();
      const std::string& key = target->CodePath();
      // The node must stand for this target itself, because a key can be shared by two objects;
      // without nodeOf, existence is enough.
      if (exists(key) && (!nodeOf || nodeOf(key) == target)) {
        f.SelectKey = target->CodePath();
        f.Activate = true;
      } else if (target->Kind() == ObjKind::Variable && static_cast<clsVariable*>(target)->IsProcedureLevel()) {
        f.MarkDeclaration = static_cast<clsVariable*>(target);
      }
      return;
    }
    // Uses are consulted only when no call was hit.
    if (const clsCall* c = FirstHit(*p.Modul(), p.UsesAll(), selStart, viewStart, false)) {
      if (exists(c->Parent()->CodePath())) f.SelectKey = c->Parent()->CodePath();
      f.Activate = true;
    }
  });
  return f;
}
