// The call graph's box set: adding boxes for code objects, element numbers,
// symbols, selection, deleting, tear-down of an object, the focused box,
// and hit tests.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "graph/graph_model.h"
#include "graph/graph_testing.h"
#include "model/model_builders.h"

namespace {

// Pictures for every key but the ones named.
class SomePictures final : public ImageCatalog {
 public:
  // Keys listed here are the ones `HasPicture` refuses; an empty set means a picture for every
  // key.
  std::set<std::string> missing;
  bool HasPicture(const std::string& key) const override { return !missing.count(key); }
};

// Records what the canvas is told.
class RecordingObserver final : public GraphObserver {
 public:
  // One string per observer call, in call order. Tests compare either the whole list or only its
  // last entry.
  std::vector<std::string> events;
  void BoxAdded(ctlGraphObj& b) override { events.push_back("add " + b.Tag()); }
  void BoxRemoving(ctlGraphObj& b) override { events.push_back("remove " + b.Tag()); }
  void GraphCleared() override { events.push_back("cleared"); }
  // A null box is recorded as "focus -", which is what clearing the focus is expected to produce.
  void FocusChanged(ctlGraphObj* b) override { events.push_back("focus " + (b ? b->Tag() : std::string("-"))); }
};

// The graph sink of the core, forwarding to one model (as the program's).
class ModelSink final : public outside::GraphSink {
 public:
  // The sink only holds a reference, so the model must outlive it; here the model is a fixture
  // member and the sink is local to one test.
  explicit ModelSink(GraphModel& g) : g_(g) {}
  // Removal goes by key through `GraphModel::RemoveBox`, which the tear-down test expects to drop
  // the box, its selection entry and the focus together.
  void RemoveBox(const std::string& key) override { g_.RemoveBox(key); }
  // Clearing the graph maps to `Reset`, so closing the project empties both the box set and the
  // selection.
  void ClearGraph() override { g_.Reset(); }

 private:
  GraphModel& g_;
};

class GraphBoxSet : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    m = Module("Module1");
    main = Proc(m, "Main");
    helper = Proc(m, "Helper");
    count = Var(m, "Count");
    // The observer is attached before any box exists, so the first creation is the first recorded
    // event.
    g.SetObserver(&seen);
  }
  void TearDown() override {
    // The graph is emptied before the base fixture's own tear-down runs.
    g.Reset();
    ModelTest::TearDown();
  }

  // Every key of the box set is its item's CodePath, its box's key and Tag;
  // every selected key is in the set.
  void ExpectInvariants() {
    // `ASSERT_NE` ends the helper on a missing box, before the dereferences below could reach a
    // null pointer.
    for (clsCodeObject* o : g.GraphObjects().Values()) {
      ASSERT_NE(o->GraphObj(), nullptr) << o->CodePath();
      EXPECT_EQ(o->GraphObj()->Tag(), o->CodePath());
      EXPECT_EQ(o->GraphObj()->CodePath(), o->CodePath());
      EXPECT_EQ(g.GraphObjects().Find(o->CodePath()), o);
    }
    // Only one direction is checked: a key in the set does not have to be selected.
    for (const std::string& k : g.SelectedGraphObjects().Keys()) EXPECT_TRUE(g.GraphObjects().Contains(k)) << k;
  }

  GraphModel g;
  RecordingObserver seen;
  // These stay null until `SetUp` builds the module, its two procedures and its variable.
  clsModul* m = nullptr;
  clsProzedur* main = nullptr;
  clsProzedur* helper = nullptr;
  clsVariable* count = nullptr;
};

TEST_F(GraphBoxSet, CreateGivesTheObjectABoxWithCaptionsPictureAndPlace) {
  ctlGraphObj* b = g.GraphObjCreate(main, 1500, -200, false);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(main->GraphObj(), b);
  EXPECT_EQ(b->Index(), 1) << "the first box after start-up";
  EXPECT_EQ(b->ModulCaption(), "Module1");
  EXPECT_EQ(b->NameCaption(), "Main");
  EXPECT_EQ(b->PictureKey(), "procedure");
  EXPECT_EQ(b->Left(), 1500);
  EXPECT_EQ(b->Top(), -200) << "no clamping to the canvas";
  EXPECT_TRUE(b->Visible());
  EXPECT_FALSE(b->Selected());
  EXPECT_EQ(g.SelectedGraphObjects().Count(), 0);
  EXPECT_EQ(g.FocusedBox(), nullptr);
  // The tag is the lower-cased path "module1.main", while the captions keep the object's own
  // spelling.
  EXPECT_EQ(seen.events, (std::vector<std::string>{"add module1.main"}));
  ExpectInvariants();
}

