#pragma once
// FlagScope: sets a Boolean for the length of a scope and clears it when
// the scope ends, whatever happened inside (an early return, an
// exception). For the guards against re-entry of the window's handlers.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};
