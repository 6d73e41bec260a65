#include "views/trees/color_points.h"

#include "core/clsModul.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "model/clsProzedur.h"
#include "model/clsTypeLib.h"
#include "model/clsVariable.h"
#include "views/trees/properties.h"

namespace cp = colorpoint;

namespace {

// How a step writes its button: from the test's answer, only when the test
// holds, or off.
enum class Rule { SetTo, EnableIf, Off };
// Which of the object's questions the step asks.
enum class Test { None, CalledBy, Calls, Uses };

struct Step {
  const char* button;
  Rule rule;
  Test test = Test::None;
  int kind = 0;
};

// The rules by class, each in the order its steps run.
const Step kProzedur[] = {
    {cp::CalledByMaybe, Rule::EnableIf, Test::CalledBy, -1},
    {cp::CallsMaybe, Rule::EnableIf, Test::Calls, -1},
    {cp::CalledByReally, Rule::EnableIf, Test::CalledBy, 1},
    {cp::CallsReally, Rule::EnableIf, Test::Calls, 1},
    {cp::CallsReally, Rule::EnableIf, Test::Calls, 2},
};
// A module variable and a control alike.
const Step kCalledOnly[] = {
    {cp::CalledByMaybe, Rule::SetTo, Test::CalledBy, -1},
    {cp::CallsMaybe, Rule::Off},
    {cp::CalledByReally, Rule::SetTo, Test::CalledBy, 1},
    {cp::CallsReally, Rule::Off},
};
const Step kType[] = {
    {cp::CalledByMaybe, Rule::SetTo, Test::CalledBy, -1},
    {cp::CalledByReally, Rule::SetTo, Test::CalledBy, 1},
    {cp::CallsMaybe, Rule::Off},
    {cp::CallsReally, Rule::SetTo, Test::Uses, 2},
};
const Step kEnum[] = {
    {cp::CallsReally, Rule::Off},
    {cp::CallsMaybe, Rule::Off},
    {cp::CalledByMaybe, Rule::Off},
    {cp::CalledByReally, Rule::SetTo, Test::CalledBy, 1},
};

bool Ask(clsCodeObject& obj, Test test, int kind) {
  switch (test) {
    case Test::CalledBy: return obj.Is_CalledBy(kind);
    case Test::Calls: return obj.Is_Calls(kind);
    case Test::Uses: return obj.Is_Uses(kind);
    case Test::None: break;
  }
  return false;
}

template <std::size_t N>
void RunSteps(const Step (&steps)[N], clsCodeObject& obj, ButtonStates& buttons, const std::string& trace) {
  for (const Step& s : steps) {
    Trap(trace, [&] {
      switch (s.rule) {
        case Rule::Off: buttons.SetButtonEnabled(s.button, false); break;
        case Rule::SetTo: buttons.SetButtonEnabled(s.button, Ask(obj, s.test, s.kind)); break;
        case Rule::EnableIf:
          if (Ask(obj, s.test, s.kind)) buttons.SetButtonEnabled(s.button, true);
          break;
      }
    });
  }
}

// The module rule: what the module's procedures have, scanned until all
// four kinds are found.
void ModuleRule(clsModul& m, ButtonStates& buttons) {
  const std::string trace = "clsModulAnzeige: Activate_Dependencies_ColorPoints";
  bool calledByMaybe = false, callsMaybe = false, calledByReally = false, callsReally = false;
  Trap(trace, [&] {
    for (clsProzedur* p : m.MyProcs()->Values()) {
      if (!p) continue;
      calledByMaybe = calledByMaybe || p->Is_CalledBy(-1);
      callsMaybe = callsMaybe || p->Is_Calls(-1);
      calledByReally = calledByReally || p->Is_CalledBy(1);
      callsReally = callsReally || p->Is_Calls(1);
      if (calledByMaybe && callsMaybe && calledByReally && callsReally) break;
    }
  });
  Trap(trace, [&] { buttons.SetButtonEnabled(cp::CalledByMaybe, calledByMaybe); });
  Trap(trace, [&] { buttons.SetButtonEnabled(cp::CallsMaybe, callsMaybe); });
  Trap(trace, [&] { buttons.SetButtonEnabled(cp::CalledByReally, calledByReally); });
  Trap(trace, [&] { buttons.SetButtonEnabled(cp::CallsReally, callsReally); });
}

}  // namespace

void Disable_ColorPoints(ButtonStates& buttons) {
  for (const char* key : {cp::CalledByMaybe, cp::CallsMaybe, cp::CalledByReally, cp::CallsReally})
    buttons.SetButtonEnabled(key, false);
}

void Activate_Dependencies_ColorPoints(clsCodeObject& obj, ButtonStates& buttons, PropertyGrid* grid,
                                       const clsText* texts) {
  const std::string trace = std::string(obj.ClassName()) + ": Activate_Dependencies_ColorPoints";
  switch (obj.Kind()) {
    case ObjKind::Prozedur:
      RunSteps(kProzedur, obj, buttons, trace);
      break;
    case ObjKind::Variable:
      if (!static_cast<clsVariable&>(obj).Prozedur()) RunSteps(kCalledOnly, obj, buttons, trace);
      break;
    case ObjKind::Control:
      RunSteps(kCalledOnly, obj, buttons, trace);
      break;
    case ObjKind::Type:
      RunSteps(kType, obj, buttons, trace);
      break;
    case ObjKind::Enum:
      RunSteps(kEnum, obj, buttons, trace);
      break;
    case ObjKind::Modul:
      ModuleRule(static_cast<clsModul&>(obj), buttons);
      break;
    case ObjKind::TypeLib:
      Trap("clsTypeLib: Activate_Dependencies_ColorPoints", [&] {
        for (clsModul* m : static_cast<clsTypeLib&>(obj).myCoClasses()->Values()) {
          if (!m) continue;
          ModuleRule(*m, buttons);
          if (grid) Anzeigen_Eigenschaften(*m, *grid, texts ? *texts : gText);
        }
      });
      break;
  }
}
