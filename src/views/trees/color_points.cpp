/*
 * Sets the four colour-point buttons from the pane kinds, each under its own trap, so a key that
 * fails still leaves the other buttons set.
 */
#include "views/trees/color_points.h"

#include "core/errors.h"

void SetColorPoints(ButtonStates& buttons, const PaneKinds& kinds) {
  namespace cp = colorpoint;
  const struct {
    const char* key;
    bool on;
  } steps[] = {{cp::CalledByMaybe, kinds.CalledByMaybe},
               {cp::CallsMaybe, kinds.CallsMaybe},
               {cp::CalledByReally, kinds.CalledByReally},
               {cp::CallsReally, kinds.CallsReally}};
  for (const auto& s : steps)
    Trap("frmMain: Activate_Dependencies_ColorPoints", [&] { buttons.SetButtonEnabled(s.key, s.on); });
}
