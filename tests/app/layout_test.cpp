// Headless tables of the main window's pane layout, at 15 twips per pixel.
//
// The window of most cases: 800 x 550 pixels inside (12000 x 8250 twips),
// toolbar 28 px (420), status bar 22 px (330, top at 7920), path line 22 px
// (330), grid caption 17 px (255), history buttons 24 x 22 px (360 x 330),
// splitters at 200 and 333 px ("Content": 3000, 4995) and 173 px and two
// thirds of the height ("Calls": 2595, 5500).
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "app/layout/layout_model.h"

using namespace layout;

namespace {

constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

struct Want {
  Ctl c;
  double left, top, width, height;
};

void ExpectRects(const LayoutState& s, std::initializer_list<Want> wants, double tolerance = 1e-6) {
  for (const Want& w : wants) {
    const Rect& r = s[w.c];
    SCOPED_TRACE(CtlName(w.c));
    if (!std::isnan(w.left)) {
      EXPECT_NEAR(r.Left, w.left, tolerance) << "Left";
    }
    if (!std::isnan(w.top)) {
      EXPECT_NEAR(r.Top, w.top, tolerance) << "Top";
    }
    if (!std::isnan(w.width)) {
      EXPECT_NEAR(r.Width, w.width, tolerance) << "Width";
    }
    if (!std::isnan(w.height)) {
      EXPECT_NEAR(r.Height, w.height, tolerance) << "Height";
    }
  }
}

LayoutState Loaded(double scaleWidth = 12000, double scaleHeight = 8250) {
  LayoutState s = MakeLayoutState(15, 15, scaleWidth, scaleHeight);
  Form_Load_Layout(s);
  return s;
}

// A project opened in split mode "Content", code view on screen.
LayoutState Opened(double scaleWidth = 12000, double scaleHeight = 8250) {
  LayoutState s = Loaded(scaleWidth, scaleHeight);
  s.ProjectOpen = true;
  LayoutAfterOpen(s);
  Form_Resize(s);
  return s;
}

// The same window switched to split mode "Calls".
LayoutState OpenedInCalls() {
  LayoutState s = Opened();
  Split_For_Calls(s);
  return s;
}

}  // namespace

TEST(LayoutModel, RoundsHalvesToEven) {
  EXPECT_EQ(RoundEven(2.5), 2);
  EXPECT_EQ(RoundEven(3.5), 4);
  EXPECT_EQ(RoundEven(-2.5), -2);
  EXPECT_EQ(RoundEven(2.4999), 2);
  EXPECT_EQ(RoundEven(97.5), 98);
}

TEST(LayoutModel, LoadSetsGapsAndFirstBarPlaces) {
  LayoutState s = Loaded();
  EXPECT_EQ(s.SplitGapX, 150);
  EXPECT_EQ(s.SplitGapY, 150);
  EXPECT_EQ(s[Ctl::picSplitX].Left, 3000);
  EXPECT_EQ(s[Ctl::picSplitY].Top, 4995);
  EXPECT_EQ(s[Ctl::cmdSplitY].Height, 150);  // follows its bar
  ExpectRects(s, {{Ctl::BaumProjekt, 100, 950, 3500, (7920 - 950) / 2.0}});

  // A saved hidden lower part starts hidden.
  LayoutState h = MakeLayoutState(15, 15, 12000, 8250);
  h.SplitY_Content_Hide = true;
  Form_Load_Layout(h);
  EXPECT_EQ(h.SplitY.Tag, kHide);
  EXPECT_EQ(h.SplitY.ButtonImage, "SplitYShow");
  EXPECT_EQ(h.SplitY_Content, 4995);  // kept for the show
  EXPECT_EQ(h[Ctl::picSplitY].Top, 8250 - 330 - 150);
}

// ---------------------------------------------------------------------------
// Resize without a project

TEST(LayoutModel, ResizeWithoutProjectShowsOnlyTheStartPicture) {
  LayoutState s = Loaded();
  Form_Resize(s);
  for (Ctl c : {Ctl::CoolBar1, Ctl::Toolbar1, Ctl::imgSymbol, Ctl::StatusBar1, Ctl::ToolbarCalls,
                Ctl::ToolbarCalledBy, Ctl::cmdSplitX, Ctl::cmdSplitY})
    EXPECT_TRUE(s[c].Visible) << CtlName(c);
  for (Ctl c : {Ctl::BaumProjekt, Ctl::rtbCode, Ctl::rtbCodePath, Ctl::picSplitX, Ctl::picSplitY,
                Ctl::MSFlexGrid1, Ctl::picGraph, Ctl::picChart, Ctl::cmdNext, Ctl::cmdPrevious,
                Ctl::ToolbarPrTrw, Ctl::CoolBarEdit, Ctl::cmdZoomPlus, Ctl::CoolBarCalls,
                Ctl::BaumCalls, Ctl::labProject, Ctl::BaumDLL})
    EXPECT_FALSE(s[c].Visible) << CtlName(c);
  // Picture: 400 twips left of centre, centred in the height below the toolbar.
  ExpectRects(s, {{Ctl::imgSymbol, (12000 - 1920) / 2.0 - 400, (8250 - 420 - 1920) / 2.0, 1920, 1920},
                  {Ctl::Toolbar1, kAny, kAny, 12000, kAny},
                  {Ctl::StatusBar1, 0, 7920, 12000, 330}});
  EXPECT_EQ(s.StatusPanel1Width, 12000);
}

