// The dead-objects report: the banner and blank-line rules, which objects
// count as uncalled, the file handling of the writer and the command, and a
// whole project before and after its analysis against hand-checked golden
// files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/clsProjekt.h"
#include "analysis/reports.h"
#include "core/clsModul.h"
#include "model/clsCall.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace {

const std::string E = "\r\n";

class DeathsReport : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("zv_deaths_report_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    p = NewProject();
    p->FullPath = (dir / "Proj.vbp").string();
  }
  void TearDown() override {
    CloseProject();
    fs::remove_all(dir);
  }

  clsModul* Module(const std::string& name, const std::string& kind, const std::string& text) {
    clsModul* m = calldump::AddModule(p, name, kind, text);
    m->FullPath = (dir / (name + (kind == "form" ? ".frm" : ".bas"))).string();
    return m;
  }
  std::string Banner(clsModul* m) {
    return std::string(50, '#') + "     " + m->CodePathOrg() + "          " + m->FullPath + E;
  }
  std::string File() { return ReadBytes(p->FullPath + " Deaths.txt"); }
  // One record from caller to target (kind 1 or -1).
  void Calls(clsProzedur* caller, clsCodeObject* target, long kind = calltype::Really) {
    clsCall* r = p->NewCall();
    if (target->Kind() == ObjKind::Prozedur) r->CallCreateProc(static_cast<clsProzedur*>(target), caller, kind, 1);
    else r->CallCreateVar(static_cast<clsVariable*>(target), caller, kind, 1);
  }

  RecordingOutside rec;
  clsProjekt* p = nullptr;
  fs::path dir;
};

TEST_F(DeathsReport, OnlyUncalledPrivateSub) {
  clsModul* m = Module("modT", "module", "Private Sub Tidy()\nUsed\nEnd Sub\nPublic Sub Used()\nEnd Sub\n");
  calldump::Structure(p);
  Calls(m->MyProcs()->Find("modt.tidy"), m->MyProcs()->Find("modt.used"));
  AnalyseErgebnisDeaths();
  // 50 "#", 5 blanks, the code path, 10 blanks, the module's file.
  const std::string banner = std::string(50, '#') + "     modT          " + (dir / "modT.bas").string() + E;
  EXPECT_EQ(File(), banner + E + E + "Tidy\tprivate sub" + E + E + E + E + E);
  EXPECT_TRUE(rec.errors.empty());
}

// Types and enumerations: the header alone when no member is used, else the
// unused members under it; really and maybe calls both count; a type use
// does not reach the members. The first entry being a type, one blank line
// follows the banner.
TEST_F(DeathsReport, TypesAndEnumerations) {
  clsModul* m = Module("modTypes", "module",
                       "Public Type TFive\n  A As Long\n  B As Long\n  C As Long\n  D As Long\n  E As Long\nEnd Type\n"
                       "Private Type TNone\n  X As Long\nEnd Type\n"
                       "Public Enum EAll\n  eaOne\n  eaTwo\nEnd Enum\n"
                       "Private Enum ESome\n  esOne\n  esTwo\nEnd Enum\n"
                       "Private Sub User()\nEnd Sub\n");
  calldump::Structure(p);
  clsProzedur* user = m->MyProcs()->Find("modtypes.user");
  clsType* five = m->myTypes()->Find("tfive");
  clsType* none = m->myTypes()->Find("tnone");
  clsEnum* all = m->myEnums()->Find("eall");
  clsEnum* some = m->myEnums()->Find("esome");
  ASSERT_TRUE(user && five && none && all && some);
  Calls(user, five->MyVars()->Find("b"));
  Calls(user, five->MyVars()->Find("d"), calltype::MayBe);
  Calls(user, all->MyVars()->Find("eaone"));
  Calls(user, all->MyVars()->Find("eatwo"), calltype::MayBe);
  Calls(user, some->MyVars()->Find("estwo"));
  Calls(user, user);
  // A type use of TNone: its member stays unused.
  clsCall* use = p->NewCall();
  use->SetParent(none);
  use->SetCallProcedure(user);
  use->SetCallType(calltype::Use);
  none->UsedByAll()->Add(use->Key(), use);
  user->UsesAll()->Add(use->Key(), use);

  AnalyseErgebnisDeaths();
  EXPECT_EQ(File(), Banner(m) + E +
                        "TFive\tpublic Type" + E + E + "\t  - A" + E + "\t  - C" + E + "\t  - E" + E + E + E +
                        "TNone\tprivate Type" + E + E + E +
                        "ESome\tprivate Enum" + E + E + "\t  - esOne" + E + E + E +
                        // The enumeration's members stand under it only, not
                        // again among the module's constants.
                        E + E);
  EXPECT_TRUE(rec.errors.empty());
}

