// The chain commands on analysed VB6 source: which boxes each command and
// filter level adds, in which order and where, what is expanded, and what
// a cancel leaves.
#include "graph/call_chains.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/free_place.h"
#include "model/clsCall.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "model/namespaces.h"
#include "support/calldump.h"
#include "support/fakes.h"

namespace {

using Names = std::vector<std::string>;

// Top calls Mid1, Mid2, itself, a variable, an enum member, a type
// element, a property, a module and a procedure of it, and Mid1 again; it
// has an argument and two locals. Leaf is called by Mid1, Mid2, Far and a
// property.
const char* kModA =
    "Public Counter As Long\n"
    "Public Type TPoint\n"
    "    X As Long\n"
    "End Type\n"
    "Public Enum Colors\n"
    "    Red\n"
    "End Enum\n"
    "Public Property Get Value() As Long\n"
    "    Value = Counter\n"
    "End Property\n"
    "Public Property Let Amount(ByVal v As Long)\n"
    "    Leaf\n"
    "End Property\n"
    "Public Sub Top(ByVal n As Long)\n"
    "    Dim L As Long\n"
    "    Dim pt As TPoint\n"
    "    L = n\n"
    "    Mid1\n"
    "    Mid2\n"
    "    Top 1\n"
    "    Counter = Red\n"
    "    pt.X = Value\n"
    "    ModB.Far\n"
    "    Mid1\n"
    "End Sub\n"
    "Public Sub Mid1()\n"
    "    Leaf\n"
    "    Mid2\n"
    "End Sub\n"
    "Public Sub Mid2()\n"
    "    Leaf\n"
    "End Sub\n"
    "Public Sub Leaf()\n"
    "End Sub\n";

const char* kModB =
    "Public Sub Far()\n"
    "    Leaf\n"
    "End Sub\n";

class Chains : public ::testing::Test {
 protected:
  void SetUp() override {
    p = NewProject();
    clsModul* a = calldump::AddModule(p, "ModA", "module", kModA);
    clsModul* b = calldump::AddModule(p, "ModB", "module", kModB);
    calldump::Structure(p);
    a->Analyse_Calls();
    b->Analyse_Calls();
    top = Proc("moda.top");
    top->Check_ProcVars_Calls();  // the uses of its argument and locals
    ASSERT_GT(top->CallsAll()->Count(), 10);
    chains.Pump = [this] {
      ++pumped;
      if (cancelAt && pumped >= cancelAt) gAbbruch = true;
    };
  }
  void TearDown() override {
    g.Reset();
    CloseProject();
    gAbbruch = false;
  }

  clsProzedur* Proc(const std::string& key) {
    auto* pr = static_cast<clsProzedur*>(GetObjectFromCodePath(key));
    EXPECT_TRUE(pr && pr->Kind() == ObjKind::Prozedur) << key;
    return pr;
  }
  // The focused start box.
  ctlGraphObj* Start(const std::string& key, float x = 10000, float y = 10000) {
    return g.GraphObjCreate(GetObjectFromCodePath(key), x, y, true);
  }
  Names Boxes() const {
    Names out;
    for (ctlGraphObj* b : g.Boxes()) out.push_back(b->Tag());
    return out;
  }
  static Names Keys(const clsCollection<clsProzedur>& c) { return c.Keys(); }
  ctlGraphObj* BoxOf(const std::string& key) const { return g.BoxOf(key); }

