#pragma once
// The main window's pane layout as a plain model.
//
// Every control of the main window that the layout places is one rectangle
// in twips (Left, Top, Width, Height) plus its Visible flag; a control inside
// a container (the toggle buttons in their bars, the toolbars in their bands,
// the chart inside its container) is kept in its container's coordinates.
// The layout operations below read and write only this state: no widget, no
// window system, no yield. A window copies the computed rectangles onto its
// widgets in one pass afterwards (see PaneHost).
//
// Units: twips. A constant of n pixels is n * TwipsPerPixelX for horizontal
// distances and n * TwipsPerPixelY for vertical ones (15 at 96 dpi).
// "Rounded" rounds to whole twips, halves to the even neighbour.
//
// The operations keep the names the rest of the program uses for them
// (Split_For_Content, Resize_Content, Content_Code, picSplitX_MouseMove, ...)
// so that the main window's handlers map onto them one to one.
#include <array>
#include <cstdint>
#include <string>

namespace layout {

// The controls of the main window that the layout reads or writes.
enum class Ctl : int {
  // frame of the window
  CoolBar1,       // toolbar band at the top
  Toolbar1,       // main toolbar, inside CoolBar1
  StatusBar1,     // status bar at the bottom
  imgSymbol,      // start picture while no project is open
  // tree column ("Content") / middle tree ("Calls")
  BaumProjekt,
  cmdPrevious,
  cmdNext,
  ToolbarPrTrw,
  labProject,
  labEigenschaften,
  MSFlexGrid1,
  // splitters
  picSplitX,      // vertical bar
  cmdSplitX,      // its toggle, inside picSplitX
  picSplitY,      // horizontal bar
  cmdSplitY,      // its toggle, inside picSplitY
  // path line
  rtbCodePath,
  picCodePathLine,
  DarkLine,       // inside picCodePathLine
  // dependency trees ("Calls")
  CoolBarCalledBy,
  ToolbarCalledBy,  // inside CoolBarCalledBy
  BaumCalledBy,
  labCalledBy,
  CoolBarCalls,
  ToolbarCalls,     // inside CoolBarCalls
  BaumCalls,
  labCalls,
  // content pane: code view
  rtbCode,
  // content pane: call graph
  picGraph,
  picGraphDraw,   // inside picGraph
  scrollGraphH,
  scrollGraphV,
  cmdNoZoom,
  CoolBarEdit,
  // content pane: chart
  picChart,
  MSChart1,       // inside picChart
  HScroll1,       // inside picChart
  comboChart,
  cmdZoomPlus,
  // library tree (hidden in both split modes)
  BaumDLL,
  labDLLName,
  Count
};
inline constexpr int kCtlCount = static_cast<int>(Ctl::Count);

// The control's name ("BaumProjekt").
const char* CtlName(Ctl c);
// The container whose coordinates the control lives in; Ctl::Count for the
// window itself.
Ctl ContainerOf(Ctl c);

struct Rect {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
  bool Visible = true;
  double Right() const { return Left + Width; }
  double Bottom() const { return Top + Height; }
};

// Values of the split modes and content kinds.
inline constexpr const char* kContent = "Content";
inline constexpr const char* kCalls = "Calls";
inline constexpr const char* kCode = "Code";
inline constexpr const char* kGraph = "Graph";
inline constexpr const char* kChart = "Chart";
inline constexpr const char* kHide = "Hide";
inline constexpr const char* kShow = "Show";

// System colours of the bars: button face at rest, button shadow while
// dragged (the classic packed system-colour values).
inline constexpr std::uint32_t kColorButtonFace = 0x8000000F;
inline constexpr std::uint32_t kColorButtonShadow = 0x80000010;

// Mouse pointers of the bars.
inline constexpr int kPointerDefault = 0;
inline constexpr int kPointerSizeNS = 7;
inline constexpr int kPointerSizeWE = 9;

// One splitter bar's own look and its toggle.
struct BarState {
  std::string Tag;                           // toggle state: "Hide" = hidden
  std::string ButtonImage;                   // "SplitXHide", "SplitXShow", ...
  int MousePointer = kPointerDefault;
  std::uint32_t BackColor = kColorButtonFace;
  std::string Text;                          // the bar's position as text
};

// Things the layout asks its window to do once the rectangles are applied.
// None of them moves or sizes a control, so doing them after the pass is the
// same as doing them in the middle of it.
struct Requests {
  int CodePath = 0;            // write the path line's text again
  int GraphScrollSteps = 0;    // recompute the graph scroll bars' steps
  int RefreshSplitX = 0;       // repaint the vertical bar after its toggle
  int RefreshSplitY = 0;       // repaint the horizontal bar after its toggle
  int RaiseSplitX = 0;         // bring the vertical bar to the front
  int RaiseSplitY = 0;         // bring the horizontal bar to the front
};

struct LayoutState {
  // Screen units (injected): twips per pixel, 15 at 96 dpi.
  double TwipsPerPixelX = 15;
  double TwipsPerPixelY = 15;

