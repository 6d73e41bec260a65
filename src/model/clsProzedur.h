#pragma once
// clsProzedur: one procedure of a module: a Sub, a Function, a Property
// Get / Let / Set, a procedure read from a Declare statement or an Event
// declaration. Its name, code path and image key follow from its written
// name, its kind and its module.
#include <string>

#include "core/codeobject.h"
#include "core/collection.h"

// Number of live procedure objects (the statistics box shows it).
extern long gInstancesProzedur;

class clsProzedur : public clsCodeObject {
 public:
  // Creates the four collections empty and lets the window system breathe.
  clsProzedur();
  ~clsProzedur() override;

  clsModul* Modul() const override { return modul_; }
  void SetModul(clsModul* m);
  // The name as written; MyName is its lower-case form.
  void SetMyNameOrg(const std::string& nameOrg) { SetNameOnly(nameOrg); }
  // "sub", "function", "property get", "property let" or "property set";
  // an Event declaration is "sub".
  const std::string& ProzedurTyp() const { return prozedurTyp_; }
  void SetProzedurTyp(const std::string& t);
  bool IsProperty() const;

  // Token numbers of the header's first and the procedure's last token.
  long DeclareStartTNr() const { return declareStartTNr_; }
  void SetDeclareStartTNr(long n) { declareStartTNr_ = n; }
  long DeclareEndTNr() const { return declareEndTNr_; }
  void SetDeclareEndTNr(long n) { declareEndTNr_ = n; }
  // Positions of the "(" and ")" of the argument list (0 without one).
  long ArgListStart() const { return argListStart_; }
  void SetArgListStart(long p) { argListStart_ = p; }
  long ArgListEnd() const { return argListEnd_; }
  void SetArgListEnd(long p) { argListEnd_ = p; }
  bool isDeclare() const { return isDeclare_; }
  void SetIsDeclare(bool v) { isDeclare_ = v; }
  // An event handler (Form_Load, Command1_Click, Class_Initialize) or an
  // Event declaration.
  bool IsEvent() const { return isEvent_; }
  void SetIsEvent(bool v) { isEvent_ = v; }
  // A user event: the parsers never set it (an Event declaration is an
  // event, IsEvent, with the picture "event"); the picture "userevent" and
  // the module view of a Declare statement follow it where it is set.
  bool IsUserEvent() const { return isUserEvent_; }
  void SetIsUserEvent(bool v) { isUserEvent_ = v; }
  // The uses of the arguments and locals were searched since the call
  // data were last cleared.
  bool LocalCallsChecked() const { return localCallsChecked_; }
  void SetLocalCallsChecked(bool v) { localCallsChecked_ = v; }

  // Arguments, locals and the return variable, by MyName.
  clsCollection<clsVariable>* MyVars() override { return &myVars_; }
  // Incoming calls (kinds 1 and -1).
  CallCollection* CalledByAll() override { return &calledByAll_; }
  // Outgoing calls and uses (kinds 1 and -1), own locals included.
  CallCollection* CallsAll() override { return &callsAll_; }
  // Type uses made by the procedure (kind 2).
  CallCollection* UsesAll() override { return &usesAll_; }

  // "declare", "userevent", "event", "procedure" or "property"
  // ("DeclareDeath", "UserEventDeath", "ProcedureDeath", "PropertyDeath"
  // when dead); "" for another kind.
  std::string GetImageKey() const override;

  bool Is_CalledBy(int callType) override;
  // Calls (or, for kind 2, uses) of anything but the procedure's own
  // arguments and locals.
  bool Is_Calls(int callType) override;
  long Anz_NotCalled_Vars() override;

  // Records the uses of the arguments and locals inside the procedure's
  // body (once per call analysis) and sets LocalCallsChecked. A name is one
  // of them wherever the call analysis would look up a module-level
  // variable of that name: the procedure's tokens are walked once, by the
  // call analysis's walk (defined with it, in src/analysis).
  void Check_ProcVars_Calls();
  // Images and colours of the arguments' and locals' tree nodes.
  void Tote_Objekte_Markieren();
  // Passes the dead mark on: every procedure this one calls whose callers
  // are all marked gets mark 2, and so on down the calls. Each procedure
  // is walked at most once, so call cycles end.
  void UnTote_Kennzeichnen();

  // The procedure's part in deleting declarations from the code: nothing.
  // The code is never changed (the delete command is left out), so the
  // positions of the module's objects keep matching its text.
  void DeleteMe() {}
  void DestroyMe() override;
  void CleanForRefresh() override;
  void CopyExternCalledBy(const ModulCollection& modules, CallCollection& target) override;

 protected:
  std::string ComputeCodePathOrg() const override;

 private:
  clsModul* modul_ = nullptr;
  std::string prozedurTyp_;
  long declareStartTNr_ = 0, declareEndTNr_ = 0;
  long argListStart_ = 0, argListEnd_ = 0;
  bool isDeclare_ = false, isEvent_ = false, isUserEvent_ = false, localCallsChecked_ = false;
  clsCollection<clsVariable> myVars_;
  CallCollection calledByAll_, callsAll_, usesAll_;
};
