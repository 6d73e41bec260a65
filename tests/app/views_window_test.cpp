// What a user sees of the code view, the history and the colour points in
// the real main window, offscreen: a history step shows the calls its
// entry showed marked; the "Real calls" and "Maybe calls" buttons follow
// the trees; a right click on a property procedure's local follows it.
#include <QTextBlock>

#include "app/browse_fixture.h"
#include "core/clsModul.h"
#include "model/clsProzedur.h"
#include "model/namespaces.h"
#include "views/qt/codeview_qt.h"

namespace {

class ViewsWindow : public Browse {
 protected:
  void Step(bool back) {
    if (back) w->cmdPrevious->Click("NavPrev");
    else w->cmdNext->Click("NavNext");
    Settle();
  }
};

// ---------------------------------------------------------------------------
// The history

// In the layout with the dependency trees: a procedure, then a right click
// on one of its callers shows the caller with its calls of the procedure
// marked. Back and forward show that again, not just the caller's name.
TEST_F(ViewsWindow, AStepShowsTheCallsItsEntryShowedMarked) {
  w->MainActions(9);
  Settle();
  Activate_BaumProjekt_Node("moda.twice");
  ClickNode(w->BaumCalledBy, "modb.report", Qt::RightButton);
  ASSERT_EQ(Current(), "modb.report");
  const long call = Pos("modb", "Twice(n)");
  ASSERT_TRUE(MarkedAt(call));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Step(true);
    EXPECT_EQ(Current(), "moda.twice");
    EXPECT_EQ(w->rtbCode->textCursor().selectedText(), "Twice") << "its own name";
    Step(false);
    EXPECT_EQ(Current(), "modb.report");
    EXPECT_EQ(CodeViewOnScreen().Prozedur, GetObjectFromCodePath("modb.report"));
    EXPECT_TRUE(MarkedAt(call)) << "the call marked again";
    EXPECT_EQ(CodeViewMap().SourcePos(w->rtbCode->textCursor().position()), call) << "the caret at the mark";
  }
  // A pick in the calls tree marks too; stepping away and back shows it.
  Activate_BaumProjekt_Node("modb.report");
  Activate_BaumProjekt_Node("moda.main");
  ClickNode(w->BaumCalls, "moda.twice");
  const long inMain = Pos("moda", "Twice(gCount)");
  ASSERT_TRUE(MarkedAt(inMain));
  Activate_BaumProjekt_Node("modc.half");
  Step(true);
  EXPECT_EQ(Current(), "moda.main");
  EXPECT_TRUE(MarkedAt(inMain));
  // The analysis builds the view anew: the marks are gone for good.
  dlg.answers = {true};
  w->MainActions(6);
  EXPECT_FALSE(MarkedAt(inMain));
  Step(false);
  Step(true);
  EXPECT_EQ(Current(), "moda.main");
  EXPECT_FALSE(MarkedAt(inMain));
  EXPECT_TRUE(out.errors.empty());
}

// ---------------------------------------------------------------------------
// The colour points (tests/fixtures/points)

class ColourPointsWindow : public ViewsWindow {
 protected:
  const char* ProjectFile() const override { return "points/Points.vbp"; }
  std::string Buttons() const {
    std::string s;
    s += w->ToolbarCalledBy->Enabled("CalledByMaybe") ? '1' : '0';
    s += w->ToolbarCalls->Enabled("CallsMaybe") ? '1' : '0';
    s += w->ToolbarCalledBy->Enabled("CalledByReally") ? '1' : '0';
    s += w->ToolbarCalls->Enabled("CallsReally") ? '1' : '0';
    return s;
  }
};

