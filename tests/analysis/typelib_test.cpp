// The library object, built by hand (the loader reads no library).
#include "model/clsTypeLib.h"

#include <string>
#include <vector>

#include "model/model_builders.h"

namespace {

using TypeLibTest = ModelTest;

// Only 2, 3, 4, 5, 7, 8, 10, 11, 12 and 17 have names; every other number tried, including 0 and
// negatives, gives the empty string.
TEST_F(TypeLibTest, DatenTypOfVariantNumbers) {
  const std::vector<std::pair<long, std::string>> cases = {
      {2, "integer"}, {3, "long"},   {4, "single"}, {5, "double"},  {7, "date"},   {8, "string"},
      {10, "error"},  {11, "boolean"}, {12, "variant"}, {17, "byte"}, {0, ""},       {1, ""},
      {6, ""},        {9, ""},       {13, ""},      {16, ""},       {18, ""},      {-3, ""}};
  for (const auto& [nr, name] : cases) EXPECT_EQ(clsTypeLib::GetDatenTyp(nr), name) << nr;
}

// The module adds its "Colors" first, so the project's enumeration list keeps that one when the
// library adds its own of the same name. The library still lists its own and files it under
// "stdole.colors [enum]" in both the global and its private name space.
TEST_F(TypeLibTest, AddEnumAndTypeFirstOfANameKeepsTheEntries) {
  clsModul* m = Module("modColors");
  clsEnum* mine = Enum(m, "Colors");
  m->Add_Enum(mine);
  clsTypeLib* lib = Lib("StdOle");
  clsEnum* libColors = LibEnum(lib, "Colors");
  lib->Add_Enum(libColors);
  EXPECT_EQ(p->myEnums()->Item("colors"), mine);  // the project keeps its first
  EXPECT_EQ(lib->myEnums()->Item("colors"), libColors);
  EXPECT_TRUE(gNameSpace.Entry("colors")->Objects.Contains("stdole.colors [enum]"));
  EXPECT_TRUE(lib->PrivNameSpace().Entry("colors")->Objects.Contains("stdole.colors [enum]"));
  // A second library enumeration of that name: the library keeps its first,
  // both name spaces take it.
  clsEnum* again = LibEnum(lib, "Colors");
  // SetNames gives the second enumeration its own key, so the private name space holds two objects
  // under "colors" while the library's list still keeps the first.
  again->SetNames("Colors", "StdOle.Colors2 [Enum]");
  lib->Add_Enum(again);
  EXPECT_EQ(lib->myEnums()->Item("colors"), libColors);
  EXPECT_EQ(lib->PrivNameSpace().Entry("colors")->Objects.Count(), 2);

  clsType* font = LibType(lib, "Font");
  lib->Add_Type(font);
  // With no earlier "font" in the project, the library's type becomes the project's as well.
  EXPECT_EQ(p->myTypes()->Item("font"), font);
  EXPECT_EQ(lib->myTypes()->Item("font"), font);
  EXPECT_TRUE(out.errors.empty());
}

// Adding the same object twice leaves one object under its name, and a second object of that name
// joins the same entry.
TEST_F(TypeLibTest, PrivateNameSpace) {
  clsTypeLib* lib = Lib("Lib");
  clsType* a = LibType(lib, "Item");
  clsEnum* b = LibEnum(lib, "Item");
  lib->AddTo_PrivNameSpace(a);
  lib->AddTo_PrivNameSpace(a);
  EXPECT_EQ(lib->PrivNameSpace().Count(), 1);
  EXPECT_EQ(lib->PrivNameSpace().Entry("item")->Objects.Count(), 1);
  lib->AddTo_PrivNameSpace(b);
  EXPECT_EQ(lib->PrivNameSpace().Entry("item")->Objects.Count(), 2);
  lib->RemoveFrom_PrivNameSpace(a);
  lib->RemoveFrom_PrivNameSpace(b);
  // Removing the entry's last objects leaves the empty entry in place, not removed.
  ASSERT_NE(lib->PrivNameSpace().Entry("item"), nullptr);  // the empty entry stays
  EXPECT_EQ(lib->PrivNameSpace().Entry("item")->Objects.Count(), 0);
  clsType* never = LibType(lib, "Never");
  // Removing an object that was never added creates no entry, so the count stays at one.
  lib->RemoveFrom_PrivNameSpace(never);
  EXPECT_EQ(lib->PrivNameSpace().Count(), 1);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(TypeLibTest, ObjectFromCodePath) {
  clsTypeLib* lib = Lib("Lib");
  EXPECT_EQ(lib->Get_Object_From_CodePath("lib.font"), nullptr);  // no classes, no match
  clsModul* cls = LibClass(lib, "Font");
  clsProzedur* bold = Proc(cls, "Bold");
  // An object filed under the path's last part answers without the classes.
  clsType* t = LibType(lib, "bold");
  t->SetNames("bold", bold->CodePath());
  lib->AddTo_PrivNameSpace(t);
  EXPECT_EQ(lib->Get_Object_From_CodePath(bold->CodePath()), t);
  // Otherwise the first class that knows the path.
  clsProzedur* size = Proc(cls, "Size");
  EXPECT_EQ(lib->Get_Object_From_CodePath(size->CodePath()), size);
  // A path of one part matches the class itself.
  EXPECT_EQ(lib->Get_Object_From_CodePath("font"), cls);
  EXPECT_EQ(lib->Get_Object_From_CodePath("lib.nothing"), nullptr);
  EXPECT_TRUE(out.errors.empty());
}

// The global lookup by code path asks the library named by the path's first
// part for its members.
TEST_F(TypeLibTest, GlobalLookupReachesTheMembersOfALibrary) {
  clsTypeLib* lib = Lib("Lib");
  clsProzedur* size = Proc(LibClass(lib, "Font"), "Size");
  ASSERT_EQ(size->CodePath().rfind("lib.", 0), 0u) << size->CodePath();
  // The library answers for its own name, and a longer path starting with that name is passed on
  // to it; an unknown member gives null.
  EXPECT_EQ(GetObjectFromCodePath("lib"), lib);
  EXPECT_EQ(GetObjectFromCodePath(size->CodePath()), size);
  EXPECT_EQ(GetObjectFromCodePath("lib.nothing"), nullptr);
  EXPECT_TRUE(out.errors.empty());
}

// Remove_All_Calls clears the library's own uses and its form references, and tells the outside
// world it is busy before starting and idle when done.
TEST_F(TypeLibTest, RemoveAllCallsClearsTheCallDataOfItsContents) {
  clsTypeLib* bare = Lib("Bare");
  clsModul* user = Module("modUser");
  clsProzedur* pr = Proc(user, "Go");
  Use(bare, pr);
  bare->Ref_Forms()->Add(user->CodePath(), user);
  bare->Remove_All_Calls();
  EXPECT_EQ(bare->UsedByAll()->Count() + bare->Ref_Forms()->Count(), 0);
  ASSERT_FALSE(out.events.empty());
  EXPECT_EQ(out.events.front(), "busy");
  EXPECT_EQ(out.events.back(), "idle");
  EXPECT_FALSE(out.busy);

  clsTypeLib* lib = Lib("Full");
  clsType* t = LibType(lib, "Rec");
  lib->Add_Type(t);
  clsVariable* field = p->NewVariable();
  field->SetMyType(t);
  field->SetMyNameOrg("Field");
  t->MyVars()->Add("field", field);
  clsEnum* e = LibEnum(lib, "Colors");
  lib->Add_Enum(e);
  clsVariable* red = p->NewVariable();
  red->SetMyEnum(e);
  red->SetMyNameOrg("Red");
  e->MyVars()->Add("red", red);
  // The death marks are set by hand so the call below can be seen to clear them on the types and
  // enumerations only.
  t->SetIsDeath(1);
  e->SetIsDeath(1);
  lib->SetIsDeath(1);
  Use(t, pr);
  Use(e, pr);
  p->NewCall()->CallCreateVar(field, pr, calltype::Really, 3);
  p->NewCall()->CallCreateVar(red, pr, calltype::Really, 4);
  // Remove_All_Calls reaches into every type and enumeration: it clears their death marks and uses
  // and the calls on their members. The library's own mark and the lists of its members are left
  // as they were.
  lib->Remove_All_Calls();
  EXPECT_EQ(t->IsDeath() + e->IsDeath(), 0);
  EXPECT_EQ(lib->IsDeath(), 1);  // its own mark is not touched
  EXPECT_EQ(t->UsedByAll()->Count() + e->UsedByAll()->Count(), 0);
  EXPECT_EQ(field->CalledByAll()->Count() + red->CalledByAll()->Count(), 0);
  EXPECT_EQ(lib->myTypes()->Count() + lib->myEnums()->Count(), 2);  // members stay
  EXPECT_TRUE(out.errors.empty());
}

// DestroyMe is checked against a project that shares names with the library, so only what the
// library itself provided may go.
TEST_F(TypeLibTest, DestroyMeLeavesAnEmptyShell) {
  clsModul* m = Module("modMine");
  clsType* mineFont = Type(m, "Font");
  m->Add_Type(mineFont);  // the project's "font" is the module's
  clsTypeLib* lib = Lib("StdOle");
  clsType* font = LibType(lib, "Font");
  lib->Add_Type(font);
  clsEnum* colors = LibEnum(lib, "Colors");
  lib->Add_Enum(colors);
  clsModul* picture = LibClass(lib, "Picture");
  clsModul* app = LibClass(lib, "App");
  // The class names in the project's variables: one provided by the
  // library, one of the project's own module.
  clsVariable* appVar = p->NewVariable();
  appVar->SetMyLibrary(lib);
  appVar->SetMyNameOrg("App");
  p->MyVars()->Add("app", appVar);
  clsVariable* pictureVar = Var(m, "Picture");
  lib->SetGraphObj(reinterpret_cast<ctlGraphObj*>(lib));
  lib->Ref_Forms()->Add(m->CodePath(), m);
  // ReadInterfaces gives the library an interface collection, which DestroyMe leaves in place.
  lib->ReadInterfaces();

  lib->DestroyMe();
  EXPECT_FALSE(p->MyVars()->Contains("app"));
  EXPECT_EQ(p->MyVars()->Find("picture"), pictureVar);
  // The project's "font" came from the module, so it stays; "colors" came only from the library
  // and is gone.
  EXPECT_EQ(p->myTypes()->Find("font"), mineFont);
  EXPECT_FALSE(p->myEnums()->Contains("colors"));
  EXPECT_EQ(out.removedBoxes, (std::vector<std::string>{"stdole"}));
  EXPECT_EQ(lib->GraphObj(), nullptr);
  EXPECT_FALSE(gNameSpace.Entry("stdole")->Objects.Contains("stdole"));
  EXPECT_EQ(lib->myCoClasses()->Count() + lib->myTypes()->Count() + lib->myEnums()->Count(), 0);
  EXPECT_EQ(lib->PrivNameSpace().Count(), 0);
  EXPECT_EQ(lib->Ref_Forms()->Count(), 1);  // left as it was
  ASSERT_NE(lib->myInterfaces(), nullptr);
  EXPECT_EQ(picture->MyProcs()->Count() + app->MyProcs()->Count(), 0);
  // A second DestroyMe removes no further box.
  lib->DestroyMe();
  EXPECT_EQ(out.removedBoxes.size(), 1u);
  EXPECT_TRUE(out.errors.empty());
}

// Who_Uses_Me finds the modules whose text names the library's TypeLibID.
TEST_F(TypeLibTest, WhoUsesMeFindsTheModulesThatNameIt) {
  clsTypeLib* lib = Lib("MSComctlLib", "component");
  lib->TypeLibID = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}";
  lib->ProjektEintrag = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX";
  auto load = [&](const std::string& text, const std::string& kind, const std::string& name) {
    clsModul* m = p->NewModul();
    m->ModulTyp = kind;
    m->SetModulName(name);
    m->ModulTextOrg = text;
    m->ModulText = LCase(text);
    m->Modul_Einlesen();
    return m;
  };
  clsModul* form = load(
      "VERSION 5.00\r\nObject = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; \"MSCOMCTL.OCX\"\r\n"
      "Begin VB.Form frmA\r\nEnd\r\nAttribute VB_Name = \"frmA\"\r\n",
      "form", "frmA");
  clsModul* mod = load(
      "Attribute VB_Name = \"modB\"\r\nPublic Id As String ' {831FDD16-0C5C-11D2-A9FC-0000F8754DA1}\r\n",
      "module", "modB");
  lib->Who_Uses_Me();
  // Only the form is counted, through its "Object =" line. The module holds the ID only after a
  // comment mark, so it is not counted. The form is keyed by its lower-case name, and the library
  // is keyed by its ProjektEintrag in the form's list.
  EXPECT_EQ(lib->Ref_Forms()->Keys(), (std::vector<std::string>{"frma"}));
  EXPECT_EQ(form->Ref_ProjectObjects()->Find(lib->ProjektEintrag), lib);
  EXPECT_EQ(mod->Ref_ProjectObjects()->Count(), 0);
  // Its classes are cleared with it.
  clsModul* cls = LibClass(lib, "TreeView");
  clsProzedur* caller = Proc(mod, "Go");
  Use(cls, caller);
  // Clearing the library also clears its classes' uses and the form references found above.
  lib->Remove_All_Calls();
  EXPECT_EQ(cls->UsedByAll()->Count(), 0);
  EXPECT_EQ(lib->Ref_Forms()->Count(), 0);
  EXPECT_TRUE(out.errors.empty()) << (out.errors.empty() ? "" : out.errors[0].trace);
}

TEST_F(TypeLibTest, InterfacesStartWithReadInterfaces) {
  clsTypeLib* lib = Lib("Lib");
  // There is no interface collection until ReadInterfaces runs; with a server path that does not
  // exist it still creates one, left empty.
  EXPECT_EQ(lib->myInterfaces(), nullptr);
  lib->InprocServer32 = "/nonexistent/server.dll";
  lib->ReadInterfaces();
  ASSERT_NE(lib->myInterfaces(), nullptr);
  EXPECT_EQ(lib->myInterfaces()->Count(), 0);
}

TEST_F(TypeLibTest, LibrariesLeaveWithTheProject) {
  // The instance counters are read with no project open, so the counts after the second
  // CloseProject show that the library, its enumeration and its class were all destroyed with the
  // project.
  CloseProject();
  const long libs = gInstancesTypeLib, enums = gInstancesEnum, modules = gInstancesModul;
  p = NewProject();
  clsTypeLib* lib = Lib("StdOle", "component");
  lib->Add_Enum(LibEnum(lib, "Colors"));
  LibClass(lib, "Font");
  EXPECT_EQ(gInstancesTypeLib, libs + 1);
  CloseProject();
  EXPECT_EQ(gInstancesTypeLib, libs);
  EXPECT_EQ(gInstancesEnum, enums);
  EXPECT_EQ(gInstancesModul, modules);
  p = NewProject();
}

}  // namespace
