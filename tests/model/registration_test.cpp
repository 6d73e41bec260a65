// Where registration files each kind of object, and who keeps a key.
#include <functional>
#include <set>

#include "model_builders.h"

// Declared ahead so that Placement's maker can take a RegistrationTest reference before the
// fixture class is defined.
class RegistrationTest;

namespace {

// Every place the object is found under the key that place uses.
std::set<std::string> PlacesOf(clsCodeObject* o) {
  // Collects one label per place; an empty set means the object is filed nowhere.
  std::set<std::string> at;
  clsModul* m = o->Modul();
  const std::string& path = o->CodePath();
  const std::string& name = o->MyName();
  // A place counts only when looking up its key gives back this very object, so a place that holds
  // another object under the same key is not counted; the generic lambda takes every collection
  // type.
  auto in = [&](const char* label, auto* coll, const std::string& key) {
    if (coll->Find(key) == o) at.insert(label);
  };
  // The module's procedure and variable collections are keyed by code path, and its MyVars, type
  // and enumeration collections by plain name.
  in("Public_Sub", m->Public_Sub(), path);
  in("Private_Sub", m->Private_Sub(), path);
  in("Public_Function", m->Public_Function(), path);
  in("Private_Function", m->Private_Function(), path);
  in("Public_Property", m->Public_Property(), path);
  in("Private_Property", m->Private_Property(), path);
  in("MyProcs", m->MyProcs(), path);
  in("MyVars", m->MyVars(), name);
  in("Public_Variablen", m->Public_Variablen(), path);
  in("Private_Variablen", m->Private_Variablen(), path);
  in("Public_Type", m->Public_Type(), name);
  in("Private_Type", m->Private_Type(), name);
  in("myTypes", m->myTypes(), name);
  in("Public_Enum", m->Public_Enum(), name);
  in("Private_Enum", m->Private_Enum(), name);
  in("myEnums", m->myEnums(), name);
  // The project-wide collections of gProjekt are keyed by plain name.
  in("P.Public_Sub", gProjekt->Public_Sub(), name);
  in("P.Public_Function", gProjekt->Public_Function(), name);
  in("P.MyProcs", gProjekt->MyProcs(), name);
  in("P.MyVars", gProjekt->MyVars(), name);
  in("P.myTypes", gProjekt->myTypes(), name);
  in("P.myEnums", gProjekt->myEnums(), name);
  // Name-space entries are found by name, and the objects inside them by code path; "global" is
  // the shared name space, and "private" is the module's own.
  if (const clsSpaceName* e = gNameSpace.Entry(name))
    if (e->Objects.Find(path) == o) at.insert("global");
  if (const clsSpaceName* e = m->PrivNameSpace().Entry(name))
    if (e->Objects.Find(path) == o) at.insert("private");
  return at;
}

// One case of the table: a label for the trace, a maker that builds the object in the fixture, and
// the exact set of places expected.
struct Placement {
  const char* what;
  std::function<clsCodeObject*(RegistrationTest&)> make;
  std::set<std::string> places;
};

}  // namespace

// The builders are made public so that the case lambdas can call them through a RegistrationTest
// reference.
class RegistrationTest : public ModelTest {
 public:
  using ModelTest::Enum;
  using ModelTest::Module;
  using ModelTest::Proc;
  using ModelTest::Type;
  using ModelTest::Var;
  clsModul* Std() { return Module("Tools"); }
  // Add_Type is called on the built type, so the places checked are the ones that module
  // registration gives it.
  clsType* AddedType(const std::string& access) {
    clsModul* m = Std();
    clsType* t = Type(m, "Rect", access);
    m->Add_Type(t);
    return t;
  }
  clsEnum* AddedEnum(const std::string& access) {
    clsModul* m = Std();
    clsEnum* e = Enum(m, "Colors", access);
    m->Add_Enum(e);
    return e;
  }
};

