// Name resolution of the call analysis: which code object a name denotes,
// looked up in a module's scope, in the global name space, as a type word,
// or as a member behind a ".". Each lookup is one keyed access to a name
// space and a walk over the few objects that bear the name; the first object
// that qualifies wins, so the order of registration decides between
// objects of one name. The lookups do not yield themselves: the walks that
// call them let the window system breathe.
#include <string>
#include <string_view>

#include "analysis/call_analysis.h"
#include "model/clsProjekt.h"
#include "model/clsTypeLib.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "core/namespace.h"
#include "core/stopwatch.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "model/namespaces.h"

namespace {

bool IsTypeMember(const clsCodeObject* obj) { return obj->Zugriff() == "type member"; }

// A module that can stand for the type of an object: class, form or user
// control (standard modules cannot).
bool IsClassLike(const clsModul* m) {
  return m->ModulTyp == "class" || m->ModulTyp == "form" || m->ModulTyp == "usercontrol";
}

// A module-level variable of a form (or class or user control): another
// module reaches it only through the module's name (Form1.Total), never by
// its bare name, which is left to the standard modules' public variables.
bool IsObjectModuleVariable(const clsCodeObject* obj) {
  const clsModul* m = obj->Modul();
  return m && IsClassLike(m) && obj->Zugriff() == "public";
}

// The part after the last ".", the whole word when it has none.
std::string_view LastPart(std::string_view word) {
  const std::size_t dot = word.rfind('.');
  return dot == std::string_view::npos ? word : word.substr(dot + 1);
}

// Runs a timed lookup: the stopwatch runs around the step also when the
// step fails.
template <class F>
void Timed(TimerRecord& timer, F&& step) {
  Timer_Start(timer);
  step();
  Timer_Stop(timer);
}

}  // namespace

bool FitsAccess(const std::string& kind, long mode) {
  switch (mode) {
    case accessmode::Call: return kind == "sub" || kind == "function";
    case accessmode::Read: return kind == "function" || kind == "property get";
    case accessmode::Let: return kind == "property let";
    case accessmode::Set: return kind == "property set";
    default: return false;
  }
}

clsCodeObject* clsModul::Get_Object_Aus_NameM(std::string_view name, long mode) const {
  clsCodeObject* found = nullptr;
  Trap("clsModul: Get_Object_Aus_NameM", [&] {
    const clsSpaceName* entry = privNameSpace_.Entry(name);
    if (!entry) return;
    entry->Objects.ForEach([&](clsCodeObject* obj) {
      if (found || !obj) return;
      switch (obj->Kind()) {
        case ObjKind::Variable:
          if (!IsTypeMember(obj)) found = obj;
          break;
        case ObjKind::Prozedur:
          if (FitsAccess(static_cast<clsProzedur*>(obj)->ProzedurTyp(), mode)) found = obj;
          break;
        case ObjKind::Control:
          found = obj;
          break;
        default:
          break;
      }
    });
  });
  return found;
}

clsCodeObject* Get_Objekt_AusName(clsCodeObject* context, std::string_view name, long mode) {
  clsCodeObject* found = nullptr;
  Timer_Start(gTimerObjektAusName);
  Trap("modMain: Get_Objekt_AusName", [&] {
    if (!context) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    clsModul* scope = context->Kind() == ObjKind::Modul ? static_cast<clsModul*>(context) : context->Modul();
    if (!scope) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
    found = scope->Get_Object_Aus_NameM(name, mode);
    if (found) return;
    const clsSpaceName* entry = gNameSpace.Entry(name);
    if (!entry) return;
    entry->Objects.ForEach([&](clsCodeObject* obj) {
      if (found || !obj) return;
      switch (obj->Kind()) {
        case ObjKind::Variable:
          if (mode != accessmode::Call && !IsTypeMember(obj) && !IsObjectModuleVariable(obj)) found = obj;
          break;
        case ObjKind::Prozedur: {
          const auto* p = static_cast<const clsProzedur*>(obj);
          const clsModul* m = p->Modul();
          if (!m || m->myLibrary() || m->ModulTyp != "module") break;
          // A public procedure of a standard module is reached by its bare
          // name, a property as well as a Sub or Function (r = Level).
          if (FitsAccess(p->ProzedurTyp(), mode)) found = obj;
          break;
        }
        case ObjKind::Modul:
          // A form's name is also its implicit form variable, which a Set
          // statement assigns (Set Form1 = Nothing).
          if (mode == accessmode::Read ||
              (mode == accessmode::Set && static_cast<const clsModul*>(obj)->ModulTyp == "form"))
            found = obj;
          break;
        case ObjKind::TypeLib:
          if (mode == accessmode::Read) found = obj;
          break;
        default:
          break;
      }
    });
  });
  Timer_Stop(gTimerObjektAusName);
  return found;
}

