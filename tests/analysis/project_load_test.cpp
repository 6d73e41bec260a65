// Loading a project file: modules, counts, line totals, constants, names,
// timings, progress, yields and cancel, read headless from fixture projects
// and from small project files written per case.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "model/clsProjekt.h"
#include "analysis/project_file.h"
#include "analysis/statistics.h"
#include "core/clsText.h"
#include "core/fileread.h"
#include "core/globals.h"
#include "core/outside.h"
#include "core/stopwatch.h"
#include "support/fakes.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace {

const std::string kProjects = std::string(ZV_FIXTURES) + "/projects/";

// Records every yield as an event; sets gAbbruch at the yield that follows
// the element line `cancelAt` (the user closing the progress window while
// that module loads); moves a fake clock by `advance` seconds at the yield
// that follows the element line `tickAt`.
struct LoadOutside : RecordingOutside {
  std::string cancelAt, tickAt;
  long long advance = 0;
  bool cancelArmed = false, tickArmed = false;

  static long long& Clock() {
    static long long ticks = 0;
    return ticks;
  }

  void SetText(const std::string& t) override {
    RecordingOutside::SetText(t);
    if (!cancelAt.empty() && t == cancelAt) cancelArmed = true;
    if (!tickAt.empty() && t == tickAt) tickArmed = true;
  }
  void ProcessEvents() override {
    RecordingOutside::ProcessEvents();
    events.push_back("yield");
    if (cancelArmed) {
      cancelArmed = false;
      gAbbruch = true;
    }
    if (tickArmed) {
      tickArmed = false;
      tickAt.clear();
      Clock() += advance;
    }
  }
  // The events without the yields.
  std::vector<std::string> Steps() const {
    std::vector<std::string> r;
    for (const auto& e : events)
      if (e != "yield") r.push_back(e);
    return r;
  }
  // True when `event` occurs and a yield follows it directly, every time.
  bool YieldFollows(const std::string& event) const {
    bool seen = false;
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (events[i] != event) continue;
      seen = true;
      if (i + 1 >= events.size() || events[i + 1] != "yield") return false;
    }
    return seen;
  }
  bool Has(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  long Count(const std::string& event) const {
    return static_cast<long>(std::count(events.begin(), events.end(), event));
  }
  // The structure pass ran: it places the animation a second time.
  bool StructurePassRan() const { return Count("animation") == 2; }
};

class ProjectLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CloseProject();
    ResetCondConsts();
    gAbbruch = false;
  }
  void TearDown() override {
    CloseProject();
    ResetCondConsts();
    gAbbruch = false;
  }

  clsProjekt* Load(const std::string& path) {
    p = NewProject();
    p->FullPath = path;
    p->Projekt_Laden();
    return p;
  }

  static std::vector<std::string> Keys(clsCollection<clsModul>* c) { return c->Keys(); }

  LoadOutside out;
  clsProjekt* p = nullptr;
};

