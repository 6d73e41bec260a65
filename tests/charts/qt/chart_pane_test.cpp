// The chart pane on the started program's main window: the chart command
// and the kind list draw the chart, zoom and scroll move it inside its
// pane, hovering shows a tooltip, and a chart point and a module's tree
// node select each other; a project opened or closed takes its bars along.
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QLegend>
#include <QScrollBar>
#include <QApplication>
#include <QMouseEvent>

#include "app/layout/panehost.h"
#include "app/menus.h"
#include "app/shell_fixture.h"
#include "app/subsystems.h"
#include "charts/qt/ChartPane.h"
#include "charts/qt/ModuleChart.h"
#include "model/clsCall.h"
#include "model/namespaces.h"
#include "support/calldump.h"
#include "views/code/current_objects.h"
#include "views/trees/main_trees.h"
#include "views/trees/project_tree.h"

namespace {

// A mouse event of the given type at a point of a widget.
void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton) {
  const QPointF local(at);
  const QPointF global(target->mapToGlobal(at));
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
  QMouseEvent e(type, local, global, button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

class ChartPaneTest : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    w->resize(1000, 700);
    w->show();
    NewProject();
    Add("modSmall", "module", 2, 1, 0, "Public Sub A()\nEnd Sub\n");
    Add("modBig", "module", 9, 4, 3, "Public Sub B()\n    A\nEnd Sub\nPublic Sub C()\nEnd Sub\n");
    Add("frmMain", "form", 5, 0, 1);
    calldump::Structure(gProjekt);
    // The chart draws the modules whose project-tree node is checked.
    ::ProjektStruktur_Anzeigen(*gProjekt, gTrees.BaumProjekt, CurrentTreeLook());
    SetChartPointHook([this](const std::string& key) { activated.push_back(key); });
  }
  void TearDown() override {
    SetChartPointHook(nullptr);
    SetChartNodeHook(nullptr);
    ReleaseProjectTrees();
    Shell::TearDown();
  }

  clsModul* Add(const std::string& name, const std::string& kind, long code, long comment, long blank,
                const std::string& text = "Option Explicit\n") {
    clsModul* m = calldump::AddModule(gProjekt, name, kind, text);
    m->AnzLineCode = code;
    m->AnzLineComment = comment;
    m->AnzLineBlank = blank;
    return m;
  }

  ModuleChart* Chart() const { return w->MSChart1; }
  std::vector<std::string> Rows() const {
    std::vector<std::string> r;
    for (const auto& row : Chart()->ChartData().rows) r.push_back(row.label);
    return r;
  }
  // A user's choice in the kind list.
  void Choose(int index) {
    w->comboChart->setCurrentIndex(index);
    emit w->comboChart->activated(index);
  }
  layout::Rect Rect(layout::Ctl c) const { return w->Panes->state()[c]; }
  // The middle of modBig's code bar (series 1 of 3 in category 0) on the
  // chart's viewport.
  QPoint ModBigCodeBar() const {
    QChart* c = Chart()->chart();
    const QPointF value(0 - 0.25 + 0.5 / 6, 4.5);
    return Chart()->mapFromScene(c->mapToScene(c->mapToPosition(value)));
  }

  std::vector<std::string> activated;
};

