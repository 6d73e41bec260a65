/*
 * Adapts a KeyTree to Qt's model/view classes. KeyTreeModel hands out indexes whose internal
 * pointer is the TreeNode itself, and it turns the tree's observer callbacks into Qt's insert,
 * remove, layout and reset notifications. KeyTreeView shows the model and writes the user's
 * expand, check and select actions back into the tree. Changes the program makes to expansion,
 * selection and scrolling arrive as model signals. The view applies them with following_ set, so
 * its own expanded, collapsed and currentChanged handlers do not echo them back as user actions.
 */
#include "views/qt/keytree_view.h"

#include <QEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>

#include "app/icons.h"
#include "app/startup.h"
#include "app/win1252.h"

namespace {

// A back colour that leaves the view's own background.
bool DefaultBack(long rgb) { return rgb == kDefaultBackColor || rgb == 0xFFFFFF; }

}  // namespace

// ---------------------------------------------------------------------------
// KeyTreeModel

KeyTreeModel::KeyTreeModel(KeyTree& tree, QObject* parent) : QAbstractItemModel(parent), tree_(tree) {
  // Registering first and then reading Updating means a model created during a bulk update starts
  // frozen and shows no rows until Reset.
  tree_.AddObserver(this);
  frozen_ = tree_.Updating();
}

KeyTreeModel::~KeyTreeModel() { tree_.RemoveObserver(this); }

TreeNode* KeyTreeModel::NodeOf(const QModelIndex& index) const {
  // Indexes from other models are rejected too, so a foreign index never has its internal pointer
  // cast to a TreeNode.
  if (!index.isValid() || index.model() != this) return nullptr;
  return static_cast<TreeNode*>(index.internalPointer());
}

QModelIndex KeyTreeModel::IndexOf(const TreeNode* node) const {
  // The invisible root and parentless nodes map to the invalid top-level index, and while frozen
  // every node does, which matches rowCount returning 0.
  if (!node || frozen_ || node == tree_.InvisibleRoot() || !node->Parent()) return {};
  // The row is asked of the node at each call, so the index reflects the node's current position
  // among its siblings.
  return createIndex(static_cast<int>(node->Row()), 0, const_cast<TreeNode*>(node));
}

void KeyTreeModel::SetBaseFont(const QFont& font) {
  boldFont_ = font;
  // This is a bold copy of the view's font; nodes without Bold get no FontRole and keep the view's
  // font.
  boldFont_.setBold(true);
}

QModelIndex KeyTreeModel::index(int row, int column, const QModelIndex& parent) const {
  // Only column 0 exists, and a frozen model has no rows at all.
  if (frozen_ || column != 0 || row < 0) return {};
  const TreeNode* p = parent.isValid() ? NodeOf(parent) : tree_.InvisibleRoot();
  // An out-of-range row yields an invalid index and never reaches ChildAt.
  if (!p || row >= p->Children()) return {};
  return createIndex(row, 0, p->ChildAt(row));
}

QModelIndex KeyTreeModel::parent(const QModelIndex& child) const {
  const TreeNode* n = NodeOf(child);
  // A top-level node's parent is the invisible root, which IndexOf turns into the invalid index Qt
  // expects for the top level.
  return n ? IndexOf(n->Parent()) : QModelIndex();
}

int KeyTreeModel::rowCount(const QModelIndex& parent) const {
  // Children hang only off column 0, and frozen reports no rows, so the view draws nothing during
  // a bulk rebuild.
  if (frozen_ || parent.column() > 0) return 0;
  const TreeNode* p = parent.isValid() ? NodeOf(parent) : tree_.InvisibleRoot();
  return p ? static_cast<int>(p->Children()) : 0;
}

bool KeyTreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

int KeyTreeModel::columnCount(const QModelIndex&) const { return 1; }

QIcon KeyTreeModel::Picture(int number) const {
  // Image numbers are 1-based: 0 or anything above kImageCount gives an empty icon, and slot 0 of
  // both arrays is unused.
  if (number < 1 || number > kImageCount) return {};
  const auto i = static_cast<std::size_t>(number);
  // Icons load on first request and are cached. loaded_, not isNull, marks a slot, so a key with
  // no icon is not looked up again.
  if (!loaded_[i]) {
    const std::string_view key = ImageKeyOf(number);
    pictures_[i] = AppIcon(QString::fromLatin1(key.data(), static_cast<int>(key.size())));
    loaded_[i] = true;
  }
  return pictures_[i];
}

