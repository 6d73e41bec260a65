// The tree events' rules without a window: passive nodes, the clipboard
// text of the dependency trees, the check-box rules.
#include <gtest/gtest.h>

#include "browse_fixture.h"
#include "views/code/tree_events.h"
#include "views/trees/keytree.h"

namespace {

// A passive node is one whose key ends in "[]": the groups and the module
// folders. The bare kinds are the keys of modules named like them (a
// module "Module", a form "Form"), which a click activates.
TEST(TreeEventRules, GroupsAndFoldersActivateNothing) {
  for (const char* key : {"form[]", "module[]", "class[]", "usercontrol[]", "component[]", "reference[]",
                          "moda.Public_Sub[]", "moda.Controls[]", "stdole type []"})
    EXPECT_TRUE(IsPassiveNodeKey(key)) << key;
  for (const char* key : {"module", "class", "form", "object", "reference", "usercontrol", "moda", "moda.main",
                          "forms", "frmshow.total [get]", "module.store"})
    EXPECT_FALSE(IsPassiveNodeKey(key)) << key;
}

TEST(TreeEventRules, ClipboardTextOfEmptyTrees) {
  KeyTree calledBy, calls;
  EXPECT_EQ(DependencyTreesText(calledBy, calls), "Called by:\r\n\r\n\r\nCalls:\r\n\r\n");
}

TEST(TreeEventRules, ClipboardTextLeavesOutRootsAndFolders) {
  KeyTree calledBy, calls;
  calledBy.Add("", "module[]", "MODULE");
  calledBy.Add("module[]", "modb", "modB");
  calledBy.Add("modb", "modb.Public_Sub[]", "Public Sub...");
  calledBy.Add("modb.Public_Sub[]", "modb.report", "Report");
  calls.Add("", "form[]", "FORM");
  calls.Add("form[]", "frmshow", "frmShow");
  calls.Add("frmshow", "frmshow.total [let]", "Total");
  EXPECT_EQ(DependencyTreesText(calledBy, calls),
            "Called by:\r\n\r\nmodb\r\nmodb.report\r\n\r\nCalls:\r\n\r\nfrmshow\r\nfrmshow.total [let]\r\n");
}

TEST(TreeEventRules, ParentAndGrandparentFollowACheckedNode) {
  KeyTree t;
  t.Add("", "module[]", "MODULE");
  for (const char* m : {"a", "b", "c"}) t.Add("module[]", m, m);
  t.Add("c", "c.Sub[]", "Subs");
  t.Add("c.Sub[]", "c.x", "x");
  t.Add("c.Sub[]", "c.y", "y");
  t.Add("", "form[]", "FORM");
  t.Add("form[]", "f", "f");
  auto check = [&](const char* key, bool on) {
    t.Node(key)->SetChecked(on);
    PropagateCheck(*t.Node(key));
  };
  // The last of three siblings checks the parent.
  check("a", true);
  check("b", true);
  EXPECT_FALSE(t.Node("module[]")->Checked());
  check("c", true);
  EXPECT_TRUE(t.Node("module[]")->Checked());
  EXPECT_FALSE(t.Node("c.x")->Checked()) << "the children of the node are not touched";
  check("b", false);
  EXPECT_FALSE(t.Node("module[]")->Checked());
  // A member: its folder, and the module takes the folder's state; nothing
  // above that.
  check("c.x", true);
  EXPECT_FALSE(t.Node("c.Sub[]")->Checked());
  check("c.y", true);
  EXPECT_TRUE(t.Node("c.Sub[]")->Checked());
  EXPECT_TRUE(t.Node("c")->Checked());
  check("c.y", false);
  EXPECT_FALSE(t.Node("c.Sub[]")->Checked());
  EXPECT_FALSE(t.Node("c")->Checked());
  // The only child.
  check("f", true);
  EXPECT_TRUE(t.Node("form[]")->Checked());
  // A root node has no parent to follow.
  check("form[]", false);
  EXPECT_TRUE(t.Node("f")->Checked());
}

using CheckedSet = BrowseFixture;

TEST_F(CheckedSet, OneEntryPerObjectWhateverTheClicks) {
  clsCollection<clsCodeObject> checked;
  clsCodeObject* a = Obj("moda");
  ToggleChecked(checked, a, true);
  ToggleChecked(checked, a, false);
  ToggleChecked(checked, a, true);
  ToggleChecked(checked, a, true);
  EXPECT_EQ(checked.Count(), 1);
  ToggleChecked(checked, Obj("moda.main"), true);
  ToggleChecked(checked, nullptr, true);
  EXPECT_EQ(checked.Keys(), (std::vector<std::string>{"moda", "moda.main"}));
  ToggleChecked(checked, a, false);
  ToggleChecked(checked, a, false);
  EXPECT_EQ(checked.Keys(), (std::vector<std::string>{"moda.main"}));
}

}  // namespace