TEST_F(ChartPaneTest, ChartCommandDrawsEveryModuleAsBars) {
  ASSERT_EQ(w->comboChart->currentIndex(), -1);
  w->MainActions(10);
  EXPECT_EQ(gContentKind, "Chart");
  EXPECT_FALSE(w->picChart->isHidden());
  // The first kind is chosen; modules largest first.
  EXPECT_EQ(w->comboChart->currentIndex(), 0);
  EXPECT_EQ(gChartType, "Code lines");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"modBig", "frmMain", "modSmall"}));
  EXPECT_EQ(gProjekt->ChartSort()->Keys(), (std::vector<std::string>{"modbig", "frmmain", "modsmall"}));
  // One bar set per value column, the names on the category axis, the
  // legend at the top naming the series, the series' colours.
  ASSERT_NE(Chart()->BarSet(3), nullptr);
  EXPECT_EQ(Chart()->BarSet(4), nullptr);
  EXPECT_EQ(Chart()->BarSet(1)->at(0), 9);
  EXPECT_EQ(Chart()->BarSet(3)->at(0), 3);
  EXPECT_EQ(Chart()->CategoryAxis()->categories(), (QStringList{"modBig", "frmMain", "modSmall"}));
  EXPECT_EQ(Chart()->chart()->legend()->alignment(), Qt::AlignTop);
  EXPECT_TRUE(Chart()->chart()->legend()->isVisible());
  EXPECT_EQ(Chart()->ColumnLabel(1), gText.TextNr(43));
  EXPECT_EQ(Chart()->ColumnLabel(3), gText.TextNr(84));
  EXPECT_EQ(Chart()->BarSet(1)->brush().color(), QColor(0, 0, 255));
  EXPECT_EQ(Chart()->BarSet(2)->brush().color(), QColor(150, 200, 150));
  EXPECT_EQ(Chart()->BarSet(3)->brush().style(), Qt::NoBrush);
  EXPECT_EQ(Chart()->BarSet(3)->pen().color(), QColor(200, 200, 200));
  EXPECT_FALSE(Chart()->chart()->isBackgroundVisible());
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ChartPaneTest, KindListRedrawsAndFollowsWithoutProject) {
  w->MainActions(10);
  Choose(1);
  EXPECT_EQ(gChartType, "Procedures and variables");
  EXPECT_EQ(Chart()->ChartData().type, "Procedures and variables");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"modBig", "modSmall", "frmMain"}));
  EXPECT_EQ(Chart()->BarSet(3), nullptr);
  Choose(2);
  EXPECT_EQ(Chart()->ChartData().type, "Dependencies");
  EXPECT_EQ(Chart()->ColumnLabel(1), gText.TextNr(86));

  // Without a project the kind still follows the list; nothing is drawn.
  CloseProject();
  Choose(0);
  EXPECT_EQ(gChartType, "Code lines");
  EXPECT_EQ(Chart()->ChartData().type, "Dependencies");
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ChartPaneTest, NothingCheckedKeepsTheChart) {
  w->MainActions(10);
  SetChartNodeHook([](const std::string&) -> std::optional<bool> { return false; });
  Choose(1);
  EXPECT_EQ(gChartType, "Procedures and variables");
  EXPECT_EQ(Chart()->ChartData().type, "Code lines");
  EXPECT_EQ(Rows().size(), 3u);
  // Only the checked ones; a module without a node is reported and
  // charted as a checked one.
  SetChartNodeHook([](const std::string& key) -> std::optional<bool> {
    if (key == "modnonode") return std::nullopt;
    return key != "modbig";
  });
  Add("modNoNode", "module", 50, 0, 0);
  Choose(0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"modNoNode", "frmMain", "modSmall"}));
  ASSERT_EQ(out.errors.size(), 1u);
  EXPECT_EQ(out.errors[0].trace, "clsProjekt: Anzeigen_Chart_CodeLines");
}

