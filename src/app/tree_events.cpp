// The event handlers of the main window's trees: BaumProjekt (the project
// tree), BaumCalls and BaumCalledBy (the dependency trees). The hidden
// scratch tree BaumDLL has none: nothing can be dragged onto it.
//
// A handler that activates a node or refills a tree runs after the tree
// view's own handling of the event (queued), never inside it: activation
// refills the dependency trees and lets pending events run, which must not
// happen under a view that is still in the middle of a click.
#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextEdit>
#include <optional>

#include "app/frmMain.h"
#include "app/layout/layout_model.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/win1252.h"
#include "charts/qt/ChartPane.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "model/clsProjekt.h"
#include "model/clsTypeLib.h"
#include "model/namespaces.h"
#include "views/code/activation.h"
#include "views/code/tree_events.h"
#include "views/qt/codeview_qt.h"
#include "views/qt/grid_view.h"
#include "views/qt/keytree_view.h"
#include "views/trees/drag_node.h"
#include "views/trees/main_trees.h"
#include "views/trees/modul_anzeige.h"
#include "views/trees/project_tree.h"
#include "views/trees/properties.h"

namespace {

// A dependency-tree node that a right click follows into the project tree:
// one the project tree holds. The kind folders ("form[]" ...) are keyed
// like the project tree's groups, but stand for no object: they lead
// nowhere.
bool Followable(const std::string& key) { return GroupKind(key) == 0 && ExistProjektNode(key); }

}  // namespace

void frmMain::ConnectTreeEvents() {
  // The three visible trees are drag sources; a press records its node
  // before the view acts on it, so the drag that follows carries it.
  BaumProjekt->SetNodeDrag(true);
  BaumCalls->SetNodeDrag(true);
  BaumCalledBy->SetNodeDrag(true);
  connect(BaumProjekt, &KeyTreeView::mouseDown, this,
          [this](TreeNode* node, int button, int shift, QPoint) { BaumProjekt_MouseDown(node, button, shift); });
  connect(BaumCalls, &KeyTreeView::mouseDown, this,
          [this](TreeNode* node, int button, int shift, QPoint) { BaumCalls_MouseDown(node, button, shift); });
  connect(BaumCalledBy, &KeyTreeView::mouseDown, this,
          [this](TreeNode* node, int button, int shift, QPoint) { BaumCalledBy_MouseDown(node, button, shift); });

  connect(BaumProjekt, &KeyTreeView::nodeClicked, this, [this](TreeNode* node) {
    QMetaObject::invokeMethod(this, [this, key = node->Key()] { BaumProjekt_NodeClick(key); }, Qt::QueuedConnection);
  });
  connect(BaumCalls, &KeyTreeView::nodeClicked, this, [this](TreeNode* node) { BaumCalls_NodeClick(node->Key()); });
  connect(
      BaumCalls, &KeyTreeView::mouseUp, this, [this](int button, int shift, QPoint) { BaumCalls_MouseUp(button, shift); },
      Qt::QueuedConnection);
  connect(
      BaumCalledBy, &KeyTreeView::mouseUp, this,
      [this](int button, int shift, QPoint) { BaumCalledBy_MouseUp(button, shift); }, Qt::QueuedConnection);
  gTrees.BaumProjekt.NodeCheck = [this](TreeNode& node) { BaumProjekt_NodeCheck(node); };

  // The chart draws the modules whose project-tree node is checked.
  SetChartNodeHook([](const std::string& key) -> std::optional<bool> {
    const TreeNode* n = gTrees.BaumProjekt.Find(key);
    if (!n) return std::nullopt;
    return n->Checked();
  });
}

// ---------------------------------------------------------------------------
// Presses: the drag node

void frmMain::BaumProjekt_MouseDown(const TreeNode* node, int, int) { gDragNode.Set(gTrees.BaumProjekt, node); }
void frmMain::BaumCalls_MouseDown(const TreeNode* node, int, int) { gDragNode.Set(gTrees.BaumCalls, node); }
void frmMain::BaumCalledBy_MouseDown(const TreeNode* node, int, int) { gDragNode.Set(gTrees.BaumCalledBy, node); }

// ---------------------------------------------------------------------------
// Clicks

void frmMain::BaumProjekt_NodeClick(const std::string& key) {
  if (IsPassiveNodeKey(key)) return;
  if (ActivatingNode) {
    // The click came in while an activation let events run: it is shown
    // as the tree's selection, so it runs once that activation has ended
    // (kept, not queued again and again: an activation that waits in an
    // error window would keep the event loop spinning).
    pendingNodeClick_ = key;
    return;
  }
  Trap("frmMain: BaumProjekt_NodeClick", [&] { Activate_BaumProjekt_Node(key); });
}

void frmMain::BaumCalls_NodeClick(const std::string& key) {
  SetCalledObject(key);
  if (!gCurrentProzedur) return;
  // The caret stays where the selection starts.
  QTextCursor c = rtbCode->textCursor();
  c.setPosition(c.selectionStart());
  rtbCode->setTextCursor(c);
}