  // The window: inner (client) size and outer size, twips; minimised state.
  double ScaleWidth = 0;
  double ScaleHeight = 0;
  double Width = 0;            // outer width (status panel, start picture)
  double Height = 0;           // outer height (start picture)
  bool Minimized = false;

  // Mirrors of the program's globals that the layout reads and writes:
  // gSplitMode, gContentKind, and whether gProjekt is set.
  std::string SplitMode = kContent;
  std::string ContentKind = kCode;
  bool ProjectOpen = false;

  // Splitter positions and hide flags kept per split mode (settings file).
  double SplitX_Content = 0;
  double SplitY_Content = 0;
  double SplitX_Calls = 0;
  double SplitY_Calls = 0;
  bool SplitX_Content_Hide = false;
  bool SplitY_Content_Hide = false;
  bool SplitX_Calls_Hide = false;
  bool SplitY_Calls_Hide = false;

  // Gaps between the tree column and the content (10 pixels each).
  long SplitGapX = 0;
  long SplitGapY = 0;

  // Drag state, shared by both bars.
  long DragStartX = 0;
  long DragStartY = 0;
  long DragOffsetX = 0;
  long DragOffsetY = 0;
  bool DragSplitX = false;
  bool DragSplitY = false;

  // The two bars (picSplitX with cmdSplitX, picSplitY with cmdSplitY).
  BarState SplitX;
  BarState SplitY;

  // Column widths of the properties grid, and the status bar's panel 1.
  double GridColWidth0 = 0;
  double GridColWidth1 = 0;
  double StatusPanel1Width = 0;

  // How deep the content layout is inside its own push of the horizontal
  // bar (0 outside); the push re-enters the layout one level at most.
  int PushDepth = 0;

  Requests Pending;

