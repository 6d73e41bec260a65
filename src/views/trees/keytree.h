#pragma once
// KeyTree: the content of one tree control of the main window, without a
// window. A tree of nodes, each with a key that is unique within its tree
// (compared exactly, letter case included), a text (Windows-1252 bytes),
// a picture and a picture for the expanded state (1-based numbers of the
// image list, images.h), bold, fore and back colour (VB6 longs &HBBGGRR),
// and the states sorted, expanded and checked; children in order.
//
// The tree owns its nodes (kept in blocks, reused after removal). A
// TreeNode* stays valid until its node, an ancestor of it, or the whole
// tree is removed. A hash from key to node (open addressing, each node's
// hash kept with it) makes Exists, Node and Remove constant time; a sorted
// node keeps its children in order of their texts (letter case ignored, as
// the classic tree control sorts) by inserting each new child at its place
// with a binary search.
//
// Failures are raised as VbError with the classic numbers of the tree
// control: 35601 "Element not found" (a missing key or relative, an unknown
// image key), 35602 "Key is not unique in collection", 35600 "Index out of
// bounds" (a picture number outside the image list). The builders trap them.
//
// Views watch a tree through KeyTreeObserver (the Qt model over the same
// nodes, src/views/qt). Changes made by the program never raise the
// tree's events (NodeCheck); only the User* operations, which a view calls
// for what the user did, do.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class KeyTree;

namespace treeerr {
inline constexpr long IndexOutOfBounds = 35600;
inline constexpr long ElementNotFound = 35601;
inline constexpr long KeyNotUnique = 35602;
}  // namespace treeerr

// A colour value that leaves the view's default colour (back colour only;
// a fore colour of 0, black, also means the default text colour).
inline constexpr long kDefaultBackColor = -1;

// What changed on a node (KeyTreeObserver::NodeChanged).
enum class NodeField : std::uint8_t { Text, Image, Bold, ForeColor, BackColor, Sorted, Expanded, Checked };

class TreeNode {
 public:
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;

  const std::string& Key() const { return key_; }
  const std::string& Text() const { return text_; }
  // Picture numbers of the image list (0: none) and their keys ("" for
  // none or a picture without key).
  int Image() const { return image_; }
  int ExpandedImage() const { return expandedImage_; }
  std::string_view ImageKey() const;
  std::string_view ExpandedImageKey() const;
  bool Bold() const { return bold_; }
  long ForeColor() const { return foreColor_; }
  long BackColor() const { return backColor_; }
  bool Sorted() const { return sorted_; }
  bool Expanded() const { return expanded_; }
  bool Checked() const { return checked_; }
  bool Selected() const;

  // Setters notify the tree's views; none of them raises an event.
  void SetText(std::string text);
  // By image key (letter case ignored); an unknown key raises 35601, an
  // empty key clears the picture.
  void SetImage(std::string_view imageKey);
  void SetExpandedImage(std::string_view imageKey);
  // By picture number (0 clears); outside the image list raises 35600.
  void SetImageNumber(int number);
  void SetBold(bool bold);
  void SetForeColor(long rgb);
  void SetBackColor(long rgb);
  // Sorting sorts the present children once; later children are inserted
  // at their place.
  void SetSorted(bool sorted);
  void SetExpanded(bool expanded);
  void SetChecked(bool checked);
  // Selects the node (no click event); false leaves nothing selected when
  // this node was.
  void SetSelected(bool selected);
  // Expands every ancestor and asks the views to scroll the node into view.
  void EnsureVisible();

  // Relations.
  KeyTree& Tree() const { return *tree_; }
  // The parent; for a root node the invisible root (InvisibleRoot()).
  TreeNode* Parent() const { return parent_; }
  long Children() const { return static_cast<long>(children_.size()); }
  TreeNode* ChildAt(long index) const { return children_[static_cast<std::size_t>(index)]; }
  TreeNode* Child() const { return children_.empty() ? nullptr : children_.front(); }
  TreeNode* Next() const;
  TreeNode* Previous() const;
  TreeNode* FirstSibling() const;
  TreeNode* LastSibling() const;
  // Position among the siblings (0-based).
  long Row() const;
  // Depth below the invisible root: 0 for a root node.
  int Level() const;

