#include "views/trees/keytree.h"

#include <algorithm>
#include <cstdio>

#include "core/errors.h"
#include "core/text1252.h"
#include "views/trees/images.h"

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
  if (parent_ && parent_->sorted_) tree_->PlaceAfterTextChange(*this);
}

void TreeNode::SetImage(std::string_view imageKey) {
  const int n = PictureOf(imageKey);
  if (n == image_) return;
  image_ = static_cast<std::uint8_t>(n);
  Changed(NodeField::Image);
}

void TreeNode::SetExpandedImage(std::string_view imageKey) {
  const int n = PictureOf(imageKey);
  if (n == expandedImage_) return;
  expandedImage_ = static_cast<std::uint8_t>(n);
  Changed(NodeField::Image);
}

void TreeNode::SetImageNumber(int number) {
  if (number < 0 || number > kImageCount) Raise(treeerr::IndexOutOfBounds, "Index out of bounds");
  if (number == image_) return;
  image_ = static_cast<std::uint8_t>(number);
  Changed(NodeField::Image);
}

void TreeNode::SetBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  Changed(NodeField::Bold);
}

void TreeNode::SetForeColor(long rgb) {
  if (rgb == foreColor_) return;
  foreColor_ = rgb;
  Changed(NodeField::ForeColor);
}

void TreeNode::SetBackColor(long rgb) {
  if (rgb == backColor_) return;
  backColor_ = rgb;
  Changed(NodeField::BackColor);
}

void TreeNode::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  sorted_ = sorted;
  if (this != &tree_->root_) Changed(NodeField::Sorted);
  if (sorted && children_.size() > 1) tree_->Reorder(*this);
}

void TreeNode::SetExpanded(bool expanded) {
  if (expanded == expanded_) return;
  expanded_ = expanded;
  Changed(NodeField::Expanded);
}

void TreeNode::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed(NodeField::Checked);
}

void TreeNode::SetSelected(bool selected) {
  KeyTree& t = *tree_;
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
  for (TreeNode* p = parent_; p && p != &tree_->root_; p = p->parent_) p->SetExpanded(true);
  tree_->Notify([&](KeyTreeObserver& o) { o.ScrollTo(this); });
}

long TreeNode::Row() const {
  if (!parent_) return 0;
  if (parent_->rowsDirty_) {
    std::uint32_t r = 0;
    for (const auto& c : parent_->children_) c->row_ = r++;
    parent_->rowsDirty_ = false;
  }
  return static_cast<long>(row_);
}

