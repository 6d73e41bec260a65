/*
 * Keeps the call graph's boxes without a window. GraphObjCreate builds a box under a fresh element
 * number in boxes_, links it to its code object, registers the object under its code path, then
 * sets captions, position, picture and layout before telling the observer. Every change to a box's
 * rectangle goes through File, which updates the hit-test grid and tells the row-walk memo the old
 * and new row spans, so BoxAt and BoxesInside always read current rectangles. Removal clears the
 * key from both collections and the object's GraphObj before or just after the box is destroyed.
 * Failures inside each step are reported through Trap under a trace name, and the following steps
 * still run.
 */
#include "graph/graph_model.h"

#include <algorithm>

#include "core/clsModul.h"
#include "core/errors.h"
#include "model/clsTypeLib.h"

namespace {

// Every picture present: what the headless model assumes.
class AllPictures final : public ImageCatalog {
 public:
  // Answers yes for every key, so ApplyPicture never raises its not-found error here.
  bool HasPicture(const std::string&) const override { return true; }
};

// A function-local static; the model keeps only a pointer to it, so it has to outlive every model,
// which a static does.
const FixedCaptionMetrics& DefaultMetrics() {
  static const FixedCaptionMetrics metrics;
  return metrics;
}

const AllPictures& DefaultImages() {
  static const AllPictures images;
  return images;
}

// The picture list's answer to a key it does not hold.
constexpr long kElementNotFound = 35601;

// The image key of a library's own picture (it has no image key of its own).
constexpr const char* kLibraryPicture = "library";

}  // namespace

// Starts on the headless defaults so metrics_ and images_ are never null; SetMetrics and SetImages
// keep that rule by putting a default back for null.
GraphModel::GraphModel() : metrics_(&DefaultMetrics()), images_(&DefaultImages()) {}

GraphModel::~GraphModel() {
  for (auto& [index, box] : boxes_) box->Detach();
}

void GraphModel::SetMetrics(const CaptionMetrics* metrics) {
  metrics_ = metrics ? metrics : &DefaultMetrics();
}

void GraphModel::SetImages(const ImageCatalog* images) { images_ = images ? images : &DefaultImages(); }

// ---------------------------------------------------------------------------
// Lookups

ctlGraphObj* GraphModel::Box(long index) const {
  // Element numbers are never reused, so the number of an unloaded box answers null rather than
  // some later box.
  auto it = boxes_.find(index);
  return it == boxes_.end() ? nullptr : it->second.get();
}

ctlGraphObj* GraphModel::BoxOf(const std::string& key) const {
  // Goes through the object's GraphObj link, not boxes_, so a key that is not held answers null.
  clsCodeObject* obj = objects_.Find(key);
  return obj ? obj->GraphObj() : nullptr;
}

std::vector<ctlGraphObj*> GraphModel::Boxes() const {
  std::vector<ctlGraphObj*> out;
  out.reserve(static_cast<std::size_t>(objects_.Count()));
  // Walks the box set rather than the hash map boxes_, so the result follows the order the boxes
  // were added in; null objects and objects without a box are skipped.
  objects_.ForEach([&](clsCodeObject* obj) {
    if (obj && obj->GraphObj()) out.push_back(obj->GraphObj());
  });
  return out;
}

// ---------------------------------------------------------------------------
// Adding a box

void GraphModel::ApplyPicture(ctlGraphObj& box, const std::string& key, const char* trace) {
  Trap(trace, [&] {
    // The error raised inside Trap is reported and SetPictureKey is skipped, so the box keeps the
    // picture it already had.
    if (!images_->HasPicture(key)) Raise(kElementNotFound, "Element not found");
    box.SetPictureKey(key);
  });
}

