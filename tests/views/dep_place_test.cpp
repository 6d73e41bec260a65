// Placing objects into a dependency tree.
#include <string>

#include "views/trees/dep_place.h"
#include "views/trees/keytree.h"
#include "views/views_testing.h"

namespace {

class DepPlace : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    view.Projekt = p;
  }
  // The form's own variable, as the form reader makes it.
  clsVariable* FormVariable(clsModul* form) {
    clsVariable* v = p->NewVariable();
    v->Initialisieren();
    v->SetModul(form);
    v->SetMyNameOrg(form->myNameOrg());
    v->SetZugriff("public");
    v->SetDatenTyp(form->MyName());
    p->FormVars()->Add(form->MyName(), v);
    return v;
  }
  void Place(clsCodeObject* obj) { Anzeigen_InBaum(*obj, tree, view); }

  KeyTree tree{"BaumCalls"}, other{"BaumCalledBy"};
  DepView view{tree, other};
};

// Placing one function of a form builds the kind folder, the module, the folder for access and
// kind, and the procedure. Dump columns run: key, text, image, expanded image, bold, fore colour,
// then flags. Keys are lower-cased, so "frmMain" gives key "frmmain". The kind folder key is the
// module key, then "Public_Function", then "[]".
TEST_F(DepPlace, FunctionOfAFormIntoAnEmptyTree) {
  clsModul* form = Module("frmMain", "form");
  clsProzedur* go = Proc(form, "Go", "function");
  Place(go);
  const std::string once = tree.Dump();
  EXPECT_EQ(once,
            "form[] | FORM | OrdnerZu | OrdnerAuf | bold | 0 | SE\n"
            "  frmmain | frmMain | form |  | - | 0 | -\n"
            "    frmmain.Public_Function[] | Public Function... | procedure |  | bold | &H0000FF& | SE\n"
            "      frmmain.go | Go() | procedure |  | - | 0 | -\n");
  // Placing it again adds and changes nothing.
  Place(go);
  // A second placing of the same object must find every node already there, so the dump is
  // unchanged.
  EXPECT_EQ(tree.Dump(), once);
  EXPECT_TRUE(out.errors.empty());
}

// The module node's image is set only when the module itself is placed. Placing one of its members
// creates the node if needed but never repaints it.
TEST_F(DepPlace, ModuleImageIsSetOnlyWhenTheModuleItselfIsPlaced) {
  clsModul* m = Module("Main");
  Place(Proc(m, "A"));
  tree.Node("main")->SetImage("delete");
  Place(Proc(m, "B"));  // a second object of the module leaves its node alone
  EXPECT_EQ(tree.Node("main")->ImageKey(), "delete");
  Place(m);  // the module itself sets its picture again
  EXPECT_EQ(tree.Node("main")->ImageKey(), "module");
  // A and B land in the same "Public_Sub" folder, so the module node was reused and not built
  // again.
  EXPECT_EQ(tree.Node("main.Public_Sub[]")->Children(), 2);
}

// Members are placed with every owner created on the way. The local i goes under its procedure, X
// under its type, and Red under its enum. Keys get suffixes: " [get]", " [let]", " [type]", "
// [enum]".
TEST_F(DepPlace, MembersUnderTheirOwners) {
  clsModul* m = Module("Main");
  clsProzedur* get = Proc(m, "Value", "property get");
  clsProzedur* let = Proc(m, "Value", "property let");
  clsProzedur* go = Proc(m, "Go", "sub", "private");
  clsVariable* i = Local(go, "i");
  clsType* t = Type(m, "tPoint", "private");
  clsEnum* e = Enum(m, "eColor");
  clsVariable* x = Element(t, "X");
  clsVariable* red = Member(e, "Red");
  clsVariable* total = Var(m, "Total", "private");
  // A non-zero SetIsDeath paints the fore colour grey. With value 1, the property also gets image
  // "PropertyDeath"; with value 2, the variable keeps image "variable".
  total->SetIsDeath(2);
  get->SetIsDeath(1);
  // let is placed before get, yet the dump lists get first. The procedure's folder keeps its
  // children sorted by text, while folders follow the order of placing.
  for (clsCodeObject* o : {static_cast<clsCodeObject*>(let), static_cast<clsCodeObject*>(get),
                           static_cast<clsCodeObject*>(i), static_cast<clsCodeObject*>(x),
                           static_cast<clsCodeObject*>(red), static_cast<clsCodeObject*>(total)})
    Place(o);
  EXPECT_EQ(tree.Dump(),
            "module[] | MODULE | OrdnerZu | OrdnerAuf | bold | 0 | SE\n"
            "  main | Main | module |  | - | 0 | -\n"
            "    main.Public_Property[] | Public Property... | property |  | bold | &H0000FF& | SE\n"
            "      main.value [get] | Value [Get] | PropertyDeath |  | - | &H969696& | -\n"
            "      main.value [let] | Value [Let] | property |  | - | 0 | -\n"
            "    main.Private_Sub[] | Private Sub... | procedure |  | bold | &HFF8000& | SE\n"
            "      main.go | Go() | procedure |  | - | 0 | -\n"
            "        main.go.i | i | variable |  | - | 0 | -\n"
            "    main.Private_Type[] | Private Type... | type |  | bold | &HFF8000& | SE\n"
            "      main.tpoint [type] | tPoint | type |  | - | 0 | E\n"
            "        main.tpoint.x | X | type |  | - | 0 | -\n"
            "    main.Public_Enum[] | Public Enum... | enum |  | bold | &H0000FF& | SE\n"
            "      main.ecolor [enum] | eColor | enum |  | - | 0 | E\n"
            "        main.ecolor.red | Red | enum |  | - | 0 | -\n"
            "    main.Private_Variable[] | Private Variable... | variable |  | bold | &HFF8000& | SE\n"
            "      main.total | Total | variable |  | - | &H969696& | -\n");
  EXPECT_TRUE(out.errors.empty());
}

