// Ticks on library nodes in the main window's project tree: a library
// passes its mark on to its classes, types, enumerations and their two
// folders; the group buttons and group nodes mark whole library kinds.
#include <QApplication>
#include <QKeyEvent>

#include "app/menus.h"
#include "app/shell_fixture.h"
#include "app/subsystems.h"
#include "model/clsType.h"
#include "model/clsTypeLib.h"
#include "model/namespaces.h"
#include "views/qt/keytree_view.h"
#include "views/trees/main_trees.h"

namespace {

class LibraryChecks : public Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    clsProjekt* p = NewProject();
    clsModul* main = p->NewModul();
    main->SetModulName("Main");
    main->ModulTyp = "module";
    p->Modules()->Add(main->CodePath(), main);
    AddTo_NameSpace(main);
    for (auto [name, kind] : {std::pair{"Shapes", "component"}, std::pair{"Tools", "reference"}}) {
      clsTypeLib* lib = p->NewTypeLib();
      lib->SetNames(name, name);
      lib->LibTyp = kind;
      (std::string(kind) == "component" ? p->myProjectObjects() : p->myProjectReferences())->Add(lib->CodePath(), lib);
      AddTo_NameSpace(lib);
      clsModul* cls = p->NewModul();
      cls->SetModulName(std::string(name) + "Class");
      cls->ModulTyp = "class";
      cls->SetMyLibrary(lib);
      lib->myCoClasses()->Add(cls->CodePath(), cls);
      clsType* t = p->NewType();
      t->SetMyLibrary(lib);
      t->SetNames(std::string("t") + name, std::string(name) + ".t" + name + " [Type]");
      t->SetZugriff("public");
      lib->Add_Type(t);
      clsEnum* e = p->NewEnum();
      e->SetMyLibrary(lib);
      e->SetNames(std::string("e") + name, std::string(name) + ".e" + name + " [Enum]");
      e->SetZugriff("public");
      lib->Add_Enum(e);
      clsVariable* first = p->NewVariable();
      first->Initialisieren();
      first->SetMyEnum(e);
      first->SetZugriff("enum member");
      first->SetMyNameOrg("First");
      first->SetMyLibrary(lib);
      e->MyVars()->Add(first->MyName(), first);
    }
    w->resize(1000, 700);
    w->show();
    ProjektStruktur_Anzeigen(*p);
    w->mnuAnsichtU_Click(5);  // check boxes on
    ASSERT_TRUE(gTrees.BaumProjekt.CheckBoxes());
  }

  // Ticks or unticks a node as a user does: the node made current in the
  // project tree's view and the space bar pressed there.
  void Tick(const std::string& key) {
    TreeNode* n = gTrees.BaumProjekt.Node(key);
    n->EnsureVisible();
    KeyTreeView* view = w->BaumProjekt;
    view->setCurrentIndex(view->Model()->IndexOf(n));
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent ev(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
      QApplication::sendEvent(view, &ev);
    }
    QApplication::processEvents();
  }

  static std::string CheckedKeys() {
    std::string keys;
    gTrees.BaumProjekt.ForEach([&](const TreeNode& n) {
      if (n.Checked()) keys += n.Key() + "; ";
    });
    return keys;
  }
};

const std::string kShapes =
    "shapes; shapes enum []; shapes.eshapes [enum]; shapesclass; shapes type []; shapes.tshapes [type]; ";
const std::string kTools =
    "tools; tools enum []; tools.etools [enum]; toolsclass; tools type []; tools.ttools [type]; ";

TEST_F(LibraryChecks, ATickOnALibraryReachesItsClassesTypesAndEnumerations) {
  Tick("shapes");
  // The library's own parts, not the members under them; the group
  // follows its only child; only the library enters the checked set.
  EXPECT_EQ(CheckedKeys(), "component[]; " + kShapes);
  EXPECT_EQ(gCheckedObjects.Keys(), (std::vector<std::string>{"shapes"}));
  Tick("shapes");
  EXPECT_EQ(CheckedKeys(), "");
  EXPECT_TRUE(gCheckedObjects.Keys().empty());
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(LibraryChecks, GroupNodesAndButtonsMarkWholeLibraryKinds) {
  Tick("reference[]");
  EXPECT_EQ(CheckedKeys(), "reference[]; " + kTools);
  Tick("reference[]");
  EXPECT_EQ(CheckedKeys(), "");
  w->ToolbarPrTrw->Click("CheckBoxAll");
  EXPECT_EQ(CheckedKeys(), "component[]; " + kShapes + "reference[]; " + kTools + "module[]; main; ");
  w->ToolbarPrTrw->Click("CheckBoxNone");
  EXPECT_EQ(CheckedKeys(), "");
  EXPECT_TRUE(out.errors.empty());
}

}  // namespace
