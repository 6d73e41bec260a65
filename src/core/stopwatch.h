#pragma once
// Stopwatches. A TimerRecord accumulates the seconds spent inside a hot
// procedure (type lookup, child lookup, the tokenizer, ...) through
// Timer_Start / Timer_Stop; clsQueryTimer measures longer spans (loading,
// the call analysis) in milliseconds with a calibrated overhead.
//
// Both read monotonic clocks, so a measurement never goes negative (not
// even across midnight). The records read the coarse monotonic clock (a
// few milliseconds of resolution, like the classic seconds-since-midnight
// timer, and a tenth of the cost of a precise reading: they are read about
// two million times in an analysis of a large project); clsQueryTimer
// reads the precise one. For tests both can be replaced by one tick
// counter with its frequency.
#include <string>

namespace stopwatch {

// A monotonic tick counter and its ticks per second.
struct Clock {
  long long (*Ticks)() = nullptr;
  long long Frequency = 0;
};

// The precise clock, clsQueryTimer's default: std::chrono::steady_clock.
Clock Steady();
// The coarse monotonic clock, the TimerRecords' default.
Clock Coarse();
// Installs a clock for both; an empty Ticks or a frequency below 1 brings
// back the defaults. A clsQueryTimer keeps the clock that was installed
// when it was created.
void SetClock(const Clock& clock);
// Installs the two clocks apart (an unusable one brings back its default).
void SetClocks(const Clock& query, const Clock& record);
// The installed clock (Steady() unless one was installed).
const Clock& CurrentClock();
// The TimerRecords' clock (Coarse() unless one was installed).
const Clock& RecordClock();
// The TimerRecords' clock reading in seconds.
double Seconds();

// Installs a clock for a scope and restores the previous one after it.
class ScopedClock {
 public:
  explicit ScopedClock(const Clock& clock) : saved_(CurrentClock()), savedRecord_(RecordClock()) { SetClock(clock); }
  ~ScopedClock() { SetClocks(saved_, savedRecord_); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock saved_, savedRecord_;
};

}  // namespace stopwatch

struct TimerRecord {
  double Start = 0;      // clock reading (seconds) at the last start
  long StartCount = 0;   // starts since the program began
  double Stop = 0;       // clock reading at the last stop
  long StopCount = 0;    // stops since the program began
  double Total = 0;      // accumulated seconds between starts and stops
  std::string Text;      // Total as hh:mm:ss:ff, set by Timer_String
  bool ImbalanceLogged = false;  // unbalanced starts and stops were reported
};

// A helper thread that works ahead for the loader does not add to the
// records (they belong to the thread the user waits on): after this call
// Timer_Start and Timer_Stop do nothing on the calling thread.
void Timer_OffOnThisThread() noexcept;

// Starts a measurement: one clock read, no allocation.
void Timer_Start(TimerRecord& record) noexcept;
// Ends a measurement and adds it to Total: one clock read, no allocation.
// When starts and stops no longer balance, this is logged once per record
// through the error sink's Log (never a message box) and the span is still
// added.
void Timer_Stop(TimerRecord& record) noexcept;
// Clears Start, Stop, Total and Text; the counts keep their values.
void Timer_Reset(TimerRecord& record) noexcept;
// Sets Text from Total: hours, minutes, seconds and hundredths, each with at
// least two digits, joined by ":" (00:01:05:30 for 65.3 seconds).
void Timer_String(TimerRecord& record) noexcept;

class clsQueryTimer {
 public:
  clsQueryTimer();
  // Measures the timer's own overhead: two readings back to back.
  void Calibrieren();
  // The accumulated total as hh:mm:ss.
  std::string Get_TotalStr() const;
  // Stops a run and adds it to the total.
  void Halt();
  // Starts a run.
  void Start();
  // Milliseconds between the last Start and Halt, less the overhead.
  double RunTime() const;

 private:
  stopwatch::Clock clock_;
  double overhead_ = 0;
  long long startCount_ = 0;
  long long stopCount_ = 0;
  double total_ = 0;  // milliseconds
};

// The stopwatches of the analysis and of opening a project.
extern TimerRecord gTimerTypAusName;
extern TimerRecord gTimerChild;
extern TimerRecord gTimerMayBeCalls;
extern TimerRecord gTimerObjektAusName;
extern TimerRecord gTimerCallsProc;
extern TimerRecord gTimerOeffnen;
extern clsQueryTimer gQueryTimer1;
extern clsQueryTimer gQueryTimer2;
