/*
 * Ties the chart pane's controls to the chart builder and keeps the chart and the project tree in
 * step. The free functions the shell calls find the pane through gFrmMain and do nothing without
 * one. The pane builds a table for gChartType with charts::Build_ChartTable and hands it to
 * ModuleChart. Two hooks, kept in function-local statics, decide which modules count as checked
 * and where a selected point leads. Selection runs both ways: a clicked bar queues the tree
 * activation, while a tree activation selects the point with ChartPointSelectedByCode set, so the
 * point handler returns before it reaches the hook.
 */
#include "charts/qt/ChartPane.h"

#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <utility>

#include "app/frmMain.h"
#include "app/layout/panehost.h"
#include "app/menus.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "charts/chart_pane_model.h"
#include "charts/qt/ModuleChart.h"
#include "core/clsModul.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/flag_scope.h"
#include "core/text1252.h"
#include "model/clsProjekt.h"

using layout::Ctl;

// The kind text the build reads: set from the list by comboChart_Click, or to the first kind when
// the list has no selection.
std::string gChartType;

namespace {

// Made on first use and empty until SetChartPointHook sets one; MSChart1_PointSelected then falls
// back to the project tree.
std::function<void(const std::string&)>& PointHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

charts::NodeChecked& NodeHook() {
  static charts::NodeChecked hook;
  return hook;
}

// Null before the main window exists, which makes each shell entry point below do nothing.
ChartPane* Pane() { return gFrmMain ? gFrmMain->Charts : nullptr; }

}  // namespace

void SetChartPointHook(std::function<void(const std::string&)> hook) { PointHook() = std::move(hook); }

void SetChartNodeHook(charts::NodeChecked hook) { NodeHook() = std::move(hook); }

charts::ModuleChecked ChartModuleChecked() {
  // With no node hook set, every module is charted.
  if (!NodeHook()) return [](const clsModul&) { return true; };
  return charts::ModuleCheckedByNode(NodeHook());
}

void Chart_NodeActivated(const clsModul* currentModul) {
  ChartPane* pane = Pane();
  // Only while the content pane shows the chart; otherwise the chart's selection is left alone.
  if (!pane || !currentModul || gContentKind != layout::kChart) return;
  pane->SelectModulePoint(currentModul->myNameOrg());
}

// The definitions the shell calls by name (app/subsystems.h).
void Anzeigen_Chart(clsProjekt& projekt) {
  if (ChartPane* pane = Pane()) pane->Anzeigen_Chart(projekt);
}

void InitChart() {
  if (ChartPane* pane = Pane()) pane->InitChart();
}

void ClearChart() {
  if (ChartPane* pane = Pane()) pane->Clear();
}

// ---------------------------------------------------------------------------

ChartPane::ChartPane(ModuleChart* chart, QScrollBar* scroll, QComboBox* combo, KeyedToolBar* zoom,
                     PaneHost* panes, QObject* parent)
    : QObject(parent), chart_(chart), scroll_(scroll), combo_(combo), zoom_(zoom), panes_(panes) {
  scroll_->setRange(0, 32767);
  scroll_->setValue(0);
  scroll_->setPageStep(500);
  scroll_->setSingleStep(100);
  scroll_->installEventFilter(this);
  connect(combo_, &QComboBox::activated, this, &ChartPane::comboChart_Click);
  connect(zoom_, &KeyedToolBar::buttonClick, this, &ChartPane::cmdZoomPlus_ButtonClick);
  connect(scroll_, &QScrollBar::valueChanged, this, &ChartPane::HScroll1_Change);
  connect(chart_, &ModuleChart::partHovered, this, &ChartPane::MSChart1_MouseMove);
  connect(chart_, &ModuleChart::pointSelected, this, &ChartPane::MSChart1_PointSelected);
}

void ChartPane::Anzeigen_Chart(clsProjekt& projekt) {
  const char* const trace = "clsProjekt: Anzeigen_Chart";
  // A request made while the loop below runs, for instance from events handled inside a build,
  // only marks one more pass; several such requests fold into a single extra pass.
  if (drawing_) {  // from inside a drawing: once more when it is done
    drawAgain_ = true;
    return;
  }
  FlagScope drawing(drawing_);
  do {
    drawAgain_ = false;
    Trap(trace, [&] {
      if (combo_->currentIndex() < 0) {
        // The index is set by code with the list's signals blocked, so gChartType is set by hand
        // to the first kind's type to match it.
        const QSignalBlocker quiet(combo_);
        combo_->setCurrentIndex(0);
        gChartType = "Code lines";
      }
    });
    std::optional<charts::ChartTable> table;
    // Nullopt, meaning no such kind or no checked module, skips SetChartData, so the chart keeps
    // the bars it had; the backdrop below is still applied.
    Trap(trace, [&] { table = charts::Build_ChartTable(projekt, ChartModuleChecked(), gChartType, gText); });
    if (table) {
      const charts::ChartKind* kind = charts::ChartKindByType(table->type);
      // A failure while drawing is reported under the kind's own trace string when the kind is
      // known.
      Trap(kind ? kind->trace : trace, [&] { chart_->SetChartData(*table); });
    }
    Trap(trace, [&] { chart_->ApplyPlainBackdrop(); });
  } while (drawAgain_);
}