QVariant KeyTreeModel::data(const QModelIndex& index, int role) const {
  const TreeNode* n = NodeOf(index);
  if (!n) return {};
  switch (role) {
    case Qt::DisplayRole:
      return win1252::ToQString(n->Text());
    case Qt::DecorationRole:
      // For example, an expanded node with ExpandedImage 0 falls back to Image, just as any
      // collapsed node does.
      return Picture(n->Expanded() && n->ExpandedImage() ? n->ExpandedImage() : n->Image());
    case Qt::FontRole:
      if (n->Bold()) return boldFont_;
      return {};
    case Qt::ForegroundRole:
      // With fore colour 0 on a non-default back colour, the text is forced to black below; on a
      // default back colour no role is returned.
      if (n->ForeColor() != 0) return VbColor(n->ForeColor());
      // Readable on a painted background whatever the theme.
      if (!DefaultBack(n->BackColor())) return QColor(Qt::black);
      return {};
    case Qt::BackgroundRole:
      if (!DefaultBack(n->BackColor())) return VbColor(n->BackColor());
      return {};
    case Qt::CheckStateRole:
      if (!tree_.CheckBoxes()) return {};
      // Without CheckBoxes the role is empty, so the view draws no box.
      return n->Checked() ? Qt::Checked : Qt::Unchecked;
    case KeyRole:
      return win1252::ToQString(n->Key());
    default:
      return {};
  }
}

bool KeyTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  TreeNode* n = NodeOf(index);
  // Only check-state edits are accepted, and only while check boxes are shown; flags never offers
  // ItemIsEditable.
  if (!n || role != Qt::CheckStateRole || !tree_.CheckBoxes()) return false;
  // Only Qt::Checked counts as checked, so a PartiallyChecked value reads as unchecked.
  const bool checked = value.toInt() == Qt::Checked;
  // An edit that changes nothing returns false and never reaches UserSetChecked.
  if (checked == n->Checked()) return false;
  tree_.UserSetChecked(n, checked);
  // The handler may have removed the node; look it up again by pointer.
  const QModelIndex now = IndexOf(n);
  if (now.isValid()) emit dataChanged(now, now, {Qt::CheckStateRole});
  return true;
}

Qt::ItemFlags KeyTreeModel::flags(const QModelIndex& index) const {
  if (!NodeOf(index)) return Qt::NoItemFlags;
  // Every real node is drag-enabled, but the view only starts drags once SetNodeDrag turns
  // dragging on.
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
  if (tree_.CheckBoxes()) f |= Qt::ItemIsUserCheckable;
  return f;
}

QStringList KeyTreeModel::mimeTypes() const { return {QString::fromLatin1(kTreeNodeMimeType)}; }

QMimeData* KeyTreeModel::mimeData(const QModelIndexList& indexes) const {
  // Only the first index is carried, so a drag of several rows sends the first node alone.
  const TreeNode* n = indexes.isEmpty() ? nullptr : NodeOf(indexes.front());
  if (!n) return nullptr;
  auto* data = new QMimeData;
  // For example, tree name A and key k1 give the bytes A, line feed, k1, with no trailing line
  // feed.
  const std::string payload = tree_.Name() + '\n' + n->Key();
  data->setData(QString::fromLatin1(kTreeNodeMimeType), QByteArray(payload.data(), static_cast<int>(payload.size())));
  return data;
}

Qt::DropActions KeyTreeModel::supportedDragActions() const { return Qt::CopyAction; }

void KeyTreeModel::NodeAboutToBeInserted(TreeNode* parent, long row) {
  // Qt needs begin and end to bracket the change, so the tree must follow each AboutTo callback
  // with its matching completion callback.
  beginInsertRows(IndexOf(parent), static_cast<int>(row), static_cast<int>(row));
}

void KeyTreeModel::NodeInserted(TreeNode*) { endInsertRows(); }

void KeyTreeModel::NodeAboutToBeRemoved(TreeNode* node) {
  // Row and parent are read while the node is still attached, because after removal they no longer
  // describe the position Qt must drop.
  const int row = static_cast<int>(node->Row());
  beginRemoveRows(IndexOf(node->Parent()), row, row);
}

