/*
 * A keyed tree for the views. TreeNodes are built in place inside 512-node blocks, and freed slots
 * are reused. Keyed nodes are found through an open-addressing hash index with linear probing. A
 * sorted parent keeps its children in case-insensitive text order. Every programmatic change is
 * announced to the observers, with Begin/EndUpdate wrapping bulk work in a reset. The User*
 * methods take changes that come from a view and set the fields without announcing them back.
 */
#include "views/trees/keytree.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "core/errors.h"
#include "core/text1252.h"
#include "views/trees/images.h"

// Compares bytes lowered by Lower1252, as unsigned values; at a common prefix the shorter text
// comes first. "ab" vs "ABc" gives -1, and "b" vs "A" gives 1.
int CompareNodeText(std::string_view a, std::string_view b) noexcept {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(Lower1252(a[i]));
    const auto y = static_cast<unsigned char>(Lower1252(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

namespace {

[[noreturn]] void NotFound() { Raise(treeerr::ElementNotFound, "Element not found"); }

// An empty key means no picture (0). A key the image list lacks raises ElementNotFound before any
// field changes.
int PictureOf(std::string_view imageKey) {
  if (imageKey.empty()) return 0;
  const int n = ImageNumber(imageKey);
  if (n == 0) NotFound();
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// TreeNode

std::string_view TreeNode::ImageKey() const { return ImageKeyOf(image_); }
std::string_view TreeNode::ExpandedImageKey() const { return ImageKeyOf(expandedImage_); }
bool TreeNode::Selected() const { return tree_->selected_ == this; }

void TreeNode::Changed(NodeField field) {
  tree_->Notify([&](KeyTreeObserver& o) { o.NodeChanged(this, field); });
}

void TreeNode::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed(NodeField::Text);
  // The node is moved only when its parent keeps sorted order. Observers hear of the text change
  // before any reorder.
  if (parent_ && parent_->sorted_) tree_->PlaceAfterTextChange(*this);
}

// Stores a new value of a field and tells the views; no change, no news.
template <class Field, class Value>
void TreeNode::Assign(Field& field, Value value, NodeField what) {
  // The value is cast to the field's type before comparing, so equality is judged in the stored
  // width, for example the picture number as a byte.
  const auto v = static_cast<Field>(value);
  if (v == field) return;
  field = v;
  Changed(what);
}

void TreeNode::SetImage(std::string_view imageKey) { Assign(image_, PictureOf(imageKey), NodeField::Image); }

void TreeNode::SetExpandedImage(std::string_view imageKey) {
  Assign(expandedImage_, PictureOf(imageKey), NodeField::Image);
}

void TreeNode::SetImageNumber(int number) {
  if (number < 0 || number > kImageCount) Raise(treeerr::IndexOutOfBounds, "Index out of bounds");
  Assign(image_, number, NodeField::Image);
}

void TreeNode::SetBold(bool bold) { Assign(bold_, bold, NodeField::Bold); }
void TreeNode::SetForeColor(long rgb) { Assign(foreColor_, rgb, NodeField::ForeColor); }
void TreeNode::SetBackColor(long rgb) { Assign(backColor_, rgb, NodeField::BackColor); }

void TreeNode::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  sorted_ = sorted;
  // The root has no row in the views, so its change is not announced. Turning sorting on reorders
  // the present children, while turning it off keeps their order.
  if (this != &tree_->root_) Changed(NodeField::Sorted);
  if (sorted && children_.size() > 1) tree_->Reorder(*this);
}

void TreeNode::SetExpanded(bool expanded) { Assign(expanded_, expanded, NodeField::Expanded); }
void TreeNode::SetChecked(bool checked) { Assign(checked_, checked, NodeField::Checked); }

void TreeNode::SetSelected(bool selected) {
  KeyTree& t = *tree_;
  // The tree holds at most one selected node. Selecting it again, or deselecting a node that is
  // not selected, changes and announces nothing.
  if (selected) {
    if (t.selected_ == this) return;
    t.selected_ = this;
  } else {
    if (t.selected_ != this) return;
    t.selected_ = nullptr;
  }
  t.Notify([&](KeyTreeObserver& o) { o.SelectionChanged(t.selected_); });
}

void TreeNode::EnsureVisible() {
  // Expands every ancestor below the root, announcing each one, before asking the views to scroll.
  for (TreeNode* p = parent_; p && p != &tree_->root_; p = p->parent_) p->SetExpanded(true);
  tree_->Notify([&](KeyTreeObserver& o) { o.ScrollTo(this); });
}

long TreeNode::Row() const {
  if (!parent_) return 0;
  // Row numbers are renumbered lazily: an insert in the middle, a removal before the end or a
  // reorder marks the parent dirty, and the first Row call renumbers all siblings at once.
  if (parent_->rowsDirty_) {
    std::uint32_t r = 0;
    for (TreeNode* c : parent_->children_) c->row_ = r++;
    parent_->rowsDirty_ = false;
  }
  return static_cast<long>(row_);
}

int TreeNode::Level() const {
  // Starts at -1 so the root is -1 and its children are level 0.
  int level = -1;
  for (const TreeNode* p = parent_; p; p = p->parent_) ++level;
  return level;
}

TreeNode* TreeNode::Next() const {
  if (!parent_) return nullptr;
  const long r = Row() + 1;
  return r < parent_->Children() ? parent_->ChildAt(r) : nullptr;
}

TreeNode* TreeNode::Previous() const {
  if (!parent_) return nullptr;
  const long r = Row();
  return r > 0 ? parent_->ChildAt(r - 1) : nullptr;
}

TreeNode* TreeNode::FirstSibling() const { return parent_ ? parent_->children_.front() : nullptr; }
TreeNode* TreeNode::LastSibling() const { return parent_ ? parent_->children_.back() : nullptr; }

// ---------------------------------------------------------------------------
// KeyTree: node storage

struct KeyTree::Block {
  // Raw aligned storage for 512 nodes that is not zeroed. Nodes come to life by placement new in
  // NewNode.
  static constexpr std::size_t kNodes = 512;
  alignas(TreeNode) unsigned char bytes[kNodes * sizeof(TreeNode)];
  TreeNode* At(std::size_t i) { return reinterpret_cast<TreeNode*>(bytes + i * sizeof(TreeNode)); }
};

// A freed slot is taken first. Otherwise the next unused slot of the last block is used, with a
// new block when it is full. Blocks never move or shrink, so node addresses stay fixed until
// FreeAll.
TreeNode* KeyTree::NewNode(TreeNode* parent, std::string_view key, std::string_view text, std::uint32_t hash) {
  void* place = nullptr;
  if (!freeNodes_.empty()) {
    place = freeNodes_.back();
    freeNodes_.pop_back();
  } else {
    if (blocks_.empty() || usedInLastBlock_ == Block::kNodes) {
      blocks_.push_back(std::unique_ptr<Block>(new Block));  // no zeroing
      usedInLastBlock_ = 0;
    }
    place = blocks_.back()->At(usedInLastBlock_++);
  }
  return new (place) TreeNode(this, parent, key, text, hash);
}

void KeyTree::FreeNode(TreeNode* node) {
  // The node is destroyed but its memory is kept in the free list for the next NewNode.
  node->~TreeNode();
  freeNodes_.push_back(node);
}

// Frees a subtree children first, unindexes keyed nodes, and drops the selection and parent cache
// when they point into it. Unlinking the node from its parent's children is left to the caller.
void KeyTree::Release(TreeNode* node) {
  for (TreeNode* c : node->children_) Release(c);
  if (!node->key_.empty()) IndexErase(node);
  if (selected_ == node) selected_ = nullptr;
  if (lastParent_ == node) lastParent_ = nullptr;
  --count_;
  FreeNode(node);
}

// Frees every node at once (the index is emptied by the caller).
void KeyTree::FreeAll() {
  struct Destroy {
    static void Tree(TreeNode* n) {
      for (TreeNode* c : n->children_) Tree(c);
      n->~TreeNode();
    }
  };
  for (TreeNode* c : root_.children_) Destroy::Tree(c);
  root_.children_.clear();
  root_.rowsDirty_ = false;
  blocks_.clear();
  usedInLastBlock_ = 0;
  freeNodes_.clear();
  count_ = 0;
  selected_ = nullptr;
  lastParent_ = nullptr;
}

// ---------------------------------------------------------------------------
// KeyTree: the index

std::uint32_t KeyTree::HashOf(std::string_view key) noexcept {
  // FNV-1a, 64 bits, folded.
  std::uint64_t h = 14695981039346656037ULL;
  for (char c : key) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  // Folds the high half into the low 32 bits with XOR, so both halves affect the slot.
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// The slot that holds the key, or the empty slot where it would go.
std::size_t KeyTree::SlotOf(std::string_view key, std::uint32_t hash) const noexcept {
  // The table size is always a power of two (64, then doubled), so the mask picks the home slot.
  // The load is kept at or below half, so the probe always reaches an empty slot. The hash is
  // compared before the string.
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (const TreeNode* n = slots_[i]) {
    if (n->hash_ == hash && n->key_ == key) return i;
    i = (i + 1) & mask;
  }
  return i;
}

void KeyTree::IndexGrow() {
  std::vector<TreeNode*> old = std::move(slots_);
  // No key comparison is needed when reinserting: keys are unique, so each entry simply takes the
  // first free slot from its home.
  slots_.assign(old.empty() ? 64 : old.size() * 2, nullptr);
  const std::size_t mask = slots_.size() - 1;
  for (TreeNode* n : old) {
    if (!n) continue;
    std::size_t i = n->hash_ & mask;
    while (slots_[i]) i = (i + 1) & mask;
    slots_[i] = n;
  }
}

void KeyTree::IndexInsert(TreeNode* node) {
  // Grows before an insert would pass half load: with 64 slots and 32 keys, (32+1)*2 = 66 > 64, so
  // the table doubles to 128.
  if ((indexed_ + 1) * 2 > slots_.size()) IndexGrow();
  slots_[SlotOf(node->key_, node->hash_)] = node;
  ++indexed_;
}

void KeyTree::IndexErase(TreeNode* node) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = SlotOf(node->key_, node->hash_);
  // Nothing is erased when the key's slot is empty or holds another node.
  if (slots_[i] != node) return;
  slots_[i] = nullptr;
  --indexed_;
  // Shift back the entries after the hole that their home slot allows.
  for (std::size_t j = (i + 1) & mask; slots_[j]; j = (j + 1) & mask) {
    const std::size_t home = slots_[j]->hash_ & mask;
    // An entry at j may fill the hole at i unless its home lies cyclically in (i, j]. With i=10
    // and j=11, a home of 10 moves and a home of 11 stays. When the run wraps, for example i=62
    // and j=1, it moves only when its home is between 2 and 62.
    const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
    if (movable) {
      slots_[i] = slots_[j];
      slots_[j] = nullptr;
      i = j;
    }
  }
}

// ---------------------------------------------------------------------------
// KeyTree

KeyTree::KeyTree(std::string name) : name_(std::move(name)), root_(this, nullptr, {}, {}, 0) {}

KeyTree::~KeyTree() { FreeAll(); }

TreeNode* KeyTree::Find(std::string_view key) const noexcept {
  // Empty keys are never indexed, and before the first insert the table has no slots, so both
  // cases answer null.
  if (key.empty() || slots_.empty()) return nullptr;
  return slots_[SlotOf(key, HashOf(key))];
}

TreeNode* KeyTree::Node(std::string_view key) const {
  TreeNode* n = Find(key);
  // The raising counterpart of Find, for callers that trap ElementNotFound.
  if (!n) NotFound();
  return n;
}

long KeyTree::InsertPosition(const TreeNode& parent, std::string_view text) const {
  const auto& c = parent.children_;
  if (!parent.sorted_) return static_cast<long>(c.size());
  // After the last child whose text is not greater: equal texts keep the
  // order in which they came.
  if (c.empty() || CompareNodeText(c.back()->text_, text) <= 0) return static_cast<long>(c.size());
  const auto it = std::upper_bound(c.begin(), c.end(), text, [](std::string_view t, const TreeNode* n) {
    return CompareNodeText(t, n->text_) < 0;
  });
  return static_cast<long>(it - c.begin());
}

TreeNode* KeyTree::ParentFor(std::string_view relative) {
  // An empty relative key means the root. The last parent found is remembered, so runs of adds
  // under one parent skip the hash lookup.
  if (relative.empty()) return &root_;
  // Builders add many children under one parent in a row.
  if (lastParent_ && lastParent_->key_ == relative) return lastParent_;
  TreeNode* p = Find(relative);
  if (!p) NotFound();
  lastParent_ = p;
  return p;
}

TreeNode* KeyTree::AddNode(std::string_view relative, std::string_view key, std::string_view text,
                           bool quietIfPresent) {
  const std::uint32_t hash = key.empty() ? 0 : HashOf(key);
  // Presence is checked before the parent, so AddIfNew returns null for an existing key even when
  // the parent is missing. For Add, a missing parent raises ElementNotFound before a duplicate
  // raises KeyNotUnique.
  const bool present = !key.empty() && !slots_.empty() && slots_[SlotOf(key, hash)] != nullptr;
  if (present && quietIfPresent) return nullptr;
  TreeNode* parent = ParentFor(relative);
  if (present) Raise(treeerr::KeyNotUnique, "Key is not unique in collection");
  const long row = InsertPosition(*parent, text);
  // Observers see top-level nodes with a null parent, because the root is hidden from them.
  TreeNode* const viewParent = parent == &root_ ? nullptr : parent;
  Notify([&](KeyTreeObserver& o) { o.NodeAboutToBeInserted(viewParent, row); });
  TreeNode* n = NewNode(parent, key, text, hash);
  auto& c = parent->children_;
  // An append sets its own row and keeps the siblings' rows valid, while an insert in the middle
  // marks them for renumbering.
  if (row == static_cast<long>(c.size())) {
    n->row_ = static_cast<std::uint32_t>(row);
    c.push_back(n);
  } else {
    c.insert(c.begin() + row, n);
    parent->rowsDirty_ = true;
  }
  // A node with an empty key is stored but never indexed, so it cannot be found by key.
  if (!key.empty()) IndexInsert(n);
  ++count_;
  Notify([&](KeyTreeObserver& o) { o.NodeInserted(n); });
  return n;
}

TreeNode* KeyTree::Add(std::string_view relative, std::string_view key, std::string_view text) {
  return AddNode(relative, key, text, false);
}

TreeNode* KeyTree::AddIfNew(std::string_view relative, std::string_view key, std::string_view text) {
  return AddNode(relative, key, text, true);
}

TreeNode* KeyTree::Add(std::string_view relative, std::string_view key, std::string_view text,
                       std::string_view imageKey) {
  // The picture is resolved first, so an unknown image key raises before the node exists. It is
  // then written directly and announced once, after NodeInserted, and only when there is a
  // picture.
  const int picture = PictureOf(imageKey);
  TreeNode* n = Add(relative, key, text);
  n->image_ = static_cast<std::uint8_t>(picture);
  if (picture) n->Changed(NodeField::Image);
  return n;
}

void KeyTree::Remove(TreeNode* node) {
  // A null node, the root or a node of another tree raises ElementNotFound.
  if (!node || node == &root_ || &node->Tree() != this) NotFound();
  TreeNode* parent = node->parent_;
  const long row = node->Row();
  // If something was selected before and the selection is null after Release, the selected node
  // was inside the removed subtree. In that case the views are told, after NodeRemoved.
  const bool wasSelected = selected_ != nullptr;
  Notify([&](KeyTreeObserver& o) { o.NodeAboutToBeRemoved(node); });
  auto& c = parent->children_;
  c.erase(c.begin() + row);
  // Removing the last child leaves the other rows valid.
  if (row < static_cast<long>(c.size())) parent->rowsDirty_ = true;
  Release(node);
  TreeNode* const viewParent = parent == &root_ ? nullptr : parent;
  Notify([&](KeyTreeObserver& o) { o.NodeRemoved(viewParent, row); });
  if (wasSelected && !selected_) Notify([&](KeyTreeObserver& o) { o.SelectionChanged(nullptr); });
}

void KeyTree::Remove(std::string_view key) { Remove(Node(key)); }

// FreeAll leaves the index alone, so it is emptied here, between the reset notices.
void KeyTree::Clear() {
  Notify([](KeyTreeObserver& o) { o.AboutToReset(); });
  FreeAll();
  slots_.clear();
  indexed_ = 0;
  Notify([](KeyTreeObserver& o) { o.Reset(); });
}

void KeyTree::Reorder(TreeNode& parent) {
  TreeNode* const viewParent = &parent == &root_ ? nullptr : &parent;
  Notify([&](KeyTreeObserver& o) { o.ChildrenAboutToBeReordered(viewParent); });
  // A stable sort, so children with the same text keep their relative order.
  std::stable_sort(parent.children_.begin(), parent.children_.end(),
                   [](const TreeNode* a, const TreeNode* b) { return CompareNodeText(a->text_, b->text_) < 0; });
  parent.rowsDirty_ = true;
  Notify([&](KeyTreeObserver& o) { o.ChildrenReordered(viewParent); });
}

void KeyTree::PlaceAfterTextChange(TreeNode& node) {
  TreeNode& parent = *node.parent_;
  const long row = node.Row();
  auto& c = parent.children_;
  // Only the two neighbours are checked. The whole sibling list is re-sorted only when the renamed
  // node is out of place.
  const bool inPlace = (row == 0 || CompareNodeText(c[row - 1]->text_, node.text_) <= 0) &&
                       (row + 1 == static_cast<long>(c.size()) ||
                        CompareNodeText(node.text_, c[row + 1]->text_) <= 0);
  if (!inPlace) Reorder(parent);
}

void KeyTree::SetCheckBoxes(bool shown) {
  if (shown == checkBoxes_) return;
  checkBoxes_ = shown;
  Notify([&](KeyTreeObserver& o) { o.CheckBoxesChanged(shown); });
}

void KeyTree::CollapseAll() {
  ForEach([](const TreeNode& n) { const_cast<TreeNode&>(n).SetExpanded(false); });
}

void KeyTree::BeginUpdate() {
  // Calls may nest: only the outermost BeginUpdate sends AboutToReset and only the matching final
  // EndUpdate sends Reset. An EndUpdate without a Begin is ignored.
  if (updating_ == 0)
    for (KeyTreeObserver* o : observers_) o->AboutToReset();
  ++updating_;
}

void KeyTree::EndUpdate() {
  if (updating_ == 0) return;
  if (--updating_ == 0)
    for (KeyTreeObserver* o : observers_) o->Reset();
}

// Sets the box without notifying the views, then calls the NodeCheck callback when one is set.
void KeyTree::UserSetChecked(TreeNode* node, bool checked) {
  if (!node || node->checked_ == checked) return;
  node->checked_ = checked;
  if (NodeCheck) NodeCheck(*node);
}

void KeyTree::UserSelect(TreeNode* node) { selected_ = node; }

void KeyTree::UserSetExpanded(TreeNode* node, bool expanded) {
  if (node) node->expanded_ = expanded;
}

void KeyTree::AddObserver(KeyTreeObserver* observer) {
  // Adding the same observer twice registers it once.
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void KeyTree::RemoveObserver(KeyTreeObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

namespace {

std::string ColourText(long rgb) {
  // Zero is written as "0". Any other colour is "&H" followed by the low 24 bits in six hex digits
  // and "&", so 255 gives "&H0000FF&".
  if (rgb == 0) return "0";
  char buf[24];
  std::snprintf(buf, sizeof buf, "&H%06lX&", static_cast<unsigned long>(rgb) & 0xFFFFFFUL);
  return buf;
}

}  // namespace

// One line per node, indented two spaces per level: key, text, picture keys, bold, colours, then
// the flags S (sorted), E (expanded) and C (checked), or "-" when none is set. The back colour
// appears only when it differs from the default.
std::string KeyTree::Dump() const {
  std::string out;
  ForEach([&](const TreeNode& n) {
    out.append(static_cast<std::size_t>(n.Level()) * 2, ' ');
    out += n.key_;
    out += " | ";
    out += n.text_;
    out += " | ";
    out += n.ImageKey();
    out += " | ";
    out += n.ExpandedImageKey();
    out += n.bold_ ? " | bold | " : " | - | ";
    out += ColourText(n.foreColor_);
    if (n.backColor_ != kDefaultBackColor) {
      out += " back ";
      out += ColourText(n.backColor_);
    }
    out += " | ";
    std::string flags;
    if (n.sorted_) flags += 'S';
    if (n.expanded_) flags += 'E';
    if (n.checked_) flags += 'C';
    out += flags.empty() ? "-" : flags;
    out += '\n';
  });
  return out;
}