long PosOf(const clsModul& m, const std::string& lowerText) {
  const std::size_t at = m.ModulText.find(lowerText);
  return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

// ----------------------------------------------------------------------------
// Fixture projects

TEST_F(ProjectLoadTest, LoadsFormsAndModulesWithTotalsConstantsAndName) {
  const std::string path = kProjects + "basic/Basic.vbp";
  Load(path);
  EXPECT_TRUE(out.errors.empty()) << (out.errors.empty() ? "" : out.errors[0].trace);

  EXPECT_EQ(p->MyName, "Basic");
  EXPECT_EQ(Keys(p->Formulare()), (std::vector<std::string>{"frmmain"}));
  EXPECT_EQ(Keys(p->Modules()), (std::vector<std::string>{"modmain", "modutil"}));
  EXPECT_EQ(p->Klassenmodule()->Count(), 0);  // Class and UserControl entries are only counted
  EXPECT_EQ(p->UserControls()->Count(), 0);
  EXPECT_TRUE(p->FormVars()->Contains("frmmain"));
  EXPECT_EQ(p->Public_Type()->Count(), 0);
  EXPECT_EQ(p->Public_Variable()->Count(), 0);

  // The entry names "Sub\MODUTIL.BAS"; the file on disk is sub/modUtil.bas.
  clsModul* util = p->Modules()->Item("modutil");
  EXPECT_EQ(util->FullPath, kProjects + "basic/sub/modUtil.bas");
  EXPECT_EQ(util->ModulTyp, "module");
  EXPECT_EQ(p->Formulare()->Item("frmmain")->ModulTyp, "form");

  // Code, comment and blank lines: frmMain 14/1/1, modMain 11/1/3, modUtil 4/2/1.
  EXPECT_EQ(p->AnzCodeZeilen, 29);
  EXPECT_EQ(p->AnzCommentZeilen, 4);
  EXPECT_EQ(p->AnzBlankZeilen, 5);

  ASSERT_EQ(gCondConsts.size(), 5u);
  EXPECT_EQ(gCondConsts[1].Name, "win32");
  EXPECT_EQ(gCondConsts[3].Name, "debug");
  EXPECT_EQ(gCondConsts[3].Value, "1");
  EXPECT_EQ(gCondConsts[4].Name, "trace");
  EXPECT_EQ(gCondConsts[4].Value, "0");
  // ... and they decided the module's #If block.
  clsModul* mainMod = p->Modules()->Item("modmain");
  EXPECT_FALSE(mainMod->PosNotCompile(PosOf(*mainMod, "\"debug\"")));
  EXPECT_TRUE(mainMod->PosNotCompile(PosOf(*mainMod, "\"release\"")));

  EXPECT_TRUE(std::regex_match(p->TimeForStructure, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}")))
      << p->TimeForStructure;
}

TEST_F(ProjectLoadTest, ProgressStepsOfLoadingAndOfTheStructurePass) {
  const std::string path = kProjects + "basic/Basic.vbp";
  Load(path);
  const std::vector<std::string> expected = {
      "graph cleared", "animation 720 x 750 over the bar's end", "animation", "code hidden", "element shown",
      "caption " + path,
      "info " + gText.TextNr(19),
      // components 1 + references 1 + module entries 5; one step per form / module
      "max 7", "value 0", "text frmMain", "value 1", "text modMain", "value 2", "text modUtil", "value 3",
      // the structure pass: standard modules, then forms
      "animation 720 x 750 over the bar's end", "animation", "caption " + path, "info " + gText.TextNr(20),
      "max 3", "value 0", "text modMain",
      "value 1", "text modUtil", "value 2", "text frmMain", "value 3", "button Structure off",
      "menu mnuStrukturGenU(0) off", "button Calls on", "button CallsModule on",
      // the end of loading
      "code cleared", "button Structure off", "menu mnuStrukturGenU(0) off", "button Calls on",
      "button CallsModule on"};
  EXPECT_EQ(out.Steps(), expected);
  // A yield early on and one per module, after its name is shown.
  const auto first = std::find(out.events.begin(), out.events.end(), "animation");
  ASSERT_NE(first, out.events.end());
  EXPECT_EQ(*(first + 1), "yield");
  for (const char* name : {"text frmMain", "text modMain", "text modUtil"}) EXPECT_TRUE(out.YieldFollows(name)) << name;
}

TEST_F(ProjectLoadTest, CancelDuringAModuleStopsAfterItAndSkipsTheStructurePass) {
  out.cancelAt = "modMain";
  Load(kProjects + "basic/Basic.vbp");
  EXPECT_TRUE(gAbbruch);
  // The module being read when the user cancelled is still read.
  EXPECT_EQ(Keys(p->Formulare()), (std::vector<std::string>{"frmmain"}));
  EXPECT_EQ(Keys(p->Modules()), (std::vector<std::string>{"modmain"}));
  EXPECT_EQ(out.progressValue, 2);
  EXPECT_FALSE(out.StructurePassRan());
  EXPECT_FALSE(out.Has("code cleared"));
  EXPECT_TRUE(out.Has("button Calls on"));
  EXPECT_TRUE(out.Has("button CallsModule on"));
  EXPECT_FALSE(p->TimeForStructure.empty());
  EXPECT_EQ(p->AnzCodeZeilen, 14 + 11);
}

TEST_F(ProjectLoadTest, TimeForStructureCoversReadingAndTheStructurePass) {
  stopwatch::ScopedClock clock({[] { return LoadOutside::Clock(); }, 1});
  out.tickAt = "modUtil";  // 67 seconds pass while modUtil loads
  out.advance = 67;
  Load(kProjects + "basic/Basic.vbp");
  EXPECT_EQ(p->TimeForStructure, "00:01:07");
}

TEST_F(ProjectLoadTest, ModulesBesideTheProjectFolderAndFoldersInOtherLetterCase) {
  Load(kProjects + "nested/app/Nested.vbp");
  EXPECT_TRUE(out.errors.empty());
  ASSERT_TRUE(p->Modules()->Contains("modshared"));
  ASSERT_TRUE(p->Formulare()->Contains("frmshared"));
  EXPECT_EQ(p->Formulare()->Item("frmshared")->FullPath, kProjects + "nested/app/../shared/frmShared.frm");
  EXPECT_EQ(p->MyName, "Nested");
}

TEST_F(ProjectLoadTest, ProjectAndModuleWithLfLineEnds) {
  Load(kProjects + "lf/Lf.vbp");
  EXPECT_TRUE(out.errors.empty());
  EXPECT_EQ(p->MyName, "Lf");
  ASSERT_TRUE(p->Modules()->Contains("modlf"));
  EXPECT_EQ(p->AnzCodeZeilen, 3);
  EXPECT_EQ(p->AnzCommentZeilen, 1);
  EXPECT_EQ(p->AnzBlankZeilen, 1);
}

TEST_F(ProjectLoadTest, MissingModuleFileAnsweredNoGoesOnAndYesStops) {
  const std::string folder = kProjects + "missing/";
  const std::string question = "ask File not found: " + folder + "modGone.bas\r\n\r\nCancel loading?";
  {
    out.answers = {false};
    Load(folder + "Missing.vbp");
    EXPECT_TRUE(out.Has(question));
    EXPECT_FALSE(gAbbruch);
    EXPECT_EQ(p->SkippedEntries, 1);
    EXPECT_EQ(Keys(p->Modules()), (std::vector<std::string>{"moda", "modb"}));
    EXPECT_EQ(out.progressMax, 2);  // the structure pass counts the loaded modules
    EXPECT_TRUE(out.Has("value 3"));  // the missing entry took its loading step
    EXPECT_TRUE(out.Has("code cleared"));
  }
  CloseProject();
  out.events.clear();
  {
    out.answers = {true};
    Load(folder + "Missing.vbp");
    EXPECT_TRUE(gAbbruch);
    EXPECT_EQ(Keys(p->Modules()), (std::vector<std::string>{"moda"}));
    EXPECT_EQ(out.progressValue, 2);
    EXPECT_FALSE(out.StructurePassRan());
    EXPECT_FALSE(out.Has("code cleared"));
    EXPECT_TRUE(out.Has("button Calls on"));
  }
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ProjectLoadTest, ProjectWithoutModuleEntriesEndsAfterCounting) {
  gCondConsts.push_back({"stale", "1"});
  Load(kProjects + "empty/Empty.vbp");
  EXPECT_EQ(p->MyName, "Empty");
  EXPECT_EQ(out.Steps(), (std::vector<std::string>{"graph cleared", "animation 720 x 750 over the bar's end",
                                                    "animation", "code hidden"}));
  EXPECT_TRUE(p->TimeForStructure.empty());
  EXPECT_EQ(p->AnzCodeZeilen + p->AnzCommentZeilen + p->AnzBlankZeilen, 0);
  EXPECT_EQ(gCondConsts.size(), 3u);  // cut back, and its own CondComp line is not read
}

TEST_F(ProjectLoadTest, OnlyClassesAndUserControlsAreCountedNotLoaded) {
  Load(kProjects + "classes/Classes.vbp");
  EXPECT_EQ(out.progressMax, 2);
  EXPECT_EQ(out.progressValue, 0);
  EXPECT_EQ(p->Klassenmodule()->Count() + p->UserControls()->Count() + p->Modules()->Count(), 0);
  EXPECT_EQ(out.Count("animation"), 1);  // the structure pass ends at once
  EXPECT_TRUE(out.Has("code cleared"));
  EXPECT_TRUE(out.Has("button Calls on"));
  EXPECT_FALSE(p->TimeForStructure.empty());
  // The user is told: the statistics box counts them, the load summary
  // names them as not analysed.
  EXPECT_EQ(p->ClassEntries, 1);
  EXPECT_EQ(p->UserControlEntries, 1);
  EXPECT_EQ(NotAnalysedNote(*p), "Not analysed: 1 class modules, 1 user controls");
  const std::string stats = Statistics_Text(*p);
  EXPECT_NE(stats.find("\r\nKlassenmodule: \t1\t"), std::string::npos) << stats;
  EXPECT_NE(stats.find("\r\nUserControls: \t1\t"), std::string::npos) << stats;
}

TEST_F(ProjectLoadTest, WithoutClassesOrUserControlsNothingIsNotAnalysed) {
  Load(kProjects + "ab/A/A.vbp");
  EXPECT_GT(p->Modules()->Count(), 0);
  EXPECT_EQ(p->ClassEntries + p->UserControlEntries, 0);
  EXPECT_EQ(NotAnalysedNote(*p), "");
}

TEST_F(ProjectLoadTest, ProjectFileThatCannotBeReadIsReportedOnce) {
  Load(kProjects + "nothere/Nothing.vbp");
  ASSERT_EQ(out.errors.size(), 1u);
  EXPECT_EQ(out.errors[0].trace, "clsProjekt: Projekt_Laden");
  EXPECT_EQ(out.errors[0].number, 53);
  EXPECT_EQ(p->Get_ProjektName(), "");  // no report: a missing file has no name
  EXPECT_EQ(out.errors.size(), 1u);
}

// ----------------------------------------------------------------------------
// Project files written per case

class ProjectCaseTest : public ProjectLoadTest {
 protected:
  void SetUp() override {
    ProjectLoadTest::SetUp();
    dir = FreshTempFolder(std::string("zv_project_case_") +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (const char* name : {"modA", "modB"})
      Write(std::string(name) + ".bas", "Attribute VB_Name = \"" + std::string(name) + "\"\r\nPublic Sub " + name +
                                            "X()\r\nEnd Sub\r\n");
    Write("frmA.frm", "VERSION 5.00\r\nBegin VB.Form frmA\r\nEnd\r\nAttribute VB_Name = \"frmA\"\r\n");
    Write("clsA.cls", "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"clsA\"\r\n");
  }
  void TearDown() override {
    ProjectLoadTest::TearDown();
    SetFileProblemForTests(nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  clsProjekt* LoadLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    Write("P.vbp", text);
    return Load((dir / "P.vbp").string());
  }
  // Files of the extension that cannot be read: folder.<ext> (a folder),
  // pipe.<ext> (a named pipe), loopA.<ext> (links that lead round in a
  // loop) and secret.<ext>, holding `secret`, which the user may not read
  // (injected: the suite runs as root in CI, whom permissions do not stop).
  void MakeFilesThatCannotBeRead(const std::string& ext, const std::string& secret) {
    Write("secret." + ext, secret);
    fs::create_directories(dir / ("folder." + ext));
    ASSERT_EQ(mkfifo((dir / ("pipe." + ext)).c_str(), 0600), 0);
    fs::create_symlink(dir / ("loopB." + ext), dir / ("loopA." + ext));
    fs::create_symlink(dir / ("loopA." + ext), dir / ("loopB." + ext));
    const std::string denied = (dir / ("secret." + ext)).string();
    SetFileProblemForTests([denied](const std::string& path) {
      return path == denied ? FileProblem::Denied : FileProblem::None;
    });
  }
  std::vector<std::string> Loaded() const {
    std::vector<std::string> r = p->Formulare()->Keys();
    for (const auto& k : p->Modules()->Keys()) r.push_back(k);
    return r;
  }
  fs::path dir;
};

TEST_F(ProjectCaseTest, KeyDispatch) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> loaded;  // forms, then modules
    long components, references, moduleEntries;
  };
  const std::vector<Case> cases = {
      {{"Module=modA; modA.bas"}, {"moda"}, 0, 0, 1},
      {{"Form=frmA.frm", "Module=modA; modA.bas"}, {"frma", "moda"}, 0, 0, 2},
      // keys are compared exactly by the loader
      {{"module=modA; modA.bas", "Module=modB; modB.bas"}, {"modb"}, 0, 0, 1},
      {{"FORM=frmA.frm", "Module=modB; modB.bas"}, {"modb"}, 0, 0, 1},
      // ... and in any letter case by the component and reference counts
      {{"Module=modA; modA.bas", "Object={A}#1.0#0; a.ocx", "object={B}#1.0#0; b.ocx"}, {"moda"}, 2, 0, 1},
      {{"Module=modA; modA.bas", "Reference=*\\G{A}#1.0#0#a.tlb#A", "REFERENCE=*\\G{B}#1.0#0#b.tlb#B"},
       {"moda"}, 0, 2, 1},
      // classes and user controls are counted and not loaded
      {{"Module=modA; modA.bas", "Class=clsA; clsA.cls", "UserControl=ctlA.ctl"}, {"moda"}, 0, 0, 3},
      // the first word ends at a blank; a commented line has none
      {{"Module = modA; modA.bas", "'Module=modB; modB.bas"}, {"moda"}, 0, 0, 1},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    out.events.clear();
    LoadLines(c.lines);
    EXPECT_EQ(Loaded(), c.loaded);
    EXPECT_EQ(p->GetAnzahlComponents(), c.components);
    EXPECT_EQ(p->GetAnzahlReferences(), c.references);
    EXPECT_EQ(p->GetAnzahlModule(), c.moduleEntries);
    EXPECT_TRUE(out.Has("max " + std::to_string(c.components + c.references + c.moduleEntries)));
    CloseProject();
  }
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ProjectCaseTest, ModuleEntryWithoutSemicolonBlankIsNotFound) {
  out.answers = {false};
  LoadLines({"Module=modA;modA.bas"});
  EXPECT_TRUE(out.Has("ask File not found: " + (dir / "odule=modA;modA.bas").string() +
                      "\r\n\r\nCancel loading?"));
  EXPECT_EQ(p->Modules()->Count(), 0);
}

TEST_F(ProjectCaseTest, DrivePathTakesTheMissingFileRoad) {
  out.answers = {false};
  LoadLines({"Form=C:\\src\\frmA.frm", "Module=modA; modA.bas"});
  EXPECT_TRUE(out.Has("ask File not found: C:\\src\\frmA.frm\r\n\r\nCancel loading?"));
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"moda"}));
}

