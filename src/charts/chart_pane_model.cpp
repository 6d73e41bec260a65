/*
 * Works out the chart pane's geometry and texts without any widgets. Zoom and ScrollRange set the
 * chart's width and scroll range in twips, and ChartCell reads a table by 1-based data point and
 * column. The tooltip, selected-legend and legend functions build their text from ChartCell and
 * from the chart kinds' names resolved in the language of texts.
 */
#include "charts/chart_pane_model.h"

#include <cmath>

#include "core/clsText.h"

namespace charts {

long RoundTwips(double v) {
  // nearbyint rounds a half to the even neighbour in the default mode.
  return static_cast<long>(std::nearbyint(v));
}

namespace {
// Clamps at zero: a chart 5000 wide with a 6000-wide bar has no scroll range.
long ScrollRange(float width, float barWidth) {
  const float d = width - barWidth;
  return d < 0 ? 0 : RoundTwips(d);
}
}  // namespace

ChartGeometry Zoom(std::string_view key, ChartGeometry g) {
  const float w = g.chartWidth, s = g.barWidth;
  if (key == "ZoomPlus") {
    // The scroll range is recomputed even when the step is refused; with w 31000 and s 500, 32000
    // - 500 is within the limit, so the width becomes 32000 and scrollMax 31500.
    if ((w + kZoomStep) - s <= kZoomLimit) g.chartWidth = w + kZoomStep;
    g.scrollMax = ScrollRange(g.chartWidth, s);
  } else if (key == "ZoomMinus") {
    // With w 1400 and s 500, 400 - 500 is below zero, so nothing changes; chartLeft is reset only
    // when the chart really shrinks.
    if ((w - kZoomStep) - s >= 0) {
      g.chartWidth = w - kZoomStep;
      g.chartLeft = 0;
    }
    g.scrollMax = ScrollRange(g.chartWidth, s);
  } else if (key == "ZoomNo") {
    g.chartWidth = g.paneWidth;
    g.scrollMax = 0;
  }
  return g;
}

std::string ChartCell(const ChartTable& table, int point, int column) {
  // Point 2, column 3 reads rows[1].values[1]; column 0, a negative column or a point past the
  // rows gives "".
  if (point < 1 || static_cast<std::size_t>(point) > table.rows.size()) return {};
  const ChartRow& row = table.rows[static_cast<std::size_t>(point - 1)];
  if (column == 1) return row.label;
  if (column < 2 || static_cast<std::size_t>(column - 2) >= row.values.size()) return {};
  return std::to_string(row.values[static_cast<std::size_t>(column - 2)]);
}

std::string ChartTipText(int comboIndex, const ChartTable& table, int series, int point,
                         const clsText& texts) {
  // Series is checked only for 0; the text then lists every series of the kind at that point.
  if (series == 0 || point == 0) return {};
  std::string middle;
  if (const ChartKind* kind = ChartKindByIndex(comboIndex)) {
    for (int s = 0; s < kind->seriesCount; ++s) {
      if (s > 0) middle += ", ";
      middle += kind->tipNames[s].Resolve(texts) + " = " + ChartCell(table, point, s + 2);
    }
  }
  return ChartCell(table, point, 1) + " (" + middle + ")";
}

std::vector<std::optional<std::string>> ChartSelectedLabels(int comboIndex, const ChartTable& table, int point,
                                                            const clsText& texts) {
  std::vector<std::optional<std::string>> labels(table.series.size());
  const ChartKind* kind = ChartKindByIndex(comboIndex);
  if (!kind) return labels;
  // At most three entries are filled, as many as a kind's selectedLabels hold; an empty name
  // leaves nullopt, so that legend entry stays as drawn.
  for (std::size_t s = 0; s < labels.size() && s < 3; ++s) {
    const std::string prefix = kind->selectedLabels[s].Resolve(texts);
    if (!prefix.empty())
      labels[s] = prefix + " (" + ChartCell(table, point, static_cast<int>(s) + 2) + ")";
  }
  return labels;
}

std::vector<std::string> ChartLegendLabels(const ChartTable& table, int comboIndex, int selectedPoint,
                                           const clsText& texts) {
  std::vector<std::string> labels;
  labels.reserve(table.series.size());
  const ChartKind* drawn = ChartKindByType(table.type);
  for (std::size_t s = 0; s < table.series.size(); ++s)
    labels.push_back(drawn && s < 3 ? drawn->series[s].label.Resolve(texts) : table.series[s].label);
  if (selectedPoint > 0) {
    const std::vector<std::optional<std::string>> selected = ChartSelectedLabels(comboIndex, table, selectedPoint, texts);
    for (std::size_t s = 0; s < labels.size() && s < selected.size(); ++s)
      if (selected[s]) labels[s] = *selected[s];
  }
  return labels;
}

int ChartPointOfLabel(const ChartTable& table, std::string_view nameOrg) {
  for (std::size_t i = 0; i < table.rows.size(); ++i)
    if (table.rows[i].label == nameOrg) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace charts
