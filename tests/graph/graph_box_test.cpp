// The graph box on its own: the layout of its parts, its selected look and
// the turning of pointer positions over its parts into box coordinates.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "graph/ctlGraphObj.h"

namespace {

// Metrics with a width per caption text, as a test needs them.
class TableMetrics final : public CaptionMetrics {
 public:
  std::map<std::string, float> widths;
  float modulLine = 180;
  float nameLine = 195;
  float TextWidth(const std::string& text, BoxCaption) const override {
    auto it = widths.find(text);
    return it == widths.end() ? 0 : it->second;
  }
  float LineHeight(BoxCaption which) const override { return which == BoxCaption::Modul ? modulLine : nameLine; }
};

struct Layout {
  const char* what;
  std::string modul, name;
  float modulWidth, nameWidth;
  float boxWidth, imgLeft, modulLeft, nameLeft;
};

TEST(GraphBox, AlignObjectsFitsTheBoxToItsWidestPart) {
  const Layout cases[] = {
      {"a name wider than the rest", "Module1", "VeryLongProcedureName", 300, 900, 900, 330, 300, 0},
      {"the module caption widest", "SomeLongModule", "Go", 700, 150, 700, 230, 0, 275},
      {"the picture widest (short captions)", "M", "X", 100, 120, 240, 0, 70, 60},
      {"an empty module caption adds nothing", "", "Library1", 0, 400, 400, 80, 200, 0},
      {"half twips stay", "M", "Abc", 0, 241, 241, 0.5f, 120.5f, 0},
  };
  for (const Layout& c : cases) {
    SCOPED_TRACE(c.what);
    TableMetrics m;
    m.widths[c.modul] = c.modulWidth;
    m.widths[c.name] = c.nameWidth;
    ctlGraphObj box(nullptr, 1);
    box.SetModulCaption(c.modul);
    box.SetNameCaption(c.name);
    box.AlignObjects(m);
    EXPECT_FLOAT_EQ(box.Width(), c.boxWidth);
    EXPECT_FLOAT_EQ(box.imgSymbol().Left, c.imgLeft);
    EXPECT_FLOAT_EQ(box.labModul().Left, c.modulLeft);
    EXPECT_FLOAT_EQ(box.labName().Left, c.nameLeft);
    // Stacked without gaps: picture, module caption, name caption.
    EXPECT_FLOAT_EQ(box.imgSymbol().Top, 0);
    EXPECT_FLOAT_EQ(box.labModul().Top, 240);
    EXPECT_FLOAT_EQ(box.labName().Top, 420);
    EXPECT_FLOAT_EQ(box.Height(), 240 + 180 + 195);
    // The frame covers the whole box.
    EXPECT_FLOAT_EQ(box.shpRahmen().Width, box.Width());
    EXPECT_FLOAT_EQ(box.shpRahmen().Height, box.Height());
  }
}

TEST(GraphBox, AlignObjectsAgainChangesNothingAndKeepsThePlace) {
  TableMetrics m;
  m.widths["Main"] = 400;
  ctlGraphObj box(nullptr, 1);
  box.SetNameCaption("Main");
  box.Move(1500, -300);
  box.AlignObjects(m);
  const float w = box.Width(), h = box.Height(), img = box.imgSymbol().Left;
  box.AlignObjects(m);
  EXPECT_EQ(box.Width(), w);
  EXPECT_EQ(box.Height(), h);
  EXPECT_EQ(box.imgSymbol().Left, img);
  EXPECT_EQ(box.Left(), 1500);
  EXPECT_EQ(box.Top(), -300);
  // A bigger picture part: the box grows around it.
  box.SetSymbolSize(480, 480);
  box.AlignObjects(m);
  EXPECT_FLOAT_EQ(box.Width(), 480);
  EXPECT_FLOAT_EQ(box.labModul().Top, 480);
}

TEST(GraphBox, SelectedAndUnselectedLook) {
  ctlGraphObj box(nullptr, 1);
  const BoxLook plain = box.Look();
  EXPECT_FALSE(plain.FrameVisible);
  EXPECT_FALSE(plain.BoxOpaque);
  EXPECT_TRUE(plain.LabelsOpaque);
  EXPECT_EQ(plain.NameColor, 0x000000);
  box.SetSelected(true);
  box.SetSelected(true);  // again: the same look
  const BoxLook sel = box.Look();
  EXPECT_TRUE(sel.FrameVisible);
  EXPECT_TRUE(box.shpRahmen().Visible);
  EXPECT_TRUE(sel.BoxOpaque);
  EXPECT_FALSE(sel.LabelsOpaque);
  EXPECT_EQ(sel.NameColor, 0xFF0000);  // RGB(0, 0, 255)
  EXPECT_EQ(sel.ModulColor, plain.ModulColor) << "the module caption's colour never changes";
  box.SetSelected(false);
  EXPECT_FALSE(box.Look().FrameVisible);
  EXPECT_FALSE(box.shpRahmen().Visible);
}

TEST(GraphBox, PointerEventsAreRaisedInBoxCoordinates) {
  TableMetrics m;
  m.widths["Module1"] = 300;
  m.widths["VeryLongProcedureName"] = 900;
  ctlGraphObj box(nullptr, 1);
  box.SetModulCaption("Module1");
  box.SetNameCaption("VeryLongProcedureName");
  box.AlignObjects(m);
  ASSERT_FLOAT_EQ(box.imgSymbol().Left, 330);

  // A press on the picture at (10, 20) of its own.
  const BoxMouseEvent down = box.MouseDown(BoxPart::imgSymbol, 1, 2, 10, 20);
  EXPECT_FLOAT_EQ(down.X, 340);
  EXPECT_FLOAT_EQ(down.Y, 20);
  EXPECT_EQ(down.Button, 1);
  EXPECT_EQ(down.Shift, 2);
  EXPECT_FLOAT_EQ(box.MouseDownX(), 340);
  EXPECT_FLOAT_EQ(box.MouseDownY(), 20);
  // A later move over the same part keeps the press position.
  const BoxMouseEvent move = box.MouseMove(BoxPart::imgSymbol, 1, 0, 30, 25);
  EXPECT_FLOAT_EQ(move.X, 360);
  EXPECT_FLOAT_EQ(move.Y, 25);
  EXPECT_FLOAT_EQ(box.MouseDownX(), 340);
  // A press on the name at (0, 0): its left, and 240 + 180 down.
  const BoxMouseEvent name = box.MouseDown(BoxPart::labName, 2, 0, 0, 0);
  EXPECT_FLOAT_EQ(name.X, box.labName().Left);
  EXPECT_FLOAT_EQ(name.Y, 420);
  // A release over the box itself is in box coordinates already.
  const BoxMouseEvent up = box.MouseUp(BoxPart::Box, 1, 0, 5, 7);
  EXPECT_FLOAT_EQ(up.X, 5);
  EXPECT_FLOAT_EQ(up.Y, 7);

  // Which part a box point lies over.
  EXPECT_EQ(box.PartAt(400, 100), BoxPart::imgSymbol);
  EXPECT_EQ(box.PartAt(400, 300), BoxPart::labModul);
  EXPECT_EQ(box.PartAt(10, 500), BoxPart::labName);
  EXPECT_EQ(box.PartAt(10, 100), BoxPart::Box) << "beside the narrower picture";
}

}  // namespace
