#pragma once
// ctlGraphObj: one box of the call graph. It shows one code object: a
// 16 x 16 symbol picture, under it the caption of the object's module (or
// library) and under that the object's own name. The box knows nothing of
// code objects: it carries its key (the object's lower-case code path),
// lays its parts out so that it is exactly as large as its content
// (AlignObjects), has a selected and an unselected look, and turns pointer
// positions over its parts into box coordinates.
//
// Geometry is in twips (single precision). The parts are in the box's own
// coordinates (origin at its top-left corner); the placement handle (Left,
// Top, Width, Height, Visible, Tag, Index) is in canvas coordinates.
//
// Boxes are created, owned and destroyed by the GraphModel (graph_model.h);
// every change of a box's placement or look is told to its model, which
// keeps its hit-test index and its observer (the canvas on screen) up to
// date. Callers never delete a box.
#include <string>

class GraphModel;

// A part of a box, in the box's own twips.
struct GraphBoxPart {
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
  bool Visible = true;
  float Right() const { return Left + Width; }
  float Bottom() const { return Top + Height; }
};

// The parts that raise pointer events (the frame raises none; Box is the
// box's own area beside its parts).
enum class BoxPart { Box, imgSymbol, labModul, labName };

// The two captions, each with its own font (the module caption in Arial
// 6.75 pt, the name caption in the same bold and underlined).
enum class BoxCaption { Modul, Name };

// Measures captions for the labels' auto-size, in twips.
class CaptionMetrics {
 public:
  virtual ~CaptionMetrics() = default;
  // The width of the caption's text; 0 for an empty caption.
  virtual float TextWidth(const std::string& text, BoxCaption which) const = 0;
  // The height of one line of the caption's font.
  virtual float LineHeight(BoxCaption which) const = 0;
};

// Headless metrics: a fixed width per character, one line 180 twips high.
class FixedCaptionMetrics final : public CaptionMetrics {
 public:
  explicit FixedCaptionMetrics(float perChar = 60, float line = 180) : perChar_(perChar), line_(line) {}
  float TextWidth(const std::string& text, BoxCaption) const override {
    return perChar_ * static_cast<float>(text.size());
  }
  float LineHeight(BoxCaption) const override { return line_; }

 private:
  float perChar_;
  float line_;
};

// Colours of the box's look, packed 0x00BBGGRR.
namespace boxcolor {
inline constexpr long FrameFill = 0xC0FFFF;  // RGB(255, 255, 192), light yellow
inline constexpr long LabelBack = 0xFFFFFF;  // white
inline constexpr long NameSelected = 0xFF0000;  // RGB(0, 0, 255), blue
inline constexpr long NameUnselected = 0x000000;
inline constexpr long ModulText = 0x808080;  // the platform's grey text
}  // namespace boxcolor

// How the box is to be drawn in its present state.
struct BoxLook {
  bool FrameVisible = false;  // the light-yellow frame with a dotted outline over the whole box
  bool BoxOpaque = false;     // the box's own background (else the canvas shows through)
  bool LabelsOpaque = true;   // the captions on white (else on the frame)
  long NameColor = boxcolor::NameUnselected;
  long ModulColor = boxcolor::ModulText;
};

// A pointer event as the box raises it: box coordinates in twips.
struct BoxMouseEvent {
  int Button = 0;  // 1 left, 2 right (the platform's mask, passed on)
  int Shift = 0;   // 1 Shift, 2 Ctrl, 4 Alt
  float X = 0;
  float Y = 0;
};

class ctlGraphObj {
 public:
  ctlGraphObj(GraphModel* owner, long index);
  ctlGraphObj(const ctlGraphObj&) = delete;
  ctlGraphObj& operator=(const ctlGraphObj&) = delete;

  // ------------------------------------------------------------ the key --
  const std::string& CodePath() const { return codePath_; }
  void SetCodePath(const std::string& key) { codePath_ = key; }

