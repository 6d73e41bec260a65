// The keyed tree: adds under keys, sorted children, removal of sub-trees,
// failures with the tree control's numbers, what views are told.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "views/trees/images.h"
#include "views/trees/keytree.h"
#include "views/trees/main_trees.h"

namespace {

// Runs f and returns the number of the VbError it throws, or 0 when it returns normally. Other
// exceptions are not caught and reach the test.
long ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const VbError& e) {
    return e.Number();
  }
  return 0;
}

std::vector<std::string> ChildTexts(const TreeNode* n) {
  std::vector<std::string> out;
  for (long i = 0; i < n->Children(); ++i) out.push_back(n->ChildAt(i)->Text());
  return out;
}

}  // namespace

// Add takes a parent key ("" for the root level), the new key, the text and an optional image key,
// and returns the new node.
TEST(KeyTree, AddsFindsAndDumps) {
  KeyTree t("T");
  t.Add("", "module[]", "MODULE")->SetBold(true);
  TreeNode* m = t.Add("module[]", "main", "Main", "module");
  m->SetForeColor(255);
  m->SetChecked(true);
  t.Node("module[]")->SetImage("OrdnerZu");
  // The expanded image was given as "ordnerauf" but dumps as "OrdnerAuf", so image keys are stored
  // in the image list's own spelling.
  t.Node("module[]")->SetExpandedImage("ordnerauf");
  EXPECT_TRUE(t.Exists("main"));
  EXPECT_FALSE(t.Exists("Main")) << "keys compare exactly";
  EXPECT_FALSE(t.Exists(""));
  EXPECT_EQ(t.Find("nothing"), nullptr);
  EXPECT_EQ(t.Count(), 2);
  EXPECT_EQ(m->Parent(), t.Node("module[]"));
  EXPECT_EQ(m->Level(), 1);
  // A fore colour of 255 dumps as "&H0000FF&", and a checked node shows flag C.
  EXPECT_EQ(t.Dump(),
            "module[] | MODULE | OrdnerZu | OrdnerAuf | bold | 0 | -\n"
            "  main | Main | module |  | - | &H0000FF& | C\n");
}

// Failures are thrown as VbError carrying the tree control's numbers. A duplicate key gives
// KeyNotUnique. An unknown parent, key or image name gives ElementNotFound. Image number 43, past
// the list, gives IndexOutOfBounds.
TEST(KeyTree, FailuresCarryTheControlsNumbers) {
  KeyTree t;
  t.Add("", "a", "A");
  EXPECT_EQ(ErrorOf([&] { t.Add("", "a", "again"); }), treeerr::KeyNotUnique);
  EXPECT_EQ(ErrorOf([&] { t.Add("missing", "b", "B"); }), treeerr::ElementNotFound);
  EXPECT_EQ(ErrorOf([&] { t.Node("b"); }), treeerr::ElementNotFound);
  EXPECT_EQ(ErrorOf([&] { t.Remove("b"); }), treeerr::ElementNotFound);
  EXPECT_EQ(ErrorOf([&] { t.Node("a")->SetImage("NoSuchPicture"); }), treeerr::ElementNotFound);
  EXPECT_EQ(ErrorOf([&] { t.Node("a")->SetImageNumber(43); }), treeerr::IndexOutOfBounds);
  // The add fails on its image name, and no node is left behind: the count stays 1.
  EXPECT_EQ(ErrorOf([&] { t.Add("", "c", "C", "nope"); }), treeerr::ElementNotFound);
  EXPECT_FALSE(t.Exists("c")) << "a failed add leaves nothing behind";
  EXPECT_EQ(t.Count(), 1);
}

