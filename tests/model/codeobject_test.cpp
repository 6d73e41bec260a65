// Names, code paths, keys and image keys of every kind of code object.
#include <functional>

#include "model_builders.h"

// Declared ahead so NameCase's factory can take a NamesTest before the fixture is defined.
class NamesTest;

namespace {

// One row per kind of object: a factory that builds it in a fresh project, and the values expected
// from ClassName, MyName, CodePathOrg and GetImageKey, alive and dead.
struct NameCase {
  const char* what;
  std::function<clsCodeObject*(NamesTest&)> make;
  const char* className;
  const char* myName;
  const char* codePathOrg;
  const char* imageKey;
  const char* deadImageKey;  // with IsDeath = 1
};

}  // namespace

// The builders are protected in ModelTest. These using-declarations make them public so the case
// table's lambdas, which are not members, can call them through a NamesTest reference.
class NamesTest : public ModelTest {
 public:
  using ModelTest::Control;
  using ModelTest::Element;
  using ModelTest::Enum;
  using ModelTest::Local;
  using ModelTest::Member;
  using ModelTest::Module;
  using ModelTest::Proc;
  using ModelTest::Type;
  using ModelTest::Var;
};

// Each row builds its object in a new project, so rows that make modules of the same name, such as
// Tools or Item, never meet.
TEST_F(NamesTest, EveryKindHasItsPathNameAndImage) {
  const NameCase cases[] = {
      {"standard module", [](NamesTest& t) { return t.Module("Tools"); }, "clsModul", "tools", "Tools",
       "module", "module"},
      {"form", [](NamesTest& t) { return t.Module("Form1", "form"); }, "clsModul", "form1", "Form1", "form",
       "form"},
      {"user control module", [](NamesTest& t) { return t.Module("Knob", "usercontrol"); }, "clsModul",
       "knob", "Knob", "control", "control"},
      {"module of an unknown kind", [](NamesTest& t) { return t.Module("Odd", "designer"); }, "clsModul",
       "odd", "Odd", "", ""},
      {"sub", [](NamesTest& t) { return t.Proc(t.Module("Tools"), "Init"); }, "clsProzedur", "init",
       "Tools.Init", "procedure", "ProcedureDeath"},
      {"function", [](NamesTest& t) { return t.Proc(t.Module("Tools"), "Sum", "function", "private"); },
       "clsProzedur", "sum", "Tools.Sum", "procedure", "ProcedureDeath"},
      {"property get", [](NamesTest& t) { return t.Proc(t.Module("Item", "class"), "Value", "property get"); },
       "clsProzedur", "value", "Item.Value [Get]", "property", "PropertyDeath"},
      {"property let", [](NamesTest& t) { return t.Proc(t.Module("Item", "class"), "Value", "property let"); },
       "clsProzedur", "value", "Item.Value [Let]", "property", "PropertyDeath"},
      {"property set", [](NamesTest& t) { return t.Proc(t.Module("Item", "class"), "Owner", "property set"); },
       "clsProzedur", "owner", "Item.Owner [Set]", "property", "PropertyDeath"},
      {"declare",
       [](NamesTest& t) {
         clsProzedur* pr = t.Proc(t.Module("Api"), "GetTickCount", "function");
         // The declare flag alone changes the image key to "declare"; the code path stays that of
         // a plain function.
         pr->SetIsDeclare(true);
         return pr;
       },
       "clsProzedur", "gettickcount", "Api.GetTickCount", "declare", "DeclareDeath"},
      {"event",
       [](NamesTest& t) {
         clsProzedur* pr = t.Proc(t.Module("Item", "class"), "Changed");
         // An event keeps the key "event" even with IsDeath 1, unlike procedures, which switch to
         // a Death key.
         pr->SetIsEvent(true);
         return pr;
       },
       "clsProzedur", "changed", "Item.Changed", "event", "event"},
      {"user event, tested before the event flag",
       [](NamesTest& t) {
         clsProzedur* pr = t.Proc(t.Module("Item", "class"), "Changed");
         pr->SetIsEvent(true);
         // With both flags set the expected key is "userevent", and the dead key is
         // "UserEventDeath", not the event's unchanged "event".
         pr->SetIsUserEvent(true);
         return pr;
       },
       "clsProzedur", "changed", "Item.Changed", "userevent", "UserEventDeath"},
      {"procedure of another kind", [](NamesTest& t) { return t.Proc(t.Module("Tools"), "Odd", "operator"); },
       "clsProzedur", "odd", "Tools.Odd", "", ""},
      {"module variable", [](NamesTest& t) { return t.Var(t.Module("Tools"), "Count"); }, "clsVariable",
       "count", "Tools.Count", "variable", "VariableDeath"},
      {"module constant", [](NamesTest& t) { return t.Var(t.Module("Tools"), "MAX_ITEMS", "private", true); },
       "clsVariable", "max_items", "Tools.MAX_ITEMS", "const", "ConstDeath"},
      {"argument",
       [](NamesTest& t) {
         // An argument's path runs module, procedure, name with no kind suffix, and its image is
         // that of any variable.
         return t.Local(t.Proc(t.Module("Lists", "class"), "Find", "function"), "Index", "argument");
       },
       "clsVariable", "index", "Lists.Find.Index", "variable", "VariableDeath"},
      {"local of a property get, without the suffix",
       [](NamesTest& t) { return t.Local(t.Proc(t.Module("Item", "class"), "Value", "property get"), "i"); },
       "clsVariable", "i", "Item.Value.i", "variable", "VariableDeath"},
      {"type", [](NamesTest& t) { return t.Type(t.Module("Shapes"), "Rect"); }, "clsType", "rect",
       "Shapes.Rect [Type]", "type", "TypeDeath"},
      {"type element, without the suffix",
       [](NamesTest& t) { return t.Element(t.Type(t.Module("Shapes"), "Rect"), "Left"); }, "clsVariable",
       "left", "Shapes.Rect.Left", "type", "TypeDeath"},
      {"enumeration", [](NamesTest& t) { return t.Enum(t.Module("Paint"), "Colors"); }, "clsEnum", "colors",
       "Paint.Colors [Enum]", "enum", "EnumDeath"},
      {"enumeration member, tested before the constant flag",
       [](NamesTest& t) { return t.Member(t.Enum(t.Module("Paint"), "Colors"), "Red"); }, "clsVariable", "red",
       "Paint.Colors.Red", "enum", "EnumDeath"},
      {"control", [](NamesTest& t) { return t.Control(t.Module("Form1", "form"), "Text1", "textbox"); },
       "clsControl", "text1", "Form1.Text1", "control", "control"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewProject();
    // p must follow the project just made so the builders file into it.
    p = gProjekt;
    clsCodeObject* o = c.make(*this);
    EXPECT_STREQ(o->ClassName(), c.className);
    EXPECT_EQ(o->MyName(), c.myName);
    EXPECT_EQ(o->CodePathOrg(), c.codePathOrg);
    // CodePath is the lower-cased CodePathOrg in every row: "Item.Value [Get]" gives "item.value
    // [get]".
    EXPECT_EQ(o->CodePath(), LCase(c.codePathOrg));
    EXPECT_EQ(o->GetImageKey(), c.imageKey);
    o->SetIsDeath(2);  // reached only from dead code: still the plain key
    EXPECT_EQ(o->GetImageKey(), c.imageKey);
    // Only IsDeath 1 selects the dead key. Modules, forms, controls and events keep their plain
    // key, and kinds without an image stay empty.
    o->SetIsDeath(1);
    EXPECT_EQ(o->GetImageKey(), c.deadImageKey);
  }
  EXPECT_TRUE(out.errors.empty());
}

// Get, Let and Set of one property share MyName; only the bracketed kind suffix on the path tells
// them apart.
TEST_F(NamesTest, PropertiesOfOneNameShareTheNameButNotThePath) {
  clsModul* m = Module("Item", "class");
  clsProzedur* g = Proc(m, "Value", "property get");
  clsProzedur* l = Proc(m, "Value", "property let");
  clsProzedur* s = Proc(m, "Value", "property set");
  EXPECT_EQ(g->MyName(), l->MyName());
  EXPECT_EQ(l->MyName(), s->MyName());
  EXPECT_EQ(g->CodePath(), "item.value [get]");
  EXPECT_EQ(l->CodePath(), "item.value [let]");
  EXPECT_EQ(s->CodePath(), "item.value [set]");
  // Arguments of Get and Let of one property share their code path.
  EXPECT_EQ(Local(g, "x", "argument")->CodePath(), Local(l, "x", "argument")->CodePath());
  // A type and a variable of one name in one module do not collide.
  clsModul* shapes = Module("Shapes");
  // The type's path ends in " [type]", so "shapes.pt [type]" never equals the variable's
  // "shapes.pt".
  EXPECT_NE(Type(shapes, "Pt")->CodePath(), Var(shapes, "Pt")->CodePath());
}

TEST_F(NamesTest, DerivedPathsFollowRenamesOfTheObjectAndItsOwners) {
  clsModul* m = Module("Tools");
  // Left unregistered in the module, so renaming it below does not touch any collection keyed by
  // its old name.
  clsProzedur* pr = Proc(m, "Init", "sub", "public", false);
  clsVariable* v = Local(pr, "Index", "argument");
  EXPECT_EQ(v->CodePathOrg(), "Tools.Init.Index");
  // The argument's path is rebuilt from its procedure's current name each time it is read, so it
  // follows the rename at once.
  pr->SetMyNameOrg("Start");
  EXPECT_EQ(pr->CodePathOrg(), "Tools.Start");
  EXPECT_EQ(v->CodePathOrg(), "Tools.Start.Index");
  // The kind suffix goes only on the procedure's own path; the argument's path uses the bare name.
  pr->SetProzedurTyp("property let");
  EXPECT_EQ(pr->CodePathOrg(), "Tools.Start [Let]");
  EXPECT_EQ(v->CodePathOrg(), "Tools.Start.Index");
  m->SetModulName("Helpers");
  EXPECT_EQ(pr->CodePath(), "helpers.start [let]");
  EXPECT_EQ(v->CodePath(), "helpers.start.index");
  clsModul* other = Module("Other");
  // The argument's own module is still Tools, now named Helpers. Its path follows the procedure's
  // module instead, giving "other.start.index".
  pr->SetModul(other);
  EXPECT_EQ(v->CodePath(), "other.start.index");
  // An element moves with its type's name; MyName follows the written name.
  clsType* t = Type(m, "Rect");
  clsVariable* e = Element(t, "Left");
  // The element follows the type's new bare name, although the type's names were first set with a
  // full bracketed path.
  t->SetMyNameOrg("Box");
  EXPECT_EQ(e->CodePath(), "helpers.box.left");
  e->SetMyNameOrg("Right");
  // MyName is the written name lower-cased, so "Right" gives "right".
  EXPECT_EQ(e->MyName(), "right");
  EXPECT_EQ(e->CodePath(), "helpers.box.right");
}

TEST_F(NamesTest, OwnersEnterTheVariablePathByTheFirstRuleThatApplies) {
  clsModul* m = Module("Tools");
  // A type element whose type has no module falls through to the module.
  clsType* loose = p->NewType();
  loose->SetNames("Loose", "Loose [Type]");
  clsVariable* v = p->NewVariable();
  v->SetModul(m);
  v->SetMyType(loose);
  v->SetMyNameOrg("X");
  // With no module on the type, the type is passed over and the variable's own module gives
  // "Tools.X".
  EXPECT_EQ(v->CodePathOrg(), "Tools.X");
  // With a type in a module, the type's bare name comes in.
  loose->SetModul(m);
  EXPECT_EQ(v->CodePathOrg(), "Tools.Loose.X");
}

TEST_F(NamesTest, ControlsAndTheImplicitUserControl) {
  clsModul* uc = Module("Knob", "usercontrol");
  clsControl* c = p->NewControl();
  c->Initialisieren();
  c->SetModul(uc);
  // Names it as the implicit control of the user control: the bare name UserControl under the
  // module's path.
  c->SetNames("UserControl", uc->CodePathOrg() + ".UserControl");
  c->SetZugriff("private");
  c->SetDatenTyp("usercontrol");
  EXPECT_EQ(c->CodePath(), "knob.usercontrol");
  EXPECT_EQ(c->GetImageKey(), "control");
  EXPECT_EQ(c->Modul(), uc);
  // No record was filed at this control, so Is_CalledBy is false for each kind tried.
  for (int kind : {1, -1, 2}) EXPECT_FALSE(c->Is_CalledBy(kind));
  // The control has a controls collection of its own, and it is empty.
  EXPECT_EQ(c->MyControls()->Count(), 0);
}
