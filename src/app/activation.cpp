// Node activation, the path line and the navigation history of the main
// window: the shell's side of views/code/activation.h and nav_history.h.
// These read and write the program's globals (the current objects, the
// remembered code paths, the content kind) and hand the headless answers
// to the widgets.
#include <QCoreApplication>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "app/frmMain.h"
#include "app/layout/layout_model.h"
#include "app/layout/panehost.h"
#include "app/menus.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/win1252.h"
#include "charts/qt/ChartPane.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "core/flag_scope.h"
#include "core/outside.h"
#include "graph/graph_model.h"
#include "graph/qt/graph_pane.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "model/namespaces.h"
#include "views/code/activation.h"
#include "views/trees/modul_anzeige.h"
#include "views/qt/codeview_qt.h"
#include "views/qt/keytree_view.h"
#include "views/trees/library_nodes.h"
#include "views/trees/main_trees.h"

// The shell's entry points (app/subsystems.h) reach the one main window.
void Activate_BaumProjekt_Node(const std::string& key) {
  if (gFrmMain) gFrmMain->Activate_BaumProjekt_Node(key);
}
void CodePath_Anzeigen() {
  if (gFrmMain) gFrmMain->CodePath_Anzeigen();
}
void NavCodeKey_Prev() {
  if (gFrmMain) gFrmMain->NavCodeKey_Prev();
}
void NavCodeKey_Next() {
  if (gFrmMain) gFrmMain->NavCodeKey_Next();
}

namespace {

// The code view shows a library's text (no colours, no marks).
void ShowLibraryText(QTextEdit& box, const clsCodeObject& lib) {
  box.setPlainText(win1252::ToQString(LibraryCodeText(static_cast<const clsTypeLib&>(lib))));
}

}  // namespace

// ---------------------------------------------------------------------------
// Activate_BaumProjekt_Node

void frmMain::Activate_BaumProjekt_Node(const std::string& key) {
  // 1. Pending events first: a click queued before this one runs to its
  // end now.
  outside::YieldNow();
  // 2. One activation at a time; a nested request is dropped (a click on
  // the tree is kept by its handler for the end of this one).
  if (ActivatingNode) return;
  {
    FlagScope running(ActivatingNode);
    ActivateNodeGuarded(key);
  }
  QueuePendingNodeClick();
}

void frmMain::QueuePendingNodeClick() {
  if (!pendingNodeClick_) return;
  std::string key = std::move(*pendingNodeClick_);
  pendingNodeClick_.reset();
  QMetaObject::invokeMethod(this, [this, key] { BaumProjekt_NodeClick(key); }, Qt::QueuedConnection);
}

void frmMain::ActivateNodeGuarded(const std::string& key) {
  const char* const trace = "frmMain: Activate_BaumProjekt_Node";
  // 3. Only a node of the project tree (looked up now: the yield may have
  // changed the tree).
  TreeNode* node = gTrees.BaumProjekt.Find(key);
  if (!node) return;
  // 4.-5.
  setCursor(Qt::WaitCursor);
  Trap(trace, [&] {
    node->EnsureVisible();
    node->SetSelected(true);
  });
  // 6. The current objects.
  Trap(trace, [&] {
    const NodeSelection sel = SelectionFromNode(*node, gProjekt, gTrees.BaumProjekt, CurrentTreeLook());
    SetCurrentObjects(sel.Current);
    if (sel.NoObject) LastProzedurCodePath.clear();
    if (sel.NoModule) rtbCode->clear();
  });
  // 7. The code view and the name marked.
  Trap("frmMain: Show_Structure", [&] {
    const StructurePlan plan = PlanStructure(CurrentObjectsNow(), *this);
    if (plan.View != CodeViewChoice::Keep) Nav.ViewBuilt(key);
    switch (plan.View) {
      case CodeViewChoice::Keep: break;
      case CodeViewChoice::Module: ShowModul(*plan.Modul); break;
      case CodeViewChoice::Procedure: ShowMe(*plan.Prozedur); break;
      case CodeViewChoice::Library: ShowLibraryText(*rtbCode, *gCurrentObject); break;
    }
    if (plan.MarkUsesOf) SelectCallMe(*plan.MarkUsesOf, plan.MarkUsesCaller, 1);
    if (plan.MarkName) NameMarkieren(*plan.MarkName);
  });
  // 8. The properties grid.
  Trap("frmMain: Activate_Dependencies_ColorPoints", [&] {
    if (gCurrentObject) Show_Properties(*gCurrentObject);
  });
  // 9. The dependency trees, when the object changed; then the colour
  // points, for what the trees now show (the object, or the ticked
  // objects' display that a node shown again keeps).
  Trap(trace, [&] {
    switch (PlanDependencyPanes(CurrentObjectsNow(), *this)) {
      case PaneFill::Keep: break;
      case PaneFill::Clear: Clear_Dependencies(); break;
      case PaneFill::Refill:
        Show_Dependencies_AllCalledBy(true, true);
        Show_Dependencies_AllCalls(true, true);
        break;
    }
  });
  Trap("frmMain: Activate_Dependencies_ColorPoints", [&] { Show_ColorPoints(); });
  // 10.-11.
  CodePath_Anzeigen();
  Activate_Commands();
  // 12. The chart follows while it is shown (the point is selected without
  // activating the node again).
  Trap(trace, [&] { Chart_NodeActivated(gCurrentModul); });
  // 13.-15.
  Set_LastObjects();
  unsetCursor();
  AddNavCodeKey(key);
  // 16. The graph follows while it is shown and holds the object's box.
  Trap(trace, [&] {
    if (gContentKind != layout::kGraph || !gCurrentObject) return;
    if (!TheGraph().BoxOf(ObjectKeyOfNode(key))) return;
    GraphFocusObject(gCurrentObject);
    BaumProjekt->setFocus();
  });
}