void KeyTreeModel::NodeRemoved(TreeNode*, long) { endRemoveRows(); }

void KeyTreeModel::ChildrenAboutToBeReordered(TreeNode* parent) {
  const QModelIndex p = IndexOf(parent);
  emit layoutAboutToBeChanged(p.isValid() ? QList<QPersistentModelIndex>{p} : QList<QPersistentModelIndex>{},
                              QAbstractItemModel::VerticalSortHint);
  // Every persistent index is saved so that ChildrenReordered can move each one to its node's new
  // row.
  reorderedFrom_ = persistentIndexList();
}

void KeyTreeModel::ChildrenReordered(TreeNode* parent) {
  QModelIndexList to;
  to.reserve(reorderedFrom_.size());
  // Each saved index is remapped through its node pointer; a node moved from row 3 to row 0 gets a
  // new index at row 0 with the same pointer.
  for (const QModelIndex& from : reorderedFrom_) to.push_back(IndexOf(NodeOf(from)));
  changePersistentIndexList(reorderedFrom_, to);
  reorderedFrom_.clear();
  const QModelIndex p = IndexOf(parent);
  emit layoutChanged(p.isValid() ? QList<QPersistentModelIndex>{p} : QList<QPersistentModelIndex>{},
                     QAbstractItemModel::VerticalSortHint);
}

void KeyTreeModel::NodeChanged(TreeNode* node, NodeField field) {
  const QModelIndex i = IndexOf(node);
  if (!i.isValid()) return;
  // All roles are refreshed, whichever field changed.
  emit dataChanged(i, i);
  // Only Expanded needs more than a repaint: the view must open or close the row, which it does
  // under following_.
  if (field == NodeField::Expanded) emit expandRequested(i, node->Expanded());
}

void KeyTreeModel::AboutToReset() {
  // Setting frozen_ between begin and end drops every row and persistent index, so the view holds
  // no index into the tree while the bulk update runs.
  beginResetModel();
  frozen_ = true;
  endResetModel();
}

void KeyTreeModel::Reset() {
  beginResetModel();
  frozen_ = false;
  endResetModel();
  // This is emitted after endResetModel, so the view re-expands and reselects against the rows
  // that are now back.
  emit resetDone();
}

void KeyTreeModel::CheckBoxesChanged(bool) {
  // Check boxes appear or vanish on every row at once; a layout change makes the view lay out and
  // repaint all rows without a reset.
  emit layoutAboutToBeChanged();
  emit layoutChanged();
}

// A null node gives an invalid index, which the view turns into clearSelection.
void KeyTreeModel::SelectionChanged(TreeNode* node) { emit selectRequested(IndexOf(node)); }

void KeyTreeModel::ScrollTo(TreeNode* node) { emit scrollRequested(IndexOf(node)); }

// ---------------------------------------------------------------------------
// KeyTreeView

KeyTreeView::KeyTreeView(KeyTree& tree, QWidget* parent) : QTreeView(parent), model_(new KeyTreeModel(tree, this)) {
  setHeaderHidden(true);
  setUniformRowHeights(true);
  setModel(model_);
  // The bold font is derived from the view's font here, and changeEvent keeps it current.
  model_->SetBaseFont(font());
  connect(model_, &KeyTreeModel::expandRequested, this, [this](const QModelIndex& i, bool on) {
    // following_ brackets setExpanded, so the expanded or collapsed signal it raises is not
    // written back through UserSetExpanded.
    following_ = true;
    setExpanded(i, on);
    following_ = false;
  });
  connect(model_, &KeyTreeModel::selectRequested, this, [this](const QModelIndex& i) {
    following_ = true;
    if (i.isValid())
      setCurrentIndex(i);
    else
      clearSelection();
    following_ = false;
  });
  connect(model_, &KeyTreeModel::scrollRequested, this, [this](const QModelIndex& i) {
    // An invalid index, from a null node or a frozen model, is ignored.
    if (i.isValid()) scrollTo(i);
  });
  connect(model_, &KeyTreeModel::resetDone, this, [this] { ApplyExpanded(); });
  auto userExpanded = [this](const QModelIndex& i, bool on) {
    // Expansion the program drives arrives with following_ set and is dropped here.
    if (following_) return;
    Tree().UserSetExpanded(model_->NodeOf(i), on);
    update(i);  // the open or closed folder picture
  };
  connect(this, &QTreeView::expanded, this, [userExpanded](const QModelIndex& i) { userExpanded(i, true); });
  connect(this, &QTreeView::collapsed, this, [userExpanded](const QModelIndex& i) { userExpanded(i, false); });
}

