// The project tree built headless from fixture projects: its text dump
// against a golden file, repeated builds, the procedure-variables setting,
// progress and timing, check marks of whole kinds, dead marks, and what a
// builder reports when a node's parent is missing.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/clsText.h"
#include "model/clsProjekt.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "views/trees/keytree.h"
#include "views/trees/members.h"
#include "views/trees/modul_anzeige.h"
#include "views/trees/project_tree.h"

namespace {

// Fixture directory: Load reads Tree.vbp from here and the first test compares its dump with
// project_tree.golden in the same place.
const std::string kTree = std::string(ZV_FIXTURES) + "/tree/";

// Each test gets its own recorder and its own tree keyed "BaumProjekt"; TearDown closes whatever
// project the test loaded, so no project outlives a test.
class ProjectTree : public ::testing::Test {
 protected:
  void TearDown() override { CloseProject(); }

  // The events and progress texts recorded while loading are dropped, so later checks see only
  // what Build records; errors are kept and stay checkable.
  clsProjekt* Load() {
    clsProjekt* p = calldump::LoadProject(kTree + "Tree.vbp");
    out.events.clear();
    out.progressTexts.clear();
    return p;
  }
  void Build(clsProjekt* p, const TreeLook& l) { ProjektStruktur_Anzeigen(*p, tree, l); }
  void Build(clsProjekt* p) { Build(p, look); }

