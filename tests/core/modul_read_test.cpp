/*
 * Tests how clsModul::Read_MyCodeName reads module fixture files. It takes the module name from
 * the file, keeps the text with every line end made CR LF, builds its lower-case copy and records
 * the file date; Modul_Zeilen_Lesen then counts the lines of that text. Each test installs a
 * RecordingOutside, which collects the reported errors and the questions asked, and can be given
 * the answers to return. The helpers set ModulTyp and FullPath before they call Read_MyCodeName.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/clsModul.h"
#include "support/fakes.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

// ZV_FIXTURES is joined to "/modules/" by string-literal concatenation, so it has to expand to a
// string literal.
std::string Fixture(const std::string& name) { return std::string(ZV_FIXTURES "/modules/") + name; }

// The kind defaults to "module"; the form fixture is read with "form".
std::unique_ptr<clsModul> Read(const std::string& name, const std::string& typ = "module") {
  auto m = std::make_unique<clsModul>();
  m->ModulTyp = typ;
  m->FullPath = Fixture(name);
  m->Read_MyCodeName();
  return m;
}

// Binary mode keeps the bytes as they are on disk, so a CR LF file compares byte for byte with the
// text read from it.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ModulRead, NamesTextsAndLineCountsOfEachKindOfFile) {
  struct Case {
    const char* file;
    const char* nameOrg;
    long code, comment, blank;
  } cases[] = {
      {"modMain.bas", "modMain", 10, 3, 2},    {"modMainLF.bas", "modMain", 10, 3, 2},
      {"frmTest.frm", "frmTest", 15, 0, 1},    {"clsThing.cls", "clsThing", 7, 0, 0},
      {"NoBlanks.bas", "NoBlanks", 3, 0, 0},  // "=" without blanks: the file name
      {"plain.bas", "Plain", 3, 0, 0},         // no quotes: taken as it stands
      {"counts.bas", "counts", 1, 1, 1},       {"oldmac.bas", "OldMac", 2, 0, 0},
  };
  RecordingOutside rec;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto m = Read(c.file);
    EXPECT_EQ(m->myNameOrg(), c.nameOrg);
    EXPECT_EQ(m->CodePathOrg(), c.nameOrg);
    EXPECT_EQ(m->MyName(), LCase(c.nameOrg));
    EXPECT_EQ(m->CodePath(), LCase(c.nameOrg));
    EXPECT_EQ(m->ModulText, LCase(m->ModulTextOrg));
    // Every line ends in CR LF; no lone CR or LF is left.
    const std::string& t = m->ModulTextOrg;
    // Every line must end in CR LF, so no text shorter than one line end is expected.
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t.substr(t.size() - 2), "\r\n");
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '\r') {
        EXPECT_EQ(t[i + 1], '\n') << i;
      }
      if (t[i] == '\n') {
        EXPECT_EQ(t[i - 1], '\r') << i;
      }
    }
    // Lines are counted from the text already read, so an LF file and its CR LF twin give the same
    // counts, here 10, 3 and 2 for modMain.
    m->Modul_Zeilen_Lesen();
    EXPECT_EQ(m->AnzLineCode, c.code);
    EXPECT_EQ(m->AnzLineComment, c.comment);
    EXPECT_EQ(m->AnzLineBlank, c.blank);
  }
  EXPECT_TRUE(rec.errors.empty());
}

TEST(ModulRead, LineFeedFileReadsLikeItsCrLfTwinAndStaysUnchangedOnDisk) {
  RecordingOutside rec;
  std::string before = FileBytes(Fixture("modMainLF.bas"));
  auto crlf = Read("modMain.bas");
  auto lf = Read("modMainLF.bas");
  // The LF file reads to the same text as its twin, the file on disk keeps its LF bytes, and the
  // CR LF twin is read exactly as it is stored.
  EXPECT_EQ(lf->ModulTextOrg, crlf->ModulTextOrg);
  EXPECT_EQ(FileBytes(Fixture("modMainLF.bas")), before);
  EXPECT_EQ(crlf->ModulTextOrg, FileBytes(Fixture("modMain.bas")));
  // Windows-1252 text stays bytes: the lower-case copy keeps the length.
  auto frm = Read("frmTest.frm", "form");
  // The byte 0xE9 is the same in both copies; only the "T" is lowered, so the lengths match.
  EXPECT_NE(frm->ModulTextOrg.find("T\xE9st"), std::string::npos);
  EXPECT_NE(frm->ModulText.find("t\xE9st"), std::string::npos);
  EXPECT_EQ(frm->ModulText.size(), frm->ModulTextOrg.size());
}

TEST(ModulRead, TextWithoutFinalLineEndLosesNothingAtItsEnd) {
  RecordingOutside rec;
  auto name = Read("tailname.bas");  // the attribute is the unterminated last line
  EXPECT_EQ(name->myNameOrg(), "Tail");
  auto word = Read("tailword.bas");  // the last word ends the file
  // The flag array has one entry for each 1-based position plus index 0, and comments and strings
  // are flagged before the code is searched.
  word->CharFlag.assign(word->ModulText.size() + 1, CharFlags{});
  word->Comments_Initialisieren();
  word->Strings_Initialisieren();
  long p = word->Suche_GanzesWort_Im_Code(0, "finish");
  ASSERT_GT(p, 0);
  // The returned position is 1-based, so p - 1 indexes the string; the word at the file end gains
  // the CR LF it lacked.
  EXPECT_EQ(word->ModulTextOrg.substr(static_cast<std::size_t>(p - 1)), "Finish\r\n");
  long len = 0;
  EXPECT_EQ(word->Suche_CallWort_Im_Code(1, "finish", len), p);
  EXPECT_TRUE(rec.errors.empty());
}

TEST(ModulRead, FileDateIsTheLastModifiedTime) {
  RecordingOutside rec;
  fs::path tmp = TempPathOfThisProcess("zv_modul_read_date.bas");
  fs::copy_file(Fixture("plain.bas"), tmp, fs::copy_options::overwrite_existing);
  // The stamp is set 400 days back on the file clock and compared with system_clock now minus 400
  // days; the 5 seconds allow for the time between the two now() calls.
  auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  fs::last_write_time(tmp, stamp);
  auto expected = std::chrono::system_clock::now() - std::chrono::hours(24 * 400);
  clsModul m;
  m.FullPath = tmp.string();
  m.Read_MyCodeName();
  auto diff = std::chrono::duration_cast<std::chrono::seconds>(m.DateLastModified - expected).count();
  EXPECT_LE(std::abs(diff), 5);
  fs::remove(tmp);
}

TEST(ModulRead, MissingFileAsksWhetherToStopAndLeavesTheModuleEmpty) {
  for (bool stop : {true, false}) {
    RecordingOutside rec;
    // The queued answer becomes the reply to the "Cancel loading?" question, and gAbbruch takes it
    // on.
    rec.answers.push_back(stop);
    gAbbruch = false;
    clsModul m;
    m.FullPath = Fixture("nowhere.bas");
    m.Read_MyCodeName();
    ASSERT_EQ(rec.events.size(), 1u);
    // Without a language file the question is in English.
    EXPECT_EQ(rec.events[0], "ask File not found: " + m.FullPath + "\r\n\r\nCancel loading?");
    EXPECT_EQ(gAbbruch, stop);
    EXPECT_TRUE(m.ModulTextOrg.empty());
    EXPECT_TRUE(m.ModulText.empty());
    EXPECT_TRUE(m.MyName().empty());
    EXPECT_TRUE(rec.errors.empty());
  }
  // gAbbruch is reset so that the tests after this one start with it false.
  gAbbruch = false;
}

}  // namespace
