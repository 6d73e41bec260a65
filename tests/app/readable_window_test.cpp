// What keeps the main window readable: the status bar lies above the panes
// and paints its own ground, the properties caption goes with its grid,
// and the grid follows a change of language at once.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <string>
#include <utility>
#include <vector>

#include "app/layout/dragbar.h"
#include "app/layout/panehost.h"
#include "app/win1252.h"
#include "browse_fixture.h"
#include "views/trees/properties.h"

namespace {

using ReadableWindow = Browse;

// The widgets that a sibling drawn later covers: children of one parent are
// painted in the order of their list.
bool DrawnAbove(const QWidget* upper, const QWidget* lower) {
  const QObjectList& siblings = upper->parentWidget()->children();
  return siblings.indexOf(upper) > siblings.indexOf(lower);
}

TEST_F(ReadableWindow, TheStatusBarStaysReadableWithThePropertiesHidden) {
  QWidget* caption = w->labEigenschaften;
  ASSERT_TRUE(caption->isVisible());
  w->Panes->splitY()->toggle()->click();  // hide the lower part of the tree column
  Settle();
  ASSERT_EQ(w->Panes->state().SplitY.Tag, layout::kHide);

  // The caption goes with its grid, which lies below the window.
  EXPECT_FALSE(caption->isVisible()) << "no caption printed over the summary";
  EXPECT_GE(w->MSFlexGrid1->y(), w->Panes->height());
  // And whatever lies in the status bar's strip lies beneath it: the bar
  // paints its own ground over it.
  QStatusBar* bar = w->StatusBar1;
  EXPECT_TRUE(bar->autoFillBackground());
  ASSERT_EQ(bar->parentWidget(), caption->parentWidget());
  for (QObject* o : bar->parentWidget()->children()) {
    auto* sibling = qobject_cast<QWidget*>(o);
    if (!sibling || sibling == bar || !sibling->geometry().intersects(bar->geometry())) continue;
    EXPECT_TRUE(DrawnAbove(bar, sibling)) << sibling->objectName().toStdString();
  }
  EXPECT_TRUE(DrawnAbove(bar, caption));

  // Shown again: the caption above its grid.
  w->Panes->splitY()->toggle()->click();
  Settle();
  EXPECT_TRUE(caption->isVisible());
  EXPECT_NEAR(caption->geometry().bottom() + 1, w->MSFlexGrid1->y(), 1);
  EXPECT_TRUE(out.errors.empty());
}

std::vector<std::pair<QString, QString>> GridRowsShown(const QTableWidget& grid) {
  std::vector<std::pair<QString, QString>> rows;
  for (int r = 0; r < grid.rowCount(); ++r)
    rows.emplace_back(grid.item(r, 0) ? grid.item(r, 0)->text() : QString(),
                      grid.item(r, 1) ? grid.item(r, 1)->text() : QString());
  return rows;
}

// The rows the grid shows for an object in the current language.
std::vector<std::pair<QString, QString>> RowsFor(clsCodeObject& object) {
  GridRows rows;
  Anzeigen_Eigenschaften(object, rows, gText);
  std::vector<std::pair<QString, QString>> out;
  for (const auto& [label, value] : rows.rows)
    out.emplace_back(win1252::ToQString(label), win1252::ToQString(value));
  return out;
}

// OK in the options window with another language: the grid describes the
// current object again, in that language, without another selection.
TEST_F(ReadableWindow, TheGridTakesTheNewLanguageWithTheOptions) {
  ClickNode(w->BaumProjekt, "modb.report");
  ASSERT_NE(gCurrentObject, nullptr);
  const auto english = GridRowsShown(*w->MSFlexGrid1);
  ASSERT_EQ(english, RowsFor(*gCurrentObject));
  ASSERT_GT(english.size(), 1u);

  auto applyLanguage = [](int option) {
    frmOptionen options;
    options.show();
    options.optLanguage[option]->click();
    options.cmdOK->click();
  };
  applyLanguage(1);
  ASSERT_EQ(gText.Language(), "german");
  const auto german = GridRowsShown(*w->MSFlexGrid1);
  EXPECT_EQ(german, RowsFor(*gCurrentObject));
  EXPECT_NE(german, english) << "the labels are in German now";

  // Back in English: the rows as they were.
  applyLanguage(0);
  EXPECT_EQ(GridRowsShown(*w->MSFlexGrid1), english);
  EXPECT_TRUE(out.errors.empty());
}

}  // namespace
