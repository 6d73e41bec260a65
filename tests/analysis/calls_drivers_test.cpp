// The project-wide drivers of the call analysis, seen through a recording
// fake of the outside interfaces: progress, node colours, yields, cancel,
// timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/clsProjekt.h"
#include "core/clsText.h"
#include "core/stopwatch.h"
#include "support/calldump.h"
#include "support/fakes.h"

namespace {

const std::string kCalls = std::string(ZV_FIXTURES) + "/calls/";

// Records yields as events; sets gAbbruch at the yield that follows the
// element line cancelAt.
struct DriverOutside : RecordingOutside {
  // The element line whose SetText arms the cancel; empty never arms it.
  std::string cancelAt;
  bool armed = false;
  void SetText(const std::string& t) override {
    RecordingOutside::SetText(t);
    // Only the latest SetText counts, so any other text disarms a cancel that has not fired yet.
    armed = !cancelAt.empty() && t == cancelAt;
  }
  void ProcessEvents() override {
    RecordingOutside::ProcessEvents();
    events.push_back("yield");
    // Fires once, at the first yield after the matching text, then disarms.
    if (armed) {
      armed = false;
      gAbbruch = true;
    }
  }
  // The events that are not yields, from the first one matching `from`.
  std::vector<std::string> Steps(const std::string& from = "") const {
    std::vector<std::string> r;
    bool on = from.empty();
    for (const auto& e : events) {
      // rfind(from, 0) == 0 tests for a prefix; once matched, every later event is kept.
      if (!on && e.rfind(from, 0) == 0) on = true;
      if (on && e != "yield") r.push_back(e);
    }
    return r;
  }
};

// A tick count that never moves, so every measured duration is zero.
long long FrozenTicks() { return 1000; }

class CallsDrivers : public ::testing::Test {
 protected:
  void SetUp() override {
    gAbbruch = false;
    p = calldump::LoadProject(kCalls + "basic/Calls.vbp");
    out.events.clear();
  }
  void TearDown() override {
    CloseProject();
    gAbbruch = false;
  }
  long CallsOfModule(const char* name) {
    clsModul* m = p->Modules()->Find(name);
    if (!m) m = p->Formulare()->Find(name);
    long n = 0;
    for (clsProzedur* pr : m->MyProcs()->Values()) n += pr->CallsAll()->Count() + pr->UsesAll()->Count();
    return n;
  }

  DriverOutside out;
  clsProjekt* p = nullptr;
};

TEST_F(CallsDrivers, AnalysisShowsProgressAndColours) {
  // Freezes the clock for this scope, so the recorded times below are all zeros.
  stopwatch::ScopedClock frozen({FrozenTicks, 1000});
  gAbbruch = true;  // a cancel left over from the clearing does not count
  p->Who_Calls_Who();
  // The node background before a module's work (w) and after it (g).
  const std::string w = "16777215", g = "65280";
  EXPECT_EQ(out.Steps(), (std::vector<std::string>{
                             "animation 720 x 750 over the bar's end", "animation",
                             "caption " + kCalls + "basic/Calls.vbp", "max 4", "info " + gText.TextNr(66), "value 0",
                             "back modmain " + w, "text modMain", "back modmain " + g, "value 1",
                             "back modutil " + w, "text modUtil", "back modutil " + g, "value 2",
                             "back frmmain " + w, "text frmMain", "back frmmain " + g, "value 3",
                             "back frmother " + w, "text frmOther", "back frmother " + g, "value 4"}));
  // Each module's line is followed by a yield before its work.
  for (std::size_t i = 0; i + 1 < out.events.size(); ++i)
    if (out.events[i].rfind("text ", 0) == 0) {
      EXPECT_EQ(out.events[i + 1], "yield") << out.events[i];
    }
  EXPECT_FALSE(gAbbruch);
  EXPECT_EQ(p->TimeForCalls, "00:00:00");
  EXPECT_EQ(gTimerObjektAusName.Text, "00:00:00:00");
  EXPECT_GT(CallsOfModule("frmother"), 0);
  for (clsModul* m : p->Modules()->Values()) EXPECT_TRUE(m->ModulText.empty()) << m->MyName();
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(CallsDrivers, CancelStopsBeforeTheNextModule) {
  // The cancel fires at the yield after modUtil's line: modMain is analysed, modUtil's line is
  // shown but it gets no records, and later modules are not reached.
  out.cancelAt = "modUtil";
  p->Who_Calls_Who();
  const std::vector<std::string> steps = out.Steps("back modmain");
  EXPECT_EQ(steps, (std::vector<std::string>{"back modmain 16777215", "text modMain", "back modmain 65280", "value 1",
                                             "back modutil 16777215", "text modUtil"}));
  EXPECT_TRUE(gAbbruch);
  EXPECT_GT(CallsOfModule("modmain"), 0);
  EXPECT_EQ(CallsOfModule("modutil"), 0);
  EXPECT_EQ(CallsOfModule("frmmain"), 0);
  EXPECT_FALSE(p->TimeForCalls.empty()) << "the time is kept after a cancel too";
}

TEST_F(CallsDrivers, ClearingWalksEveryModuleAndFreesTheRecords) {
  p->Who_Calls_Who();
  ASSERT_GT(gInstancesCall, 0);
  out.events.clear();
  gAbbruch = true;  // the clearing does not stop on a cancel
  p->Remove_All_Calls();
  std::vector<std::string> texts;
  for (const auto& e : out.Steps())
    if (e.rfind("text ", 0) == 0) texts.push_back(e);
  EXPECT_EQ(texts, (std::vector<std::string>{"text modmain", "text modutil", "text frmmain", "text frmother"}));
  const std::vector<std::string> steps = out.Steps();
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(steps[0], "busy");
  EXPECT_EQ(steps[1], "info " + gText.TextNr(62));
  EXPECT_EQ(steps[2], "value 0");
  EXPECT_EQ(steps.back(), "idle");
  // frmOther's node is reset exactly once, although the cancel flag is set.
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "back frmother 16777215"), 1);
  EXPECT_FALSE(out.busy);
  EXPECT_EQ(gInstancesCall, 0);
  EXPECT_TRUE(calldump::AllRecords(*p).empty());
}

// A project without modules runs both drivers without errors and still records a time.
TEST_F(CallsDrivers, AnEmptyProject) {
  CloseProject();
  p = NewProject();
  p->Who_Calls_Who();
  p->Remove_All_Calls();
  EXPECT_TRUE(out.errors.empty());
  EXPECT_EQ(p->TimeForCalls, "00:00:00");
}

}  // namespace
