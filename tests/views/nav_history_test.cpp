// The navigation history: entries, the index kept inside the history, the
// two buttons.
#include <gtest/gtest.h>

#include "views/code/nav_history.h"

namespace {

std::string Keys(const NavHistory& h) {
  std::string s;
  for (const NavCodeEntry& e : h.Entries()) s += (e.Key.empty() ? "_" : e.Key) + " ";
  return s + "@" + std::to_string(h.Index()) + (h.PrevEnabled() ? " prev" : "") + (h.NextEnabled() ? " next" : "");
}

// A step as the window takes it: the node of every entry is still there.
std::string Back(NavHistory& h) {
  const NavCodeEntry* e = h.Back();
  if (!e) return "-";
  h.ArrivedBack();
  return e->Key;
}
std::string Forward(NavHistory& h) {
  const NavCodeEntry* e = h.Forward();
  if (!e) return "-";
  h.ArrivedForward();
  return e->Key;
}

TEST(NavHistory, BackTwiceThenANewNodeDropsTheForwardPart) {
  NavHistory h;
  EXPECT_EQ(Keys(h), "_ @0");
  for (const char* k : {"a", "b", "c"}) EXPECT_TRUE(h.Add(k));
  EXPECT_EQ(Keys(h), "_ a b c @3 prev");
  EXPECT_EQ(Back(h), "b");
  EXPECT_EQ(Keys(h), "_ a b c @2 prev next");
  EXPECT_EQ(Back(h), "a");
  EXPECT_EQ(Keys(h), "_ a b c @1 next");
  // The activation inside a step adds nothing.
  EXPECT_FALSE(h.Add("a"));
  EXPECT_TRUE(h.Add("d"));
  EXPECT_EQ(Keys(h), "_ a d @2 prev");
}

TEST(NavHistory, TheSameKeyTwiceIsOneEntry) {
  NavHistory h;
  h.Add("a");
  EXPECT_FALSE(h.Add("a"));
  EXPECT_EQ(Keys(h), "_ a @1 prev");
}

TEST(NavHistory, StepsStayInsideTheHistory) {
  NavHistory h;
  // No real entry: nothing happens (the classic index 1 would point past
  // the end, and the next Add would read a missing entry).
  EXPECT_EQ(Back(h), "-");
  EXPECT_EQ(Forward(h), "-");
  EXPECT_EQ(Keys(h), "_ @0");
  h.Add("a");
  h.Add("b");
  // Forward at the last entry: stays there, activated again.
  EXPECT_EQ(Forward(h), "b");
  EXPECT_EQ(Keys(h), "_ a b @2 prev");
  // Back at entry 1: stays there, "NavPrev" off.
  EXPECT_EQ(Back(h), "a");
  EXPECT_EQ(Back(h), "a");
  EXPECT_EQ(Keys(h), "_ a b @1 next");
  EXPECT_EQ(Forward(h), "b");
  EXPECT_EQ(Keys(h), "_ a b @2 prev");
}

TEST(NavHistory, AStepToANodeThatIsGoneLeavesTheButtons) {
  NavHistory h;
  h.Add("a");
  h.Add("b");
  h.Add("c");
  ASSERT_NE(h.Back(), nullptr);  // not arrived: "NavNext" stays off
  EXPECT_EQ(Keys(h), "_ a b c @2 prev");
}

TEST(NavHistory, ResetAndTheSelectionOfTheCurrentEntry) {
  NavHistory h;
  h.Add("a");
  h.Current().SelStart = 120;
  h.Current().SelLength = 8;
  h.Add("b");
  EXPECT_EQ(h.Current().SelStart, 0) << "a new entry starts without a selection";
  const NavCodeEntry* a = h.Back();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->SelStart, 120);
  EXPECT_EQ(a->SelLength, 8);
  h.Reset();
  EXPECT_EQ(Keys(h), "_ @0");
  EXPECT_EQ(h.Current().Key, "");
}

}  // namespace

namespace {

// Each entry keeps the calls it showed marked, which a step shows again;
// a view of its node built anew has them no more.
TEST(NavHistory, EachEntryKeepsTheCallsItShowedMarked) {
  NavHistory h;
  h.MarkCalls("x", false);
  EXPECT_EQ(h.Current().MarkedCalls, "") << "no real entry";
  h.Add("b");  // a procedure
  h.Add("a");  // its caller, followed from the callers' tree ...
  h.MarkCalls("b", false);  // ... with its calls of b marked
  h.Add("c");
  EXPECT_EQ(h.Current().MarkedCalls, "") << "a new entry shows no marks";
  ASSERT_NE(h.Back(), nullptr);
  EXPECT_EQ(h.Current().Key, "a");
  EXPECT_EQ(h.Current().MarkedCalls, "b");
  EXPECT_FALSE(h.Current().MarkedMayBe);
  ASSERT_NE(h.Back(), nullptr);
  EXPECT_EQ(h.Current().MarkedCalls, "");
  const NavCodeEntry* forward = h.Forward();
  ASSERT_NE(forward, nullptr);
  EXPECT_EQ(forward->MarkedCalls, "b") << "forward: what the step showed";
  // The same node activated again keeps them (its view stays); its view
  // built anew (another node's view in between does not count) loses them.
  EXPECT_FALSE(h.Add("a"));
  h.ViewBuilt("c");
  EXPECT_EQ(h.Current().MarkedCalls, "b");
  h.MarkCalls("d", true);
  EXPECT_EQ(h.Current().MarkedCalls, "d");
  EXPECT_TRUE(h.Current().MarkedMayBe);
  h.ViewBuilt("a");
  EXPECT_EQ(h.Current().MarkedCalls, "");
  EXPECT_FALSE(h.Current().MarkedMayBe);
}

}  // namespace
