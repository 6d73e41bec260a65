/*
 * Tests of clsModul's own bookkeeping: filing code objects in its private name space, looking them
 * up by code path, its image key and instance counter, and type lookup. FakeObj is a minimal code
 * object that the tests file into one or two modules and then remove or repath. Each test sets up
 * a RecordingOutside to catch reports and, where it checks, expects none.
 */
#include <gtest/gtest.h>

#include "core/clsModul.h"
#include "support/fakes.h"

namespace {

// A concrete code object whose kind, name and code path come from the constructor; the module only
// stores pointers to it, so each must outlive the module's use of it.
class FakeObj : public clsCodeObject {
 public:
  FakeObj(ObjKind kind, const std::string& name, const std::string& path) : clsCodeObject(kind) {
    SetNames(name, path);
  }
  // Changes the path but keeps the name, so the test can show that lookups follow the current path
  // and not the path the object had when it was filed.
  void Repath(const std::string& path) { SetPathOnly(path); }
  std::string GetImageKey() const override { return ""; }
  void DestroyMe() override {}
};


TEST(ModulObject, PrivateNameSpaceFilesByNameAndCodePath) {
  RecordingOutside rec;
  clsModul m;
  m.SetModulName("modA");
  FakeObj proc(ObjKind::Prozedur, "count", "modA.count");
  FakeObj member(ObjKind::Variable, "Count", "modA.eColors.Count");
  m.AddTo_PrivNameSpace(&proc);
  m.AddTo_PrivNameSpace(&member);
  m.AddTo_PrivNameSpace(&proc);  // twice: one copy
  // "count" and "Count" land in one entry, so entries are keyed by the lower-cased name, and the
  // objects inside an entry by the lower-cased code path.
  ASSERT_EQ(m.PrivNameSpace().Count(), 1);
  const clsSpaceName* e = m.PrivNameSpace().Entry("count");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Objects.Count(), 2);
  EXPECT_EQ(e->Objects.Item("moda.count"), &proc);
  EXPECT_EQ(e->Objects.Item("moda.ecolors.count"), &member);

  FakeObj stranger(ObjKind::Variable, "other", "modA.other");
  m.RemoveFrom_PrivNameSpace(&stranger);  // never filed: nothing happens
  m.RemoveFrom_PrivNameSpace(&proc);
  EXPECT_EQ(m.PrivNameSpace().Count(), 1);
  EXPECT_EQ(e->Objects.Count(), 1);
  m.RemoveFrom_PrivNameSpace(&member);
  EXPECT_TRUE(m.PrivNameSpace().Contains("count"));  // the entry stays, empty
  EXPECT_TRUE(rec.errors.empty());
}

TEST(ModulObject, ObjectFromCodePathAnswersLikeAWalkOfTheNameSpace) {
  RecordingOutside rec;
  clsModul m;
  m.SetModulName("modA");
  FakeObj a(ObjKind::Variable, "a", "moda.x");
  FakeObj b(ObjKind::Variable, "b", "moda.x");  // same path, later entry
  FakeObj c(ObjKind::Prozedur, "c", "moda.c");
  m.AddTo_PrivNameSpace(&a);
  m.AddTo_PrivNameSpace(&b);
  m.AddTo_PrivNameSpace(&c);
  // a and b share the path "moda.x", and the lookup answers with the one filed first.
  EXPECT_EQ(m.Get_Object_From_CodePath("moda.x"), &a);
  EXPECT_EQ(m.Get_Object_From_CodePath("moda.c"), &c);
  EXPECT_EQ(m.Get_Object_From_CodePath("modA.c"), nullptr);  // letter case counts
  m.RemoveFrom_PrivNameSpace(&a);
  EXPECT_EQ(m.Get_Object_From_CodePath("moda.x"), &b);
  m.AddTo_PrivNameSpace(&a);  // filed again: its entry still comes first
  EXPECT_EQ(m.Get_Object_From_CodePath("moda.x"), &a);
  // The module itself by its own lower-case name only.
  EXPECT_EQ(m.Get_Object_From_CodePath("moda"), &m);
  EXPECT_EQ(m.Get_Object_From_CodePath("modA"), nullptr);
  EXPECT_EQ(m.Get_Object_From_CodePath("nothing"), nullptr);
  // A code path that changes after filing is found under its new path.
  c.Repath("modA.renamed");
  EXPECT_EQ(m.Get_Object_From_CodePath("moda.renamed"), &c);
  EXPECT_EQ(m.Get_Object_From_CodePath("moda.c"), nullptr);
  EXPECT_TRUE(rec.errors.empty());
}

TEST(ModulObject, ImageKeyByKindAndInstanceCount) {
  struct Case {
    const char* typ;
    const char* key;
  } cases[] = {{"module", "module"}, {"class", "class"}, {"form", "form"},
               {"usercontrol", "control"}, {"Form", ""}, {"", ""}};
  // The counter rises by one while the module lives and falls back when it leaves scope, even
  // after DestroyMe has run twice.
  long before = gInstancesModul;
  {
    clsModul m;
    EXPECT_EQ(gInstancesModul, before + 1);
    for (const Case& c : cases) {
      // Only these exact lower-case kinds map to a key; "usercontrol" gives "control", while
      // "Form" and an empty kind give "".
      m.ModulTyp = c.typ;
      EXPECT_EQ(m.GetImageKey(), c.key) << c.typ;
    }
    EXPECT_EQ(m.Kind(), ObjKind::Modul);
    // A new module already holds one conditional-compile range starting at 0 and one token.
    ASSERT_EQ(m.CondCompileRanges.size(), 1u);
    EXPECT_EQ(m.CondCompileRanges[0].Start, 0);
    EXPECT_EQ(m.Tokens.size(), 1u);
    m.DestroyMe();
    m.DestroyMe();
  }
  EXPECT_EQ(gInstancesModul, before);
}

TEST(ModulObject, TypeLookupTakesOnlyTypesAndEnumsOfThisModule) {
  RecordingOutside rec;
  clsModul m, other;
  m.SetModulName("modA");
  other.SetModulName("modB");
  FakeObj var(ObjKind::Variable, "point", "moda.point");
  FakeObj type(ObjKind::Type, "point", "moda.point [Type]");
  FakeObj onlyVar(ObjKind::Variable, "size", "moda.size");
  FakeObj en(ObjKind::Enum, "colors", "moda.colors [Enum]");
  FakeObj foreign(ObjKind::Type, "rect", "modb.rect [Type]");
  for (FakeObj* o : {&var, &type, &onlyVar, &en}) m.AddTo_PrivNameSpace(o);
  other.AddTo_PrivNameSpace(&foreign);
  // Only Type or Enum objects filed in this module count: var is passed but the Type named point
  // is returned. "size" exists only as a Variable and "rect" only in the other module, so both
  // give null.
  EXPECT_EQ(m.Get_Typ_AusNameM(&var, "point"), &type);
  EXPECT_EQ(m.Get_Typ_AusNameM(nullptr, "colors"), &en);
  EXPECT_EQ(m.Get_Typ_AusNameM(nullptr, "size"), nullptr);
  EXPECT_EQ(m.Get_Typ_AusNameM(nullptr, "rect"), nullptr);
  EXPECT_EQ(m.Get_Typ_AusNameM(nullptr, "missing"), nullptr);
  EXPECT_TRUE(rec.errors.empty());
}

}  // namespace
