// The main window's texts in the current language.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "model/clsProjekt.h"
#include "analysis/statistics.h"
#include "app/frmMain.h"
#include "app/layout/panehost.h"
#include "app/menus.h"
#include "app/subsystems.h"
#include "app/win1252.h"
#include "charts/qt/ChartPane.h"
#include "views/code/current_objects.h"
#include "views/qt/grid_view.h"
#include "views/qt/keytree_view.h"
#include "views/trees/properties.h"
#include "core/clsText.h"
#include "core/errors.h"

namespace {

// T and S both fetch language text number n from gText. T turns it from Windows-1252 into a
// QString for the widgets; S keeps the std::string that the status-bar summaries are built from.
QString T(long n) { return win1252::ToQString(gText.TextNr(n)); }
std::string S(long n) { return gText.TextNr(n); }

// The summaries separate their fields with these fixed runs of blanks. The three summaries differ
// only in where kArrows sits and whether the calls time appears.
const char* const kGap9 = "         ";  // nine blanks
const char* const kArrows = "        >>>";  // eight blanks and ">>>"

// The module entries that were not loaded, and the class modules and user
// controls that are never loaded, when there are any.
std::string Skipped(const clsProjekt& v) {
  // s starts empty, so with no skipped entries and an empty note Skipped adds nothing. Each part
  // that is present brings its own nine-blank gap; for example, 3 skipped entries and no note give
  // the gap, the text 234 (or its fallback caption), ": 3".
  std::string s;
  if (v.SkippedEntries > 0) s = kGap9 + gText.TextOr(234, "Skipped entries") + ": " + std::to_string(v.SkippedEntries);
  const std::string notAnalysed = NotAnalysedNote(v);
  if (!notAnalysed.empty()) s += kGap9 + notAnalysed;
  return s;
}

// The time of the last project-tree build, after the structure time; ""
// before the first build.
std::string TreeTime(const clsProjekt& v) {
  // An empty TimeForTree stands for no build yet. Otherwise the tree time follows with six blanks,
  // text 240 and ": ".
  return v.TimeForTree.empty() ? std::string() : "      " + S(240) + ": " + v.TimeForTree;
}

}  // namespace

// Field order: structure time, optional tree time, the arrows, then the code, comment and blank
// line counts and the skipped part. There is no calls time, which is the difference from
// CallsSummary.
std::string frmMain::LoadSummary(const clsProjekt& projekt) {
  const clsProjekt& v = projekt;
  return S(54) + ": " + v.TimeForStructure + TreeTime(v) + kArrows + kGap9 + S(56) + ": " +
         std::to_string(v.AnzCodeZeilen) + kGap9 + S(83) + ": " + std::to_string(v.AnzCommentZeilen) +
         kGap9 + S(84) + ": " + std::to_string(v.AnzBlankZeilen) + Skipped(v);
}

std::string frmMain::CallsSummary(const clsProjekt& projekt) {
  const clsProjekt& v = projekt;
  // Same fields as LoadSummary, with text 55 and TimeForCalls added right after the arrows.
  // AnalysisSummary puts that same calls part before the arrows instead.
  return S(54) + ": " + v.TimeForStructure + TreeTime(v) + kArrows + "      " + S(55) + ": " + v.TimeForCalls + kGap9 +
         S(56) + ": " + std::to_string(v.AnzCodeZeilen) + kGap9 + S(83) + ": " +
         std::to_string(v.AnzCommentZeilen) + kGap9 + S(84) + ": " + std::to_string(v.AnzBlankZeilen) + Skipped(v);
}

std::string frmMain::AnalysisSummary(const clsProjekt& projekt) {
  const clsProjekt& v = projekt;
  return S(54) + ": " + v.TimeForStructure + TreeTime(v) + "      " + S(55) + ": " + v.TimeForCalls + kArrows + kGap9 +
         S(56) + ": " + std::to_string(v.AnzCodeZeilen) + kGap9 + S(83) + ": " +
         std::to_string(v.AnzCommentZeilen) + kGap9 + S(84) + ": " + std::to_string(v.AnzBlankZeilen) + Skipped(v);
}

// Status texts are handled as Windows-1252 std::strings. This setter and StatusText convert in the
// two directions through win1252.
void frmMain::SetStatusText(const std::string& text) { StatusPanel1->setText(win1252::ToQString(text)); }

std::string frmMain::StatusText() const { return win1252::FromQString(StatusPanel1->text()); }

void frmMain::DescribeCurrentObject() {
  Trap("frmMain: DescribeCurrentObject", [&] {
    // With a current object, both the colour points and its properties are redrawn. With only a
    // project, just the grid gets the project's properties. With neither, nothing changes.
    if (gCurrentObject) {
      Show_ColorPoints_And_Properties(*gCurrentObject);
    } else if (gProjekt) {
      FlexGridView grid(*MSFlexGrid1);
      Anzeigen_Eigenschaften(*gProjekt, grid);
    }
  });
}

