/*
 * Creates and unlinks call records. The constructor gives each record the next running number and
 * keeps the number's decimal digits inside the record as its key. The CallCreate… methods set the
 * target, position and kind, then file the record under that key in the target's incoming
 * collection and, when there is a caller, in the caller's outgoing one. Each filing step runs in
 * its own Trap, so a failed step does not stop the later ones. UnlinkAtCaller and UnlinkAtTarget
 * take a record out at one end, choosing the Use collections for use records.
 */
#include "model/clsCall.h"

#include <charconv>

#include "core/clsModul.h"
#include "core/errors.h"
#include "core/outside.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsVariable.h"

long gInstancesCall = 0;
long gLastCallNr = 0;

// The sign is dropped, so CallKey(-17) and CallKey(17) both give "17".
std::string CallKey(long callNr) { return std::to_string(callNr < 0 ? -callNr : callNr); }

clsCall::clsCall() {
  ++gLastCallNr;
  ++gInstancesCall;
  callNr_ = gLastCallNr;
  // The digits of a positive number, as CallKey writes them.
  const auto done = std::to_chars(key_, key_ + sizeof key_, callNr_ < 0 ? -callNr_ : callNr_);
  // to_chars fails only when the digits need more than the 18 chars of key_.
  if (done.ec != std::errc()) {
    // The instance count is taken back before the error is reported, since no record will stand.
    --gInstancesCall;  // no record is made
    Raise(vberr::Overflow, "Overflow");
  }
  keyLen_ = static_cast<unsigned char>(done.ptr - key_);
  // Runs once per record, so a long analysis that makes many records still lets the window system
  // run.
  outside::YieldThrottled();
}

clsCall::~clsCall() { --gInstancesCall; }

namespace {

[[noreturn]] void NoObject() { Raise(vberr::ObjectMissing, "Object variable or With block variable not set"); }

CallCollection* Incoming(clsCodeObject* target, long callType) {
  if (!target) NoObject();
  // The creators pass calltype::Really here, so they always file the record in CalledByAll,
  // whatever its own kind.
  CallCollection* c = callType == calltype::Use ? target->UsedByAll() : target->CalledByAll();
  if (!c) NoObject();
  return c;
}

}  // namespace

void clsCall::CallCreateProc(clsProzedur* target, clsProzedur* caller, long callType, long callPos) {
  const char* trace = "clsCall: CallCreateProc";
  Trap(trace, [&] {
    parent_ = target;
    callProcedure_ = caller;
    SetCallPos(callPos);
    SetCallType(callType);
  });
  // A null target makes NoObject report in this Trap; the caller's filing below still runs.
  Trap(trace, [&] { Incoming(target, calltype::Really)->Add(Key(), this); });
  // A procedure call always has a caller: a missing one is reported.
  Trap(trace, [&] {
    if (!caller) NoObject();
    caller->CallsAll()->Add(Key(), this);
  });
}

namespace {

// The common shape of the constructors whose caller may be missing.
template <class Target>
void CreateWithOptionalCaller(clsCall* rec, const char* trace, Target* target, clsProzedur* caller,
                              long callType, long callPos) {
  Trap(trace, [&] {
    rec->SetParent(target);
    rec->SetCallPos(callPos);
    rec->SetCallType(callType);
  });
  Trap(trace, [&] { Incoming(target, calltype::Really)->Add(rec->Key(), rec); });
  // Without a caller the record stands only at its target, and CallProcedure stays null.
  if (caller) {
    Trap(trace, [&] {
      rec->SetCallProcedure(caller);
      caller->CallsAll()->Add(rec->Key(), rec);
    });
  }
}

}  // namespace

void clsCall::CallCreateVar(clsVariable* target, clsProzedur* caller, long callType, long callPos) {
  CreateWithOptionalCaller(this, "clsCall: CallCreateVar", target, caller, callType, callPos);
}

void clsCall::CallCreateControl(clsControl* target, clsProzedur* caller, long callType, long callPos) {
  CreateWithOptionalCaller(this, "clsCall: CallCreateControl", target, caller, callType, callPos);
}

void clsCall::CallCreateModule(clsModul* target, clsProzedur* caller, long callType, long callPos) {
  CreateWithOptionalCaller(this, "clsCall: CallCreateModul", target, caller, callType, callPos);
}

void clsCall::CallCreate(clsCodeObject* target, clsProzedur* caller, long callType, long callPos) {
  CreateWithOptionalCaller(this, "clsCall: CallCreate", target, caller, callType, callPos);
}

void clsCall::CallCreateVarInDecl(clsVariable* target, clsModul* caller, long callType, long callPos) {
  const char* trace = "clsCall: CallCreateVarInDecl";
  Trap(trace, [&] {
    parent_ = target;
    SetCallPos(callPos);
    SetCallType(callType);
  });
  Trap(trace, [&] { Incoming(target, calltype::Really)->Add(Key(), this); });
  // A declaration-section reference is filed at the module, not at a procedure.
  if (caller) {
    Trap(trace, [&] {
      callModule_ = caller;
      caller->CallsInDeclarations()->Add(Key(), this);
    });
  }
}

namespace {

void RemoveRecord(CallCollection* coll, const clsCall* rec) {
  // A different record under the same key is left in place.
  if (coll && coll->Find(rec->Key()) == rec) coll->Remove(rec->Key());
}

}  // namespace

void UnlinkAtCaller(const clsCall* rec) {
  if (!rec) return;
  const bool use = rec->CallType() == calltype::Use;
  if (clsProzedur* p = rec->CallProcedure()) {
    RemoveRecord(use ? p->UsesAll() : p->CallsAll(), rec);
  } else if (clsModul* m = rec->CallModule()) {
    RemoveRecord(use ? m->UsesAll() : m->CallsInDeclarations(), rec);
  }
}

void UnlinkAtTarget(const clsCall* rec) {
  if (!rec || !rec->Parent()) return;
  clsCodeObject* t = rec->Parent();
  RemoveRecord(rec->CallType() == calltype::Use ? t->UsedByAll() : t->CalledByAll(), rec);
}

clsModul* CallerModule(const clsCall* rec) {
  if (!rec) return nullptr;
  // The calling procedure's module wins; CallModule is read only when there is no procedure.
  if (rec->CallProcedure()) return rec->CallProcedure()->Modul();
  return rec->CallModule();
}