void GraphModel::SetCaptions(ctlGraphObj& box, clsCodeObject* codeObj, const char* trace) {
  // With a trace, each part's failure is reported through Trap; without one, as for BoxSizeFor's
  // probe, a std::exception is swallowed. Either way the name caption is still set after the
  // module caption fails.
  auto step = [trace](auto&& work) {
    if (trace) {
      Trap(trace, work);
      return;
    }
    try {
      work();
    } catch (const std::exception&) {
    }
  };
  // The module caption.
  step([&] {
    const clsCodeObject* lib = codeObj->myLibraryObject();
    // A module shows its library's name, or its own name if it has no library. A library shows
    // nothing. Anything else shows its module's name, else its library's. With neither, it raises
    // and the module caption stays unset.
    switch (codeObj->Kind()) {
      case ObjKind::Modul:
        box.SetModulCaption(lib ? lib->myNameOrg() : codeObj->myNameOrg());
        break;
      case ObjKind::TypeLib:
        box.SetModulCaption("");
        break;
      default: {
        const clsCodeObject* owner = codeObj->Modul();
        if (!owner) owner = lib;
        if (!owner) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
        box.SetModulCaption(owner->myNameOrg());
        break;
      }
    }
  });
  // The name caption.
  step([&] { box.SetNameCaption(codeObj->myNameOrg()); });
}

GraphModel::BoxSize GraphModel::BoxSizeFor(clsCodeObject* codeObj) const {
  if (!codeObj) return {};
  // Captions and layout run on a throwaway box numbered 0. The pre-incremented counter never hands
  // out 0, and the probe is never put in boxes_ or the grid.
  ctlGraphObj probe(nullptr, 0);  // belongs to no graph: tells nobody
  SetCaptions(probe, codeObj, nullptr);
  // If the layout fails, the size is whatever the probe had after its captions.
  try {
    probe.AlignObjects(*metrics_);
  } catch (const std::exception&) {
  }
  return {probe.Width(), probe.Height()};
}

ctlGraphObj* GraphModel::GraphObjCreate(clsCodeObject* codeObj, float x, float y, bool setFocusOnIt) {
  const char* trace = "frmMain.GraphObjCreate";
  // 1.-2.
  if (!codeObj) return nullptr;
  std::string key;
  // Working out the key may raise. The failure is reported and nothing is created.
  if (!Trap(trace, [&] { key = codeObj->CodePath(); })) return nullptr;
  // A held key means the object already has a box. The call answers null and that box is not
  // moved.
  if (objects_.Contains(key)) return nullptr;

  // 3.-5. The box comes first; the object is registered once it exists, so
  // the set never holds an object without a box. The element number only
  // grows and is never used twice.
  const long n = ++counter_;
  // The counter is pre-incremented: after RestartCounter the first box is 1, while after Reset
  // with five boxes made the next is 6.
  auto owned = std::make_unique<ctlGraphObj>(nullptr, n);  // silent until added
  ctlGraphObj* box = owned.get();
  // Hidden while captions, position and picture are set; shown once laid out.
  box->SetVisible(false);
  box->SetTag(key);
  box->SetCodePath(key);
  boxes_.emplace(n, std::move(owned));
  codeObj->SetGraphObj(box);
  // If registering fails, the link and the box are undone, so no object is left pointing at a box
  // outside boxes_.
  if (!Trap(trace, [&] { objects_.Add(key, codeObj); })) {
    codeObj->SetGraphObj(nullptr);
    boxes_.erase(n);
    return nullptr;
  }

  // 6.-7. The captions.
  SetCaptions(*box, codeObj, trace);
  // 8.
  box->Move(x, y);
  // 9. The symbol.
  ApplyPicture(*box, codeObj->Kind() == ObjKind::TypeLib ? std::string(kLibraryPicture)
                                                           : codeObj->GetImageKey(),
               trace);
  // 10.-11.
  Trap(trace, [&] { box->AlignObjects(*metrics_); });
  // The owner is set and the rectangle is filed only here, after AlignObjects has given the final
  // size. The observer then hears of a finished box.
  box->SetVisible(true);
  box->owner_ = this;
  File(n, box);
  if (observer_) observer_->BoxAdded(*box);
  // 12.
  if (setFocusOnIt) SetFocusedBox(box);
  return box;
}