TEST(LayoutModel, StartPictureStaysWhenTheWindowIsTooSmall) {
  struct Case {
    double width, height;
    bool leftMoves, topMoves;
  } cases[] = {
      {1920, 8250, false, true},   // no room beside the picture
      {1921, 8250, true, true},
      {12000, 2340, true, false},  // toolbar + picture = 2340
      {12000, 2341, true, true},
  };
  for (const Case& c : cases) {
    LayoutState s = Loaded();
    s[Ctl::imgSymbol].Left = -1;
    s[Ctl::imgSymbol].Top = -1;
    s.Width = c.width;
    s.Height = c.height;
    Form_Resize(s);
    EXPECT_EQ(s[Ctl::imgSymbol].Left != -1, c.leftMoves) << c.width;
    EXPECT_EQ(s[Ctl::imgSymbol].Top != -1, c.topMoves) << c.height;
  }
}

TEST(LayoutModel, MinimisedWindowChangesNothing) {
  LayoutState s = Opened();
  LayoutState before = s;
  s.Minimized = true;
  s.ScaleWidth = 3000;
  Form_Resize(s);
  for (int i = 0; i < kCtlCount; ++i) {
    EXPECT_EQ(s.Controls[i].Left, before.Controls[i].Left) << CtlName(static_cast<Ctl>(i));
    EXPECT_EQ(s.Controls[i].Width, before.Controls[i].Width) << CtlName(static_cast<Ctl>(i));
  }
}

// ---------------------------------------------------------------------------
// Split mode "Content"

TEST(LayoutModel, ContentModeGeometry) {
  LayoutState s = Opened();
  ExpectRects(s, {
                     {Ctl::BaumProjekt, 90, 840, 2910, 4155},
                     {Ctl::cmdPrevious, 90, 525, 360, 330},
                     {Ctl::cmdNext, 2640, 525, 360, 330},
                     {Ctl::ToolbarPrTrw, 825, 495, kAny, kAny},
                     {Ctl::picSplitY, 90, 4995, 2910, 180},
                     {Ctl::cmdSplitY, 1155, 0, 600, 135},
                     {Ctl::labEigenschaften, 90, 5175, kAny, 255},
                     {Ctl::MSFlexGrid1, 90, 5430, 2910, 2340},  // ends SplitGapY above the status bar
                     {Ctl::picSplitX, 3000, 840, 150, 6930},
                     {Ctl::cmdSplitX, 15, 3165, 150, 600},
                     {Ctl::rtbCode, 3150, 840, 8655, 6930},     // right margin 13 px
                     {Ctl::rtbCodePath, 3150, 840 - 330 - 97.5, 8655, 330},
                 });
  EXPECT_EQ(s.GridColWidth0, 1290);
  EXPECT_EQ(s.GridColWidth1, 2910 - 1290 - 15);
  EXPECT_EQ(s.SplitX.Text, "3000");
  EXPECT_EQ(s.SplitY.Text, "4995");
  for (Ctl c : {Ctl::BaumProjekt, Ctl::picSplitX, Ctl::picSplitY, Ctl::MSFlexGrid1, Ctl::rtbCode,
                Ctl::rtbCodePath})
    EXPECT_TRUE(s[c].Visible) << CtlName(c);
  for (Ctl c : {Ctl::BaumCalls, Ctl::BaumCalledBy, Ctl::labProject, Ctl::picCodePathLine,
                Ctl::imgSymbol, Ctl::picGraph, Ctl::picChart})
    EXPECT_FALSE(s[c].Visible) << CtlName(c);
}

TEST(LayoutModel, ContentModeWithTheLowerPartHidden) {
  LayoutState s = Opened();
  cmdSplitY_Click(s);
  EXPECT_EQ(s.SplitY.Tag, kHide);
  EXPECT_TRUE(s.SplitY_Content_Hide);
  EXPECT_EQ(s.SplitY_Content, 4995);
  EXPECT_EQ(s.SplitY.MousePointer, kPointerDefault);
  EXPECT_EQ(s.SplitY.ButtonImage, "SplitYShow");
  Form_Resize(s);
  ExpectRects(s, {
                     {Ctl::picSplitY, kAny, 7920 - 180, kAny, 180},  // rests on the status bar
                     {Ctl::BaumProjekt, kAny, 840, kAny, 6900},
                     {Ctl::MSFlexGrid1, kAny, 8250, kAny, kAny},     // below the visible area
                     {Ctl::picSplitX, kAny, 840, kAny, 6900},        // as tall as the tree
                     {Ctl::rtbCode, kAny, 840, kAny, 6900},          // ends with the tree
                 });
  // The caption goes with its grid: its place would be the status bar's
  // strip, where it would print over the summary.
  EXPECT_GT(s[Ctl::labEigenschaften].Bottom(), s[Ctl::StatusBar1].Top) << "the literal place";
  EXPECT_FALSE(s[Ctl::labEigenschaften].Visible);
  Resize_Content_Visible(s);
  EXPECT_FALSE(s[Ctl::labEigenschaften].Visible) << "also after a project is opened";
  // Mouse actions on a hidden bar do nothing.
  picSplitY_MouseDown(s, 1, 0, 0, 0);
  EXPECT_FALSE(s.DragSplitY);

  // Shown again: the bar returns to its place.
  cmdSplitY_Click(s);
  EXPECT_EQ(s[Ctl::picSplitY].Top, 4995);
  EXPECT_FALSE(s.SplitY_Content_Hide);
  EXPECT_EQ(s.SplitY.MousePointer, kPointerSizeNS);
  EXPECT_EQ(s[Ctl::MSFlexGrid1].Top, 4995 + 180 + 255);
  EXPECT_TRUE(s[Ctl::labEigenschaften].Visible);
  EXPECT_EQ(s[Ctl::labEigenschaften].Bottom(), s[Ctl::MSFlexGrid1].Top);
  // Hidden in "Calls" and kept hidden back in "Content": still no caption.
  Split_For_Calls(s);
  EXPECT_FALSE(s[Ctl::labEigenschaften].Visible);
  cmdSplitY_Click(s);
  Split_For_Content(s);
  ASSERT_EQ(s.SplitY.Tag, kHide);
  EXPECT_FALSE(s[Ctl::labEigenschaften].Visible);
}

