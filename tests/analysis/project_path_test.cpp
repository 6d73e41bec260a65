// Module entry paths: the project file's rule, finding the file on disk,
// and the lines of a project file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/clsProjekt.h"
#include "analysis/project_file.h"
#include "support/fakes.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace {

const std::string kProjects = std::string(ZV_FIXTURES) + "/projects/";

TEST(ProjectPath, EntryRule) {
  RecordingOutside out;
  clsProjekt p;
  struct Case {
    std::string line, expected;
  };
  const std::vector<Case> cases = {
      {"Form=frmA.frm", "/p/frmA.frm"},
      {"Form=Forms\\frmA.frm", "/p/Forms\\frmA.frm"},
      {"Module=modB; modB.bas", "/p/modB.bas"},
      {"Module=modB; ..\\shared\\modB.bas", "/p/..\\shared\\modB.bas"},  // nothing is folded
      {"Class=clsA; clsA.cls", "/p/clsA.cls"},
      {"UserControl=ctl\\Box.ctl", "/p/ctl\\Box.ctl"},
      // a drive path stands alone
      {"Form=C:\\src\\frmA.frm", "C:\\src\\frmA.frm"},
      {"Module=modC; D:\\lib\\modC.bas", "D:\\lib\\modC.bas"},
      // ":\" before the file part does not count
      {"Module=x:\\y; modC.bas", "/p/modC.bas"},
      // without "; " the file part starts after the line's first character
      {"Module=modB;modB.bas", "/p/odule=modB;modB.bas"},
      // the first "; " decides
      {"Module=modB; a; b.bas", "/p/a; b.bas"},
  };
  for (const Case& c : cases) EXPECT_EQ(p.Get_Pfad_Aus_ModulEintrag("/p/", c.line), c.expected) << c.line;
  EXPECT_TRUE(out.errors.empty());
}

TEST(ProjectPath, ResolvedOnDisk) {
  const std::string basic = kProjects + "basic/";
  const std::string app = kProjects + "nested/app/";
  struct Case {
    std::string written, found;
  };
  const std::vector<Case> cases = {
      {basic + "modMain.bas", basic + "modMain.bas"},
      {basic + "MODMAIN.BAS", basic + "modMain.bas"},
      {basic + "Sub\\MODUTIL.BAS", basic + "sub/modUtil.bas"},
      {basic + "sub\\\\modUtil.bas", basic + "sub/modUtil.bas"},  // a doubled separator
      {basic + ".\\sub\\modutil.bas", basic + "./sub/modUtil.bas"},
      {app + "..\\shared\\modShared.bas", app + "../shared/modShared.bas"},
      {app + "..\\SHARED\\MODSHARED.BAS", app + "../shared/modShared.bas"},
      // not there: found as far as it goes, the rest as written
      {basic + "Sub\\gone.bas", basic + "sub/gone.bas"},
      {basic + "Nowhere\\Sub\\x.bas", basic + "Nowhere/Sub/x.bas"},
      // a drive path is no path here
      {"C:\\src\\frmA.frm", "C:\\src\\frmA.frm"},
  };
  for (const Case& c : cases) EXPECT_EQ(projectfile::ResolveModulPath(c.written), c.found) << c.written;
}

TEST(ProjectPath, NonAsciiNamesMatchTheirUtf8NameOnDisk) {
  const fs::path dir = FreshTempFolder("zv_project_path_umlaut");
  fs::create_directories(dir / "D\xC3\xA4ten");           // "Däten" in UTF-8
  std::ofstream(dir / "D\xC3\xA4ten" / "Gr\xC3\xB6\xC3\x9F" "e.bas") << "x";  // "Größe.bas"
  // The project file writes Windows-1252: "DÄTEN\GRÖßE.BAS".
  const std::string written = dir.string() + "/D\xC4TEN\\GR\xD6\xDF" "E.BAS";
  EXPECT_EQ(projectfile::ResolveModulPath(written),
            dir.string() + "/D\xC3\xA4ten/Gr\xC3\xB6\xC3\x9F" "e.bas");
  fs::remove_all(dir);
}

TEST(ProjectPath, LinesOfAProjectFile) {
  const fs::path file = TempPathOfThisProcess("zv_project_lines.vbp");
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"A=1\r\nB=2\r\n", {"A=1", "B=2"}},
      {"A=1\nB=2\n", {"A=1", "B=2"}},
      {"A=1\rB=2", {"A=1", "B=2"}},
      {"A=1\r\n\r\nB=2", {"A=1", "", "B=2"}},
      {"", {}},
      {"\xC4=\"\xE9\"\r\n", {"\xC4=\"\xE9\""}},  // bytes stay as they are
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary) << c.bytes;
    EXPECT_EQ(projectfile::ReadLines(file.string()), c.lines);
  }
  fs::remove(file);
  try {
    projectfile::ReadLines(file.string());
    ADD_FAILURE() << "a missing file must raise";
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), 53);
  }
}

}  // namespace
