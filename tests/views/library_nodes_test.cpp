// Libraries made by hand (no reader makes one yet): a component and a
// reference, each with a class, a type and an enumeration, in the project
// tree, in both dependency trees and in the properties grid.
#include <string>

#include "support/calldump.h"
#include "views/code/dep_panes.h"
#include "views/trees/dep_listings.h"
#include "views/trees/dep_place.h"
#include "views/trees/library_nodes.h"
#include "views/trees/project_tree.h"
#include "views/trees/properties.h"
#include "views/views_testing.h"

namespace {

const std::string kGolden = std::string(ZV_FIXTURES) + "/deps/";

class LibraryNodes : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    view.Projekt = p;
    for (auto [name, kind] : {std::pair{"Shapes", "component"}, std::pair{"Tools", "reference"}}) {
      clsTypeLib* lib = Lib(name, kind);
      clsModul* cls = LibClass(lib, std::string(name) + "Class");
      Proc(cls, "Draw");
      Proc(cls, "Size", "property get");
      clsType* t = LibType(lib, std::string("t") + name);
      lib->Add_Type(t);
      LibMember(t, "Width");
      clsEnum* e = LibEnum(lib, std::string("e") + name);
      lib->Add_Enum(e);
      LibMember(e, "First");
      libs.push_back(lib);
    }
  }
  std::vector<clsTypeLib*> libs;
  KeyTree project{"BaumProjekt"}, calls{"BaumCalls"}, calledBy{"BaumCalledBy"};
  DepView view{calls, calledBy};
};

TEST_F(LibraryNodes, ProjectTree) {
  Module("Main");
  ProjektStruktur_Anzeigen(*p, project, TreeLook{});
  const std::string dump = project.Dump();
  // Groups of both kinds, the library node with its enumeration and type
  // folders and its classes shown as modules.
  EXPECT_TRUE(calldump::MatchesGolden(dump, kGolden + "library_project_tree.golden")) << dump;
  // Again: nothing added.
  for (clsTypeLib* lib : libs) {
    Anzeigen_Function(*lib, project, TreeLook{});
    Anzeigen_Enum(*lib, project);
    Anzeigen_Type(*lib, project);
  }
  EXPECT_EQ(project.Dump(), dump);
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

}  // namespace

