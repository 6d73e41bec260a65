// Clicks in the code view (rtbCode): the caret rows of the properties grid
// after every button release, and the right click that stores the
// selection in the history and follows the name under the caret. The
// shell's side of views/code/code_clicks.h.
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "app/frmMain.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "app/subsystems.h"
#include "model/clsProzedur.h"
#include "model/clsVariable.h"
#include "views/code/activation.h"
#include "views/code/code_clicks.h"
#include "views/qt/codeview_qt.h"
#include "views/qt/grid_view.h"
#include "views/qt/keytree_view.h"
#include "views/trees/main_trees.h"

namespace {

// The object a project-tree node stands for (a local under its own
// procedure).
clsCodeObject* ProjektNodeObject(std::string_view key) noexcept {
  try {
    const TreeNode* n = gTrees.BaumProjekt.Find(key);
    return n ? ObjectOfNode(*n) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

// The selection of rtbCode as view offsets of the view on screen (source
// positions less its start); document positions when it shows none of
// ours.
void Selection(QTextEdit& box, long& start, long& length) {
  long sourceStart = 0, sourceLength = 0;
  if (CodeViewSelection(sourceStart, sourceLength)) {
    start = sourceStart - CodeViewOnScreen().Start;
    length = sourceLength;
    return;
  }
  const QTextCursor c = box.textCursor();
  start = c.selectionStart();
  length = c.selectionEnd() - c.selectionStart();
}

}  // namespace

void frmMain::Anzeigen_TextPos() {
  Trap("frmMain: Anzeigen_TextPos", [&] {
    long st = 0, ln = 0;
    Selection(*rtbCode, st, ln);
    const QTextCursor c = rtbCode->textCursor();
    const long line = rtbCode->document()->findBlock(c.selectionStart()).blockNumber() + 1;
    FlexGridView grid(*MSFlexGrid1);
    grid.Clear();
    for (const auto& [label, value] : TextPosRows(line, st, ln, gCurrentModul, CodeViewOnScreen()))
      grid.AddRow(label, value);
  });
}

void frmMain::CodeViewMouse(QEvent::Type type, const QMouseEvent& event) {
  const int button = KeyTreeView::ClassicButton(event.button());
  if (type == QEvent::MouseButtonPress) {
    // A right press outside the selection puts the caret where it points,
    // so a right click follows the name under the pointer.
    if (button != 2) return;
    const QTextCursor at = rtbCode->cursorForPosition(event.position().toPoint());
    const QTextCursor c = rtbCode->textCursor();
    if (!c.hasSelection() || at.position() < c.selectionStart() || at.position() > c.selectionEnd())
      rtbCode->setTextCursor(at);
    return;
  }
  // After the box's own handling of the release.
  const int shift = KeyTreeView::ClassicShift(event.modifiers());
  QMetaObject::invokeMethod(this, [this, button, shift] { rtbCode_MouseUp(button, shift); }, Qt::QueuedConnection);
}

void frmMain::rtbCode_MouseUp(int button, int) {
  // 1.-2.
  Anzeigen_TextPos();
  if (button != 2) return;
  // 3. The selection belongs to the current history entry.
  long st = 0, ln = 0;
  Selection(*rtbCode, st, ln);
  Nav.Current().SelStart = st;
  Nav.Current().SelLength = ln;
  // 4.-6. Follow the name under the caret, in the view that is on screen.
  if (!gCurrentModul) return;
  const ViewOnScreen view = CodeViewOnScreen();
  ClickFollow f;
  if (view.Kind == ViewKind::Module && view.Modul) {
    f = ModulSelChanged(*view.Modul, st, view.Start, gCurrentType, &ExistProjektNode);
    gCurrentType = f.CurrentType;
  } else if (view.Kind == ViewKind::Procedure && view.Prozedur && ln == 0) {
    f = ProzedurSelChanged(*view.Prozedur, st, view.Start, &ExistProjektNode, &ProjektNodeObject);
  } else {
    return;
  }
  if (!f.SelectKey.empty())
    if (TreeNode* n = gTrees.BaumProjekt.Find(f.SelectKey)) n->SetSelected(true);
  if (f.Activate) {
    const std::string key = SelectedProjektNodeKey();
    if (!key.empty()) Activate_BaumProjekt_Node(key);
  }
  if (f.MarkDeclaration) NameMarkieren(*f.MarkDeclaration);
  if (f.PathLine) CodePath_Anzeigen();
}
