// Node activation without a window: what a project-tree node makes
// current, when the code view and the dependency trees are rebuilt, and
// what the path line shows.
#include <gtest/gtest.h>

#include "browse_fixture.h"
#include "core/clsModul.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "views/code/activation.h"
#include "views/code/tree_events.h"

namespace {

class Activation : public BrowseFixture {
 protected:
  // Activates a node as the window does for what this test looks at: the
  // plans against the last activation, then the remembered paths.
  struct Step {
    NodeSelection sel;
    StructurePlan plan;
    PaneFill panes;
  };
  Step Activate(const std::string& key) {
    Step s;
    TreeNode* n = tree.Find(key);
    EXPECT_NE(n, nullptr) << key;
    if (!n) return s;
    s.sel = SelectionFromNode(*n, p, tree, look);
    if (s.sel.NoObject) last.LastProzedurCodePath.clear();
    s.plan = PlanStructure(s.sel.Current, last);
    s.panes = PlanDependencyPanes(s.sel.Current, last);
    Set_LastObjects(last, s.sel.Current.Object, s.sel.Current.Prozedur);
    return s;
  }
  clsModul* Modul(const char* name) { return static_cast<clsModul*>(Obj(name)); }

  LastCodePaths last;
};

const char* ViewName(CodeViewChoice v) {
  switch (v) {
    case CodeViewChoice::Keep: return "keep";
    case CodeViewChoice::Module: return "module";
    case CodeViewChoice::Procedure: return "procedure";
    case CodeViewChoice::Library: return "library";
  }
  return "?";
}
const char* PaneName(PaneFill f) {
  switch (f) {
    case PaneFill::Keep: return "keep";
    case PaneFill::Refill: return "refill";
    case PaneFill::Clear: return "clear";
  }
  return "?";
}

TEST_F(Activation, TheKeyRuleCutsFolderKeysToTheirModule) {
  EXPECT_EQ(ObjectKeyOfNode("moda.Public_Sub[]"), "moda");
  EXPECT_EQ(ObjectKeyOfNode("moda.main"), "moda.main");
  EXPECT_EQ(ObjectKeyOfNode("module[]"), "module[]");
  EXPECT_EQ(ObjectKeyOfNode("frmshow.total [get]"), "frmshow.total [get]");
}

TEST_F(Activation, EachKindOfNodeMakesItsObjectsCurrent) {
  clsModul* a = Modul("moda");
  const std::string type = a->Public_Type()->ItemNr(1)->CodePath();
  const std::string enumKey = a->myEnums()->ItemNr(1)->CodePath();
  const struct {
    std::string key;
    const char* object;  // CodePath of the current object ("" none)
    const char* modul;
    const char* prozedur;
  } cases[] = {
      {"moda", "moda", "moda", ""},
      {"moda.Public_Sub[]", "moda", "moda", ""},
      {"moda.main", "moda.main", "moda", "moda.main"},
      {"moda.main.total", "moda.main.total", "moda", "moda.main"},
      {"moda.gcount", "moda.gcount", "moda", ""},
      {type, type.c_str(), "moda", ""},
      {enumKey, enumKey.c_str(), "moda", ""},
      {"frmshow.cmdgo", "frmshow.cmdgo", "frmshow", ""},
      {"moda.titem.name", "moda.titem.name", "moda", ""},  // a member of a type
      {"moda.colour.red", "moda.colour.red", "moda", ""},  // of an enumeration
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const NodeSelection s = SelectionFromNode(*tree.Node(c.key), p, tree, look);
    const SelectedObjects& o = s.Current;
    EXPECT_EQ(o.Object ? o.Object->CodePath() : "", c.object);
    EXPECT_EQ(o.Modul ? o.Modul->CodePath() : "", c.modul);
    EXPECT_EQ(o.Prozedur ? o.Prozedur->CodePath() : "", c.prozedur);
    EXPECT_FALSE(s.NoObject);
  }
  const SelectedObjects v = SelectionFromNode(*tree.Node("moda.main.total"), p, tree, look).Current;
  EXPECT_EQ(v.Variable, v.Object);
  const SelectedObjects t = SelectionFromNode(*tree.Node(type), p, tree, look).Current;
  EXPECT_EQ(static_cast<clsCodeObject*>(t.Type), t.Object);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(Activation, AKeyThatNamesNoObjectTakesTheModuleOfItsFirstPart) {
  tree.Add("moda", "moda.nothing", "Nothing");
  tree.Add("", "nomodule.x", "X");
  NodeSelection s = SelectionFromNode(*tree.Node("moda.nothing"), p, tree, look);
  EXPECT_TRUE(s.NoObject);
  EXPECT_FALSE(s.NoModule);
  EXPECT_EQ(s.Current.Object, nullptr);
  EXPECT_EQ(s.Current.Modul, Modul("moda"));
  s = SelectionFromNode(*tree.Node("nomodule.x"), p, tree, look);
  EXPECT_TRUE(s.NoObject);
  EXPECT_TRUE(s.NoModule);
  // Nothing current: no view is built, the trees are emptied, the path
  // line is empty.
  EXPECT_EQ(PlanStructure(s.Current, last).View, CodeViewChoice::Keep);
  EXPECT_EQ(PlanDependencyPanes(s.Current, last), PaneFill::Clear);
  EXPECT_EQ(CodePathLine(nullptr).Text, "");
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(Activation, AModuleNodeWithoutChildrenGetsItsStructureOnItsFirstActivation) {
  const long before = tree.Count();
  TreeNode* c = tree.Node("modc");
  const long children = c->Children();
  ASSERT_GT(children, 0);
  while (c->Children() > 0) tree.Remove(c->Child());
  SelectionFromNode(*c, p, tree, look);
  EXPECT_EQ(c->Children(), children);
  EXPECT_EQ(tree.Count(), before);
  EXPECT_TRUE(tree.Exists("modc.half"));
}

TEST_F(Activation, RebuildRules) {
  clsModul* a = Modul("moda");
  const std::string type = a->Public_Type()->ItemNr(1)->CodePath();
  const std::string declare = "moda.gettick";
  ASSERT_TRUE(tree.Exists(declare));
  // A walk through the tree: each step's view and panes against the one
  // before it.
  const struct {
    std::string key;
    const char* view;
    const char* panes;
  } steps[] = {
      {"moda.main", "procedure", "refill"},
      {"moda.main", "keep", "keep"},               // the same node again
      {"moda.main.total", "keep", "keep"},         // a local of the procedure on screen
      {"moda.main.other", "keep", "keep"},         // a second local of it
      {"moda.twice", "procedure", "refill"},       // another procedure
      {"moda.twice.v", "keep", "keep"},            // its argument
      {"moda.main.total", "procedure", "refill"},  // a local of another procedure
      {"moda", "module", "refill"},
      {"moda.gcount", "keep", "refill"},  // a module variable after its module
      {"moda.gcount", "keep", "keep"},
      {type, "module", "refill"},         // not after the module itself
      {type, "keep", "keep"},
      {declare, "module", "refill"},      // a Declare: its module view, always
      {declare, "module", "keep"},
      {"moda.Public_Sub[]", "module", "refill"},  // a folder: its module
      {"moda", "keep", "keep"},
      {"modb.report", "procedure", "refill"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.key);
    const Step r = Activate(s.key);
    EXPECT_STREQ(ViewName(r.plan.View), s.view);
    EXPECT_STREQ(PaneName(r.panes), s.panes);
  }
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(Activation, WhatIsMarkedAfterTheView) {
  Step s = Activate("moda.main");
  EXPECT_EQ(s.plan.MarkName, Obj("moda.main"));
  EXPECT_EQ(s.plan.MarkUsesOf, nullptr);
  // A local: its uses in its procedure, then its declaration.
  s = Activate("moda.main.total");
  EXPECT_EQ(s.plan.MarkUsesOf, Obj("moda.main.total"));
  EXPECT_EQ(s.plan.MarkUsesCaller, Obj("moda.main"));
  EXPECT_EQ(s.plan.MarkName, Obj("moda.main.total"));
  // A module variable: no caller (no marks), its declaration.
  s = Activate("moda.gcount");
  EXPECT_EQ(s.plan.View, CodeViewChoice::Module);
  EXPECT_EQ(s.plan.Modul, Obj("moda"));
  EXPECT_EQ(s.plan.MarkUsesOf, Obj("moda.gcount"));
  EXPECT_EQ(s.plan.MarkUsesCaller, nullptr);
  // A control: nothing.
  s = Activate("frmshow.cmdgo");
  EXPECT_EQ(s.plan.View, CodeViewChoice::Keep);
  EXPECT_EQ(s.plan.MarkName, nullptr);
  EXPECT_EQ(s.panes, PaneFill::Refill);
}

TEST_F(Activation, PathLineBoldsTheOwnNameWithItsSuffix) {
  clsModul* a = Modul("moda");
  const struct {
    clsCodeObject* object;
    const char* text;
    const char* bold;
  } cases[] = {
      {Obj("moda.main"), "modA.Main", "Main"},
      {Obj("moda.main.total"), "modA.Main.total", "total"},
      {Obj("moda.gcount"), "modA.gCount", "gCount"},
      {Obj("frmshow.total [get]"), "frmShow.Total [Get]", "Total [Get]"},
      {Obj("frmshow.total [let]"), "frmShow.Total [Let]", "Total [Let]"},
      {a->Public_Type()->ItemNr(1), "modA.TItem [Type]", "TItem [Type]"},
      {a->myEnums()->ItemNr(1), "modA.Colour [Enum]", "Colour [Enum]"},
      {Obj("frmshow.cmdgo"), "frmShow.cmdGo", "cmdGo"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.object, nullptr);
    SCOPED_TRACE(c.text);
    const PathLine line = CodePathLine(c.object);
    EXPECT_EQ(line.Text, c.text);
    EXPECT_EQ(line.Text.substr(static_cast<std::size_t>(line.BoldStart), static_cast<std::size_t>(line.BoldLength)),
              c.bold);
  }
  // A module: its file, the file name bold.
  const PathLine m = CodePathLine(a);
  EXPECT_EQ(m.Text, a->FullPath);
  EXPECT_EQ(m.Text.substr(static_cast<std::size_t>(m.BoldStart)), "modA.bas");
  EXPECT_EQ(m.BoldStart + m.BoldLength, static_cast<long>(m.Text.size()));
}

// The variables of every kind of procedure (tests/fixtures/panes): each
// node of an argument, a local or a return value makes the variable and
// its procedure current, whatever the procedure's kind. A property
// procedure's own path ends in " [get]", " [let]" or " [set]", its
// variables' paths leave that out: their owner is found all the same.
class ProcedureVariables : public BrowseFixture {
 protected:
  const char* ProjectFile() const override { return "panes/Panes.vbp"; }
};

TEST_F(ProcedureVariables, EveryVariableNodeMakesTheVariableAndItsProcedureCurrent) {
  const struct {
    const char* key;
    const char* prozedur;
  } cases[] = {
      {"module.store.key", "module.store"},           // Sub: argument
      {"module.store.n", "module.store"},             //      local
      {"module.size.extra", "module.size"},           // Function: argument
      {"module.size.base", "module.size"},            //           local
      {"module.size.size", "module.size"},            //           return value
      {"module.item.found", "module.item [get]"},     // Property Get: local
      {"module.item.item", "module.item [get]"},      //               return value
      {"module.item.text", "module.item [let]"},      // Property Let: argument
      {"module.item.kept", "module.item [let]"},      //               local
      {"module.items.list", "module.items [set]"},    // Property Set: argument
      {"module.items.old", "module.items [set]"},     //               local
      // The Let and the Get both have "index": one key, one node, under
      // the procedure shown first (the Let, first in the source).
      {"module.item.index", "module.item [let]"},
  };
  clsCollection<clsCodeObject> checked;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const TreeNode* node = tree.Find(c.key);
    ASSERT_NE(node, nullptr);
    const NodeSelection s = SelectionFromNode(*node, p, tree, look);
    const SelectedObjects& o = s.Current;
    ASSERT_NE(o.Object, nullptr);
    EXPECT_FALSE(s.NoObject);
    EXPECT_EQ(o.Object->CodePath(), c.key);
    EXPECT_EQ(o.Variable, o.Object);
    EXPECT_EQ(o.Prozedur ? o.Prozedur->CodePath() : "", c.prozedur);
    EXPECT_EQ(o.Variable ? o.Variable->Prozedur() : nullptr, o.Prozedur) << "the variable of that procedure";
    EXPECT_EQ(o.Modul ? o.Modul->CodePath() : "", "module");
    // So the trees are filled for its procedure, and the path line names it.
    EXPECT_EQ(PlanDependencyPanes(o, LastCodePaths{}), PaneFill::Refill);
    EXPECT_EQ(CodePathLine(o.Object).Text.empty(), false);
    // Its check box enters it into the checked set.
    ToggleChecked(checked, ObjectOfNode(*node), true);
    EXPECT_TRUE(checked.Contains(c.key));
  }
  EXPECT_EQ(checked.Count(), static_cast<long>(std::size(cases)));
  // Without a node the Get's variable comes first.
  const auto* index = static_cast<clsVariable*>(ObjectFromKey("module.item.index"));
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->Prozedur()->CodePath(), "module.item [get]");
  EXPECT_TRUE(out.errors.empty());
}

}  // namespace