TEST_F(GraphBoxSet, CreateWithNothingOrAnObjectOnTheGraphChangesNothing) {
  // A null object gives null and records no event.
  EXPECT_EQ(g.GraphObjCreate(nullptr, 0, 0, true), nullptr);
  ctlGraphObj* b = g.GraphObjCreate(main, 100, 200, false);
  // A second creation for an object already drawn returns null. The first box keeps its place, the
  // focus flag is ignored and no element number is used up, so the counter stays at 1.
  EXPECT_EQ(g.GraphObjCreate(main, 900, 900, true), nullptr);
  EXPECT_EQ(b->Left(), 100);
  EXPECT_EQ(b->Top(), 200);
  EXPECT_EQ(g.FocusedBox(), nullptr) << "the focus asked for is ignored";
  EXPECT_EQ(g.GraphObjects().Count(), 1);
  EXPECT_EQ(g.BoxCounter(), 1);
}

TEST_F(GraphBoxSet, ModuleCaptionByKindOfObject) {
  // A form's name caption is the module's own name, as the second case below expects.
  clsModul* form = Module("Form1", "form");
  const LibraryWithType library(*p);
  clsTypeLib* lib = library.lib;
  clsType* libType = library.type;
  const struct {
    clsCodeObject* obj;
    const char* modul;
    const char* name;
  } cases[] = {
      {main, "Module1", "Main"},
      {form, "Form1", "Form1"},
      {libType, "StdLib", "TRect"},  // from a library, without a module
      {lib, "", "StdLib"},           // the library itself
  };
  // Every case places its box at the origin; only the captions are compared.
  for (const auto& c : cases) {
    ctlGraphObj* b = g.GraphObjCreate(c.obj, 0, 0, false);
    ASSERT_NE(b, nullptr) << c.name;
    EXPECT_EQ(b->ModulCaption(), c.modul) << c.name;
    EXPECT_EQ(b->NameCaption(), c.name);
  }
  EXPECT_EQ(lib->GraphObj()->PictureKey(), "library");
  // A library has no image key: the refresh keeps its picture, silently.
  g.GraphSymbolsRefresh();
  EXPECT_EQ(lib->GraphObj()->PictureKey(), "library");
  EXPECT_EQ(libType->GraphObj()->PictureKey(), "type");
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(GraphBoxSet, AMissingPictureIsReportedAndTheBoxStillShows) {
  SomePictures pictures;
  // Only the procedure picture is missing, so creating Main's box reports exactly one error.
  pictures.missing = {"procedure"};
  g.SetImages(&pictures);
  ctlGraphObj* b = g.GraphObjCreate(main, 0, 0, false);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(out.errors.size(), 1u);
  EXPECT_EQ(out.errors[0].trace, "frmMain.GraphObjCreate");
  EXPECT_EQ(b->PictureKey(), "") << "the design picture stays";
  EXPECT_TRUE(b->Visible());
  EXPECT_GT(b->Width(), 0) << "laid out all the same";
  ExpectInvariants();
  // The refresh reports again and keeps the picture; with the picture back
  // it takes it.
  g.GraphSymbolsRefresh();
  EXPECT_EQ(out.errors.size(), 2u);
  EXPECT_EQ(out.errors[1].trace, "frmMain.GraphSymbolsRefresh");
  pictures.missing.clear();
  // With the picture back and Main marked dead, the refresh switches the key to "ProcedureDeath".
  main->SetIsDeath(1);
  g.GraphSymbolsRefresh();
  EXPECT_EQ(b->PictureKey(), "ProcedureDeath");
  // The local catalog is detached before it goes out of scope, since `g` outlives this test body.
  g.SetImages(nullptr);
}

TEST_F(GraphBoxSet, ElementNumbersAreNeverUsedAgain) {
  g.GraphObjCreate(main, 0, 0, false);
  g.GraphObjCreate(helper, 1000, 0, false);
  g.GraphObjCreate(count, 2000, 0, false);
  g.GraphSelectAll();
  EXPECT_EQ(g.DeleteSelectedBoxes(), 3);
  EXPECT_EQ(g.GraphObjects().Count(), 0);
  ctlGraphObj* again = g.GraphObjCreate(helper, 500, 500, false);
  // Numbers 1 to 3 stay spent although their boxes are gone, so the new box gets 4.
  EXPECT_EQ(again->Index(), 4);
  EXPECT_EQ(again->Left(), 500) << "a new box at the new place";
  // Neither emptying the graph nor a new project starts the count again.
  g.Reset();
  // `Reset` keeps the counter (next is 5); only `RestartCounter` starts again at 1.
  EXPECT_EQ(g.GraphObjCreate(main, 0, 0, false)->Index(), 5);
  g.RestartCounter();  // a new main window
  EXPECT_EQ(g.GraphObjCreate(main, 0, 0, false)->Index(), 1);
}

TEST_F(GraphBoxSet, ElementNumbersGoBeyondSixteenBits) {
  // Creating and removing Main each time keeps one box in the set while the counter runs through
  // 1..32768. The next number, 32769, is above 32767, the largest signed 16-bit value.
  for (int i = 0; i < 32768; ++i) {
    ASSERT_NE(g.GraphObjCreate(main, 0, 0, false), nullptr);
    g.RemoveBox(main->CodePath());
  }
  ctlGraphObj* b = g.GraphObjCreate(main, 0, 0, false);
  EXPECT_EQ(b->Index(), 32769);
  EXPECT_EQ(g.Box(32769), b);
}

TEST_F(GraphBoxSet, SelectAllAndDrawingEveryBoxUnselected) {
  g.GraphSelectAll();
  EXPECT_EQ(g.SelectedGraphObjects().Count(), 0) << "an empty graph";
  g.GraphObjCreate(main, 0, 0, false);
  g.GraphObjCreate(count, 0, 0, false);
  g.GraphSelectAll();
  // The selection keys come in the order the boxes were added.
  EXPECT_EQ(g.SelectedGraphObjects().Keys(), (std::vector<std::string>{"module1.main", "module1.count"}));
  EXPECT_TRUE(main->GraphObj()->Selected());
  // Only the drawn flag is cleared; the selection collection still holds both keys.
  g.GraphObj_SetSelectedAll(false);
  EXPECT_FALSE(main->GraphObj()->Selected());
  EXPECT_FALSE(count->GraphObj()->Selected());
  EXPECT_EQ(g.SelectedGraphObjects().Count(), 2) << "the selection is not touched";
  ExpectInvariants();
}

TEST_F(GraphBoxSet, DeletingTakesTheBoxesDrawnSelected) {
  clsProzedur* extra = Proc(m, "Extra");
  for (clsCodeObject* o : std::vector<clsCodeObject*>{main, helper, extra, count}) g.GraphObjCreate(o, 0, 0, false);
  EXPECT_EQ(g.DeleteSelectedBoxes(), 0) << "nothing selected: nothing goes";
  EXPECT_EQ(g.GraphObjects().Count(), 4);
  // Two neighbours in the set go; a key in the selection whose box is not
  // drawn selected stays; a selected box whose key the selection lacks goes.
  helper->GraphObj()->SetSelected(true);
  extra->GraphObj()->SetSelected(true);
  g.SelectedGraphObjects().Add(helper->CodePath(), helper);
  g.SelectedGraphObjects().Add(count->CodePath(), count);
  g.SetFocusedBox(extra->GraphObj());
  // Deletion follows the drawn flag: helper and extra go (2). Count's key stays listed, while
  // helper's key also leaves the selection.
  EXPECT_EQ(g.DeleteSelectedBoxes(), 2);
  EXPECT_EQ(g.GraphObjects().Keys(), (std::vector<std::string>{"module1.main", "module1.count"}));
  EXPECT_EQ(g.SelectedGraphObjects().Keys(), (std::vector<std::string>{"module1.count"}));
  EXPECT_EQ(helper->GraphObj(), nullptr);
  EXPECT_EQ(extra->GraphObj(), nullptr);
  EXPECT_EQ(g.FocusedBox(), nullptr) << "the focused box went";
  // All four boxes sat at the origin. Of the two left, count was added later, so it wins the hit
  // test.
  EXPECT_EQ(g.BoxAt(1, 1), count->GraphObj()) << "the deleted boxes left the hit-test index";
  // Every box selected: the graph is empty.
  g.GraphSelectAll();
  g.DeleteSelectedBoxes();
  EXPECT_EQ(g.GraphObjects().Count(), 0);
  EXPECT_EQ(g.SelectedGraphObjects().Count(), 0);
  EXPECT_EQ(main->GraphObj(), nullptr);
  EXPECT_EQ(g.BoxAt(1, 1), nullptr);
}

TEST_F(GraphBoxSet, ATornDownObjectTakesItsBoxAlong) {
  ModelSink sink(g);
  outside::Interfaces set = outside::Current();
  set.graph = &sink;
  // The scope installs the sink as the graph interface until the test ends.
  outside::Scoped scope(set);
  g.GraphObjCreate(main, 0, 0, true);
  g.GraphObjCreate(count, 0, 0, false);
  g.GraphSelectAll();
  // Destroying the object reaches the sink's `RemoveBox`, which removes the box, its selection
  // entry and the focus it held.
  main->DestroyMe();
  EXPECT_EQ(main->GraphObj(), nullptr);
  EXPECT_FALSE(g.GraphObjects().Contains("module1.main"));
  EXPECT_FALSE(g.SelectedGraphObjects().Contains("module1.main"));
  EXPECT_EQ(g.FocusedBox(), nullptr);
  EXPECT_EQ(g.GraphObjects().Count(), 1);
  ExpectInvariants();
  // Closing the project empties the graph through the same sink.
  CloseProject();
  // `p` is cleared after closing and then given a new project, so the fixture again refers to an
  // open one.
  p = nullptr;
  EXPECT_EQ(g.GraphObjects().Count(), 0);
  EXPECT_EQ(g.SelectedGraphObjects().Count(), 0);
  p = NewProject();
}

TEST_F(GraphBoxSet, TheFocusedBoxIsKeptByTheGraph) {
  ctlGraphObj* a = g.GraphObjCreate(main, 0, 0, false);
  // Creating with the focus flag set makes the new box the focused one.
  ctlGraphObj* b = g.GraphObjCreate(helper, 0, 0, true);
  EXPECT_EQ(g.FocusedBox(), b);
  EXPECT_EQ(g.FocusedObject(), helper);
  g.SetFocusedBox(a);
  EXPECT_EQ(g.FocusedObject(), main);
  g.SetFocusedBox(nullptr);
  EXPECT_EQ(g.FocusedObject(), nullptr);
  EXPECT_EQ(seen.events.back(), "focus -");
  g.SetFocusedBox(a);
  // `Reset` drops the focus with the boxes, detaches Main's box and records "cleared" last.
  g.Reset();
  EXPECT_EQ(g.FocusedBox(), nullptr);
  EXPECT_EQ(main->GraphObj(), nullptr);
  EXPECT_EQ(seen.events.back(), "cleared");
}

TEST_F(GraphBoxSet, HitTestsFollowTheBoxesAndTakeTheLastAdded) {
  ctlGraphObj* a = g.GraphObjCreate(main, 1000, 1000, false);
  // `b` starts halfway across `a`, so the two boxes overlap.
  ctlGraphObj* b = g.GraphObjCreate(helper, 1000 + a->Width() / 2, 1000, false);
  const float right = a->Left() + a->Width(), bottom = a->Top() + a->Height();
  EXPECT_EQ(g.BoxAt(1000, 1000), a) << "the top-left corner is inside";
  EXPECT_EQ(g.BoxAt(1000, bottom), a) << "the bottom edge is inside";
  // At `a`'s right edge both boxes cover the point, and the later one, `b`, is returned.
  EXPECT_EQ(g.BoxAt(right, 1000), b) << "both cover it: the later one";
  EXPECT_EQ(g.BoxAt(999.5f, 1000), nullptr);
  EXPECT_EQ(g.BoxAt(1000, bottom + 1), nullptr);
  // Far away, across cells of the index, and after a move.
  a->Move(-50000, 70000);
  EXPECT_EQ(g.BoxAt(-50000, 70000), a);
  EXPECT_EQ(g.BoxAt(1000, 1000), nullptr);
  EXPECT_EQ(g.BoxAt(right, 1000), b);
  // Inside a rectangle: wholly, edges included, in the order of the set.
  ctlGraphObj* c = g.GraphObjCreate(count, 5000, 5000, false);
  // The arguments are left, top, width and height; the result lists boxes in the set's order.
  EXPECT_EQ(g.BoxesInside(-60000, 0, 120000, 80000), (std::vector<ctlGraphObj*>{a, b, c}));
  EXPECT_EQ(g.BoxesInside(5000, 5000, c->Width(), c->Height()), (std::vector<ctlGraphObj*>{c}));
  // Starting one unit to the right leaves `c`'s left edge at 5000 outside the rectangle.
  EXPECT_TRUE(g.BoxesInside(5001, 5000, c->Width(), c->Height()).empty()) << "partly inside is not inside";
}

TEST_F(GraphBoxSet, SizingTheSymbolsFollowsTheScreenUnits) {
  g.Units = {12, 10};
  ctlGraphObj* b = g.GraphObjCreate(main, 0, 0, false);
  // The expected 192 and 160 below are each 16 times the two units, and the design width 240 is 16
  // times 15.
  EXPECT_FLOAT_EQ(b->imgSymbol().Width, 240) << "the design size until the first redraw";
  g.SizeSymbols();
  EXPECT_FLOAT_EQ(b->imgSymbol().Width, 192);
  EXPECT_FLOAT_EQ(b->imgSymbol().Height, 160);
  // The module caption moves to 160, right under the resized symbol's height.
  EXPECT_FLOAT_EQ(b->labModul().Top, 160) << "laid out around the new size";
}

}  // namespace