int TreeNode::Level() const {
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

TreeNode* TreeNode::FirstSibling() const { return parent_ ? parent_->children_.front().get() : nullptr; }
TreeNode* TreeNode::LastSibling() const { return parent_ ? parent_->children_.back().get() : nullptr; }

// ---------------------------------------------------------------------------
// KeyTree

KeyTree::KeyTree(std::string name) : name_(std::move(name)), root_(this, nullptr, {}, {}) {}

KeyTree::~KeyTree() = default;

TreeNode* KeyTree::Find(std::string_view key) const noexcept {
  if (key.empty()) return nullptr;
  const auto it = index_.find(key);
  return it == index_.end() ? nullptr : it->second;
}

TreeNode* KeyTree::Node(std::string_view key) const {
  TreeNode* n = Find(key);
  if (!n) NotFound();
  return n;
}

long KeyTree::InsertPosition(const TreeNode& parent, std::string_view text) const {
  const auto& c = parent.children_;
  if (!parent.sorted_) return static_cast<long>(c.size());
  // After the last child whose text is not greater: equal texts keep the
  // order in which they came.
  if (c.empty() || CompareNodeText(c.back()->text_, text) <= 0) return static_cast<long>(c.size());
  const auto it = std::upper_bound(c.begin(), c.end(), text, [](std::string_view t, const auto& n) {
    return CompareNodeText(t, n->text_) < 0;
  });
  return static_cast<long>(it - c.begin());
}

TreeNode* KeyTree::Add(std::string_view relative, std::string_view key, std::string_view text) {
  TreeNode* parent = &root_;
  if (!relative.empty()) {
    parent = Find(relative);
    if (!parent) NotFound();
  }
  if (Exists(key)) Raise(treeerr::KeyNotUnique, "Key is not unique in collection");
  const long row = InsertPosition(*parent, text);
  TreeNode* const viewParent = parent == &root_ ? nullptr : parent;
  Notify([&](KeyTreeObserver& o) { o.NodeAboutToBeInserted(viewParent, row); });
  auto node = std::unique_ptr<TreeNode>(new TreeNode(this, parent, std::string(key), std::string(text)));
  TreeNode* n = node.get();
  auto& c = parent->children_;
  if (row == static_cast<long>(c.size())) {
    n->row_ = static_cast<std::uint32_t>(row);
    c.push_back(std::move(node));
  } else {
    c.insert(c.begin() + row, std::move(node));
    parent->rowsDirty_ = true;
  }
  if (!n->key_.empty()) index_.emplace(std::string_view(n->key_), n);
  ++count_;
  Notify([&](KeyTreeObserver& o) { o.NodeInserted(n); });
  return n;
}

TreeNode* KeyTree::Add(std::string_view relative, std::string_view key, std::string_view text,
                       std::string_view imageKey) {
  const int picture = PictureOf(imageKey);
  TreeNode* n = Add(relative, key, text);
  n->image_ = static_cast<std::uint8_t>(picture);
  if (picture) n->Changed(NodeField::Image);
  return n;
}

void KeyTree::Unindex(TreeNode& node) {
  for (const auto& c : node.children_) Unindex(*c);
  if (!node.key_.empty()) index_.erase(std::string_view(node.key_));
  if (selected_ == &node) selected_ = nullptr;
  --count_;
}

void KeyTree::Remove(TreeNode* node) {
  if (!node || node == &root_ || &node->Tree() != this) NotFound();
  TreeNode* parent = node->parent_;
  const long row = node->Row();
  const bool wasSelected = selected_ != nullptr;
  Notify([&](KeyTreeObserver& o) { o.NodeAboutToBeRemoved(node); });
  Unindex(*node);
  auto& c = parent->children_;
  c.erase(c.begin() + row);
  if (row < static_cast<long>(c.size())) parent->rowsDirty_ = true;
  TreeNode* const viewParent = parent == &root_ ? nullptr : parent;
  Notify([&](KeyTreeObserver& o) { o.NodeRemoved(viewParent, row); });
  if (wasSelected && !selected_) Notify([&](KeyTreeObserver& o) { o.SelectionChanged(nullptr); });
}

void KeyTree::Remove(std::string_view key) { Remove(Node(key)); }

void KeyTree::Clear() {
  Notify([](KeyTreeObserver& o) { o.AboutToReset(); });
  root_.children_.clear();
  root_.rowsDirty_ = false;
  index_.clear();
  count_ = 0;
  selected_ = nullptr;
  Notify([](KeyTreeObserver& o) { o.Reset(); });
}

void KeyTree::Reorder(TreeNode& parent) {
  TreeNode* const viewParent = &parent == &root_ ? nullptr : &parent;
  Notify([&](KeyTreeObserver& o) { o.ChildrenAboutToBeReordered(viewParent); });
  std::stable_sort(parent.children_.begin(), parent.children_.end(),
                   [](const auto& a, const auto& b) { return CompareNodeText(a->text_, b->text_) < 0; });
  parent.rowsDirty_ = true;
  Notify([&](KeyTreeObserver& o) { o.ChildrenReordered(viewParent); });
}

void KeyTree::PlaceAfterTextChange(TreeNode& node) {
  TreeNode& parent = *node.parent_;
  const long row = node.Row();
  auto& c = parent.children_;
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
  if (updating_ == 0)
    for (KeyTreeObserver* o : observers_) o->AboutToReset();
  ++updating_;
}

void KeyTree::EndUpdate() {
  if (updating_ == 0) return;
  if (--updating_ == 0)
    for (KeyTreeObserver* o : observers_) o->Reset();
}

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
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void KeyTree::RemoveObserver(KeyTreeObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

namespace {

std::string ColourText(long rgb) {
  if (rgb == 0) return "0";
  char buf[24];
  std::snprintf(buf, sizeof buf, "&H%06lX&", static_cast<unsigned long>(rgb) & 0xFFFFFFUL);
  return buf;
}

}  // namespace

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