TEST_F(ChartPaneTest, ZoomAndScrollMoveTheChartInsideItsPane) {
  w->MainActions(10);
  QApplication::processEvents();
  using layout::Ctl;
  const layout::Rect chart0 = Rect(Ctl::MSChart1);
  const double bar = Rect(Ctl::HScroll1).Width;
  ASSERT_GT(bar, 0);
  EXPECT_EQ(w->HScroll1->pageStep(), static_cast<int>(std::lround(bar))) << "the large step is the bar's width";

  w->cmdZoomPlus->Click("ZoomPlus");
  w->cmdZoomPlus->Click("ZoomPlus");
  EXPECT_EQ(Rect(Ctl::MSChart1).Width, chart0.Width + 2000);
  EXPECT_EQ(w->HScroll1->maximum(), std::lround(chart0.Width + 2000 - bar));
  const int widePixels = w->MSChart1->width();
  EXPECT_GT(widePixels, w->picChart->width());

  // Scrolled to the end, the chart's right edge meets the bar's.
  w->HScroll1->setValue(w->HScroll1->maximum());
  EXPECT_EQ(Rect(Ctl::MSChart1).Left + Rect(Ctl::MSChart1).Width, Rect(Ctl::HScroll1).Left + bar);
  EXPECT_LT(w->MSChart1->x(), 0);

  // One step narrower: the range shrinks, and the chart keeps following
  // the bar's value.
  w->cmdZoomPlus->Click("ZoomMinus");
  EXPECT_EQ(Rect(Ctl::MSChart1).Width, chart0.Width + 1000);
  EXPECT_EQ(w->HScroll1->maximum(), std::lround(chart0.Width + 1000 - bar));
  EXPECT_EQ(Rect(Ctl::MSChart1).Left, Rect(Ctl::HScroll1).Left - w->HScroll1->value());

  w->cmdZoomPlus->Click("ZoomNo");
  EXPECT_EQ(Rect(Ctl::MSChart1).Width, Rect(Ctl::picChart).Width);
  EXPECT_EQ(w->HScroll1->maximum(), 0);
  EXPECT_EQ(Rect(Ctl::MSChart1).Left, 0);

  // A resize fits the chart to the pane again.
  w->cmdZoomPlus->Click("ZoomPlus");
  w->resize(900, 650);
  QApplication::processEvents();
  w->Panes->relayout();
  EXPECT_EQ(Rect(Ctl::MSChart1).Width, Rect(Ctl::picChart).Width - w->Panes->state().TwipsPerPixelX);
  EXPECT_EQ(w->HScroll1->pageStep(), std::lround(Rect(Ctl::HScroll1).Width));
}

// The legend on screen follows a new language at once, the labels of a
// selected point included, and a fresh chart is drawn in it.
TEST_F(ChartPaneTest, LegendFollowsTheLanguageAtOnce) {
  w->MainActions(10);
  auto legend = [&] {
    std::vector<std::string> labels;
    for (int s = 1; Chart()->BarSet(s); ++s) labels.push_back(Chart()->ColumnLabel(s));
    return labels;
  };
  using Labels = std::vector<std::string>;
  EXPECT_EQ(legend(), (Labels{"Code", "Comments", "Blank lines"}));
  gText.Language("german");
  gText.SetLanguage();
  w->frmMainTexte();  // what the options window's Apply runs
  EXPECT_EQ(legend(), (Labels{"Code", "Kommentare", "Leerzeilen"}));
  emit Chart()->BarSet(1)->clicked(1);
  EXPECT_EQ(legend(), (Labels{"Code (5)", "Kommentare (0)", "Leerzeilen (1)"}));
  emit Chart()->BarSet(2)->hovered(true, 0);
  EXPECT_EQ(Chart()->ToolTipText(), "modBig (Code = 9, Kommentare = 4, Leerzeilen = 3)");
  gText.Language("english");
  gText.SetLanguage();
  w->frmMainTexte();
  EXPECT_EQ(legend(), (Labels{"Code (5)", "Comments (0)", "Blank lines (1)"}));
  gText.Language("german");
  gText.SetLanguage();
  w->frmMainTexte();
  Choose(2);
  EXPECT_EQ(legend(), (Labels{"Aufgerufen von", "Ruft auf"}));
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ChartPaneTest, TooltipOfTheBarUnderTheMouse) {
  w->MainActions(10);
  emit Chart()->BarSet(2)->hovered(true, 0);
  const std::string tip = "modBig (" + gText.TextNr(43) + " = 9, " + gText.TextNr(45) + " = 4, " + gText.TextNr(84) + " = 3)";
  EXPECT_EQ(Chart()->ToolTipText(), tip);
  EXPECT_EQ(Chart()->chart()->toolTip(), QString::fromStdString(tip));
  emit Chart()->BarSet(2)->hovered(false, 0);
  EXPECT_EQ(Chart()->ToolTipText(), "");
}