TEST_F(ColourPointsWindow, TheButtonsFollowTheTrees) {
  w->MainActions(9);
  Settle();
  // A form whose callers are its own event handlers.
  Activate_BaumProjekt_Node("frmpoints");
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("frmpoints.form_load"));
  EXPECT_EQ(Buttons(), "0011");
  // A type used only as a parameter's and a local's type.
  Activate_BaumProjekt_Node("modshapes.tsize [type]");
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("modshapes.measure"));
  EXPECT_EQ(Buttons(), "0010");
  // A member nothing reads: empty trees, no button.
  Activate_BaumProjekt_Node("modshapes.tsize.w");
  EXPECT_EQ(gTrees.BaumCalledBy.Count() + gTrees.BaumCalls.Count(), 0);
  EXPECT_EQ(Buttons(), "0000");
  // Two modules ticked: the trees show their callers, the buttons follow,
  // and the callers' toolbar switches that display (not the member's).
  w->mnuAnsichtU_Click(5);
  for (const char* key : {"modshapes", "frmpoints"})
    gTrees.BaumProjekt.UserSetChecked(gTrees.BaumProjekt.Node(key), true);
  Settle();
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("moduse.main")) << "Area's caller";
  EXPECT_EQ(Buttons(), "0010");
  w->ToolbarCalledBy->Click("CalledByReally");
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("moduse.main"));
  EXPECT_EQ(Buttons(), "0010");
  // The member shown again keeps that display and its buttons.
  Activate_BaumProjekt_Node("modshapes.tsize.w");
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("moduse.main"));
  EXPECT_EQ(Buttons(), "0010");
  // Another object: its own trees and buttons (its use of its module's
  // type is left out while the module is ticked: nothing at all).
  Activate_BaumProjekt_Node("modshapes.measure");
  EXPECT_EQ(gTrees.BaumCalledBy.Count() + gTrees.BaumCalls.Count(), 0);
  EXPECT_EQ(Buttons(), "0000");
  Activate_BaumProjekt_Node("modshapes.area");
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("moduse.main"));
  EXPECT_EQ(Buttons(), "0010");
  EXPECT_TRUE(out.errors.empty());
}

// A form that other modules use by name and through its controls
// (tests/fixtures/formcallers): selected after the analysis, its callers
// tree lists them and its "Real calls" button is on; ticked, the same.
class FormCallersWindow : public ColourPointsWindow {
 protected:
  const char* ProjectFile() const override { return "formcallers/FormCallers.vbp"; }
};

TEST_F(FormCallersWindow, TheFormsUsersAreItsCallers) {
  w->MainActions(9);
  Settle();
  Activate_BaumProjekt_Node("form1");
  for (const char* caller : {"mod1.main", "mod2.usectl", "mod3.withform", "mod3.shows"})
    EXPECT_TRUE(gTrees.BaumCalledBy.Exists(caller)) << caller;
  EXPECT_EQ(Buttons(), "1011");
  EXPECT_TRUE(w->ToolbarCalledBy->Enabled("CalledByReally"));
  // The may-be user of a control in the may-be tree.
  w->ToolbarCalledBy->Click("CalledByMaybe");
  Settle();
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("mod3.guess"));
  EXPECT_FALSE(gTrees.BaumCalledBy.Exists("mod1.main"));
  w->ToolbarCalledBy->Click("CalledByReally");
  Settle();
  // Ticked: the users in the other modules, the form's own procedure left
  // out with the form.
  w->mnuAnsichtU_Click(5);
  gTrees.BaumProjekt.UserSetChecked(gTrees.BaumProjekt.Node("form1"), true);
  Settle();
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("mod1.main"));
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("mod2.usectl"));
  EXPECT_FALSE(gTrees.BaumCalledBy.Exists("form1.refresh2"));
  EXPECT_EQ(Buttons(), "1010");
  EXPECT_TRUE(w->ToolbarCalledBy->Enabled("CalledByReally"));
  // A second module ticked: its users left out too.
  gTrees.BaumProjekt.UserSetChecked(gTrees.BaumProjekt.Node("mod1"), true);
  Settle();
  EXPECT_FALSE(gTrees.BaumCalledBy.Exists("mod1.main"));
  EXPECT_TRUE(gTrees.BaumCalledBy.Exists("mod2.usectl"));
  EXPECT_TRUE(out.errors.empty());
}

// A form shown, set to Nothing, made by New and by With New
// (tests/fixtures/calls/formsetnew): selected after the analysis, its
// callers tree lists all four; in each caller, a left click on the form
// among its callees marks where it names the form, and a right click on a
// caller of the form shows that caller with the form marked.
class FormSetNewWindow : public ViewsWindow {
 protected:
  const char* ProjectFile() const override { return "calls/formsetnew/FormSetNew.vbp"; }
};