void GraphModel::GraphSymbolsRefresh() {
  const char* trace = "frmMain.GraphSymbolsRefresh";
  // Each box is refreshed on its own: a missing picture or a failed layout is reported and the
  // loop goes on to the next box.
  for (clsCodeObject* obj : objects_.Values()) {
    ctlGraphObj* box = obj ? obj->GraphObj() : nullptr;
    if (!box) continue;
    // A library keeps its own picture; it has no image key.
    const std::string key =
        obj->Kind() == ObjKind::TypeLib ? std::string(kLibraryPicture) : obj->GetImageKey();
    ApplyPicture(*box, key, trace);
    Trap(trace, [&] { box->AlignObjects(*metrics_); });
  }
}

// ---------------------------------------------------------------------------
// Selection

void GraphModel::GraphSelectAll() {
  const char* trace = "frmMain: GraphSelectAll";
  // The selection is rebuilt in box-set order. An object without a box raises inside Trap, is
  // reported and is left out.
  selected_.Clear();
  for (clsCodeObject* obj : objects_.Values()) {
    Trap(trace, [&] {
      if (!obj->GraphObj()) Raise(vberr::ObjectMissing, "Object variable or With block variable not set");
      obj->GraphObj()->SetSelected(true);
      selected_.Add(obj->CodePath(), obj);
    });
  }
}

void GraphModel::GraphObj_SetSelectedAll(bool flag) {
  objects_.ForEach([&](clsCodeObject* obj) {
    if (obj && obj->GraphObj()) obj->GraphObj()->SetSelected(flag);
  });
}

// ---------------------------------------------------------------------------
// Removing boxes

void GraphModel::Unload(ctlGraphObj* box) {
  // File with null takes the box out of the grid and touches its old rows. The focus is dropped if
  // this box held it, and the observer is told while the box still exists. Erasing it from boxes_
  // then destroys it.
  const long n = box->Index();
  File(n, nullptr);
  if (!focusKey_.empty() && focusKey_ == box->Tag()) SetFocusedBox(nullptr);
  if (observer_) observer_->BoxRemoving(*box);
  box->Detach();
  boxes_.erase(n);
}

long GraphModel::DeleteSelectedBoxes() {
  long gone = 0;
  for (clsCodeObject* obj : objects_.Values()) {
    ctlGraphObj* box = obj ? obj->GraphObj() : nullptr;
    // A box counts when it is drawn selected, whether or not its key is in the selection
    // collection; the key comes from its Tag.
    if (!box || !box->Selected()) continue;
    const std::string key = box->Tag();
    // A key missing from one collection is no failure.
    if (objects_.Contains(key)) objects_.Remove(key);
    if (selected_.Contains(key)) selected_.Remove(key);
    Unload(box);
    // Cleared after Unload, so from here on the object never points at the destroyed box.
    obj->SetGraphObj(nullptr);
    ++gone;
  }
  return gone;
}

void GraphModel::RemoveBox(const std::string& codePath) {
  clsCodeObject* obj = objects_.Find(codePath);
  if (!obj) return;
  ctlGraphObj* box = obj->GraphObj();
  objects_.Remove(codePath);
  if (selected_.Contains(codePath)) selected_.Remove(codePath);
  // The key leaves the collections first, so even an object without a box is taken out of the set.
  if (box) Unload(box);
  obj->SetGraphObj(nullptr);
}

void GraphModel::Reset() {
  // The objects still held are alive: a project's teardown takes its boxes
  // out through RemoveBox before anything is freed.
  objects_.ForEach([](clsCodeObject* obj) {
    // Links are cleared before the boxes are destroyed below, so no object keeps a pointer to a
    // freed box.
    if (obj) obj->SetGraphObj(nullptr);
  });
  objects_.Clear();
  selected_.Clear();
  focusKey_.clear();
  for (auto& [index, box] : boxes_) box->Detach();
  boxes_.clear();
  grid_.Clear();
  walks_.Clear();
  // One GraphCleared stands for all boxes; no BoxRemoving is sent per box. counter_ is left as it
  // is.
  if (observer_) observer_->GraphCleared();
}

void GraphModel::RestartCounter() {
  Reset();
  counter_ = 0;
}