TEST_F(ChartPaneTest, PickingAPointActivatesItsModulesNode) {
  w->MainActions(10);
  emit Chart()->BarSet(1)->clicked(1);  // a click on frmMain's code bar
  QApplication::processEvents();  // the activation is queued
  EXPECT_EQ(activated, std::vector<std::string>{"frmmain"});
  EXPECT_EQ(Chart()->SelectedSeries(), 1);
  EXPECT_EQ(Chart()->SelectedPoint(), 2);
  EXPECT_EQ(Chart()->ColumnLabel(1), gText.TextNr(43) + " (5)");
  EXPECT_EQ(Chart()->ColumnLabel(2), gText.TextNr(45) + " (0)");
  EXPECT_EQ(Chart()->ColumnLabel(3), gText.TextNr(84) + " (1)");
  EXPECT_FALSE(w->Charts->ChartPointSelectedByCode);

  // In the dependencies chart the legend keeps its labels.
  Choose(2);
  emit Chart()->BarSet(2)->clicked(0);
  QApplication::processEvents();
  EXPECT_EQ(activated.back(), "modbig");
  EXPECT_EQ(Chart()->ColumnLabel(1), gText.TextNr(86));

  // Without the hook: the node is activated only when the tree has it; the
  // tree has none here, and nothing is reported.
  SetChartPointHook(nullptr);
  emit Chart()->BarSet(1)->clicked(0);
  QApplication::processEvents();
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ChartPaneTest, ActivatingANodeSelectsItsPointWithoutActivatingAgain) {
  w->MainActions(10);
  clsModul* small = gProjekt->Modules()->Find("modsmall");
  Chart_NodeActivated(small);
  EXPECT_EQ(Chart()->SelectedSeries(), 2);
  EXPECT_EQ(Chart()->SelectedPoint(), 3);
  EXPECT_EQ(Chart()->ColumnLabel(1), "Code (2)");
  QApplication::processEvents();
  EXPECT_TRUE(activated.empty()) << "the node is not activated a second time";
  EXPECT_FALSE(w->Charts->ChartPointSelectedByCode);
  // The next user pick activates its node again: the flag did not stick.
  emit Chart()->BarSet(1)->clicked(0);
  QApplication::processEvents();
  EXPECT_EQ(activated, std::vector<std::string>{"modbig"});

  // A module that is not in the chart selects nothing.
  clsModul* extra = Add("modExtra", "module", 1, 0, 0);
  Chart_NodeActivated(extra);
  EXPECT_EQ(Chart()->SelectedPoint(), 1);
  EXPECT_FALSE(w->Charts->ChartPointSelectedByCode);
  // Nor does a node activated while the chart is not on screen.
  w->MainActions(13);
  Chart_NodeActivated(small);
  EXPECT_EQ(Chart()->SelectedPoint(), 1);
  Chart_NodeActivated(nullptr);
}

