// The dependency panes: which listing fills each tree for the current
// object, the ticked objects' display and the collapsing of module nodes.
#include <string>

#include "views/code/dep_panes.h"
#include "views/deps_fixture.h"
#include "views/trees/dep_listings.h"

namespace {

class DepPanes : public DepsFixture {
 protected:
  PaneRequest Current(const std::string& codePath) {
    PaneRequest r;
    r.object = &Obj(codePath);
    r.modul = r.object->Kind() == ObjKind::Modul ? static_cast<clsModul*>(r.object) : r.object->Modul();
    return r;
  }
  void Both(const PaneRequest& r) {
    Show_Dependencies_AllCalledBy(view, r, true);
    Show_Dependencies_AllCalls(view, r, true);
  }
};

TEST_F(DepPanes, LocalShowsItsProceduresTrees) {
  Both(Current("frmmain.go"));
  const std::string proc = calledBy.Dump() + calls.Dump();
  Both(Current("frmmain.go.i"));
  EXPECT_EQ(calledBy.Dump() + calls.Dump(), proc);
  EXPECT_TRUE(calls.Exists("modmain.twice"));
  EXPECT_TRUE(calls.Sorted());
  EXPECT_TRUE(calledBy.Sorted());
}

TEST_F(DepPanes, ObjectsThatCallNothingLeaveBaumCallsEmpty) {
  for (const char* path : {"frmmain.mcount", "frmmain.ecolor [enum]", "frmmain.txtname"}) {
    calls.Add({}, "stale", "stale");
    Both(Current(path));
    EXPECT_EQ(calls.Count(), 0) << path;
    EXPECT_GT(calledBy.Count(), 0) << path;
  }
}

TEST_F(DepPanes, ModuleCollapsesItsModuleNodes) {
  Both(Current("modmain"));
  for (KeyTree* t : {&calls, &calledBy}) {
    int modules = 0;
    for (long r = 0; r < t->RootCount(); ++r) {
      TreeNode* group = t->RootAt(r);
      EXPECT_TRUE(group->Expanded()) << group->Key();
      for (TreeNode* n = group->Child(); n; n = n->Next(), ++modules) EXPECT_FALSE(n->Expanded()) << n->Key();
    }
    EXPECT_GT(modules, 0);
  }
  // The root level is sorted: FORM before MODULE.
  EXPECT_EQ(calls.RootAt(0)->Key(), "form[]");
}

TEST_F(DepPanes, SwitchingOneTreeLeavesTheOther) {
  PaneRequest r = Current("frmmain.go");
  Both(r);
  const std::string callsBefore = calls.Dump();
  r.calledByMaybe = true;
  Show_Dependencies_AllCalledBy(view, r, true);
  EXPECT_EQ(calls.Dump(), callsBefore);
  EXPECT_TRUE(calledBy.Exists("modmain.main"));
  EXPECT_FALSE(calledBy.Exists("frmmain.cmdok_click"));
  r.callsMaybe = true;
  Show_Dependencies_AllCalls(view, r, true);
  EXPECT_EQ(calls.Count(), 0);  // Go makes no maybe calls
  EXPECT_TRUE(calledBy.Exists("modmain.main"));
}

// For an object new to the panes, a tree whose kind lists nothing shows
// the other kind when that lists something; a switch made for this very
// object (the toolbar) is kept even when its list is empty.
TEST_F(DepPanes, AKindThatListsNothingForANewObjectGivesWayToTheOther) {
  const struct {
    const char* object;
    bool calls;       // the pane: BaumCalls, else BaumCalledBy
    bool askedMaybe;  // the kind the switch holds
    bool shownMaybe;  // the kind shown
    const char* listed;  // a node the pane then holds ("" none)
  } cases[] = {
      {"modmain.twice", false, true, false, "modutil.fill"},  // only real callers
      {"frmmain.go", false, true, true, "modmain.main"},      // maybe callers: kept
      {"frmmain.go", true, true, false, "modmain.twice"},     // only real calls
      {"modmain.main", true, true, true, "frmmain.go"},       // maybe calls: kept
      {"modmain.twice", true, true, true, ""},                // calls nothing at all
      {"modmain.twice", true, false, false, ""},
      {"frmmain.go", false, false, false, "frmmain.cmdok_click"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.object) + (c.calls ? " calls" : " called by"));
    PaneRequest r = Current(c.object);
    (c.calls ? r.callsMaybe : r.calledByMaybe) = c.askedMaybe;
    r.otherKindWhenEmpty = true;
    KeyTree& tree = c.calls ? calls : calledBy;
    tree.Add({}, "stale", "stale");
    const bool shown =
        c.calls ? Show_Dependencies_AllCalls(view, r, true) : Show_Dependencies_AllCalledBy(view, r, true);
    EXPECT_EQ(shown, c.shownMaybe);
    EXPECT_FALSE(tree.Exists("stale"));
    if (*c.listed) EXPECT_TRUE(tree.Exists(c.listed));
    else EXPECT_EQ(tree.Count(), 0);
  }
  // The same object asked again by its toolbar: the kind asked stays.
  PaneRequest r = Current("frmmain.go");
  r.callsMaybe = true;
  EXPECT_TRUE(Show_Dependencies_AllCalls(view, r, true));
  EXPECT_EQ(calls.Count(), 0);
}

TEST_F(DepPanes, TickedObjectsInTheOrderOfTicking) {
  clsCollection<clsCodeObject> checked;
  Show_Dependencies_Group(view, checked, {});
  EXPECT_EQ(calls.Count() + calledBy.Count(), 0);

  checked.Add("modutil", &Obj("modutil"));
  checked.Add("frmmain.go", &Obj("frmmain.go"));
  Show_Dependencies_Group(view, checked, {});
  // The module ticked first is added first; nothing is sorted or collapsed.
  ASSERT_GE(calls.RootCount(), 2);
  EXPECT_EQ(calls.RootAt(0)->Key(), "module[]");
  EXPECT_TRUE(calls.Exists("modutil.trange [type]"));
  EXPECT_TRUE(calls.Exists("modmain.twice"));
  EXPECT_TRUE(calledBy.Exists("frmmain.cmdok_click"));
  EXPECT_FALSE(calls.Sorted());

  // The other order.
  checked.Clear();
  checked.Add("frmmain.go", &Obj("frmmain.go"));
  checked.Add("modutil", &Obj("modutil"));
  Show_Dependencies_Group(view, checked, {});
  EXPECT_EQ(calledBy.RootAt(0)->Key(), "form[]");
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

TEST_F(DepPanes, NothingCurrentLeavesTreesEmpty) {
  calls.Add({}, "stale", "stale");
  Both(PaneRequest{});
  EXPECT_EQ(calls.Count() + calledBy.Count(), 0);
  // Without clearing, a pane keeps what it held.
  calls.Add({}, "kept", "kept");
  Show_Dependencies_AllCalls(view, PaneRequest{}, false);
  EXPECT_TRUE(calls.Exists("kept"));
}

}  // namespace
