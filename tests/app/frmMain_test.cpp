// The main window's load, texts and unload.
#include "app/frmMain.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QScreen>
#include <QPixmap>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include "app/frmAbout.h"
#include "app/frmError.h"
#include "app/frmOptions.h"
#include "app/frmProgress.h"
#include "app/layout/layout_model.h"
#include "app/layout/panehost.h"
#include "app/menus.h"
#include "app/subsystems.h"
#include "shell_fixture.h"
#include "views/qt/keytree_view.h"

namespace {

using Kind = dialogs::ScriptedDialogs::Kind;

TEST(MainWindow, CaptionAtStart) {
  frmMain w;
  EXPECT_EQ(w.windowTitle(), QString("Zorvane - "));
  EXPECT_FALSE(w.IsLoaded()) << "the window loads when it is first shown";
}

// ---------------------------------------------------------------------------
// Load

TEST_F(Shell, FirstStartWithoutSettings) {
  EXPECT_TRUE(w->IsLoaded());
  EXPECT_TRUE(out.errors.empty());
  // Fonts of the settings' defaults.
  EXPECT_EQ(w->rtbCode->font().family(), "Courier New");
  EXPECT_EQ(w->rtbCode->font().pointSizeF(), 10.0);
  EXPECT_EQ(w->rtfTemp->font().pointSizeF(), 10.0);
  for (KeyTreeView* t : {w->BaumProjekt, w->BaumCalls, w->BaumCalledBy}) {
    EXPECT_EQ(t->font().family(), "MS Sans Serif");
    EXPECT_EQ(t->font().pointSizeF(), 8.0);
  }
  // The built-in constants.
  ASSERT_EQ(gCondConsts.size(), 3u);
  EXPECT_EQ(gCondConsts[1].Name, "win32");
  EXPECT_EQ(gCondConsts[1].Value, "-1");
  EXPECT_EQ(gCondConsts[2].Name, "win16");
  EXPECT_EQ(gCondConsts[2].Value, "0");
  // The main toolbar: only open and search.
  for (const QString& key : w->Toolbar1->Keys()) {
    if (key.startsWith("Sep")) continue;
    EXPECT_EQ(w->Toolbar1->Enabled(key), key == "OpenProject" || key == "Search") << key.toStdString();
  }
  EXPECT_FALSE(w->Toolbar1->Visible("CallsModule"));
  EXPECT_EQ(w->Toolbar1->Image("OpenProject"), "Open");
  EXPECT_EQ(w->Toolbar1->Image("Calls"), "CallsReadNot");
  // The dependency toolbars show real calls.
  EXPECT_TRUE(w->ToolbarCalls->Value("CallsReally"));
  EXPECT_TRUE(w->ToolbarCalledBy->Value("CalledByReally"));
  EXPECT_EQ(gCallsMayBe, 0);
  EXPECT_EQ(gCalledByMayBe, 0);
  // The chart list and the graph toolbar.
  ASSERT_EQ(w->comboChart->count(), 3);
  EXPECT_EQ(w->comboChart->itemText(0), T(56));
  EXPECT_EQ(w->comboChart->itemText(1), T(57));
  EXPECT_EQ(w->comboChart->itemText(2), T(6));
  EXPECT_EQ(gChartType, "Code lines");
  EXPECT_EQ(w->HScroll1->maximum(), 0);
  EXPECT_EQ(w->CoolBarEdit->Image("ObjectType"), "Procedure");
  EXPECT_EQ(w->CoolBarEdit->ToolTip("Print"), "Test Printer");
  for (const QString& key : w->CoolBarEdit->Keys()) EXPECT_TRUE(w->CoolBarEdit->Visible(key));
  // The check-box toggle starts without check boxes.
  EXPECT_EQ(w->ToolbarPrTrw->Image("CheckBoxOn"), "CheckBoxOn");
  EXPECT_FALSE(w->ToolbarPrTrw->Visible("CheckBoxAll"));
  EXPECT_FALSE(w->ToolbarPrTrw->Visible("CheckBoxNone"));
  // The history: its blank start entry.
  ASSERT_EQ(w->Nav.Entries().size(), 1u);
  EXPECT_EQ(w->Nav.Entries()[0].Key, "");
  EXPECT_EQ(w->Nav.Index(), 0);
  EXPECT_FALSE(w->cmdPrevious->Enabled("NavPrev"));
  EXPECT_FALSE(w->cmdNext->Enabled("NavNext"));
  // The lower part of the tree column is shown; the start picture is up.
  EXPECT_NE(w->Panes->state().SplitY.Tag, "Hide");
  w->Panes->relayout();
  EXPECT_FALSE(w->imgSymbol->isHidden());
  EXPECT_TRUE(w->BaumProjekt->isHidden());
  EXPECT_TRUE(w->rtbCode->isHidden());
}

class ShellSaved : public Shell {
 protected:
  QByteArray IniAtStart() const override {
    return "[ALLGEMEIN]\r\nWin32=0\r\nSplitY_Content_Hide=1\r\nWidth=9000\r\nHeight=6000\r\n"
           "[VISUALIZATION]\r\nFontSize=0\r\nFontName=DejaVu Sans Mono\r\nFontBold=1\r\n"
           "TreeFontSize=0\r\nTreeFontItalic=1\r\nTreeFontBold=1\r\n";
  }
};

TEST_F(ShellSaved, SettingsOfAnEarlierRun) {
  // Win16 saved: the built-in constants still start as a 32-bit platform.
  EXPECT_EQ(gWin32, 0);
  ASSERT_GE(gCondConsts.size(), 3u);
  EXPECT_EQ(gCondConsts[1].Value, "-1");
  EXPECT_EQ(gCondConsts[2].Value, "0");
  // Sizes of 0 become 10 and 8; the tree's bold setting is not applied.
  EXPECT_EQ(gFontSize, 10.0f);
  EXPECT_EQ(gTreeFontSize, 8.0f);
  EXPECT_EQ(w->rtbCode->font().family(), "DejaVu Sans Mono");
  EXPECT_TRUE(w->rtbCode->font().bold());
  EXPECT_FALSE(w->rtfTemp->font().bold()) << "the work view takes size and name only";
  EXPECT_TRUE(w->BaumProjekt->font().italic());
  EXPECT_FALSE(w->BaumProjekt->font().bold());
  // The saved hidden lower part of the tree column.
  EXPECT_EQ(w->Panes->state().SplitY.Tag, "Hide");
  // The window's size (twips).
  const double tx = w->Panes->state().TwipsPerPixelX;
  EXPECT_EQ(w->width(), static_cast<int>(9000 / tx));
}

// ---------------------------------------------------------------------------
// Texts

TEST_F(Shell, WindowTextsFromTheLanguageFile) {
  EXPECT_EQ(w->mnuDatei->title(), T(2));
  EXPECT_EQ(w->mnuDateiU[0]->text(), T(1));
  EXPECT_EQ(w->mnuDateiU[3]->text(), T(3));
  EXPECT_EQ(w->mnuAnsicht->title(), T(4));
  EXPECT_EQ(w->mnuAnsichtU[0]->text(), T(43));
  EXPECT_EQ(w->mnuAnsichtU[1]->text(), T(91));
  EXPECT_EQ(w->mnuAnsichtU[2]->text(), T(7));
  EXPECT_EQ(w->mnuAnsichtU[4]->text(), T(8));
  EXPECT_EQ(w->mnuAnsichtU[5]->text(), "Check Box");
  EXPECT_EQ(w->mnuAnsichtU[7]->text(), T(9));
  EXPECT_EQ(w->mnuDependencies->title(), T(61));
  EXPECT_EQ(w->mnuDependenciesU[0]->text(), T(10));
  EXPECT_EQ(w->mnuHelpU[2]->text(), T(60));
  EXPECT_EQ(w->mnuHelpU[0]->text(), "Search for updates...");
  EXPECT_EQ(w->Toolbar1->ToolTip("OpenProject"), T(1));
  EXPECT_EQ(w->Toolbar1->ToolTip("Calls"), T(14) + " " + T(10));
  EXPECT_EQ(w->Toolbar1->ToolTip("Refresh"), T(15));
  EXPECT_EQ(w->Toolbar1->ToolTip("SplitForCalls"), T(90));
  EXPECT_EQ(w->BaumCalledBy->toolTip(), T(13) + " ->");
  EXPECT_EQ(w->BaumCalls->toolTip(), "<- " + T(13));
  EXPECT_EQ(w->labEigenschaften->text(), T(53));
  EXPECT_EQ(w->ToolbarCalls->Caption("CallsReally"), T(58));
  EXPECT_EQ(w->ToolbarCalledBy->Caption("CalledByMaybe"), T(59));
  EXPECT_EQ(w->CoolBarEdit->ToolTip("CallsChainAll"), T(97));
  EXPECT_FALSE(T(97).isEmpty());
}

TEST_F(Shell, TextsAgainInAnotherLanguage) {
  const QString english = T(1);
  gText.Language("german");
  gText.SetLanguage();
  ASSERT_NE(T(1), english);
  w->frmMainTexte();
  w->frmMainTexte();
  EXPECT_EQ(w->mnuDateiU[0]->text(), T(1));
  EXPECT_EQ(w->mnuAnsichtU[5]->text(), "Check Box") << "fixed in every language";
  ASSERT_EQ(w->comboChart->count(), 3) << "set in place, never added twice";
  EXPECT_EQ(w->comboChart->itemText(0), T(56));
}

// Class modules and user controls, which are never loaded, are named at the
// end of every summary.
TEST_F(Shell, SummariesNameTheClassModulesAndUserControlsNotAnalysed) {
  FakeLoader();
  OpenFixture();
  gProjekt->ClassEntries = 142;
  gProjekt->UserControlEntries = 56;
  const std::string note = "         Not analysed: 142 class modules, 56 user controls";
  for (const std::string& summary : {frmMain::LoadSummary(*gProjekt), frmMain::CallsSummary(*gProjekt),
                                     frmMain::AnalysisSummary(*gProjekt)}) {
    ASSERT_GE(summary.size(), note.size());
    EXPECT_EQ(summary.substr(summary.size() - note.size()), note);
  }
  gProjekt->SkippedEntries = 2;
  const std::string both = "         " + gText.TextNr(234) + ": 2" + note;
  const std::string load = frmMain::LoadSummary(*gProjekt);
  EXPECT_EQ(load.substr(load.size() - both.size()), both);
}

TEST_F(Shell, TextsTouchTheStatusBarOnlyWithAProject) {
  w->SetStatusText("untouched");
  w->frmMainTexte();
  EXPECT_EQ(w->StatusText(), "untouched");

  FakeLoader();
  OpenFixture();
  gProjekt->TimeForCalls = "00:00:02";
  w->frmMainTexte();
  EXPECT_EQ(w->StatusText(), gText.TextNr(54) + ": 00:00:01        >>>      " + gText.TextNr(55) +
                                 ": 00:00:02         " + gText.TextNr(56) + ": 120         " +
                                 gText.TextNr(83) + ": 15         " + gText.TextNr(84) + ": 7");
  EXPECT_EQ(w->windowTitle(), "Zorvane - ") << "the texts reset the caption, project or not";
  // The summary of the call analysis puts the timings first.
  EXPECT_EQ(frmMain::AnalysisSummary(*gProjekt),
            gText.TextNr(54) + ": 00:00:01      " + gText.TextNr(55) + ": 00:00:02        >>>         " +
                gText.TextNr(56) + ": 120         " + gText.TextNr(83) + ": 15         " +
                gText.TextNr(84) + ": 7");
  // Module entries that were not loaded are counted at the end of every summary.
  gProjekt->SkippedEntries = 3;
  const std::string skipped = "         " + gText.TextNr(234) + ": 3";
  for (const std::string& summary : {frmMain::LoadSummary(*gProjekt), frmMain::CallsSummary(*gProjekt),
                                     frmMain::AnalysisSummary(*gProjekt)}) {
    ASSERT_GE(summary.size(), skipped.size());
    EXPECT_EQ(summary.substr(summary.size() - skipped.size()), skipped);
  }
  EXPECT_EQ(gText.TextNr(234), "Skipped entries");
}

class ShellNoTexts : public Shell {
 protected:
  bool WithLanguageFiles() const override { return false; }
};

// Every text of a window that a user reads, each named by where it
// stands, and whether the window would be unusable without it: the
// window's caption, the menus of its menu bar and their items (those
// shown), the captions of its push buttons, check boxes and option
// buttons, the tooltips of a main window's buttons (most of them show a
// picture alone), group boxes, tabs and list items; besides them the
// labels and any other tooltip.
struct ShownText {
  std::string where;
  QString text;
  bool needed;
};
std::vector<ShownText> ShownTexts(QWidget* window) {
  std::vector<ShownText> texts;
  const std::string name = window->metaObject()->className();
  texts.push_back({name + " caption", window->windowTitle(), true});
  std::function<void(QMenu*, const std::string&)> menu = [&](QMenu* m, const std::string& where) {
    int k = 0;
    for (QAction* a : m->actions()) {
      ++k;
      if (a->isSeparator() || !a->isVisible()) continue;
      texts.push_back({where + " item " + std::to_string(k), a->text(), true});
      if (a->menu()) menu(a->menu(), where + " item " + std::to_string(k));
    }
  };
  auto* main = qobject_cast<QMainWindow*>(window);
  if (main) {
    int k = 0;
    for (QAction* a : main->menuBar()->actions()) {
      ++k;
      if (!a->isVisible()) continue;
      texts.push_back({name + " menu " + std::to_string(k), a->text(), true});
      if (a->menu()) menu(a->menu(), name + " menu " + std::to_string(k));
    }
  }
  for (QWidget* c : window->findChildren<QWidget*>()) {
    std::string where = name + " " + c->metaObject()->className() + " " + c->objectName().toStdString();
    bool tipNeeded = false;
    if (auto* b = qobject_cast<QAbstractButton*>(c)) {
      auto* tb = qobject_cast<QToolButton*>(b);
      if (tb && tb->defaultAction()) where += " " + tb->defaultAction()->objectName().toStdString();
      // The grid's corner button is never shown.
      const bool corner = QLatin1String(c->metaObject()->className()) == QLatin1String("QTableCornerButton");
      texts.push_back({where + " caption", b->text(), !tb && !corner});
      tipNeeded = main && !corner;
    } else if (auto* l = qobject_cast<QLabel*>(c)) {
      texts.push_back({where + " text", l->text(), false});
    } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
      texts.push_back({where + " title", g->title(), true});
    } else if (auto* t = qobject_cast<QTabWidget*>(c)) {
      for (int i = 0; i < t->count(); ++i) texts.push_back({where + " tab " + std::to_string(i), t->tabText(i), true});
    } else if (auto* box = qobject_cast<QComboBox*>(c)) {
      for (int i = 0; i < box->count(); ++i)
        texts.push_back({where + " item " + std::to_string(i), box->itemText(i), true});
    }
    if (tipNeeded || !c->toolTip().isEmpty()) texts.push_back({where + " tooltip", c->toolTip(), tipNeeded});
  }
  return texts;
}

