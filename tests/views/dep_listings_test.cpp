// The dependency listings on an analysed fixture project, as golden dumps
// of the two trees (expanded states included).
#include <string>

#include "support/calldump.h"
#include "views/deps_fixture.h"
#include "views/trees/dep_listings.h"

namespace {

using DepListings = DepsFixture;

using Listing = void (*)(clsCodeObject&, DepView&, bool);

// One section of the golden dump: the listing run on a fresh pair of trees
// and the tree it fills.
struct Case {
  const char* title;
  const char* object;
  Listing listing;
  bool flag;
  bool callers;  // the listing fills BaumCalledBy
};

TEST_F(DepListings, GoldenDumps) {
  const Case cases[] = {
      // A procedure calling Twice five times and its own local i: Twice
      // once, no local; the module nodes of the callees expanded.
      {"calls of a procedure, expanded", "frmmain.go", Anzeigen_Calls, true, false},
      {"calls of a procedure, not expanded", "frmmain.go", Anzeigen_Calls, false, false},
      // Type use first (the type under its folder, expanded), a type
      // member under its type, an enumeration member, a control, a module
      // variable named like its type.
      {"calls of an event procedure", "frmmain.cmdok_click", Anzeigen_Calls, true, false},
      {"maybe calls", "modmain.main", Anzeigen_MayBe_Calls, true, false},
      {"callers of a function", "frmmain.go", Anzeigen_CalledBy, true, true},
      {"maybe callers of a function", "frmmain.go", Anzeigen_MayBe_CalledBy, true, true},
      {"users of a module variable", "frmmain.mcount", Anzeigen_CalledBy, true, true},
      // Used in another constant's value: the module node, never expanded.
      {"users of a constant", "modmain.max_items", Anzeigen_CalledBy, true, true},
      {"users of a local", "frmmain.go.i", Anzeigen_CalledBy, true, true},
      {"users of a type", "modutil.trange [type]", Anzeigen_CalledBy, true, true},
      {"maybe users of a type", "modutil.trange [type]", Anzeigen_MayBe_CalledBy, false, true},
      {"users of an enumeration", "frmmain.ecolor [enum]", Anzeigen_CalledBy, true, true},
      {"users of a control", "frmmain.txtname", Anzeigen_CalledBy, true, true},
      {"calls of a type", "modutil.trange [type]", Anzeigen_Calls, true, false},
      {"calls of a variable", "frmmain.mcount", Anzeigen_Calls, true, false},
      // Module listings: members, declarations section, uses as a type.
      {"module calls", "modmain", Anzeigen_Calls, true, false},
      {"module maybe calls", "modmain", Anzeigen_MayBe_Calls, true, false},
      {"module callers", "frmmain", Anzeigen_CalledBy, true, true},
      {"module maybe callers", "frmmain", Anzeigen_MayBe_CalledBy, true, true},
      {"module callers of a standard module", "modmain", Anzeigen_CalledBy, true, true},
      {"module uses", "modmain", Anzeigen_Uses, true, false},
      {"module users", "frmmain", Anzeigen_UsedBy, true, true},
  };
  std::string dump;
  for (const Case& c : cases) {
    calls.Clear();
    calledBy.Clear();
    c.listing(Obj(c.object), view, c.flag);
    dump += std::string("== ") + c.title + ": " + c.object + (c.flag ? " (true)" : " (false)") + "\n";
    dump += (c.callers ? calledBy : calls).Dump();
    // A listing fills its own tree only.
    EXPECT_EQ((c.callers ? calls : calledBy).Count(), 0) << c.title;
  }
  EXPECT_TRUE(calldump::MatchesGolden(dump, kDeps + "listings.golden")) << dump;
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

}  // namespace

namespace {

TEST_F(DepListings, TickedObjectsAreLeftOutButNotByControls) {
  clsCollection<clsCodeObject> checked;
  view.Checked = &checked;
  checked.Add("modmain", &Obj("modmain"));
  Anzeigen_Calls(Obj("frmmain.go"), view, true);
  EXPECT_FALSE(calls.Exists("modmain.twice"));
  EXPECT_FALSE(calls.Exists("modmain"));
  EXPECT_TRUE(calls.Exists("frmmain.mcount"));

  // A ticked object itself is left out too; the callers of a control are
  // listed whatever is ticked.
  checked.Add("frmmain.cmdok_click", &Obj("frmmain.cmdok_click"));
  Anzeigen_CalledBy(Obj("frmmain.go"), view, true);
  EXPECT_FALSE(calledBy.Exists("frmmain.cmdok_click"));
  Anzeigen_CalledBy(Obj("frmmain.txtname"), view, true);
  EXPECT_TRUE(calledBy.Exists("frmmain.cmdok_click"));

  // The module listings add no test of their own: the declarations
  // section's targets and the module's uses are placed though ticked.
  calls.Clear();
  checked.Add("frmmain", &Obj("frmmain"));
  Anzeigen_Calls(Obj("modmain"), view, true);
  EXPECT_TRUE(calls.Exists("modmain.max_items"));
  EXPECT_TRUE(calls.Exists("frmmain"));
  EXPECT_FALSE(calls.Exists("modmain.twice"));
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

TEST_F(DepListings, ClearFlagOfModuleListings) {
  // With the flag false two modules' listings add up.
  Anzeigen_Calls(Obj("modutil"), view, false);
  Anzeigen_Calls(Obj("frmmain"), view, false);
  EXPECT_TRUE(calls.Exists("modutil.trange [type]"));
  EXPECT_TRUE(calls.Exists("frmmain.tpoint [type]"));
  // With it true the tree holds the one module's listing alone.
  Anzeigen_Calls(Obj("frmmain"), view, true);
  EXPECT_FALSE(calls.Exists("modutil.trange [type]"));
  EXPECT_TRUE(calls.Exists("frmmain.tpoint [type]"));
  calledBy.Add({}, "stale", "stale");
  Anzeigen_MayBe_CalledBy(Obj("modutil"), view, true);
  EXPECT_FALSE(calledBy.Exists("stale"));
  EXPECT_TRUE(calledBy.Exists("modutil.probe")) << "the may-be user of the type's element";
}

// A listing can be run any number of times: the second run changes
// nothing.
TEST_F(DepListings, RepeatedListingChangesNothing) {
  Anzeigen_Calls(Obj("modmain"), view, true);
  Anzeigen_CalledBy(Obj("modmain"), view, true);
  const std::string first = calls.Dump() + calledBy.Dump();
  Anzeigen_Calls(Obj("modmain"), view, false);
  Anzeigen_CalledBy(Obj("modmain"), view, false);
  EXPECT_EQ(calls.Dump() + calledBy.Dump(), first);
}

}  // namespace

namespace {

// The users of a form's own variable are the form's callers (real uses
// only); the variable itself is shown as the form's module node.
TEST_F(DepListings, FormVariableUsersAreTheFormsCallers) {
  clsVariable* own = p->FormVars()->Find("frmmain");
  ASSERT_NE(own, nullptr);
  auto* fill = static_cast<clsProzedur*>(&Obj("modutil.fill"));
  p->NewCall()->CallCreateVar(own, fill, calltype::Really, 1);
  p->NewCall()->CallCreateVar(own, static_cast<clsProzedur*>(&Obj("modmain.twice")), calltype::MayBe, 2);
  Anzeigen_CalledBy(Obj("frmmain"), view, true);
  EXPECT_TRUE(calledBy.Exists("modutil.fill"));
  EXPECT_FALSE(calledBy.Exists("modmain.twice"));
  Anzeigen_MayBe_CalledBy(Obj("frmmain"), view, true);
  EXPECT_FALSE(calledBy.Exists("modmain.twice"));
  // Placed itself, it stands for the form's module node.
  calls.Clear();
  Anzeigen_InBaum(*own, calls, view);
  EXPECT_EQ(calls.Count(), 2);
}

}  // namespace