TEST_F(FormSetNewWindow, EveryUseOfTheFormIsACallerAndIsMarked) {
  w->MainActions(9);
  Settle();
  const struct {
    const char* caller;
    const char* use;  // the text where it names the form
  } callers[] = {
      {"mod2.shown", "Form1.Show"},
      {"mod2.setnothing", "Form1 = Nothing"},
      {"mod2.makenew", "Form1\r\nEnd Sub\r\nPublic Sub WithNew"},
      {"mod2.withnew", "Form1\r\n        .Show"},
  };
  Activate_BaumProjekt_Node("form1");
  for (const auto& c : callers) EXPECT_TRUE(gTrees.BaumCalledBy.Exists(c.caller)) << c.caller;
  for (const auto& c : callers) {
    SCOPED_TRACE(c.caller);
    Activate_BaumProjekt_Node(c.caller);
    ASSERT_TRUE(gTrees.BaumCalls.Exists("form1"));
    const long at = Pos("mod2", c.use);
    ASSERT_FALSE(MarkedAt(at));
    ClickNode(w->BaumCalls, "form1");
    EXPECT_TRUE(MarkedAt(at));
    // From the form, a right click on the caller.
    Activate_BaumProjekt_Node("form1");
    ClickNode(w->BaumCalledBy, c.caller, Qt::RightButton);
    EXPECT_EQ(Current(), c.caller);
    EXPECT_TRUE(MarkedAt(at));
  }
  EXPECT_TRUE(out.errors.empty());
}

// ---------------------------------------------------------------------------
// A right click on a property procedure's local (tests/fixtures/panes)

class PropertyLocals : public ViewsWindow {
 protected:
  const char* ProjectFile() const override { return "panes/Panes.vbp"; }
};

TEST_F(PropertyLocals, ARightClickOnALocalMakesItAndItsProcedureCurrent) {
  const struct {
    const char* procedure;
    const char* use;    // the text where the local is used
    const char* local;  // its path
  } cases[] = {
      {"module.item [let]", "kept = text", "module.item.kept"},
      {"module.item [get]", "found = mName", "module.item.found"},
      {"module.items [set]", "old = mItems", "module.items.old"},
      {"module.item [let]", "index\r\n    mName = kept", "module.item.index"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.local);
    Activate_BaumProjekt_Node("module");
    Activate_BaumProjekt_Node(c.procedure);
    ASSERT_EQ(Current(), c.procedure);
    ClickCode(Pos("module", c.use) + 1, Qt::RightButton);
    EXPECT_EQ(Current(), c.local);
    EXPECT_EQ(gCurrentVariable, gCurrentObject);
    EXPECT_EQ(gCurrentProzedur, GetObjectFromCodePath(c.procedure));
    EXPECT_EQ(CodeViewOnScreen().Prozedur, gCurrentProzedur) << "its procedure's view stays";
    EXPECT_EQ(w->Nav.Current().Key, c.local);
  }
  // The Get's own "index" has no node: the tree's node of that path is the
  // Let's (declared first). The click marks the Get's declaration of it,
  // as for any local without a node, and stays in the Get.
  Activate_BaumProjekt_Node("module.item [get]");
  auto* get = static_cast<clsProzedur*>(GetObjectFromCodePath("module.item [get]"));
  const long use = Pos("module", "index\r\n    Item = found");
  ClickCode(use + 1, Qt::RightButton);
  EXPECT_EQ(Current(), "module.item [get]");
  EXPECT_EQ(CodeViewOnScreen().Prozedur, get);
  EXPECT_EQ(w->rtbCode->textCursor().selectedText(), "index");
  long start = 0, length = 0;
  ASSERT_TRUE(CodeViewSelection(start, length));
  EXPECT_EQ(start, get->MyVars()->Find("index")->DeclareStart()) << "its declaration, in the Get";
  EXPECT_TRUE(out.errors.empty());
}

}  // namespace
