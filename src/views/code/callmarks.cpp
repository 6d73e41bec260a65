#include "views/code/callmarks.h"

#include <algorithm>
#include <string>

#include "core/clsModul.h"
#include "core/errors.h"
#include "model/clsCall.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "views/code/code_colours.h"

namespace {

bool Is(const clsCodeObject* o, ObjKind k) { return o && o->Kind() == k; }

}  // namespace

std::optional<CallMarkingRequest> ChooseCallMarking(clsCodeObject* target, const CurrentObjects& cur,
                                                    bool mayBeMode) {
  if (!target) return std::nullopt;
  const int k = mayBeMode ? -1 : 1;
  clsCodeObject* o = cur.Object;
  clsCodeObject* proc = cur.Prozedur;
  auto call = [&](clsCodeObject* caller) { return std::optional(CallMarkingRequest{target, caller, k}); };
  // The current procedure, else the current module object.
  auto procOrModule = [&]() -> std::optional<CallMarkingRequest> {
    if (proc) return call(proc);
    if (Is(o, ObjKind::Modul)) return call(o);
    return std::nullopt;
  };
  switch (target->Kind()) {
    case ObjKind::Variable:
      if (Is(o, ObjKind::Modul) || Is(o, ObjKind::Prozedur)) return call(o);
      if (Is(o, ObjKind::Type)) return call(cur.Modul);
      if (Is(o, ObjKind::Control)) return std::nullopt;
      if (Is(o, ObjKind::Variable) && static_cast<clsVariable*>(o)->Prozedur()) return call(proc);
      return std::nullopt;
    case ObjKind::Prozedur:
    case ObjKind::Control:
      if (Is(o, ObjKind::Prozedur)) return call(proc);
      return std::nullopt;
    case ObjKind::Type:
      if (proc) return call(proc);
      if (Is(o, ObjKind::Modul)) return call(o);
      if (Is(o, ObjKind::Type)) return call(cur.Modul);
      return std::nullopt;
    case ObjKind::Enum:
    case ObjKind::TypeLib:
      return procOrModule();
    case ObjKind::Modul: {
      const std::string& typ = static_cast<clsModul*>(target)->ModulTyp;
      if (typ == "class" || typ == "usercontrol") return procOrModule();
      if (typ != "form") return std::nullopt;
      // A form is used by its name in the code of a procedure (Form1.Show,
      // Set f = New Form1), as a procedure is called.
      return CallMarkingRequest{target, proc, k};
    }
  }
  return std::nullopt;
}