// SetSorted sorts the children present once. Later adds are inserted at their place by a
// case-insensitive comparison, and equal texts keep their order of arrival.
TEST(KeyTree, SortedNodeKeepsChildrenInCaseInsensitiveOrder) {
  KeyTree t;
  TreeNode* f = t.Add("", "f", "Folder");
  t.Add("f", "x1", "beta");
  t.Add("f", "x2", "Alpha");
  // Sorting sorts what is there once, stable.
  f->SetSorted(true);
  EXPECT_EQ(ChildTexts(f), (std::vector<std::string>{"Alpha", "beta"}));
  // "\xC4rger" starts with a byte above ASCII letters, so it sorts after "zz".
  for (const char* text : {"Gamma", "ALPHA", "delta", "alpha", "Value [Let]", "Value [Get]", "\xC4rger", "zz"})
    t.Add("f", std::string("k") + text, text);
  EXPECT_EQ(ChildTexts(f), (std::vector<std::string>{"Alpha", "ALPHA", "alpha", "beta", "delta", "Gamma",
                                                     "Value [Get]", "Value [Let]", "zz", "\xC4rger"}))
      << "equal texts stay in the order they came";
  // The rows follow the order after inserts in the middle.
  for (long i = 0; i < f->Children(); ++i) EXPECT_EQ(f->ChildAt(i)->Row(), i);
  // Next and Previous follow the sorted order, not the order of adding.
  EXPECT_EQ(t.Node("kdelta")->Next()->Text(), "Gamma");
  EXPECT_EQ(t.Node("kdelta")->Previous()->Text(), "beta");
  // A new text moves the node to its place.
  t.Node("kzz")->SetText("aaa");
  EXPECT_EQ(f->Child()->Text(), "aaa");
  // An unsorted node keeps the order of adding; so does the root level
  // until the tree sorts it.
  TreeNode* u = t.Add("", "u", "U");
  t.Add("u", "u1", "b");
  t.Add("u", "u2", "a");
  EXPECT_EQ(ChildTexts(u), (std::vector<std::string>{"b", "a"}));
  // The root level is sorted only from this call on. "Folder" then comes before "U".
  t.SetSorted(true);
  EXPECT_EQ(t.RootAt(0)->Text(), "Folder");
  EXPECT_EQ(t.RootAt(1)->Text(), "U");
}

// Removing a node drops its whole sub-tree and every key in it. A selected node inside is
// deselected, and the removed keys become free for new adds.
TEST(KeyTree, RemoveTakesTheSubtreeAndItsKeys) {
  KeyTree t;
  t.Add("", "m", "M");
  t.Add("m", "m.f", "F");
  t.Add("m.f", "m.f.a", "A");
  t.Add("m.f", "m.f.b", "B");
  t.Add("", "n", "N");
  t.Node("m.f.a")->SetSelected(true);
  t.Remove("m.f");
  EXPECT_FALSE(t.Exists("m.f"));
  EXPECT_FALSE(t.Exists("m.f.a"));
  EXPECT_FALSE(t.Exists("m.f.b"));
  EXPECT_EQ(t.SelectedItem(), nullptr) << "a removed node is no longer selected";
  EXPECT_EQ(t.Count(), 2);
  EXPECT_EQ(t.Node("m")->Children(), 0);
  // The key can be used again.
  t.Add("m", "m.f", "F again");
  EXPECT_EQ(t.Node("m.f")->Text(), "F again");
  t.Clear();
  EXPECT_EQ(t.Count(), 0);
  EXPECT_EQ(t.RootCount(), 0);
  EXPECT_FALSE(t.Exists("n"));
}

// Hiding and showing check boxes keeps each node's state. SetChecked raises no NodeCheck, while
// UserSetChecked raises it once with the new state.
TEST(KeyTree, CheckStatesSurviveHiddenBoxesAndOnlyTheUserRaisesNodeCheck) {
  KeyTree t;
  TreeNode* a = t.Add("", "a", "A");
  std::vector<std::string> events;
  t.NodeCheck = [&](TreeNode& n) { events.push_back(n.Key() + (n.Checked() ? " on" : " off")); };
  t.SetCheckBoxes(true);
  a->SetChecked(true);
  t.SetCheckBoxes(false);
  t.SetCheckBoxes(true);
  EXPECT_TRUE(a->Checked());
  EXPECT_TRUE(events.empty()) << "the program's changes raise no check event";
  t.UserSetChecked(a, false);
  EXPECT_EQ(events, (std::vector<std::string>{"a off"}));
}

