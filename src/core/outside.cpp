/*
 * Supplies the headless outside interfaces and holds the installed set in a function-local static,
 * so Current never answers an unset table. Install fills each null member from Headless, and
 * Scoped saves and restores the whole set. The yield functions reach the window system through
 * Current().windows, rate-limited by a replaceable millisecond clock and the time of the last
 * yield.
 */
#include "core/outside.h"

#include <time.h>

#include <chrono>
#include <cstdio>

#include "core/report_file.h"

bool gAbbruch = false;

namespace outside {
namespace {

struct HeadlessErrors final : ErrorSink {
  void ShowError(const ErrorReport& r) override {
    std::fprintf(stderr, "%s\n", r.message.c_str());
  }
  void Log(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};
struct HeadlessPrompts final : Prompts {
  // It answers no to every question, so a headless load never sets gAbbruch through the
  // cannot-open prompt of Read_MyCodeName.
  bool AskYesNo(const std::string&) override { return false; }
  void Message(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  void Beep() override {}
};
struct HeadlessWindows final : WindowSystem {
  void ProcessEvents() override {}
};
struct HeadlessCursor final : BusyCursor {
  void SetBusy(bool) override {}
};
struct HeadlessTree final : TreeSink {
  bool Exists(const std::string&) override { return false; }
  void SetImage(const std::string&, const std::string&) override {}
  void SetForeColor(const std::string&, long) override {}
  void SetBackColor(const std::string&, long) override {}
  void Remove(const std::string&) override {}
};
struct HeadlessGraph final : GraphSink {
  void RemoveBox(const std::string&) override {}
};
struct HeadlessProgress final : Progress {
  void SetMax(long) override {}
  void SetValue(long) override {}
  void SetText(const std::string&) override {}
};

HeadlessErrors gErrors;
HeadlessPrompts gPrompts;
HeadlessWindows gWindows;
HeadlessCursor gCursor;
HeadlessTree gTree;
HeadlessGraph gGraph;
HeadlessProgress gProgress;
MainWindow gWindow;  // the base class does nothing

// The throttle reads the coarse monotonic clock: a few nanoseconds a read
// (no hardware clock is asked, which in a virtual machine costs ten times
// that), with a resolution of a few milliseconds, well below the interval.
long long NowMs() {
#ifdef CLOCK_MONOTONIC_COARSE
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
#else
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
#endif
}
long long gLastYield = 0;
YieldClock gYieldClock = NowMs;

}  // namespace

Interfaces Headless() {
  return {&gErrors, &gPrompts, &gWindows, &gCursor, &gTree, &gGraph, &gProgress, &gWindow, &DiskReports()};
}

Interfaces& Current() {
  // The static is initialised on the first call, so even an early caller finds the headless
  // defaults rather than null pointers.
  static Interfaces current = Headless();
  return current;
}

void Install(const Interfaces& set) {
  // Each call to Headless points to the same file-level objects, so falling back shares them.
  Interfaces d = Headless();
  Interfaces& c = Current();
  c.errors = set.errors ? set.errors : d.errors;
  c.prompts = set.prompts ? set.prompts : d.prompts;
  c.windows = set.windows ? set.windows : d.windows;
  c.cursor = set.cursor ? set.cursor : d.cursor;
  c.tree = set.tree ? set.tree : d.tree;
  c.graph = set.graph ? set.graph : d.graph;
  c.progress = set.progress ? set.progress : d.progress;
  c.window = set.window ? set.window : d.window;
  c.reports = set.reports ? set.reports : d.reports;
}

// Unlike Install, this replaces every member, including the ones that were set.
void Reset() { Current() = Headless(); }

void SetYieldClock(YieldClock clock) { gYieldClock = clock ? clock : NowMs; }

void YieldThrottled() {
  const long long now = gYieldClock();
  // gLastYield starts at 0. For example, with the last yield at 100 ms, a call at 125 returns at
  // once, while a call at 130 processes events.
  if (now - gLastYield < YieldIntervalMs) return;
  gLastYield = now;
  Current().windows->ProcessEvents();
}

void YieldNow() {
  // Recording the time here makes the next YieldThrottled wait a full interval after this forced
  // yield.
  gLastYield = gYieldClock();
  Current().windows->ProcessEvents();
}

}  // namespace outside