TEST(LayoutModel, HorizontalBarIsPulledUpWhenRoomIsShort) {
  // room = ScaleHeight - 420 - (4995 - 180); below 1000 the bar goes to
  // ScaleHeight - 420 - 66 px, when that is positive.
  struct Case {
    double scaleHeight, barTop;
  } cases[] = {
      {6235, 4995},              // room exactly 1000: stays
      {6234, 6234 - 420 - 990},  // room 999: pulled up
      {5000, 5000 - 420 - 990},
      {1400, 4995},              // pulled-up top would be negative: stays
  };
  for (const Case& c : cases) {
    LayoutState s = Loaded(12000, c.scaleHeight);
    s.ProjectOpen = true;
    s[Ctl::picSplitY].Top = 4995;
    s[Ctl::picSplitY].Height = 180;
    Resize_Content(s);
    EXPECT_EQ(s[Ctl::picSplitY].Top, c.barTop) << c.scaleHeight;
  }
}

TEST(LayoutModel, GridColumnKeepsItsWidthWhenTheGridIsTooNarrow) {
  LayoutState s = Opened();
  // Grid as wide as the tree: 2910 - 90 px column 0 (1290) - 4 px.
  for (double barLeft : {90.0 + 1290 + 60, 90.0 + 1290 + 61}) {
    LayoutState t = s;
    t.GridColWidth1 = -7;
    t[Ctl::picSplitX].Left = barLeft;
    Resize_Content(t);
    const double gridWidth = barLeft - 90;
    if (gridWidth - 1290 - 60 > 0)
      EXPECT_EQ(t.GridColWidth1, gridWidth - 1290 - 15);
    else
      EXPECT_EQ(t.GridColWidth1, -7);
  }
}

// ---------------------------------------------------------------------------
// Split mode "Calls"

TEST(LayoutModel, CallsModeThreeEqualTrees) {
  LayoutState s = OpenedInCalls();
  const double treeW = 12000 / 3.4;
  const double treeTop = 420 + 330 + 3.3 * 195;
  ExpectRects(s, {
                     {Ctl::BaumProjekt, 6000 - treeW / 2, treeTop, treeW, 5500 - treeTop},
                     {Ctl::rtbCodePath, 195, 510, 11805, 330},   // to the window's right edge
                     {Ctl::picCodePathLine, 195, 780, 11805, 45},
                     {Ctl::CoolBarCalledBy, 195, 825, 3529, 390},
                     {Ctl::BaumCalledBy, 195, 1215, 3529, 5500 - 1215},
                     {Ctl::CoolBarCalls, 8276, 825, 3529, 390},
                     {Ctl::BaumCalls, 8276, 1215, 3529, 5500 - 1215},
                     {Ctl::labCalls, 8276, 825, 3529, 510},
                     // The bar takes its toggle's height; the toggle follows the bar
                     // whenever the bar's size changes, so both stay 12 px.
                     {Ctl::picSplitY, 195, 5500, 11805 - 195, 180},
                     {Ctl::cmdSplitY, (11610 - 600) / 2.0, 0, 600, 180},
                     {Ctl::cmdPrevious, 6000 - treeW / 2, treeTop - 330, kAny, kAny},
                     {Ctl::labProject, 6000 - treeW / 2, 840, treeW, treeTop - 840},
                     {Ctl::rtbCode, 195, 5680, 11610, 7920 - 5680 - 90},
                 });
  // Equal widths, the callee tree ending M before the right edge, bottoms in line.
  EXPECT_NEAR(s[Ctl::BaumCalledBy].Width, s[Ctl::BaumProjekt].Width, 1);
  EXPECT_EQ(s[Ctl::BaumCalls].Right(), 12000 - 195);
  EXPECT_EQ(s[Ctl::BaumCalls].Bottom(), s[Ctl::BaumProjekt].Bottom());
  EXPECT_EQ(s[Ctl::BaumCalledBy].Bottom(), s[Ctl::BaumProjekt].Bottom());

  for (Ctl c : {Ctl::BaumCalledBy, Ctl::BaumCalls, Ctl::CoolBarCalls, Ctl::labProject,
                Ctl::picCodePathLine, Ctl::picSplitY, Ctl::rtbCodePath, Ctl::rtbCode})
    EXPECT_TRUE(s[c].Visible) << CtlName(c);
  for (Ctl c : {Ctl::picSplitX, Ctl::MSFlexGrid1, Ctl::labEigenschaften, Ctl::labCalls,
                Ctl::labCalledBy})
    EXPECT_FALSE(s[c].Visible) << CtlName(c);
}

TEST(LayoutModel, CallsModeWithTheLowerPartHiddenRestsOnTheStatusBar) {
  LayoutState s = Opened();
  s.SplitY_Calls_Hide = true;
  Split_For_Calls(s);
  EXPECT_EQ(s.SplitY.Tag, kHide);
  EXPECT_EQ(s.SplitY_Calls, 5500);  // the position to come back to
  EXPECT_EQ(s[Ctl::picSplitY].Top, 7920 - 180);
  EXPECT_EQ(s[Ctl::BaumProjekt].Bottom(), 7920 - 180);
  EXPECT_EQ(s[Ctl::BaumCalls].Bottom(), 7920 - 180);
  EXPECT_EQ(s[Ctl::BaumCalledBy].Bottom(), 7920 - 180);
}