 private:
  friend class KeyTree;
  TreeNode(KeyTree* tree, TreeNode* parent, std::string_view key, std::string_view text, std::uint32_t hash)
      : key_(key), text_(text), tree_(tree), parent_(parent), hash_(hash) {}
  ~TreeNode() = default;
  void Changed(NodeField field);
  template <class Field, class Value>
  void Assign(Field& field, Value value, NodeField what);

  std::string key_;
  std::string text_;
  KeyTree* tree_;
  TreeNode* parent_;
  std::vector<TreeNode*> children_;
  std::uint32_t hash_;
  // Colours are VB6 longs (32 bits).
  std::int32_t foreColor_ = 0;
  std::int32_t backColor_ = kDefaultBackColor;
  mutable std::uint32_t row_ = 0;
  std::uint8_t image_ = 0;
  std::uint8_t expandedImage_ = 0;
  bool bold_ = false;
  bool sorted_ = false;
  bool expanded_ = false;
  bool checked_ = false;
  // A child was inserted or moved before the end: the rows of the
  // children are renumbered on the next Row().
  mutable bool rowsDirty_ = false;
};

// What a view of a tree is told. Parent null means the root level. During
// a bulk update (KeyTree::BeginUpdate) only the reset pair is told.
class KeyTreeObserver {
 public:
  virtual ~KeyTreeObserver() = default;
  virtual void NodeAboutToBeInserted(TreeNode* parent, long row) {}
  virtual void NodeInserted(TreeNode* node) {}
  virtual void NodeAboutToBeRemoved(TreeNode* node) {}
  virtual void NodeRemoved(TreeNode* parent, long row) {}
  // The order of a parent's children is about to change / has changed
  // (sorting, a sorted child's new text).
  virtual void ChildrenAboutToBeReordered(TreeNode* parent) {}
  virtual void ChildrenReordered(TreeNode* parent) {}
  virtual void NodeChanged(TreeNode* node, NodeField field) {}
  // Everything may change in between (Clear, bulk updates).
  virtual void AboutToReset() {}
  virtual void Reset() {}
  virtual void CheckBoxesChanged(bool shown) {}
  virtual void SelectionChanged(TreeNode* node) {}
  virtual void ScrollTo(TreeNode* node) {}
};

class KeyTree {
 public:
  // name: the control's name ("BaumProjekt"), for traces and dumps.
  explicit KeyTree(std::string name = {});
  ~KeyTree();
  KeyTree(const KeyTree&) = delete;
  KeyTree& operator=(const KeyTree&) = delete;

  const std::string& Name() const { return name_; }

  // Adds a node as the last child of the node keyed relative, or at the
  // root level when relative is empty; under a sorted parent (or the root
  // level of a sorted tree) at its sorted place. Raises 35602 for a key
  // that is present, 35601 for a relative that is absent; an empty key
  // adds a node that cannot be looked up.
  TreeNode* Add(std::string_view relative, std::string_view key, std::string_view text);
  // The same with a picture (image key, "" for none).
  TreeNode* Add(std::string_view relative, std::string_view key, std::string_view text,
                std::string_view imageKey);
  // The builders' add: null when the key is already there (nothing is
  // changed); otherwise as Add (a missing relative raises 35601). One
  // key lookup instead of a test and an add.
  TreeNode* AddIfNew(std::string_view relative, std::string_view key, std::string_view text);

  bool Exists(std::string_view key) const noexcept { return Find(key) != nullptr; }
  // The node of a key; raises 35601 when there is none.
  TreeNode* Node(std::string_view key) const;
  // The node of a key, or null.
  TreeNode* Find(std::string_view key) const noexcept;
  // Removes the node with its whole sub-tree and their keys; raises 35601
  // for a missing key.
  void Remove(std::string_view key);
  void Remove(TreeNode* node);
  // Removes every node.
  void Clear();
  long Count() const { return count_; }

