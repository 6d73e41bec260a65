// Clearing the call data: what it empties and resets, that records are
// freed only once both of their ends are cleared, and that clearing and
// analysing again gives the same records. Also the statistics box's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/clsProjekt.h"
#include "model/clsTypeLib.h"
#include "analysis/statistics.h"
#include "core/clsText.h"
#include "core/globals.h"
#include "support/calldump.h"
#include "support/fakes.h"

namespace {

// The macro ZV_FIXTURES supplies the fixture folder; every test here reads the basic call project
// below it.
const std::string kCalls = std::string(ZV_FIXTURES) + "/calls/";

class CallsClear : public ::testing::Test {
 protected:
  // Closing the project after each test keeps the global instance counters from carrying over into
  // the next one.
  void TearDown() override { CloseProject(); }
  // Clears and analyses once after loading, so the project holds exactly the records of one
  // analysis.
  clsProjekt* Load() {
    clsProjekt* p = calldump::LoadProject(kCalls + "basic/Calls.vbp", {"clsWidget.cls"});
    p->Remove_All_Calls();
    p->Who_Calls_Who();
    return p;
  }
  // Collects the outside calls of every test in out.events and out.errors.
  RecordingOutside out;
};

TEST_F(CallsClear, AnalysingAgainGivesTheSameRecords) {
  clsProjekt* p = Load();
  const std::vector<std::string> first = calldump::Lines(*p);
  // gInstancesCall counts live call records; it must equal the dumped line count, so each line is
  // one record.
  const long live = gInstancesCall;
  ASSERT_GT(first.size(), 50u);
  ASSERT_EQ(live, static_cast<long>(first.size()));
  // Two rounds show that clearing and analysing again can be repeated, not only done once.
  for (int run = 0; run < 2; ++run) {
    p->Remove_All_Calls();
    EXPECT_TRUE(calldump::AllRecords(*p).empty());
    EXPECT_EQ(gInstancesCall, 0) << "cleared records are freed";
    p->Who_Calls_Who();
    EXPECT_EQ(calldump::Lines(*p), first);
    EXPECT_EQ(gInstancesCall, live);
  }
  // Without clearing, a second analysis doubles every record.
  p->Who_Calls_Who();
  // Who_Calls_Who adds to what is there, e.g. 60 lines become 120.
  EXPECT_EQ(calldump::Lines(*p).size(), 2 * first.size());
  p->Remove_All_Calls();
  EXPECT_EQ(gInstancesCall, 0);
}

TEST_F(CallsClear, ModuleClearingResetsMarksAndFlags) {
  clsProjekt* p = Load();
  clsModul* m = p->Modules()->Find("modmain");
  ASSERT_NE(m, nullptr);
  for (clsProzedur* pr : m->MyProcs()->Values()) {
    // Check_ProcVars_Calls sets LocalCallsChecked and adds the records of locals; the module's
    // clearing must undo both.
    pr->Check_ProcVars_Calls();
    // Non-zero IsDeath marks, 2 on procedures and 1 on variables and types, that the clearing must
    // reset to 0.
    pr->SetIsDeath(2);
  }
  for (clsVariable* v : m->MyVars()->Values()) v->SetIsDeath(1);
  for (clsType* t : m->myTypes()->Values()) t->SetIsDeath(1);
  out.events.clear();
  m->Remove_All_Calls();
  // Clearing one module reports busy, its node's background set to 16777215, then idle.
  EXPECT_EQ(out.events, (std::vector<std::string>{"busy", "back modmain 16777215", "idle"}));
  EXPECT_EQ(m->CalledByAll()->Count() + m->UsesAll()->Count() + m->UsedByAll()->Count() +
                m->CallsInDeclarations()->Count(),
            0);
  for (clsProzedur* pr : m->MyProcs()->Values()) {
    EXPECT_FALSE(pr->LocalCallsChecked()) << pr->CodePath();
    EXPECT_EQ(pr->IsDeath(), 0);
    EXPECT_EQ(pr->CallsAll()->Count() + pr->CalledByAll()->Count() + pr->UsesAll()->Count(), 0);
    for (clsVariable* v : pr->MyVars()->Values()) EXPECT_EQ(v->CalledByAll()->Count(), 0);
  }
  for (clsVariable* v : m->MyVars()->Values()) EXPECT_EQ(v->IsDeath(), 0);
  for (clsType* t : m->myTypes()->Values()) {
    EXPECT_EQ(t->IsDeath(), 0);
    EXPECT_EQ(t->UsedByAll()->Count(), 0);
  }
  // A record between two modules stays at the other end: frmMain's
  // cmdOK_Click still calls modMain.Main.
  clsProzedur* click = p->Formulare()->Find("frmmain")->MyProcs()->Find("frmmain.cmdok_click");
  bool callsMain = false;
  for (const clsCall* r : click->CallsAll()->Values())
    callsMain = callsMain || r->Parent()->CodePath() == "modmain.main";
  EXPECT_TRUE(callsMain);
  // Records beyond modMain stay alive, so the counter stays above zero.
  EXPECT_GT(gInstancesCall, 0);
}

TEST_F(CallsClear, ProjectClearingReachesObjectsNoModuleLists) {
  // A variable and a procedure that no collection lists, holding a record
  // between them: the project's clearing empties both ends before it frees
  // the record (the sanitizer job sees a record freed while still held).
  clsProjekt* p = Load();
  clsModul* m = p->Modules()->Find("modmain");
  // NewVariable and NewProzedur give objects that no module collection lists; only the project's
  // own clearing and closing reach them.
  clsVariable* loose = p->NewVariable();
  loose->SetModul(m);
  loose->Initialisieren();
  loose->SetMyNameOrg("Loose");
  clsProzedur* caller = p->NewProzedur();
  // One record, with the variable as the used end and caller as the using end.
  p->NewCall()->CallCreateVar(loose, caller, calltype::Really, 1);
  ASSERT_EQ(loose->CalledByAll()->Count(), 1);
  p->Remove_All_Calls();
  EXPECT_EQ(loose->CalledByAll()->Count() + caller->CallsAll()->Count(), 0);
  EXPECT_EQ(gInstancesCall, 0);
  CloseProject();
  // Closing the project frees the loose objects too, bringing both counters to zero.
  EXPECT_EQ(gInstancesVariable + gInstancesProzedur, 0);
}

TEST_F(CallsClear, AModuleWithoutMembers) {
  clsProjekt* p = NewProject();
  clsModul* m = calldump::AddModule(p, "modEmpty", "module", "Option Explicit\n");
  calldump::Structure(p);
  m->Analyse_Calls();
  m->Remove_All_Calls();
  // Even with nothing to clear, the module reports busy, its background and idle, and no error.
  EXPECT_EQ(out.events, (std::vector<std::string>{"busy", "back modempty 16777215", "idle"}));
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(CallsClear, ModuleNamesALibrary) {
  clsProjekt* p = NewProject();
  clsModul* f = calldump::AddModule(p, "frmLib", "form",
                                    "VERSION 5.00\n"
                                    "Object = \"{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0\"; \"MSCOMCTL.OCX\"\n"
                                    "Begin VB.Form frmLib\nEnd\n"
                                    "Attribute VB_Name = \"frmLib\"\n");
  // The library's ID appears only in a comment line, outside an Object line, so it is no use of
  // the library.
  clsModul* m = calldump::AddModule(p, "modNoLib", "module", "' {831FDD16-0C5C-11D2-A9FC-0000F8754DA1}\n");
  clsTypeLib* lib = p->NewTypeLib();
  lib->SetNames("MSComctlLib", "MSComctlLib");
  lib->TypeLibID = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}";
  lib->ProjektEintrag = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX";
  // Links both ways: the form lists the library under ProjektEintrag, and the library lists the
  // form under its lower-case name.
  f->Who_Uses_ProjectObject(lib);
  m->Who_Uses_ProjectObject(lib);
  EXPECT_EQ(f->Ref_ProjectObjects()->Find(lib->ProjektEintrag), lib);
  EXPECT_EQ(lib->Ref_Forms()->Find("frmlib"), f);
  EXPECT_EQ(m->Ref_ProjectObjects()->Count(), 0) << "named outside an Object line";
  EXPECT_EQ(lib->Ref_Forms()->Count(), 1);
}

TEST_F(CallsClear, StatisticsText) {
  clsProjekt* p = calldump::LoadProject(kCalls + "basic/Calls.vbp", {"clsWidget.cls"});
  // Reads a golden file and puts each global instance counter in place of the first occurrence of
  // its {name} placeholder.
  auto expected = [&](const std::string& golden) {
    std::string text = ReadBytes(golden);
    const std::pair<const char*, long> counters[] = {
        {"{Modul}", gInstancesModul},       {"{Prozedur}", gInstancesProzedur}, {"{Type}", gInstancesType},
        {"{Enum}", gInstancesEnum},         {"{Variable}", gInstancesVariable}, {"{Call}", gInstancesCall},
        {"{Collection}", gInstancesCollection}};
    for (const auto& [key, value] : counters) {
      const std::size_t at = text.find(key);
      if (at != std::string::npos) text.replace(at, std::string(key).size(), std::to_string(value));
    }
    return text;
  };
  // The box's words are German and fixed, whatever the language.
  const std::string savedAppPath = gAppPath;
  gAppPath = std::string(ZV_FIXTURES) + "/../..";  // the repository's Languages folder
  auto inEach = [&](const std::string& state) {
    EXPECT_EQ(Statistics_Text(*p), expected(kCalls + "basic/statistics_" + state + ".golden"));
    for (const char* language : {"english", "german"}) {
      gText.Language(language);
      gText.SetLanguage();
      EXPECT_EQ(Statistics_Text(*p), expected(kCalls + "basic/statistics_" + state + ".golden")) << language;
      // Resets gText to a default clsText after each language, so no language setting outlives the
      // loop.
      gText = clsText();
    }
  };
  // Before the first analysis both call lines show 0.
  inEach("loaded");
  p->Remove_All_Calls();
  p->Who_Calls_Who();
  for (clsModul* m : p->Klassenmodule()->Values()) m->Analyse_Calls();
  inEach("analysed");
  gAppPath = savedAppPath;

  out.events.clear();
  // Show_Statistics sends the same text as exactly one message event.
  Show_Statistics();
  ASSERT_EQ(out.events.size(), 1u);
  EXPECT_EQ(out.events[0], "message " + Statistics_Text(*p));
  CloseProject();
  out.events.clear();
  Show_Statistics();
  EXPECT_TRUE(out.events.empty()) << "nothing without a project";
}

}  // namespace
