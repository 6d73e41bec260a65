// Labels that shorten what does not fit: the fitting itself, the status
// bar's summary and the project caption beside the project-tree toolbar in
// the layout with the dependency trees, in a narrow main window.
#include <QFontMetrics>
#include <QStatusBar>

#include "app/browse_fixture.h"
#include "app/fitted_label.h"
#include "app/layout/panehost.h"

namespace {

// The words of a text, one blank between.
std::string Words(const QString& s) {
  return s.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' ')).toStdString();
}

TEST(FitText, BlanksShrinkBeforeTheEndIsElided) {
  const QFontMetrics fm(QApplication::font());
  const QString text = QStringLiteral("Code lines: 120         Comment lines: 15         Blank lines: 7");
  const QString single = QStringLiteral("Code lines: 120 Comment lines: 15 Blank lines: 7");
  const int full = fm.horizontalAdvance(text);
  const int tight = fm.horizontalAdvance(single);
  struct Case {
    int room;
    bool squeeze;
    QString expected;  // empty: elided
  } cases[] = {
      {full, true, text},        // fits: unchanged
      {full + 50, false, text},  // fits: unchanged
      {tight, true, single},     // every word kept, one blank between
      {tight, false, {}},        // without squeezing the end goes
      {tight / 2, true, {}},     // too narrow even squeezed
  };
  for (const Case& c : cases) {
    const QString got = FitText(text, fm, c.room, c.squeeze);
    EXPECT_LE(fm.horizontalAdvance(got), c.room) << got.toStdString();
    if (!c.expected.isEmpty()) {
      EXPECT_EQ(got.toStdString(), c.expected.toStdString()) << c.room;
    } else {
      EXPECT_TRUE(got.endsWith(QChar(0x2026))) << got.toStdString();
      EXPECT_TRUE(text.startsWith(got.left(got.size() - 1)) || c.squeeze) << got.toStdString();
    }
  }
}

class NarrowWindow : public Browse {
 protected:
  void SetUp() override {
    Browse::SetUp();
    w->resize(800, 600);
    Settle();
    w->Panes->relayout();
    Settle();
  }
};

TEST_F(NarrowWindow, TheStatusSummaryKeepsEveryWordAndTellsTheWholeTextWhenShortened) {
  FittedLabel* panel = w->StatusPanel1;
  const QString text = panel->text();
  ASSERT_TRUE(text.contains(QStringLiteral("Blank lines"))) << text.toStdString();
  ASSERT_LT(panel->width(), panel->fontMetrics().horizontalAdvance(text)) << "the summary is wider than 800 px";
  const QString shown = panel->shownText();
  EXPECT_LE(panel->fontMetrics().horizontalAdvance(shown), panel->textRoom().width());
  EXPECT_EQ(Words(shown), Words(text));
  panel->grab();  // paints: the tooltip follows what is shown
  EXPECT_EQ(panel->toolTip(), text);

  w->resize(1600, 700);
  Settle();
  w->Panes->relayout();
  Settle();
  EXPECT_EQ(panel->shownText(), text) << "wide enough: as it is";
  panel->grab();
  EXPECT_TRUE(panel->toolTip().isEmpty());
}

TEST_F(NarrowWindow, TheProjectCaptionStaysClearOfTheProjectTreeToolbar) {
  w->MainActions(9);  // the layout with the dependency trees
  Settle();
  FittedLabel* caption = w->labProject;
  KeyedToolBar* bar = w->ToolbarPrTrw;
  ASSERT_TRUE(caption->isVisible());
  ASSERT_TRUE(bar->isVisible());
  for (bool boxes : {false, true, false}) {
    SCOPED_TRACE(boxes ? "check-box buttons shown" : "check-box buttons hidden");
    if (bar->Visible("CheckBoxAll") != boxes) w->ToolbarPrTrw_ButtonClick("CheckBoxOn");
    Settle();
    // The layout centres the toolbar at the width of the buttons it shows.
    EXPECT_EQ(bar->width(), bar->sizeHint().width());
    const QRect barRect = bar->geometry();
    const QRect label = caption->geometry();
    ASSERT_TRUE(barRect.intersects(label)) << "the toolbar shares the caption's row";
    const QString shown = caption->shownText();
    const int textRight = label.x() + caption->textRoom().left() + caption->fontMetrics().horizontalAdvance(shown);
    EXPECT_LT(textRight, barRect.left()) << shown.toStdString();
    if (!boxes) EXPECT_EQ(shown, QStringLiteral("Project")) << "room enough at 800 px";
  }
}

}  // namespace
