// The Qt model and view over a keyed tree: consistent under every kind of
// change (QAbstractItemModelTester), what a node shows, the program's
// changes shown without raising the view's events, the user's written back
// to the tree.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QSignalSpy>
#include <memory>

#include "app/startup.h"
#include "views/qt/keytree_view.h"
#include "views/trees/keytree.h"

namespace {

// Each test gets a fresh tree named "T" (the name that reappears in the drag data below), a view
// over it and that view's model. Members are built in the order written, so the tree exists before
// the view and the model before the tester. The tester checks the model after every change and
// stops the test at the first inconsistency.
class KeyTreeViewTest : public ::testing::Test {
 protected:
  KeyTree tree{"T"};
  KeyTreeView view{tree};
  KeyTreeModel& model = *view.Model();
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};

  QModelIndex At(const char* key) { return model.IndexOf(tree.Node(key)); }

  // A press or release of a button at a point of the viewport.
  void Mouse(QEvent::Type type, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers mods = {}) {
    // On a press the pressed button is held, and on a release no button is held any more. The
    // global position comes from the viewport point, so the view sees the event as one at that
    // spot.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent ev(type, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)), button, held, mods);
    QApplication::sendEvent(view.viewport(), &ev);
  }
};

// Each step below is a different kind of model change: rows inserted, a row moved by a rename, a
// subtree removed, a bulk insert, a full clear. The tester checks the model after every one of
// them.
TEST_F(KeyTreeViewTest, ModelStaysConsistentThroughEveryKindOfChange) {
  TreeNode* f = tree.Add("", "f", "Folder");
  f->SetSorted(true);
  for (const char* t : {"m", "c", "x", "a"}) tree.Add("f", std::string("f.") + t, t);
  tree.Add("f.c", "f.c.1", "one");
  view.expandAll();
  // The folder is sorted, so renaming "x" to "b" moves its row: the order a, c, m, x becomes a, b,
  // c, m.
  tree.Node("f.x")->SetText("b");  // moves within the sorted folder
  tree.Remove("f.c");
  tree.BeginUpdate();
  for (int i = 0; i < 50; ++i) tree.Add("f", "n" + std::to_string(i), "n" + std::to_string(i));
  tree.EndUpdate();
  tree.Clear();
  tree.Add("", "g", "G");
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.data(model.index(0, 0)).toString(), "G");
}