void frmMain::frmMainTexte() {
  const char* trace = "frmMain.frmMainTexte";
  // Every step below is wrapped on its own in Trap under the same trace name. The arrays are
  // reached through at(), so a bad index throws inside that step's Trap instead of reading past
  // the array.
  auto set = [&](auto&& f) { Trap(trace, f); };

  // Menus.
  set([&] { mnuDatei->setTitle(T(2)); });
  set([&] { mnuDateiU.at(0)->setText(T(1)); });
  set([&] { mnuDateiU.at(3)->setText(T(3)); });
  set([&] { mnuAnsicht->setTitle(T(4)); });
  set([&] { mnuAnsichtU.at(0)->setText(T(43)); });
  set([&] { mnuAnsichtU.at(1)->setText(T(91)); });
  set([&] { mnuAnsichtU.at(2)->setText(T(7)); });
  set([&] { mnuAnsichtU.at(4)->setText(T(8)); });
  set([&] { mnuAnsichtU.at(5)->setText(QStringLiteral("Check Box")); });
  set([&] { mnuAnsichtU.at(7)->setText(T(9)); });
  set([&] { mnuDependencies->setTitle(T(61)); });
  set([&] { mnuDependenciesU.at(0)->setText(T(10)); });
  set([&] { mnuDependenciesU.at(1)->setText(T(11)); });
  set([&] { mnuHelpU.at(2)->setText(T(60)); });

  // The load summary, only with a project.
  set([&] {
    // The form with the calls time is used here whatever the analysis state. Without a project the
    // status text is left as it is.
    if (gProjekt) SetStatusText(CallsSummary(*gProjekt));
  });

  // Toolbars, trees, the properties caption, the chart list.
  set([&] { Toolbar1->SetToolTip("OpenProject", T(1)); });
  set([&] { Toolbar1->SetToolTip("Calls", T(14) + " " + T(10)); });
  set([&] { Toolbar1->SetToolTip("CallsModule", T(14) + " " + T(11)); });
  set([&] { Toolbar1->SetToolTip("Refresh", T(15)); });
  set([&] { Toolbar1->SetToolTip("ContentCode", T(43)); });
  set([&] { Toolbar1->SetToolTip("ContentGraph", T(91)); });
  set([&] { Toolbar1->SetToolTip("ContentChart", T(7)); });
  set([&] { Toolbar1->SetToolTip("SplitForContent", T(89)); });
  set([&] { Toolbar1->SetToolTip("SplitForCalls", T(90)); });
  set([&] { Toolbar1->SetToolTip("Search", T(340)); });
  // The buttons the texts above leave without a tooltip: what each does,
  // or that it is not available.
  set([&] { Toolbar1->SetToolTip("Structure", T(422)); });
  set([&] { Toolbar1->SetToolTip("Uses", T(423)); });
  set([&] { Toolbar1->SetToolTip("UsesShow", T(424)); });
  set([&] { cmdPrevious->SetToolTip("NavPrev", T(425)); });
  set([&] { cmdNext->SetToolTip("NavNext", T(426)); });
  set([&] { cmdZoomPlus->SetToolTip("ZoomMinus", T(427)); });
  set([&] { cmdZoomPlus->SetToolTip("ZoomNo", T(428)); });
  set([&] { cmdZoomPlus->SetToolTip("ZoomPlus", T(429)); });
  set([&] { Panes->ToggleTips(); });
  // The arrows a toolbar or the menu bar shows when not all of it fits.
  set([&] {
    // The overflow buttons are found by the object names Qt gives its extension buttons. Only
    // those that exist at this moment get the tooltip.
    for (QToolButton* more : findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
      more->setToolTip(T(435));
    for (QToolButton* more : findChildren<QToolButton*>(QStringLiteral("qt_menubar_ext_button")))
      more->setToolTip(T(436));
  });
  set([&] { ToolbarPrTrwTips(); });
  set([&] { BaumCalledBy->setToolTip(T(13) + " ->"); });
  set([&] { BaumCalls->setToolTip("<- " + T(13)); });
  set([&] { labEigenschaften->setText(T(53)); });
  set([&] { labProject->setText(win1252::ToQString(gText.TextOr(328, "Project"))); });
  // The chart list: entries 0 to 2 in place, a missing one added.
  auto chartItem = [&](int i, const QString& text) {
    set([&] {
      // Existing entries are renamed in place, so the selected index is kept. Because the calls
      // below run for 0, 1 and 2 in order, a list holding only one entry gets entries 1 and 2
      // appended at those positions.
      if (i < comboChart->count())
        comboChart->setItemText(i, text);
      else
        comboChart->addItem(text);
    });
  };
  chartItem(0, T(56));
  chartItem(1, T(57));
  chartItem(2, T(6));
  set([&] {  // the legend of a chart on screen follows at once
    // Charts stays null until a chart pane exists, and then there is no legend to relabel.
    if (Charts) Charts->RelabelLegend();
  });
  set([&] { ToolbarCalls->SetCaption("CallsReally", T(58)); });
  set([&] { ToolbarCalls->SetCaption("CallsMaybe", T(59)); });
  set([&] { ToolbarCalledBy->SetCaption("CalledByReally", T(58)); });
  set([&] { ToolbarCalledBy->SetCaption("CalledByMaybe", T(59)); });
  set([&] {  // the captions decide the toolbars' width
    // The new captions change the toolbars' size hints, so this must follow the SetCaption calls
    // above. The layout model is given the new sizes as design sizes.
    Panes->adoptDesignSize(layout::Ctl::ToolbarCalls, ToolbarCalls->sizeHint());
    Panes->adoptDesignSize(layout::Ctl::ToolbarCalledBy, ToolbarCalledBy->sizeHint());
  });
  set([&] { CoolBarEdit->SetToolTip("SelectAll", T(92)); });
  set([&] { CoolBarEdit->SetToolTip("Delete", T(93)); });
  set([&] { CoolBarEdit->SetToolTip("CalledByChain", T(94)); });
  set([&] { CoolBarEdit->SetToolTip("CallsChain", T(95)); });
  set([&] { CoolBarEdit->SetToolTip("CalledByChainAll", T(96)); });
  set([&] { CoolBarEdit->SetToolTip("CallsChainAll", T(97)); });
  set([&] { setWindowTitle(QStringLiteral("Zorvane - ")); });

  // Lets the event loop handle the pending updates from the new texts and sizes before returning.
  QCoreApplication::processEvents();
}