TEST_F(ProjectCaseTest, EntriesNotLoadedAreAskedOrReportedAndCounted) {
  // A module whose name an earlier entry took, a missing file, a folder, a
  // pipe (never waited on: reading it would wait for a writer), links that
  // lead round in a loop, a file the user may not read (injected: the suite
  // runs as root in CI, whom permissions do not stop) and an empty file.
  Write("modDup.bas", "Attribute VB_Name = \"modA\"\r\nPublic Sub Other()\r\nEnd Sub\r\n");
  Write("empty.bas", "");
  MakeFilesThatCannotBeRead("bas", "Attribute VB_Name = \"modSecret\"\r\n");
  const std::vector<std::string> lines = {"Module=modA; modA.bas", "Module=modDup; modDup.bas",
                                          "Module=modGone; gone.bas", "Module=modB; modB.bas",
                                          "Module=modFolder; folder.bas", "Module=modPipe; pipe.bas",
                                          "Module=modLoop; loopA.bas", "Module=modSecret; secret.bas",
                                          "Module=modEmpty; empty.bas", "Module=modA; modA.bas"};
  const std::string saved = gAppPath;
  gAppPath = std::string(ZV_FIXTURES) + "/../..";  // the repository's Languages folder
  const struct {
    const char* language;
    const char* cancel;
    std::vector<std::pair<const char*, std::string>> asked;  // file, what the question says of it
  } languages[] = {
      {"english",
       "Cancel loading?",
       {{"gone.bas", "File not found"},
        {"folder.bas", "The file cannot be read (it is a folder, not a file)"},
        {"pipe.bas", "The file cannot be read (it is no plain file (a pipe, a device or a socket))"},
        {"loopA.bas", "The file cannot be read (its symbolic links lead round in a loop)"},
        {"secret.bas", "The file cannot be read (permission denied)"}}},
      {"german",
       "Laden abbrechen?",
       {{"gone.bas", "Datei nicht gefunden"},
        {"folder.bas", "Die Datei kann nicht gelesen werden (sie ist ein Ordner, keine Datei)"},
        {"pipe.bas", "Die Datei kann nicht gelesen werden (sie ist keine gew\xF6hnliche Datei (eine Pipe, ein Ger\xE4t "
                     "oder ein Socket))"},
        {"loopA.bas", "Die Datei kann nicht gelesen werden (ihre symbolischen Verkn\xFCpfungen f\xFChren im Kreis)"},
        {"secret.bas", "Die Datei kann nicht gelesen werden (keine Berechtigung)"}}},
  };
  for (const auto& l : languages) {
    SCOPED_TRACE(l.language);
    gText.Language(l.language);
    gText.SetLanguage();
    out.events.clear();
    out.errors.clear();
    LoadLines(lines);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"moda", "modb"}));
    EXPECT_EQ(p->SkippedEntries, 8);
    // One question for each file that cannot be opened, naming it and
    // saying why.
    long questions = 0;
    for (const std::string& e : out.events) questions += e.rfind("ask ", 0) == 0;
    EXPECT_EQ(questions, static_cast<long>(l.asked.size()));
    for (const auto& [file, why] : l.asked)
      EXPECT_TRUE(out.Has("ask " + why + ": " + (dir / file).string() + "\r\n\r\n" + l.cancel)) << file;
    // The second modA (by name, then by file) and the empty file: one error each.
    ASSERT_EQ(out.errors.size(), 3u);
    for (int k : {0, 2}) {
      EXPECT_EQ(out.errors[k].trace, "clsModul: Modul_Einlesen");
      EXPECT_EQ(out.errors[k].number, 457);
      EXPECT_NE(out.errors[k].description.find((dir / "modA.bas").string()), std::string::npos);
      EXPECT_NE(out.errors[k].description.find(gText.TextNr(232) + " modA: "), std::string::npos);
    }
    EXPECT_NE(out.errors[0].description.find((dir / "modDup.bas").string()), std::string::npos);
    EXPECT_EQ(out.errors[1].trace, "clsModul: Read_MyCodeName");
    EXPECT_EQ(out.errors[1].description, gText.TextNr(236) + ": " + (dir / "empty.bas").string());
    CloseProject();
  }
  gText = clsText();
  gAppPath = saved;
}

