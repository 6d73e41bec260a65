#pragma once
// clsCall: one call or use record, from a caller to a target. The same
// record stands in the target's incoming collection and in the caller's
// outgoing collection under one key, its running number as digits. The
// project owns every record; the collections hold plain pointers.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/codeobject.h"

// Number of live call records (the statistics box shows it).
extern long gInstancesCall;
// The last record number given out; never reset while the program runs,
// so record numbers and keys never repeat.
extern long gLastCallNr;

// Record kinds.
namespace calltype {
inline constexpr long Really = 1;  // the target was resolved exactly
inline constexpr long MayBe = -1;  // a member matched by name only
inline constexpr long Use = 2;     // a type named after "as"
}  // namespace calltype

class clsCall {
 public:
  // Numbers the record (gLastCallNr + 1) and lets the window system breathe.
  clsCall();
  ~clsCall();
  clsCall(const clsCall&) = delete;
  clsCall& operator=(const clsCall&) = delete;

  // The target: procedure, variable, control, module, type, enumeration or
  // library.
  clsCodeObject* Parent() const { return parent_; }
  void SetParent(clsCodeObject* p) { parent_ = p; }
  // The module whose declarations section holds the reference, or null.
  clsModul* CallModule() const { return callModule_; }
  void SetCallModule(clsModul* m) { callModule_ = m; }
  // The procedure that holds the reference, or null.
  clsProzedur* CallProcedure() const { return callProcedure_; }
  void SetCallProcedure(clsProzedur* p) { callProcedure_ = p; }
  // 1-based position of the reference in the caller's module text.
  long CallPos() const { return callPos_; }
  void SetCallPos(long p) { callPos_ = static_cast<std::int32_t>(p); }
  // calltype::Really, MayBe or Use.
  long CallType() const { return callType_; }
  void SetCallType(long t) { callType_ = static_cast<std::int8_t>(t); }
  long CallNr() const { return callNr_; }
  // The key in every collection: the number as digits ("17").
  std::string_view Key() const { return std::string_view(key_, keyLen_); }
  // Read by the call graph and the type's code view; nothing sets it yet.
  clsCodeObject* UsedByType() const { return usedByType_; }
  void SetUsedByType(clsCodeObject* t) { usedByType_ = t; }

  // Constructors: set the target, position and kind, and file the record
  // in the target's CalledByAll and (when there is a caller) in the
  // caller's CallsAll, or for CallCreateVarInDecl in the calling module's
  // CallsInDeclarations. Failures are reported; a failed filing at one end
  // leaves the record at the other end only.
  void CallCreateProc(clsProzedur* target, clsProzedur* caller, long callType, long callPos);
  void CallCreateVar(clsVariable* target, clsProzedur* caller, long callType, long callPos);
  void CallCreateControl(clsControl* target, clsProzedur* caller, long callType, long callPos);
  void CallCreateModule(clsModul* target, clsProzedur* caller, long callType, long callPos);
  void CallCreateVarInDecl(clsVariable* target, clsModul* caller, long callType, long callPos);
  // Any target that carries CalledByAll; the caller may be null.
  void CallCreate(clsCodeObject* target, clsProzedur* caller, long callType, long callPos);

 private:
  clsCodeObject* parent_ = nullptr;
  clsModul* callModule_ = nullptr;
  clsProzedur* callProcedure_ = nullptr;
  clsCodeObject* usedByType_ = nullptr;
  long callNr_ = 0;
  // A record is 64 bytes: the position as the tokens hold it (32 bits),
  // the kind in one byte, and the key's digits in the record itself (no
  // string of its own; 18 digits outnumber any count of records made).
  std::int32_t callPos_ = 0;
  std::int8_t callType_ = 0;
  unsigned char keyLen_ = 0;
  char key_[18] = {};
};
static_assert(sizeof(void*) != 8 || sizeof(clsCall) == 64);

// The key of a record number: its decimal digits without sign or blanks.
std::string CallKey(long callNr);

// Takes rec out of the outgoing collection at its caller's end: the calling
// procedure's CallsAll (UsesAll for a use record), else the calling
// module's CallsInDeclarations (UsesAll for a use record). Only when the
// entry there is this record.
void UnlinkAtCaller(const clsCall* rec);
// Takes rec out of the incoming collection at its target: CalledByAll
// (UsedByAll for a use record), only when the entry there is this record.
void UnlinkAtTarget(const clsCall* rec);
// The module of the caller: the calling procedure's module, else the
// calling module; null when the record has neither.
clsModul* CallerModule(const clsCall* rec);