void frmMain::SetCalledObject(const std::string& key) {
  gCalledObject = nullptr;
  Trap("frmMain.SetCalledObject", [&] { gCalledObject = ObjectFromNodeKey(key); });
}

// ---------------------------------------------------------------------------
// The path line

void frmMain::CodePath_Anzeigen() {
  Trap("frmMain: CodePath_Anzeigen", [&] {
    const PathLine line = CodePathLine(gCurrentObject);
    QTextDocument* doc = rtbCodePath->document();
    doc->clear();
    QTextCursor c(doc);
    // Centred needs a document as wide as the box; left keeps a long path
    // on one line.
    // (The layout's own mode: a layout step asks for the path line before
    // gSplitMode follows it.)
    const bool left = Panes->state().SplitMode == layout::kContent;
    rtbCodePath->setLineWrapMode(left ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    QTextBlockFormat block;
    block.setAlignment(left ? Qt::AlignLeft : Qt::AlignHCenter);
    c.setBlockFormat(block);
    QTextCharFormat plain;
    plain.setForeground(QColor(Qt::black));
    plain.setFontWeight(QFont::Normal);
    QTextCharFormat name;
    name.setForeground(VbColor(kPathLineNameColour));
    name.setFontWeight(QFont::Bold);
    const std::string& t = line.Text;
    const auto from = static_cast<std::size_t>(line.BoldStart);
    const auto n = static_cast<std::size_t>(line.BoldLength);
    c.insertText(win1252::ToQString(t.substr(0, from)), plain);
    c.insertText(win1252::ToQString(t.substr(from, n)), name);
    c.insertText(win1252::ToQString(t.substr(from + n)), plain);
    c.setPosition(0);
    rtbCodePath->setTextCursor(c);
  });
  Trap("frmMain: CodePath_Anzeigen", [&] {
    if (gCurrentModul)
      Toolbar1->SetImage("CallsModule",
                         gCurrentModul->CodePath() == gCallsReadModul ? "CallsRead" : "CallsReadNot");
  });
}

// ---------------------------------------------------------------------------
// Navigation history

void frmMain::ResetNavigation() {
  Nav.Reset();
  ShowNavButtons();
}

void frmMain::ShowNavButtons() {
  cmdPrevious->SetEnabled("NavPrev", Nav.PrevEnabled());
  cmdNext->SetEnabled("NavNext", Nav.NextEnabled());
}

void frmMain::AddNavCodeKey(const std::string& key) {
  Trap("frmMain: AddNavCodeKey", [&] {
    if (Nav.Add(key)) ShowNavButtons();
  });
}

void frmMain::NavCodeKey_Prev() { NavStep(true); }
void frmMain::NavCodeKey_Next() { NavStep(false); }

void frmMain::NavStep(bool back) {
  // A step while an activation or another step runs would move the index
  // without showing its entry.
  if (ActivatingNode || navStepping_) return;
  FlagScope stepping(navStepping_);
  Trap(back ? "frmMain: NavCodeKey_Prev" : "frmMain: NavCodeKey_Next", [&] {
    const NavCodeEntry* step = back ? Nav.Back() : Nav.Forward();
    if (!step) return;
    const NavCodeEntry entry = *step;
    if (ExistProjektNode(entry.Key)) {
      Activate_BaumProjekt_Node(entry.Key);
      if (back)
        Nav.ArrivedBack();
      else
        Nav.ArrivedForward();
      // The calls the entry showed marked are marked again (the activation
      // marked only the name).
      if (!entry.MarkedCalls.empty())
        if (clsCodeObject* called = ObjectFromNodeKey(entry.MarkedCalls))
          if (MarkCallsOf(*called, entry.MarkedMayBe)) Nav.MarkCalls(entry.MarkedCalls, entry.MarkedMayBe);
    }
    // A selection stored for the entry (by a right click in the code view)
    // comes back, also when the node has gone; a mere caret stored with it
    // leaves the marking as it is.
    if (entry.SelLength > 0) SelectInCodeView(CodeViewOnScreen().Start + entry.SelStart, entry.SelLength);
  });
  ShowNavButtons();
}