TEST_F(RegistrationTest, EachKindLandsInItsPlaces) {
  using S = std::set<std::string>;
  const Placement cases[] = {
      {"public sub", [](RegistrationTest& t) { return t.Proc(t.Std(), "Init"); },
       S{"Public_Sub", "MyProcs", "P.Public_Sub", "P.MyProcs", "global", "private"}},
      {"private sub", [](RegistrationTest& t) { return t.Proc(t.Std(), "Init", "sub", "private"); },
       S{"Private_Sub", "MyProcs", "private"}},
      {"public function", [](RegistrationTest& t) { return t.Proc(t.Std(), "Sum", "function"); },
       S{"Public_Function", "MyProcs", "P.Public_Function", "P.MyProcs", "global", "private"}},
      {"private function", [](RegistrationTest& t) { return t.Proc(t.Std(), "Sum", "function", "private"); },
       S{"Private_Function", "MyProcs", "private"}},
      {"public property get: never project-wide",
       [](RegistrationTest& t) { return t.Proc(t.Std(), "Value", "property get"); },
       S{"Public_Property", "MyProcs", "global", "private"}},
      {"private property set",
       [](RegistrationTest& t) { return t.Proc(t.Std(), "Value", "property set", "private"); },
       S{"Private_Property", "MyProcs", "private"}},
      {"public procedure of another kind", [](RegistrationTest& t) { return t.Proc(t.Std(), "Odd", "odd"); },
       S{"MyProcs", "global", "private"}},
      {"variable of a standard module", [](RegistrationTest& t) { return t.Var(t.Std(), "Count"); },
       S{"MyVars", "Public_Variablen", "P.MyVars", "global", "private"}},
      {"public variable of a form", [](RegistrationTest& t) { return t.Var(t.Module("Form1", "form"), "Count"); },
       S{"MyVars", "Public_Variablen", "global", "private"}},
      {"public variable of a class", [](RegistrationTest& t) { return t.Var(t.Module("Item", "class"), "Count"); },
       S{"MyVars", "Public_Variablen", "global", "private"}},
      {"private variable", [](RegistrationTest& t) { return t.Var(t.Std(), "Count", "private"); },
       S{"MyVars", "Private_Variablen", "private"}},
      {"public type", [](RegistrationTest& t) { return t.AddedType("public"); },
       S{"Public_Type", "myTypes", "P.myTypes", "global", "private"}},
      {"private type", [](RegistrationTest& t) { return t.AddedType("private"); },
       S{"Private_Type", "myTypes", "private"}},
      {"public enumeration", [](RegistrationTest& t) { return t.AddedEnum("public"); },
       S{"Public_Enum", "myEnums", "P.myEnums", "global", "private"}},
      {"private enumeration", [](RegistrationTest& t) { return t.AddedEnum("private"); },
       S{"Private_Enum", "myEnums", "private"}},
  };
  // Each case gets a fresh project, so the names Init, Sum, Value and Count reused across cases
  // start empty each time; SCOPED_TRACE names the failing case.
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.what);
    p = NewProject();
    EXPECT_EQ(PlacesOf(c.make(*this)), c.places);
  }
  // Errors gather across all cases, and none is expected.
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(RegistrationTest, TheFirstObjectOfANameHoldsTheProjectEntry) {
  clsModul* a = Module("ModA");
  clsModul* b = Module("ModB");
  clsProzedur* initA = Proc(a, "Init");
  clsProzedur* initB = Proc(b, "Init");
  // Both in their modules and in the name-space entry, in filing order.
  EXPECT_TRUE(PlacesOf(initA).count("Public_Sub"));
  EXPECT_TRUE(PlacesOf(initB).count("Public_Sub"));
  // The entry's key is the lower-cased name, and its objects are keyed "module.name" in the order
  // they were filed.
  const clsSpaceName* e = gNameSpace.Entry("init");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Objects.Keys(), (std::vector<std::string>{"moda.init", "modb.init"}));
  // The project's collections keep the first.
  EXPECT_EQ(p->Public_Sub()->Item("init"), initA);
  EXPECT_EQ(p->MyProcs()->Item("init"), initA);

  // A function of that name in module A has the sub's code path there: a
  // name declared twice in one module is reported and filed nowhere; the
  // sub keeps its places.
  clsProzedur* fn = Proc(a, "Init", "function", "public");
  // The duplicate is reported once with number 457 under Add_Proc's trace, and the function ends
  // up in no place at all.
  ASSERT_EQ(out.errors.size(), 1u);
  EXPECT_EQ(out.errors[0].trace, "clsModul: Add_Proc");
  EXPECT_EQ(out.errors[0].number, 457);
  EXPECT_EQ(out.errors[0].description, "Duplicate declaration in current scope: ModA.Init");
  EXPECT_TRUE(PlacesOf(fn).empty());
  EXPECT_FALSE(p->Public_Function()->Contains("init"));
  EXPECT_EQ(a->MyProcs()->Item("moda.init"), initA);
  // The name space still holds only the two subs, so the failed function left no entry behind.
  EXPECT_EQ(gNameSpace.Entry("init")->Objects.Count(), 2);
  // The error is cleared so that the next step can expect an empty record.
  out.errors.clear();

  // Registering one object again changes nothing and reports nothing.
  const long before = b->MyProcs()->Count();
  // initB is already filed under its code path, so nothing is added or reported.
  b->Add_Proc(initB);
  EXPECT_EQ(b->MyProcs()->Count(), before);
  EXPECT_EQ(gNameSpace.Entry("init")->Objects.Count(), 2);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(RegistrationTest, PropertyPairAndAMissingProject) {
  clsModul* m = Module("Item", "class");
  clsProzedur* g = Proc(m, "Value", "property get");
  clsProzedur* l = Proc(m, "Value", "property let");
  // Both parts of the property share one name, and the suffix after the code path keeps their keys
  // apart in the module's collection.
  EXPECT_EQ(m->Public_Property()->Keys(), (std::vector<std::string>{"item.value [get]", "item.value [let]"}));
  EXPECT_EQ(gNameSpace.Entry("value")->Objects.Count(), 2);
  EXPECT_FALSE(p->MyProcs()->Contains("value"));
  (void)g;
  (void)l;

  // Without a project the project steps fail and are reported; the
  // module's own places are still filled.
  clsProjekt* saved = gProjekt;
  // gProjekt is restored right after the call, so the checks that follow and TearDown see the
  // project again.
  gProjekt = nullptr;
  clsProzedur* lost = Proc(m, "Run");
  gProjekt = saved;
  // The two failures are reported, and the first comes from Add_Proc.
  ASSERT_EQ(out.errors.size(), 2u);
  EXPECT_EQ(out.errors[0].trace, "clsModul: Add_Proc");
  EXPECT_TRUE(m->Public_Sub()->Contains(lost->CodePath()));
  EXPECT_TRUE(m->MyProcs()->Contains(lost->CodePath()));
  // The shared name space does not go through gProjekt, so the new sub is still entered there.
  EXPECT_EQ(gNameSpace.Entry("run")->Objects.Item("item.run"), lost);
}
