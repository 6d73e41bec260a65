#pragma once
// What the chart pane decides, without a window: zooming and scrolling the
// chart inside its pane, the tooltip of a data point, the legend after a
// point was selected, and the row of a module in the chart. Lengths are
// twips in single precision, as the pane's geometry holds them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charts/module_charts.h"

class clsText;

namespace charts {

// One zoom step, and the widest the chart may grow beyond its scroll bar.
inline constexpr float kZoomStep = 1000;
inline constexpr float kZoomLimit = 32000;

// The chart's horizontal place in its pane and the scroll bar's range.
struct ChartGeometry {
  float chartLeft = 0;
  float chartWidth = 0;
  float barWidth = 0;   // the scroll bar's width
  float paneWidth = 0;  // the pane's outer width
  long scrollMax = 0;
};

// A whole number of twips, a half to the even neighbour.
long RoundTwips(double v);

// The zoom buttons "ZoomPlus", "ZoomMinus" and "ZoomNo": the chart one step
// wider (up to kZoomLimit beyond the scroll bar's width), one step
// narrower (never narrower than the scroll bar; it then starts at the
// pane's left edge), or as wide as the pane. The scroll range follows the
// chart's new width (0 for "ZoomNo"); another key changes nothing.
ChartGeometry Zoom(std::string_view key, ChartGeometry g);

// The chart's Left for a scroll value: the bar's Left minus the value, so
// that at the end of the range the chart's right edge meets the bar's.
inline float ChartLeftAtScroll(float barLeft, long value) { return barLeft - static_cast<float>(value); }

// The text of a cell: column 1 the row's label, columns 2 on its values;
// "" for a cell the table does not have. Data points count from 1.
std::string ChartCell(const ChartTable& table, int point, int column);

// The tooltip of a data point, by the chart-kind list's position (not by
// the kind drawn): "<label> (<name> = <value>, ...)"; "<label> ()"
// without a kind at that position; "" when series or point is 0.
std::string ChartTipText(int comboIndex, const ChartTable& table, int series, int point,
                         const clsText& texts);

// The legend labels after data point `point` was selected, by the list's
// position: one entry per series, nullopt where the label stays.
std::vector<std::optional<std::string>> ChartSelectedLabels(int comboIndex, const ChartTable& table, int point,
                                                            const clsText& texts);

// The legend of a drawn table in the language of texts, as the chart shows
// it: the series labels of the table's kind, and, while a data point is
// selected (selectedPoint above 0), the labels that selection gives by the
// list's position. For relabelling the chart when the language changes.
std::vector<std::string> ChartLegendLabels(const ChartTable& table, int comboIndex, int selectedPoint,
                                           const clsText& texts);

// The data point (from 1) of the first row labelled exactly `nameOrg`
// (letter case counts); 0 when none.
int ChartPointOfLabel(const ChartTable& table, std::string_view nameOrg);

}  // namespace charts