// Event handlers (called or not), controls and Me are never listed; a
// property pair gives one line per procedure; variables and constants after
// them; two blank lines follow the banner when the first entry is no type.
TEST_F(DeathsReport, FormWithEventsPropertiesAndVariables) {
  clsModul* f = Module("frmD", "form",
                       "VERSION 5.00\nBegin VB.Form frmD\n   Begin VB.CommandButton cmdGo\n   End\nEnd\n"
                       "Attribute VB_Name = \"frmD\"\n"
                       "Private mCount As Long\nPublic Const LIMIT = 2\nPrivate mUsed As Long\n"
                       "Private Sub Form_Load()\nEnd Sub\n"
                       "Private Sub cmdGo_Click()\n  mUsed = 1\nEnd Sub\n"
                       "Public Property Get Size() As Long\nEnd Property\n"
                       "Public Property Let Size(ByVal v As Long)\nEnd Property\n"
                       "Public Function Area() As Long\nEnd Function\n");
  calldump::Structure(p);
  ASSERT_TRUE(f->MyVars()->Contains("me"));
  ASSERT_TRUE(f->MyControls()->Contains("cmdgo"));
  clsProzedur* click = f->MyProcs()->Find("frmd.cmdgo_click");
  ASSERT_TRUE(click && click->IsEvent());
  Calls(click, f->MyVars()->Find("mused"));
  Calls(click, f->MyProcs()->Find("frmd.area"));

  AnalyseErgebnisDeaths();
  EXPECT_EQ(File(), Banner(f) + E + E +
                        "mCount\tprivate Variable" + E + E + E +
                        "LIMIT\tpublic Const" + E + E + E +
                        "Size\tpublic property get" + E + E + E +
                        "Size\tpublic property let" + E + E + E +
                        E + E);
  EXPECT_TRUE(rec.errors.empty());
}

TEST_F(DeathsReport, AllCalledGivesTheEmptyFileAndRunsRepeat) {
  clsModul* m = Module("modAll", "module", "Public Sub A()\nEnd Sub\nPublic Sub B()\nEnd Sub\n");
  clsModul* n = Module("modSome", "module", "Private Sub Spare()\nEnd Sub\n");
  calldump::Structure(p);
  clsProzedur* a = m->MyProcs()->Find("modall.a");
  clsProzedur* b = m->MyProcs()->Find("modall.b");
  Calls(a, b);
  Calls(b, a);
  std::ofstream(p->FullPath + " Deaths.txt", std::ios::binary) << "old content\r\n";
  AnalyseErgebnisDeaths();
  const std::string once = File();
  EXPECT_EQ(once, Banner(n) + E + E + "Spare\tprivate sub" + E + E + E + E + E);
  AnalyseErgebnisDeaths();
  EXPECT_EQ(File(), once);

  Calls(a, n->MyProcs()->Find("modsome.spare"));
  AnalyseErgebnisDeaths();
  EXPECT_TRUE(fs::exists(p->FullPath + " Deaths.txt"));
  EXPECT_EQ(File(), "");
  EXPECT_TRUE(rec.errors.empty());
}

