// A module file cut off inside a procedure, opened and browsed in the real
// main window, offscreen: the load says once that the module ends inside a
// procedure, and selecting that procedure shows its text to the end of the
// file, with its calls, and no error window.
#include <QProcess>

#include "app/browse_fixture.h"
#include "views/code/current_objects.h"

namespace {

class CutModule : public Browse {
 protected:
  const char* ProjectFile() const override { return "codeview/Cut/Cut.vbp"; }
};

TEST_F(CutModule, TheCutProcedureIsShownToTheEndOfTheFile) {
  const QStringList said = dlg.Texts(dialogs::ScriptedDialogs::Kind::Message);
  ASSERT_EQ(said.size(), 1) << said.join("|").toStdString();
  EXPECT_TRUE(said[0].startsWith(T(414))) << said[0].toStdString();
  EXPECT_TRUE(said[0].endsWith(QString(ZV_FIXTURES "/codeview/Cut/modCut.bas:8 (Cut)"))) << said[0].toStdString();

  ExpandProjektNode("module[]");
  ExpandProjektNode("modcut");
  ExpandProjektNode("modcut.Public_Function[]");
  ClickNode(w->BaumProjekt, "modcut.cut");
  EXPECT_EQ(gCurrentObject ? gCurrentObject->CodePath() : "-", "modcut.cut");
  EXPECT_EQ(CodeText(), "Public Function Cut(ByVal n As Long) As Long\n    Cut = n + 1\n    Whole");
  EXPECT_TRUE(w->rtbCode->isVisible());
  EXPECT_TRUE(gTrees.BaumCalls.Exists("modcut.whole")) << "the calls of its body are analysed";
  EXPECT_TRUE(out.errors.empty()) << out.errors.front().message;
  EXPECT_EQ(dlg.Count(dialogs::ScriptedDialogs::Kind::Message), 1);
}

}  // namespace

// The picture of the cut procedure in the code view, taken only when asked
// for: ZV_CODEVIEW_SHOTS=<folder> under Xvfb with QT_QPA_PLATFORM=xcb
// (ImageMagick's import): codeview-cut-procedure.png.
TEST_F(CutModule, Screenshot) {
  const QString dir = QString::fromLocal8Bit(qgetenv("ZV_CODEVIEW_SHOTS"));
  if (dir.isEmpty()) GTEST_SKIP() << "set ZV_CODEVIEW_SHOTS to a folder to take the picture";
  w->move(0, 0);
  w->resize(800, 600);
  ExpandProjektNode("module[]");
  ExpandProjektNode("modcut");
  ExpandProjektNode("modcut.Public_Function[]");
  ClickNode(w->BaumProjekt, "modcut.cut");
  for (int i = 0; i < 20; ++i) QApplication::processEvents();
  EXPECT_EQ(QProcess::execute("import", {"-window", "root", "-crop", "800x600+0+0", dir + "/codeview-cut-procedure.png"}), 0);
}
