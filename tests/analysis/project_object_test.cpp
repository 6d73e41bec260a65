// The project object: lookups by code path, teardown, and one project
// after another with the same module names.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "model/clsProjekt.h"
#include "model/clsTypeLib.h"
#include "core/globals.h"
#include "model/namespaces.h"
#include "support/fakes.h"

namespace {

const std::string kProjects = std::string(ZV_FIXTURES) + "/projects/";

std::array<long, 8> Counters() {
  return {gInstancesModul, gInstancesProzedur, gInstancesVariable, gInstancesType,
          gInstancesEnum,  gInstancesCall,     gInstancesCollection, gInstancesTypeLib};
}

long PosOf(const clsModul& m, const std::string& lowerText) {
  const std::size_t at = m.ModulText.find(lowerText);
  return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

class ProjectObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CloseProject();
    ResetCondConsts();
    gAbbruch = false;
  }
  void TearDown() override {
    CloseProject();
    ResetCondConsts();
  }
  clsModul* Module(clsProjekt* p, const std::string& name, const std::string& kind) {
    clsModul* m = p->NewModul();
    m->SetModulName(name);
    m->ModulTyp = kind;
    clsCollection<clsModul>* c = kind == "form"    ? p->Formulare()
                                 : kind == "class" ? p->Klassenmodule()
                                 : kind == "usercontrol" ? p->UserControls()
                                                         : p->Modules();
    c->Add(m->CodePath(), m);
    return m;
  }
  RecordingOutside out;
};

TEST_F(ProjectObjectTest, ModuleFromCodePath) {
  clsProjekt* p = NewProject();
  clsModul* frm = Module(p, "frmMain", "form");
  clsModul* modx = Module(p, "modX", "module");
  Module(p, "modX", "form");  // a form of the same name (another collection)
  clsModul* ctl = Module(p, "ctlBox", "usercontrol");
  EXPECT_EQ(p->GetModuleFromCodePath("frmmain.form_load"), frm);
  EXPECT_EQ(p->GetModuleFromCodePath("modx.y"), modx);  // standard modules first
  EXPECT_EQ(p->GetModuleFromCodePath("ctlbox.usercontrol"), ctl);
  EXPECT_EQ(p->GetModuleFromCodePath("frmmain"), frm);
  EXPECT_EQ(p->GetModuleFromCodePath("nothere.x"), nullptr);
  EXPECT_EQ(p->GetModuleFromCodePath(""), nullptr);
  EXPECT_EQ(p->GetTypeLibFromCodePath("frmmain"), nullptr);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ProjectObjectTest, TypeLibFromCodePath) {
  clsProjekt* p = NewProject();
  clsTypeLib* ref = p->NewTypeLib();
  ref->SetNames("StdOle", "StdOle");
  ref->LibTyp = "reference";
  clsTypeLib* comp = p->NewTypeLib();
  comp->SetNames("StdOle", "StdOle");
  comp->LibTyp = "component";
  clsTypeLib* other = p->NewTypeLib();
  other->SetNames("MSComctlLib", "MSComctlLib");
  p->myProjectObjects()->Add(comp->CodePath(), comp);
  p->myProjectObjects()->Add(other->CodePath(), other);
  p->myProjectReferences()->Add(ref->CodePath(), ref);
  EXPECT_EQ(p->GetTypeLibFromCodePath("stdole.font"), ref);  // references first
  EXPECT_EQ(p->GetTypeLibFromCodePath("mscomctllib.treeview"), other);
  EXPECT_EQ(p->GetTypeLibFromCodePath("vba"), nullptr);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ProjectObjectTest, DestroyingAFreshProjectDoesNothingElse) {
  clsProjekt* p = NewProject();
  p->DestroyMe();
  p->DestroyMe();
  EXPECT_TRUE(out.events.empty());
  EXPECT_TRUE(out.errors.empty());
}

// Project A, torn down, then project B with the same module names: nothing
// of A can be reached, every live-instance counter is back at its start.
TEST_F(ProjectObjectTest, NextProjectReachesNothingOfThePreviousOne) {
  const auto start = Counters();
  {
    // A: DEBUG = 1, modMain with its own AOnly, the form on the graph and
    // ticked in the tree.
    clsProjekt* p = NewProject();
    p->FullPath = kProjects + "ab/A/A.vbp";
    p->Projekt_Laden();
    ASSERT_EQ(p->MyName, "A");
    clsModul* aMain = p->Modules()->Item("modmain");
    clsModul* aForm = p->Formulare()->Item("frmmain");
    EXPECT_FALSE(aMain->PosNotCompile(PosOf(*aMain, "public const traced")));
    aForm->SetGraphObj(reinterpret_cast<ctlGraphObj*>(aForm));
    gCheckedObjects.Add(aMain->CodePath(), aMain);
    EXPECT_EQ(GetObjectFromCodePath("modmain"), aMain);

    // As the open command does: destroy the old project, then open the next.
    p->DestroyMe();
    EXPECT_EQ(out.removedBoxes, (std::vector<std::string>{"frmmain"}));
    EXPECT_EQ(gCheckedObjects.Count(), 0);

    p = NewProject();
    p->FullPath = kProjects + "ab/B/B.vbp";
    p->Projekt_Laden();
    ASSERT_EQ(p->MyName, "B");
    clsModul* bMain = p->Modules()->Item("modmain");
    EXPECT_EQ(bMain->FullPath, kProjects + "ab/B/modMain.bas");

    // Name spaces: only B's objects.
    const clsSpaceName* entry = gNameSpace.Entry("modmain");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Objects.Values(), (std::vector<clsCodeObject*>{bMain}));
    const clsSpaceName* aOnly = gNameSpace.Entry("aonly");
    EXPECT_TRUE(aOnly == nullptr || aOnly->Objects.Count() == 0);
    EXPECT_EQ(GetObjectFromCodePath("modmain"), bMain);
    clsCodeObject* form = GetObjectFromCodePath("frmmain");
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Kind(), ObjKind::Modul);
    EXPECT_EQ(static_cast<clsModul*>(form)->FullPath, kProjects + "ab/B/frmMain.frm");
    // Project collections: B's form and its form variable.
    EXPECT_EQ(p->Formulare()->Count(), 1);
    EXPECT_EQ(p->FormVars()->Keys(), (std::vector<std::string>{"frmmain"}));
    EXPECT_EQ(p->FormVars()->Item("frmmain")->Modul(), p->Formulare()->Item("frmmain"));
    // B has no DEBUG constant: A's does not reach its #If block.
    EXPECT_EQ(gCondConsts.size(), 3u);
    EXPECT_TRUE(bMain->PosNotCompile(PosOf(*bMain, "public const traced")));
    // Graph: B's load started it empty.
    EXPECT_GE(std::count(out.events.begin(), out.events.end(), "graph cleared"), 2);
    CloseProject();
  }
  EXPECT_EQ(Counters(), start);
  EXPECT_TRUE(out.errors.empty()) << (out.errors.empty() ? "" : out.errors.front().message);
}

TEST_F(ProjectObjectTest, ClosingALoadedProjectFreesEverything) {
  const auto start = Counters();
  {
    clsProjekt* p = NewProject();
    p->FullPath = kProjects + "basic/Basic.vbp";
    p->Projekt_Laden();
    ASSERT_EQ(p->Modules()->Count(), 2);
    CloseProject();
  }
  EXPECT_EQ(Counters(), start);
  EXPECT_EQ(gNameSpace.Count(), 0);
}

}  // namespace
