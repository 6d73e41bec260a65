// The code view in the real main window: the document a view becomes, the
// swap into rtbCode, selections through the offset map, and the marking
// entry points.
#include "views/qt/codeview_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/layout/layout_model.h"
#include "app/layout/panehost.h"
#include "app/win1252.h"
#include "app/shell_fixture.h"
#include "app/subsystems.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "support/calldump.h"
#include "views/qt/keytree_view.h"
#include "views/trees/main_trees.h"

namespace {

const std::string kDir = std::string(ZV_FIXTURES) + "/codeview/";

class CodeViewQt : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    gColComment = 0x008800;
    gColCallLocal = 0x330000;
    gColCallIn = 0x000044;
    gColString = 0x999999;
  }
  void TearDown() override {
    gCurrentObject = nullptr;
    gCurrentModul = nullptr;
    gCurrentProzedur = nullptr;
    gCallsMayBe = 0;
    Shell::TearDown();
  }
  clsModul* Load(const std::string& vbp, const std::string& module) {
    clsProjekt* p = calldump::LoadProject(kDir + vbp);
    // As the program does: the tree first, whose module nodes the
    // analysis paints.
    ProjektStruktur_Anzeigen(*p);
    p->Remove_All_Calls();
    p->Who_Calls_Who();
    return p->Modules()->Find(module);
  }
  QTextEdit* code() { return w->rtbCode; }
  QString Selected() { return code()->textCursor().selectedText(); }
  // The colour and weight of the document character at a position.
  QTextCharFormat FormatAt(int docPos) {
    QTextCursor c(code()->document());
    c.setPosition(docPos);
    c.setPosition(docPos + 1, QTextCursor::KeepAnchor);
    return c.charFormat();
  }
};

// Line ends of every kind before the name (CR LF, a lone LF and a lone CR
// in the file, made CR LF on reading): the selection still hits it exactly.
TEST_F(CodeViewQt, NameOnLineFiveSelectedExactly) {
  clsModul* m = Load("LineEnds.vbp", "modends");
  ASSERT_NE(m, nullptr);
  ShowModul(*m);
  ASSERT_EQ(CodeViewOnScreen().Kind, ViewKind::Module);
  EXPECT_EQ(code()->document()->findBlockByNumber(4).text(), "Private mTarget As Long");
  NameMarkieren(*m->MyVars()->Find("mtarget"));
  EXPECT_EQ(Selected(), "mTarget");
  EXPECT_EQ(code()->textCursor().block().blockNumber(), 4);

  clsProzedur* proc = m->MyProcs()->Find("modends.p");
  ASSERT_NE(proc, nullptr);
  ShowMe(*proc);
  ASSERT_EQ(CodeViewOnScreen().Kind, ViewKind::Procedure);
  clsVariable* local5 = proc->MyVars()->Find("local5");
  NameMarkieren(*local5);
  EXPECT_EQ(Selected(), "local5");
  EXPECT_EQ(code()->textCursor().block().blockNumber(), 4);
  // Its uses, marked: the caret ends at the start of the last one (line 6).
  SelectCallMe(*local5, proc, 1);
  EXPECT_FALSE(code()->textCursor().hasSelection());
  EXPECT_EQ(code()->textCursor().block().blockNumber(), 5);
  EXPECT_EQ(code()->textCursor().positionInBlock(), 4);
  EXPECT_EQ(FormatAt(code()->textCursor().position()).foreground().color(), VbColor(gColCallLocal));
  EXPECT_EQ(FormatAt(code()->textCursor().position()).fontWeight(), QFont::Bold);
  long start = 0, length = 0;
  ASSERT_TRUE(CodeViewSelection(start, length));
  EXPECT_EQ(m->Get_StringOrg(start, start + 6), "local5");
  // A name of a view that is not on screen is not selected.
  NameMarkieren(*m->MyVars()->Find("mtarget"));
  EXPECT_FALSE(code()->textCursor().hasSelection());
}