TEST_F(ChartPaneTest, NestedRequestIsDrawnAfterTheRunningOne) {
  w->MainActions(10);
  int asked = 0;
  SetChartNodeHook([&](const std::string& key) -> std::optional<bool> {
    // A window event during the first drawing asks for another chart.
    if (++asked == 1) Anzeigen_Chart(*gProjekt);
    return key != "modsmall" || asked > 3;
  });
  Anzeigen_Chart(*gProjekt);
  EXPECT_EQ(asked, 6) << "two complete passes over three modules";
  EXPECT_EQ(Rows(), (std::vector<std::string>{"modBig", "frmMain", "modSmall"}));
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ChartPaneTest, MouseOverAndClickOnARealBar) {
  w->MainActions(10);
  QApplication::processEvents();
  const QPoint at = ModBigCodeBar();
  Mouse(Chart()->viewport(), QEvent::MouseMove, at);
  QApplication::processEvents();
  EXPECT_EQ(Chart()->ToolTipText().rfind("modBig (", 0), 0u) << Chart()->ToolTipText();
  Mouse(Chart()->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
  Mouse(Chart()->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
  EXPECT_EQ(Chart()->SelectedSeries(), 1);
  EXPECT_TRUE(activated.empty()) << "not inside the chart's own handling of the click";
  QApplication::processEvents();
  EXPECT_EQ(activated, std::vector<std::string>{"modbig"});
}

// A click on a bar while a check-box change waits among the window's
// events: the activation lets it run, and it draws the chart again, which
// deletes the bar sets and their bars. Not while the chart library still
// handles the click of one of them (it goes on using the bar after the
// click's signal returns, inside the library, where AddressSanitizer does
// not look): the activation runs after that handling.
TEST_F(ChartPaneTest, ClickOnABarWithACheckBoxChangePending) {
  SetChartPointHook(nullptr);  // the real activation, which lets pending events run
  out.onYield = [] { QCoreApplication::processEvents(); };
  w->MainActions(10);
  QApplication::processEvents();
  ASSERT_TRUE(gTrees.BaumProjekt.Node("modsmall")->Checked());
  const QPoint at = ModBigCodeBar();
  bool releasing = false, deletedInItsClick = false;
  QObject::connect(Chart()->BarSet(1), &QObject::destroyed, [&] { deletedInItsClick |= releasing; });
  QMetaObject::invokeMethod(
      w, [] { gTrees.BaumProjekt.UserSetChecked(gTrees.BaumProjekt.Node("modsmall"), false); },
      Qt::QueuedConnection);
  Mouse(Chart()->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
  releasing = true;  // the click is raised by the release
  Mouse(Chart()->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton);
  releasing = false;
  QApplication::processEvents();
  EXPECT_FALSE(deletedInItsClick) << "the clicked bar set was deleted inside its own click";
  EXPECT_EQ(Rows(), (std::vector<std::string>{"modBig", "frmMain"})) << "drawn again without modSmall";
  ASSERT_NE(gCurrentObject, nullptr);
  EXPECT_EQ(gCurrentObject->CodePath(), "modbig");
  EXPECT_EQ(Chart()->SelectedSeries(), 2) << "the activated module's point";
  EXPECT_EQ(Chart()->SelectedPoint(), 1);
  EXPECT_TRUE(out.errors.empty());
  out.onYield = nullptr;
}


// ---------------------------------------------------------------------------
// The chart across projects, on the real window: projects opened through the
// open dialog and analysed (tests/fixtures/charts/formuse: Form1 with a
// TextBox Text1, used by Mod2 by name, through Text1 and by a may-be call;
// tests/fixtures/charts/second: frmOrder and modStock).

class ChartProjects : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    w->resize(1000, 700);
    w->show();
  }
  void Open(const char* project) {
    dlg.files.push_back(QString(ZV_FIXTURES "/charts/") + project);
    w->MainActions(1);
    ASSERT_NE(gProjekt, nullptr);
    ASSERT_EQ(gProjekt->FullPath, std::string(ZV_FIXTURES "/charts/") + project);
  }
  void Analyse() {
    dlg.answers = {true};
    w->MainActions(6);
    Settle();
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  void Choose(int index) {
    w->comboChart->setCurrentIndex(index);
    emit w->comboChart->activated(index);
  }
  ModuleChart* Chart() const { return w->MSChart1; }
  // The modules drawn, by the chart's table and by its category axis.
  std::vector<std::string> Rows() const {
    std::vector<std::string> r;
    for (const auto& row : Chart()->ChartData().rows) r.push_back(row.label);
    return r;
  }
  QStringList Axis() const { return Chart()->CategoryAxis()->categories(); }
  long Value(const std::string& module, int series) const {
    for (const auto& row : Chart()->ChartData().rows)
      if (row.label == module) return row.values.at(static_cast<std::size_t>(series - 1));
    ADD_FAILURE() << module << " is not drawn";
    return -1;
  }
};

TEST_F(ChartProjects, AnotherProjectOpenedShowsOnlyItsModules) {
  using Names = std::vector<std::string>;
  Open("formuse/FormUse.vbp");
  Analyse();
  w->MainActions(10);
  Choose(2);  // the dependencies
  ASSERT_EQ(Rows(), (Names{"Mod2", "Form1"}));
  emit Chart()->BarSet(1)->clicked(1);  // Form1 selected, its tooltip shown
  emit Chart()->BarSet(1)->hovered(true, 1);
  Settle();
  ASSERT_EQ(Chart()->SelectedPoint(), 2);
  ASSERT_FALSE(Chart()->ToolTipText().empty());

  // Opened while the chart is on screen, several times over: each time the
  // chart shows the new project's modules and nothing of the one before.
  const struct {
    const char* project;
    Names rows;
  } opens[] = {{"second/Second.vbp", {"frmOrder", "modStock"}},
               {"formuse/FormUse.vbp", {"Mod2", "Form1"}},
               {"second/Second.vbp", {"frmOrder", "modStock"}}};
  for (const auto& o : opens) {
    SCOPED_TRACE(o.project);
    Open(o.project);
    Settle();
    EXPECT_EQ(gContentKind, layout::kChart);
    EXPECT_EQ(Chart()->ChartData().type, "Dependencies");
    EXPECT_EQ(Rows(), o.rows);
    QStringList axis;
    for (const std::string& r : o.rows) axis << QString::fromStdString(r);
    EXPECT_EQ(Axis(), axis);
    ASSERT_NE(Chart()->BarSet(1), nullptr);
    EXPECT_EQ(Chart()->BarSet(1)->count(), static_cast<int>(o.rows.size()));
    EXPECT_EQ(Chart()->SelectedPoint(), 0);
    EXPECT_EQ(Chart()->ToolTipText(), "");
    EXPECT_EQ(gProjekt->ChartSort()->Count(), static_cast<long>(o.rows.size()));
  }

  // A click on a bar leads to the module of the project that is open.
  emit Chart()->BarSet(2)->clicked(1);
  Settle();
  ASSERT_NE(gCurrentObject, nullptr);
  EXPECT_EQ(gCurrentObject->CodePath(), "modstock");

  // Closing the project (the window's exit) leaves no bar of it.
  dlg.answers = {true};
  w->MainActions(0);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(gProjekt, nullptr);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(Axis().isEmpty());
  EXPECT_EQ(Chart()->BarSet(1), nullptr);
  EXPECT_TRUE(out.errors.empty()) << out.errors.front().message;
}

// The dependencies chart's "Called by" of a form counts the records that
// its callers tree shows from other modules: its users by name, through its
// control, real and may-be. The chart sits in the dependency layout.
TEST_F(ChartProjects, AFormsCalledByIsWhatItsCallersTreeShows) {
  Open("formuse/FormUse.vbp");
  Analyse();
  w->MainActions(9);
  w->MainActions(10);
  Choose(2);
  Settle();
  const long calledBy = Value("Form1", 1);
  clsModul* form = gProjekt->Formulare()->Find("form1");
  ASSERT_NE(form, nullptr);

  // The records of each procedure of another module that the callers tree
  // lists, into the form or one of its objects, of the kind the tree shows.
  auto recordsShown = [&](long kind) {
    long n = 0;
    std::function<void(TreeNode*)> walk = [&](TreeNode* node) {
      for (long i = 0; i < node->Children(); ++i) {
        TreeNode* child = node->ChildAt(i);
        clsCodeObject* o = GetObjectFromCodePath(child->Key());
        if (o && o->Kind() == ObjKind::Prozedur && o->Modul() != form)
          o->CallsAll()->ForEach([&](clsCall* rec) {
            clsCodeObject* t = rec->Parent();
            if (rec->CallType() == kind && (t == form || t->Modul() == form)) ++n;
          });
        walk(child);
      }
    };
    walk(gTrees.BaumCalledBy.InvisibleRoot());
    return n;
  };
  Activate_BaumProjekt_Node("form1");
  Settle();
  const long real = recordsShown(calltype::Really);
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("mod2.settext"));
  w->ToolbarCalledBy->Click("CalledByMaybe");
  Settle();
  const long maybe = recordsShown(calltype::MayBe);
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("mod2.guess"));
  // Show, Load, Set, the Form1 and the Text1 of Form1.Text1.Text; o.Text1.
  EXPECT_EQ(real, 5);
  EXPECT_EQ(maybe, 1);
  EXPECT_EQ(calledBy, real + maybe);
  // The other end of the same records.
  EXPECT_EQ(Value("Mod2", 2), calledBy);
  EXPECT_TRUE(out.errors.empty()) << out.errors.front().message;
}

}  // namespace