void frmMain::BaumCalls_MouseUp(int button, int) {
  if (gTrees.BaumCalls.Count() == 0) return;
  Trap("frmMain: BaumCalls_MouseUp", [&] {
    if (button != 2) {
      SelectCallsOfObject(gCalledObject);
      return;
    }
    // Right: follow the selected node into the project tree.
    const TreeNode* n = gTrees.BaumCalls.SelectedItem();
    if (!n || !Followable(n->Key())) return;
    const std::string key = n->Key();
    Activate_BaumProjekt_Node(key);
    AddNavCodeKey(key);
  });
}

void frmMain::BaumCalledBy_MouseUp(int button, int) {
  if (button != 2 || gTrees.BaumCalledBy.Count() == 0) return;
  Trap("frmMain: BaumCalledBy_MouseUp", [&] {
    const TreeNode* n = gTrees.BaumCalledBy.SelectedItem();
    if (!n || !Followable(n->Key())) return;
    const std::string caller = n->Key();
    // 1. The object shown so far.
    const std::string shown = SelectedProjektNodeKey();
    // 2. The caller becomes current (both trees now list its calls).
    Activate_BaumProjekt_Node(caller);
    AddNavCodeKey(caller);
    // 3.-5. Its calls of the object shown before are marked; when that
    // object is not among its calls, the called object stays as it was.
    if (TreeNode* before = gTrees.BaumCalls.Find(shown)) {
      before->SetSelected(true);
      SetCalledObject(shown);
    }
    SelectCallsOfObject(gCalledObject);
  });
}

// ---------------------------------------------------------------------------
// Keys

bool frmMain::BaumProjekt_KeyUp(int keyCode, int shift) {
  const char* const trace = "frmMain: BaumProjekt_KeyUp";
  // 1. Every key: the grid describes the current object, as its
  // activation does (whatever made it current: a click, a key, a history
  // step, a followed call), or the project when nothing is current.
  Trap(trace, [&] {
    FlexGridView grid(*MSFlexGrid1);
    if (gCurrentObject) {
      Anzeigen_Eigenschaften(*gCurrentObject, grid, gText);
    } else if (gProjekt) {
      Anzeigen_Eigenschaften(*gProjekt, grid);
    }
  });
  // 2. The keys that do something.
  bool acted = true;
  Trap(trace, [&] {
    switch (keyCode) {
      case 114: MainActions(3); break;   // F3
      case 116: MainActions(7); break;   // F5
      case 117: MainActions(9); break;   // F6
      case 118: MainActions(10); break;  // F7
      case 67:                           // Ctrl+C alone
        if (shift == 2)
          QGuiApplication::clipboard()->setText(
              win1252::ToQString(DependencyTreesText(gTrees.BaumCalledBy, gTrees.BaumCalls)));
        else
          acted = false;
        break;
      default: acted = false; break;
    }
  });
  return acted;
}

// ---------------------------------------------------------------------------
// Check boxes

void frmMain::BaumProjekt_NodeCheck(TreeNode& node) {
  const char* const trace = "frmMain: BaumProjekt_NodeCheck";
  const std::string key = node.Key();
  const bool checked = node.Checked();
  // 1. A group checks its whole kind.
  if (const int kind = GroupKind(key)) {
    Trap(trace, [&] {
      if (gProjekt) Check_ModulTyp(*gProjekt, gTrees.BaumProjekt, kind, checked);
    });
  } else {
    // 2. A library passes its state on to its classes, types and
    // enumerations.
    Trap(trace, [&] {
      clsCodeObject* o = gProjekt ? GetObjectFromCodePath(key) : nullptr;
      if (!o || o->Kind() != ObjKind::TypeLib) return;
      for (const std::string& k : LibraryCheckKeys(*static_cast<clsTypeLib*>(o)))
        if (TreeNode* n = gTrees.BaumProjekt.Find(k)) n->SetChecked(checked);
    });
    // 3. The parent and grandparent follow.
    Trap(trace, [&] { PropagateCheck(node); });
  }
  // 4. The chart shows the checked modules.
  if (gContentKind == layout::kChart) {
    Trap(trace, [&] {
      if (gProjekt) Anzeigen_Chart(*gProjekt);
    });
    return;
  }
  // 5. The dependency trees show those of the checked objects. The checked
  // object does not become the current one, and a group or folder check
  // does not empty it: the current object goes with the current module and
  // procedure, the code view, the path line, the grid and the graph's focus,
  // which all describe the node activated last. Made current here, the next
  // key release would write the grid of the checked object under the code
  // of another, and the call marking and the dependency toolbars would take
  // the checked object with the module and procedure of the activated one.
  Trap(trace, [&] {
    // (A group or folder node stands for no object here.)
    clsCodeObject* o = gProjekt && !IsPassiveNodeKey(key) ? ObjectOfNode(node) : nullptr;
    ToggleChecked(gCheckedObjects, o, checked);
  });
  Trap(trace, [&] { Show_Dependencies_Group(); });
}
