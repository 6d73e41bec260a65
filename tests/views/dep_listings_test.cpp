// The dependency listings on an analysed fixture project, as golden dumps
// of the two trees (expanded states included).
#include <algorithm>
#include <string>
#include <vector>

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

namespace {

// tests/fixtures/formcallers: Form1 (a TextBox Text1, a Label lblNote, a
// procedure of its own that writes Text1); Mod1.Main shows the form and
// Mod1.Foo is called as Mod1.Foo; Mod2.UseCtl writes Form1.Text1; Mod3
// writes lblNote inside With Form1, names the form bare (Set, Load, a
// property of the form), calls Mod1.Foo and writes o.lblNote of an Object
// (a may-be use of the control).
class ModuleCallers : public ::testing::Test {
 protected:
  void SetUp() override {
    p = LoadAnalysedProject(std::string(ZV_FIXTURES) + "/formcallers/FormCallers.vbp");
    view.Projekt = p;
  }
  void TearDown() override {
    CloseProject();
    for (const auto& e : out.errors) ADD_FAILURE() << e.message;
  }
  clsCodeObject& Obj(const std::string& path) {
    clsCodeObject* o = GetObjectFromCodePath(path);
    if (!o) ADD_FAILURE() << "no object " << path;
    return *o;
  }
  // The callers the tree shows, sorted: each object node below a member
  // folder, and "<module> [module]" for a module node without members (a
  // user in a declarations section). Fails when an object node stands
  // anywhere but under its own module's folder.
  static std::string Callers(const KeyTree& tree) {
    std::vector<std::string> keys;
    for (long r = 0; r < tree.RootCount(); ++r)
      for (TreeNode* m = tree.RootAt(r)->Child(); m; m = m->Next()) {
        if (!m->Child()) keys.push_back(m->Key() + " [module]");
        for (TreeNode* folder = m->Child(); folder; folder = folder->Next())
          for (TreeNode* o = folder->Child(); o; o = o->Next()) {
            EXPECT_EQ(o->Key().rfind(m->Key() + ".", 0), 0u) << o->Key() << " under " << m->Key();
            keys.push_back(o->Key());
          }
      }
    std::sort(keys.begin(), keys.end());
    std::string s;
    for (const std::string& k : keys) s += (s.empty() ? "" : " ") + k;
    return s;
  }

  RecordingOutside out;
  clsProjekt* p = nullptr;
  KeyTree calls{"BaumCalls"}, calledBy{"BaumCalledBy"};
  DepView view{calls, calledBy};
};

// A module's callers tree holds whoever uses the module itself by name and
// whoever uses its controls, besides the users of its members; may-be
// users in the may-be tree; users ticked in the project tree left out, as
// the users of the members are.
TEST_F(ModuleCallers, UsersOfTheModuleAndOfItsControls) {
  const struct {
    const char* module;
    bool maybe;
    std::vector<const char*> ticked;
    const char* callers;  // sorted
  } cases[] = {
      // Form1.Show; Form1.Text1.Text = "x"; .lblNote inside With Form1 and
      // Set f = Form1 / Load Form1 / Form1.Caption; its own procedure's use
      // of Text1.
      {"form1", false, {}, "form1.refresh2 mod1.main mod2.usectl mod3.shows mod3.withform"},
      // o.lblNote of an Object: a may-be user of the control only.
      {"form1", true, {}, "mod3.guess"},
      // Ticked with Mod1: Mod1's use and the form's own use left out.
      {"form1", false, {"form1", "mod1"}, "mod2.usectl mod3.shows mod3.withform"},
      {"form1", false, {"form1", "mod3.withform"}, "mod1.main mod2.usectl mod3.shows"},
      {"form1", true, {"form1", "mod3"}, ""},
      // A standard module named in front of its member (Mod1.Foo): the
      // analysis records the module's use and the member's call.
      {"mod1", false, {}, "mod3.byname"},
      {"mod1", false, {"mod1", "mod3"}, ""},
      // Nobody uses Mod2 or anything of it.
      {"mod2", false, {}, ""},
  };
  for (const auto& c : cases) {
    std::string label = std::string(c.module) + (c.maybe ? " maybe" : " real") + " ticked:";
    clsCollection<clsCodeObject> ticked;
    for (const char* t : c.ticked) {
      ticked.Add(t, &Obj(t));
      label += std::string(" ") + t;
    }
    view.Checked = c.ticked.empty() ? nullptr : &ticked;
    (c.maybe ? Anzeigen_MayBe_CalledBy : Anzeigen_CalledBy)(Obj(c.module), view, true);
    EXPECT_EQ(Callers(calledBy), c.callers) << label;
    EXPECT_EQ(calls.Count(), 0) << label;
  }
  // What the analysis records for Mod1.Foo: a use of the module and a call
  // of Foo, both from ByName.
  auto from = [&](clsCodeObject& target, const char* caller) {
    long n = 0;
    target.CalledByAll()->ForEach([&](clsCall* r) {
      if (r->CallProcedure() == &Obj(caller) && r->CallType() == calltype::Really) ++n;
    });
    return n;
  };
  EXPECT_EQ(from(Obj("mod1"), "mod3.byname"), 1);
  EXPECT_EQ(from(Obj("mod1.foo"), "mod3.byname"), 1);
  EXPECT_EQ(from(Obj("form1"), "mod3.shows"), 3) << "Set f = Form1, Load Form1, Form1.Caption";
}

// Placed as the callers of a procedure are: the caller's module node, then
// the caller under its folder, no module node expanded (the flag clears
// the tree); a user in a declarations section as a module variable's: its
// module node alone.
TEST_F(ModuleCallers, PlacedAsEveryOtherCaller) {
  calledBy.Add({}, "stale", "stale");
  Anzeigen_CalledBy(Obj("form1"), view, true);
  EXPECT_FALSE(calledBy.Exists("stale"));
  ASSERT_TRUE(calledBy.Exists("mod1.main"));
  EXPECT_EQ(calledBy.Node("mod1.main")->Parent()->Key(), "mod1.Public_Sub[]");
  EXPECT_EQ(calledBy.Node("mod1.Public_Sub[]")->Parent()->Key(), "mod1");
  EXPECT_EQ(calledBy.Node("mod1")->Parent()->Key(), "module[]");
  for (const char* m : {"mod1", "mod2", "mod3", "form1"}) EXPECT_FALSE(calledBy.Node(m)->Expanded()) << m;
  // A second run adds nothing.
  const std::string once = calledBy.Dump();
  Anzeigen_CalledBy(Obj("form1"), view, false);
  EXPECT_EQ(calledBy.Dump(), once);

  // (A record the analysis makes for no module yet, made by hand: the
  // listings take it as it comes.)
  auto* use = p->NewCall();
  use->CallCreate(&Obj("form1"), nullptr, calltype::MayBe, 1);
  use->SetCallModule(static_cast<clsModul*>(&Obj("mod1")));
  Anzeigen_MayBe_CalledBy(Obj("form1"), view, true);
  EXPECT_EQ(Callers(calledBy), "mod1 [module] mod3.guess");
  EXPECT_FALSE(calledBy.Node("mod1")->Expanded());
  clsCollection<clsCodeObject> ticked;
  ticked.Add("form1", &Obj("form1"));
  ticked.Add("mod1", &Obj("mod1"));
  view.Checked = &ticked;
  Anzeigen_MayBe_CalledBy(Obj("form1"), view, true);
  EXPECT_EQ(Callers(calledBy), "mod3.guess");
}

}  // namespace