  // ---------------------------------------------------------- the parts --
  // imgSymbol (myImage), labModul (MyModul), labName (MyName), shpRahmen
  // (myShape), in the order of the box's parts.
  const GraphBoxPart& Part(BoxPart part) const;
  const GraphBoxPart& imgSymbol() const { return img_; }
  const GraphBoxPart& labModul() const { return modul_; }
  const GraphBoxPart& labName() const { return name_; }
  const GraphBoxPart& shpRahmen() const { return frame_; }
  // The symbol part's size; the picture is stretched to it.
  void SetSymbolSize(float width, float height);

  const std::string& ModulCaption() const { return modulCaption_; }
  const std::string& NameCaption() const { return nameCaption_; }
  void SetModulCaption(const std::string& text);
  void SetNameCaption(const std::string& text);
  // The image key of the symbol picture ("procedure", ...); "" while the
  // box shows the design picture.
  const std::string& PictureKey() const { return pictureKey_; }
  void SetPictureKey(const std::string& key);

  // Lays the parts out: the box as wide as its widest part and as tall as
  // the picture and the two captions stacked, each part centred.
  void AlignObjects(const CaptionMetrics& metrics);

  // ------------------------------------------------------------- the look --
  bool Selected() const { return selected_; }
  void SetSelected(bool selected);
  BoxLook Look() const;

  // ----------------------------------------------------- pointer events --
  // The part under a point of the box (box coordinates); Box where no part
  // lies (a press there counts as the box's).
  BoxPart PartAt(float x, float y) const;
  // A press, move or release over a part at (x, y) in the part's own
  // coordinates (box coordinates for BoxPart::Box), turned into the box's
  // event. A press stores its box coordinates in MouseDownX / MouseDownY
  // before the event is raised.
  BoxMouseEvent MouseDown(BoxPart part, int button, int shift, float x, float y);
  BoxMouseEvent MouseMove(BoxPart part, int button, int shift, float x, float y) const;
  BoxMouseEvent MouseUp(BoxPart part, int button, int shift, float x, float y) const;
  float MouseDownX() const { return mouseDownX_; }
  float MouseDownY() const { return mouseDownY_; }

  // ------------------------------------- the placement handle (myExtender) --
  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  bool Visible() const { return visible_; }
  const std::string& Tag() const { return tag_; }
  long Index() const { return index_; }
  void Move(float left, float top);
  void Move(float left, float top, float width, float height);
  void SetLeft(float left) { Move(left, top_); }
  void SetTop(float top) { Move(left_, top); }
  void SetVisible(bool visible);
  void SetTag(const std::string& tag) { tag_ = tag; }

  // The model that owns the box (null once it has let go of it).
  GraphModel* Owner() const { return owner_; }
  void Detach() { owner_ = nullptr; }

  // What changed, as told to the model.
  enum Change : unsigned { Geometry = 1, Appearance = 2, Content = 4 };

 private:
  friend class GraphModel;  // attaches a box once it is complete
  void Changed(unsigned what);
  BoxMouseEvent ToBox(BoxPart part, int button, int shift, float x, float y) const;

  GraphModel* owner_;
  long index_;
  std::string codePath_;
  std::string tag_;
  GraphBoxPart img_{0, 0, 240, 240, true};
  GraphBoxPart modul_{0, 240, 0, 0, true};
  GraphBoxPart name_{0, 240, 0, 0, true};
  GraphBoxPart frame_{0, 0, 0, 0, false};
  std::string modulCaption_ = "Modul";
  std::string nameCaption_ = "Name";
  std::string pictureKey_;
  bool selected_ = false;
  float mouseDownX_ = 0;
  float mouseDownY_ = 0;
  // The design template's placement (element 0): left 120, top 120,
  // width 615, height 975.
  float left_ = 120;
  float top_ = 120;
  float width_ = 615;
  float height_ = 975;
  bool visible_ = false;
};