namespace {

// Logs each observer call as text. K writes "(root)" for a null parent, which is how root-level
// rows are reported.
struct Recorder : KeyTreeObserver {
  std::vector<std::string> log;
  static std::string K(TreeNode* n) { return n ? n->Key() : "(root)"; }
  void NodeAboutToBeInserted(TreeNode* p, long row) override { log.push_back("insert? " + K(p) + " " + std::to_string(row)); }
  void NodeInserted(TreeNode* n) override { log.push_back("insert " + K(n)); }
  void NodeAboutToBeRemoved(TreeNode* n) override { log.push_back("remove? " + K(n)); }
  void NodeRemoved(TreeNode* p, long row) override { log.push_back("remove " + K(p) + " " + std::to_string(row)); }
  void ChildrenAboutToBeReordered(TreeNode* p) override { log.push_back("reorder? " + K(p)); }
  void ChildrenReordered(TreeNode* p) override { log.push_back("reorder " + K(p)); }
  void NodeChanged(TreeNode* n, NodeField f) override { log.push_back("change " + K(n) + " " + std::to_string(int(f))); }
  void AboutToReset() override { log.push_back("reset?"); }
  void Reset() override { log.push_back("reset"); }
  void SelectionChanged(TreeNode* n) override { log.push_back("select " + K(n)); }
  void ScrollTo(TreeNode* n) override { log.push_back("scroll " + K(n)); }
};

}  // namespace

// Each single change is reported as a before/after pair with the parent and row. Because f is
// sorted, a is inserted at row 0, ahead of b. Setting bold again on a reports nothing.
// EnsureVisible on b reports a change of f before the scroll. Removing a gives row 0 of f.
TEST(KeyTree, ObserversAreToldEachChangeOrOneResetInBulk) {
  KeyTree t;
  Recorder r;
  t.AddObserver(&r);
  t.Add("", "f", "F")->SetSorted(true);
  t.Add("f", "b", "b");
  t.Add("f", "a", "a");
  t.Node("a")->SetBold(true);
  t.Node("a")->SetBold(true);  // no change, nothing told
  t.Node("b")->EnsureVisible();
  t.Remove("a");
  EXPECT_EQ(r.log, (std::vector<std::string>{
                       "insert? (root) 0", "insert f", "change f 5", "insert? f 0", "insert b",
                       "insert? f 0", "insert a", "change a 2", "change f 6", "scroll b", "remove? a",
                       "remove f 0"}));
  r.log.clear();
  // Nested updates report nothing during the batch. The whole batch shows up as one
  // "reset?"/"reset" pair.
  t.BeginUpdate();
  t.Add("f", "c", "c");
  t.BeginUpdate();
  t.Node("c")->SetChecked(true);
  t.EndUpdate();
  t.EndUpdate();
  EXPECT_EQ(r.log, (std::vector<std::string>{"reset?", "reset"}));
  t.RemoveObserver(&r);
}

// EnsureVisible expands every ancestor of c, but not c itself. CollapseAll folds all of them.
TEST(KeyTree, EnsureVisibleExpandsAncestorsAndCollapseAllFoldsEverything) {
  KeyTree t;
  t.Add("", "a", "A");
  t.Add("a", "b", "B");
  t.Add("b", "c", "C");
  t.Node("c")->EnsureVisible();
  EXPECT_TRUE(t.Node("a")->Expanded());
  EXPECT_TRUE(t.Node("b")->Expanded());
  EXPECT_FALSE(t.Node("c")->Expanded());
  t.CollapseAll();
  EXPECT_FALSE(t.Node("a")->Expanded());
  EXPECT_FALSE(t.Node("b")->Expanded());
}