  RecordingOutside out;
  clsProjekt* p = nullptr;
  clsProzedur* top = nullptr;
  GraphModel g;
  CallChains chains{g};
  long pumped = 0;
  long cancelAt = 0;
};

TEST_F(Chains, CallsChainAllLaysOutEachLevelThenExpandsDepthFirst) {
  ctlGraphObj* start = Start("moda.top");
  ASSERT_TRUE(chains.Run(ChainCommand::CallsChainAll, 2));
  EXPECT_EQ(Boxes(), (Names{"moda.top", "moda.mid1", "moda.mid2", "modb.far", "moda.leaf"}));
  // Every procedure expanded once, the recursive Top included, in the
  // order of a depth-first walk.
  EXPECT_EQ(Keys(chains.CallsChainVisited()), (Names{"moda.top", "moda.mid1", "moda.leaf", "moda.mid2", "modb.far"}));
  // Two passes over each expanded procedure's records: Top's twice, and
  // no third time for its call of itself.
  long records = 0;
  for (clsProzedur* pr : chains.CallsChainVisited().Values()) records += 2 * pr->CallsAll()->Count();
  EXPECT_EQ(pumped, records);
  // Top's row two box heights below it, from its Left, side by side.
  const float gap = GraphBoxGap(g);
  ctlGraphObj* mid1 = BoxOf("moda.mid1");
  ctlGraphObj* mid2 = BoxOf("moda.mid2");
  ctlGraphObj* far = BoxOf("modb.far");
  EXPECT_FLOAT_EQ(mid1->Left(), start->Left());
  EXPECT_FLOAT_EQ(mid1->Top(), start->Top() + 2 * start->Height());
  EXPECT_FLOAT_EQ(mid2->Left(), mid1->Left() + mid1->Width() + gap);
  EXPECT_FLOAT_EQ(far->Left(), mid2->Left() + mid2->Width() + gap);
  EXPECT_FLOAT_EQ(far->Top(), mid1->Top());
  // Mid1's own row below it, from the same start.
  EXPECT_FLOAT_EQ(BoxOf("moda.leaf")->Left(), start->Left());
  EXPECT_FLOAT_EQ(BoxOf("moda.leaf")->Top(), mid1->Top() + 2 * mid1->Height());
  EXPECT_EQ(g.FocusedBox(), start) << "new boxes do not take the focus";
  EXPECT_TRUE(out.errors.empty());
  EXPECT_EQ(out.events, (Names{"busy", "idle"}));
}

TEST_F(Chains, EachFilterLevelAdmitsItsKindsAndLocalsNeverGetABox) {
  const struct {
    int level;
    Names row;  // the boxes added by the one-level command
  } cases[] = {
      {1, {"modb"}},
      {2, {"moda.mid1", "moda.mid2", "modb.far"}},
      {3, {"moda.counter"}},
      {4, {"moda.tpoint.x"}},
      {5, {"moda.colors.red"}},
      {6, {"moda.mid1", "moda.mid2", "moda.counter", "moda.colors.red", "moda.tpoint.x", "moda.value [get]", "modb",
           "modb.far"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    g.Reset();
    Start("moda.top");
    ASSERT_TRUE(chains.Run(ChainCommand::CallsChain, c.level));
    Names expected{"moda.top"};
    expected.insert(expected.end(), c.row.begin(), c.row.end());
    EXPECT_EQ(Boxes(), expected);
    EXPECT_EQ(chains.CallsChainVisited().Count(), 0) << "one level keeps no visited set";
  }
}

TEST_F(Chains, OnlyProceduresAtLevelsTwoAndSixAreExpanded) {
  Start("moda.top");
  ASSERT_TRUE(chains.Run(ChainCommand::CallsChainAll, 1));
  EXPECT_EQ(Boxes(), (Names{"moda.top", "modb"}));
  EXPECT_EQ(Keys(chains.CallsChainVisited()), (Names{"moda.top"})) << "level 1: one level only";

  g.Reset();
  Start("moda.top");
  ASSERT_TRUE(chains.Run(ChainCommand::CallsChainAll, 6));
  EXPECT_EQ(Keys(chains.CallsChainVisited()),
            (Names{"moda.top", "moda.mid1", "moda.leaf", "moda.mid2", "moda.value [get]", "modb.far"}))
      << "level 6: the property is expanded too";
  for (const std::string& key : Boxes()) {
    EXPECT_EQ(key.find(".top."), std::string::npos) << "a local or an argument got a box: " << key;
  }
  EXPECT_EQ(Boxes().size(), 10u);
}

TEST_F(Chains, AlreadyOnTheGraphKeepsItsPlaceAndIsStillExpanded) {
  Start("moda.top");
  ctlGraphObj* mid1 = g.GraphObjCreate(Proc("moda.mid1"), 500, 500, false);
  ASSERT_TRUE(chains.Run(ChainCommand::CallsChainAll, 2));
  EXPECT_FLOAT_EQ(mid1->Left(), 500);
  EXPECT_FLOAT_EQ(mid1->Top(), 500);
  EXPECT_EQ(BoxOf("moda.mid2")->Left(), BoxOf("moda.top")->Left()) << "the row starts with the next new box";
  // Mid1's callee Leaf goes into Mid1's own row.
  EXPECT_FLOAT_EQ(BoxOf("moda.leaf")->Top(), 500 + 2 * mid1->Height());
  EXPECT_EQ(Boxes().size(), 5u);
}

TEST_F(Chains, CallersIgnoreTheFilterAndSkipDeclarationReferences) {
  // A record at Leaf without a calling procedure (a reference made in a
  // declarations section) is valid data: skipped without a message.
  clsProzedur* leaf = Proc("moda.leaf");
  p->NewCall()->CallCreate(leaf, nullptr, calltype::Really, 1);
  ctlGraphObj* start = Start("moda.leaf");
  ASSERT_TRUE(chains.Run(ChainCommand::CalledByChainAll, 1));
  EXPECT_EQ(Boxes(), (Names{"moda.leaf", "moda.amount [let]", "moda.mid1", "moda.mid2", "modb.far", "moda.top"}));
  EXPECT_EQ(Keys(chains.CalledByChainVisited()),
            (Names{"moda.leaf", "moda.amount [let]", "moda.mid1", "moda.top", "moda.mid2", "modb.far"}));
  EXPECT_TRUE(out.errors.empty()) << out.errors.front().trace;
  // Rows grow upwards.
  ctlGraphObj* first = BoxOf("moda.amount [let]");
  EXPECT_FLOAT_EQ(first->Left(), start->Left());
  EXPECT_FLOAT_EQ(first->Top(), start->Top() - 2 * start->Height());
  EXPECT_FLOAT_EQ(BoxOf("moda.top")->Top(), BoxOf("moda.mid1")->Top() - 2 * BoxOf("moda.mid1")->Height());
  EXPECT_EQ(chains.CallsChainVisited().Count(), 0) << "the other direction's set is untouched";

  // One level: only the direct callers.
  g.Reset();
  Start("moda.leaf");
  ASSERT_TRUE(chains.Run(ChainCommand::CalledByChain, 2));
  EXPECT_EQ(Boxes(), (Names{"moda.leaf", "moda.amount [let]", "moda.mid1", "moda.mid2", "modb.far"}));
}

TEST_F(Chains, RowsTurnBackAtTheCanvasEdgeCallersToo) {
  // Callees: the first box goes to the wanted place; the next does not fit
  // and starts the next row from the right edge, moving left.
  ctlGraphObj* start = Start("moda.top", kCanvasSize - 300, 10000);
  ASSERT_TRUE(chains.Run(ChainCommand::CallsChain, 2));
  ctlGraphObj* mid1 = BoxOf("moda.mid1");
  ctlGraphObj* mid2 = BoxOf("moda.mid2");
  ctlGraphObj* far = BoxOf("modb.far");
  const float gap = GraphBoxGap(g);
  EXPECT_FLOAT_EQ(mid1->Left(), start->Left());
  EXPECT_FLOAT_EQ(mid2->Left(), kCanvasSize - mid2->Width());
  EXPECT_FLOAT_EQ(mid2->Top(), mid1->Top() + 2 * mid1->Height());
  EXPECT_FLOAT_EQ(far->Left(), mid2->Left() - mid2->Width() - gap);
  EXPECT_FLOAT_EQ(far->Top(), mid2->Top());

  // Callers: a box whose right edge would pass the canvas edge starts the
  // next row (upwards) instead of hanging out of reach.
  g.Reset();
  ctlGraphObj* leafStart = Start("moda.leaf", 0, 20000);
  const float w = leafStart->Width();
  leafStart->Move(kCanvasSize - 2 * w - gap - 10, 20000);
  ASSERT_TRUE(chains.Run(ChainCommand::CalledByChain, 2));
  for (ctlGraphObj* b : g.Boxes())
    EXPECT_LE(b->Left() + b->Width(), kCanvasSize) << b->Tag() << " hangs past the edge";
  ctlGraphObj* second = BoxOf("moda.mid1");
  EXPECT_FLOAT_EQ(second->Top(), BoxOf("moda.amount [let]")->Top() - 2 * BoxOf("moda.amount [let]")->Height());
}

TEST_F(Chains, ACommandOnANonProcedureOrWithoutFocusDoesNothing) {
  EXPECT_FALSE(chains.Run(ChainCommand::CallsChainAll, 6)) << "no box";
  ctlGraphObj* counter = g.GraphObjCreate(GetObjectFromCodePath("moda.counter"), 0, 0, true);
  ctlGraphObj* module = g.GraphObjCreate(GetObjectFromCodePath("modb"), 2000, 0, false);
  for (ctlGraphObj* focus : {counter, module}) {
    g.SetFocusedBox(focus);
    for (ChainCommand c : {ChainCommand::CalledByChainAll, ChainCommand::CalledByChain, ChainCommand::CallsChainAll,
                           ChainCommand::CallsChain})
      EXPECT_FALSE(chains.Run(c, 6)) << ChainCommandName(c);
  }
  EXPECT_EQ(Boxes(), (Names{"moda.counter", "modb"}));
  EXPECT_TRUE(out.events.empty()) << "not even the busy cursor";
  EXPECT_EQ(pumped, 0);
}

TEST_F(Chains, ACancelKeepsTheBoxesPlacedAndEndsTheCommand) {
  // The cancel comes with the third record's breathing: the two before it
  // got their boxes, nothing after it.
  Start("moda.top");
  cancelAt = 3;
  gAbbruch = true;  // left over from an earlier operation: the command clears it
  EXPECT_TRUE(chains.Run(ChainCommand::CallsChainAll, 2)) << "the caller still redraws";
  EXPECT_EQ(pumped, 3);
  EXPECT_EQ(Boxes(), (Names{"moda.top", "moda.mid1", "moda.mid2"}));
  EXPECT_EQ(out.events, (Names{"busy", "idle"}));

  // A cancel in the middle of a chain unwinds the whole walk.
  g.Reset();
  Start("moda.top");
  pumped = 0;
  // Top's first pass, its first record (Mid1, expanded), Mid1's first
  // record (Leaf): cancelled before Leaf's box.
  cancelAt = top->CallsAll()->Count() + 2;
  EXPECT_TRUE(chains.Run(ChainCommand::CallsChainAll, 2));
  EXPECT_EQ(Boxes(), (Names{"moda.top", "moda.mid1", "moda.mid2", "modb.far"}));
  EXPECT_EQ(Keys(chains.CallsChainVisited()), (Names{"moda.top", "moda.mid1"}));
  EXPECT_EQ(pumped, cancelAt) << "nothing runs on after the cancel";
}

}  // namespace

// Top calls forty procedures whose names are short and long by turns.
TEST(ChainRows, BoxesOfDifferentWidthsKeepTheGapAlongBothDirections) {
  RecordingOutside out;
  clsProjekt* p = NewProject();
  std::string source = "Public Sub Top()\n";
  std::vector<std::string> names;
  for (int i = 1; i <= 40; ++i) names.push_back(i % 2 ? "S" + std::to_string(i) : "AVeryLongProcedureName" + std::to_string(i));
  for (const std::string& n : names) source += "    " + n + "\n";
  source += "End Sub\n";
  for (const std::string& n : names) source += "Public Sub " + n + "()\nEnd Sub\n";
  clsModul* m = calldump::AddModule(p, "Rows", "module", source);
  calldump::Structure(p);
  m->Analyse_Calls();
  GraphModel g;
  CallChains chains{g};
  chains.Pump = [] {};
  // Near the right edge: the first row soon turns back and runs leftwards.
  g.GraphObjCreate(GetObjectFromCodePath("rows.top"), kCanvasSize - 3000, 10000, true);
  ASSERT_TRUE(chains.Run(ChainCommand::CallsChain, 2));
  const std::vector<ctlGraphObj*> boxes = g.Boxes();
  ASSERT_EQ(boxes.size(), 41u);
  const float gap = GraphBoxGap(g);
  int leftwards = 0;
  for (std::size_t i = 1; i + 1 < boxes.size(); ++i) {
    const ctlGraphObj* a = boxes[i];
    const ctlGraphObj* b = boxes[i + 1];
    if (a->Top() != b->Top()) continue;
    // Neighbours in a row stand the gap apart, whichever way it runs.
    const float between = b->Left() > a->Left() ? b->Left() - (a->Left() + a->Width())
                                                : a->Left() - (b->Left() + b->Width());
    EXPECT_FLOAT_EQ(between, gap) << a->Tag() << " and " << b->Tag();
    leftwards += b->Left() < a->Left();
  }
  EXPECT_GT(leftwards, 10) << "a row ran leftwards";
  for (const ctlGraphObj* b : boxes) {
    EXPECT_GE(b->Left(), 0) << b->Tag();
    EXPECT_LE(b->Left() + b->Width(), kCanvasSize) << b->Tag();
  }
  EXPECT_TRUE(out.errors.empty());
  g.Reset();
  CloseProject();
}
