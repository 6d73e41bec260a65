#pragma once
// The call analysis: name resolution, type-use records and the free helpers
// that the module's analysis (clsModul: Analyse_Calls and its steps) uses.
//
// Access modes tell how a name is used; they decide which procedures a name
// can denote:
//   0 call  the name is called as a statement    "sub", "function"
//   1 read  its value is used                     "function", "property get"
//   2 let   it is assigned with "="               "property let"
//   3 set   it is assigned in a Set statement     "property set"
// Variables and controls fit every mode.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/arena.h"
#include "core/codeobject.h"

class clsCall;

namespace accessmode {
inline constexpr long Call = 0;
inline constexpr long Read = 1;
inline constexpr long Let = 2;
inline constexpr long Set = 3;
}  // namespace accessmode

// True when a procedure of this kind ("sub", "function", "property get",
// "property let", "property set") fits the access mode.
bool FitsAccess(const std::string& prozedurTyp, long mode);

// A name as seen from a procedure's body or a module's declarations
// (context: the procedure, or the module): the scope module's own objects
// first (Get_Object_Aus_NameM), then the global name space, where only
// public variables (not for a call), procedures of standard modules (by
// the mode, properties included), and modules and libraries (read; a form
// also in a Set statement, Set Form1 = Nothing)
// are found by their bare name. Null when nothing qualifies.
clsCodeObject* Get_Objekt_AusName(clsCodeObject* context, std::string_view name, long mode);

// The object a type word names: a type or enumeration of the module that
// obj belongs to (the whole word), else the first type, enumeration,
// library, class, form or user control of the global name space filed under
// the word's last "."-part. Null when none.
clsCodeObject* Get_Typ_AusName(const clsCodeObject* obj, std::string_view typeWord);

// The member name on parent (the object in front of a "."): an element of
// the parent's type or enumeration, or what the module that the parent
// stands for (itself, its declared type, the user control of a control)
// finds for the name and mode. Null when none.
clsCodeObject* Get_Child(clsCodeObject* parent, std::string_view name, long mode);

// Which objects a member may belong to that was not found on the object in
// front of its "." (declared in core/clsModul.h):
//   None           the object's type is known (VB binds its members early):
//                  a member it does not declare is no member of any other
//                  object, so there are no may-be calls
//   FormOrControl  a generic Form, MDIForm or Control: any form's or user
//                  control's member, or a control; never an element of a
//                  user-defined type, nor a member of a class
//   Any            unknown (Object, Variant, no type, nothing found): any
//                  object's member or a type's element
enum class MayBeScope : char { None, FormOrControl, Any };

// The scope of the may-be calls of a member not found on obj. A module
// named in front of the "." (Form1.hWnd: one of VB's own members of a
// form), a control (of the class its form names: VB.TextBox, a component's
// MSComctlLib.TreeView, a user control of the project MyApp.ucGrid), and a
// variable or procedure of a declared type other than Object, Variant and
// the generic Form, MDIForm and Control (VB.Form alike) are known; the type
// need not be loaded here (a class module or user control that is not
// loaded, a library's class). Anything else (no object) is Any.
MayBeScope MayBeScopeOn(const clsCodeObject* obj);

// Type-use records (kind calltype::Use): numbered, filed in the target's
// UsedByAll and, when there is a calling procedure, in its UsesAll. A use
// from a declarations section has no calling procedure; its caller sets the
// module. Each answers the new record (null when it could not be made).
clsCall* CallUseCreateClass(clsModul* target, clsProzedur* caller, long callType, long callPos);
clsCall* CallUseCreateLib(clsTypeLib* target, clsProzedur* caller, long callType, long callPos);
clsCall* CallUseCreateType(clsType* target, clsProzedur* caller, long callType, long callPos);
clsCall* CallUseCreateEnum(clsEnum* target, clsProzedur* caller, long callType, long callPos);
// The one of the four that fits the class of target; null (and no record)
// for any other object.
clsCall* CallUseCreateFor(clsCodeObject* target, clsProzedur* caller, long callType, long callPos);

// One record the scan of a procedure found to make (clsModul::
// ScanCallsAhead): a use of the target at pos (Really: checked against the
// procedure's header as the walk checks it), a type or enumeration use, or
// may-be calls of a member name in an access mode, among the candidates of
// a scope.
struct CallStep {
  enum Kind : char { Really, EnumUse, TypeUse, MayBe };
  clsCodeObject* target = nullptr;
  std::int32_t pos = 0;
  // MayBe: the member name, wordLength characters of the module's ModulText
  // from wordAt (0-based)
  std::int32_t wordAt = 0, wordLength = 0;
  Kind kind = Really;
  char mode = 0;
  MayBeScope scope = MayBeScope::Any;  // MayBe: which candidates
};
struct CallScan {
  struct Proc {
    clsProzedur* proc = nullptr;
    std::size_t first = 0, count = 0;  // its steps in `steps`
  };
  std::vector<Proc> procs;
  // Filled on a helper thread and freed on another: whole pages that go
  // back to the system (see arena::PageAllocator).
  std::vector<CallStep, arena::PageAllocator<CallStep>> steps;
};

// True when the word reads as a numeric literal: digits with at most one
// decimal point and an optional exponent, or a "&h" / "&o" literal.
bool IsNumericWord(std::string_view word);
