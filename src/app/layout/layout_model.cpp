/*
 * Computes the main window's geometry in twips. A LayoutState holds a Rect and a visibility flag
 * for each control, the bars' tags, pointers and images, the stored bar places for each split
 * mode, and counters of work left for the view. The split-mode entries run the mode's Resize_*
 * pass and its visibility pass, then ContentStep for the code, graph or chart pane. The Set*
 * writers drop non-finite values and negative sizes, and a real size change runs that control's
 * resize handler, so toggles, chart parts and the graph canvas follow. The bar mouse handlers
 * start, limit and apply drags, and the toggle clicks hide or show parts and record that for each
 * mode.
 */
#include "app/layout/layout_model.h"

#include <cmath>
#include <cstdio>

namespace layout {

namespace {

// A control's name and the control whose coordinates it lives in. kForm marks the window itself.
struct CtlInfo {
  const char* name;
  Ctl container;
};

// Count lies past all the real controls, so it can stand for the window without clashing with any
// of them.
constexpr Ctl kForm = Ctl::Count;

// Indexed by the Ctl value, so the rows must keep the enum's order. A control inside a band, bar
// or box names that container here.
constexpr CtlInfo kInfo[kCtlCount] = {
    {"CoolBar1", kForm},
    {"Toolbar1", Ctl::CoolBar1},
    {"StatusBar1", kForm},
    {"imgSymbol", kForm},
    {"BaumProjekt", kForm},
    {"cmdPrevious", kForm},
    {"cmdNext", kForm},
    {"ToolbarPrTrw", kForm},
    {"labProject", kForm},
    {"labEigenschaften", kForm},
    {"MSFlexGrid1", kForm},
    {"picSplitX", kForm},
    {"cmdSplitX", Ctl::picSplitX},
    {"picSplitY", kForm},
    {"cmdSplitY", Ctl::picSplitY},
    {"rtbCodePath", kForm},
    {"picCodePathLine", kForm},
    {"DarkLine", Ctl::picCodePathLine},
    {"CoolBarCalledBy", kForm},
    {"ToolbarCalledBy", Ctl::CoolBarCalledBy},
    {"BaumCalledBy", kForm},
    {"labCalledBy", kForm},
    {"CoolBarCalls", kForm},
    {"ToolbarCalls", Ctl::CoolBarCalls},
    {"BaumCalls", kForm},
    {"labCalls", kForm},
    {"rtbCode", kForm},
    {"picGraph", kForm},
    {"picGraphDraw", Ctl::picGraph},
    {"scrollGraphH", kForm},
    {"scrollGraphV", kForm},
    {"cmdNoZoom", kForm},
    {"CoolBarEdit", kForm},
    {"picChart", kForm},
    {"MSChart1", Ctl::picChart},
    {"HScroll1", Ctl::picChart},
    {"comboChart", kForm},
    {"cmdZoomPlus", kForm},
    {"BaumDLL", kForm},
    {"labDLLName", kForm},
};

// Converts a pixel count to twips with the screen's factor: 6 pixels at 15 twips per pixel give
// 90.
double PX(const LayoutState& s, double n) { return n * s.TwipsPerPixelX; }
double PY(const LayoutState& s, double n) { return n * s.TwipsPerPixelY; }

bool InContent(const LayoutState& s) { return s.SplitMode == kContent; }
bool InCalls(const LayoutState& s) { return s.SplitMode == kCalls; }
// The part below the horizontal bar is hidden.
bool LowerHidden(const LayoutState& s) { return s.SplitY.Tag == kHide; }

// The properties caption is shown with its grid: while the lower part of
// the tree column is hidden, the grid lies below the window and the
// caption's place is the status bar's strip, where it has no business.
void CaptionWithItsGrid(LayoutState& s) {
  // Only split mode Content touches the caption here. In Calls, the visibility pass hides it.
  if (InContent(s)) SetVisible(s, Ctl::labEigenschaften, !LowerHidden(s));
}

// The classic conversion of a number to text: whole numbers without a
// fraction, others with up to seven significant digits.
std::string NumText(double v) {
  // Whole numbers below 1e15 print without a fraction, so 3000 gives "3000". Other values use
  // %.7g, so 1234.5678 gives "1234.568".
  char buf[32];
  if (v == std::floor(v) && std::fabs(v) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.7g", v);
  return buf;
}

// The control's own resize handling, run when its size has changed.
void Resized(LayoutState& s, Ctl c) {
  // Only the two bars, the chart box and the graph viewport react to a size change. Their handlers
  // write further sizes through the Set* functions; for example, a new picSplitX width is copied
  // to cmdSplitX.
  switch (c) {
    case Ctl::picSplitX:  // picSplitX_Resize
      SetWidth(s, Ctl::cmdSplitX, s[Ctl::picSplitX].Width);
      break;
    case Ctl::picSplitY:  // picSplitY_Resize
      SetHeight(s, Ctl::cmdSplitY, s[Ctl::picSplitY].Height);
      break;
    case Ctl::picChart:
      picChart_Resize(s);
      break;
    case Ctl::picGraph:
      picGraph_Resize(s);
      break;
    default:
      break;
  }
}

// The width of the content control that the vertical bar borders, as the
// drag limit tests it.
bool ContentAllowsDrag(const LayoutState& s, long dx) {
  // Only the code, graph and chart kinds are checked, and any other kind allows the drag. A code
  // view 1000 twips wide accepts dx values up to 599.
  const std::string& k = s.ContentKind;
  if (k == kCode) return s[Ctl::rtbCode].Width - dx > 400;
  if (k == kGraph) return s[Ctl::picGraph].Width - dx > 400;
  if (k == kChart) return s[Ctl::MSChart1].Width - dx > 400;
  return true;
}

// Moves the horizontal bar up so that the content below it gets exactly
// `pushed` twips, and applies that position as a drop of the bar would.
// `bars` is the height of the content kind's own bars.
void PushSplitY(LayoutState& s, double pushed, double bars) {
  // The bar's top is the status bar's top minus the wanted room, the bar's own height, the content
  // kind's bars and a 6-pixel margin.
  SetTop(s, Ctl::picSplitY,
         s[Ctl::StatusBar1].Top - pushed - s[Ctl::picSplitY].Height - bars - PY(s, 6));
  // Setting DragSplitY makes the mouse-up handler apply the new position. That handler also stores
  // the position as the current mode's place and clears the flag again.
  s.DragSplitY = true;
  // While PushDepth is above zero, the content layouts that run inside the mouse-up do not push
  // the bar again.
  ++s.PushDepth;
  picSplitY_MouseUp(s, 1, 0, 0, 0);
  --s.PushDepth;
}

// The tree column after the vertical bar has been moved (all three kinds).
void TreeColumnAfterSplitX(LayoutState& s, bool barWidthFollows) {
  // When the bar stands 6 pixels or less from the left edge, the tree is moved left by its own
  // width, out of view. Its width is kept for when the column is shown again.
  Rect& tree = s[Ctl::BaumProjekt];
  const double barLeft = s[Ctl::picSplitX].Left;
  if (barLeft - PX(s, 6) > 0) {
    SetWidth(s, Ctl::BaumProjekt, barLeft - PX(s, 6));
    SetLeft(s, Ctl::BaumProjekt, PX(s, 6));
  } else {
    SetLeft(s, Ctl::BaumProjekt, -tree.Width);
  }
  // The controls that share the tree's column follow its left edge. cmdNext stays flush with the
  // tree's right edge.
  SetLeft(s, Ctl::picSplitY, tree.Left);
  SetLeft(s, Ctl::cmdPrevious, tree.Left);
  SetLeft(s, Ctl::cmdNext, tree.Left + tree.Width - s[Ctl::cmdNext].Width);
  SetLeft(s, Ctl::labEigenschaften, tree.Left);
  SetWidth(s, Ctl::labEigenschaften, tree.Width);
  SetLeft(s, Ctl::MSFlexGrid1, tree.Left);
  SetWidth(s, Ctl::MSFlexGrid1, tree.Width);
  // Only the code layout passes true. The graph and chart layouts leave the horizontal bar's width
  // as it is.
  if (barWidthFollows) SetWidth(s, Ctl::picSplitY, tree.Width);
}

// The re-layout of the panes above the horizontal bar in the current mode.
void RelayoutAboveSplitY(LayoutState& s) {
  if (InContent(s))
    Resize_Content_An_SplitY(s);
  else if (InCalls(s))
    Resize_Calls_An_SplitY(s);
}

// The content layout (without visibility) of the kind on screen.
void ContentLayoutOnly(LayoutState& s) {
  if (s.ContentKind == kCode)
    Content_Code(s);
  else if (s.ContentKind == kGraph)
    Content_Graph(s);
  else if (s.ContentKind == kChart)
    Content_Chart(s);
}

// Whether the window without a project shows the control (true), hides it
// (false), or leaves it alone (the status bar).
int NoProjectVisibility(Ctl c) {
  switch (c) {
    case Ctl::StatusBar1:
      return -1;
    // toolbars: shown unless they belong to a pane
    case Ctl::Toolbar1:
    case Ctl::ToolbarCalls:
    case Ctl::ToolbarCalledBy:
    case Ctl::cmdSplitX:
    case Ctl::cmdSplitY:
      return 1;
    case Ctl::cmdNext:
    case Ctl::cmdPrevious:
    case Ctl::CoolBarEdit:
    case Ctl::cmdZoomPlus:
    case Ctl::ToolbarPrTrw:
      return 0;
    // of the other controls only the band and the start picture
    case Ctl::CoolBar1:
    case Ctl::imgSymbol:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

const char* CtlName(Ctl c) {
  int i = static_cast<int>(c);
  // Any value out of range, Count included, gives an empty name.
  return i >= 0 && i < kCtlCount ? kInfo[i].name : "";
}

Ctl ContainerOf(Ctl c) {
  int i = static_cast<int>(c);
  // Any value out of range reports the window as its container.
  return i >= 0 && i < kCtlCount ? kInfo[i].container : kForm;
}

double RoundEven(double x) {
  // Examples: 2.5 gives 2, 3.5 gives 4, 2.4 gives 2 and -2.5 gives -2.
  double r = std::floor(x + 0.5);
  if (r - x == 0.5 && std::fmod(r, 2.0) != 0) r -= 1;  // a half: to the even one
  return r;
}

// ---------------------------------------------------------------------------
// Property writes

void SetLeft(LayoutState& s, Ctl c, double v) {
  // Non-finite values are dropped and the old position stays. Positions may be negative, as for
  // the tree pushed out of view or the centred graph canvas.
  if (std::isfinite(v)) s[c].Left = v;
}

void SetTop(LayoutState& s, Ctl c, double v) {
  if (std::isfinite(v)) s[c].Top = v;
}

void SetWidth(LayoutState& s, Ctl c, double v) {
  // Negative, NaN and infinite sizes are dropped. An equal size returns early, so the resize
  // handler runs only on a real change.
  if (!(v >= 0) || !std::isfinite(v)) return;
  if (s[c].Width == v) return;
  s[c].Width = v;
  Resized(s, c);
}

void SetHeight(LayoutState& s, Ctl c, double v) {
  if (!(v >= 0) || !std::isfinite(v)) return;
  if (s[c].Height == v) return;
  s[c].Height = v;
  Resized(s, c);
}

// All four values are written before a single resize handler run, so the handler sees the new
// position and size together even when both the width and the height changed.
void MoveTo(LayoutState& s, Ctl c, double left, double top, double width, double height) {
  Rect& r = s[c];
  SetLeft(s, c, left);
  SetTop(s, c, top);
  bool changed = false;
  if (width >= 0 && std::isfinite(width) && r.Width != width) {
    r.Width = width;
    changed = true;
  }
  if (height >= 0 && std::isfinite(height) && r.Height != height) {
    r.Height = height;
    changed = true;
  }
  if (changed) Resized(s, c);
}

void SetVisible(LayoutState& s, Ctl c, bool visible) { s[c].Visible = visible; }

// ---------------------------------------------------------------------------
// Start

LayoutState MakeLayoutState(double tx, double ty, double scaleWidth, double scaleHeight) {
  // Design sizes are given in pixels and stored in twips. At 15 twips per pixel, the status bar's
  // 22 pixels become 330.
  LayoutState s;
  s.TwipsPerPixelX = tx;
  s.TwipsPerPixelY = ty;
  s.ScaleWidth = scaleWidth;
  s.ScaleHeight = scaleHeight;
  s.Width = scaleWidth;
  s.Height = scaleHeight;

  auto design = [&](Ctl c, double wPx, double hPx) {
    s[c].Width = wPx * tx;
    s[c].Height = hPx * ty;
  };
  design(Ctl::CoolBar1, 800, 28);
  design(Ctl::Toolbar1, 800, 28);
  design(Ctl::StatusBar1, 800, 22);
  design(Ctl::imgSymbol, 128, 128);
  design(Ctl::BaumProjekt, 200, 300);
  design(Ctl::cmdPrevious, 24, 22);
  design(Ctl::cmdNext, 24, 22);
  design(Ctl::ToolbarPrTrw, 96, 22);
  design(Ctl::labProject, 200, 20);
  design(Ctl::labEigenschaften, 200, 17);
  design(Ctl::MSFlexGrid1, 200, 150);
  design(Ctl::picSplitX, 10, 300);
  design(Ctl::cmdSplitX, 10, 40);
  design(Ctl::picSplitY, 200, 12);
  design(Ctl::cmdSplitY, 40, 12);
  design(Ctl::rtbCodePath, 500, 22);
  design(Ctl::picCodePathLine, 500, 3);
  design(Ctl::DarkLine, 500, 1);
  design(Ctl::CoolBarCalledBy, 200, 26);
  design(Ctl::ToolbarCalledBy, 150, 22);
  design(Ctl::BaumCalledBy, 200, 300);
  design(Ctl::labCalledBy, 200, 34);
  design(Ctl::CoolBarCalls, 200, 26);
  design(Ctl::ToolbarCalls, 150, 22);
  design(Ctl::BaumCalls, 200, 300);
  design(Ctl::labCalls, 200, 34);
  design(Ctl::rtbCode, 500, 400);
  design(Ctl::picGraph, 500, 400);
  design(Ctl::scrollGraphH, 500, 17);
  design(Ctl::scrollGraphV, 17, 400);
  design(Ctl::cmdNoZoom, 17, 17);
  design(Ctl::CoolBarEdit, 330, 26);
  design(Ctl::picChart, 500, 400);
  design(Ctl::MSChart1, 499, 382);
  design(Ctl::HScroll1, 499, 17);
  design(Ctl::comboChart, 200, 21);
  design(Ctl::cmdZoomPlus, 48, 22);
  design(Ctl::BaumDLL, 200, 200);
  design(Ctl::labDLLName, 200, 17);
  // The graph canvas is a fixed square of 32700 twips and is not scaled by the pixel factors.
  s[Ctl::picGraphDraw].Width = 32700;
  s[Ctl::picGraphDraw].Height = 32700;

  // First-start splitter values.
  s.SplitX_Content = 200 * tx;
  s.SplitY_Content = 333 * ty;
  s.SplitX_Calls = 173 * tx;
  // The Calls mode's horizontal bar starts at two thirds of the client height, which is 6000 for a
  // client 9000 twips high.
  s.SplitY_Calls = 2 * scaleHeight / 3;

  // Both toggles start with their hide images, and both bars start with the sizing pointers.
  s.SplitX.ButtonImage = "SplitXHide";
  s.SplitX.MousePointer = kPointerSizeWE;
  s.SplitY.ButtonImage = "SplitYHide";
  s.SplitY.MousePointer = kPointerSizeNS;
  return s;
}

void DockBands(LayoutState& s) {
  // The top band spans the client width at its own height. The status bar sits flush with the
  // bottom, so a 330-twip bar in a 9000-twip client has its top at 8670.
  MoveTo(s, Ctl::CoolBar1, 0, 0, s.ScaleWidth, s[Ctl::CoolBar1].Height);
  SetLeft(s, Ctl::Toolbar1, 0);
  SetTop(s, Ctl::Toolbar1, 0);
  const double h = s[Ctl::StatusBar1].Height;
  MoveTo(s, Ctl::StatusBar1, 0, s.ScaleHeight - h, s.ScaleWidth, h);
}

void Form_Load_Layout(LayoutState& s) {
  DockBands(s);
  // The gaps are 10 pixels in twips, rounded half to even: 150 at 15 twips per pixel.
  s.SplitGapY = static_cast<long>(RoundEven(10 * s.TwipsPerPixelY));
  s.SplitGapX = static_cast<long>(RoundEven(10 * s.TwipsPerPixelX));
  SetHeight(s, Ctl::picSplitY, s.SplitGapX);
  SetHeight(s, Ctl::picSplitX, s.SplitGapY);
  SetLeft(s, Ctl::picSplitX, s.SplitX_Content);
  SetTop(s, Ctl::picSplitY, s.SplitY_Content);
  // A lower part stored as hidden is hidden again through the toggle's click handler, which also
  // sets the Tag, the image and the pointer.
  if (s.SplitY_Content_Hide) cmdSplitY_Click(s);

  // First geometry of the project tree, until the first layout pass.
  SetWidth(s, Ctl::BaumProjekt, 3500);
  SetLeft(s, Ctl::BaumProjekt, 100);
  SetTop(s, Ctl::BaumProjekt, s[Ctl::Toolbar1].Height + s[Ctl::rtbCodePath].Height + 200);
  // The tree takes half of the room between its top and the status bar. It keeps its old height
  // when that room is not positive.
  double h = (s[Ctl::StatusBar1].Top - s[Ctl::BaumProjekt].Top) / 2;
  if (h > 0) SetHeight(s, Ctl::BaumProjekt, h);

  // The graph canvas, centred in its viewport.
  Rect& canvas = s[Ctl::picGraphDraw];
  SetWidth(s, Ctl::picGraphDraw, 32700);
  SetHeight(s, Ctl::picGraphDraw, 32700);
  // Negative offsets centre the canvas in its viewport. A 7500-twip viewport gives a left of
  // -(32700 - 7500) / 2 = -12600.
  SetLeft(s, Ctl::picGraphDraw, -(canvas.Width - s[Ctl::picGraph].Width) / 2);
  SetTop(s, Ctl::picGraphDraw, -(canvas.Height - s[Ctl::picGraph].Height) / 2);
}

// ---------------------------------------------------------------------------
// Split modes and resize

void ContentStep(LayoutState& s) {
  // Lays out and shows the pane named by ContentKind. Any other kind does nothing.
  if (s.ContentKind == kCode) {
    Content_Code(s);
    Content_Code_Visible(s);
  } else if (s.ContentKind == kGraph) {
    Content_Graph(s);
    Content_Graph_Visible(s);
  } else if (s.ContentKind == kChart) {
    Content_Chart(s);
    Content_Chart_Visible(s);
  }
}

void Split_For_Content(LayoutState& s) {
  // When the tree column is stored as hidden for Content, the bar first goes to 0 and the panes
  // are laid out as hidden. The Tag, pointer and image are set to match.
  if (s.SplitX_Content_Hide) {
    // The bar's place is the column's width only while the column is shown;
    // with the column already hidden the stored place stays as it is.
    if (s.SplitX.Tag != kHide) s.SplitX_Content = s[Ctl::picSplitX].Left;
    SetLeft(s, Ctl::picSplitX, 0);
    SplitX_Layout(s);
    s.SplitX.Tag = kHide;
    s.SplitX.MousePointer = kPointerDefault;
    s.SplitX.ButtonImage = "SplitXShow";
  }
  s.SplitMode = kContent;
  // The bar then goes to the stored Content places. Resize_Content returns it to 0 while the
  // column is stored as hidden.
  SetLeft(s, Ctl::picSplitX, s.SplitX_Content);
  SetTop(s, Ctl::picSplitY, s.SplitY_Content);
  Resize_Content(s);
  Resize_Content_Visible(s);
  ContentStep(s);
}

void Split_For_Calls(LayoutState& s) {
  s.SplitMode = kCalls;
  SetLeft(s, Ctl::picSplitX, s.SplitX_Calls);
  SetTop(s, Ctl::picSplitY, s.SplitY_Calls);
  // Bring both toggles to this mode's saved states: set the opposite Tag and
  // let the click toggle.
  s.SplitX.Tag = s.SplitX_Calls_Hide ? kShow : kHide;
  // Example: when SplitX_Calls_Hide is true, the Tag is set to show, so the click hides the column
  // and stores true for Calls again.
  cmdSplitX_Click(s);
  s.SplitY.Tag = s.SplitY_Calls_Hide ? kShow : kHide;
  cmdSplitY_Click(s);
  // The Calls pass runs after both clicks, so it lays out with the bars' final places and tags.
  Resize_Calls(s);
  Resize_Calls_Visible(s);
  ContentStep(s);
}

void Form_Resize(LayoutState& s) {
  // A minimized window is left exactly as it is.
  if (s.Minimized) return;
  DockBands(s);
  s.StatusPanel1Width = s.Width;
  if (s.ProjectOpen) {
    if (InContent(s))
      Resize_Content(s);
    else if (InCalls(s))
      Resize_Calls(s);
    ContentStep(s);
  } else {
    // Without a project, every control except the status bar gets the fixed visibility from
    // NoProjectVisibility. Only the band, the main toolbar, the two dependency toolbars, the split
    // toggles and the start picture are shown.
    for (int i = 0; i < kCtlCount; ++i) {
      int v = NoProjectVisibility(static_cast<Ctl>(i));
      if (v >= 0) s.Controls[i].Visible = v == 1;
    }
    Rect& img = s[Ctl::imgSymbol];
    // The start picture is centred and then shifted 400 twips to the left. A window narrower than
    // the picture keeps the old place. Example: width 12000 and picture 1920 give a left of 4640.
    if (s.Width - img.Width > 0) SetLeft(s, Ctl::imgSymbol, (s.Width - img.Width) / 2 - 400);
    if (s.Height - s[Ctl::Toolbar1].Height - img.Height > 0)
      SetTop(s, Ctl::imgSymbol, (s.Height - s[Ctl::Toolbar1].Height - img.Height) / 2);
  }
  // The main toolbar follows the band's width whether or not a project is open.
  SetWidth(s, Ctl::Toolbar1, s[Ctl::CoolBar1].Width);
  s.StatusPanel1Width = s.Width;
}

void LayoutAfterOpen(LayoutState& s) {
  // Any mode other than Calls becomes Content. In Content, the visibility pass runs before the
  // geometry pass.
  if (InCalls(s)) {
    Resize_Calls(s);
    Resize_Calls_Visible(s);
  } else {
    s.SplitMode = kContent;
    Resize_Content_Visible(s);
    Resize_Content(s);
  }
  // Any kind other than graph or chart, an empty one included, becomes code. The opened project
  // therefore shows the code view unless graph or chart was selected.
  if (s.ContentKind != kGraph && s.ContentKind != kChart) s.ContentKind = kCode;
  ContentStep(s);
}

// ---------------------------------------------------------------------------
// Split mode "Content"

void Resize_Content(LayoutState& s) {
  Rect& tree = s[Ctl::BaumProjekt];
  Rect& barX = s[Ctl::picSplitX];
  Rect& barY = s[Ctl::picSplitY];
  Rect& grid = s[Ctl::MSFlexGrid1];
  Rect& caption = s[Ctl::labEigenschaften];
  const double toolbarH = s[Ctl::Toolbar1].Height;
  const double statusTop = s[Ctl::StatusBar1].Top;
  // m is the 6-pixel margin, rounded half to even: 90 twips at 15 twips per pixel.
  const double m = RoundEven(PX(s, 6));

  // Tree column hidden or shown.
  if (s.SplitX_Content_Hide) {
    // When the column is hidden, the bar goes to 0 and SplitX_Layout pushes the tree past the left
    // edge. When it is shown, the tree starts one margin from the edge.
    SetLeft(s, Ctl::picSplitX, 0);
    SplitX_Layout(s);
  } else {
    SetLeft(s, Ctl::BaumProjekt, m);
  }
  // The tree starts below the toolbar, the path line and one margin.
  SetTop(s, Ctl::BaumProjekt, toolbarH + s[Ctl::rtbCodePath].Height + m);

  // Horizontal bar: on the status bar when the lower part is hidden; pulled
  // up when the room under it is short.
  if (LowerHidden(s)) {
    SetTop(s, Ctl::picSplitY, statusTop - barY.Height);
  } else {
    // room runs from one bar height above the bar's top down to the client bottom, minus the
    // toolbar. Example at 15 twips per pixel: client 9000, toolbar 420, bar top 8400 and height
    // 180 give a room of 360, so the bar moves to 9000 - 420 - 990 = 7590.
    double room = RoundEven(s.ScaleHeight - toolbarH - (barY.Top - barY.Height));
    if (room < 1000) {
      double top = s.ScaleHeight - toolbarH - PY(s, 66);
      if (top > 0) SetTop(s, Ctl::picSplitY, top);
    }
  }

  // Project tree.
  if (barY.Top - tree.Top > 0) SetHeight(s, Ctl::BaumProjekt, barY.Top - tree.Top);
  if (barX.Left - tree.Left > 0) SetWidth(s, Ctl::BaumProjekt, barX.Left - tree.Left);

  // Navigation row, overlapping the tree by one pixel.
  Rect& prev = s[Ctl::cmdPrevious];
  Rect& next = s[Ctl::cmdNext];
  SetLeft(s, Ctl::cmdPrevious, tree.Left);
  // The history buttons stay where they are when their new top or left would not be positive.
  if (tree.Top - prev.Height + PY(s, 1) > 0)
    SetTop(s, Ctl::cmdPrevious, tree.Top - prev.Height + PY(s, 1));
  if (tree.Left + tree.Width - next.Width > 0)
    SetLeft(s, Ctl::cmdNext, tree.Left + tree.Width - next.Width);
  SetTop(s, Ctl::cmdNext, prev.Top);

  // Path line, from the code view as the content layout last left it.
  Rect& path = s[Ctl::rtbCodePath];
  const Rect& code = s[Ctl::rtbCode];
  SetLeft(s, Ctl::rtbCodePath, code.Left);
  SetWidth(s, Ctl::rtbCodePath, code.Width);
  if (code.Top - path.Height - m / 2 > 0) SetTop(s, Ctl::rtbCodePath, code.Top - path.Height - m / 2);
  // This file only increments the counter and never reads it.
  ++s.Pending.CodePath;

  // Properties grid and its caption.
  SetLeft(s, Ctl::MSFlexGrid1, tree.Left);
  // The grid takes the rest of the height down to the status bar, minus 12 pixels, the bar gap and
  // the caption. Example: status top 8670, tree bottom 6000, 180 for 12 pixels, gap 150 and
  // caption 255 give 2085.
  double gridH = RoundEven(statusTop - (tree.Top + tree.Height + PY(s, 12)) - s.SplitGapY -
                           caption.Height);
  if (gridH > 0) SetHeight(s, Ctl::MSFlexGrid1, gridH);
  SetWidth(s, Ctl::MSFlexGrid1, tree.Width);
  // With the lower part hidden, the grid is parked at the client bottom, out of view.
  SetTop(s, Ctl::MSFlexGrid1,
         LowerHidden(s) ? s.ScaleHeight : tree.Top + tree.Height + caption.Height + PY(s, 12));
  // Column 0 gets 86 pixels. Column 1 gets the rest minus one pixel, but only when more than four
  // pixels would be left.
  s.GridColWidth0 = RoundEven(PX(s, 86));
  if (grid.Width - s.GridColWidth0 - PX(s, 4) > 0)
    s.GridColWidth1 = RoundEven(grid.Width - s.GridColWidth0 - PX(s, 1));
  SetLeft(s, Ctl::labEigenschaften, grid.Left);
  if (grid.Top - caption.Height > 0) SetTop(s, Ctl::labEigenschaften, grid.Top - caption.Height);

  // Vertical bar.
  SetLeft(s, Ctl::picSplitX, tree.Left + tree.Width);
  SetTop(s, Ctl::picSplitX, tree.Top);
  if (LowerHidden(s)) {
    SetHeight(s, Ctl::picSplitX, tree.Height);
  } else if (grid.Top + grid.Height - barX.Top > 0) {
    SetHeight(s, Ctl::picSplitX, grid.Top + grid.Height - barX.Top);
  }
  SetWidth(s, Ctl::picSplitX, PX(s, 10));

  // Horizontal bar.
  SetLeft(s, Ctl::picSplitY, tree.Left);
  SetHeight(s, Ctl::picSplitY, PY(s, 12));
  SetWidth(s, Ctl::picSplitY, tree.Width);

  // Toggle buttons, in their bars' coordinates.
  Rect& toggleY = s[Ctl::cmdSplitY];
  Rect& toggleX = s[Ctl::cmdSplitX];
  // Toggle coordinates are relative to their bars. cmdSplitY is centred across its bar, and
  // cmdSplitX is centred vertically in its bar, one pixel from its left edge.
  SetTop(s, Ctl::cmdSplitY, 0);
  if (barY.Height - PY(s, 3) > 0) SetHeight(s, Ctl::cmdSplitY, barY.Height - PY(s, 3));
  SetLeft(s, Ctl::cmdSplitY, (barY.Width - toggleY.Width) / 2);
  SetWidth(s, Ctl::cmdSplitX, PX(s, 10));
  SetTop(s, Ctl::cmdSplitX, (barX.Height - toggleX.Height) / 2);
  SetLeft(s, Ctl::cmdSplitX, PX(s, 1));

  // Runs after the history buttons are placed, because it centres the toolbar between them.
  CenterToolbarPrTrw(s);
  CaptionWithItsGrid(s);

  // The bar texts carry their positions as text, for example "3000".
  s.SplitX.Text = NumText(barX.Left);
  s.SplitY.Text = NumText(barY.Top);
}

void Resize_Content_Visible(LayoutState& s) {
  for (Ctl c : {Ctl::BaumProjekt, Ctl::cmdNext, Ctl::cmdPrevious, Ctl::ToolbarPrTrw, Ctl::picSplitX,
                Ctl::picSplitY, Ctl::MSFlexGrid1, Ctl::labEigenschaften})
    SetVisible(s, c, true);
  for (Ctl c : {Ctl::labProject, Ctl::picCodePathLine, Ctl::DarkLine, Ctl::CoolBarCalledBy,
                Ctl::ToolbarCalledBy, Ctl::BaumCalledBy, Ctl::labCalledBy, Ctl::CoolBarCalls,
                Ctl::ToolbarCalls, Ctl::BaumCalls, Ctl::labCalls, Ctl::BaumDLL, Ctl::labDLLName,
                Ctl::imgSymbol})
    SetVisible(s, c, false);
  // Runs last, so a hidden lower part hides the caption that the first loop showed.
  CaptionWithItsGrid(s);
}

// ---------------------------------------------------------------------------
// Split mode "Calls"

void Resize_Calls(LayoutState& s) {
  Rect& tree = s[Ctl::BaumProjekt];
  Rect& barY = s[Ctl::picSplitY];
  Rect& path = s[Ctl::rtbCodePath];
  Rect& prev = s[Ctl::cmdPrevious];
  Rect& next = s[Ctl::cmdNext];
  const double toolbarH = s[Ctl::Toolbar1].Height;
  // M is a 13-pixel margin, rounded half to even: 195 twips at 15 twips per pixel.
  const double M = RoundEven(PX(s, 13));

  // With the lower part hidden, the bar rests on the status bar before the trees are sized from
  // it.
  if (LowerHidden(s)) SetTop(s, Ctl::picSplitY, s[Ctl::StatusBar1].Top - barY.Height);

  // Project tree, centred.
  SetWidth(s, Ctl::BaumProjekt, s.ScaleWidth / 3.4);
  if (s.ScaleWidth / 2 - tree.Width / 2 > 0) SetLeft(s, Ctl::BaumProjekt, s.ScaleWidth / 2 - tree.Width / 2);
  // Its top leaves room below the toolbar and the path line for the project label and the history
  // buttons: 3.3 margins.
  SetTop(s, Ctl::BaumProjekt, toolbarH + path.Height + 3.3 * M);
  if (barY.Top - tree.Top > 0) SetHeight(s, Ctl::BaumProjekt, barY.Top - tree.Top);

  // History buttons, directly above the project tree.
  SetLeft(s, Ctl::cmdPrevious, tree.Left);
  if (tree.Top - prev.Height > 0) SetTop(s, Ctl::cmdPrevious, tree.Top - prev.Height);
  if (tree.Left + tree.Width - next.Width > 0)
    SetLeft(s, Ctl::cmdNext, tree.Left + tree.Width - next.Width);
  SetTop(s, Ctl::cmdNext, prev.Top);

  // Caller tree, first placement.
  Rect& callers = s[Ctl::BaumCalledBy];
  SetLeft(s, Ctl::BaumCalledBy, M);
  SetWidth(s, Ctl::BaumCalledBy, tree.Width);
  SetTop(s, Ctl::BaumCalledBy, tree.Top);
  if (tree.Top + tree.Height - callers.Top > 0)
    SetHeight(s, Ctl::BaumCalledBy, tree.Top + tree.Height - callers.Top);

  // Path line across the window, with the dark rule under it.
  SetLeft(s, Ctl::rtbCodePath, M);
  SetTop(s, Ctl::rtbCodePath, toolbarH + PY(s, 6));
  if (s.ScaleWidth - M > 0) SetWidth(s, Ctl::rtbCodePath, s.ScaleWidth - M);
  SetLeft(s, Ctl::picCodePathLine, path.Left);
  SetWidth(s, Ctl::picCodePathLine, path.Width);
  SetHeight(s, Ctl::picCodePathLine, PY(s, 3));
  SetTop(s, Ctl::picCodePathLine, path.Top + path.Height - PY(s, 4));
  ++s.Pending.CodePath;

  // Runs before MoveCalledBy and MoveCalls, which then place the dependency trees in their final
  // rectangles.
  Resize_Dependencies_ReallyMayBe(s);

  // The two dependency trees: bands from one pixel above the path line's
  // bottom edge, trees down to the project tree's bottom.
  const Rect& rule = s[Ctl::picCodePathLine];
  // T is the rule's bottom edge, and H reaches down to the project tree's bottom, clamped at 0.
  // Example: a rule bottom of 1000 and a tree bottom of 7000 give 6000.
  const double T = RoundEven(rule.Top + rule.Height);
  const double W = RoundEven(tree.Width);
  double H = RoundEven(tree.Top + tree.Height - T);
  if (!(H > 0)) H = 0;
  MoveCalledBy(s, M, T, W, H);
  // The callee tree mirrors the caller tree at the right edge: its left is the client width minus
  // its width and the margin.
  MoveCalls(s, RoundEven(s.ScaleWidth - tree.Width - M), T, W, H);

  // Horizontal bar across the three trees, and its toggle.
  const Rect& callees = s[Ctl::BaumCalls];
  // The bar spans from the caller tree's left edge to the callee tree's right edge, and its height
  // follows the toggle's.
  SetLeft(s, Ctl::picSplitY, callers.Left);
  if (callees.Left + callees.Width - callers.Left > 0)
    SetWidth(s, Ctl::picSplitY, callees.Left + callees.Width - callers.Left);
  SetHeight(s, Ctl::picSplitY, s[Ctl::cmdSplitY].Height);
  SetTop(s, Ctl::cmdSplitY, 0);
  SetLeft(s, Ctl::cmdSplitY, (barY.Width - s[Ctl::cmdSplitY].Width) / 2);

  // Project label between the path line and the project tree.
  Rect& label = s[Ctl::labProject];
  SetLeft(s, Ctl::labProject, prev.Left);
  if (next.Left + next.Width - label.Left > 0)
    SetWidth(s, Ctl::labProject, next.Left + next.Width - label.Left);
  SetTop(s, Ctl::labProject, path.Top + path.Height);
  if (tree.Top - label.Top > 0) SetHeight(s, Ctl::labProject, tree.Top - label.Top);

  CenterToolbarPrTrw(s);

  s.SplitY.Text = NumText(barY.Top);
}

void Resize_Calls_Visible(LayoutState& s) {
  for (Ctl c : {Ctl::cmdNext, Ctl::cmdPrevious, Ctl::ToolbarPrTrw, Ctl::CoolBarCalledBy,
                Ctl::ToolbarCalledBy, Ctl::BaumCalledBy, Ctl::CoolBarCalls, Ctl::ToolbarCalls,
                Ctl::BaumCalls, Ctl::labProject, Ctl::picCodePathLine, Ctl::DarkLine, Ctl::picSplitY,
                Ctl::rtbCodePath})
    SetVisible(s, c, true);
  for (Ctl c : {Ctl::picSplitX, Ctl::labCalledBy, Ctl::labCalls, Ctl::MSFlexGrid1,
                Ctl::labEigenschaften, Ctl::BaumDLL, Ctl::labDLLName, Ctl::imgSymbol})
    SetVisible(s, c, false);
}

void Resize_Dependencies_ReallyMayBe(LayoutState& s) {
  const double pathBottom = s[Ctl::rtbCodePath].Top + s[Ctl::rtbCodePath].Height;
  struct Side {
    Ctl toolbar, band, tree;
  };
  for (Side side : {Side{Ctl::ToolbarCalledBy, Ctl::CoolBarCalledBy, Ctl::BaumCalledBy},
                    Side{Ctl::ToolbarCalls, Ctl::CoolBarCalls, Ctl::BaumCalls}}) {
    // Each toolbar sits at 0,0 inside its band. Each band is placed just above its tree, at the
    // tree's left edge and width.
    SetTop(s, side.toolbar, 0);
    SetLeft(s, side.toolbar, 0);
    const Rect& tree = s[side.tree];
    SetLeft(s, side.band, tree.Left);
    SetTop(s, side.band, tree.Top - s[side.band].Height);
    SetWidth(s, side.band, tree.Width);
  }
  Rect& labBy = s[Ctl::labCalledBy];
  // The caller label reaches from the path line's bottom to the caller tree's top. The callee
  // label copies that label's top and height.
  SetTop(s, Ctl::labCalledBy, pathBottom);
  SetLeft(s, Ctl::labCalledBy, s[Ctl::rtbCodePath].Left);
  if (s[Ctl::BaumCalledBy].Top - labBy.Top > 0)
    SetHeight(s, Ctl::labCalledBy, s[Ctl::BaumCalledBy].Top - labBy.Top);
  SetWidth(s, Ctl::labCalledBy, s[Ctl::BaumCalledBy].Width);
  SetTop(s, Ctl::labCalls, labBy.Top);
  SetLeft(s, Ctl::labCalls, s[Ctl::BaumCalls].Left);
  SetWidth(s, Ctl::labCalls, s[Ctl::BaumCalls].Width);
  SetHeight(s, Ctl::labCalls, labBy.Height);
}

namespace {
// One dependency tree in its rectangle: the band at the top, the tree
// under it, the (hidden) label under the band.
void MoveDependency(LayoutState& s, Ctl label, Ctl band, Ctl tree, double left, double top,
                    double width, double height) {
  // The label gets the band's place with a fixed height of 34 pixels. The tree takes the height
  // left under the band and keeps its old height when none is left.
  SetTop(s, label, top);
  SetLeft(s, label, left);
  SetWidth(s, label, width);
  SetHeight(s, label, PY(s, 34));
  SetLeft(s, band, left);
  SetTop(s, band, top);
  SetWidth(s, band, width);
  const double bandH = s[band].Height;
  SetLeft(s, tree, left);
  SetTop(s, tree, top + bandH);
  SetWidth(s, tree, width);
  if (height - bandH > 0) SetHeight(s, tree, height - bandH);
}
}  // namespace

void MoveCalledBy(LayoutState& s, double left, double top, double width, double height) {
  MoveDependency(s, Ctl::labCalledBy, Ctl::CoolBarCalledBy, Ctl::BaumCalledBy, left, top, width,
                 height);
}

void MoveCalls(LayoutState& s, double left, double top, double width, double height) {
  MoveDependency(s, Ctl::labCalls, Ctl::CoolBarCalls, Ctl::BaumCalls, left, top, width, height);
}

// ---------------------------------------------------------------------------
// Content pane

void Content_Code(LayoutState& s) {
  // ContentKind is set first, so a push of the bar, which lays the content out again, runs this
  // same kind.
  s.ContentKind = kCode;
  const Rect& tree = s[Ctl::BaumProjekt];
  const Rect& barX = s[Ctl::picSplitX];
  const Rect& barY = s[Ctl::picSplitY];
  const Rect& grid = s[Ctl::MSFlexGrid1];
  Rect& code = s[Ctl::rtbCode];
  const double M = PX(s, 13);

  if (InContent(s)) {
    // In Content, the code view starts one bar gap to the right of the tree, at the tree's top.
    // Its width fills to the client's right edge minus 13 pixels.
    SetLeft(s, Ctl::rtbCode, tree.Left + tree.Width + s.SplitGapY);
    SetTop(s, Ctl::rtbCode, tree.Top);
    double w = s.ScaleWidth - barX.Left - barX.Width - M;
    if (w > 0) SetWidth(s, Ctl::rtbCode, w);
    // Its bottom is the tree's bottom when the lower part is hidden, and the grid's bottom
    // otherwise.
    if (LowerHidden(s)) {
      SetHeight(s, Ctl::rtbCode, tree.Height);
    } else if (grid.Top + grid.Height - code.Top > 0) {
      SetHeight(s, Ctl::rtbCode, grid.Top + grid.Height - code.Top);
    }
    Rect& path = s[Ctl::rtbCodePath];
    SetLeft(s, Ctl::rtbCodePath, code.Left);
    SetWidth(s, Ctl::rtbCodePath, code.Width);
    if (code.Top - path.Height - M / 2 > 0) SetTop(s, Ctl::rtbCodePath, code.Top - path.Height - M / 2);
  } else if (InCalls(s)) {
    SetLeft(s, Ctl::rtbCode, s[Ctl::BaumCalledBy].Left);
    SetTop(s, Ctl::rtbCode, barY.Top + barY.Height);
    // In Calls, A is the room between the bar and the status bar minus 6 pixels. More than 65
    // pixels is used as it is; otherwise the bar is pushed up to leave 66 pixels (975 and 990
    // twips at 15 twips per pixel).
    const double A = s[Ctl::StatusBar1].Top - barY.Top - barY.Height - PY(s, 6);
    if (A > PY(s, 65)) {
      SetHeight(s, Ctl::rtbCode, A);
    } else if (!LowerHidden(s) && s.PushDepth == 0) {
      PushSplitY(s, PY(s, 66), 0);
      return;  // the inner run has placed the code view
    }
    SetWidth(s, Ctl::rtbCode, barY.Width);
  }
}

void Content_Code_Visible(LayoutState& s) {
  SetVisible(s, Ctl::rtbCode, true);
  SetVisible(s, Ctl::rtbCodePath, true);
  for (Ctl c : {Ctl::picGraph, Ctl::CoolBarEdit, Ctl::scrollGraphH, Ctl::scrollGraphV,
                Ctl::cmdNoZoom, Ctl::picChart, Ctl::comboChart, Ctl::cmdZoomPlus})
    SetVisible(s, c, false);
}

void Content_Chart(LayoutState& s) {
  s.ContentKind = kChart;
  const Rect& tree = s[Ctl::BaumProjekt];
  const Rect& barX = s[Ctl::picSplitX];
  const Rect& barY = s[Ctl::picSplitY];
  const Rect& grid = s[Ctl::MSFlexGrid1];
  const Rect& combo = s[Ctl::comboChart];
  Rect& chart = s[Ctl::picChart];
  const double M = PX(s, 13);

  if (InContent(s)) {
    SetLeft(s, Ctl::picChart, tree.Left + tree.Width + s.SplitGapX);
    SetTop(s, Ctl::picChart, tree.Top);
    double w = s.ScaleWidth - barX.Left - barX.Width - M;
    if (w > 0) SetWidth(s, Ctl::picChart, w);
    // The box leaves the combo's height free below it. The combo and the zoom button are then set
    // under the box's bottom edge.
    double h = LowerHidden(s) ? tree.Height - combo.Height
                              : grid.Top + grid.Height - combo.Height - chart.Top;
    if (h > 0) SetHeight(s, Ctl::picChart, h);
    Rect& path = s[Ctl::rtbCodePath];
    SetLeft(s, Ctl::rtbCodePath, chart.Left);
    SetWidth(s, Ctl::rtbCodePath, chart.Width);
    if (chart.Top - path.Height - M / 2 > 0)
      SetTop(s, Ctl::rtbCodePath, chart.Top - path.Height - M / 2);
  } else if (InCalls(s)) {
    SetLeft(s, Ctl::picChart, s[Ctl::BaumCalledBy].Left);
    SetTop(s, Ctl::picChart, barY.Top + barY.Height);
    // In Calls, the chart needs more than 178 pixels. A push asks for 180 pixels and counts the
    // combo's height among the kind's bars.
    const double A = s[Ctl::StatusBar1].Top - barY.Top - barY.Height - combo.Height - PY(s, 6);
    if (A > PY(s, 178)) {
      SetHeight(s, Ctl::picChart, A);
    } else if (!LowerHidden(s)) {
      if (s.PushDepth == 0) {
        PushSplitY(s, PY(s, 180), combo.Height);
        return;  // the inner run has placed the chart
      }
    } else {
      SetTop(s, Ctl::picChart, s.ScaleHeight);  // below the visible area
    }
    SetWidth(s, Ctl::picChart, barY.Width);
  }
  SetLeft(s, Ctl::comboChart, chart.Left);
  SetTop(s, Ctl::comboChart, chart.Top + chart.Height);
  // The zoom button ends 30 twips in from the box's right edge.
  SetLeft(s, Ctl::cmdZoomPlus, chart.Left + chart.Width - s[Ctl::cmdZoomPlus].Width - 30);
  SetTop(s, Ctl::cmdZoomPlus, chart.Top + chart.Height);
}

void Content_Chart_Visible(LayoutState& s) {
  SetVisible(s, Ctl::rtbCode, false);
  SetVisible(s, Ctl::rtbCodePath, true);
  for (Ctl c : {Ctl::picGraph, Ctl::CoolBarEdit, Ctl::scrollGraphH, Ctl::scrollGraphV,
                Ctl::cmdNoZoom})
    SetVisible(s, c, false);
  for (Ctl c : {Ctl::picChart, Ctl::comboChart, Ctl::cmdZoomPlus, Ctl::MSChart1, Ctl::HScroll1})
    SetVisible(s, c, true);
}

void Content_Graph(LayoutState& s) {
  s.ContentKind = kGraph;
  // The viewport is hidden while its parts move and is shown again at the end.
  SetVisible(s, Ctl::picGraph, false);
  const Rect& tree = s[Ctl::BaumProjekt];
  const Rect& barX = s[Ctl::picSplitX];
  const Rect& barY = s[Ctl::picSplitY];
  const Rect& grid = s[Ctl::MSFlexGrid1];
  const double toolH = s[Ctl::CoolBarEdit].Height;
  const double hScrollH = s[Ctl::scrollGraphH].Height;
  const double vScrollW = s[Ctl::scrollGraphV].Width;
  const double M = PX(s, 13);
  // L, T, W and H stay 0 when a computed size is not positive, or in a mode other than Content and
  // Calls.
  double L = 0, T = 0, W = 0, H = 0;

  if (InContent(s)) {
    L = tree.Left + tree.Width + s.SplitGapY;
    T = tree.Top;
    // The vertical scroll bar's width comes out of the graph's width, and the horizontal scroll
    // bar's height out of its height.
    double w = s.ScaleWidth - barX.Left - barX.Width - M - vScrollW;
    if (w > 0) W = w;
    double h = LowerHidden(s) ? tree.Height - hScrollH : grid.Top + grid.Height - tree.Top - hScrollH;
    if (h > 0) H = h;
    SetLeft(s, Ctl::CoolBarEdit, L);
    SetTop(s, Ctl::CoolBarEdit, tree.Top - toolH);
  } else if (InCalls(s)) {
    L = s[Ctl::BaumCalledBy].Left;
    // In Calls, the edit band sits directly under the bar and the viewport under the band.
    T = barY.Top + barY.Height + toolH;
    const double A = s[Ctl::StatusBar1].Top - barY.Top - barY.Height - toolH - hScrollH - PY(s, 6);
    if (A > PY(s, 65)) {
      H = A;
    } else if (!LowerHidden(s) && s.PushDepth == 0) {
      PushSplitY(s, PY(s, 66), toolH + hScrollH);
      return;  // the inner run has placed the graph
    }
    double w = barY.Width - vScrollW;
    if (w > 0) W = w;
    SetTop(s, Ctl::CoolBarEdit, barY.Top + barY.Height);
    SetLeft(s, Ctl::CoolBarEdit, L);
  }

  // The scroll bars run along the viewport's right and bottom edges. cmdNoZoom fills the corner
  // where they meet.
  MoveTo(s, Ctl::scrollGraphH, L, T + H, W, s[Ctl::scrollGraphH].Height);
  MoveTo(s, Ctl::scrollGraphV, L + W, T, s[Ctl::scrollGraphV].Width, H);
  SetLeft(s, Ctl::cmdNoZoom, s[Ctl::scrollGraphV].Left);
  SetTop(s, Ctl::cmdNoZoom, s[Ctl::scrollGraphH].Top);
  MoveTo(s, Ctl::picGraph, L, T, W, H);
  ++s.Pending.GraphScrollSteps;
  SetVisible(s, Ctl::picGraph, true);
}

void Content_Graph_Visible(LayoutState& s) {
  SetVisible(s, Ctl::rtbCode, false);
  // In Content, the path line is hidden for the graph. In Calls, it stays as it was set.
  if (InContent(s)) SetVisible(s, Ctl::rtbCodePath, false);
  for (Ctl c : {Ctl::picGraph, Ctl::picGraphDraw, Ctl::CoolBarEdit, Ctl::scrollGraphH,
                Ctl::scrollGraphV, Ctl::cmdNoZoom})
    SetVisible(s, c, true);
  for (Ctl c : {Ctl::picChart, Ctl::comboChart, Ctl::cmdZoomPlus}) SetVisible(s, c, false);
}

// The chart fills the box minus one pixel at the right and bottom, with the scroll bar across the
// bottom. Example at 15 twips per pixel: box 7500 × 6000 and scroll bar 255 give a chart of 7485 ×
// 5730 and a scroll bar top of 5730.
void picChart_Resize(LayoutState& s) {
  const Rect& box = s[Ctl::picChart];
  const double scrollH = s[Ctl::HScroll1].Height;
  SetLeft(s, Ctl::MSChart1, 0);
  SetTop(s, Ctl::MSChart1, 0);
  SetWidth(s, Ctl::MSChart1, box.Width - PX(s, 1));
  if (box.Height - scrollH - PY(s, 1) > 0) SetHeight(s, Ctl::MSChart1, box.Height - scrollH - PY(s, 1));
  SetLeft(s, Ctl::HScroll1, 0);
  SetTop(s, Ctl::HScroll1, box.Height - scrollH - PY(s, 1));
  SetWidth(s, Ctl::HScroll1, box.Width - PX(s, 1));
}

void picGraph_Resize(LayoutState& s) {
  const Rect& view = s[Ctl::picGraph];
  const Rect& canvas = s[Ctl::picGraphDraw];
  // Keeps the canvas covering the viewport: when its right or bottom edge would show inside the
  // view, it is moved back to end at the view's edge. Example: view width 8000 and canvas left
  // -25000 give a right edge of 7700, so the left becomes -24700.
  if (canvas.Left + canvas.Width < view.Width) SetLeft(s, Ctl::picGraphDraw, view.Width - canvas.Width);
  if (canvas.Top + canvas.Height < view.Height) SetTop(s, Ctl::picGraphDraw, view.Height - canvas.Height);
}

// ---------------------------------------------------------------------------
// Content with the tree column hidden

void SplitX_Layout_Code(LayoutState& s) {
  // The path line's left edge follows the bar. The code view starts there and reaches to 6 pixels
  // from the client's right edge.
  const Rect& bar = s[Ctl::picSplitX];
  SetLeft(s, Ctl::rtbCodePath, bar.Left + bar.Width);
  SetLeft(s, Ctl::rtbCode, s[Ctl::rtbCodePath].Left);
  double w = s.ScaleWidth - s[Ctl::rtbCode].Left - PX(s, 6);
  if (w > 0) SetWidth(s, Ctl::rtbCode, w);
  TreeColumnAfterSplitX(s, true);
}

void SplitX_Layout_Chart(LayoutState& s) {
  const Rect& bar = s[Ctl::picSplitX];
  SetLeft(s, Ctl::picChart, bar.Left + bar.Width);
  double w = s.ScaleWidth - s[Ctl::picChart].Left - PX(s, 6);
  if (w > 0) SetWidth(s, Ctl::picChart, w);
  // The combo follows the chart's left edge.
  SetLeft(s, Ctl::comboChart, s[Ctl::picChart].Left);
  TreeColumnAfterSplitX(s, false);
}

void SplitX_Layout_Graph(LayoutState& s) {
  const Rect& bar = s[Ctl::picSplitX];
  Rect& view = s[Ctl::picGraph];
  const double M = RoundEven(PX(s, 13));
  // The values are rounded half to even, and a width that is not positive becomes 0.
  const double L = RoundEven(bar.Left + bar.Width);
  double W = RoundEven(s.ScaleWidth - bar.Left - bar.Width - M - s[Ctl::scrollGraphV].Width);
  if (!(W > 0)) W = 0;
  MoveTo(s, Ctl::picGraph, L, view.Top, W, view.Height);
  SetLeft(s, Ctl::scrollGraphH, view.Left);
  SetWidth(s, Ctl::scrollGraphH, view.Width);
  SetLeft(s, Ctl::CoolBarEdit, view.Left);
  // The edit band sits directly above the viewport.
  SetTop(s, Ctl::CoolBarEdit, view.Top - s[Ctl::CoolBarEdit].Height);
  TreeColumnAfterSplitX(s, false);
}

void SplitX_Layout(LayoutState& s) {
  if (s.ContentKind == kCode)
    SplitX_Layout_Code(s);
  else if (s.ContentKind == kGraph)
    SplitX_Layout_Graph(s);
  else if (s.ContentKind == kChart)
    SplitX_Layout_Chart(s);
}

// ---------------------------------------------------------------------------
// Splitters

namespace {
void BarMouseDown(LayoutState& s, BarState& bar, bool& dragFlag, int& raise, int button, double x,
                  double y) {
  // A hidden bar, or any button other than the left one, starts no drag. Otherwise the start point
  // is kept rounded, the offsets are reset, the bar darkens to the button shadow colour and one
  // raise is counted.
  if (bar.Tag == kHide || button != 1) return;
  s.DragStartX = static_cast<long>(RoundEven(x));
  s.DragStartY = static_cast<long>(RoundEven(y));
  s.DragOffsetX = 0;
  s.DragOffsetY = 0;
  dragFlag = true;
  bar.BackColor = kColorButtonShadow;
  ++raise;
}
}  // namespace

void picSplitX_MouseDown(LayoutState& s, int button, int, double x, double y) {
  BarMouseDown(s, s.SplitX, s.DragSplitX, s.Pending.RaiseSplitX, button, x, y);
}

void picSplitY_MouseDown(LayoutState& s, int button, int, double x, double y) {
  BarMouseDown(s, s.SplitY, s.DragSplitY, s.Pending.RaiseSplitY, button, x, y);
}

void picSplitX_MouseMove(LayoutState& s, int button, int, double x, double) {
  if (s.SplitX.Tag == kHide || button != 1) return;
  // dx is the whole offset since the press: the pointer's distance from the start plus the last
  // accepted offset. A start at 5, a pointer at 65 and an offset of 0 give 60.
  const long dx = static_cast<long>(RoundEven(x - s.DragStartX + s.DragOffsetX));
  // The move is refused unless the tree stays wider than 2300 twips and the content stays wider
  // than 400. The bar then stays where it is.
  if (!(s[Ctl::BaumProjekt].Width + dx > 2300)) return;
  if (!ContentAllowsDrag(s, dx)) return;
  s.DragOffsetX = dx;
  SetLeft(s, Ctl::picSplitX, s[Ctl::picSplitX].Left + (x - s.DragStartX));
}

void picSplitX_MouseUp(LayoutState& s, int button, int, double, double) {
  if (s.SplitX.Tag == kHide || button != 1) return;
  if (s.DragSplitX) {
    // On release, the accumulated offset is applied and the bar's new place is stored for the
    // current mode.
    ApplySplitX(s, s.DragOffsetX);
    s.DragSplitX = false;
    if (InContent(s))
      s.SplitX_Content = s[Ctl::picSplitX].Left;
    else if (InCalls(s))
      s.SplitX_Calls = s[Ctl::picSplitX].Left;
  }
  s.SplitX.BackColor = kColorButtonFace;
  CenterToolbarPrTrw(s);
}

void ApplySplitX(LayoutState& s, long dx) {
  Rect& tree = s[Ctl::BaumProjekt];
  Rect& bar = s[Ctl::picSplitX];
  // A tree column of 93 pixels or less is refused: the bar goes back to its
  // place before the drag, as for a content that would become too narrow.
  if (!(tree.Width + dx > PX(s, 93))) {
    SetLeft(s, Ctl::picSplitX, bar.Left - dx);
    return;
  }

  const std::string& kind = s.ContentKind;
  // The content must stay wider than 26 pixels. At 15 twips per pixel, a code view 1000 twips wide
  // accepts dx values up to 609.
  const double least = PX(s, 26);
  if (kind == kCode) {
    Rect& code = s[Ctl::rtbCode];
    if (!(code.Width - dx > least)) {
      SetLeft(s, Ctl::picSplitX, bar.Left - dx);
      return;
    }
    SetLeft(s, Ctl::rtbCode, code.Left + dx);
    SetWidth(s, Ctl::rtbCode, code.Width - dx);
  } else if (kind == kGraph) {
    Rect& view = s[Ctl::picGraph];
    if (!(view.Width - dx > least)) {
      SetLeft(s, Ctl::picSplitX, bar.Left - dx);
      return;
    }
    MoveTo(s, Ctl::picGraph, view.Left + dx, view.Top, view.Width - dx, view.Height);
    SetLeft(s, Ctl::CoolBarEdit, view.Left);
    SetLeft(s, Ctl::scrollGraphH, view.Left);
    SetWidth(s, Ctl::scrollGraphH, view.Width);
  } else if (kind == kChart) {
    Rect& chart = s[Ctl::picChart];
    if (!(chart.Width - dx > least)) {
      SetLeft(s, Ctl::picSplitX, bar.Left - dx);
      return;
    }
    SetLeft(s, Ctl::picChart, chart.Left + dx);
    SetWidth(s, Ctl::picChart, chart.Width - dx);
  }

  // The tree grows by dx after the content, and the controls tied to its column follow. The grid's
  // second column is the grid width minus column 0 and 7 pixels, kept only when it is not
  // negative.
  SetWidth(s, Ctl::BaumProjekt, tree.Width + dx);
  SetLeft(s, Ctl::cmdNext, s[Ctl::cmdNext].Left + dx);
  SetLeft(s, Ctl::labCalls, s[Ctl::labCalls].Left + dx);
  Rect& grid = s[Ctl::MSFlexGrid1];
  SetLeft(s, Ctl::MSFlexGrid1, tree.Left);
  SetWidth(s, Ctl::MSFlexGrid1, tree.Width);
  const double col1 = RoundEven(grid.Width - s.GridColWidth0 - PX(s, 7));
  if (col1 >= 0) s.GridColWidth1 = col1;
  SetLeft(s, Ctl::comboChart, s[Ctl::comboChart].Left + dx);
  Rect& path = s[Ctl::rtbCodePath];
  SetLeft(s, Ctl::rtbCodePath, path.Left + dx);
  if (path.Width - dx > 0) SetWidth(s, Ctl::rtbCodePath, path.Width - dx);
  SetLeft(s, Ctl::labEigenschaften, tree.Left);
  SetWidth(s, Ctl::labEigenschaften, tree.Width);
  SetWidth(s, Ctl::picSplitY, tree.Width);
  // The toggle is centred again in the resized horizontal bar.
  SetLeft(s, Ctl::cmdSplitY, (s[Ctl::picSplitY].Width - s[Ctl::cmdSplitY].Width) / 2);
  SetWidth(s, Ctl::CoolBarCalls, s[Ctl::BaumCalls].Width);
}

void picSplitY_MouseMove(LayoutState& s, int button, int, double, double y) {
  if (s.SplitY.Tag == kHide || button != 1) return;
  // As with the vertical bar, dy accumulates. A move that would leave the tree 500 twips tall or
  // less is refused.
  const long dy = static_cast<long>(RoundEven(y - s.DragStartY + s.DragOffsetY));
  if (!(s[Ctl::BaumProjekt].Height + dy > 500)) return;
  s.DragOffsetY = dy;
  SetTop(s, Ctl::picSplitY, s[Ctl::picSplitY].Top + (y - s.DragStartY));
}

void picSplitY_MouseUp(LayoutState& s, int button, int, double, double) {
  if (s.SplitY.Tag == kHide || button != 1) return;
  // On release, the panes above the bar are laid out again and the bar's top is stored for the
  // mode. The content pane is then placed again without touching visibility.
  if (s.DragSplitY) {
    if (InContent(s)) {
      Resize_Content_An_SplitY(s);
      s.SplitY_Content = s[Ctl::picSplitY].Top;
    } else if (InCalls(s)) {
      Resize_Calls_An_SplitY(s);
      s.SplitY_Calls = s[Ctl::picSplitY].Top;
    }
    ContentLayoutOnly(s);
    s.DragSplitY = false;
  }
  // The colour goes back to button face on any left release, whether or not a drag happened.
  s.SplitY.BackColor = kColorButtonFace;
}

void Resize_Content_An_SplitY(LayoutState& s) {
  if (!InContent(s)) return;
  const Rect& bar = s[Ctl::picSplitY];
  const Rect& tree = s[Ctl::BaumProjekt];
  const Rect& caption = s[Ctl::labEigenschaften];
  const Rect& grid = s[Ctl::MSFlexGrid1];
  const double m = RoundEven(PX(s, 6));
  // The tree ends at the bar. The caption goes under the bar, or to the client bottom when the
  // lower part is hidden, and the grid fills from the caption down to 6 pixels above the status
  // bar.
  if (bar.Top - tree.Top > 0) SetHeight(s, Ctl::BaumProjekt, bar.Top - tree.Top);
  SetTop(s, Ctl::labEigenschaften, RoundEven(LowerHidden(s) ? s.ScaleHeight : bar.Top + bar.Height));
  SetTop(s, Ctl::MSFlexGrid1, caption.Top + caption.Height);
  if (s[Ctl::StatusBar1].Top - grid.Top - m > 0)
    SetHeight(s, Ctl::MSFlexGrid1, s[Ctl::StatusBar1].Top - grid.Top - m);
  CaptionWithItsGrid(s);
}

void Resize_Calls_An_SplitY(LayoutState& s) {
  if (!InCalls(s)) return;
  const Rect& bar = s[Ctl::picSplitY];
  const Rect& tree = s[Ctl::BaumProjekt];
  const Rect& callees = s[Ctl::BaumCalls];
  // The project tree ends at the bar. The callee tree is stretched to the same bottom, and the
  // caller tree copies its height.
  if (bar.Top - tree.Top > 0) SetHeight(s, Ctl::BaumProjekt, bar.Top - tree.Top);
  if (tree.Top + tree.Height - callees.Top > 0)
    SetHeight(s, Ctl::BaumCalls, tree.Top + tree.Height - callees.Top);
  SetHeight(s, Ctl::BaumCalledBy, callees.Height);
}

void cmdSplitX_Click(LayoutState& s) {
  if (s.SplitX.Tag == kHide) {
    // Show the tree column: the bar returns to its stored place.
    SetLeft(s, Ctl::picSplitX, s.SplitX_Content);
    SplitX_Layout(s);
    s.SplitX.Tag = kShow;
    s.SplitX.MousePointer = kPointerSizeWE;
    s.SplitX.ButtonImage = "SplitXHide";
  } else {
    // Hide it: the bar's place is the column's width in split mode
    // "Content"; in "Calls" the bar stands at that mode's own value, which
    // must not replace the column width kept for "Content".
    if (!InCalls(s)) s.SplitX_Content = s[Ctl::picSplitX].Left;
    SetLeft(s, Ctl::picSplitX, 0);
    SplitX_Layout(s);
    s.SplitX.Tag = kHide;
    s.SplitX.MousePointer = kPointerDefault;
    s.SplitX.ButtonImage = "SplitXShow";
  }
  // The resulting state is stored for the current mode only, so Content and Calls each keep their
  // own.
  const bool hidden = s.SplitX.Tag == kHide;
  if (InContent(s))
    s.SplitX_Content_Hide = hidden;
  else if (InCalls(s))
    s.SplitX_Calls_Hide = hidden;
  // A refresh is counted only for a visible bar.
  if (s[Ctl::picSplitX].Visible) ++s.Pending.RefreshSplitX;
  CenterToolbarPrTrw(s);
}

void cmdSplitY_Click(LayoutState& s) {
  // kept points at the current mode's stored bar top. Outside the two modes it is null, and
  // nothing is read or stored.
  double* kept = InContent(s) ? &s.SplitY_Content : InCalls(s) ? &s.SplitY_Calls : nullptr;
  if (s.SplitY.Tag == kHide) {
    // In both branches the Tag changes before the re-layout, so LowerHidden already reports the
    // new state to the layout passes.
    s.SplitY.Tag = kShow;
    // Showing puts the bar back at the stored top before the panes above it are laid out again.
    if (kept) SetTop(s, Ctl::picSplitY, *kept);
    RelayoutAboveSplitY(s);
    s.SplitY.ButtonImage = "SplitYHide";
    s.SplitY.MousePointer = kPointerSizeNS;
  } else {
    // Hiding first stores the current top, then parks the bar on the status bar. Example: client
    // 9000, status bar 330 and bar 180 give a top of 8490.
    if (kept) *kept = s[Ctl::picSplitY].Top;
    SetTop(s, Ctl::picSplitY,
           s.ScaleHeight - s[Ctl::StatusBar1].Height - s[Ctl::picSplitY].Height);
    s.SplitY.Tag = kHide;
    RelayoutAboveSplitY(s);
    s.SplitY.MousePointer = kPointerDefault;
    s.SplitY.ButtonImage = "SplitYShow";
  }
  // The content pane is laid out and shown again to fit its new room.
  ContentStep(s);
  const bool hidden = s.SplitY.Tag == kHide;
  if (InContent(s))
    s.SplitY_Content_Hide = hidden;
  else if (InCalls(s))
    s.SplitY_Calls_Hide = hidden;
  if (s[Ctl::picSplitY].Visible) ++s.Pending.RefreshSplitY;
}

void CenterToolbarPrTrw(LayoutState& s) {
  const Rect& prev = s[Ctl::cmdPrevious];
  const Rect& bar = s[Ctl::ToolbarPrTrw];
  // The toolbar's bottom sits 2 pixels above the history buttons' bottom, and it is centred in the
  // gap between them. Example: a cmdPrevious right edge of 500, a cmdNext left of 2000 and a
  // toolbar 1440 wide give a left of 530.
  SetTop(s, Ctl::ToolbarPrTrw, prev.Top + prev.Height - bar.Height - PY(s, 2));
  const double r = RoundEven(prev.Left + prev.Width);
  SetLeft(s, Ctl::ToolbarPrTrw, r + (s[Ctl::cmdNext].Left - r - bar.Width) / 2);
}

}  // namespace layout