  std::array<Rect, kCtlCount> Controls{};
  Rect& operator[](Ctl c) { return Controls[static_cast<int>(c)]; }
  const Rect& operator[](Ctl c) const { return Controls[static_cast<int>(c)]; }
};

// Rounds to a whole number, halves to the even neighbour.
double RoundEven(double x);

// A state with the design sizes of the fixed-size controls (toolbars, path
// line, buttons, scroll bars, labels) for the given screen units, the
// splitters at their first-start values (200 and 333 pixels in "Content",
// 173 pixels and two thirds of the inner height in "Calls") and the window
// at the given inner size (its outer size the same).
LayoutState MakeLayoutState(double twipsPerPixelX, double twipsPerPixelY,
                            double scaleWidth, double scaleHeight);

// Docks the toolbar band at the top and the status bar at the bottom of the
// inner area, each as wide as the window.
void DockBands(LayoutState& s);

// The layout steps of the window's load: the gaps, the bars' first sizes and
// positions, a hidden lower part when it was saved hidden, the project
// tree's first geometry and the graph canvas centred in its viewport.
void Form_Load_Layout(LayoutState& s);

// ---------------------------------------------------------------------------
// Split modes and resize

void Split_For_Content(LayoutState& s);
void Split_For_Calls(LayoutState& s);
void Form_Resize(LayoutState& s);
// The content step: the layout and then the visibility of the kind on screen.
void ContentStep(LayoutState& s);
// The pane layout after a project has been opened: the current split mode's
// geometry and visibility, then the content pane (an unknown split mode
// becomes "Content", an unknown kind "Code").
void LayoutAfterOpen(LayoutState& s);

// ---------------------------------------------------------------------------
// Split mode "Content"

// Both show the properties caption only while the lower part of the tree
// column is shown: hidden, the grid moves below the window and the
// caption's place would be the status bar's strip.
void Resize_Content(LayoutState& s);
void Resize_Content_Visible(LayoutState& s);

// ---------------------------------------------------------------------------
// Split mode "Calls"

void Resize_Calls(LayoutState& s);
void Resize_Calls_Visible(LayoutState& s);
void Resize_Dependencies_ReallyMayBe(LayoutState& s);
void MoveCalledBy(LayoutState& s, double left, double top, double width, double height);
void MoveCalls(LayoutState& s, double left, double top, double width, double height);

// ---------------------------------------------------------------------------
// Content pane

void Content_Code(LayoutState& s);
void Content_Code_Visible(LayoutState& s);
void Content_Chart(LayoutState& s);
void Content_Chart_Visible(LayoutState& s);
void Content_Graph(LayoutState& s);
void Content_Graph_Visible(LayoutState& s);
// The chart container's own resize handling: the chart and its scroll bar.
void picChart_Resize(LayoutState& s);
// The graph viewport's own resize handling, as far as the layout goes: the
// canvas keeps covering the viewport (its right and bottom edges never lie
// inside it). The scroll bars' values follow in the graph's own handler.
void picGraph_Resize(LayoutState& s);

// ---------------------------------------------------------------------------
// Content with the tree column hidden

void SplitX_Layout_Code(LayoutState& s);
void SplitX_Layout_Chart(LayoutState& s);
void SplitX_Layout_Graph(LayoutState& s);
// The one of the three for the kind on screen (none for another kind).
void SplitX_Layout(LayoutState& s);

// ---------------------------------------------------------------------------
// Splitters. Mouse positions are twips in the bar's own coordinates; button
// 1 is the left button alone.

void picSplitX_MouseDown(LayoutState& s, int button, int shift, double x, double y);
void picSplitX_MouseMove(LayoutState& s, int button, int shift, double x, double y);
void picSplitX_MouseUp(LayoutState& s, int button, int shift, double x, double y);
void picSplitY_MouseDown(LayoutState& s, int button, int shift, double x, double y);
void picSplitY_MouseMove(LayoutState& s, int button, int shift, double x, double y);
void picSplitY_MouseUp(LayoutState& s, int button, int shift, double x, double y);
void cmdSplitX_Click(LayoutState& s);
void cmdSplitY_Click(LayoutState& s);
void ApplySplitX(LayoutState& s, long dx);
void Resize_Content_An_SplitY(LayoutState& s);
void Resize_Calls_An_SplitY(LayoutState& s);
// Centres the project-tree toolbar between the two history buttons.
void CenterToolbarPrTrw(LayoutState& s);

// ---------------------------------------------------------------------------
// Property writes with the classic side effects: a size below 0 is refused
// (the control keeps its size); a new width of picSplitX or height of
// picSplitY resizes its toggle, a new size of picChart or picGraph runs that
// container's own resize handling.

void SetLeft(LayoutState& s, Ctl c, double v);
void SetTop(LayoutState& s, Ctl c, double v);
void SetWidth(LayoutState& s, Ctl c, double v);
void SetHeight(LayoutState& s, Ctl c, double v);
void MoveTo(LayoutState& s, Ctl c, double left, double top, double width, double height);
void SetVisible(LayoutState& s, Ctl c, bool visible);

}  // namespace layout