TEST_F(KeyTreeViewTest, NodesShowTheirTextPictureBoldAndColours) {
  TreeNode* g = tree.Add("", "module[]", "MODULE");
  g->SetImage("OrdnerZu");
  g->SetExpandedImage("OrdnerAuf");
  g->SetBold(true);
  // The key and text are Windows-1252 bytes; the model hands them out as Unicode, as the expected
  // "Mäin" shows.
  TreeNode* m = tree.Add("module[]", "m\xE4in", "M\xE4in");  // Windows-1252 text
  m->SetForeColor(0xFF8000);
  const QModelIndex gi = At("module[]");
  const QModelIndex mi = At("m\xE4in");
  EXPECT_EQ(model.data(mi).toString(), QString::fromUtf8("Mäin"));
  EXPECT_EQ(model.data(mi, KeyTreeModel::KeyRole).toString(), QString::fromUtf8("mäin"));
  EXPECT_TRUE(model.data(gi, Qt::FontRole).value<QFont>().bold());
  // A node that is not bold gives no font at all, so the view keeps its own font.
  EXPECT_FALSE(model.data(mi, Qt::FontRole).isValid());
  EXPECT_EQ(model.data(mi, Qt::ForegroundRole).value<QColor>(), VbColor(0xFF8000));
  EXPECT_FALSE(model.data(gi, Qt::ForegroundRole).isValid()) << "black is the view's own text colour";
  // A painted background keeps dark text readable; white is no paint.
  g->SetBackColor(0xFFFFFF);
  EXPECT_FALSE(model.data(gi, Qt::BackgroundRole).isValid());
  // Once a real background is painted, the foreground becomes an explicit black. Before that,
  // black gave no value at all.
  g->SetBackColor(0x00C000);
  EXPECT_EQ(model.data(gi, Qt::BackgroundRole).value<QColor>(), VbColor(0x00C000));
  EXPECT_EQ(model.data(gi, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
  // The open folder while expanded.
  const qint64 closed = model.data(gi, Qt::DecorationRole).value<QIcon>().cacheKey();
  g->SetExpanded(true);
  EXPECT_TRUE(view.isExpanded(gi));
  EXPECT_NE(model.data(gi, Qt::DecorationRole).value<QIcon>().cacheKey(), closed);
}

TEST_F(KeyTreeViewTest, CheckBoxesShowWhileSwitchedOnAndOnlyTheUserRaisesNodeCheck) {
  TreeNode* a = tree.Add("", "a", "A");
  int events = 0;
  tree.NodeCheck = [&](TreeNode&) { ++events; };
  const QModelIndex ai = At("a");
  EXPECT_FALSE(model.flags(ai) & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(model.data(ai, Qt::CheckStateRole).isValid());
  tree.SetCheckBoxes(true);
  EXPECT_TRUE(model.flags(ai) & Qt::ItemIsUserCheckable);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // A change by the program raises one dataChanged so the view repaints, but NodeCheck stays
  // silent because it is only for the user.
  a->SetChecked(true);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(model.data(ai, Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(events, 0);
  // Hidden and shown: the state is kept.
  tree.SetCheckBoxes(false);
  tree.SetCheckBoxes(true);
  EXPECT_EQ(model.data(ai, Qt::CheckStateRole).toInt(), Qt::Checked);
  // The user's click.
  EXPECT_TRUE(model.setData(ai, Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_FALSE(a->Checked());
  EXPECT_EQ(events, 1);
}

TEST_F(KeyTreeViewTest, ProgramAndUserKeepExpandedAndSelectionInStep) {
  tree.Add("", "a", "A");
  tree.Add("a", "b", "B");
  tree.Add("b", "c", "C");
  std::vector<TreeNode*> clicks;
  QObject::connect(&view, &KeyTreeView::nodeClicked, [&](TreeNode* n) { clicks.push_back(n); });
  // The program selects and reveals: no click event.
  tree.Node("c")->EnsureVisible();
  tree.Node("c")->SetSelected(true);
  EXPECT_TRUE(view.isExpanded(At("a")));
  EXPECT_TRUE(view.isExpanded(At("b")));
  EXPECT_EQ(view.CurrentNode(), tree.Node("c"));
  EXPECT_TRUE(clicks.empty());
  // The user.
  view.setCurrentIndex(At("a"));
  EXPECT_EQ(tree.SelectedItem(), tree.Node("a"));
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], tree.Node("a"));
  view.collapse(At("a"));
  EXPECT_FALSE(tree.Node("a")->Expanded());
  // A bulk update resets the view; expanded nodes and the selection come back.
  tree.Node("a")->SetExpanded(true);
  tree.BeginUpdate();
  tree.Add("c", "d", "D");
  tree.EndUpdate();
  EXPECT_TRUE(view.isExpanded(At("a")));
  EXPECT_TRUE(view.isExpanded(At("b")));
  EXPECT_EQ(view.CurrentNode(), tree.Node("a"));
  tree.CollapseAll();
  EXPECT_FALSE(view.isExpanded(At("a")));
  // Neither the bulk update nor CollapseAll added a click; the only one is still the user's.
  EXPECT_EQ(clicks.size(), 1u);
}

// A tree filled anew (one bulk update) shows its top, or its selected
// node, not the scroll position of the rows it held before.
TEST_F(KeyTreeViewTest, ARefilledTreeShowsItsTopOrItsSelectedNode) {
  // At 120 pixels high, the 61 rows of each fill need a scroll bar.
  view.resize(200, 120);
  view.show();
  auto fill = [&](const char* prefix, const char* select) {
    tree.BeginUpdate();
    tree.Clear();
    tree.Add("", "g", "G")->SetExpanded(true);
    for (int i = 0; i < 60; ++i) tree.Add("g", prefix + std::to_string(i), prefix + std::to_string(i));
    if (select) tree.Node(select)->SetSelected(true);
    tree.EndUpdate();
    QApplication::processEvents();
  };
  QScrollBar* bar = view.verticalScrollBar();
  fill("a", nullptr);
  bar->setValue(bar->maximum());
  // Makes sure the view really scrolled, so the reset to the top below proves something.
  ASSERT_GT(bar->value(), 20);
  fill("b", nullptr);
  EXPECT_EQ(bar->value(), 0);
  bar->setValue(bar->maximum());
  // The refill selects "c30", so the view must scroll to that row instead of going to the top.
  fill("c", "c30");
  const QRect r = view.visualRect(model.IndexOf(tree.Node("c30")));
  EXPECT_TRUE(view.viewport()->rect().contains(r)) << r.y();
}

TEST_F(KeyTreeViewTest, PressTellsTheNodeBeforeTheViewActsAndReleaseAfter) {
  tree.Add("", "a", "A");
  tree.Add("", "b", "B");
  view.resize(200, 200);
  view.show();
  std::vector<std::string> seen;
  QObject::connect(&view, &KeyTreeView::mouseDown, [&](TreeNode* n, int button, int shift, QPoint) {
    seen.push_back("down " + (n ? n->Key() : std::string("-")) + " " + std::to_string(button) + " " +
                   std::to_string(shift) + " selected " + (tree.SelectedItem() ? tree.SelectedItem()->Key() : "-"));
  });
  QObject::connect(&view, &KeyTreeView::mouseUp, [&](int button, int shift, QPoint) {
    seen.push_back("up " + std::to_string(button) + " " + std::to_string(shift) + " selected " +
                   (tree.SelectedItem() ? tree.SelectedItem()->Key() : "-"));
  });
  const QPoint onB = view.visualRect(At("b")).center();
  // In the expected strings the left button is 1, the right button is 2 and Control is 2. On the
  // press, "b" is not selected yet; on the release it is.
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, onB, Qt::ControlModifier);
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, onB, Qt::ControlModifier);
  // The point (100, 190) lies below the two rows, so the press reports no node ("-") and leaves
  // the selection on "b".
  Mouse(QEvent::MouseButtonPress, Qt::RightButton, QPoint(100, 190));
  Mouse(QEvent::MouseButtonRelease, Qt::RightButton, QPoint(100, 190));
  EXPECT_EQ(seen, (std::vector<std::string>{"down b 1 2 selected -", "up 1 2 selected b", "down - 2 0 selected b",
                                            "up 2 0 selected b"}));
}

TEST_F(KeyTreeViewTest, AClickOnTheCurrentNodeIsAClickToo) {
  tree.Add("", "a", "A");
  view.resize(200, 200);
  view.show();
  std::vector<TreeNode*> clicks;
  QObject::connect(&view, &KeyTreeView::nodeClicked, [&](TreeNode* n) { clicks.push_back(n); });
  const QPoint onA = view.visualRect(At("a")).center();
  // The second click falls on the node that is already current. The current index does not change,
  // yet nodeClicked must still be emitted.
  for (int i = 0; i < 2; ++i) {
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, onA);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, onA);
  }
  EXPECT_EQ(clicks, (std::vector<TreeNode*>{tree.Node("a"), tree.Node("a")}));
  // The right button and a release elsewhere are no clicks.
  Mouse(QEvent::MouseButtonPress, Qt::RightButton, onA);
  Mouse(QEvent::MouseButtonRelease, Qt::RightButton, onA);
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, onA);
  // A left press on "a" released far from it is not a click.
  Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(100, 190));
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(KeyTreeViewTest, ADraggedNodeCarriesItsTreeAndKey) {
  tree.Add("", "modmain.go", "Go");
  view.SetNodeDrag(true);
  EXPECT_TRUE(view.dragEnabled());
  EXPECT_TRUE(model.flags(At("modmain.go")) & Qt::ItemIsDragEnabled);
  std::unique_ptr<QMimeData> data(model.mimeData({At("modmain.go")}));
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->hasFormat(kTreeNodeMimeType));
  // The drag payload is the tree's name and the node's key, split by a newline, so a drop target
  // can tell which tree the node came from.
  EXPECT_EQ(data->data(kTreeNodeMimeType), QByteArray("T\nmodmain.go"));
  // A dragged node is only ever copied, never moved out of its tree.
  EXPECT_EQ(model.supportedDragActions(), Qt::CopyAction);
}

}  // namespace