// Image names are looked up without regard to case and numbered from 1 up to 42. Numbers 37, 39
// and 43 have no key, and the empty name gives 0.
TEST(ImageList, FortyTwoPicturesInTheirOrderLookedUpWithoutCase) {
  EXPECT_EQ(ImageNumber("OrdnerZu"), 1);
  EXPECT_EQ(ImageNumber("ordnerzu"), 1);
  EXPECT_EQ(ImageNumber("PROCEDURE"), 11);
  EXPECT_EQ(ImageNumber("SelectAll"), 38);
  EXPECT_EQ(ImageNumber("usercontrol"), 40);
  EXPECT_EQ(ImageNumber("userevent"), 41);
  EXPECT_EQ(ImageNumber("UserEventDeath"), 42);
  EXPECT_EQ(ImageNumber(""), 0);
  EXPECT_EQ(ImageKeyOf(37), "");
  EXPECT_EQ(ImageKeyOf(39), "");
  EXPECT_EQ(ImageKeyOf(43), "");
  EXPECT_TRUE(ImageList1_Exist("variabledeath"));
  EXPECT_FALSE(ImageList1_Exist("nothing"));
  EXPECT_FALSE(ImageList1_Exist(""));
}

// These lookups work on the shared gTrees and answer false instead of throwing. BaumDLL is cleared
// at the end so the node added here does not reach other tests.
TEST(MainTrees, LookupsAnswerFalseWithoutFailing) {
  gTrees.BaumCalledBy.Clear();
  EXPECT_FALSE(ExistCalledByNode("not there"));
  EXPECT_FALSE(ExistNode(nullptr, "x"));
  gTrees.BaumDLL.Add("", "lib", "Lib");
  EXPECT_TRUE(ExistDLLNode("lib"));
  EXPECT_FALSE(ExistProjektNode("lib"));
  EXPECT_FALSE(ExistCallsNode("lib"));
  EXPECT_TRUE(ExistNode(gTrees.BaumDLL, "lib"));
  gTrees.BaumDLL.Clear();
}

// The sink edits nodes by key. An unknown key throws ElementNotFound for a colour change, while a
// second Remove of a gone key fails silently.
TEST(MainTrees, TreeSinkPaintsAndRemovesByKey) {
  KeyTree t;
  t.Add("", "m", "M");
  t.Add("m", "m.v", "v");
  TreeSinkOver sink(t);
  EXPECT_TRUE(sink.Exists("m.v"));
  sink.SetImage("m.v", "VariableDeath");
  sink.SetForeColor("m.v", 0x969696);
  sink.SetBackColor("m", 0xFFFFFF);
  EXPECT_EQ(t.Node("m.v")->ImageKey(), "VariableDeath");
  EXPECT_EQ(t.Node("m.v")->ForeColor(), 0x969696);
  EXPECT_EQ(t.Node("m")->BackColor(), 0xFFFFFF);
  EXPECT_EQ(ErrorOf([&] { sink.SetBackColor("gone", 1); }), treeerr::ElementNotFound);
  sink.Remove("m.v");
  sink.Remove("m.v");
  EXPECT_FALSE(t.Exists("m.v"));
}

// A fixed seed makes the run repeatable. About two thirds of the steps add through AddIfNew, which
// answers false for a key already present. The rest remove a key if it exists.
TEST(KeyTree, IndexAgreesWithAPlainSetThroughLongRunsOfAddsAndRemoves) {
  KeyTree t;
  std::set<std::string> keys;
  std::mt19937 rng(7);
  t.Add("", "root", "Root");
  for (int step = 0; step < 20000; ++step) {
    const std::string key = "k" + std::to_string(rng() % 3000);
    if (rng() % 3 != 0) {
      if (t.AddIfNew("root", key, key)) {
        EXPECT_TRUE(keys.insert(key).second) << key;
      } else {
        EXPECT_TRUE(keys.count(key)) << key;
      }
    } else if (t.Exists(key)) {
      t.Remove(key);
      keys.erase(key);
    }
    // Every 997 steps, all 3000 possible keys are probed against the set, so an index that drifts
    // is caught near the step that broke it.
    if (step % 997 == 0) {
      for (int k = 0; k < 3000; ++k) {
        const std::string probe = "k" + std::to_string(k);
        ASSERT_EQ(t.Exists(probe), keys.count(probe) == 1) << probe << " at step " << step;
      }
    }
  }
  // The count includes the root node, hence one more than the keys in the set.
  EXPECT_EQ(t.Count(), static_cast<long>(keys.size()) + 1);
  EXPECT_EQ(t.Node("root")->Children(), static_cast<long>(keys.size()));
}