// Without any language file the program can be used in English: every
// menu and menu item, every button's caption or tooltip and every window's
// caption has a text, and each text of the main window and of the
// progress, error, options and about windows is the one the English file
// gives.
TEST_F(ShellNoTexts, WithoutALanguageFileEveryTextIsTheEnglishOne) {
  EXPECT_TRUE(out.errors.empty());
  w->resize(1000, 700);
  w->show();
  auto windows = [this] {
    std::vector<ShownText> all = ShownTexts(w);
    ProgressWindow().Load();
    for (QWidget* other : std::initializer_list<QWidget*>{&ProgressWindow(), new frmError, new frmAbout, new frmOptionen}) {
      for (ShownText& t : ShownTexts(other)) all.push_back(std::move(t));
      if (other != &ProgressWindow()) delete other;
    }
    return all;
  };
  const std::vector<ShownText> without = windows();
  std::string empty;
  long needed = 0;
  for (const ShownText& t : without) {
    needed += t.needed;
    if (t.needed && t.text.trimmed().isEmpty()) empty += t.where + "\n";
  }
  EXPECT_EQ(empty, "");
  EXPECT_GT(needed, 80);
  EXPECT_EQ(w->mnuDatei->title(), "&File");
  EXPECT_EQ(w->mnuAnsicht->title(), "&View");
  EXPECT_EQ(w->mnuDependencies->title(), "&Dependencies");
  EXPECT_EQ(w->mnuDateiU[0]->text(), "Open project");
  EXPECT_EQ(w->Toolbar1->ToolTip("Calls"), "Find dependencies for the entire project");

  // The same texts as with the English file beside the program.
  ASSERT_TRUE(QDir(app_.path()).mkpath("Languages"));
  ASSERT_TRUE(QFile::copy(ZV_SOURCE_DIR "/Languages/english.txt", app_.filePath("Languages/english.txt")));
  gText.SetLanguage();
  w->frmMainTexte();
  const std::vector<ShownText> with = windows();
  ASSERT_EQ(with.size(), without.size());
  for (std::size_t k = 0; k < with.size(); ++k) {
    EXPECT_EQ(without[k].where, with[k].where);
    EXPECT_EQ(without[k].text.toStdString(), with[k].text.toStdString()) << with[k].where;
  }
}