// ---------------------------------------------------------------------------
// The push of the horizontal bar in split mode "Calls"

TEST(LayoutModel, PushAtExactlyTheLimit) {
  // Kind, bars counted in the room, least height, pushed height.
  struct Case {
    const char* kind;
    double bars, least, pushed;
    Ctl view;
  } cases[] = {
      {kCode, 0, 975, 990, Ctl::rtbCode},
      {kGraph, 390 + 255, 975, 990, Ctl::picGraph},
      {kChart, 315, 2670, 2700, Ctl::picChart},
  };
  const double barH = 180, statusTop = 7920, gap = 90;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    for (double extra : {0.0, 1.0}) {  // room exactly the least height, one twip more
      LayoutState s = OpenedInCalls();
      s.ContentKind = c.kind;
      const double top = statusTop - barH - gap - c.bars - c.least - extra;
      s[Ctl::picSplitY].Top = top;
      ContentStep(s);
      if (extra == 0) {
        const double pushedTop = statusTop - c.pushed - barH - c.bars - gap;
        EXPECT_EQ(s[Ctl::picSplitY].Top, pushedTop);
        EXPECT_EQ(s.SplitY_Calls, pushedTop);
        EXPECT_EQ(s[c.view].Height, c.pushed);
        EXPECT_EQ(s[Ctl::BaumProjekt].Bottom(), pushedTop);  // trees follow the bar
        EXPECT_EQ(s[Ctl::BaumCalls].Bottom(), pushedTop);
      } else {
        EXPECT_EQ(s[Ctl::picSplitY].Top, top);
        EXPECT_EQ(s.SplitY_Calls, 5500);
        EXPECT_EQ(s[c.view].Height, c.least + 1);
      }
      EXPECT_FALSE(s.DragSplitY);
      EXPECT_EQ(s.PushDepth, 0);
      EXPECT_TRUE(s[c.view].Visible);
    }
  }
}

TEST(LayoutModel, NoPushWithTheLowerPartHidden) {
  LayoutState s = OpenedInCalls();
  cmdSplitY_Click(s);  // hide: the bar rests on the status bar
  ASSERT_EQ(s.SplitY.Tag, kHide);
  const double barTop = s[Ctl::picSplitY].Top;

  LayoutState code = s;
  code[Ctl::rtbCode].Height = 1234;
  Content_Code(code);
  EXPECT_EQ(code[Ctl::rtbCode].Height, 1234);  // keeps its height

  LayoutState graph = s;
  Content_Graph(graph);
  EXPECT_EQ(graph[Ctl::picGraph].Height, 0);
  EXPECT_EQ(graph[Ctl::scrollGraphV].Height, 0);
  EXPECT_EQ(graph[Ctl::scrollGraphH].Top, graph[Ctl::picGraph].Top);

  LayoutState chart = s;
  Content_Chart(chart);
  EXPECT_EQ(chart[Ctl::picChart].Top, 8250);  // moved below the visible area
  EXPECT_EQ(chart[Ctl::comboChart].Top, 8250 + chart[Ctl::picChart].Height);

  for (const LayoutState* t : {&code, &graph, &chart}) {
    EXPECT_EQ((*t)[Ctl::picSplitY].Top, barTop);
    EXPECT_EQ(t->SplitY_Calls, s.SplitY_Calls);
  }
}

TEST(LayoutModel, PushRunsInsideADragDropOfTheBar) {
  LayoutState s = OpenedInCalls();
  const double top = s[Ctl::picSplitY].Top;
  picSplitY_MouseDown(s, 1, 0, 30, 60);
  EXPECT_EQ(s.SplitY.BackColor, kColorButtonShadow);
  // Drag far down: no lower limit.
  picSplitY_MouseMove(s, 1, 0, 30, 60 + 2400);
  EXPECT_EQ(s[Ctl::picSplitY].Top, top + 2400);
  picSplitY_MouseUp(s, 1, 0, 30, 60);
  // The drop found no room for the code view and pushed the bar up.
  EXPECT_EQ(s[Ctl::picSplitY].Top, 7920 - 990 - 180 - 90);
  EXPECT_EQ(s.SplitY_Calls, 7920 - 990 - 180 - 90);
  EXPECT_EQ(s[Ctl::rtbCode].Height, 990);
  EXPECT_FALSE(s.DragSplitY);
  EXPECT_EQ(s.SplitY.BackColor, kColorButtonFace);
}

// ---------------------------------------------------------------------------
// Content pane geometry in split mode "Content"

