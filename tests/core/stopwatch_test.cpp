#include "core/stopwatch.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace {

// A hand-driven tick counter; each reading can also advance it by a step.
long long gTicks = 0;
long long gStepPerRead = 0;
long long FakeTicks() {
  long long t = gTicks;
  gTicks += gStepPerRead;
  return t;
}

class Stopwatch : public ::testing::Test {
 protected:
  void SetUp() override {
    gTicks = 0;
    gStepPerRead = 0;
  }
  // Ticks are hundredths of a second unless a test says otherwise.
  stopwatch::ScopedClock clock_{{&FakeTicks, 100}};
  RecordingOutside rec_;
};

TEST_F(Stopwatch, TimerStringFormats) {
  struct Case {
    double total;
    const char* text;
  } cases[] = {
      {0, "00:00:00:00"},
      {3723.5, "01:02:03:50"},
      {65.3, "00:01:05:30"},
      {59.99, "00:00:59:99"},
      {0.05, "00:00:00:05"},
      {0.1 + 0.2, "00:00:00:30"},
      {86399, "23:59:59:00"},
      {360000.25, "100:00:00:25"},  // hours beyond 99 take more digits
  };
  for (const auto& c : cases) {
    TimerRecord r;
    r.Total = c.total;
    Timer_String(r);
    EXPECT_EQ(r.Text, c.text) << c.total;
  }
}

TEST_F(Stopwatch, MeasuresWithTheInstalledClock) {
  TimerRecord r;
  Timer_String(r);
  EXPECT_EQ(r.Text, "00:00:00:00");

  gTicks = 1000;
  Timer_Start(r);
  gTicks += 362350;  // 1:00:23.50
  Timer_Stop(r);
  gTicks += 777;  // not measured
  Timer_Start(r);
  gTicks += 10000;  // 1:40.00
  Timer_Stop(r);
  Timer_String(r);
  EXPECT_DOUBLE_EQ(r.Total, 3723.5);
  EXPECT_EQ(r.Text, "01:02:03:50");
  EXPECT_EQ(r.StartCount, 2);
  EXPECT_EQ(r.StopCount, 2);
  EXPECT_TRUE(rec_.logs.empty());
}

TEST_F(Stopwatch, ResetClearsTheMeasurementButNotTheCounts) {
  TimerRecord r;
  Timer_Start(r);
  gTicks += 500;
  Timer_Stop(r);
  Timer_String(r);
  Timer_Reset(r);
  EXPECT_EQ(r.Total, 0);
  EXPECT_EQ(r.Start, 0);
  EXPECT_EQ(r.Stop, 0);
  EXPECT_EQ(r.Text, "");
  EXPECT_EQ(r.StartCount, 1);
  EXPECT_EQ(r.StopCount, 1);
  Timer_Start(r);
  gTicks += 250;
  Timer_Stop(r);
  EXPECT_DOUBLE_EQ(r.Total, 2.5);
  EXPECT_TRUE(rec_.logs.empty());  // balanced before: no notice
}

TEST_F(Stopwatch, UnbalancedStopIsLoggedOnceAndStillCounted) {
  TimerRecord r;
  Timer_Start(r);
  gTicks = 100;
  Timer_Stop(r);  // 1 s
  gTicks = 300;
  Timer_Stop(r);  // no start: 3 s since the last start, added all the same
  EXPECT_DOUBLE_EQ(r.Total, 4.0);
  ASSERT_EQ(rec_.logs.size(), 1u);
  EXPECT_NE(rec_.logs[0].find("Timerschrott!!!!"), std::string::npos);
  EXPECT_NE(rec_.logs[0].find("modMain: Timer_Stop"), std::string::npos);

  for (int i = 0; i < 5; ++i) {  // from now on every stop is unbalanced
    Timer_Start(r);
    gTicks += 10;
    Timer_Stop(r);
    Timer_Stop(r);
  }
  EXPECT_EQ(rec_.logs.size(), 1u);
  EXPECT_TRUE(rec_.errors.empty());
  for (const auto& e : rec_.events) EXPECT_EQ(e.rfind("message", 0), std::string::npos) << e;

  TimerRecord other;  // each stopwatch reports its own imbalance once
  Timer_Start(other);
  Timer_Start(other);
  Timer_Stop(other);
  EXPECT_EQ(rec_.logs.size(), 2u);
}

