// The chart pane's decisions: zoom and scroll range, tooltips, legend
// labels after a selection, and the data point of a module.
#include "charts/chart_pane_model.h"

#include <gtest/gtest.h>

#include "charts/charts_testing.h"

namespace {

using charts::ChartGeometry;

TEST(ChartZoom, StepsLimitsAndScrollRange) {
  struct Case {
    const char* key;
    ChartGeometry before;
    float width, left;
    long max;
  };
  // Geometry: {left, width, bar width, pane width, scroll max}.
  const Case cases[] = {
      // Widening to exactly 32000 beyond the bar is allowed; to 32001 not,
      // and the range then comes from the old width.
      {"ZoomPlus", {-300, 39000, 8000, 8015, 7}, 40000, -300, 32000},
      {"ZoomPlus", {-300, 39001, 8000, 8015, 7}, 39001, -300, 31001},
      // Narrower, back to the pane's left edge.
      {"ZoomMinus", {-300, 11000, 8000, 8015, 3000}, 10000, 0, 2000},
      // Not narrower than the bar: width and place stay; range from them.
      {"ZoomMinus", {-300, 8500, 8000, 8015, 7}, 8500, -300, 500},
      {"ZoomMinus", {-300, 7800, 8000, 8015, 7}, 7800, -300, 0},
      // As wide as the pane, where scrolling left it; no range.
      {"ZoomNo", {-450, 20000, 8000, 8015, 12000}, 8015, -450, 0},
      {"Other", {-450, 20000, 8000, 8015, 12000}, 20000, -450, 12000},
      // The range is rounded, a half to the even neighbour.
      {"ZoomPlus", {0, 8000.5f, 8000, 8015, 0}, 9000.5f, 0, 1000},
      {"ZoomPlus", {0, 8001.5f, 8000, 8015, 0}, 9001.5f, 0, 1002},
  };
  for (const Case& c : cases) {
    const ChartGeometry g = charts::Zoom(c.key, c.before);
    EXPECT_EQ(g.chartWidth, c.width) << c.key << " " << c.before.chartWidth;
    EXPECT_EQ(g.chartLeft, c.left) << c.key << " " << c.before.chartWidth;
    EXPECT_EQ(g.scrollMax, c.max) << c.key << " " << c.before.chartWidth;
  }
  // At the end of the range the chart's right edge meets the bar's.
  const ChartGeometry z = charts::Zoom("ZoomPlus", {0, 8000, 8000, 8015, 0});
  EXPECT_EQ(charts::ChartLeftAtScroll(0, z.scrollMax) + z.chartWidth, 8000);
}

class ChartPaneModel : public ChartsTest {
 protected:
  charts::ChartTable Table(const char* type, std::vector<long> values, int series) {
    charts::ChartTable t;
    t.type = type;
    t.rows.push_back({"modFirst", {1, 2, 3}});
    t.rows.push_back({"modA", values});
    t.series.resize(static_cast<std::size_t>(series));
    return t;
  }
};

TEST_F(ChartPaneModel, TooltipFollowsTheListPosition) {
  const charts::ChartTable lines = Table("Code lines", {120, 30, 12}, 3);
  const charts::ChartTable two = Table("Dependencies", {7, 0}, 2);
  const std::string t43 = texts.TextNr(43), t45 = texts.TextNr(45), t72 = texts.TextNr(72),
                    t73 = texts.TextNr(73), t85 = texts.TextNr(85), t86 = texts.TextNr(86);
  ASSERT_FALSE(t43.empty());
  EXPECT_EQ(charts::ChartTipText(0, lines, 1, 2, texts),
            "modA (" + t43 + " = 120, " + t45 + " = 30, " + texts.TextNr(84) + " = 12)");
  EXPECT_EQ(charts::ChartTipText(1, two, 2, 2, texts), "modA (" + t72 + " = 7, " + t73 + " = 0)");
  EXPECT_EQ(charts::ChartTipText(2, two, 1, 2, texts), "modA (" + t86 + " = 7, " + t85 + " = 0)");
  // No list item chosen: the label and empty brackets.
  EXPECT_EQ(charts::ChartTipText(-1, two, 1, 2, texts), "modA ()");
  // Over the legend or the background.
  EXPECT_EQ(charts::ChartTipText(0, lines, 0, 2, texts), "");
  EXPECT_EQ(charts::ChartTipText(0, lines, 1, 0, texts), "");
  // The list says code lines while the chart still holds two columns: the
  // missing cell reads empty.
  EXPECT_EQ(charts::ChartTipText(0, two, 1, 2, texts), "modA (" + t43 + " = 7, " + t45 + " = 0, " + texts.TextNr(84) + " = )");
}

// Every word of the legend and the tooltip is the chosen language's: a
// chart on screen is relabelled when the language changes, with or without
// a selected point.
TEST_F(ChartPaneModel, LegendInTheChosenLanguage) {
  clsText german;
  const std::string saved = gAppPath;
  gAppPath = ZV_FIXTURES "/../..";
  german.Language("german");
  german.SetLanguage();
  gAppPath = saved;
  using Strings = std::vector<std::string>;
  charts::ChartTable lines = Table("Code lines", {120, 30, 12}, 3);
  EXPECT_EQ(charts::ChartLegendLabels(lines, 0, 0, german), (Strings{"Code", "Kommentare", "Leerzeilen"}));
  EXPECT_EQ(charts::ChartLegendLabels(lines, 0, 0, texts), (Strings{"Code", "Comments", "Blank lines"}));
  EXPECT_EQ(charts::ChartLegendLabels(lines, 0, 2, german),
            (Strings{"Code (120)", "Kommentare (30)", "Leerzeilen (12)"}));
  EXPECT_EQ(charts::ChartTipText(0, lines, 1, 2, german), "modA (Code = 120, Kommentare = 30, Leerzeilen = 12)");
  const charts::ChartTable deps = Table("Dependencies", {4, 9}, 2);
  EXPECT_EQ(charts::ChartLegendLabels(deps, 2, 0, german), (Strings{"Aufgerufen von", "Ruft auf"}));
  EXPECT_EQ(charts::ChartLegendLabels(deps, 2, 1, german), (Strings{"Aufgerufen von", "Ruft auf"}))
      << "a selection keeps the dependency labels";
  const charts::ChartTable two = Table("Procedures and variables", {4, 9}, 2);
  EXPECT_EQ(charts::ChartLegendLabels(two, 1, 2, german), (Strings{"Prozeduren (4)", "Variablen (9)"}));
  // A table of no known kind keeps its labels.
  charts::ChartTable odd = Table("Other", {1}, 1);
  odd.series[0].label = "as drawn";
  EXPECT_EQ(charts::ChartLegendLabels(odd, 0, 0, german), (Strings{"as drawn"}));
}

TEST_F(ChartPaneModel, LegendAfterSelectionAndPointOfLabel) {
  const charts::ChartTable lines = Table("Code lines", {120, 30, 12}, 3);
  using Labels = std::vector<std::optional<std::string>>;
  EXPECT_EQ(charts::ChartSelectedLabels(0, lines, 2, texts),
            (Labels{"Code (120)", "Comments (30)", "Blank lines (12)"}));
  const charts::ChartTable two = Table("Procedures and variables", {4, 9}, 2);
  EXPECT_EQ(charts::ChartSelectedLabels(1, two, 2, texts), (Labels{"Procedures (4)", "Variables (9)"}));
  EXPECT_EQ(charts::ChartSelectedLabels(2, two, 2, texts), (Labels{std::nullopt, std::nullopt}));
  EXPECT_EQ(charts::ChartSelectedLabels(-1, two, 2, texts), (Labels{std::nullopt, std::nullopt}));
  // Without a language file: the English words.
  EXPECT_EQ(charts::ChartSelectedLabels(0, lines, 2, clsText()),
            (Labels{"Code (120)", "Comments (30)", "Blank lines (12)"}));

  EXPECT_EQ(charts::ChartPointOfLabel(lines, "modA"), 2);
  EXPECT_EQ(charts::ChartPointOfLabel(lines, "moda"), 0) << "letter case counts";
  EXPECT_EQ(charts::ChartPointOfLabel(lines, "modMissing"), 0);
  EXPECT_EQ(charts::ChartCell(lines, 3, 1), "");
  EXPECT_EQ(charts::ChartCell(lines, 1, 5), "");
}

}  // namespace