// The document holds the text as written (Windows-1252 0x80-0x9F
// included), one block per line, the colours of the view.
TEST_F(CodeViewQt, DocumentOfAView) {
  clsModul* m = Load("LineEnds.vbp", "modends");
  const auto v = BuildModulView(*m, CodeViewSettingsFromGlobals());
  ASSERT_TRUE(v.has_value());
  std::unique_ptr<QTextDocument> doc(CodeDocument(*v, nullptr));
  EXPECT_EQ(doc->blockCount(), 7);
  EXPECT_EQ(doc->findBlockByNumber(0).text(), QString::fromUtf8("Private Const SIGNS As String = \"\u20ac \u2013 \u201cx\u201d\""));
  EXPECT_EQ(doc->characterCount() - 1, v->Map.DocLength());
  QTextCursor c(doc.get());
  c.setPosition(doc->findBlockByNumber(1).position() + 2);
  EXPECT_EQ(c.charFormat().foreground().color(), VbColor(gColComment));
  c.setPosition(static_cast<int>(v->Map.DocPos(m->MyVars()->Find("signs")->DeclareStart())) + 1);
  EXPECT_EQ(c.charFormat().foreground().color(), VbColor(gColPrivates));
  EXPECT_EQ(doc->defaultFont().family(), win1252::ToQString(gFontName));
}

// The view goes on screen in one swap; when rtbCode is emptied nothing is
// on screen any more.
TEST_F(CodeViewQt, SwapAndWhatIsOnScreen) {
  clsModul* m = Load("CodeView.vbp", "modview");
  ShowModul(*m);
  QTextDocument* first = code()->document();
  EXPECT_FALSE(code()->isHidden()) << "the content pane shows code";
  EXPECT_EQ(code()->palette().color(QPalette::Base), QColor(255, 255, 255));
  clsProzedur* helper = m->MyProcs()->Find("modview.helper");
  helper->SetIsDeath(1);
  ShowMe(*helper);
  EXPECT_NE(code()->document(), first);
  EXPECT_EQ(CodeViewOnScreen().Prozedur, helper);
  EXPECT_EQ(code()->palette().color(QPalette::Base), QColor(240, 240, 240));
  w->ReleaseProjectViews();
  EXPECT_EQ(CodeViewOnScreen().Kind, ViewKind::None);
  NameMarkieren(*helper);
  EXPECT_FALSE(code()->textCursor().hasSelection());
  // While the graph is on the content pane the view is filled, not shown.
  gContentKind = layout::kGraph;
  layout::SetVisible(w->Panes->state(), layout::Ctl::rtbCode, false);
  w->Panes->apply();
  ShowModul(*m);
  EXPECT_TRUE(code()->isHidden());
  EXPECT_FALSE(code()->toPlainText().isEmpty());
  gContentKind = layout::kCode;
}

// A pick in BaumCalls marks the calls of the current procedure and uses up
// the picked object; with BaumCalls empty nothing happens.
TEST_F(CodeViewQt, SelectCallsOfObject) {
  clsModul* m = Load("CodeView.vbp", "modview");
  clsProzedur* three = m->MyProcs()->Find("modview.callsthree");
  clsProzedur* helper = m->MyProcs()->Find("modview.helper");
  gCurrentObject = three;
  gCurrentModul = m;
  gCurrentProzedur = three;
  ShowMe(*three);
  QTextDocument* before = code()->document();
  clsCodeObject* picked = helper;
  SelectCallsOfObject(picked);
  EXPECT_EQ(picked, helper) << "BaumCalls has no nodes: nothing changes";
  EXPECT_EQ(code()->document(), before);

  gTrees.BaumCalls.Add("", "modview.helper", "Helper");
  w->show();
  w->Split_For_Calls();
  QApplication::processEvents();
  ASSERT_TRUE(w->BaumCalls->isVisible());
  SelectCallsOfObject(picked);
  EXPECT_EQ(picked, nullptr);
  EXPECT_EQ(w->focusWidget(), static_cast<QWidget*>(w->BaumCalls));
  const QTextCursor c = code()->textCursor();
  EXPECT_EQ(c.block().blockNumber(), 3) << "the caret at the last of three calls";
  EXPECT_EQ(c.positionInBlock(), 4);
  for (int line : {1, 2, 3}) {
    const int pos = code()->document()->findBlockByNumber(line).position() + 4;
    EXPECT_EQ(FormatAt(pos).foreground().color(), VbColor(gColCallIn)) << line;
    EXPECT_TRUE(FormatAt(pos).fontUnderline()) << line;
  }
  // May-be mode: the procedure's really calls are not marked.
  gCallsMayBe = 1;
  picked = helper;
  SelectCallsOfObject(picked);
  EXPECT_FALSE(FormatAt(code()->document()->findBlockByNumber(1).position() + 4).fontUnderline());
}

}  // namespace