// Only the form's own variable stands for the form: an ordinary variable
// named like its type is placed, also one named and typed like the form.
TEST_F(DepPlace, FormsOwnVariableByIdentity) {
  // Only the object registered in FormVars stands for the form. Variables whose name or type
  // matches the form's are placed as ordinary variables.
  clsModul* form = Module("frmMain", "form");
  clsVariable* own = FormVariable(form);
  clsVariable* node = Var(form, "Node", "private");
  node->SetDatenTyp("node");
  clsVariable* alike = Var(form, "frmMain", "private");
  alike->SetDatenTyp("frmmain");
  Place(own);
  // Placing the form's own variable yields only the kind folder and the form node. No variable
  // node is made, so the count is 2.
  EXPECT_EQ(tree.Count(), 2);
  EXPECT_TRUE(tree.Exists("form[]"));
  EXPECT_TRUE(tree.Exists("frmmain"));
  Place(node);
  Place(alike);
  EXPECT_TRUE(tree.Exists("frmmain.node"));
  // Both ordinary variables go under the private variable folder, including the one named and
  // typed like the form.
  EXPECT_EQ(tree.Node("frmmain.Private_Variable[]")->Children(), 2);
}

// Root folders keep the order in which their kinds first appear: module before form. Modules
// inside a folder sort by text without regard to case.
TEST_F(DepPlace, KindFoldersAndSortedModules) {
  // A module named like its kind does not meet its kind folder.
  Place(Proc(Module("Module"), "A"));
  Place(Proc(Module("beta"), "B"));
  Place(Proc(Module("Alpha"), "C"));
  Place(Control(Module("frmMain", "form"), "cmdOk", "CommandButton"));
  ASSERT_EQ(tree.RootCount(), 2);
  EXPECT_EQ(tree.RootAt(0)->Key(), "module[]");
  EXPECT_EQ(tree.RootAt(1)->Key(), "form[]");
  TreeNode* modules = tree.Node("module[]");
  ASSERT_EQ(modules->Children(), 3);
  EXPECT_EQ(modules->ChildAt(0)->Text(), "Alpha");
  EXPECT_EQ(modules->ChildAt(1)->Text(), "beta");
  EXPECT_EQ(modules->ChildAt(2)->Text(), "Module");
  // The Controls folder of a form takes the view's public colour, and each control gets image
  // "control".
  EXPECT_EQ(tree.Node("frmmain.Controls[]")->ForeColor(), view.Look.ColPublics);
  EXPECT_EQ(tree.Node("frmmain.cmdok")->ImageKey(), "control");
}

// A procedure given no module cannot be placed. One error is recorded with the trace shown. The
// tree stays empty, so no folder built before the failure is left behind.
TEST_F(DepPlace, FailureIsReportedOnceAndNothingHalfMade) {
  clsProzedur* lost = p->NewProzedur();
  lost->SetMyNameOrg("Lost");
  lost->SetProzedurTyp("sub");
  Place(lost);
  ASSERT_EQ(out.errors.size(), 1u);
  EXPECT_EQ(out.errors[0].trace, "clsPozedur: Anzeigen_InBaum");
  EXPECT_EQ(tree.Count(), 0);
}

}  // namespace
