// Tooltips of the project-tree toolbar and of the main toolbar's Search
// button, on the buttons as shown: the check-box toggle says whether it
// shows or hides the check boxes (hiding keeps their marks), and every
// tooltip follows the language.
#include <QApplication>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>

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

}  // namespace