namespace {

// The members of the marking family and how they differ.
enum class Records { CalledBy, UsedBy, Both };

struct Member {
  ObjKind kind;
  const char* trace;
  bool stopsWithoutCaller;  // no caller: nothing at all happens
  Records records;          // CalledByAll (kind = mode) or UsedByAll (type uses)
  bool procedureCallsOnly;  // only records made inside a procedure count
  bool focusCode;           // the code view takes the focus afterwards
};

constexpr Member kMembers[] = {
    {ObjKind::Variable, "clsVariable: SelectCallMe", true, Records::CalledBy, false, false},
    {ObjKind::Prozedur, "clsProzedur: SelectCallMe", true, Records::CalledBy, true, true},
    {ObjKind::Control, "clsControl: SelectCallMe", true, Records::CalledBy, true, false},
    {ObjKind::Enum, "clsEnum: SelectCallMe", false, Records::UsedBy, false, false},
    {ObjKind::Modul, "clsModul: SelectCallMe", false, Records::UsedBy, false, false},
    {ObjKind::TypeLib, "clsTypeLib: SelectCallMe", false, Records::UsedBy, false, false},
    {ObjKind::Type, "clsType: SelectCallMe", false, Records::UsedBy, false, false},
};

// A form: its uses by name, made inside a procedure as calls are, and its
// uses as a type.
constexpr Member kFormMember = {ObjKind::Modul, "clsModul: SelectCallMe", false, Records::Both, false, false};

const Member* MemberOf(const clsCodeObject& target) {
  if (Is(&target, ObjKind::Modul) && static_cast<const clsModul&>(target).ModulTyp == "form") return &kFormMember;
  for (const Member& m : kMembers)
    if (m.kind == target.Kind()) return &m;
  return nullptr;
}

bool SamePath(const clsCodeObject* a, const clsCodeObject* b) {
  return a && b && (a == b || a->CodePath() == b->CodePath());
}

// Whether a record was made by the caller: inside the caller procedure, or
// in the caller module's declarations section. A Declare statement makes
// the records of its module's declarations section that stand in its own
// statement. For a type, a use in a member of a type of the caller module
// counts as the module's.
bool MadeBy(const clsCall& r, const clsCodeObject& caller, const Member& m) {
  if (r.CallProcedure()) return SamePath(r.CallProcedure(), &caller);
  if (m.procedureCallsOnly) return false;
  if (r.CallModule() && Is(&caller, ObjKind::Prozedur)) {
    const auto& p = static_cast<const clsProzedur&>(caller);
    return LivesInDeclarations(p) && SamePath(r.CallModule(), p.Modul()) && r.CallPos() >= p.DeclareStart() &&
           r.CallPos() <= p.DeclareEnd();
  }
  if (r.CallModule()) return SamePath(r.CallModule(), &caller);
  if (m.kind == ObjKind::Type && Is(&caller, ObjKind::Modul) && Is(r.UsedByType(), ObjKind::Type))
    return codecolours::SameModul(r.UsedByType()->Modul(), static_cast<const clsModul*>(&caller));
  return false;
}

// The colour of a counted record: may-be calls in their colour; an
// argument or local of the calling procedure local; otherwise In when the
// module of the use is the target's own module (for a module or library
// target: the target itself), else Out.
long MarkColour(const clsCall& r, const clsCodeObject& target, const clsCodeObject& caller, const CodeColours& c) {
  if (r.CallType() == calltype::MayBe) return c.CallMayBe;
  if (r.CallProcedure() && Is(&target, ObjKind::Variable) &&
      SamePath(static_cast<const clsVariable&>(target).Prozedur(), &caller))
    return c.CallLocal;
  const clsModul* useModul = Is(&caller, ObjKind::Modul) ? static_cast<const clsModul*>(&caller) : caller.Modul();
  if (!useModul) return c.CallOut;
  if (Is(&target, ObjKind::Modul) || Is(&target, ObjKind::TypeLib))
    return useModul->CodePath() == target.CodePath() ? c.CallIn : c.CallOut;
  if (target.myLibrary()) return c.CallOut;
  return codecolours::SameModul(target.Modul(), useModul) ? c.CallIn : c.CallOut;
}

// The view that shows the caller's code.
std::optional<CodeView> CallerView(clsCodeObject& caller, const CodeViewSettings& settings) {
  if (Is(&caller, ObjKind::Prozedur)) return BuildProzedurView(static_cast<clsProzedur&>(caller), settings);
  if (Is(&caller, ObjKind::Modul)) return BuildModulView(static_cast<clsModul&>(caller), settings);
  return std::nullopt;
}

}  // namespace

CallMarking SelectCallMe(clsCodeObject& target, clsCodeObject* caller, int callType,
                         const CodeViewSettings& settings) {
  CallMarking out;
  const Member* m = MemberOf(target);
  if (!m) return out;
  if (!caller && m->stopsWithoutCaller) return out;
  out.Ran = true;
  if (!caller) return out;
  // The procedure and control members serve procedure callers only.
  if (m->procedureCallsOnly && !Is(caller, ObjKind::Prozedur)) return out;
  Trap(m->trace, [&] { out.View = CallerView(*caller, settings); });
  if (!out.View) return out;
  CodeView& v = *out.View;
  const std::size_t nameLength = target.myNameOrg().size();
  auto mark = [&](CallCollection* records, long wanted) {
    if (!records) return;
    records->ForEach([&](clsCall* r) {
      Trap(m->trace, [&] {
        if (!r) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
        if (r->CallType() != wanted || !MadeBy(*r, *caller, *m)) return;
        const long offset = r->CallPos() - v.What.Start;
        const long length = WrittenNameLength(*v.What.Modul, r->CallPos(), nameLength);
        v.Mark(offset, length, MarkColour(*r, target, *caller, settings.Colours));
        out.Marks.push_back(ViewRange{offset, length});
      });
    });
  };
  if (m->records != Records::UsedBy) mark(target.CalledByAll(), callType);
  if (m->records != Records::CalledBy) mark(target.UsedByAll(), calltype::Use);
  // In text order, as the records of one collection are.
  if (m->records == Records::Both) {
    std::stable_sort(out.Marks.begin(), out.Marks.end(),
                     [](const ViewRange& a, const ViewRange& b) { return a.Offset < b.Offset; });
  }
  v.SelStart = out.Marks.empty() ? 0 : out.Marks.back().Offset;
  v.SelLength = 0;
  out.FocusCode = m->focusCode;
  return out;
}
