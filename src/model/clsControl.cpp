#include "model/clsControl.h"

#include "core/clsModul.h"
#include "core/errors.h"
#include "core/outside.h"
#include "model/clsCall.h"
#include "model/namespaces.h"

clsControl::clsControl() : clsCodeObject(ObjKind::Control) {}
clsControl::~clsControl() = default;

bool clsControl::Is_CalledBy(int callType) {
  bool answer = false;
  Trap("clsControl: Is_CalledBy", [&] {
    calledByAll_.ForEach([&](clsCall* r) {
      if (r && r->CallType() == callType) answer = true;
    });
  });
  return answer;
}

void clsControl::DestroyMe() {
  // The callers keep their records to the control.
  calledByAll_.Clear();
  if (graphObj_) {
    outside::Current().graph->RemoveBox(CodePath());
    graphObj_ = nullptr;
  }
  // Name resolution must not reach a control that is gone.
  RemoveFrom_NameSpace(this);
  if (modul_) modul_->RemoveFrom_PrivNameSpace(this);
}