TEST(LayoutModel, ContentPaneKinds) {
  LayoutState s = Opened();
  LayoutState graph = s;
  Content_Graph(graph);
  Content_Graph_Visible(graph);
  ExpectRects(graph, {
                         {Ctl::picGraph, 3150, 840, 8400, 7770 - 840 - 255},
                         {Ctl::scrollGraphH, 3150, 7515, 8400, 255},
                         {Ctl::scrollGraphV, 11550, 840, 255, 6675},
                         {Ctl::cmdNoZoom, 11550, 7515, kAny, kAny},
                         {Ctl::CoolBarEdit, 3150, 450, kAny, 390},
                     });
  EXPECT_FALSE(graph[Ctl::rtbCodePath].Visible);
  EXPECT_FALSE(graph[Ctl::rtbCode].Visible);
  EXPECT_TRUE(graph[Ctl::picGraph].Visible);
  EXPECT_EQ(graph.Pending.GraphScrollSteps, 1);

  LayoutState chart = s;
  Content_Chart(chart);
  Content_Chart_Visible(chart);
  ExpectRects(chart, {
                         {Ctl::picChart, 3150, 840, 8655, 7770 - 315 - 840},
                         {Ctl::comboChart, 3150, 7455, kAny, 315},
                         {Ctl::cmdZoomPlus, 3150 + 8655 - 720 - 30, 7455, kAny, kAny},
                         {Ctl::MSChart1, 0, 0, 8640, 6615 - 255 - 15},
                         {Ctl::HScroll1, 0, 6615 - 255 - 15, 8640, 255},
                         {Ctl::rtbCodePath, 3150, 840 - 330 - 97.5, 8655, kAny},
                     });
  EXPECT_TRUE(chart[Ctl::rtbCodePath].Visible);
  EXPECT_FALSE(chart[Ctl::picGraph].Visible);
  EXPECT_EQ(chart.ContentKind, kChart);
}

TEST(LayoutModel, GraphCanvasKeepsCoveringItsViewport) {
  LayoutState s = Loaded();
  EXPECT_EQ(s[Ctl::picGraphDraw].Left, -(32700 - 7500) / 2.0);  // centred at load
  MoveTo(s, Ctl::picGraph, 0, 0, 30000, 3000);
  EXPECT_EQ(s[Ctl::picGraphDraw].Left, 30000 - 32700);  // right edges meet
  EXPECT_EQ(s[Ctl::picGraphDraw].Top, -(32700 - 6000) / 2.0);  // still covers: unchanged
}

TEST(LayoutModel, NarrowWindowKeepsContentWidths) {
  // ScaleWidth - 3000 - 150 - 195 <= 0
  LayoutState s = Opened();
  s.ScaleWidth = 3345;
  Content_Code(s);
  EXPECT_EQ(s[Ctl::rtbCode].Width, 8655);
  Content_Graph(s);
  EXPECT_EQ(s[Ctl::picGraph].Width, 0);
  EXPECT_EQ(s[Ctl::scrollGraphH].Width, 0);
  EXPECT_EQ(s[Ctl::scrollGraphV].Left, s[Ctl::picGraph].Left);
}

// ---------------------------------------------------------------------------
// Dragging the bars

TEST(LayoutModel, VerticalBarDragLimits) {
  // Tree 2910 wide, code view 8655: the tree must stay wider than 2300, the
  // content wider than 400 twips.
  struct Case {
    const char* kind;
    long dx;
    bool accepted;
  } cases[] = {
      {kCode, -610, false}, {kCode, -609, true},     // tree 2300 / 2301
      {kCode, 8255, false}, {kCode, 8254, true},     // code 400 / 401
      {kGraph, 8000, false}, {kGraph, 7999, true},   // viewport 8400: 400 / 401
      {kChart, 8240, false}, {kChart, 8239, true},   // MSChart1 8640: 400 / 401
  };
  for (const Case& c : cases) {
    LayoutState s = Opened();
    s.ContentKind = c.kind;
    ContentStep(s);
    picSplitX_MouseDown(s, 1, 0, 75, 3000);
    EXPECT_TRUE(s.DragSplitX);
    EXPECT_EQ(s.SplitX.BackColor, kColorButtonShadow);
    picSplitX_MouseMove(s, 1, 0, 75 + c.dx, 3000);
    EXPECT_EQ(s[Ctl::picSplitX].Left, c.accepted ? 3000 + c.dx : 3000) << c.kind << " " << c.dx;
    EXPECT_EQ(s.DragOffsetX, c.accepted ? c.dx : 0);
  }
}

TEST(LayoutModel, VerticalBarFollowsThePointerAndAppliesOnRelease) {
  LayoutState s = Opened();
  picSplitX_MouseDown(s, 1, 0, 75, 1000);
  picSplitX_MouseMove(s, 1, 0, 75 + 300, 1000);     // bar +300
  picSplitX_MouseMove(s, 1, 0, 75 - 1000, 1000);    // total -700: tree 2210, refused
  EXPECT_EQ(s[Ctl::picSplitX].Left, 3300);
  picSplitX_MouseMove(s, 1, 0, 75 + 150, 1000);     // total +450: accepted
  EXPECT_EQ(s[Ctl::picSplitX].Left, 3450);
  EXPECT_EQ(s.DragOffsetX, 450);
  EXPECT_EQ(s[Ctl::rtbCode].Left, 3150);  // panes change at the release only
  picSplitX_MouseMove(s, 2, 0, 75 + 600, 1000);     // another button: ignored
  EXPECT_EQ(s[Ctl::picSplitX].Left, 3450);
  picSplitX_MouseUp(s, 1, 0, 75, 1000);
  EXPECT_FALSE(s.DragSplitX);
  EXPECT_EQ(s.SplitX.BackColor, kColorButtonFace);
  EXPECT_EQ(s.SplitX_Content, 3450);
  ExpectRects(s, {
                     {Ctl::BaumProjekt, 90, kAny, 2910 + 450, kAny},
                     {Ctl::rtbCode, 3150 + 450, kAny, 8655 - 450, kAny},
                     {Ctl::rtbCodePath, 3150 + 450, kAny, 8655 - 450, kAny},
                     {Ctl::MSFlexGrid1, 90, kAny, 3360, kAny},
                     {Ctl::labEigenschaften, 90, kAny, 3360, kAny},
                     {Ctl::picSplitY, kAny, kAny, 3360, kAny},
                     {Ctl::cmdSplitY, (3360 - 600) / 2.0, kAny, kAny, kAny},
                     {Ctl::cmdNext, 2640 + 450, kAny, kAny, kAny},
                 });
  EXPECT_EQ(s.GridColWidth1, 3360 - 1290 - 105);

  // The next resize keeps the new place.
  Form_Resize(s);
  EXPECT_EQ(s[Ctl::picSplitX].Left, 3450);
  EXPECT_EQ(s[Ctl::rtbCode].Left, 3600);
}