// The writer appends and never creates: without the file its failure is
// reported once and nothing is written.
TEST_F(DeathsReport, WriterWithoutFileReportsOnce) {
  clsModul* m = Module("modW", "module", "Public A As Long\nPublic B As Long\nPrivate Sub C()\nEnd Sub\n");
  calldump::Structure(p);
  m->AnalyseErgebnisDeaths();
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0].trace, "clsModul: AnalyseErgebnisDeaths");
  EXPECT_EQ(rec.errors[0].number, 53);
  EXPECT_FALSE(fs::exists(p->FullPath + " Deaths.txt"));

  // With the file there, blocks are appended to what it holds.
  std::ofstream(p->FullPath + " Deaths.txt", std::ios::binary) << "x\r\n";
  m->AnalyseErgebnisDeaths();
  EXPECT_EQ(File(), "x\r\n" + Banner(m) + E + E + "A\tpublic Variable" + E + E + E + "B\tpublic Variable" + E + E + E +
                        "C\tprivate sub" + E + E + E + E + E);
  EXPECT_EQ(rec.errors.size(), 1u);
}

// When the command cannot start the file, that is reported once and no
// module is written.
TEST_F(DeathsReport, CommandThatCannotCreateTheFileStops) {
  Module("modX", "module", "Public A As Long\n");
  Module("modY", "module", "Public B As Long\n");
  calldump::Structure(p);
  p->FullPath = (dir / "missing" / "Proj.vbp").string();
  AnalyseErgebnisDeaths();
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0].trace, "modMain: AnalyseErgebnisDeaths");
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// Class modules and user controls are never loaded: the report says so
// first, since what only they use is listed as well.
TEST_F(DeathsReport, NamesTheFilesThatAreNotAnalysedFirst) {
  CloseProject();
  std::ofstream(dir / "Proj.vbp", std::ios::binary)
      << "Type=Exe\r\nModule=modA; modA.bas\r\nClass=clsA; clsA.cls\r\nClass=clsB; clsB.cls\r\n"
         "UserControl=ucA.ctl\r\nName=\"Proj\"\r\n";
  std::ofstream(dir / "modA.bas", std::ios::binary)
      << "Attribute VB_Name = \"modA\"\r\nPublic Sub UsedByAClass()\r\nEnd Sub\r\n";
  p = calldump::LoadProject((dir / "Proj.vbp").string());
  p->Remove_All_Calls();
  p->Who_Calls_Who();
  AnalyseErgebnisDeaths();
  clsModul* m = p->Modules()->Find("moda");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(File(), "Not analysed: 2 class modules, 1 user controls" + E +
                        "Objects that only these files use are listed here as well." + E + E + E + Banner(m) + E +
                        E + "UsedByAClass\tpublic sub" + E + E + E + E + E);
  for (const auto& e : rec.errors) ADD_FAILURE() << e.message;
}

TEST_F(DeathsReport, NothingWithoutAProject) {
  const std::string path = p->FullPath + " Deaths.txt";
  CloseProject();
  AnalyseErgebnisDeaths();
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(rec.errors.empty());
  p = NewProject();
}

// ----------------------------------------------------- the fixture project

const std::string kGolden = std::string(ZV_FIXTURES) + "/reports/basic/golden/";

// The golden text with the project's folder in place of "{DIR}".
std::string Golden(const std::string& name, const fs::path& dir) {
  std::string text = ReadBytes(kGolden + name);
  const std::string folder = dir.string() + "/";
  for (std::size_t at = text.find("{DIR}"); at != std::string::npos; at = text.find("{DIR}", at + folder.size()))
    text.replace(at, 5, folder);
  return text;
}

TEST_F(DeathsReport, FixtureProjectMatchesGoldenFiles) {
  CloseProject();
  for (const auto& e : fs::directory_iterator(fs::path(ZV_FIXTURES "/reports/basic")))
    if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
  p = calldump::LoadProject((dir / "Reports.vbp").string());
  ASSERT_EQ(p->Modules()->Count() + p->Formulare()->Count(), 3);
  const std::string file = (dir / "Reports.vbp Deaths.txt").string();

  // Before any analysis every object but the event handlers is uncalled.
  AnalyseErgebnisDeaths();
  EXPECT_EQ(ReadBytes(file), Golden("Reports.vbp Deaths unanalysed.txt", dir));

  p->Remove_All_Calls();
  p->Who_Calls_Who();
  for (int run = 1; run <= 2; ++run) {
    AnalyseErgebnisDeaths();
    EXPECT_EQ(ReadBytes(file), Golden("Reports.vbp Deaths.txt", dir)) << "run " << run;
  }
  for (const auto& e : rec.errors) ADD_FAILURE() << e.message;
}

}  // namespace
