#pragma once
// The colour points on screen: the buttons of the two toolbars above the
// dependency trees ("CallsReally" and "CallsMaybe" of ToolbarCalls,
// "CalledByReally" and "CalledByMaybe" of ToolbarCalledBy) as the
// ButtonStates the headless rules write into.
#include "views/trees/color_points.h"

class KeyedToolBar;

class ToolbarColorPoints : public ButtonStates {
 public:
  ToolbarColorPoints(KeyedToolBar& calls, KeyedToolBar& calledBy) : calls_(calls), calledBy_(calledBy) {}
  // A key that neither toolbar holds is a failure (error 35601, element
  // not found) for the caller's trap.
  void SetButtonEnabled(const std::string& key, bool enabled) override;

 private:
  KeyedToolBar& calls_;
  KeyedToolBar& calledBy_;
};
