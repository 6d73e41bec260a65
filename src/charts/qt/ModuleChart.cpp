/*
 * Shows a ChartTable as grouped Qt Charts bars and reports hover and selection back as series and
 * point numbers counted from 1. SetChartData keeps a copy of the table, rebuilds the category axis
 * and one bar set per series, and wires each set's hovered and clicked signals to Hovered and
 * SelectPart. Clicks and code selections both go through SelectPart, so pointSelected is raised
 * the same way for both. SetColumnLabel writes a label to the bar set and to the stored table, so
 * ChartData agrees with the legend.
 */
#include "charts/qt/ModuleChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QValueAxis>
#include <algorithm>

#include "app/startup.h"
#include "app/win1252.h"

// The view is made with its chart: a view made without one makes a chart of
// its own, which a later setChart would leave to the caller to delete.
ModuleChart::ModuleChart(QWidget* parent)
    : QChartView(new QChart, parent),
      chart_(chart()),
      bars_(new QBarSeries),
      axisX_(new QBarCategoryAxis),
      axisY_(new QValueAxis) {
  setObjectName("MSChart1");
  setRenderHint(QPainter::Antialiasing, false);
  chart_->setAnimationOptions(QChart::NoAnimation);
  chart_->addSeries(bars_);
  chart_->addAxis(axisX_, Qt::AlignBottom);
  chart_->addAxis(axisY_, Qt::AlignLeft);
  bars_->attachAxis(axisX_);
  bars_->attachAxis(axisY_);
  axisY_->setLabelFormat("%d");
  // Until the first table the value axis spans 0 to 1, the same floor SetChartData keeps for a
  // table whose values are all 0.
  axisY_->setRange(0, 1);
  // The legend at the top, centred.
  chart_->legend()->setVisible(true);
  chart_->legend()->setAlignment(Qt::AlignTop);
  chart_->setMargins(QMargins(4, 4, 4, 4));
}

QBarSet* ModuleChart::BarSet(int series) const {
  const QList<QBarSet*> sets = bars_->barSets();
  // Series count from 1: with three sets, series 3 is sets.at(2), while series 0 or 4 gives null.
  return series >= 1 && series <= sets.size() ? sets.at(series - 1) : nullptr;
}

void ModuleChart::SetChartData(const charts::ChartTable& table) {
  table_ = table;
  // Reset before the old sets are deleted, so no stale number points at a bar that is gone.
  selectedSeries_ = selectedPoint_ = 0;
  hoveredSeries_ = hoveredPoint_ = 0;
  bars_->clear();  // deletes the old sets

  QStringList categories;
  categories.reserve(static_cast<qsizetype>(table_.rows.size()));
  for (const charts::ChartRow& row : table_.rows) categories << win1252::ToQString(row.label);
  axisX_->clear();
  // The categories follow the row order, so point p is category p - 1 and bar p - 1 of every set.
  axisX_->append(categories);

  long top = 0;
  for (std::size_t s = 0; s < table_.series.size(); ++s) {
    const charts::ChartTable::Series& spec = table_.series[s];
    auto* set = new QBarSet(win1252::ToQString(spec.label));
    const QColor colour = VbColor(spec.color);
    set->setPen(QPen(colour));
    set->setBrush(spec.filled ? QBrush(colour) : QBrush(Qt::NoBrush));
    set->setSelectedColor(colour.darker(160));
    for (const charts::ChartRow& row : table_.rows) {
      // A row with fewer values than there are series gets 0 for the missing ones.
      const long v = s < row.values.size() ? row.values[s] : 0;
      top = std::max(top, v);
      set->append(static_cast<qreal>(v));
    }
    const int series = static_cast<int>(s) + 1;
    connect(set, &QBarSet::hovered, this, [this, series](bool over, int index) { Hovered(series, over, index); });
    // Qt's bar index counts from 0; SelectPart takes points from 1.
    connect(set, &QBarSet::clicked, this, [this, series](int index) { SelectPart(series, index + 1); });
    bars_->append(set);
  }
  // A floor of 1 keeps an all-zero table from giving the range 0 to 0; the nice numbers may widen
  // the top further.
  axisY_->setRange(0, static_cast<qreal>(std::max<long>(top, 1)));
  axisY_->applyNiceNumbers();
  axisY_->setLabelFormat("%d");
}

void ModuleChart::SetColumnLabel(int series, const std::string& label) {
  if (QBarSet* set = BarSet(series)) set->setLabel(win1252::ToQString(label));
  // The stored table follows the legend, so ChartData gives back the labels now shown.
  if (series >= 1 && static_cast<std::size_t>(series) <= table_.series.size())
    table_.series[static_cast<std::size_t>(series - 1)].label = label;
}

std::string ModuleChart::ColumnLabel(int series) const {
  const QBarSet* set = BarSet(series);
  return set ? win1252::FromQString(set->label()) : std::string();
}

void ModuleChart::SelectPart(int series, int point) {
  QBarSet* set = BarSet(series);
  // Outside the sets or their bars nothing changes and no signal is raised.
  if (!set || point < 1 || point > set->count()) return;
  // Clearing every set first leaves exactly one selected bar across all series.
  for (QBarSet* other : bars_->barSets()) other->deselectAllBars();
  set->selectBar(point - 1);
  selectedSeries_ = series;
  selectedPoint_ = point;
  // Raised after the selection is stored, so handlers that read SelectedPoint see the new point.
  emit pointSelected(series, point);
}

void ModuleChart::SetToolTipText(const std::string& text) {
  toolTip_ = text;
  // The scene shows the tooltip of the item under the mouse: the chart.
  chart_->setToolTip(win1252::ToQString(text));
}

void ModuleChart::ApplyPlainBackdrop() {
  chart_->setBackgroundVisible(false);
  chart_->setDropShadowEnabled(false);
  chart_->setPlotAreaBackgroundVisible(false);
  chart_->legend()->setBackgroundVisible(false);
}

void ModuleChart::Hovered(int series, bool over, int index) {
  if (over) {
    hoveredSeries_ = series;
    hoveredPoint_ = index + 1;
  } else if (hoveredSeries_ == series && hoveredPoint_ == index + 1) {
    hoveredSeries_ = hoveredPoint_ = 0;
  } else {
    return;  // leaving a bar after entering the next one
  }
  emit partHovered(hoveredSeries_, hoveredPoint_);
}
