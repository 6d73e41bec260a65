#include "core/outside.h"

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

using Clock = std::chrono::steady_clock;
Clock::time_point gLastYield{};

}  // namespace

Interfaces Headless() {
  return {&gErrors, &gPrompts, &gWindows, &gCursor, &gTree, &gGraph, &gProgress, &gWindow, &DiskReports()};
}

Interfaces& Current() {
  static Interfaces current = Headless();
  return current;
}

void Install(const Interfaces& set) {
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

void Reset() { Current() = Headless(); }

void YieldThrottled() {
  const auto now = Clock::now();
  if (now - gLastYield < std::chrono::milliseconds(YieldIntervalMs)) return;
  gLastYield = now;
  Current().windows->ProcessEvents();
}

void YieldNow() {
  gLastYield = Clock::now();
  Current().windows->ProcessEvents();
}

}  // namespace outside