// A project file that cannot be read is reported once, naming the file and
// saying why; nothing is loaded. (The user who may not read it is
// injected: the suite runs as root in CI.)
TEST_F(ProjectCaseTest, AProjectFileThatCannotBeReadIsReportedOnceWithItsCause) {
  MakeFilesThatCannotBeRead("vbp", "Module=modA; modA.bas\r\n");
  const struct {
    const char* file;
    long number;
    const char* said;
  } cases[] = {
      {"secret.vbp", 70, "The file cannot be read (permission denied): "},
      {"folder.vbp", 75, "The file cannot be read (it is a folder, not a file): "},
      {"pipe.vbp", 75, "The file cannot be read (it is no plain file (a pipe, a device or a socket)): "},
      {"loopA.vbp", 75, "The file cannot be read (its symbolic links lead round in a loop): "},
      {"gone.vbp", 53, "File not found: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    out.errors.clear();
    out.events.clear();
    Load((dir / c.file).string());
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0].trace, "clsProjekt: Projekt_Laden");
    EXPECT_EQ(out.errors[0].number, c.number);
    EXPECT_EQ(out.errors[0].description, c.said + (dir / c.file).string());
    EXPECT_EQ(p->Modules()->Count(), 0);
    EXPECT_FALSE(out.Has("ask")) << "no module was asked about";
    CloseProject();
  }
}

