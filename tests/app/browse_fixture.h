#pragma once
// The main window with the browse fixture project (or another fixture
// project a test names) opened through the open dialog and analysed, as a
// user would: for the tests of node activation, the history, the tree
// events and the clicks in the code view.
#include <QApplication>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>

#include "app/menus.h"
#include "app/shell_fixture.h"
#include "app/subsystems.h"
#include "core/clsModul.h"
#include "model/namespaces.h"
#include "views/code/current_objects.h"
#include "views/qt/codeview_qt.h"
#include "views/qt/keytree_view.h"
#include "views/trees/main_trees.h"

class Browse : public Shell {
 protected:
  // The project file, below tests/fixtures.
  virtual const char* ProjectFile() const { return "browse/Browse.vbp"; }

  void SetUp() override {
    Shell::SetUp();
    w->resize(1000, 700);
    w->show();
    dlg.files.push_back(QString(ZV_FIXTURES "/") + ProjectFile());
    w->MainActions(1);
    ASSERT_NE(gProjekt, nullptr);
    dlg.answers = {true};
    w->MainActions(6);
    ASSERT_TRUE(out.errors.empty()) << out.errors.front().message;
  }

  // Lets queued handlers run.
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  // A press and release of a button over the node with that key (or over
  // the empty foot of the tree when key is empty).
  static void ClickNode(KeyTreeView* view, const std::string& key, Qt::MouseButton button = Qt::LeftButton,
                        Qt::KeyboardModifiers mods = {}) {
    QPoint at(5, view->viewport()->height() - 3);
    if (!key.empty()) {
      TreeNode* n = view->Tree().Node(key);
      n->EnsureVisible();
      const QModelIndex i = view->Model()->IndexOf(n);
      view->scrollTo(i);
      at = view->visualRect(i).center();
    }
    Mouse(view->viewport(), QEvent::MouseButtonPress, button, at, mods);
    Mouse(view->viewport(), QEvent::MouseButtonRelease, button, at, mods);
    Settle();
  }

  static void Mouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint at,
                    Qt::KeyboardModifiers mods = {}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent ev(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, mods);
    QApplication::sendEvent(target, &ev);
  }

  std::string CodeText() const { return w->rtbCode->toPlainText().toStdString(); }

  // The current object's path, "-" for none.
  static std::string Current() { return gCurrentObject ? gCurrentObject->CodePath() : "-"; }
  // The source position of text in a module's text.
  static long Pos(const char* modul, const std::string& text) {
    auto* m = static_cast<clsModul*>(GetObjectFromCodePath(modul));
    return static_cast<long>(m->ModulTextOrg.find(text)) + 1;
  }
  // Whether the name at a source position of the view on screen is shown
  // marked (bold and underlined).
  bool MarkedAt(long sourcePos) const {
    QTextCursor c(w->rtbCode->document());
    c.setPosition(static_cast<int>(CodeViewMap().DocPos(sourcePos)) + 1);
    return c.charFormat().fontUnderline() && c.charFormat().fontWeight() == QFont::Bold;
  }
  // A press and release of a button over the character at a source
  // position of the view on screen.
  void ClickCode(long sourcePos, Qt::MouseButton button) {
    QTextCursor c(w->rtbCode->document());
    c.setPosition(static_cast<int>(CodeViewMap().DocPos(sourcePos)));
    const QRect r = w->rtbCode->cursorRect(c);
    const QPoint at(r.left() + 2, r.center().y());
    Mouse(w->rtbCode->viewport(), QEvent::MouseButtonPress, button, at);
    Mouse(w->rtbCode->viewport(), QEvent::MouseButtonRelease, button, at);
    Settle();
  }
};
