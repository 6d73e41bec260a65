// The report buttons of the options window on an opened and analysed
// project: when a command is done, the main window's status bar says how
// many reports it wrote, and where; reports that could not be written are
// counted apart.
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/shell_fixture.h"
#include "app/win1252.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class ReportStatus : public Shell {
 protected:
  // The browse fixture in a folder of its own, with modC in a sub-folder.
  void SetUp() override {
    Shell::SetUp();
    dir = fs::path(app_.path().toStdString()) / "project";
    fs::create_directories(dir / "lib");
    const fs::path from = ZV_FIXTURES "/browse";
    for (const char* f : {"frmShow.frm", "modA.bas", "modB.bas"}) fs::copy_file(from / f, dir / f);
    fs::copy_file(from / "modC.bas", dir / "lib" / "modC.bas");
    std::string vbp = ReadText(from / "Browse.vbp");
    const std::string entry = "modC; modC.bas";
    vbp.replace(vbp.find(entry), entry.size(), "modC; lib\\modC.bas");
    WriteText(dir / "Browse.vbp", vbp);
    w->resize(1000, 700);
    w->show();
    dlg.files.push_back(QString::fromStdString((dir / "Browse.vbp").string()));
    w->MainActions(1);
    ASSERT_NE(gProjekt, nullptr);
    dlg.answers = {true};
    w->MainActions(6);
    ASSERT_TRUE(out.errors.empty()) << out.errors.front().message;
  }

  // Shows the options window, presses one report button and closes it;
  // the status bar's text afterwards.
  std::string Press(QPushButton* frmOptionen::*button) {
    frmOptionen::SetRunner([button](frmOptionen& o) {
      (o.*button)->click();
      o.cmdCancel->click();
    });
    w->mnuAnsichtU_Click(7);
    return w->StatusText();
  }

  fs::path dir;
};

TEST_F(ReportStatus, TheStatusBarSaysHowManyReportsWereWrittenAndWhere) {
  const std::string folder = win1252::FromQString(QString::fromStdString(dir.string()));
  EXPECT_EQ(Press(&frmOptionen::cmdReportStructure), "Structure reports written: 4, in " + folder +
                                                          " (and other folders: 1)");
  EXPECT_TRUE(fs::exists(dir / "lib" / "modC.bas Structure.txt"));
  EXPECT_EQ(Press(&frmOptionen::cmdReportCalls), "Calls reports written: 4, in " + folder + " (and other folders: 1)");
  EXPECT_TRUE(fs::exists(dir / "modA.bas Calls.txt"));
  EXPECT_EQ(Press(&frmOptionen::cmdReportDeaths), "Dead-objects report written: 1, in " + folder);
  EXPECT_TRUE(fs::exists(dir / "Browse.vbp Deaths.txt"));
  EXPECT_TRUE(out.errors.empty());

  // A folder that has gone: its report is counted apart, after the error
  // message; the others are written.
  fs::remove_all(dir / "lib");
  EXPECT_EQ(Press(&frmOptionen::cmdReportStructure),
            "Structure reports written: 3, in " + folder +
                " (and other folders: 1); 1 could not be written (see the error messages)");
  EXPECT_EQ(out.errors.size(), 1u);

  // In German.
  gText.Language("german");
  gText.SetLanguage();
  EXPECT_EQ(Press(&frmOptionen::cmdReportDeaths), "Bericht der toten Objekte geschrieben: 1, in " + folder);
}

}  // namespace
