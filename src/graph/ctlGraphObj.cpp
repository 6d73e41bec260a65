/*
 * Implements one graph box: each setter stores its value and, only when the value really changes,
 * reports the kind of change (Geometry, Appearance, Content) to the owning model through Changed.
 * A box whose owner is null reports nothing. AlignObjects sizes the two labels from the caption
 * metrics, stacks and centres the picture and the captions, and stretches the frame over them.
 * Pointer positions over a part are shifted by that part's offset into box coordinates.
 */
#include "graph/ctlGraphObj.h"

#include <utility>

#include "graph/graph_model.h"

ctlGraphObj::ctlGraphObj(GraphModel* owner, long index) : owner_(owner), index_(index) {}

const GraphBoxPart& ctlGraphObj::Part(BoxPart part) const {
  switch (part) {
    case BoxPart::imgSymbol: return img_;
    case BoxPart::labModul: return modul_;
    case BoxPart::labName: return name_;
    case BoxPart::Box: break;
  }
  // BoxPart::Box and any value outside the switch return the frame.
  return frame_;
}

// A detached box still changes its own state; only the report is dropped.
void ctlGraphObj::Changed(unsigned what) {
  if (owner_) owner_->BoxChanged(*this, what);
}

void ctlGraphObj::SetSymbolSize(float width, float height) {
  if (img_.Width == width && img_.Height == height) return;
  img_.Width = width;
  img_.Height = height;
  Changed(Content);
}

void ctlGraphObj::SetModulCaption(const std::string& text) {
  if (modulCaption_ == text) return;
  modulCaption_ = text;
  Changed(Content);
}

void ctlGraphObj::SetNameCaption(const std::string& text) {
  if (nameCaption_ == text) return;
  nameCaption_ = text;
  Changed(Content);
}

void ctlGraphObj::SetPictureKey(const std::string& key) {
  if (pictureKey_ == key) return;
  pictureKey_ = key;
  Changed(Content);
}

void ctlGraphObj::AlignObjects(const CaptionMetrics& metrics) {
  // Snapshot of every part and of the size, so that the model hears of the layout once, at the
  // end, and only if something moved.
  const GraphBoxPart before[] = {img_, modul_, name_, frame_};
  const float oldWidth = width_, oldHeight = height_;

  // 1. Each label sizes itself to its caption: as wide as the text, one
  // line high.
  name_.Width = metrics.TextWidth(nameCaption_, BoxCaption::Name);
  name_.Height = metrics.LineHeight(BoxCaption::Name);
  modul_.Width = metrics.TextWidth(modulCaption_, BoxCaption::Modul);
  modul_.Height = metrics.LineHeight(BoxCaption::Modul);
  // 2.-3. As wide as the widest part (the frame does not count).
  float w = 0;
  for (const GraphBoxPart* p : {&img_, &modul_, &name_})
    if (p->Width > w) w = p->Width;
  // Writes width_ directly instead of calling Move, so that a resize is folded into the single
  // report at the end.
  width_ = w;
  // 4.-7. Each part centred; the halves stay unrounded.
  name_.Left = 0;
  img_.Left = (w - img_.Width) / 2;
  modul_.Left = (w - modul_.Width) / 2;
  name_.Left = (w - name_.Width) / 2;
  // 8.-9. Stacked: picture, module caption, name caption.
  height_ = name_.Height + img_.Height + modul_.Height;
  img_.Top = 0;
  modul_.Top = img_.Height;
  name_.Top = modul_.Top + modul_.Height;
  // 10. The frame over the whole box.
  frame_.Left = 0;
  frame_.Width = w;
  frame_.Top = 0;
  frame_.Height = height_;

  auto same = [](const GraphBoxPart& a, const GraphBoxPart& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
  };
  const bool partsMoved = !same(before[0], img_) || !same(before[1], modul_) ||
                          !same(before[2], name_) || !same(before[3], frame_);
  const bool resized = oldWidth != width_ || oldHeight != height_;
  // Content is always reported once anything moved; Geometry only when the box's own width or
  // height changed.
  if (partsMoved || resized) Changed((resized ? Geometry : 0u) | Content);
}

void ctlGraphObj::SetSelected(bool selected) {
  const bool changed = selected_ != selected;
  selected_ = selected;
  // The frame's visibility and selected_ are written even when unchanged, but the model hears only
  // of a real change.
  frame_.Visible = selected;
  if (changed) Changed(Appearance);
}

BoxLook ctlGraphObj::Look() const {
  BoxLook look;
  look.FrameVisible = selected_;
  look.BoxOpaque = selected_;
  look.LabelsOpaque = !selected_;
  look.NameColor = selected_ ? boxcolor::NameSelected : boxcolor::NameUnselected;
  look.ModulColor = boxcolor::ModulText;
  return look;
}

BoxPart ctlGraphObj::PartAt(float x, float y) const {
  // The labels and the picture lie above the frame; later parts above
  // earlier ones.
  const std::pair<BoxPart, const GraphBoxPart*> parts[] = {
      {BoxPart::labName, &name_}, {BoxPart::labModul, &modul_}, {BoxPart::imgSymbol, &img_}};
  for (const auto& [part, p] : parts)
    if (p->Visible && x >= p->Left && x < p->Right() && y >= p->Top && y < p->Bottom()) return part;
  return BoxPart::Box;
}

BoxMouseEvent ctlGraphObj::ToBox(BoxPart part, int button, int shift, float x, float y) const {
  BoxMouseEvent e;
  e.Button = button;
  e.Shift = shift;
  if (part == BoxPart::Box) {
    e.X = x;
    e.Y = y;
  } else {
    const GraphBoxPart& p = Part(part);
    // A press at (10, 5) on a name label placed at (30, 420) becomes (40, 425) in box coordinates.
    e.X = p.Left + x;
    e.Y = p.Top + y;
  }
  return e;
}

BoxMouseEvent ctlGraphObj::MouseDown(BoxPart part, int button, int shift, float x, float y) {
  const BoxMouseEvent e = ToBox(part, button, shift, x, y);
  mouseDownX_ = e.X;
  mouseDownY_ = e.Y;
  return e;
}

BoxMouseEvent ctlGraphObj::MouseMove(BoxPart part, int button, int shift, float x, float y) const {
  return ToBox(part, button, shift, x, y);
}

BoxMouseEvent ctlGraphObj::MouseUp(BoxPart part, int button, int shift, float x, float y) const {
  return ToBox(part, button, shift, x, y);
}

// Keeps the present size, so no layout change is implied.
void ctlGraphObj::Move(float left, float top) { Move(left, top, width_, height_); }

void ctlGraphObj::Move(float left, float top, float width, float height) {
  // Repeating the present placement changes nothing and reports nothing.
  if (left_ == left && top_ == top && width_ == width && height_ == height) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed(Geometry);
}

void ctlGraphObj::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Changed(Appearance);
}
