/*
 * Keeps two installable clocks, one for clsQueryTimer and one for the TimerRecords, and defines
 * the program's stopwatches. Seconds() multiplies the record clock's ticks by a cached
 * seconds-per-tick that SetClocks recomputes whenever it installs clocks. Timer_Start and
 * Timer_Stop read it and add positive spans to a record's Total, doing nothing on threads that
 * called Timer_OffOnThisThread. Timer_String renders Total as hh:mm:ss:ff. A clsQueryTimer copies
 * the query clock when it is made and measures milliseconds between Start and Halt, less the
 * overhead Calibrieren measured.
 */
#include "core/stopwatch.h"

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/errors.h"
#include "core/outside.h"

namespace stopwatch {
namespace {

using SteadyClock = std::chrono::steady_clock;
static_assert(SteadyClock::is_steady, "the stopwatches need a monotonic clock");
// The frequency is taken as the period's denominator, which is ticks per second only when the
// numerator is 1 (nanoseconds: 1/1000000000).
static_assert(SteadyClock::period::num == 1, "steady_clock ticks are expected in fractions of a second");

long long SteadyTicks() { return SteadyClock::now().time_since_epoch().count(); }

constexpr Clock kSteady{&SteadyTicks, static_cast<long long>(SteadyClock::period::den)};

// Nanoseconds of the coarse monotonic clock (the precise one where the
// system has no coarse clock).
long long CoarseTicks() {
#ifdef CLOCK_MONOTONIC_COARSE
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005.
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
#else
  return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now().time_since_epoch()).count();
#endif
}

constexpr Clock kCoarse{&CoarseTicks, 1000000000LL};

Clock gClock = kSteady;
Clock gRecordClock = kCoarse;
// Must equal one over gRecordClock's frequency; SetClocks keeps the two in step.
double gSecondsPerTick = 1.0 / static_cast<double>(kCoarse.Frequency);

}  // namespace

Clock Steady() { return kSteady; }
Clock Coarse() { return kCoarse; }

void SetClocks(const Clock& query, const Clock& record) {
  auto usable = [](const Clock& c) { return c.Ticks && c.Frequency > 0; };
  gClock = usable(query) ? query : kSteady;
  gRecordClock = usable(record) ? record : kCoarse;
  gSecondsPerTick = 1.0 / static_cast<double>(gRecordClock.Frequency);
}

void SetClock(const Clock& clock) { SetClocks(clock, clock); }

const Clock& CurrentClock() { return gClock; }
const Clock& RecordClock() { return gRecordClock; }

double Seconds() { return static_cast<double>(gRecordClock.Ticks()) * gSecondsPerTick; }

}  // namespace stopwatch

TimerRecord gTimerTypAusName;
TimerRecord gTimerChild;
TimerRecord gTimerMayBeCalls;
TimerRecord gTimerObjektAusName;
TimerRecord gTimerCallsProc;
TimerRecord gTimerOeffnen;
clsQueryTimer gQueryTimer1;
clsQueryTimer gQueryTimer2;

namespace {

// At least two digits, more when the number needs them.
void AppendTwoDigits(std::string& out, long long v) {
  if (v < 0) {
    out += '-';
    v = -v;
  }
  // Pads to two digits: 5 gives 05, 123 stays 123, -5 gives -05.
  if (v < 10) out += '0';
  out += std::to_string(v);
}

// The first two digits of the fractional part of t as its decimal text
// writes them (15 significant digits), rounded down; 0 for a whole number.
int Hundredths(double t) {
  t = std::fabs(t);
  if (t == std::floor(t)) return 0;
  char buf[64];
  // Reading the decimal text avoids binary error: 65.3 minus 65 is 0.29999…, which would give 29,
  // while the text 65.3 gives 30.
  std::snprintf(buf, sizeof buf, "%.15g", t);
  if (std::strchr(buf, 'e') || std::strchr(buf, 'E')) return 0;  // below 0.0001 or beyond 1e15
  const char* dot = std::strchr(buf, '.');
  if (!dot) return 0;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!digit(dot[1])) return 0;
  return (dot[1] - '0') * 10 + (digit(dot[2]) ? dot[2] - '0' : 0);
}