clsCodeObject* Get_Typ_AusName(const clsCodeObject* obj, std::string_view typeWord) {
  clsCodeObject* found = nullptr;
  Timed(gTimerTypAusName, [&] {
    Trap("modMain: Get_Typ_AusName", [&] {
      const clsModul* scope = nullptr;
      if (obj) {
        switch (obj->Kind()) {
          case ObjKind::Modul: scope = static_cast<const clsModul*>(obj); break;
          case ObjKind::Variable:
          case ObjKind::Prozedur:
          case ObjKind::Type:
          case ObjKind::Enum: scope = obj->Modul(); break;
          default: break;
        }
      }
      if (scope) found = scope->Get_Typ_AusNameM(obj, typeWord);
      if (found) return;
      const clsSpaceName* entry = gNameSpace.Entry(LastPart(typeWord));
      if (!entry) return;
      entry->Objects.ForEach([&](clsCodeObject* o) {
        if (found || !o) return;
        switch (o->Kind()) {
          case ObjKind::Type:
          case ObjKind::Enum:
          case ObjKind::TypeLib: found = o; break;
          case ObjKind::Modul:
            if (IsClassLike(static_cast<clsModul*>(o))) found = o;
            break;
          default: break;
        }
      });
    });
  });
  return found;
}

clsCodeObject* Get_Child(clsCodeObject* parent, std::string_view name, long mode) {
  clsCodeObject* found = nullptr;
  Timer_Start(gTimerChild);
  Trap("modMain: Get_Child", [&] {
    if (!parent) return;
    // The object that stands for the parent's type.
    clsCodeObject* t = nullptr;
    switch (parent->Kind()) {
      case ObjKind::Variable:
      case ObjKind::Prozedur:
        t = Get_Typ_AusName(parent->Modul(), parent->DatenTyp());
        break;
      case ObjKind::Modul:
        t = parent;
        break;
      case ObjKind::Control: {
        if (!gProjekt) break;
        const std::string c(LastPart(parent->DatenTyp()));
        if (clsModul* uc = gProjekt->UserControls()->Find(c)) {
          t = uc;
          break;
        }
        // A class of a component library: the last one of that name wins.
        for (clsCodeObject* o : gProjekt->myProjectObjects()->Values()) {
          if (!o || o->Kind() != ObjKind::TypeLib) continue;
          static_cast<clsTypeLib*>(o)->myCoClasses()->ForEach([&](clsModul* cls) {
            if (cls && cls->MyName() == c) t = cls;
          });
        }
        break;
      }
      default:
        break;
    }
    if (!t) return;
    switch (t->Kind()) {
      case ObjKind::Type:
      case ObjKind::Enum:
        found = t->MyVars()->Find(name);
        break;
      case ObjKind::Modul:
        found = static_cast<clsModul*>(t)->Get_Object_Aus_NameM(name, mode);
        break;
      default:
        break;
    }
  });
  Timer_Stop(gTimerChild);
  return found;
}

MayBeScope MayBeScopeOn(const clsCodeObject* obj) {
  if (!obj) return MayBeScope::Any;
  switch (obj->Kind()) {
    // A module named in front of the ".": its members are its own and VB's
    // (a form's Left, hWnd, Show). A control is an object of the class its
    // form names, as a variable declared As that class is.
    case ObjKind::Modul:
    case ObjKind::Control:
      return MayBeScope::None;
    case ObjKind::Variable:
    case ObjKind::Prozedur: {
      // VB.Form and Form alike: the last part decides.
      const std::string_view t = LastPart(obj->DatenTyp());
      if (t.empty() || t == "variant" || t == "object") return MayBeScope::Any;
      if (t == "form" || t == "mdiform" || t == "control") return MayBeScope::FormOrControl;
      return MayBeScope::None;
    }
    default:
      return MayBeScope::Any;
  }
}

bool IsNumericWord(std::string_view w) {
  if (w.empty()) return false;
  if (w[0] == '&') {
    if (w.size() < 3) return false;
    const char kind = w[1];
    if (kind != 'h' && kind != 'o') return false;
    std::size_t end = w.size();
    if (w[end - 1] == '&') --end;  // a Long suffix written with the literal
    if (end <= 2) return false;
    for (std::size_t i = 2; i < end; ++i) {
      const char c = w[i];
      const bool ok = kind == 'h' ? ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) : (c >= '0' && c <= '7');
      if (!ok) return false;
    }
    return true;
  }
  std::size_t i = 0;
  bool digits = false, point = false;
  for (; i < w.size(); ++i) {
    const char c = w[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i == w.size()) return true;
  if (w[i] != 'e' && w[i] != 'd') return false;
  ++i;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
  if (i == w.size()) return false;
  for (; i < w.size(); ++i)
    if (w[i] < '0' || w[i] > '9') return false;
  return true;
}