void ChartPane::InitChart() { chart_->ApplyPlainBackdrop(); }

void ChartPane::Clear() {
  const char* const trace = "clsProjekt: Anzeigen_Chart";
  // An empty table removes every bar, category and selection; the list keeps its kind.
  Trap(trace, [&] { chart_->SetChartData(charts::ChartTable{}); });
  Trap(trace, [&] { chart_->SetToolTipText(""); });
  ChartPointSelectedByCode = false;
}

void ChartPane::comboChart_Click(int index) {
  // The kind follows the list also without a project, so that the labels,
  // which read the list, and the chart drawn later agree.
  if (const charts::ChartKind* kind = charts::ChartKindByIndex(index)) gChartType = kind->type;
  // Without a project only the kind changes; the next Anzeigen_Chart draws it.
  if (gProjekt) Anzeigen_Chart(*gProjekt);
}

void ChartPane::cmdZoomPlus_ButtonClick(const QString& key) {
  layout::LayoutState& s = panes_->state();
  charts::ChartGeometry g;
  g.chartLeft = static_cast<float>(s[Ctl::MSChart1].Left);
  g.chartWidth = static_cast<float>(s[Ctl::MSChart1].Width);
  g.barWidth = static_cast<float>(s[Ctl::HScroll1].Width);
  g.paneWidth = static_cast<float>(s[Ctl::picChart].Width);
  g.scrollMax = scroll_->maximum();
  // charts::Zoom works out the chart's new left edge and width and the bar's new maximum from the
  // current layout; apply puts the changed layout into effect.
  const charts::ChartGeometry z = charts::Zoom(key.toStdString(), g);
  layout::SetLeft(s, Ctl::MSChart1, z.chartLeft);
  layout::SetWidth(s, Ctl::MSChart1, z.chartWidth);
  scroll_->setMaximum(static_cast<int>(z.scrollMax));
  panes_->apply();
}

void ChartPane::HScroll1_Change(int value) {
  layout::LayoutState& s = panes_->state();
  // The chart is shifted against the bar's left edge by the scroll value, so scrolling moves the
  // chart under a fixed pane.
  layout::SetLeft(s, Ctl::MSChart1, charts::ChartLeftAtScroll(static_cast<float>(s[Ctl::HScroll1].Left), value));
  panes_->apply();
}

void ChartPane::picChart_Resize() {
  // The layout has placed chart and bar; the bar's large step is its width.
  scroll_->setPageStep(static_cast<int>(charts::RoundTwips(panes_->state()[Ctl::HScroll1].Width)));
}

bool ChartPane::eventFilter(QObject* watched, QEvent* event) {
  // A resize of the scroll bar stands in for the pane's resize event; the event is then passed on
  // unchanged.
  if (watched == scroll_ && event->type() == QEvent::Resize) picChart_Resize();
  return QObject::eventFilter(watched, event);
}

void ChartPane::MSChart1_MouseMove(int series, int point) {
  chart_->SetToolTipText(charts::ChartTipText(combo_->currentIndex(), chart_->ChartData(), series, point, gText));
}

void ChartPane::MSChart1_PointSelected(int series, int point) {
  const std::vector<std::optional<std::string>> labels =
      charts::ChartSelectedLabels(combo_->currentIndex(), chart_->ChartData(), point, gText);
  for (std::size_t s = 0; s < labels.size(); ++s)
    if (labels[s]) chart_->SetColumnLabel(static_cast<int>(s) + 1, *labels[s]);
  if (ChartPointSelectedByCode) {
    ChartPointSelectedByCode = false;
    return;
  }
  // The tree key is the point's label from column 1 in lower case; an empty key means there is no
  // row behind the point.
  const std::string key = LCase(charts::ChartCell(chart_->ChartData(), point, 1));
  if (key.empty()) return;
  // Not inside the chart's own handling of the click: activation lets
  // pending events run, and one of them (a check box ticked meanwhile) may
  // draw the chart again, deleting the bar whose click is being handled.
  QMetaObject::invokeMethod(
      this,
      [key] {
        // The key is captured by value, because this handler has returned by the time the queued
        // call runs.
        if (PointHook()) {
          PointHook()(key);
        } else if (ExistProjektNode(key)) {
          Activate_BaumProjekt_Node(key);
        }
      },
      Qt::QueuedConnection);
}

void ChartPane::RelabelLegend() {
  const std::vector<std::string> labels = charts::ChartLegendLabels(
      chart_->ChartData(), combo_->currentIndex(), chart_->SelectedPoint(), gText);
  for (std::size_t s = 0; s < labels.size(); ++s) chart_->SetColumnLabel(static_cast<int>(s) + 1, labels[s]);
}

void ChartPane::SelectModulePoint(const std::string& nameOrg) {
  // Cleared first, so that a stale flag cannot swallow the next click when no point of that name
  // is found.
  ChartPointSelectedByCode = false;
  const int point = charts::ChartPointOfLabel(chart_->ChartData(), nameOrg);
  if (point <= 0) return;
  // Set while the chart raises its point-selected event for this point;
  // cleared afterwards even if it raises none.
  FlagScope byCode(ChartPointSelectedByCode);
  // SelectPart raises pointSelected before it returns, so MSChart1_PointSelected runs now, sees
  // the flag and returns before the hook.
  chart_->SelectPart(2, point);
}
