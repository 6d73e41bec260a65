#pragma once
// ModuleChart: the chart control of the chart pane (MSChart1). It shows a
// chart table (charts/module_charts.h) as grouped bars: one bar set per
// value column, in column order, with the series' colour, fill and legend
// label, the modules' names on the category axis and the legend at the top.
// It gives the table back as it was given, tells which data point the
// mouse is over, and raises pointSelected when a point becomes selected,
// by a click or by SelectPart, before either returns.
//
// Series and data points count from 1; 0 means none. Texts are the
// program's Windows-1252 bytes.
#include <QChartView>
#include <string>
#include <vector>

#include "charts/module_charts.h"

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QValueAxis;

class ModuleChart : public QChartView {
  Q_OBJECT
 public:
  explicit ModuleChart(QWidget* parent = nullptr);

  // Shows the table: its rows, their labels, the series' values, colours,
  // fills and labels. The selection and the hovered point are cleared.
  void SetChartData(const charts::ChartTable& table);
  const charts::ChartTable& ChartData() const { return table_; }

  // The legend label of a series.
  void SetColumnLabel(int series, const std::string& label);
  std::string ColumnLabel(int series) const;

  // Selects a data point of a series, as a click on its bar does, and
  // raises pointSelected. Outside the table: nothing.
  void SelectPart(int series, int point);
  int SelectedSeries() const { return selectedSeries_; }
  int SelectedPoint() const { return selectedPoint_; }

  // The tooltip shown over the chart.
  void SetToolTipText(const std::string& text);
  const std::string& ToolTipText() const { return toolTip_; }

  // No background fill, frame or shadow around the chart, no fill behind
  // the plot and the legend.
  void ApplyPlainBackdrop();

  // The bar set of a series (null outside), and the category axis.
  QBarSet* BarSet(int series) const;
  QBarCategoryAxis* CategoryAxis() const { return axisX_; }

 signals:
  // A data point became selected.
  void pointSelected(int series, int point);
  // The mouse moved onto a bar (series, point) or off every bar (0, 0).
  void partHovered(int series, int point);

 private:
  void Hovered(int series, bool over, int index);

  QChart* chart_;
  QBarSeries* bars_;
  QBarCategoryAxis* axisX_;
  QValueAxis* axisY_;
  charts::ChartTable table_;
  std::string toolTip_;
  int selectedSeries_ = 0;
  int selectedPoint_ = 0;
  int hoveredSeries_ = 0;
  int hoveredPoint_ = 0;
};