TEST(LayoutModel, ReleaseWithoutMoveKeepsTheContent) {
  LayoutState s = Opened();
  picSplitX_MouseDown(s, 1, 0, 75, 1000);
  picSplitX_MouseUp(s, 1, 0, 75, 1000);
  ExpectRects(s, {{Ctl::rtbCode, 3150, 840, 8655, 6930}, {Ctl::picSplitX, 3000, kAny, kAny, kAny}});
  EXPECT_EQ(s.SplitX_Content, 3000);
}

TEST(LayoutModel, DropThatLeavesTheContentTooNarrowPutsTheBarBack) {
  // The drag limit reads MSChart1, the drop tests picChart: a zoomed chart
  // lets the bar go further than the chart container can follow.
  struct Case {
    long dx;
    bool applied;
  } cases[] = {{8655 - 390, false}, {8655 - 391, true}};  // picChart 390 / 391 left (26 px)
  for (const Case& c : cases) {
    LayoutState s = Opened();
    s.ContentKind = kChart;
    ContentStep(s);
    s[Ctl::MSChart1].Width = 20000;  // zoomed
    picSplitX_MouseDown(s, 1, 0, 75, 1000);
    picSplitX_MouseMove(s, 1, 0, 75 + c.dx, 1000);
    ASSERT_EQ(s[Ctl::picSplitX].Left, 3000 + c.dx);
    picSplitX_MouseUp(s, 1, 0, 75, 1000);
    if (c.applied) {
      EXPECT_EQ(s[Ctl::picSplitX].Left, 3000 + c.dx);
      EXPECT_EQ(s[Ctl::picChart].Width, 391);
      EXPECT_EQ(s[Ctl::BaumProjekt].Width, 2910 + c.dx);
    } else {
      EXPECT_EQ(s[Ctl::picSplitX].Left, 3000);
      EXPECT_EQ(s.SplitX_Content, 3000);
      EXPECT_EQ(s[Ctl::picChart].Width, 8655);
      EXPECT_EQ(s[Ctl::BaumProjekt].Width, 2910);
    }
  }
}

TEST(LayoutModel, ApplySplitXRefusesATreeOf93PixelsOrLess) {
  LayoutState s = Opened();
  s[Ctl::picSplitX].Left = 3000 - 1515;  // as if dragged
  ApplySplitX(s, -1515);                  // tree 1395 = 93 px
  EXPECT_EQ(s[Ctl::picSplitX].Left, 3000);
  EXPECT_EQ(s[Ctl::BaumProjekt].Width, 2910);
  s[Ctl::picSplitX].Left = 3000 - 1514;
  ApplySplitX(s, -1514);
  EXPECT_EQ(s[Ctl::BaumProjekt].Width, 1396);
  EXPECT_EQ(s[Ctl::picSplitX].Left, 1486);
}

TEST(LayoutModel, HorizontalBarDragLimit) {
  // Tree 4155 high: it must stay higher than 500 twips.
  for (long dy : {-3655L, -3654L}) {
    LayoutState s = Opened();
    picSplitY_MouseDown(s, 1, 0, 30, 60);
    picSplitY_MouseMove(s, 1, 0, 30, 60 + dy);
    const bool accepted = 4155 + dy > 500;
    EXPECT_EQ(s[Ctl::picSplitY].Top, accepted ? 4995 + dy : 4995) << dy;
    picSplitY_MouseUp(s, 1, 0, 30, 60);
    EXPECT_EQ(s.SplitY_Content, accepted ? 4995 + dy : 4995);
    if (accepted) {
      EXPECT_EQ(s[Ctl::BaumProjekt].Height, 501);
      EXPECT_EQ(s[Ctl::labEigenschaften].Top, 4995 + dy + 180);
      EXPECT_EQ(s[Ctl::MSFlexGrid1].Top, 4995 + dy + 180 + 255);
      EXPECT_EQ(s[Ctl::MSFlexGrid1].Bottom(), 7920 - 90);
      EXPECT_EQ(s[Ctl::rtbCode].Bottom(), 7920 - 90);  // content follows the grid
    }
  }
}

TEST(LayoutModel, ReleaseWithAnotherButtonLeavesTheDragOn) {
  LayoutState s = Opened();
  picSplitY_MouseDown(s, 1, 0, 30, 60);
  picSplitY_MouseUp(s, 2, 0, 30, 60);
  EXPECT_TRUE(s.DragSplitY);
  EXPECT_EQ(s.SplitY.BackColor, kColorButtonShadow);
  picSplitY_MouseUp(s, 1, 0, 30, 60);
  EXPECT_FALSE(s.DragSplitY);
  EXPECT_EQ(s.SplitY.BackColor, kColorButtonFace);
}

// ---------------------------------------------------------------------------
// Switching split modes

