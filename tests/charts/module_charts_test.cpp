// The chart tables: which modules, in which order, with which values,
// colours and labels; and what a build leaves when it builds nothing.
#include "charts/module_charts.h"

#include <gtest/gtest.h>

#include "charts/charts_testing.h"
#include "core/errors.h"

namespace {

using charts::Build_ChartTable;
using Rows = std::vector<std::vector<long>>;

// Gathers each row's value columns in row order, so whole tables compare at once.
Rows Values(const charts::ChartTable& t) {
  Rows r;
  for (const auto& row : t.rows) r.push_back(row.values);
  return r;
}

TEST_F(ChartsTest, CodeLinesLargestFirstTiesInGatheringOrder) {
  // Loaded in this order; gathered forms, standard modules, class modules.
  Add("modOne", "module", 5, 1, 2);
  Add("modTwo", "module", 3, 0, 0);
  Add("frmOne", "form", 3, 4, 1);
  Add("clsOne", "class", 5, 0, 7);
  Add("frmTwo", "form", 5, 2, 0);
  // Clearing the events and yields recorded while the modules were added leaves only what the
  // build itself does.
  out.events.clear();
  out.yields = 0;
  auto t = Build_ChartTable(*p, All(), "Code lines", texts);
  ASSERT_TRUE(t);
  // Code lines fall from 5 to 3. The three ties at 5 keep gathering order, forms before standard
  // modules before class modules, not load order, so frmTwo leads and clsOne comes third.
  EXPECT_EQ(Labels(*t), (std::vector<std::string>{"frmTwo", "modOne", "clsOne", "frmOne", "modTwo"}));
  EXPECT_EQ(Values(*t), (Rows{{5, 2, 0}, {5, 1, 2}, {5, 0, 7}, {3, 4, 1}, {3, 0, 0}}));
  // After a build the project's chart sort holds the lower-cased code paths in the same order as
  // the rows.
  EXPECT_EQ(SortKeys(), (std::vector<std::string>{"frmtwo", "modone", "clsone", "frmone", "modtwo"}));
  ASSERT_EQ(t->series.size(), 3u);
  EXPECT_EQ(t->series[0].color, 0xFF0000);
  EXPECT_EQ(t->series[1].color, 0x96C896);
  EXPECT_EQ(t->series[2].color, 0xC8C8C8);
  EXPECT_TRUE(t->series[0].filled);
  EXPECT_TRUE(t->series[1].filled);
  EXPECT_FALSE(t->series[2].filled) << "the blank lines show only their edge";
  EXPECT_EQ(t->series[0].label, texts.TextNr(43));
  EXPECT_EQ(t->series[1].label, texts.TextNr(45));
  EXPECT_EQ(t->series[2].label, texts.TextNr(84));
  // The code-lines chart shows the busy cursor while it builds.
  EXPECT_EQ(out.events, (std::vector<std::string>{"busy", "idle"}));
  EXPECT_EQ(out.yields, 0) << "gathering does not let window events run";
}

TEST_F(ChartsTest, ProcsVarsCountsAndOnlyCheckedModules) {
  Add("modA", "module", 1, 0, 0,
      "Public x As Long\nPrivate y As Long\nPublic Sub S1()\nEnd Sub\nPublic Sub S2()\nEnd Sub\n");
  Add("modEmpty", "module", 1);
  Add("modB", "module", 1, 0, 0, "Public Function F() As Long\nEnd Function\n");
  Add("modOff", "module", 1, 0, 0,
      "Public Sub A()\nEnd Sub\nPublic Sub B()\nEnd Sub\nPublic Sub C()\nEnd Sub\n");
  calldump::Structure(p);
  out.events.clear();
  // modOff is left unchecked and so is absent, though its three procedures would have put it
  // first.
  auto t = Build_ChartTable(*p, Only({"moda", "modempty", "modb"}), "Procedures and variables", texts);
  ASSERT_TRUE(t);
  // modA has 2 procedures and 2 variables, modB one function, and modEmpty nothing.
  EXPECT_EQ(Labels(*t), (std::vector<std::string>{"modA", "modB", "modEmpty"}));
  EXPECT_EQ(Values(*t), (Rows{{2, 2}, {1, 0}, {0, 0}}));
  ASSERT_EQ(t->series.size(), 2u);
  EXPECT_EQ(t->series[0].color, 0xFF0000);
  EXPECT_EQ(t->series[1].color, 0xFF9696);
  EXPECT_EQ(t->series[0].label, texts.TextNr(72));
  EXPECT_EQ(t->series[1].label, texts.TextNr(73));
  EXPECT_TRUE(out.events.empty()) << "no busy cursor for this kind";
}

TEST_F(ChartsTest, DependenciesOrderedByProcedureCount) {
  // modMany has the most procedures but is called by nobody; modUsed has
  // one procedure that both others call.
  Add("modUsed", "module", 1, 0, 0, "Public Sub Target()\nEnd Sub\n");
  Add("modMany", "module", 1, 0, 0,
      "Public Sub A()\n    Target\nEnd Sub\nPublic Sub B()\nEnd Sub\nPublic Sub C()\nEnd Sub\n");
  Add("modTwo", "module", 1, 0, 0, "Public Sub D()\n    Target\n    Target\nEnd Sub\nPublic Sub E()\nEnd Sub\n");
  calldump::Structure(p);
  // Who_Calls_Who fills the call records that the dependency counts are taken from.
  p->Who_Calls_Who();
  auto t = Build_ChartTable(*p, All(), "Dependencies", texts);
  ASSERT_TRUE(t);
  EXPECT_EQ(Labels(*t), (std::vector<std::string>{"modMany", "modTwo", "modUsed"}));
  // Rows follow procedure counts 3, 2, 1. modUsed is called three times: once from modMany and
  // twice from modTwo. modTwo's two calls count separately, giving {0, 2}.
  EXPECT_EQ(Values(*t), (Rows{{0, 1}, {0, 2}, {3, 0}})) << "bar heights need not fall";
  EXPECT_EQ(t->series[0].label, texts.TextNr(86));
  EXPECT_EQ(t->series[1].label, texts.TextNr(85));
  EXPECT_EQ(t->series[1].color, 0xFF9696);
}

TEST_F(ChartsTest, NothingCheckedOrUnknownKindBuildsNothing) {
  Add("modA", "module", 4);
  Add("modB", "module", 9);
  ASSERT_TRUE(Build_ChartTable(*p, All(), "Code lines", texts));
  const std::vector<std::string> before = SortKeys();
  // The first build sets the sort keys, modb (9 lines) before moda (4). Every failing build below
  // must leave them untouched.
  ASSERT_EQ(before, (std::vector<std::string>{"modb", "moda"}));
  for (const charts::ChartKind& kind : charts::ChartKinds()) {
    out.events.clear();
    EXPECT_FALSE(Build_ChartTable(*p, Only({}), kind.type, texts)) << kind.type;
    EXPECT_EQ(SortKeys(), before) << kind.type;
    // The busy cursor, where the kind shows it, is reset.
    const std::vector<std::string> busy = {"busy", "idle"};
    // Kinds with a busy cursor emit busy and then idle even when they build nothing.
    EXPECT_EQ(out.events, kind.busy ? busy : std::vector<std::string>()) << kind.type;
  }
  out.events.clear();
  // Kind names match exactly and with letter case. Wrong case, empty and unknown names build
  // nothing and never touch the cursor.
  for (const char* type : {"code lines", "Code Lines", "", "Chart"}) {
    EXPECT_FALSE(Build_ChartTable(*p, All(), type, texts)) << type;
    EXPECT_EQ(SortKeys(), before) << type;
  }
  EXPECT_TRUE(out.events.empty());
}

TEST_F(ChartsTest, OneCheckedModuleIsOneRow) {
  Add("modA", "module", 4);
  Add("modB", "module", 9);
  auto t = Build_ChartTable(*p, Only({"moda"}), "Code lines", texts);
  ASSERT_TRUE(t);
  EXPECT_EQ(Labels(*t), std::vector<std::string>{"modA"});
  // The sort keys are rebuilt from the rows, so a single checked module leaves a single key.
  EXPECT_EQ(SortKeys(), std::vector<std::string>{"moda"});
}

// A module without a project-tree node is reported, once, by the builder,
// and charted as a checked module.
TEST_F(ChartsTest, ModuleWithoutNodeIsReportedAndCountsAsChecked) {
  Add("modA", "module", 4);
  Add("modNoNode", "module", 9);
  Add("modOff", "module", 7);
  // moda has a checked node, modoff an unchecked one, and modnonode none, for which the lookup
  // returns nullopt.
  const std::map<std::string, bool> nodes = {{"moda", true}, {"modoff", false}};
  auto checked = charts::ModuleCheckedByNode([&](const std::string& key) -> std::optional<bool> {
    auto it = nodes.find(key);
    if (it == nodes.end()) return std::nullopt;
    return it->second;
  });
  auto t = Build_ChartTable(*p, checked, "Code lines", texts);
  ASSERT_TRUE(t);
  // modNoNode (9 lines) comes before modA (4); modOff is left out.
  EXPECT_EQ(Labels(*t), (std::vector<std::string>{"modNoNode", "modA"}));
  ASSERT_EQ(out.errors.size(), 1u);
  EXPECT_EQ(out.errors[0].trace, "clsProjekt: Anzeigen_Chart_CodeLines");
  EXPECT_EQ(out.errors[0].number, 35601);
  out.errors.clear();
  // Without any tree, nothing is checked, and nothing is reported.
  EXPECT_FALSE(Build_ChartTable(*p, charts::ModuleCheckedByNode(nullptr), "Code lines", texts));
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ChartsTest, FailingCheckIsReportedAndCountsTheModuleAsChecked) {
  Add("modA", "module", 4);
  Add("modBad", "module", 9);
  auto checked = [](const clsModul& m) {
    // Raising from the check for modBad only exercises the builder's handling of a failing check.
    // modA passes normally.
    if (m.CodePath() == "modbad") Raise(vberr::InvalidCall, "Invalid procedure call or argument");
    return true;
  };
  auto t = Build_ChartTable(*p, checked, "Procedures and variables", texts);
  ASSERT_TRUE(t);
  // Both modules have no procedures or variables, so the tie keeps gathering order.
  EXPECT_EQ(Labels(*t), (std::vector<std::string>{"modA", "modBad"}));
  ASSERT_EQ(out.errors.size(), 1u);
  EXPECT_EQ(out.errors[0].trace, "clsProjekt: Anzeigen_Chart_ProcsVars");
}

TEST_F(ChartsTest, KindsByTypeAndListPosition) {
  const std::vector<std::pair<int, std::string>> kinds = {
      {0, "Code lines"}, {1, "Procedures and variables"}, {2, "Dependencies"}};
  for (const auto& [index, type] : kinds) {
    ASSERT_NE(charts::ChartKindByIndex(index), nullptr);
    EXPECT_EQ(charts::ChartKindByIndex(index)->type, type);
    // ChartKindByType must return the same entry as the list position, not an equal copy.
    EXPECT_EQ(charts::ChartKindByType(type), charts::ChartKindByIndex(index));
  }
  // Only positions 0 to 2 have a kind; anything outside gives nullptr.
  EXPECT_EQ(charts::ChartKindByIndex(-1), nullptr);
  EXPECT_EQ(charts::ChartKindByIndex(3), nullptr);
}

}  // namespace