// ---------------------------------------------------------------------------
// Layout

void GraphModel::SizeSymbols() {
  // For example, at 15 twips per pixel the symbol is 240 x 240 twips.
  const float w = kSymbolPixels * Units.TwipsPerPixelX;
  const float h = kSymbolPixels * Units.TwipsPerPixelY;
  objects_.ForEach([&](clsCodeObject* obj) {
    ctlGraphObj* box = obj ? obj->GraphObj() : nullptr;
    if (!box) return;
    box->SetSymbolSize(w, h);
    box->AlignObjects(*metrics_);
  });
}

void GraphModel::File(long index, ctlGraphObj* box) {
  // The old span is touched first, then the new one. A box moved from top 100, height 300 to top
  // 1000 touches rows 100 to 400 and then 1000 to 1300; with null only the old span is touched.
  if (const BoxGrid::Filed* was = grid_.Find(index)) walks_.Touch(was->top, was->top + was->height);
  if (!box) {
    grid_.Remove(index);
    return;
  }
  grid_.Put(index, box, box->Left(), box->Top(), box->Width(), box->Height());
  walks_.Touch(box->Top(), box->Top() + box->Height());
}

void GraphModel::BoxChanged(ctlGraphObj& box, unsigned what) {
  // Only geometry changes refile the box; other changes just reach the observer.
  if (what & ctlGraphObj::Geometry) File(box.Index(), &box);
  if (observer_) observer_->BoxChanged(box, what);
}

// ---------------------------------------------------------------------------
// Focus

ctlGraphObj* GraphModel::FocusedBox() const { return focusKey_.empty() ? nullptr : BoxOf(focusKey_); }

clsCodeObject* GraphModel::FocusedObject() const {
  // Looked up by key, so it answers null once the focused object has left the set.
  return focusKey_.empty() ? nullptr : objects_.Find(focusKey_);
}

void GraphModel::SetFocusedBox(ctlGraphObj* box) {
  // The focus is kept as a key, not a pointer, so FocusedBox looks the box up afresh and never
  // holds a destroyed one.
  focusKey_ = box ? box->Tag() : std::string();
  // A box that gets the focus lays itself out.
  if (box) box->AlignObjects(*metrics_);
  if (observer_) observer_->FocusChanged(box);
}

// ---------------------------------------------------------------------------
// Hit tests

ctlGraphObj* GraphModel::BoxAt(float x, float y) const {
  // The index holds every box's current rectangle; where several cover
  // the point, the highest element number is the one added last.
  const BoxGrid::Filed* hit = grid_.LatestAt(x, y, [&](const BoxGrid::Filed& b) {
    const float right = b.left + b.width;
    const float bottom = b.top + b.height;
    // Edges count on both sides, so a point on the shared edge of two touching boxes hits the one
    // added later.
    return b.left <= x && x <= right && b.top <= y && y <= bottom;
  });
  return hit ? hit->box : nullptr;
}

std::vector<ctlGraphObj*> GraphModel::BoxesInside(float left, float top, float width, float height) const {
  const float right = left + width, bottom = top + height;
  std::vector<const BoxGrid::Filed*> inside;
  grid_.ForEachNear(left, top, right, bottom, [&](const BoxGrid::Filed& b) {
    const float r = b.left + b.width;
    const float bt = b.top + b.height;
    // ForEachNear can offer boxes that only overlap; only wholly enclosed ones are kept. With a
    // band of 0,0,1000,1000, a box at 100,100 of width 900 (right 1000) is kept, but one of width
    // 901 is not.
    if (b.left >= left && r <= right && b.top >= top && bt <= bottom) inside.push_back(&b);
  });
  // Element numbers grow with the order of the box set.
  std::sort(inside.begin(), inside.end(), [](const BoxGrid::Filed* a, const BoxGrid::Filed* b) { return a->id < b->id; });
  std::vector<ctlGraphObj*> out;
  out.reserve(inside.size());
  for (const BoxGrid::Filed* b : inside) out.push_back(b->box);
  return out;
}
