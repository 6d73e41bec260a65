// The hand-written fixture project (a form, a standard module and a class)
// read from disk: the objects beyond what the structure report lists:
// where they are registered, events, positions, and the ReDim rule across
// modules.
#include <gtest/gtest.h>

#include <string>

#include "model/parse_testing.h"

using parsetest::PosOf;
using parsetest::VarList;

namespace {

class FixtureProject : public parsetest::ParseTest {
 protected:
  void SetUp() override {
    ParseTest::SetUp();
    frm = LoadFile("frmMain.frm", "form");
    bas = LoadFile("modMain.bas", "module");
    cls = LoadFile("clsThing.cls", "class");
    for (auto* coll : {p->Modules(), p->Formulare(), p->Klassenmodule()})
      for (clsModul* m : coll->Values()) m->Analyse_BereichProc();
  }
  clsModul* LoadFile(const std::string& file, const std::string& kind) {
    clsModul* m = p->NewModul();
    m->ModulTyp = kind;
    m->FullPath = std::string(ZV_FIXTURES "/project1/") + file;
    m->Read_MyCodeName();
    m->Modul_Einlesen();
    return m;
  }
  clsModul *frm = nullptr, *bas = nullptr, *cls = nullptr;
};

TEST_F(FixtureProject, ModulesAndProjectCollections) {
  EXPECT_TRUE(rec.errors.empty());
  EXPECT_EQ(p->Formulare()->Find("frmmain"), frm);
  EXPECT_EQ(p->Modules()->Find("modmain"), bas);
  EXPECT_EQ(p->Klassenmodule()->Find("clsthing"), cls);
  EXPECT_EQ(p->FormVars()->Keys(), std::vector<std::string>{"frmmain"});
  // Public procedures of kind sub and function, by name; the Event is a sub.
  EXPECT_EQ(p->MyProcs()->Keys(), (std::vector<std::string>{"sleep", "changed", "main", "twice", "add"}));
  EXPECT_EQ(p->Public_Sub()->Keys(), (std::vector<std::string>{"sleep", "changed", "main"}));
  // Public variables of the standard module and public enumeration members.
  EXPECT_EQ(p->MyVars()->Keys(),
            (std::vector<std::string>{"app_name", "version_no", "gtable", "gr\xf6\xdf" "e", "knone", "kone", "ktwo"}));
  EXPECT_EQ(p->myTypes()->Keys(), std::vector<std::string>{"point"});
  EXPECT_EQ(p->myEnums()->Keys(), std::vector<std::string>{"ekind"});
  // Written names keep their Windows-1252 letters.
  EXPECT_EQ(bas->MyVars()->Find("gr\xf6\xdf" "e")->myNameOrg(), "Gr\xf6\xdf" "e");
}

TEST_F(FixtureProject, FormControlsAndHandlers) {
  EXPECT_EQ(frm->MyControls()->Keys(), (std::vector<std::string>{"framain", "cmdok", "tvwtree", "lblinfo"}));
  EXPECT_EQ(frm->MyControls()->Find("cmdok")->DeclareStart(), PosOf(*frm, "Begin VB.CommandButton cmdOK"));
  EXPECT_TRUE(frm->MyProcs()->Find("frmmain.form_load")->IsEvent());
  EXPECT_TRUE(frm->MyProcs()->Find("frmmain.cmdok_click")->IsEvent());
  EXPECT_FALSE(frm->MyProcs()->Find("frmmain.helper")->IsEvent());
  // The property pair: one name, two code paths, both in the name space.
  clsProzedur* get = frm->MyProcs()->Find("frmmain.count [get]");
  clsProzedur* let = frm->MyProcs()->Find("frmmain.count [let]");
  ASSERT_NE(get, nullptr);
  ASSERT_NE(let, nullptr);
  EXPECT_EQ(get->MyName(), let->MyName());
  EXPECT_EQ(gNameSpace.Entry("count")->Objects.Count(), 2);
  EXPECT_FALSE(p->MyProcs()->Contains("count"));
  // ReDim of the standard module's public array declares no local.
  EXPECT_EQ(VarList(frm->MyProcs()->Find("frmmain.helper")->MyVars()),
            "n:long rest:variant calls:integer buf:variant Helper:long()");
}

TEST_F(FixtureProject, ClassMembers) {
  clsProzedur* tick = cls->MyProcs()->Find("clsthing.tick");
  ASSERT_NE(tick, nullptr);
  EXPECT_EQ(tick->Zugriff(), "private");
  EXPECT_EQ(gNameSpace.Entry("tick"), nullptr);
  EXPECT_TRUE(cls->MyProcs()->Find("clsthing.class_initialize")->IsEvent());
  clsProzedur* changed = cls->MyProcs()->Find("clsthing.changed");
  EXPECT_TRUE(changed->IsEvent());
  // An Event declaration is an event like a handler: nothing makes it a
  // user event, and its picture is "event".
  EXPECT_FALSE(changed->IsUserEvent());
  EXPECT_FALSE(cls->MyProcs()->Find("clsthing.class_initialize")->IsUserEvent());
  EXPECT_EQ(changed->GetImageKey(), "event");
  EXPECT_EQ(changed->ProzedurTyp(), "sub");
  // ReDim of the class's own array declares no local.
  EXPECT_EQ(cls->MyProcs()->Find("clsthing.class_initialize")->MyVars()->Count(), 0);
  clsType* item = cls->myTypes()->Find("titem");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(gNameSpace.Entry("key"), nullptr);
  EXPECT_EQ(cls->MyVars()->Find("name")->Zugriff(), "public");
  EXPECT_FALSE(p->MyVars()->Contains("name"));
  EXPECT_TRUE(gNameSpace.Entry("name")->Objects.Contains("clsthing.name"));
}

}  // namespace