TEST(LayoutModel, ContentToCallsAndBackRestoresTheBars) {
  LayoutState s = OpenedInCalls();
  EXPECT_EQ(s.SplitMode, kCalls);
  EXPECT_EQ(s.SplitX.Tag, kShow);
  EXPECT_EQ(s.SplitY.Tag, kShow);
  EXPECT_EQ(s[Ctl::picSplitX].Left, 3000);  // the column's place, whatever SplitX_Calls says
  Split_For_Content(s);
  EXPECT_EQ(s.SplitMode, kContent);
  ExpectRects(s, {
                     {Ctl::picSplitX, 3000, 840, 150, 6930},
                     {Ctl::picSplitY, 90, 4995, 2910, 180},
                     {Ctl::BaumProjekt, 90, 840, 2910, 4155},
                     {Ctl::rtbCode, 3150, 840, 8655, 6930},
                 });
  EXPECT_TRUE(s[Ctl::picSplitX].Visible);
  EXPECT_TRUE(s[Ctl::MSFlexGrid1].Visible);
  EXPECT_FALSE(s[Ctl::BaumCalls].Visible);
  EXPECT_EQ(s.SplitY_Calls, 5500);
  EXPECT_EQ(s.SplitX_Content, 3000);
}

TEST(LayoutModel, EachModeKeepsItsOwnHorizontalBar) {
  LayoutState s = OpenedInCalls();
  picSplitY_MouseDown(s, 1, 0, 30, 60);
  picSplitY_MouseMove(s, 1, 0, 30, 60 - 600);
  picSplitY_MouseUp(s, 1, 0, 30, 60);
  EXPECT_EQ(s.SplitY_Calls, 4900);
  Split_For_Content(s);
  EXPECT_EQ(s[Ctl::picSplitY].Top, 4995);
  Split_For_Calls(s);
  EXPECT_EQ(s[Ctl::picSplitY].Top, 4900);
}

TEST(LayoutModel, LowerPartHiddenInCallsStaysHiddenBackInContent) {
  LayoutState s = OpenedInCalls();
  cmdSplitY_Click(s);
  EXPECT_TRUE(s.SplitY_Calls_Hide);
  EXPECT_FALSE(s.SplitY_Content_Hide);
  Split_For_Content(s);
  EXPECT_EQ(s.SplitY.Tag, kHide);
  EXPECT_EQ(s[Ctl::picSplitY].Top, 7920 - 180);
  EXPECT_EQ(s[Ctl::MSFlexGrid1].Top, 8250);
  // Back in "Calls" the saved state is applied again.
  Split_For_Calls(s);
  EXPECT_EQ(s.SplitY.Tag, kHide);
  cmdSplitY_Click(s);  // show: the bar returns to its "Calls" place
  EXPECT_EQ(s[Ctl::picSplitY].Top, 5500);
}

TEST(LayoutModel, ResizeKeepsThePanesVisibility) {
  LayoutState s = OpenedInCalls();
  s.ScaleWidth = 15000;
  Form_Resize(s);
  EXPECT_FALSE(s[Ctl::picSplitX].Visible);
  EXPECT_FALSE(s[Ctl::MSFlexGrid1].Visible);
  EXPECT_TRUE(s[Ctl::BaumCalls].Visible);
  EXPECT_EQ(s[Ctl::BaumCalls].Right(), 15000 - 195);
}

// ---------------------------------------------------------------------------
// Hiding the tree column

TEST(LayoutModel, HidingTheTreeColumnInTheCodeView) {
  LayoutState s = Opened();
  cmdSplitX_Click(s);
  EXPECT_EQ(s.SplitX.Tag, kHide);
  EXPECT_TRUE(s.SplitX_Content_Hide);
  EXPECT_EQ(s.SplitX_Content, 3000);
  EXPECT_EQ(s.SplitX.ButtonImage, "SplitXShow");
  EXPECT_EQ(s.SplitX.MousePointer, kPointerDefault);
  ExpectRects(s, {
                     {Ctl::picSplitX, 0, kAny, 150, kAny},
                     {Ctl::rtbCodePath, 150, kAny, kAny, kAny},
                     {Ctl::rtbCode, 150, kAny, 12000 - 150 - 90, kAny},
                     {Ctl::BaumProjekt, -2910, kAny, 2910, kAny},
                     {Ctl::picSplitY, -2910, kAny, 2910, kAny},
                     {Ctl::cmdPrevious, -2910, kAny, kAny, kAny},
                     {Ctl::labEigenschaften, -2910, kAny, 2910, kAny},
                     {Ctl::MSFlexGrid1, -2910, kAny, 2910, kAny},
                 });
  // A bar of a hidden column is not dragged.
  picSplitX_MouseDown(s, 1, 0, 75, 100);
  EXPECT_FALSE(s.DragSplitX);

  // A resize keeps the column out of view; the content gets its margin back.
  Form_Resize(s);
  ExpectRects(s, {{Ctl::picSplitX, 0, kAny, kAny, kAny},
                  {Ctl::BaumProjekt, -2910, kAny, 2910, kAny},
                  {Ctl::rtbCode, 150, kAny, 12000 - 150 - 195, kAny}});

  // Shown again: the column from 6 px to the stored place.
  cmdSplitX_Click(s);
  EXPECT_FALSE(s.SplitX_Content_Hide);
  ExpectRects(s, {{Ctl::picSplitX, 3000, kAny, kAny, kAny},
                  {Ctl::BaumProjekt, 90, kAny, 2910, kAny},
                  {Ctl::rtbCode, 3150, kAny, 12000 - 3150 - 90, kAny}});
}