TEST_F(Stopwatch, ClockSteppingBackAddsNothingNegative) {
  // A time-of-day clock jumps from 23:59:59.5 back to 00:00:00.5.
  TimerRecord r;
  gTicks = 8639950;
  Timer_Start(r);
  gTicks = 50;
  Timer_Stop(r);
  EXPECT_GE(r.Total, 0.0);
  Timer_String(r);
  EXPECT_EQ(r.Text, "00:00:00:00");
}

TEST(StopwatchClock, DefaultClockIsMonotonic) {
  // The records read the coarse clock, the query timers the precise one; an
  // installed clock serves both.
  EXPECT_EQ(stopwatch::CurrentClock().Ticks, stopwatch::Steady().Ticks);
  EXPECT_EQ(stopwatch::RecordClock().Ticks, stopwatch::Coarse().Ticks);
  {
    stopwatch::ScopedClock fake({&FakeTicks, 10});
    EXPECT_EQ(stopwatch::CurrentClock().Ticks, &FakeTicks);
    EXPECT_EQ(stopwatch::RecordClock().Ticks, &FakeTicks);
  }
  EXPECT_EQ(stopwatch::CurrentClock().Ticks, stopwatch::Steady().Ticks);
  EXPECT_EQ(stopwatch::RecordClock().Ticks, stopwatch::Coarse().Ticks);
  stopwatch::SetClock({nullptr, 0});  // an incomplete clock falls back to the defaults
  EXPECT_EQ(stopwatch::CurrentClock().Ticks, stopwatch::Steady().Ticks);
  EXPECT_EQ(stopwatch::RecordClock().Ticks, stopwatch::Coarse().Ticks);

  double last = stopwatch::Seconds();
  TimerRecord r;
  for (int i = 0; i < 10000; ++i) {
    Timer_Start(r);
    double now = stopwatch::Seconds();
    ASSERT_GE(now, last);
    last = now;
    Timer_Stop(r);
  }
  EXPECT_GE(r.Total, 0.0);
}

TEST_F(Stopwatch, QueryTimerTotals) {
  stopwatch::ScopedClock ms({&FakeTicks, 1000});
  clsQueryTimer t;
  EXPECT_EQ(t.Get_TotalStr(), "00:00:00");
  t.Start();
  gTicks += 59900;
  t.Halt();
  EXPECT_DOUBLE_EQ(t.RunTime(), 59900.0);
  EXPECT_EQ(t.Get_TotalStr(), "00:00:59");

  t.Start();
  gTicks += 3723500 - 59900;  // the total is now 1:02:03.5
  t.Halt();
  EXPECT_EQ(t.Get_TotalStr(), "01:02:03");
}

TEST_F(Stopwatch, QueryTimerCalibrationSubtractsItsOverhead) {
  stopwatch::ScopedClock ms({&FakeTicks, 1000});
  gStepPerRead = 2;  // every reading costs two milliseconds
  clsQueryTimer t;
  t.Calibrieren();
  t.Start();
  gTicks += 1000;
  t.Halt();
  EXPECT_DOUBLE_EQ(t.RunTime(), 1000.0);  // 1002 ms between the readings, less 2
}

TEST_F(Stopwatch, QueryTimerKeepsTheClockItWasCreatedWith) {
  clsQueryTimer t;  // hundredths
  stopwatch::ScopedClock ms({&FakeTicks, 1000});
  t.Start();
  gTicks += 100;
  t.Halt();
  EXPECT_DOUBLE_EQ(t.RunTime(), 1000.0);
}

}  // namespace
