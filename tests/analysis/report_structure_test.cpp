// The structure report: byte for byte against hand-checked golden files of
// a small project, repeatable, and nothing without a project.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/clsProjekt.h"
#include "analysis/report_structure.h"
#include "core/clsModul.h"
#include "core/text1252.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "support/fakes.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh folder named after itself and a new project; TearDown closes the project
// and deletes the folder, so a test that closes the project itself opens a new one before it ends.
class StructureReport : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = FreshTempFolder(std::string("zv_structure_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    p = NewProject();
  }
  void TearDown() override {
    CloseProject();
    fs::remove_all(dir);
  }

  // Reads a fixture module from a copy in the test's own folder, as the
  // loader does.
  clsModul* LoadCopy(const std::string& file, const std::string& kind) {
    fs::copy_file(fs::path(ZV_FIXTURES "/project1") / file, dir / file, fs::copy_options::overwrite_existing);
    clsModul* m = p->NewModul();
    m->ModulTyp = kind;
    m->FullPath = (dir / file).string();
    m->Read_MyCodeName();
    m->Modul_Einlesen();
    return m;
  }

  RecordingOutside rec;
  clsProjekt* p = nullptr;
  fs::path dir;
};

TEST_F(StructureReport, FixtureProjectMatchesGoldenFilesAndRepeats) {
  const char* files[] = {"modMain.bas", "clsThing.cls", "frmMain.frm"};
  // The load order differs from the order of files below; each report is compared on its own, so
  // only the set of modules matters.
  LoadCopy("frmMain.frm", "form");
  LoadCopy("modMain.bas", "module");
  LoadCopy("clsThing.cls", "class");
  // The structure pass, after all modules are read.
  for (auto* coll : {p->Modules(), p->Formulare(), p->Klassenmodule()})
    for (clsModul* m : coll->Values()) m->Analyse_BereichProc();

  // A second run must give the same bytes, so each run replaces the module's report rather than
  // appending to it.
  for (int run = 1; run <= 2; ++run) {
    AnalyseErgebnisStructure();
    for (const char* f : files) {
      const std::string report = std::string(f) + " Structure.txt";
      const std::string golden = ReadBytes(fs::path(ZV_FIXTURES "/project1/golden") / report);
      // An empty golden would make a missing or empty report pass the comparison below, so it
      // stops the test instead.
      ASSERT_FALSE(golden.empty()) << report;
      EXPECT_EQ(ReadBytes(dir / report), golden) << report << ", run " << run;
    }
  }
  EXPECT_TRUE(rec.errors.empty());
}

TEST_F(StructureReport, TypeLinesAndEmptyModule) {
  clsModul* m = p->NewModul();
  m->SetModulName("Shapes");
  m->ModulTyp = "module";
  m->FullPath = (dir / "Shapes.bas").string();
  // ModulTextOrg keeps the original case and ModulText is its lower-case copy; both are set by
  // hand here in place of reading a file.
  m->ModulTextOrg = "Public Type Point\r\n    X As Long\r\n    Y As Long\r\nEnd Type\r\n";
  m->ModulText = LCase(m->ModulTextOrg);
  m->Modul_Einlesen();
  m->AnalyseErgebnisStructure();
  // Three blank lines come before the first entry, and a member line keeps its name's case but
  // takes its type from the lower-cased text: "X" and "as long".
  EXPECT_EQ(ReadBytes(dir / "Shapes.bas Structure.txt"),
            "\r\n\r\n\r\nPoint\tpublic Type\r\n\r\n  - X as long\r\n\r\n  - Y as long\r\n");

  clsModul* empty = p->NewModul();
  empty->SetModulName("Empty");
  empty->ModulTyp = "class";
  empty->FullPath = (dir / "Empty.cls").string();
  empty->ModulTextOrg = "Option Explicit\r\n";
  empty->ModulText = LCase(empty->ModulTextOrg);
  empty->Modul_Einlesen();  // gets Me, which is not listed
  ASSERT_TRUE(empty->MyVars()->Contains("me"));
  empty->AnalyseErgebnisStructure();
  EXPECT_TRUE(fs::exists(dir / "Empty.cls Structure.txt"));
  // A module with nothing to list still gets its file, written with no bytes at all.
  EXPECT_EQ(ReadBytes(dir / "Empty.cls Structure.txt"), "");
}

TEST_F(StructureReport, UnwritableFileIsReported) {
  clsModul* m = p->NewModul();
  m->SetModulName("modX");
  m->ModulTyp = "module";
  // The folder does not exist, so the report file cannot be opened; that failure is reported once,
  // with the method as its trace.
  m->FullPath = (dir / "missing" / "modX.bas").string();
  m->AnalyseErgebnisStructure();
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0].trace, "clsModul: AnalyseErgebnisStructure");
}

TEST_F(StructureReport, NothingWithoutAProject) {
  clsModul* m = LoadCopy("modMain.bas", "module");
  (void)m;
  // Once the project is closed the command writes no file for the module that was loaded, and it
  // reports nothing.
  CloseProject();
  AnalyseErgebnisStructure();
  EXPECT_FALSE(fs::exists(dir / "modMain.bas Structure.txt"));
  EXPECT_TRUE(rec.errors.empty());
  p = NewProject();
}

}  // namespace