// The picture of the main window without a language file, its View menu
// open, taken only when asked for: ZV_SHELL_SHOTS=<folder> under Xvfb with
// QT_QPA_PLATFORM=xcb (menus-without-language-file.png; the open menu is a
// window of its own, so the screen is taken).
TEST_F(ShellNoTexts, ScreenshotOfTheMenus) {
  const QString shots = QString::fromLocal8Bit(qgetenv("ZV_SHELL_SHOTS"));
  if (shots.isEmpty()) GTEST_SKIP() << "set ZV_SHELL_SHOTS to a folder to take the picture";
  w->move(0, 0);
  w->resize(800, 560);
  w->show();
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  w->menuBar()->setActiveAction(w->mnuAnsicht->menuAction());
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  const QRect frame = w->frameGeometry();
  const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  EXPECT_TRUE(screen.save(shots + "/menus-without-language-file.png"));
  w->mnuAnsicht->hide();
}

// ---------------------------------------------------------------------------
// Unload

TEST_F(Shell, ClosingWithoutAProjectAsksNothingAndSavesTheLayout) {
  EXPECT_TRUE(w->close());
  EXPECT_TRUE(dlg.calls.empty());
  const QString ini = IniText();
  EXPECT_TRUE(ini.contains("MaxSize=0"));
  EXPECT_TRUE(ini.contains("Width="));
  EXPECT_TRUE(ini.contains("SplitX_Content="));
  EXPECT_TRUE(ini.contains("SplitY_Calls_Hide=0"));
}

