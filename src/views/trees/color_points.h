#pragma once
// The colour points: the two buttons above each dependency tree that switch
// it between real and maybe calls ("CallsReally" and "CallsMaybe" above the
// callees, "CalledByReally" and "CalledByMaybe" above the callers). Which of
// them are enabled for the selected object is decided here; the window
// applies it through the ButtonStates it hands in.
#include <string>

class clsCodeObject;
class clsModul;
class clsText;
struct PropertyGrid;

namespace colorpoint {
inline constexpr const char* CallsReally = "CallsReally";
inline constexpr const char* CallsMaybe = "CallsMaybe";
inline constexpr const char* CalledByReally = "CalledByReally";
inline constexpr const char* CalledByMaybe = "CalledByMaybe";
}  // namespace colorpoint

// What the colour points are written into, button by key.
struct ButtonStates {
  virtual ~ButtonStates() = default;
  virtual void SetButtonEnabled(const std::string& key, bool enabled) = 0;
};

// The four buttons disabled (the selection does this before it asks the
// selected object).
void Disable_ColorPoints(ButtonStates& buttons);

// Sets the buttons for obj, by its class: a procedure only ever enables; a
// module variable, a type, a control and an enumeration set their buttons
// from their callers (and a type's Calls button from its own uses); a local
// or an argument leaves them alone (the selection asks its procedure); a
// module looks at its procedures only. A library runs the module rule for
// each of its classes in turn and writes that class's grid rows into grid
// (when given), so its last class decides.
void Activate_Dependencies_ColorPoints(clsCodeObject& obj, ButtonStates& buttons, PropertyGrid* grid = nullptr,
                                       const clsText* texts = nullptr);
