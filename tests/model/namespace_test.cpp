// The global name space, lookup by code path and the checked objects.
#include "model/clsTypeLib.h"
#include "model_builders.h"

namespace {

// A stand-in library: the program loads none, but the lookup order puts
// libraries first. The lookup asks it as a library, so it is one.
class FakeLib : public clsTypeLib {
 public:
  explicit FakeLib(const std::string& name) { SetNames(name, name); }
};

}  // namespace

using NameSpaceTest = ModelTest;

TEST_F(NameSpaceTest, EntriesHoldEveryObjectOfANameOnce) {
  clsModul* a = Module("ModA");
  clsModul* b = Module("ModB");
  clsVariable* ca = Var(a, "Count");
  clsVariable* cb = Var(b, "count");
  clsProzedur* init = Proc(a, "Init");
  clsVariable* initVar = Var(b, "init");
  const clsSpaceName* e = gNameSpace.Entry("COUNT");  // any letter case finds it
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->MyName, "count");
  EXPECT_EQ(e->Objects.Keys(), (std::vector<std::string>{"moda.count", "modb.count"}));
  EXPECT_EQ(gNameSpace.Entry("init")->Objects.Values(), (std::vector<clsCodeObject*>{init, initVar}));

  // Filing again, or filing another object of an equal path, keeps the first.
  AddTo_NameSpace(ca);
  clsVariable* twin = p->NewVariable();
  twin->SetModul(a);
  twin->SetMyNameOrg("COUNT");
  AddTo_NameSpace(twin);
  EXPECT_EQ(e->Objects.Count(), 2);
  EXPECT_EQ(e->Objects.Item("moda.count"), ca);
  // Taking out an object that is not the one filed changes nothing.
  RemoveFrom_NameSpace(twin);
  EXPECT_EQ(e->Objects.Item("moda.count"), ca);

  // Destroying an object leaves its entry, empty, for the next of its name.
  ca->DestroyMe();
  cb->DestroyMe();
  ASSERT_EQ(gNameSpace.Entry("count"), e);
  EXPECT_EQ(e->Objects.Count(), 0);
  clsVariable* again = Var(a, "Count");
  EXPECT_EQ(gNameSpace.Entry("count")->Objects.Item("moda.count"), again);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(NameSpaceTest, LookupByCodePathInItsSearchOrder) {
  clsModul* form = Module("Form1", "form");
  clsControl* text1 = Control(form, "Text1", "textbox");
  clsModul* tools = Module("Tools");
  clsProzedur* init = Proc(tools, "Init");
  clsVariable* local = Local(init, "i");
  clsModul* item = Module("Item", "class");
  clsProzedur* get = Proc(item, "Value", "property get");
  clsType* rect = Type(tools, "Rect");
  clsVariable* left = Element(rect, "Left");
  tools->Add_Type(rect);
  // A form and a standard module filed under one name: the form wins.
  clsModul* twinModule = p->NewModul();
  twinModule->SetModulName("Form1");
  twinModule->ModulTyp = "module";
  p->Modules()->Add("form1", twinModule);
  clsModul* knob = Module("Knob", "usercontrol");

  struct Case {
    const char* path;
    clsCodeObject* expected;
  };
  const Case cases[] = {
      {"form1", form},
      {"form1.text1", text1},
      {"tools", tools},
      {"tools.init", init},
      {"item.value [get]", get},
      {"item.value", nullptr},          // the property needs its suffix
      {"tools.rect [type]", rect},
      {"tools.rect.left", left},
      {"knob", knob},
      {"tools.init.i", nullptr},        // locals are not in the name space
      {"tools.nothing", nullptr},
      {"nomodule.init", nullptr},
      {".init", nullptr},
      {"Tools.Init", nullptr},          // members match their path exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(GetObjectFromCodePath(c.path), c.expected);
  }
  (void)local;
  EXPECT_TRUE(out.errors.empty());

  // Libraries come before everything else.
  FakeLib lib("Form1");
  p->myProjectReferences()->Add("form1", &lib);
  EXPECT_EQ(GetObjectFromCodePath("form1"), &lib);
  EXPECT_EQ(GetObjectFromCodePath("form1.text1"), nullptr);  // a library answers for its members
  p->myProjectReferences()->Clear();

  // An empty path has no first part: reported, nothing found.
  EXPECT_EQ(GetObjectFromCodePath(""), nullptr);
  ASSERT_EQ(out.errors.size(), 1u);
  EXPECT_EQ(out.errors[0].trace, "modMain: GetObjectFromCodePath");
}

TEST_F(NameSpaceTest, CheckedObjectsByObjectOrModule) {
  clsModul* tools = Module("Tools");
  clsModul* other = Module("Other");
  clsProzedur* init = Proc(tools, "Init");
  clsProzedur* run = Proc(other, "Run");
  clsType* loose = p->NewType();  // no module, as a library's type would be
  loose->SetNames("Pt", "Lib.Pt [Type]");
  EXPECT_FALSE(Exist_In_CheckedObjects(init));  // nothing ticked
  EXPECT_FALSE(Exist_In_CheckedObjects(loose));

  gCheckedObjects.Add(tools->CodePath(), tools);
  gCheckedObjects.Add(run->CodePath(), run);
  EXPECT_TRUE(Exist_In_CheckedObjects(tools));
  EXPECT_TRUE(Exist_In_CheckedObjects(init));   // its module is ticked
  EXPECT_TRUE(Exist_In_CheckedObjects(run));    // itself ticked
  EXPECT_FALSE(Exist_In_CheckedObjects(other));
  EXPECT_FALSE(Exist_In_CheckedObjects(loose));
  gCheckedObjects.Add("lib.pt [type]", loose);
  EXPECT_TRUE(Exist_In_CheckedObjects(loose));
  EXPECT_TRUE(out.errors.empty());
}
