#pragma once
// clsControl: one control of a form or user control, read from the form
// text, or the implicit UserControl object of a user-control module. Its
// names and code path are stored as the reader gives them. Controls are not
// counted and have no outgoing calls, variables or dead mark.
#include <string>

#include "core/codeobject.h"
#include "core/collection.h"

class clsControl : public clsCodeObject {
 public:
  clsControl();
  ~clsControl() override;

  // Nothing to prepare; the module reader calls it for the implicit object.
  void Initialisieren() {}

  clsModul* Modul() const override { return modul_; }
  void SetModul(clsModul* m) {
    modul_ = m;
    ++gNameGeneration;
  }
  void SetMyNameOrg(const std::string& nameOrg) { SetNameOnly(nameOrg); }
  void SetCodePathOrg(const std::string& codePathOrg) { SetPathOnly(codePathOrg); }
  // Both names at once: "Text1" and "Form1.Text1".
  void SetNames(const std::string& nameOrg, const std::string& codePathOrg) {
    clsCodeObject::SetNames(nameOrg, codePathOrg);
  }

  // References to the control (kinds 1 and -1).
  CallCollection* CalledByAll() override { return &calledByAll_; }
  // Created empty; nothing fills it.
  clsCollection<clsControl>* MyControls() { return &myControls_; }

  // Always "control".
  std::string GetImageKey() const override { return "control"; }
  bool Is_CalledBy(int callType) override;

  // Empties CalledByAll (the callers keep their records), leaves the graph,
  // the global name space and its module's private name space. Idempotent.
  void DestroyMe() override;

 private:
  clsModul* modul_ = nullptr;
  CallCollection calledByAll_;
  clsCollection<clsControl> myControls_;
};