TEST_F(Shell, ClosingWithAProjectAnsweredNoKeepsEverything) {
  FakeLoader();
  OpenFixture();
  const QString before = IniText();
  clsProjekt* project = gProjekt;
  dlg.answers = {false};
  EXPECT_FALSE(w->close());
  ASSERT_EQ(dlg.Count(Kind::Ask), 1);
  EXPECT_EQ(dlg.calls.back().box.text, T(68));
  EXPECT_TRUE(dlg.calls.back().box.defaultNo);
  EXPECT_EQ(dlg.calls.back().box.icon, dialogs::Icon::Question);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(gProjekt, project);
  EXPECT_EQ(IniText(), before) << "the settings file is not written";
}

TEST_F(Shell, ClosingWithAProjectAnsweredYesSavesAndLetsGo) {
  FakeLoader();
  OpenFixture();
  w->Panes->state().SplitX_Content = 3333;
  w->Panes->state().SplitY_Calls_Hide = true;
  ProgressWindow().Load();  // a progress window that is still loaded goes too
  dlg.answers = {true};
  EXPECT_TRUE(w->close());
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(gProjekt, nullptr);
  EXPECT_FALSE(gFrmProgress->IsLoaded());
  const QString ini = IniText();
  EXPECT_TRUE(ini.contains("SplitX_Content=3333"));
  EXPECT_TRUE(ini.contains("SplitY_Calls_Hide=1"));
  EXPECT_TRUE(ini.contains("OpenSaveDir="));
  const double tx = w->Panes->state().TwipsPerPixelX;
  EXPECT_TRUE(ini.contains(QString("Width=%1").arg(w->width() * tx)));
  EXPECT_EQ(exits, 0) << "the close box does not call the exit command";
}