// Whole hours, minutes and seconds of t; the rests are kept in single
// precision, as the status texts always have been.
void SplitHms(double t, long long& hh, long long& mm, long long& ss) {
  // For 3725.5 seconds: hh 1, rest 125.5, mm 2, rest 5.5, ss 5.
  hh = static_cast<long long>(std::floor(t / 3600.0));
  float rest = static_cast<float>(t - static_cast<double>(hh) * 3600.0);
  mm = static_cast<long long>(std::floor(rest / 60.0f));
  rest = static_cast<float>(rest - static_cast<float>(mm) * 60.0f);
  ss = static_cast<long long>(std::floor(rest));
}

[[gnu::noinline, gnu::cold]] void LogImbalance(TimerRecord& r) {
  r.ImbalanceLogged = true;
  Trap("modMain: Timer_Stop", [&] {
    outside::Current().errors->Log("Timerschrott!!!! modMain: Timer_Stop: " + std::to_string(r.StartCount) +
                                   " starts, " + std::to_string(r.StopCount) + " stops");
  });
}

}  // namespace

namespace {
// Per thread, so a helper switching its timers off leaves the loader's thread counting.
thread_local bool tTimersOff = false;
}  // namespace

void Timer_OffOnThisThread() noexcept { tTimersOff = true; }

void Timer_Start(TimerRecord& r) noexcept {
  if (tTimersOff) return;
  r.StartCount += 1;
  r.Start = stopwatch::Seconds();
}

void Timer_Stop(TimerRecord& r) noexcept {
  if (tTimersOff) return;
  r.Stop = stopwatch::Seconds();
  double span = r.Stop - r.Start;
  if (span > 0) r.Total += span;  // a clock that stepped back adds nothing
  r.StopCount += 1;
  // Checked after the stop is counted, so a stop without a start shows at once; ImbalanceLogged is
  // not cleared by Timer_Reset, so a record logs at most once.
  if (r.StartCount != r.StopCount && !r.ImbalanceLogged) [[unlikely]]
    LogImbalance(r);
}

void Timer_Reset(TimerRecord& r) noexcept {
  r.Start = 0;
  r.Stop = 0;
  r.Total = 0;
  r.Text.clear();
}

void Timer_String(TimerRecord& r) noexcept {
  Trap("modMain: Timer_String", [&] {
    long long hh, mm, ss;
    SplitHms(r.Total, hh, mm, ss);
    std::string text;
    AppendTwoDigits(text, hh);
    text += ':';
    AppendTwoDigits(text, mm);
    text += ':';
    AppendTwoDigits(text, ss);
    text += ':';
    AppendTwoDigits(text, Hundredths(r.Total));
    r.Text = std::move(text);
  });
}

clsQueryTimer::clsQueryTimer() : clock_(stopwatch::CurrentClock()) {}

void clsQueryTimer::Calibrieren() {
  // Two back-to-back readings; at 1e9 ticks per second, 150 ticks apart give an overhead of
  // 0.00015 ms, taken off every RunTime.
  startCount_ = clock_.Ticks();
  stopCount_ = clock_.Ticks();
  overhead_ = static_cast<double>(stopCount_ - startCount_) / static_cast<double>(clock_.Frequency) * 1000.0;
}

std::string clsQueryTimer::Get_TotalStr() const {
  std::string text;
  Quiet([&] {
    long long hh, mm, ss;
    // total_ is in milliseconds; unlike Timer_String, no hundredths are shown.
    SplitHms(total_ / 1000.0, hh, mm, ss);
    AppendTwoDigits(text, hh);
    text += ':';
    AppendTwoDigits(text, mm);
    text += ':';
    AppendTwoDigits(text, ss);
  });
  return text;
}

void clsQueryTimer::Halt() {
  stopCount_ = clock_.Ticks();
  // Each Halt adds the span since the last Start, so Halt twice without a Start adds the same span
  // again.
  total_ += RunTime();
}

void clsQueryTimer::Start() { startCount_ = clock_.Ticks(); }

double clsQueryTimer::RunTime() const {
  return static_cast<double>(stopCount_ - startCount_) / static_cast<double>(clock_.Frequency) * 1000.0 - overhead_;
}
