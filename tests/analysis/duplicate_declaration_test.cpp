// A module that declares one name twice (a private and a public twin, a
// constant and a variable, ...), used from another module: the second
// declaration is reported, naming the module and the name, and filed
// nowhere, so that every record the analysis makes stays reachable by the
// clearing and the teardown. Runs load -> calls -> clear -> calls -> clear
// -> close; the sanitizer job sees any record freed while still held.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/clsProjekt.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace {

struct Twin {
  const char* what;
  std::string first, second;  // the two declarations in modA
  std::string use;            // a statement in modB
  const char* trace;          // where the second one is reported
};

const std::string kProc = "Sub S()\r\n  Dim v As Long\r\n";

const std::vector<Twin> kTwins = {
    {"private then public variable", "Private X As Long", "Public X As Long", "  X = 1", "clsModul: Add_Var"},
    {"public then private variable", "Public X As Long", "Private X As Long", "  X = 1", "clsModul: Add_Var"},
    {"dim then public", "Dim X As Long", "Public X As Long", "  X = 1", "clsModul: Add_Var"},
    {"private then global", "Private X As Long", "Global X As Long", "  X = 1", "clsModul: Add_Var"},
    {"constant then variable", "Private Const X = 1", "Public X As Long", "  v = X", "clsModul: Add_Var"},
    {"private then public sub", "Private Sub X()\r\nEnd Sub", "Public Sub X()\r\nEnd Sub", "  X",
     "clsModul: Add_Proc"},
    {"private then public function", "Private Function X() As Long\r\nEnd Function",
     "Public Function X() As Long\r\nEnd Function", "  v = X()", "clsModul: Add_Proc"},
    {"sub then function", "Public Sub X()\r\nEnd Sub", "Public Function X() As Long\r\nEnd Function", "  v = X()",
     "clsModul: Add_Proc"},
    {"two declares", "Private Declare Sub X Lib \"k32\" ()", "Public Declare Sub X Lib \"k32\" ()", "  X",
     "clsModul: Add_Proc"},
    {"private then public type", "Private Type X\r\n  A As Long\r\nEnd Type",
     "Public Type X\r\n  A As Long\r\nEnd Type", "  Dim t As X\r\n  t.A = 1", "clsModul: Add_Type"},
    {"private then public enumeration", "Private Enum X\r\n  A\r\nEnd Enum", "Public Enum X\r\n  A\r\nEnd Enum",
     "  Dim e As X", "clsModul: Add_Enum"},
};

class DuplicateDeclaration : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = FreshTempFolder(std::string("zv_twins_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    CloseProject();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  fs::path dir;
  RecordingOutside out;
};

// Every record's target is found again through its module by code path:
// the clearing walks reach it.
void ExpectTargetsReachable(clsProjekt& p) {
  for (clsCall* r : calldump::AllRecords(p)) {
    clsCodeObject* target = r->Parent();
    ASSERT_NE(target, nullptr);
    if (target->Kind() == ObjKind::Modul || !target->Modul()) continue;
    EXPECT_EQ(target->Modul()->Get_Object_From_CodePath(target->CodePath()), target) << target->CodePath();
  }
}

TEST_F(DuplicateDeclaration, SecondDeclarationIsReportedAndFiledNowhere) {
  for (const Twin& t : kTwins) {
    SCOPED_TRACE(t.what);
    out.errors.clear();
    const bool procs = t.trace == std::string("clsModul: Add_Proc");
    // Procedures go into the procedure section, the rest into the declarations.
    Write("modA.bas", "Attribute VB_Name = \"modA\"\r\n" + t.first + "\r\n" + t.second + "\r\n" +
                          (procs ? "" : "Public Sub Other()\r\nEnd Sub\r\n"));
    Write("modB.bas", "Attribute VB_Name = \"modB\"\r\n" + kProc + t.use + "\r\nEnd Sub\r\n");
    Write("P.vbp", "Module=modA; modA.bas\r\nModule=modB; modB.bas\r\n");

    clsProjekt* p = NewProject();
    p->FullPath = (dir / "P.vbp").string();
    p->Projekt_Laden();
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0].trace, t.trace);
    EXPECT_NE(out.errors[0].description.find("modA"), std::string::npos) << out.errors[0].description;
    EXPECT_NE(out.errors[0].description.find("X"), std::string::npos) << out.errors[0].description;

    for (int run = 0; run < 2; ++run) {
      p->Remove_All_Calls();
      p->Who_Calls_Who();
      ExpectTargetsReachable(*p);
    }
    p->Remove_All_Calls();
    EXPECT_EQ(gInstancesCall, 0);
    CloseProject();
    EXPECT_EQ(gInstancesProzedur + gInstancesVariable + gInstancesType + gInstancesEnum + gInstancesModul, 0);
    EXPECT_EQ(out.errors.size(), 1u) << "nothing else is reported";
  }
}

}  // namespace