  RecordingOutside out;
  KeyTree tree{"BaumProjekt"};
  // The first field switches procedure variables on (a later test passes false and procedures stay
  // childless); the two numbers are colours, which a later Build with other values does not change
  // on folders that already exist.
  TreeLook look{true, 255, 16744448};
};

// A node's children as "key" lines, in child order.
std::vector<std::string> ChildKeys(const KeyTree& t, const std::string& key) {
  // The key must name an existing node: Node's result is used without a check.
  std::vector<std::string> r;
  const TreeNode* n = t.Node(key);
  for (long i = 0; i < n->Children(); ++i) r.push_back(n->ChildAt(i)->Key());
  return r;
}

// The fixture must hold exactly one form and one module for the golden dump and the child lists
// below to hold.
TEST_F(ProjectTree, FixtureProjectMatchesItsGoldenDump) {
  clsProjekt* p = Load();
  ASSERT_EQ(p->Formulare()->Count(), 1);
  ASSERT_EQ(p->Modules()->Count(), 1);
  Build(p);
  const std::string dump = tree.Dump();
  EXPECT_TRUE(calldump::MatchesGolden(dump, kTree + "project_tree.golden")) << dump;
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
  // What the golden file shows, spelled out for the reader.
  EXPECT_FALSE(tree.Exists("frmtree.me")) << "a form's implicit Me gets no node";
  EXPECT_TRUE(tree.Exists("modtree.me")) << "a standard module's variable me does";
  EXPECT_EQ(ChildKeys(tree, "frmtree"),
            (std::vector<std::string>{"frmtree.Controls[]", "frmtree.Private_Type[]", "frmtree.Public_Enum[]",
                                      "frmtree.Private_Variable[]", "frmtree.Public_Property[]",
                                      "frmtree.Private_Function[]", "frmtree.Private_Sub[]",
                                      "frmtree.Public_Sub[]"}));
  EXPECT_EQ(ChildKeys(tree, "frmtree.Controls[]"), (std::vector<std::string>{"frmtree.cmdgo", "frmtree.txtname"}))
      << "a control array is one node";
  EXPECT_EQ(ChildKeys(tree, "frmtree.Public_Property[]"),
            (std::vector<std::string>{"frmtree.value [get]", "frmtree.value [let]"}));
  EXPECT_EQ(ChildKeys(tree, "frmtree.twice"),
            (std::vector<std::string>{"frmtree.twice.n", "frmtree.twice.factor", "frmtree.twice.result",
                                      "frmtree.twice.twice"}))
      << "argument, constant, local, return variable: the order of the procedure's variables";
}

TEST_F(ProjectTree, BuildReportsProgressAndTimeAndBuildingAgainChangesNothing) {
  clsProjekt* p = Load();
  p->TimeForTree.clear();
  Build(p);
  // TimeForTree was cleared before the build, so a match here proves Build wrote it in two-digit
  // hour:minute:second form.
  EXPECT_TRUE(std::regex_match(p->TimeForTree, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"))) << p->TimeForTree;
  // With the fixture's one form and one module the bar ends at 2, and the value reaches the
  // maximum.
  EXPECT_EQ(out.progressMax, 2);
  EXPECT_EQ(out.progressValue, 2);
  // The animation, 720 x 720 twips, stands on the bar's right end.
  const std::vector<std::string> start(out.events.begin(), out.events.begin() + 6);
  EXPECT_EQ(start, (std::vector<std::string>{"value 0", "animation 720 x 720 over the bar's end", "animation",
                                             "caption " + p->FullPath, "text ", "info " + gText.TextNr(21)}));
  // The first text is empty, then one text per group in this fixed order, including groups the
  // fixture has no module in.
  EXPECT_EQ(out.progressTexts, (std::vector<std::string>{"", "Components...", "References...", "Forms...",
                                                         "Modules...", "Classes...", "User Controls..."}));
  const std::string first = tree.Dump();
  const long count = tree.Count();
  // Colours changed in between do not reach existing folders.
  Build(p, TreeLook{true, 1, 2});
  EXPECT_EQ(tree.Dump(), first);
  EXPECT_EQ(tree.Count(), count);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ProjectTree, WithoutProcedureVariablesProceduresStayChildlessButMembersShow) {
  clsProjekt* p = Load();
  // With the first field false, procedure nodes get no variable children, while type and
  // enumeration members still get theirs.
  Build(p, TreeLook{false, 255, 16744448});
  for (const char* proc : {"frmtree.twice", "frmtree.value [get]", "frmtree.value [let]", "frmtree.refresh",
                           "frmtree.gettickcount", "frmtree.cmdgo_click", "modtree.main"})
    EXPECT_EQ(tree.Node(proc)->Children(), 0) << proc;
  EXPECT_EQ(ChildKeys(tree, "frmtree.tpoint [type]"),
            (std::vector<std::string>{"frmtree.tpoint.x", "frmtree.tpoint.y"}));
  EXPECT_EQ(ChildKeys(tree, "frmtree.emode [enum]"),
            (std::vector<std::string>{"frmtree.emode.modeoff", "frmtree.emode.modeon"}));
}

// The empty project is loaded directly, so the load's events are cleared by hand; TimeForTree
// keeps its sentinel, so a build that adds nothing sets no time.
TEST_F(ProjectTree, EmptyProjectAddsNothingAndSetsMaximumOne) {
  clsProjekt* p = calldump::LoadProject(std::string(ZV_FIXTURES) + "/projects/empty/Empty.vbp");
  p->TimeForTree = "unchanged";
  out.events.clear();
  Build(p);
  EXPECT_EQ(tree.Count(), 0);
  EXPECT_EQ(out.progressMax, 1);
  EXPECT_EQ(p->TimeForTree, "unchanged");
}

TEST_F(ProjectTree, CheckMarksOfWholeKindsRaiseNoCheckEvent) {
  clsProjekt* p = Load();
  Build(p);
  int events = 0;
  // Counts every check event the tree raises; the marks below are set by code, so the count must
  // stay 0.
  tree.NodeCheck = [&](TreeNode&) { ++events; };
  tree.SetCheckBoxes(true);
  Check_All_Modules(*p, tree, true);
  for (const char* key : {"form[]", "module[]", "frmtree", "modtree"}) EXPECT_TRUE(tree.Node(key)->Checked()) << key;
  EXPECT_FALSE(tree.Node("frmtree.Public_Sub[]")->Checked()) << "folders and items keep their marks";
  // Hidden and shown again: the marks stay.
  tree.SetCheckBoxes(false);
  tree.SetCheckBoxes(true);
  EXPECT_TRUE(tree.Node("modtree")->Checked());
  // A group toggle: the group's modules follow, the group node is the caller's.
  Check_ModulTyp(*p, tree, GroupKind("module[]"), false);
  EXPECT_FALSE(tree.Node("modtree")->Checked());
  EXPECT_TRUE(tree.Node("module[]")->Checked());
  EXPECT_TRUE(tree.Node("frmtree")->Checked());
  const std::string before = tree.Dump();
  // 0 is what GroupKind gives for a key without a group suffix, and 7 is past the kinds used here;
  // both leave every mark as it was.
  Check_ModulTyp(*p, tree, 0, false);
  Check_ModulTyp(*p, tree, 7, false);
  EXPECT_EQ(tree.Dump(), before) << "kinds 0 and 7 change nothing";
  Check_All_Modules(*p, tree, false);
  for (const char* key : {"form[]", "module[]", "frmtree", "modtree"}) EXPECT_FALSE(tree.Node(key)->Checked()) << key;
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(out.errors.empty());
  // Group keys map to kind numbers, e.g. "usercontrol[]" to 4, "reference[]" to 6; a plain module
  // key without "[]" gives 0.
  EXPECT_EQ(GroupKind("usercontrol[]"), 4);
  EXPECT_EQ(GroupKind("reference[]"), 6);
  EXPECT_EQ(GroupKind("module"), 0);
}

TEST_F(ProjectTree, DeadMarksRepaintNodesGreyWithTheirDeadPictures) {
  clsProjekt* p = Load();
  Build(p);
  clsModul* frm = p->Formulare()->Find("frmtree");
  auto proc = [&](const char* key) { return frm->MyProcs()->Find(key); };
  // Level 1 swaps a procedure's picture for its "Death" variant; level 2 (refresh, mvalue) keeps
  // the normal picture and only paints the text grey, as the table below expects.
  proc("frmtree.twice")->SetIsDeath(1);
  proc("frmtree.refresh")->SetIsDeath(2);
  proc("frmtree.gettickcount")->SetIsDeath(1);
  proc("frmtree.value [get]")->SetIsDeath(1);
  clsType* point = frm->myTypes()->Find("tpoint");
  point->MyVars()->Find("x")->SetIsDeath(1);
  clsEnum* mode = frm->myEnums()->Find("emode");
  mode->SetIsDeath(1);
  frm->MyVars()->Find("mvalue")->SetIsDeath(2);
  // The display object must be bound to a module with MyModul before the marking pass, which works
  // on that module's nodes only.
  clsModulAnzeige a;
  a.MyModul(frm);
  a.Tote_Objekte_Markieren(tree);
  struct Look {
    const char* key;
    const char* image;
    long colour;
  };
  const Look looks[] = {
      {"frmtree.twice", "ProcedureDeath", kDeadGrey},
      {"frmtree.refresh", "procedure", kDeadGrey},
      {"frmtree.gettickcount", "DeclareDeath", kDeadGrey},
      {"frmtree.value [get]", "PropertyDeath", kDeadGrey},
      {"frmtree.value [let]", "property", 0},
      {"frmtree.cmdgo_click", "event", 0},
      {"frmtree.tpoint.x", "TypeDeath", kDeadGrey},
      {"frmtree.tpoint.y", "type", 0},
      {"frmtree.tpoint [type]", "type", 0},
      {"frmtree.emode [enum]", "EnumDeath", kDeadGrey},
      {"frmtree.emode.modeon", "enum", 0},
      {"frmtree.mvalue", "variable", kDeadGrey},
  };
  for (const Look& l : looks) {
    EXPECT_EQ(tree.Node(l.key)->ImageKey(), l.image) << l.key;
    EXPECT_EQ(tree.Node(l.key)->ForeColor(), l.colour) << l.key;
  }
  // The marks cleared, the pass brings the normal look back.
  for (clsProzedur* pr : frm->MyProcs()->Values()) pr->SetIsDeath(0);
  a.Tote_Objekte_Markieren(tree);
  EXPECT_EQ(tree.Node("frmtree.twice")->ImageKey(), "procedure");
  EXPECT_EQ(tree.Node("frmtree.twice")->ForeColor(), 0);
  // The form's Me has no node, so a pass that tried to look it up would record an error.
  EXPECT_TRUE(out.errors.empty()) << "the form's Me is skipped";
  // A module without nodes: each object is reported once, not twice.
  clsModul* bas = p->Modules()->Find("modtree");
  // With the tree empty, each of modTree's three objects (Main, me, counter) fails its lookup and
  // is reported exactly once.
  tree.Clear();
  a.MyModul(bas);
  a.Tote_Objekte_Markieren(tree);
  EXPECT_EQ(out.errors.size(), 3u) << "Main, me, counter";
}

TEST_F(ProjectTree, AFailedAddIsReportedOnceAndTheBuilderGoesOn) {
  clsProjekt* p = Load();
  clsModul* frm = p->Formulare()->Find("frmtree");
  // The module's node is missing: each folder add fails once; no item is
  // tried under a folder that was not made, nothing else is reported.
  clsModulAnzeige a;
  a.MyModul(frm);
  // Neither call finds the module node: SubGruppen reports its two folders, Sub its two subs, and
  // no item is attempted under a missing folder.
  a.Anzeigen_SubGruppen(tree, look);
  a.Anzeigen_Sub(tree, look);
  EXPECT_EQ(tree.Count(), 0);
  // errors[0] and errors[1] come from Anzeigen_SubGruppen, errors[2] and errors[3] from
  // Anzeigen_Sub, in call order.
  ASSERT_EQ(out.errors.size(), 2u + 2u) << "two folders, two subs";
  EXPECT_EQ(out.errors[0].trace, "clsModulAnzeige: Anzeigen_SubGruppen");
  EXPECT_EQ(out.errors[0].number, treeerr::ElementNotFound);
  EXPECT_EQ(out.errors[2].trace, "clsModulAnzeige: Anzeigen_Sub");
}

TEST_F(ProjectTree, ModuleNameEmptiesTheStructureAndKeepsTheNode) {
  clsProjekt* p = Load();
  Build(p);
  clsModulAnzeige a;
  a.MyModul(p->Modules()->Find("modtree"));
  // Anzeigen_Name strips the module node to its name: children removed, text kept in its original
  // case.
  a.Anzeigen_Name(tree);
  EXPECT_EQ(tree.Node("modtree")->Children(), 0);
  EXPECT_EQ(tree.Node("modtree")->Text(), "modTree");
  EXPECT_FALSE(tree.Exists("modtree.main"));
  // Struktur refills a module node that has no children, so Name followed by Struktur restores
  // modtree.main.
  a.Anzeigen_Struktur(tree, look);
  EXPECT_TRUE(tree.Exists("modtree.main")) << "a childless module gets its structure again";
  // On an empty tree: the kind's root (keyed like the groups) and the node.
  KeyTree other;
  // On a tree without the kind's root, Anzeigen_Name creates "module[]" first and hangs the module
  // node under it.
  a.Anzeigen_Name(other);
  EXPECT_EQ(other.Dump(),
            "module[] | module | OrdnerZu |  | bold | 0 | SE\n"
            "  modtree | modTree | module |  | - | 0 | -\n");
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ProjectTree, AModuleNamedLikeItsKindKeepsItsOwnNode) {
  clsProjekt* p = NewProject();
  // The module's key "module" differs from its group's key "module[]", so the two nodes do not
  // collide; Analyse_BereichProc must run first so Go exists when the tree is built.
  clsModul* m = calldump::AddModule(p, "Module", "module", "Attribute VB_Name = \"Module\"\nPublic Sub Go()\nEnd Sub\n");
  m->Analyse_BereichProc();
  Build(p);
  EXPECT_EQ(tree.Dump(),
            "module[] | MODULE | OrdnerZu | OrdnerAuf | bold | 0 | S\n"
            "  module | Module | module |  | - | 0 | -\n"
            "    module.Public_Sub[] | Public Sub... | procedure |  | bold | &H0000FF& | S\n"
            "      module.go | Go() | procedure |  | - | 0 | -\n");
  EXPECT_TRUE(out.errors.empty());
}

}  // namespace
