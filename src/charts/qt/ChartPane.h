#pragma once
// ChartPane: the chart pane's handlers on the main window's controls: the
// chart-kind list (comboChart), the zoom buttons (cmdZoomPlus), the scroll
// bar under the chart (HScroll1), the pane (picChart) and the chart itself
// (MSChart1, a ModuleChart). The main window owns one; the program reaches
// it through gFrmMain.
//
// The chart and the project tree select each other:
// - a point selected in the chart hands its module's tree key to the
//   point hook (SetChartPointHook), which activates the module's node,
//   queued: after the chart's own handling of the click is over;
// - activating a module's node calls Chart_NodeActivated, which selects
//   the module's point without calling the point hook back
//   (ChartPointSelectedByCode).
// Which modules are charted comes from the node hook (SetChartNodeHook).
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "charts/module_charts.h"

class KeyedToolBar;
class ModuleChart;
class PaneHost;
class QComboBox;
class QScrollBar;
class QWidget;
class clsModul;
class clsProjekt;
class frmMain;

// Where a selected chart point leads: the module's project-tree key. By
// default the node of that key is activated when the tree has one, and
// nothing happens when it has none. An empty function puts the default
// back.
void SetChartPointHook(std::function<void(const std::string& key)> hook);
// The check-box state of a project-tree node by key (nullopt: no such
// node; such a module counts as unchecked). Until one is set, every module
// counts as checked. An empty function puts that default back.
void SetChartNodeHook(charts::NodeChecked hook);
// Whether the chart draws a module, as the node hook answers.
charts::ModuleChecked ChartModuleChecked();

// Called when a project-tree node has been activated, with the current
// module: while the content pane shows the chart, selects that module's
// data point (series 2) without activating the node again. Nothing when
// there is no current module, no chart on screen or no point of that
// module.
void Chart_NodeActivated(const clsModul* currentModul);

class ChartPane : public QObject {
  Q_OBJECT
 public:
  ChartPane(ModuleChart* chart, QScrollBar* scroll, QComboBox* combo, KeyedToolBar* zoom, PaneHost* panes,
            QObject* parent = nullptr);

  // The chart of kind gChartType for the checked modules of projekt, then
  // the plain backdrop. With no kind chosen in the list, the first kind is
  // chosen. A request that arrives while a chart is being drawn is drawn
  // once more after it.
  void Anzeigen_Chart(clsProjekt& projekt);
  // The chart's starting look.
  void InitChart();
  // No bar, no module name, no selection and no tooltip left: the chart of
  // a project that is gone. The kind chosen in the list stays.
  void Clear();

  // The handlers.
  void comboChart_Click(int index);
  void cmdZoomPlus_ButtonClick(const QString& key);
  void HScroll1_Change(int value);
  void picChart_Resize();
  void MSChart1_MouseMove(int series, int point);
  void MSChart1_PointSelected(int series, int point);

  // The legend in the language now chosen: the drawn kind's series labels,
  // or those of the selected point. The main window's texts call it.
  void RelabelLegend();

  // Selects the data point labelled nameOrg (series 2) as the program's own
  // selection: the legend follows, the point hook is not called.
  void SelectModulePoint(const std::string& nameOrg);

  // True only while the program's own selection of a point runs.
  bool ChartPointSelectedByCode = false;

  ModuleChart* Chart() const { return chart_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ModuleChart* chart_;
  QScrollBar* scroll_;
  QComboBox* combo_;
  KeyedToolBar* zoom_;
  PaneHost* panes_;
  bool drawing_ = false;
  bool drawAgain_ = false;
};
