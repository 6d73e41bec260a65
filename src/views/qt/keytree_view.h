#pragma once
// The Qt side of a keyed tree (views/trees/keytree.h): KeyTreeModel, an
// item model over the tree's own nodes (an index points at its TreeNode;
// no second copy of a node, no search by text), and KeyTreeView, the tree
// widget of the main window that shows it.
//
// The model answers the node's text (Windows-1252 converted here), picture
// (the expanded picture while expanded), bold, colours and, while the tree
// shows check boxes, its check state. A fore colour of 0 (black) leaves
// the view's own text colour, so dark themes stay readable; a back colour
// of white or none leaves the view's background.
//
// The view keeps the tree's Expanded and selection in step both ways:
// what the program sets on a node shows without raising the view's
// events; what the user does is written to the node (a check raises the
// tree's NodeCheck, KeyTree::UserSetChecked). Bulk updates of the tree
// show as one reset; the expanded nodes and the selection come back after
// it, and the view shows the selected node, or its top (a refilled tree
// does not keep the old scroll position).
//
// Mouse buttons and keys reach the window as the classic events: a press
// (mouseDown, before the view acts on it, with the node under the
// pointer), a release (mouseUp, after the view has acted on it). Buttons
// and shift states use the classic values: 1 left, 2 right, 4 middle;
// 1 Shift, 2 Ctrl, 4 Alt.
//
// Dragging a node out of a tree that allows it (SetNodeDrag) carries
// kTreeNodeMimeType: the tree's name and the node's key, joined by a line
// feed (Windows-1252 bytes). A drop target knows by that type that the
// drag comes from one of the program's trees; the node itself is gDragNode
// (views/trees/drag_node.h), set by the press that began the drag.
#include <QAbstractItemModel>
#include <QFont>
#include <QIcon>
#include <QTreeView>
#include <array>

class QMimeData;

// The type of the data of a node dragged out of a tree.
inline constexpr char kTreeNodeMimeType[] = "application/x-zorvane-tree-node";

#include "views/trees/images.h"
#include "views/trees/keytree.h"

class KeyTreeModel final : public QAbstractItemModel, public KeyTreeObserver {
  Q_OBJECT

 public:
  // The role that answers a node's key (QString, from Windows-1252).
  static constexpr int KeyRole = Qt::UserRole;

  explicit KeyTreeModel(KeyTree& tree, QObject* parent = nullptr);
  ~KeyTreeModel() override;

  KeyTree& Tree() const { return tree_; }
  // The node of an index (null for the invisible root / an invalid index)
  // and the index of a node (invalid for null).
  TreeNode* NodeOf(const QModelIndex& index) const;
  QModelIndex IndexOf(const TreeNode* node) const;
  // The font the bold nodes are a bold form of (the view's font).
  void SetBaseFont(const QFont& font);

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override;

 signals:
  // What the view does for the program's changes.
  void expandRequested(const QModelIndex& index, bool expanded);
  void selectRequested(const QModelIndex& index);
  void scrollRequested(const QModelIndex& index);
  void resetDone();

 private:
  void NodeAboutToBeInserted(TreeNode* parent, long row) override;
  void NodeInserted(TreeNode* node) override;
  void NodeAboutToBeRemoved(TreeNode* node) override;
  void NodeRemoved(TreeNode* parent, long row) override;
  void ChildrenAboutToBeReordered(TreeNode* parent) override;
  void ChildrenReordered(TreeNode* parent) override;
  void NodeChanged(TreeNode* node, NodeField field) override;
  void AboutToReset() override;
  void Reset() override;
  void CheckBoxesChanged(bool shown) override;
  void SelectionChanged(TreeNode* node) override;
  void ScrollTo(TreeNode* node) override;
  QIcon Picture(int number) const;

  KeyTree& tree_;
  // While the tree is rebuilt in bulk the model shows nothing.
  bool frozen_ = false;
  QFont boldFont_;
  mutable std::array<QIcon, kImageCount + 1> pictures_;
  mutable std::array<bool, kImageCount + 1> loaded_{};
  QModelIndexList reorderedFrom_;
};

class KeyTreeView final : public QTreeView {
  Q_OBJECT

 public:
  explicit KeyTreeView(KeyTree& tree, QWidget* parent = nullptr);

  KeyTree& Tree() const { return model_->Tree(); }
  KeyTreeModel* Model() const { return model_; }
  // The node under a point of the viewport (hit test), or null.
  TreeNode* NodeAt(const QPoint& point) const;
  // The node of the current item, or null.
  TreeNode* CurrentNode() const;
  // Lets the user drag nodes out of the tree (kTreeNodeMimeType).
  void SetNodeDrag(bool on);

  // The classic button and shift values of a Qt mouse event.
  static int ClassicButton(Qt::MouseButton button);
  static int ClassicShift(Qt::KeyboardModifiers modifiers);

 signals:
  // The user made a node the current one (a click or a key), or clicked
  // the node that is current already.
  void nodeClicked(TreeNode* node);
  // A mouse button went down over the viewport, before the view acts on
  // it; node is the node under the pointer, or null.
  void mouseDown(TreeNode* node, int button, int shift, QPoint point);
  // A mouse button came up over the viewport, after the view has acted on
  // it.
  void mouseUp(int button, int shift, QPoint point);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ApplyExpanded();
  KeyTreeModel* model_;
  // Set while the view follows the program, so its own signals are not
  // taken for the user's.
  bool following_ = false;
  // The node a left press found current and under the pointer (a click
  // on it raises nodeClicked at the release).
  QPersistentModelIndex pressedCurrent_;
};
