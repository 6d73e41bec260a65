// The dependency panes, the properties grid and the colour points in the
// main window: the shell's entry points fill the trees its views show, the
// grid widget and the toolbar buttons.
#include <QTableWidget>

#include "app/menus.h"
#include "app/shell_fixture.h"
#include "app/subsystems.h"
#include "model/namespaces.h"
#include "support/calldump.h"
#include "views/qt/color_point_buttons.h"
#include "views/qt/keytree_view.h"
#include "views/trees/main_trees.h"

namespace {

class DepPanesView : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    CloseProject();
    calldump::LoadProject(ZV_FIXTURES "/deps/Deps.vbp");
    // As the program does: the tree first, whose module nodes the
    // analysis paints.
    ProjektStruktur_Anzeigen(*gProjekt);
    gProjekt->Remove_All_Calls();
    gProjekt->Who_Calls_Who();
  }
  void TearDown() override {
    ClearCurrentObjects();
    gCallsMayBe = gCalledByMayBe = 0;
    ReleaseProjectTrees();
    Shell::TearDown();
  }
  void Select(const char* codePath) {
    gCurrentObject = GetObjectFromCodePath(codePath);
    ASSERT_NE(gCurrentObject, nullptr) << codePath;
    gCurrentModul = gCurrentObject->Kind() == ObjKind::Modul ? static_cast<clsModul*>(gCurrentObject)
                                                             : gCurrentObject->Modul();
    Show_ColorPoints_And_Properties(*gCurrentObject);
    Show_Dependencies_AllCalledBy(true);
    Show_Dependencies_AllCalls(true);
  }
  QString Cell(int row, int column) const {
    QTableWidgetItem* item = w->MSFlexGrid1->item(row, column);
    return item ? item->text() : QString();
  }
};

TEST_F(DepPanesView, SelectionFillsPanesGridAndColourPoints) {
  Select("frmmain.go");
  // The views show the trees: the callee's module expanded, the callee
  // under its folder.
  KeyTreeModel& calls = *w->BaumCalls->Model();
  const QModelIndex twice = calls.IndexOf(gTrees.BaumCalls.Node("modmain.twice"));
  ASSERT_TRUE(twice.isValid());
  EXPECT_EQ(twice.data().toString(), "Twice()");
  EXPECT_TRUE(w->BaumCalls->isExpanded(calls.IndexOf(gTrees.BaumCalls.Node("modmain"))));
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("frmmain.cmdok_click"));

  ASSERT_EQ(w->MSFlexGrid1->rowCount(), 5);
  EXPECT_EQ(Cell(0, 0), "Name");
  EXPECT_EQ(Cell(0, 1), "Go");
  EXPECT_EQ(Cell(4, 1), "long");
  EXPECT_EQ(w->MSFlexGrid1->currentColumn(), 1);
  EXPECT_EQ(w->MSFlexGrid1->currentRow(), 4);
  EXPECT_TRUE(w->ToolbarCalls->Enabled("CallsReally"));
  EXPECT_FALSE(w->ToolbarCalls->Enabled("CallsMaybe"));
  EXPECT_TRUE(w->ToolbarCalledBy->Enabled("CalledByReally"));
  EXPECT_TRUE(w->ToolbarCalledBy->Enabled("CalledByMaybe"));

  // A control after the procedure: no rows left behind, no calls.
  Select("frmmain.txtname");
  EXPECT_EQ(w->MSFlexGrid1->rowCount(), 0);
  EXPECT_EQ(gTrees.BaumCalls.Count(), 0);
  EXPECT_FALSE(w->ToolbarCalls->Enabled("CallsReally"));
  EXPECT_TRUE(w->ToolbarCalledBy->Enabled("CalledByReally"));
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(DepPanesView, ToolbarSwitchRefillsItsOwnTree) {
  Select("frmmain.go");
  const std::string callers = gTrees.BaumCalledBy.Dump();
  w->ToolbarCalls_ButtonClick("CallsMaybe");
  EXPECT_EQ(gCallsMayBe, 1);
  EXPECT_EQ(gTrees.BaumCalls.Count(), 0);  // Go makes no maybe call
  EXPECT_EQ(gTrees.BaumCalledBy.Dump(), callers);
  w->ToolbarCalledBy_ButtonClick("CalledByMaybe");
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("modmain.main"));
  EXPECT_FALSE(gTrees.BaumCalledBy.Exists("frmmain.cmdok_click"));
}

TEST_F(DepPanesView, UnknownButtonIsAFailureForTheTrap) {
  ToolbarColorPoints buttons(*w->ToolbarCalls, *w->ToolbarCalledBy);
  buttons.SetButtonEnabled("CalledByMaybe", false);
  EXPECT_FALSE(w->ToolbarCalledBy->Enabled("CalledByMaybe"));
  EXPECT_THROW(buttons.SetButtonEnabled("NoSuchButton", true), VbError);
}

}  // namespace
