#pragma once
// The core's outside interfaces: everything the analyser needs from a window
// system goes through these. The application installs its own at start;
// tests install recording fakes; the headless defaults let the analyser run
// without a window (no-ops, errors to stderr).
#include <memory>
#include <string>
#include <string_view>

namespace outside {

struct ErrorReport {
  std::string trace;        // "clsModul: Analyse_Parsen"
  long number = 0;          // classic run-time number (5, 9, 13, 53, 457, ...)
  std::string description;
  std::string where;        // the module file, line and procedure in hand ("" when none)
  std::string message;      // the composed text the error window shows
};

// Receives every error report. ShowError blocks until the user chose to go
// on (or ends the program). Log takes notices that must never interrupt work.
struct ErrorSink {
  virtual ~ErrorSink() = default;
  virtual void ShowError(const ErrorReport& report) = 0;
  virtual void Log(const std::string& text) = 0;
};

// Questions and message boxes, titled with the application's name.
struct Prompts {
  virtual ~Prompts() = default;
  virtual bool AskYesNo(const std::string& text) = 0;
  virtual void Message(const std::string& text) = 0;
  virtual void Beep() = 0;
};

// Lets the window system breathe during long work. Called through
// YieldThrottled, never directly per token.
struct WindowSystem {
  virtual ~WindowSystem() = default;
  virtual void ProcessEvents() = 0;
};

// Busy cursor: set / reset, idempotent, not a stack.
struct BusyCursor {
  virtual ~BusyCursor() = default;
  virtual void SetBusy(bool busy) = 0;
};

// What the core does to project-tree nodes, by node key.
struct TreeSink {
  virtual ~TreeSink() = default;
  virtual bool Exists(const std::string& key) = 0;
  virtual void SetImage(const std::string& key, const std::string& imageKey) = 0;
  virtual void SetForeColor(const std::string& key, long rgb) = 0;
  virtual void SetBackColor(const std::string& key, long rgb) = 0;
  virtual void Remove(const std::string& key) = 0;
};

// The call graph: a destroyed object's box must go.
struct GraphSink {
  virtual ~GraphSink() = default;
  virtual void RemoveBox(const std::string& codePath) = 0;
  // Starts the graph empty (loading a project): no box, nothing selected.
  virtual void ClearGraph() {}
};

// The progress window of a long operation. Cancel is the global gAbbruch.
struct Progress {
  virtual ~Progress() = default;
  virtual void SetMax(long max) = 0;
  virtual void SetValue(long value) = 0;
  // Advances the bar by one while its value is below its maximum: the
  // window's own stepping, against the maximum the bar has now (a driver
  // that does not set one counts against what the window shows).
  virtual void Step() {}
  virtual void SetText(const std::string& text) = 0;
  // The window's caption, the line saying what is being done, whether the
  // element line (SetText) shows, and the animation above the bar, played
  // only when its file exists.
  virtual void SetCaption(const std::string& text) {}
  virtual void SetInfo(const std::string& text) {}
  virtual void ShowElementLine(bool visible) {}
  // Sizes the animation (twips) and sets it above the right end of the
  // bar: its bottom on the bar's top, its right edge on the bar's right
  // edge (loading, the structure pass and the call analysis 720 x 750, the
  // project-tree build 720 x 720). Without this call it keeps the window's
  // own place.
  virtual void PlaceAnimation(double widthTwips, double heightTwips) {}
  virtual void PlayAnimation() {}
};

// The main window's parts that the project's long operations switch: the
// code view and the commands of the toolbar ("Structure", "Calls",
// "CallsModule") and of the menus (menu name and item index).
struct MainWindow {
  virtual ~MainWindow() = default;
  virtual void SetCodeViewVisible(bool visible) {}
  virtual void ClearCodeView() {}
  virtual void SetToolbarButtonEnabled(const std::string& key, bool enabled) {}
  virtual void SetMenuItemEnabled(const std::string& menu, int index, bool enabled) {}
};

// Where the text reports go. A report is written into a file of its own
// and takes its target's name only when it is complete, so a report that
// fails half way leaves an older file of that name as it was. The default
// writes to disk (report_file.cpp); the fuzz harnesses and tests keep the
// bytes in memory.
struct ReportOut {
  // Dropped without Commit: abandoned, the target stays as it was.
  virtual ~ReportOut() = default;
  // Appends bytes; false (and why) when they could not be written.
  virtual bool Write(std::string_view bytes, std::string& why) = 0;
  // The bytes written become the target; false (and why) when that failed.
  virtual bool Commit(std::string& why) = 0;
};
struct ReportFiles {
  virtual ~ReportFiles() = default;
  // A report for path that starts empty; null (and why) when it cannot be
  // started (a folder that is missing or not writable).
  virtual std::unique_ptr<ReportOut> Create(const std::string& path, std::string& why) = 0;
  // A report for path that starts with what the file there holds; null (and
  // why) when there is no such file or it cannot be read.
  virtual std::unique_ptr<ReportOut> Append(const std::string& path, std::string& why) = 0;
};

struct Interfaces {
  ErrorSink* errors;
  Prompts* prompts;
  WindowSystem* windows;
  BusyCursor* cursor;
  TreeSink* tree;
  GraphSink* graph;
  Progress* progress;
  MainWindow* window = nullptr;
  ReportFiles* reports = nullptr;
};

// The installed interfaces; never null (headless defaults until replaced).
Interfaces& Current();
// The headless defaults.
Interfaces Headless();
// Installs a set; null members fall back to the headless defaults.
void Install(const Interfaces& set);
// Back to the headless defaults.
void Reset();

// Installs a set for a scope and restores the previous one after it.
class Scoped {
 public:
  explicit Scoped(const Interfaces& set) : saved_(Current()) { Install(set); }
  ~Scoped() { Current() = saved_; }
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;
 private:
  Interfaces saved_;
};

// Yields to the window system at most every YieldIntervalMs milliseconds:
// one monotonic clock read per call, cheap enough for inner loops.
inline constexpr long YieldIntervalMs = 30;
void YieldThrottled();
// The clock, in milliseconds, that the yields read (nullptr: the monotonic
// clock). Tests set their own to count yields without timing anything.
using YieldClock = long long (*)();
void SetYieldClock(YieldClock clock);
// Yields now, whatever the time (between modules of a long operation).
void YieldNow();

}  // namespace outside

// Cancel flag of long operations: set by the progress window (or a load that
// the user stops), polled by the drivers between modules.
extern bool gAbbruch;