  // The root level (the invisible root's children).
  long RootCount() const { return root_.Children(); }
  TreeNode* RootAt(long index) const { return root_.ChildAt(index); }
  // The invisible root: the parent of the root nodes as the views see it.
  TreeNode* InvisibleRoot() { return &root_; }
  // Sorting of the root level.
  bool Sorted() const { return root_.Sorted(); }
  void SetSorted(bool sorted) { root_.SetSorted(sorted); }

  // The tree-wide switch of the check boxes; the nodes keep their checked
  // states while the boxes are hidden.
  bool CheckBoxes() const { return checkBoxes_; }
  void SetCheckBoxes(bool shown);

  TreeNode* SelectedItem() const { return selected_; }

  // Collapses every node.
  void CollapseAll();

  // Bulk update: views are told one reset at the end instead of every
  // change. Nests.
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return updating_ > 0; }

  // What the user did in a view. The selection and the check state change
  // silently towards the views (they already show it); UserSetChecked
  // then raises NodeCheck.
  void UserSetChecked(TreeNode* node, bool checked);
  void UserSelect(TreeNode* node);
  void UserSetExpanded(TreeNode* node, bool expanded);
  // The tree's check-box event (the check handler of the window).
  std::function<void(TreeNode& node)> NodeCheck;

  void AddObserver(KeyTreeObserver* observer);
  void RemoveObserver(KeyTreeObserver* observer);

  // Walks every node depth first, parents before children, in child order.
  template <class F>
  void ForEach(F&& f) const {
    for (const TreeNode* c : root_.children_) Walk(c, f);
  }

  // One line per node, depth first, two blanks of indent per level:
  //   key | text | image | expanded image | bold | fore colour | flags
  // fore colour as &HBBGGRR& (0 for black), back colour appended as
  // "back &H...&" when set; flags "S" sorted, "E" expanded, "C" checked,
  // "-" for none. Text is written as it stands (Windows-1252).
  std::string Dump() const;

 private:
  friend class TreeNode;
  template <class F>
  static void Walk(const TreeNode* n, F& f) {
    f(*n);
    for (const TreeNode* c : n->children_) Walk(c, f);
  }
  TreeNode* AddNode(std::string_view relative, std::string_view key, std::string_view text, bool quietIfPresent);
  TreeNode* ParentFor(std::string_view relative);
  long InsertPosition(const TreeNode& parent, std::string_view text) const;
  void Reorder(TreeNode& parent);
  void PlaceAfterTextChange(TreeNode& node);
  // Takes a node and its sub-tree out of the index and frees them.
  void Release(TreeNode* node);
  void FreeAll();

  // The index: open addressing with linear probing over node pointers;
  // empty slots are null. Removal shifts the following entries back.
  static std::uint32_t HashOf(std::string_view key) noexcept;
  std::size_t SlotOf(std::string_view key, std::uint32_t hash) const noexcept;
  void IndexInsert(TreeNode* node);
  void IndexErase(TreeNode* node);
  void IndexGrow();

  // Node storage: blocks of nodes, freed nodes reused.
  TreeNode* NewNode(TreeNode* parent, std::string_view key, std::string_view text, std::uint32_t hash);
  void FreeNode(TreeNode* node);
  template <class F>
  void Notify(F&& f) {
    if (updating_ > 0) return;
    for (KeyTreeObserver* o : observers_) f(*o);
  }

  std::string name_;
  TreeNode root_;
  std::vector<TreeNode*> slots_;  // size a power of two, or empty
  std::size_t indexed_ = 0;
  TreeNode* lastParent_ = nullptr;  // the parent of the last add (a cache)
  struct Block;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::size_t usedInLastBlock_ = 0;
  std::vector<TreeNode*> freeNodes_;
  long count_ = 0;
  bool checkBoxes_ = false;
  int updating_ = 0;
  TreeNode* selected_ = nullptr;
  std::vector<KeyTreeObserver*> observers_;
};

// Case-insensitive order of two node texts (Windows-1252 letters).
int CompareNodeText(std::string_view a, std::string_view b) noexcept;
