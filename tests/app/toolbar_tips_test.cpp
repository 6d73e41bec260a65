// Tooltips of the project-tree toolbar and of the main toolbar's Search
// button, on the buttons as shown: the check-box toggle says whether it
// shows or hides the check boxes (hiding keeps their marks), and every
// tooltip follows the language.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>

#include "app/layout/dragbar.h"
#include "app/layout/panehost.h"
#include "app/menus.h"
#include "app/shell_fixture.h"

namespace {

class ToolbarTips : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    w->resize(1000, 700);
    w->show();
  }
  // The tooltip the button's widget shows.
  static QString Tip(KeyedToolBar* bar, const char* key) {
    QToolButton* b = bar->ButtonWidget(key);
    return b ? b->toolTip() : QStringLiteral("(no button)");
  }
};

TEST_F(ToolbarTips, CheckBoxButtonsAndSearchSayWhatTheyDo) {
  KeyedToolBar* bar = w->ToolbarPrTrw;
  EXPECT_EQ(Tip(bar, "CheckBoxOn"), "Show the check boxes of the project tree");
  EXPECT_EQ(Tip(bar, "CollapseAll"), "Collapse all nodes");
  EXPECT_EQ(Tip(w->Toolbar1, "Search"), "Search (not available)");
  // Shown: the toggle hides them, and says that the marks stay.
  bar->ButtonWidget("CheckBoxOn")->click();
  ASSERT_TRUE(bar->Visible("CheckBoxAll"));
  EXPECT_EQ(Tip(bar, "CheckBoxOn"), "Hide the check boxes (this does not clear the check marks)");
  EXPECT_EQ(Tip(bar, "CheckBoxAll"), "Check all modules");
  EXPECT_EQ(Tip(bar, "CheckBoxNone"), "Uncheck all modules");
  // The tooltip the user sees on hovering.
  QToolButton* toggle = bar->ButtonWidget("CheckBoxOn");
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), toggle->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(toggle, &help);
  EXPECT_EQ(QToolTip::text(), Tip(bar, "CheckBoxOn"));
  QToolTip::hideText();

  // In German, at once, for the state the toggle is in.
  gText.Language("german");
  gText.SetLanguage();
  w->frmMainTexte();
  EXPECT_EQ(Tip(bar, "CheckBoxOn"), QString::fromUtf8("Kontrollkästchen ausblenden (die Häkchen bleiben gesetzt)"));
  EXPECT_EQ(Tip(w->Toolbar1, "Search"), QString::fromUtf8("Suchen (nicht verfügbar)"));
  bar->ButtonWidget("CheckBoxOn")->click();
  EXPECT_EQ(Tip(bar, "CheckBoxOn"), QString::fromUtf8("Kontrollkästchen im Projektbaum anzeigen"));
  for (const QString& key : bar->Keys()) EXPECT_FALSE(Tip(bar, key.toLatin1().constData()).isEmpty()) << key.toStdString();
}

// Every button of the main window says what it does, or that it is not
// available, in either language: the toolbars' buttons, the history
// arrows, the chart's zoom buttons, the splitters' toggles (in both of
// their states) and the arrows of a toolbar or menu bar that does not fit.
TEST_F(ToolbarTips, EveryButtonOfTheMainWindowHasATooltip) {
  // The names of the buttons without one.
  auto buttonsWithoutTip = [this] {
    QStringList missing;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
      // The grid's corner button lies where its headers would meet; the
      // grid shows none, so it is never shown.
      if (QLatin1String(b->metaObject()->className()) == QLatin1String("QTableCornerButton")) {
        EXPECT_FALSE(b->isVisibleTo(w));
        continue;
      }
      if (!b->toolTip().trimmed().isEmpty()) continue;
      auto* tb = qobject_cast<QToolButton*>(b);
      missing << (tb && tb->defaultAction() ? tb->defaultAction()->objectName() : b->objectName());
    }
    return missing.join(QStringLiteral(", ")).toStdString();
  };
  EXPECT_EQ(buttonsWithoutTip(), "");
  EXPECT_EQ(Tip(w->Toolbar1, "Structure"), "Read structures (not available)");
  EXPECT_EQ(Tip(w->Toolbar1, "UsesShow"), "Show uses (not available)");
  EXPECT_EQ(Tip(w->cmdPrevious, "NavPrev"), "Back: the object shown before");
  EXPECT_EQ(Tip(w->cmdZoomPlus, "ZoomPlus"), "Zoom in (wider chart)");
  // The arrow of a toolbar too narrow for its buttons.
  QToolButton* more = w->Toolbar1->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->toolTip(), "More buttons");
  QToolButton* toggleX = w->Panes->splitX()->toggle();
  EXPECT_EQ(toggleX->toolTip(), "Hide the tree column");
  w->Panes->cmdSplitX_Click();
  EXPECT_EQ(toggleX->toolTip(), "Show the tree column") << "the tip follows what a click does";
  w->Panes->cmdSplitY_Click();
  EXPECT_EQ(w->Panes->splitY()->toggle()->toolTip(), "Show the part below the bar");

  gText.Language("german");
  gText.SetLanguage();
  w->frmMainTexte();
  EXPECT_EQ(buttonsWithoutTip(), "");
  EXPECT_EQ(Tip(w->Toolbar1, "Uses"),
            QString::fromUtf8("Verwendung benutzerdefinierter Typen ermitteln (nicht verfügbar)"));
  EXPECT_EQ(Tip(w->cmdNext, "NavNext"), QString::fromUtf8("Vor: das danach angezeigte Objekt"));
  EXPECT_EQ(toggleX->toolTip(), QString::fromUtf8("Baumspalte einblenden"));
  w->Panes->cmdSplitX_Click();
  EXPECT_EQ(toggleX->toolTip(), QString::fromUtf8("Baumspalte ausblenden"));
}

}  // namespace
