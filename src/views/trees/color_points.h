#pragma once
// The colour points: the two buttons above each dependency tree that switch
// it between real and maybe calls ("CallsReally" and "CallsMaybe" above the
// callees, "CalledByReally" and "CalledByMaybe" above the callers). A
// kind's button is enabled exactly when its tree, filled with that kind for
// what the panes show, is not empty; which kinds those are is worked out
// by trying the listings (views/code/dep_panes.h, ListedKinds). The window
// applies the states through the ButtonStates it hands in.
#include <string>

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

// Which kinds the two dependency trees list something for.
struct PaneKinds {
  bool CalledByMaybe = false;
  bool CallsMaybe = false;
  bool CalledByReally = false;
  bool CallsReally = false;
  bool operator==(const PaneKinds&) const = default;
};

// The four buttons, in the order "CalledByMaybe", "CallsMaybe",
// "CalledByReally", "CallsReally", each enabled when its kind lists
// something. A button that cannot be set is reported (trace "frmMain:
// Activate_Dependencies_ColorPoints") and the others are still set.
void SetColorPoints(ButtonStates& buttons, const PaneKinds& kinds);
// All four disabled (nothing listed).
inline void Disable_ColorPoints(ButtonStates& buttons) { SetColorPoints(buttons, PaneKinds{}); }