TEST(LayoutModel, HidingTheTreeColumnInTheGraphAndTheChart) {
  LayoutState g = Opened();
  g.ContentKind = kGraph;
  ContentStep(g);
  const Rect before = g[Ctl::picGraph];
  cmdSplitX_Click(g);
  EXPECT_EQ(g[Ctl::picGraph].Left, 150);
  EXPECT_EQ(g[Ctl::picGraph].Right(), before.Right());  // right edge independent of the bar
  EXPECT_EQ(g[Ctl::picGraph].Top, before.Top);
  EXPECT_EQ(g[Ctl::picGraph].Height, before.Height);
  EXPECT_EQ(g[Ctl::scrollGraphH].Left, 150);
  EXPECT_EQ(g[Ctl::CoolBarEdit].Left, 150);

  LayoutState c = Opened();
  c.ContentKind = kChart;
  ContentStep(c);
  const double zoomLeft = c[Ctl::cmdZoomPlus].Left;
  cmdSplitX_Click(c);
  EXPECT_EQ(c[Ctl::picChart].Left, 150);
  EXPECT_EQ(c[Ctl::picChart].Width, 12000 - 150 - 90);
  EXPECT_EQ(c[Ctl::comboChart].Left, 150);
  EXPECT_EQ(c[Ctl::cmdZoomPlus].Left, zoomLeft);
}

TEST(LayoutModel, ShowingWithAStoredPlaceOf6PixelsOrLessKeepsTheColumnOutOfView) {
  LayoutState s = Opened();
  cmdSplitX_Click(s);
  s.SplitX_Content = 90;
  cmdSplitX_Click(s);
  EXPECT_EQ(s[Ctl::BaumProjekt].Left, -2910);
  cmdSplitX_Click(s);  // hide again (keeps the bar's place, 90)
  EXPECT_EQ(s.SplitX_Content, 90);
  s.SplitX_Content = 91;
  cmdSplitX_Click(s);
  EXPECT_EQ(s[Ctl::BaumProjekt].Left, 90);
  EXPECT_EQ(s[Ctl::BaumProjekt].Width, 1);
}

TEST(LayoutModel, SplitForContentWithTheColumnHiddenKeepsItsPlace) {
  LayoutState s = Opened();
  cmdSplitX_Click(s);                // hide; 3000 kept
  Split_For_Content(s);              // the same mode once more
  EXPECT_EQ(s.SplitX_Content, 3000);
  EXPECT_EQ(s[Ctl::picSplitX].Left, 0);
  EXPECT_EQ(s[Ctl::BaumProjekt].Left, -2910);
  cmdSplitX_Click(s);
  EXPECT_EQ(s[Ctl::picSplitX].Left, 3000);
  EXPECT_EQ(s[Ctl::BaumProjekt].Left, 90);

  // Into "Calls" and back with the column hidden in "Content".
  cmdSplitX_Click(s);
  Split_For_Calls(s);
  EXPECT_EQ(s.SplitX.Tag, kShow);    // shown in "Calls"
  Split_For_Content(s);
  EXPECT_EQ(s.SplitX.Tag, kHide);
  EXPECT_EQ(s.SplitX_Content, 3000);
  EXPECT_EQ(s[Ctl::picSplitX].Left, 0);
  EXPECT_EQ(s[Ctl::rtbCode].Left, 150);
}

TEST(LayoutModel, HidingTheColumnInCallsKeepsTheContentPlace) {
  LayoutState s = Opened();
  s.SplitX_Calls_Hide = true;
  Split_For_Calls(s);
  EXPECT_EQ(s.SplitX.Tag, kHide);
  EXPECT_TRUE(s.SplitX_Calls_Hide);
  EXPECT_EQ(s.SplitX_Content, 3000);  // not the bar's "Calls" place 2595
  Split_For_Content(s);
  // Hidden in "Calls" but not in "Content": the toggle shows it again.
  cmdSplitX_Click(s);
  EXPECT_EQ(s[Ctl::picSplitX].Left, 3000);
}

TEST(LayoutModel, ToolbarOfTheProjectTreeIsCentredBetweenTheButtons) {
  LayoutState s = Opened();
  s[Ctl::cmdPrevious] = {100, 200, 300, 400};
  s[Ctl::cmdNext].Left = 3000;
  s[Ctl::ToolbarPrTrw].Width = 1000;
  s[Ctl::ToolbarPrTrw].Height = 330;
  CenterToolbarPrTrw(s);
  EXPECT_EQ(s[Ctl::ToolbarPrTrw].Top, 200 + 400 - 330 - 30);
  EXPECT_EQ(s[Ctl::ToolbarPrTrw].Left, 400 + (3000 - 400 - 1000) / 2.0);
}

TEST(LayoutModel, NegativeSizesAreNotAssigned) {
  LayoutState s = Opened();
  SetWidth(s, Ctl::rtbCode, -5);
  SetHeight(s, Ctl::rtbCode, -1);
  EXPECT_EQ(s[Ctl::rtbCode].Width, 8655);
  EXPECT_EQ(s[Ctl::rtbCode].Height, 6930);
  // A tiny window: every rectangle stays finite and no size goes negative.
  for (double w : {0.0, 150.0, 1500.0}) {
    for (const char* mode : {kContent, kCalls}) {
      for (const char* kind : {kCode, kGraph, kChart}) {
        LayoutState t = Opened();
        t.ContentKind = kind;
        if (std::string(mode) == kCalls) Split_For_Calls(t);
        t.ScaleWidth = w;
        t.ScaleHeight = w;
        t.Width = w;
        t.Height = w;
        Form_Resize(t);
        for (int i = 0; i < kCtlCount; ++i) {
          EXPECT_GE(t.Controls[i].Width, 0) << CtlName(static_cast<Ctl>(i));
          EXPECT_GE(t.Controls[i].Height, 0) << CtlName(static_cast<Ctl>(i));
          EXPECT_TRUE(std::isfinite(t.Controls[i].Left));
        }
        EXPECT_EQ(t.PushDepth, 0);
        EXPECT_FALSE(t.DragSplitY);
      }
    }
  }
}