TreeNode* KeyTreeView::NodeAt(const QPoint& point) const { return model_->NodeOf(indexAt(point)); }

TreeNode* KeyTreeView::CurrentNode() const { return model_->NodeOf(currentIndex()); }

void KeyTreeView::SetNodeDrag(bool on) {
  setDragEnabled(on);
  setDragDropMode(on ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
  setDefaultDropAction(Qt::CopyAction);
}

int KeyTreeView::ClassicButton(Qt::MouseButton button) {
  switch (button) {
    // Other buttons, such as back or forward, give 0.
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

int KeyTreeView::ClassicShift(Qt::KeyboardModifiers m) {
  // The flags combine, so Ctrl+Shift gives 1|2 = 3 and Ctrl+Alt gives 6.
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

void KeyTreeView::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const QModelIndex at = indexAt(p);
  // This is recorded before the base handler runs, because the base press can change the current
  // index; only a left press on the row that was already current counts.
  pressedCurrent_ = event->button() == Qt::LeftButton && at.isValid() && at == currentIndex()
                        ? QPersistentModelIndex(at)
                        : QPersistentModelIndex();
  // Because the base press has not run yet, handlers still see the old current node.
  emit mouseDown(NodeAt(p), ClassicButton(event->button()), ClassicShift(event->modifiers()), p);
  QTreeView::mousePressEvent(event);
}

void KeyTreeView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const int button = ClassicButton(event->button());
  const int shift = ClassicShift(event->modifiers());
  // The base handler runs first; a click that changed the current node has already raised
  // nodeClicked through currentChanged.
  QTreeView::mouseReleaseEvent(event);
  // A click on the node that was current already is a click all the same.
  const QModelIndex at = indexAt(p);
  // For example, a left press and release on the current row emit nodeClicked here, while on
  // another row only currentChanged emits it.
  if (pressedCurrent_.isValid() && at == pressedCurrent_ && event->button() == Qt::LeftButton)
    if (TreeNode* n = model_->NodeOf(at)) emit nodeClicked(n);
  // Cleared on every release, so a later release cannot reuse an old press.
  pressedCurrent_ = QPersistentModelIndex();
  emit mouseUp(button, shift, p);
}

void KeyTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // The base class runs first; changes the program drives stop here, so the selection is not
  // written back into the tree.
  QTreeView::currentChanged(current, previous);
  if (following_) return;
  TreeNode* n = model_->NodeOf(current);
  // A null node, when the current item is cleared, is still passed to UserSelect, but only a real
  // node raises nodeClicked.
  Tree().UserSelect(n);
  if (n) emit nodeClicked(n);
}

void KeyTreeView::changeEvent(QEvent* event) {
  QTreeView::changeEvent(event);
  // Keeps the bold nodes in step with a new view font.
  if (event->type() == QEvent::FontChange) model_->SetBaseFont(font());
}

// After a reset the view knows nothing of expanded nodes or the
// selection: both come back from the tree. The rows the old scroll
// position pointed at are gone: the view shows the selected node, or its
// top.
void KeyTreeView::ApplyExpanded() {
  // following_ stays set across the whole pass, so none of the setExpanded or setCurrentIndex
  // calls reach UserSetExpanded or UserSelect.
  following_ = true;
  Tree().ForEach([this](const TreeNode& n) {
    // Leaves are skipped even when they are marked Expanded.
    if (n.Expanded() && n.Children() > 0) setExpanded(model_->IndexOf(&n), true);
  });
  if (TreeNode* s = Tree().SelectedItem()) {
    // currentChanged returns early here under following_, so restoring the selection raises no
    // nodeClicked.
    setCurrentIndex(model_->IndexOf(s));
    scrollTo(currentIndex());
  } else {
    scrollToTop();
  }
  following_ = false;
}