// What the open command is told of a file before it lets the open project
// go: a file that cannot be read, or lists no form, module, class module
// or user control, is no project, and the message names it. A project of
// class modules and user controls alone opens (they are counted, not
// loaded, and the summary says so).
TEST_F(ProjectCaseTest, WhatIsNoProjectFileIsSaid) {
  MakeFilesThatCannotBeRead("vbp", "Module=modA; modA.bas\r\n");
  static constexpr char kBinary[] = "MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF\0\0\r\n\x0B\x1F\xE8";
  const std::string noModules = "The file lists no forms or modules and is not opened as a project: ";
  const struct {
    const char* file;
    std::optional<std::string> bytes;  // none: made above or missing
    std::string said;                  // "" opens
  } cases[] = {
      {"empty.vbp", "", noModules},
      {"binary.vbp", std::string(kBinary, sizeof kBinary - 1), noModules},
      {"other.vbp", "Type=Exe\r\nName=\"P\"\r\nmodule=modA; modA.bas\r\n' Form=frmA.frm\r\n", noModules},
      {"classes.vbp", "Class=clsA; clsA.cls\r\nUserControl=ctlA.ctl\r\n", ""},
      {"module.vbp", "Module=modA; modA.bas\r\n", ""},
      {"form.vbp", "Form=frmA.frm", ""},
      {"folder.vbp", std::nullopt, "The file cannot be read (it is a folder, not a file): "},
      {"pipe.vbp", std::nullopt, "The file cannot be read (it is no plain file (a pipe, a device or a socket)): "},
      {"loopA.vbp", std::nullopt, "The file cannot be read (its symbolic links lead round in a loop): "},
      {"secret.vbp", std::nullopt, "The file cannot be read (permission denied): "},
      {"gone.vbp", std::nullopt, "File not found: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.bytes) Write(c.file, *c.bytes);
    const std::string path = (dir / c.file).string();
    EXPECT_EQ(projectfile::WhyNoProject(path), c.said.empty() ? "" : c.said + path);
  }
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(ProjectCaseTest, CondCompLines) {
  struct Case {
    std::vector<std::string> lines;  // besides the module entry
    std::vector<CondConst> constants;  // entries from 3 on
    std::size_t reports;
  };
  const std::vector<Case> cases = {
      {{}, {}, 0},
      {{"CondComp=\"DEBUG = 1 : TRACE = 0\""}, {{"debug", "1"}, {"trace", "0"}}, 0},
      // a later line sizes the table to its own count and overwrites from 3
      {{"CondComp=\"DEBUG = 1 : TRACE = 0\"", "CondComp=\"Level = -1\""}, {{"level", "-1"}}, 0},
      {{"CondComp=\"\""}, {}, 0},
      {{"CondComp"}, {}, 0},
      {{"condcomp=\"DEBUG = 1\""}, {}, 0},  // the key is compared exactly
      // a part without "=" is reported and takes no entry; so is a value
      // VB6 would not take
      {{"CondComp=\"A = 1 : B : C = 2\""}, {{"a", "1"}, {"c", "2"}}, 1},
      {{"CondComp=\"A = 1 : HUGE = 1E+400 : C = x\""}, {{"a", "1"}}, 2},
      // blanks as typed by hand
      {{"CondComp=\"A=1:B = -2\""}, {{"a", "1"}, {"b", "-2"}}, 0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    // Constants of a project opened before, and a 16-bit build's values.
    ResetCondConsts("0", "-1");
    gCondConsts.push_back({"old", "1"});
    gCondConsts.push_back({"older", "2"});
    out.errors.clear();
    std::vector<std::string> lines = {"Module=modA; modA.bas"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    LoadLines(lines);
    ASSERT_EQ(gCondConsts.size(), 3 + c.constants.size());
    EXPECT_EQ(gCondConsts[1].Name, "win32");
    EXPECT_EQ(gCondConsts[1].Value, "0");
    EXPECT_EQ(gCondConsts[2].Value, "-1");
    for (std::size_t k = 0; k < c.constants.size(); ++k) {
      EXPECT_EQ(gCondConsts[3 + k].Name, c.constants[k].Name);
      EXPECT_EQ(gCondConsts[3 + k].Value, c.constants[k].Value);
    }
    EXPECT_EQ(out.errors.size(), c.reports);
    for (const auto& e : out.errors) EXPECT_EQ(e.trace, "clsProjekt: CondComps_Sammeln");
    CloseProject();
  }
}

// A constant VB6 would not take is said once when the project is read,
// naming the project file, its line and the constant, and left out; the
// constants that are sound decide their #If lines, and no #If line is
// reported for it, however many the project has.
TEST_F(ProjectCaseTest, BadProjectConstantIsSaidOnceAndLeftOut) {
  struct Case {
    std::string condComp;
    std::vector<std::string> said;  // the parts reported, in order
    bool firstBranch;               // #If DEBUGLEVEL > 1 holds
  };
  const std::vector<Case> cases = {
      {"DEBUGLEVEL = 1 : HUGE = 1E+400", {"HUGE = 1E+400"}, false},
      {"DEBUGLEVEL = 2 : HUGE = 1E+400", {"HUGE = 1E+400"}, true},
      {"HUGE = 1E+400 : DEBUGLEVEL = 2 : Not = 1 : NOEQUALS", {"HUGE = 1E+400", "Not = 1", "NOEQUALS"}, true},
      {"DEBUGLEVEL = 2.5", {"DEBUGLEVEL = 2.5"}, false},
  };
  std::string module = "Attribute VB_Name = \"X\"\r\n";
  for (int k = 0; k < 200; ++k) {
    const std::string n = std::to_string(k);
    module += "Public Sub A" + n + "()\r\n#If DEBUGLEVEL > 1 Then\r\n  Debug.Print " + n +
              "\r\n#Else\r\n  Debug.Print -" + n + "\r\n#End If\r\nEnd Sub\r\n";
  }
  Write("X.bas", module);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condComp);
    out.errors.clear();
    LoadLines({"Type=Exe", "Module=X; X.bas", "CondComp=\"" + c.condComp + "\"", "Name=\"C\""});
    ASSERT_EQ(out.errors.size(), c.said.size());
    for (std::size_t k = 0; k < c.said.size(); ++k) {
      const outside::ErrorReport& e = out.errors[k];
      EXPECT_EQ(e.trace, "clsProjekt: CondComps_Sammeln");
      EXPECT_EQ(e.where, (dir / "P.vbp").string() + ":3");
      EXPECT_NE(e.description.find("\"" + c.said[k] + "\""), std::string::npos) << e.description;
      EXPECT_NE(e.message.find((dir / "P.vbp").string()), std::string::npos);
    }
    for (const CondConst& k : gCondConsts) EXPECT_NE(k.Name, "huge");
    clsModul* x = p->Modules()->Find("x");
    ASSERT_NE(x, nullptr);
    for (const char* n : {"0", "199"}) {
      const long first = static_cast<long>(x->ModulTextOrg.find(std::string("Debug.Print ") + n + "\r\n")) + 1;
      const long second = static_cast<long>(x->ModulTextOrg.find(std::string("Debug.Print -") + n + "\r\n")) + 1;
      EXPECT_EQ(x->PosNotCompile(first), !c.firstBranch) << n;
      EXPECT_EQ(x->PosNotCompile(second), c.firstBranch) << n;
    }
    CloseProject();
  }
}

TEST_F(ProjectCaseTest, NameLines) {
  struct Case {
    std::vector<std::string> lines;
    std::string name;
  };
  const std::vector<Case> cases = {
      {{"Name=\"First\"", "Module=modA; modA.bas", "Name=\"Second\""}, "Second"},
      {{"Module=modA; modA.bas"}, ""},
      {{"Name=\"Only\""}, "Only"},  // no module entry: the name is still taken
      {{"Name=\"Mit Umlaut \xC4\xD6\""}, "Mit Umlaut \xC4\xD6"},
      {{"name=\"lower\""}, ""},
  };
  for (const Case& c : cases) {
    LoadLines(c.lines);
    EXPECT_EQ(p->MyName, c.name);
    EXPECT_EQ(p->Get_ProjektName(), c.name);
    CloseProject();
  }
}

}  // namespace