TEST_F(Shell, ExitWithAProjectAnsweredNoGoesOn) {
  FakeLoader();
  OpenFixture();
  dlg.answers = {false};
  w->MainActions(0);
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(w->isVisible());
  ASSERT_NE(gProjekt, nullptr);
  dlg.answers = {true};
  w->MainActions(0);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(gProjekt, nullptr);
}

TEST_F(Shell, ApplyingTheOptionsReachesTheMainWindow) {
  w->SetStatusText("kept");
  const OptionsHooks& hooks = CurrentOptionsHooks();
  ASSERT_TRUE(hooks.MainTexte && hooks.ApplyFonts && hooks.ShowMe && hooks.RecolourFolders);
  w->mnuDateiU[0]->setText("old");
  hooks.MainTexte();
  EXPECT_EQ(w->mnuDateiU[0]->text(), T(1));
  gFontName = "DejaVu Sans Mono";
  gFontSize = 13;
  gFontItalic = true;
  gTreeFontSize = 11;
  gTreeFontBold = true;
  hooks.ApplyFonts();
  EXPECT_EQ(w->rtbCode->font().family(), "DejaVu Sans Mono");
  EXPECT_EQ(w->rtbCode->font().pointSizeF(), 13.0);
  EXPECT_TRUE(w->rtfTemp->font().italic());
  EXPECT_EQ(w->BaumCalls->font().pointSizeF(), 11.0);
  for (QWidget* t : std::initializer_list<QWidget*>{w->BaumProjekt, w->BaumCalls, w->BaumCalledBy})
    EXPECT_FALSE(t->font().bold()) << "the tree font's bold setting is not applied";
  hooks.RecolourFolders();
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(Shell, ActivationUpdatesCommandsAndThePrinterTip) {
  dlg.printerName = "Office";
  w->Form_Activate();
  EXPECT_EQ(w->CoolBarEdit->ToolTip("Print"), "Office");
  EXPECT_FALSE(w->mnuAnsichtU[0]->isEnabled());
  EXPECT_TRUE(w->mnuAnsichtU[7]->isEnabled());
}


// The saved window rectangle, with and without the splitters' own keys: it
// is restored at every start and written back unchanged by the next close
// (a rectangle that lies on the test's screen of 800 x 600 pixels).
struct SavedWindow {
  const char* name;
  const char* keys;        // lines of [ALLGEMEIN] besides the rectangle
  float splitXCalls;       // expected, twips; < 0: the default (173 pixels)
  float splitYCalls;       // expected, twips; < 0: two thirds of the inner height
};

class ShellSavedWindow : public Shell, public ::testing::WithParamInterface<SavedWindow> {
 protected:
  QByteArray IniAtStart() const override {
    return QByteArray("[ALLGEMEIN]\r\nLeft=1500\r\nTop=900\r\nWidth=9000\r\nHeight=7500\r\n") +
           GetParam().keys;
  }
};

TEST_P(ShellSavedWindow, RectangleRestoredAndWrittenBack) {
  const SavedWindow& c = GetParam();
  const layout::LayoutState& st = w->Panes->state();
  const double tx = st.TwipsPerPixelX, ty = st.TwipsPerPixelY;
  EXPECT_EQ(w->pos(), QPoint(static_cast<int>(1500 / tx), static_cast<int>(900 / ty)));
  EXPECT_EQ(w->size(), QSize(static_cast<int>(9000 / tx), static_cast<int>(7500 / ty)));
  EXPECT_EQ(st.SplitX_Calls, c.splitXCalls < 0 ? 173 * tx : c.splitXCalls);
  if (c.splitYCalls >= 0) {
    EXPECT_EQ(st.SplitY_Calls, c.splitYCalls);
  } else {
    // Two thirds of the restored window's inner height.
    EXPECT_NEAR(st.SplitY_Calls, 2 * (7500 - w->menuBar()->sizeHint().height() * ty) / 3, ty);
  }
  EXPECT_TRUE(out.errors.empty());
  ASSERT_TRUE(w->close());
  const QString ini = IniText();
  for (const char* key : {"Left=1500", "Top=900", "Width=9000", "Height=7500"})
    EXPECT_TRUE(ini.contains(QString("\r\n") + key + "\r\n")) << key << " in\n" << ini.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ShellSavedWindow,
    ::testing::Values(SavedWindow{"NoSplitterKeys", "", -1, -1},
                      SavedWindow{"AllSplitterKeys",
                                  "SplitX_Content=3000\r\nSplitY_Content=4000\r\nSplitX_Calls=2500\r\n"
                                  "SplitY_Calls=4200\r\nSplitX_Calls_Hide=0\r\nSplitY_Calls_Hide=0\r\n",
                                  2500, 4200},
                      SavedWindow{"CallsHeightOnly", "SplitY_Calls=3600\r\n", -1, 3600},
                      SavedWindow{"CallsWidthOnly", "SplitX_Calls=2000\r\n", 2000, -1}),
    [](const ::testing::TestParamInfo<SavedWindow>& i) { return std::string(i.param.name); });

}  // namespace