namespace {

TEST_F(LibraryNodes, DependencyTreesAndGrid) {
  clsModul* main = Module("Main");
  clsProzedur* go = Proc(main, "Go");
  clsTypeLib* shapes = libs[0];
  clsTypeLib* tools = libs[1];
  clsProzedur* draw = shapes->myCoClasses()->Item("shapesclass")->MyProcs()->Item("shapes.shapesclass.draw");
  p->NewCall()->CallCreateProc(draw, go, calltype::Really, 1);
  p->NewCall()->CallCreateVar(tools->myEnums()->Item("etools")->MyVars()->Item("first"), go, calltype::Really, 2);
  Use(tools->myTypes()->Item("ttools"), go);
  Use(shapes, go);
  shapes->Ref_Forms()->Add(main->CodePath(), main);

  Anzeigen_Calls(*go, view, true);
  EXPECT_TRUE(calldump::MatchesGolden(calls.Dump(), kGolden + "library_calls.golden")) << calls.Dump();

  // What uses a library: the modules that reference it, the procedures
  // that use it as a type; with the flag, their module nodes expanded.
  Anzeigen_UsedBy(*shapes, view, false);
  EXPECT_TRUE(calledBy.Exists("main.go"));
  EXPECT_FALSE(calledBy.Node("main")->Expanded());
  calledBy.Clear();
  PaneRequest pane;
  pane.object = shapes;
  Show_Dependencies_AllCalledBy(view, pane, true);
  Show_Dependencies_AllCalls(view, pane, true);
  EXPECT_TRUE(calledBy.Node("main")->Expanded());
  EXPECT_EQ(calls.Count(), 0);

  // A library node is expanded while something is ticked.
  clsCollection<clsCodeObject> checked;
  view.Checked = &checked;
  calls.Clear();
  Anzeigen_InBaum(*tools, calls, view);
  EXPECT_FALSE(calls.Node("tools")->Expanded());
  checked.Add("main", main);
  calls.Clear();
  Anzeigen_InBaum(*tools, calls, view);
  EXPECT_TRUE(calls.Node("tools")->Expanded());
  EXPECT_EQ(calls.Node("reference[]")->Text(), "REFERENCE");

  // The grid: its last class's rows, the library's own operation adds
  // none. The colour points: its users are one list whatever the kind.
  GridRows grid;
  Show_Properties(*shapes, grid, EnglishTexts());
  ASSERT_FALSE(grid.rows.empty());
  EXPECT_EQ(grid.rows[0], std::make_pair(std::string("Name"), std::string("ShapesClass")));
  view.Checked = nullptr;
  ButtonRecorder buttons;
  SetColorPoints(buttons, ListedKinds(view, pane));
  EXPECT_EQ(buttons.Dump(), "1010");
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

}  // namespace

namespace {

TEST_F(LibraryNodes, CodeTextPictureAndIcon) {
  clsTypeLib* shapes = libs[0];
  shapes->ProjektEintrag = "Object={1}#1.0#0; shapes.ocx";
  shapes->InprocServer32 = "C:\\Windows\\shapes.ocx";
  EXPECT_EQ(LibraryCodeText(*shapes), "Object={1}#1.0#0; shapes.ocx\r\n\r\nC:\\Windows\\shapes.ocx");
  // A component without a picture of its own stands as a control on the
  // graph; one whose TypeLibID names a picture takes it; a reference is a
  // library.
  EXPECT_EQ(Get_Picture(*shapes), "control");
  shapes->TypeLibID = "Class";
  EXPECT_EQ(Get_Picture(*shapes), "Class");
  EXPECT_EQ(Get_Picture(*libs[1]), "Library");
  for (int size : {1, 2, 3}) EXPECT_EQ(Get_Icon(*shapes, size), 0) << size;
}

}  // namespace

namespace {

// The check marks of the two library kinds: each library with a node gets
// its own mark, its classes', its types' and enumerations' and their two
// folders'; the members and what stands under a class keep theirs, and so
// does the other kind.
TEST_F(LibraryNodes, CheckMarksOfTheLibraryKinds) {
  Module("Main");
  ProjektStruktur_Anzeigen(*p, project, TreeLook{});
  Lib("Unshown", "component");  // a library without a node is skipped
  project.SetCheckBoxes(true);
  auto checkedKeys = [&] {
    std::string keys;
    project.ForEach([&](const TreeNode& n) {
      if (n.Checked()) keys += n.Key() + "; ";
    });
    return keys;
  };
  const std::string shapes =
      "shapes; shapes enum []; shapes.eshapes [enum]; shapesclass; shapes type []; shapes.tshapes [type]; ";
  const std::string tools =
      "tools; tools enum []; tools.etools [enum]; toolsclass; tools type []; tools.ttools [type]; ";
  Check_ModulTyp(*p, project, GroupKind("component[]"), true);
  EXPECT_EQ(checkedKeys(), shapes) << "the group node is the caller's";
  Check_ModulTyp(*p, project, GroupKind("reference[]"), true);
  EXPECT_EQ(checkedKeys(), shapes + tools);
  Check_ModulTyp(*p, project, GroupKind("component[]"), false);
  EXPECT_EQ(checkedKeys(), tools);
  Check_All_Modules(*p, project, false);
  EXPECT_EQ(checkedKeys(), "");
  Check_All_Modules(*p, project, true);
  EXPECT_EQ(checkedKeys(), "component[]; " + shapes + "reference[]; " + tools + "module[]; main; ");
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

}  // namespace
