// The settings file: the profile reader and writer, the number rules and
// the reading and writing of every setting.
#include "app/settings.h"

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <fstream>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/clsText.h"
#include "core/errors.h"
#include "core/fileread.h"
#include "support/fakes.h"
#include "support/files.h"

namespace {

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A settings file in a temporary folder, the settings at their zero values,
// an empty text table and recording outside interfaces.
using namespace std::string_literals;

// A desktop of 1920 x 1080 pixels at 15 twips a pixel.
const ScreenArea kScreen{0, 0, 1920 * 15, 1080 * 15};

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    savedIni_ = gIniFile;
    gIniFile = dir_.filePath("Zorvane.ini").toStdString();
    ResetSettingsGlobals();
    gText = clsText();
  }
  void TearDown() override {
    SetIniMaxBytes(kMaxOwnFileBytes);
    gIniFile = savedIni_;
    ResetSettingsGlobals();
    gText = clsText();
  }
  void Write(const std::string& text) { WriteAll(gIniFile, text); }
  std::string Content() const { return ReadBytes(gIniFile); }
  // What ReportSettingsFile says now: one message, naming the file and
  // ending in the key noted, or nothing.
  void ExpectSaid(const char* noted, const std::string& what) {
    out_.events.clear();
    ReportSettingsFile();
    if (!noted) {
      EXPECT_TRUE(out_.events.empty()) << what << ": " << out_.events.front();
      return;
    }
    ASSERT_EQ(out_.events.size(), 1u) << what;
    const std::string& said = out_.events[0];
    EXPECT_EQ(said.rfind("message ", 0), 0u) << said;
    EXPECT_NE(said.find(gIniFile), std::string::npos) << said;
    EXPECT_EQ(said.substr(said.size() - std::string(noted).size()), noted) << said;
  }

  QTemporaryDir dir_;
  std::string savedIni_;
  RecordingOutside out_;
};

// ---------------------------------------------------------------------------
// Profile reader

struct ReadCase {
  const char* name;
  std::string text;
  const char* section;
  const char* key;
  size_t max;
  std::string expected;
};

TEST(IniFileRead, Rules) {
  const std::string longValue(1100, 'x');
  const ReadCase cases[] = {
      {"section and key ignore case", "[allgemein]\r\nwin32=7\r\n", "ALLGEMEIN", "Win32", 255, "7"},
      {"blanks around the value go", "[A]\r\nKey =  a b \t\r\n", "A", "Key", 255, "a b"},
      {"blanks inside the brackets", "[  A  ]\r\nKey=1\r\n", "a", "key", 255, "1"},
      {"present but empty", "[A]\r\nKey=\r\n", "A", "Key", 255, ""},
      {"missing key: default", "[A]\r\nOther=1\r\n", "A", "Key", 255, "dflt"},
      {"missing section: default", "[B]\r\nKey=1\r\n", "A", "Key", 255, "dflt"},
      {"key of another section", "[A]\r\n[B]\r\nKey=1\r\n", "A", "Key", 255, "dflt"},
      {"first line of the key counts", "[A]\r\nKey=1\r\nKey=2\r\n", "A", "Key", 255, "1"},
      {"first section of the name counts", "[A]\r\nX=1\r\n[A]\r\nKey=2\r\n", "A", "Key", 255, "dflt"},
      {"comment lines are no keys", "[A]\r\n;Key=1\r\n", "A", ";Key", 255, "dflt"},
      {"a matching pair of quotes goes", "[A]\r\nKey=\"Courier New\"\r\n", "A", "Key", 255, "Courier New"},
      {"an unpaired quote stays", "[A]\r\nKey=\"abc\r\n", "A", "Key", 255, "\"abc"},
      {"only the first = splits", "[A]\r\nKey=a=b\r\n", "A", "Key", 255, "a=b"},
      {"LF line ends", "[A]\nKey=lf\n", "A", "Key", 255, "lf"},
      {"no final line end", "[A]\r\nKey=last", "A", "Key", 255, "last"},
      {"cut between CR and LF", "[A]\r\nKey=last \r", "A", "Key", 255, "last"},
      {"only a CR left", "[A]\r\nKey= \r", "A", "Key", 255, ""},
      {"lone CRs end lines", "[A]\rKey=cr\rOther=2\r", "A", "Key", 255, "cr"},
      {"a lone CR in a CR LF file ends a line", "[A]\r\nX=1\rKey=2\r\n", "A", "Key", 255, "2"},
      {"a header ended by a lone CR", "[B]\r\nKey=1\r\n[A\rKey=2", "A", "Key", 255, "2"},
      {"byte-order mark", "\xEF\xBB\xBF[A]\r\nKey=1\r\n", "A", "Key", 255, "1"},
      {"Windows-1252 key", "[A]\r\n\xC4nderung=1\r\n", "A", "\xE4nderung", 255, "1"},
      {"cut at 255", "[A]\r\nKey=" + longValue + "\r\n", "A", "Key", 255, longValue.substr(0, 255)},
      {"cut at 1023", "[A]\r\nKey=" + longValue + "\r\n", "A", "Key", 1023, longValue.substr(0, 1023)},
  };
  for (const ReadCase& c : cases) {
    IniFile f = IniFile::FromText(c.text);
    EXPECT_EQ(f.GetString(c.section, c.key, "dflt", c.max), c.expected) << c.name;
  }
}

TEST(IniFileRead, MissingFileGivesDefaults) {
  IniFile f = IniFile::Load("/nonexistent/folder/Zorvane.ini");
  EXPECT_EQ(f.GetString("ALLGEMEIN", "Win32", "1"), "1");
  EXPECT_EQ(f.Text(), "");
}

// ---------------------------------------------------------------------------
// Profile writer

struct WriteCase {
  const char* name;
  std::string before;
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};

TEST(IniFileWrite, Rules) {
  const WriteCase cases[] = {
      {"key updated in place, spelling kept", "; c\r\n[allgemein]\r\nWin32 = 1\r\nX=y\r\n",
       "ALLGEMEIN", "win32", "0", "; c\r\n[allgemein]\r\nWin32=0\r\nX=y\r\n"},
      {"missing key after the section's last entry",
       "[A]\r\nK1=1\r\n\r\n; next\r\n[B]\r\nK=2\r\n", "a", "K2", "v",
       "[A]\r\nK1=1\r\nK2=v\r\n\r\n; next\r\n[B]\r\nK=2\r\n"},
      {"missing key in a section of comments only", "[A]\r\n; only a comment\r\n", "A", "K", "v",
       "[A]\r\nK=v\r\n; only a comment\r\n"},
      {"missing section appended", "[A]\r\nK=1\r\n", "VISUALIZATION", "FontSize", "10",
       "[A]\r\nK=1\r\n[VISUALIZATION]\r\nFontSize=10\r\n"},
      {"last line without a line end", "[A]\r\nK=1", "B", "K", "2", "[A]\r\nK=1\r\n[B]\r\nK=2\r\n"},
      {"key added to a last line without end", "[A]\r\nK=1", "A", "L", "2", "[A]\r\nK=1\r\nL=2\r\n"},
      {"empty file", "", "A", "K", "v", "[A]\r\nK=v\r\n"},
      {"LF file stays LF", "[A]\nK=1\n", "A", "L", "2", "[A]\nK=1\nL=2\n"},
      {"line breaks in a value become blanks", "[A]\r\n", "A", "K", "a\r\nb", "[A]\r\nK=a  b\r\n"},
      {"foreign lines without = kept", "[A]\r\nfree text\r\nK=1\r\n", "A", "K", "2",
       "[A]\r\nfree text\r\nK=2\r\n"},
      {"a value in quotes of its own", "[A]\r\n", "A", "K", "'x'", "[A]\r\nK=\"'x'\"\r\n"},
      {"a value in double quotes of its own", "[A]\r\nK=1\r\n", "A", "K", "\"Courier New\"",
       "[A]\r\nK=\"\"Courier New\"\"\r\n"},
      {"quotes at one end only", "[A]\r\n", "A", "K", "'x", "[A]\r\nK='x\r\n"},
      {"a value in quotes, then a line break", "[A]\r\n", "A", "K", "'x'\r", "[A]\r\nK=\"'x'\"\r\n"},
      {"blanks and line breaks around a value go", "[A]\r\n", "A", "K", " 'x\r\n", "[A]\r\nK='x\r\n"},
  };
  for (const WriteCase& c : cases) {
    IniFile f = IniFile::FromText(c.before);
    f.SetString(c.section, c.key, c.value);
    EXPECT_EQ(f.Text(), c.after) << c.name;
    // What was written reads back as it was given (one line, blanks around
    // it removed).
    std::string given = c.value;
    for (char& ch : given)
      if (ch == '\r' || ch == '\n') ch = ' ';
    given.erase(given.find_last_not_of(' ') + 1);
    given.erase(0, given.find_first_not_of(' '));
    EXPECT_EQ(IniFile::FromText(f.Text()).GetString(c.section, c.key, "none"), given) << c.name;
  }
}

// Several changes to one file land where single ones would, in the order
// they were made.
TEST(IniFileWrite, SeveralChangesInOneFile) {
  struct Set {
    const char* section;
    const char* key;
    const char* value;
  };
  const struct {
    const char* name;
    std::string before;
    std::vector<Set> sets;
    std::string after;
  } cases[] = {
      {"keys added before and after a section added at the end", "[A]\r\nK=1",
       {{"B", "K", "2"}, {"A", "L", "3"}, {"a", "k", "4"}, {"b", "k", "5"}},
       "[A]\r\nK=4\r\nL=3\r\n[B]\r\nK=5\r\n"},
      {"byte-order mark kept", "\xEF\xBB\xBF[A]\r\nK=1\r\n", {{"A", "K", "2"}, {"A", "M", "3"}},
       "\xEF\xBB\xBF[A]\r\nK=2\r\nM=3\r\n"},
      {"only the first section of a name", "[A]\nX=1\n\n[B]\nY=2\n[A]\nZ=3\n",
       {{"A", "Z", "9"}, {"B", "Y", "8"}, {"B", "W", "7"}},
       "[A]\nX=1\nZ=9\n\n[B]\nY=8\nW=7\n[A]\nZ=3\n"},
      {"an added key set again keeps its first spelling", "", {{"S", "Key", "1"}, {"S", "L", "2"}, {"s", "KEY", "3"}},
       "[S]\r\nKey=3\r\nL=2\r\n"},
      {"a section header as the last line", "[A]\r\nK=1\r\n[B]", {{"B", "K", "2"}, {"A", "L", "3"}},
       "[A]\r\nK=1\r\nL=3\r\n[B]\r\nK=2\r\n"},
      {"keys before any section are no section's", "K=1\r\n[A]\r\n", {{"A", "K", "2"}},
       "K=1\r\n[A]\r\nK=2\r\n"},
  };
  for (const auto& c : cases) {
    IniFile f = IniFile::FromText(c.before);
    for (const Set& set : c.sets) f.SetString(set.section, set.key, set.value);
    EXPECT_EQ(f.Text(), c.after) << c.name;
    IniFile again = IniFile::FromText(f.Text());
    for (const Set& set : c.sets)
      EXPECT_EQ(again.GetString(set.section, set.key, "none"), f.GetString(set.section, set.key, "none")) << c.name;
  }
}

// Whatever the last line holds (a header, a key, a comment; its line end
// cut, a lone CR, CR LF or LF; in a file of CR LFs, LFs or lone CRs), the
// reader and the writer agree on it: what a save writes reads back as it
// was set, and a second save of the same values writes the same bytes.
TEST(IniFileWrite, TheLastLineReadsAsItWasWritten) {
  struct Set {
    const char* section;
    const char* key;
  };
  const Set sets[] = {{"ALLGEMEIN", "Win32"}, {"VISUALIZATION", "FontSize"}, {"A", "K"}, {"A", "New"}};
  int n = 0;
  for (const std::string before : {"; c\r\n", "; c\n", "; c\r", "[A]\r\nK=0\r\n", "[A]\nK=0\n", "[A]\rK=0\r", ""}) {
    for (const std::string last : {"[ALLGEMEIN", "[ALLGEMEIN]", "[A]", "[a", "K=5", "Win32=2", "FontSize=9", "; note", "free text", " "}) {
      for (const std::string end : {"", "\r", "\r\n", "\n"}) {
        const std::string text = before + last + end;
        IniFile f = IniFile::FromText(text);
        for (const Set& set : sets) f.SetString(set.section, set.key, std::to_string(++n));
        const std::string first = f.Text();
        IniFile again = IniFile::FromText(first);
        for (const Set& set : sets)
          EXPECT_EQ(again.GetString(set.section, set.key, "none"), f.GetString(set.section, set.key, "none"))
              << set.key << " in " << testing::PrintToString(first);
        for (const Set& set : sets) again.SetString(set.section, set.key, f.GetString(set.section, set.key, ""));
        EXPECT_EQ(again.Text(), first) << testing::PrintToString(text);
      }
    }
  }
  // The line that was cut short gets its line end in the file's style; a
  // lone CR ends a line as it stands, in a file of CR LFs with its LF.
  const struct {
    std::string before, after;
  } cases[] = {
      {"; c\n[ALLGEMEIN\r", "; c\n[ALLGEMEIN\rWin32=1\n"},
      {"; c\r\n[ALLGEMEIN\r", "; c\r\n[ALLGEMEIN\r\nWin32=1\r\n"},
      {"[ALLGEMEIN]\r\nWin32=7\r", "[ALLGEMEIN]\r\nWin32=1\r"},
      {"[ALLGEMEIN]\rX=2\r", "[ALLGEMEIN]\rX=2\rWin32=1\r"},
      {"[ALLGEMEIN]\rX=2", "[ALLGEMEIN]\rX=2\rWin32=1\r"},
  };
  for (const auto& c : cases) {
    IniFile f = IniFile::FromText(c.before);
    f.SetString("ALLGEMEIN", "Win32", "1");
    EXPECT_EQ(f.Text(), c.after) << testing::PrintToString(c.before);
  }
}

TEST(IniFileWrite, HandEditedFileKeepsEveryOtherLine) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("Zorvane.ini").toStdString();
  const std::string before = ReadBytes(ZV_FIXTURES "/settings/hand_edited.ini");
  ASSERT_FALSE(before.empty());
  WriteAll(path, before);

  ASSERT_TRUE(WriteProfileString(path, "ALLGEMEIN", "win32", "0"));
  ASSERT_TRUE(WriteProfileString(path, "VISUALIZATION", "FontBold", "1"));
  std::string expected = before;
  expected.replace(expected.find("Win32=1"), 7, "Win32=0");
  expected += "FontBold=1\r\n";
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(GetProfileString(path, "Other Tool", "Win32", ""), "99");
  EXPECT_FALSE(std::ifstream(path + ".tmp").good());
}

TEST(IniFileWrite, UnwritableFolderIsNotReported) {
  RecordingOutside out;
  EXPECT_FALSE(WriteProfileString("/nonexistent/folder/Zorvane.ini", "A", "K", "v"));
  EXPECT_TRUE(out.errors.empty());
}

// ---------------------------------------------------------------------------
// Numbers

TEST(IniNumbers, ValTakesTheLeadingNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"10", 10},       {"  12abc", 12},  {"abc", 0},      {"", 0},         {"-1.5e2x", -150},
      {"1e", 1},        {"2E+1", 20},     {".5", 0.5},     {"+3", 3},       {"1.2.3", 1.2},
      {"9,5", 9},       {"- 5", 0},       {"1e-400", 0},   {"-0.25", -0.25}, {"0.0", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ini::Val(c.text), c.value) << c.text;
  EXPECT_DOUBLE_EQ(ini::Val(ini::CommaToDot("9,5")), 9.5);
}

TEST(IniNumbers, OverflowRaisesSix) {
  for (auto f : {+[] { ini::Val("1e400"); }, +[] { ini::CInt(32767.5); },
                 +[] { ini::CInt(-32769); }, +[] { ini::CLng(2147483648.0); },
                 +[] { ini::CSng(1e39); }}) {
    try {
      f();
      ADD_FAILURE() << "no overflow";
    } catch (const VbError& e) {
      EXPECT_EQ(e.Number(), 6);
    }
  }
  EXPECT_EQ(ini::CInt(32767.4), 32767);
  EXPECT_EQ(ini::CInt(-32768.5), -32768);
}

TEST(IniNumbers, RoundingHalvesToEven) {
  const struct {
    double x;
    long r;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2},
               {-2.5, -2}, {2.4999, 2}, {2.6, 3}, {-2.6, -3}};
  for (const auto& c : cases) EXPECT_EQ(ini::CLng(c.x), c.r) << c.x;
}

TEST(IniNumbers, TextAsWritten) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{10, "10"},           {255, "255"},       {9.75, "9.75"},     {9.5f, "9.5"},
               {0.1f, "0.1"},        {-3, "-3"},         {0, "0"},           {-0.0, "0"},
               {1234.5678f, "1234.568"}, {16744448, "16744448"}, {0.000123f, "0.000123"},
               {2500.5f, "2500.5"},  {-12.25f, "-12.25"}};
  for (const auto& c : cases) EXPECT_EQ(ini::NumberText(c.value), c.text) << c.value;
  EXPECT_EQ(ini::NumberText(-2147483647L), "-2147483647");
}

// ---------------------------------------------------------------------------
// Reading the options

TEST_F(SettingsFile, WithoutAFileEverySettingHasItsDefault) {
  Optionen_Ini_Load();
  EXPECT_EQ(gOpenSaveDir, "1");
  EXPECT_EQ(gWin32, 1);
  EXPECT_EQ(gLoadLibs, 1);
  EXPECT_EQ(gProcVarsInTreeView, 1);
  EXPECT_EQ(gText.Language(), "english");
  EXPECT_EQ(gFontSize, 10.0f);
  EXPECT_EQ(gFontName, "Courier New");
  EXPECT_FALSE(gFontBold);
  EXPECT_FALSE(gFontItalic);
  EXPECT_EQ(gTreeFontSize, 8.0f);
  EXPECT_EQ(gTreeFontName, "MS Sans Serif");
  EXPECT_FALSE(gTreeFontBold);
  EXPECT_FALSE(gTreeFontItalic);
  EXPECT_EQ(gColPublics, 255);
  EXPECT_EQ(gColPrivates, 0xFF8000);
  EXPECT_EQ(gColCallLocal, 0xFF8000);
  EXPECT_EQ(gColCallIn, 0x8080FF);
  EXPECT_EQ(gColCallOut, 255);
  EXPECT_EQ(gColCallMayBe, 0x800080);
  EXPECT_EQ(gColCondCompile, 0x8080);
  EXPECT_EQ(gColComment, 0x7800);
  EXPECT_EQ(gColString, 0x969696);
  EXPECT_TRUE(out_.errors.empty());
  EXPECT_FALSE(std::ifstream(gIniFile).good()) << "reading creates no file";
}

TEST_F(SettingsFile, ReadRules) {
  const std::string long300(300, 'a');
  const std::string long1100(1100, 'd');
  const struct {
    std::string line;  // in the section named first
    std::function<bool()> check;
  } cases[] = {
      {"[VISUALIZATION]\nFontSize=9,5", [] { return gFontSize == 9.5f; }},
      {"[VISUALIZATION]\nFontSize=9.5", [] { return gFontSize == 9.5f; }},
      {"[VISUALIZATION]\nFontSize=0", [] { return gFontSize == 10.0f; }},
      {"[VISUALIZATION]\nFontSize=abc", [] { return gFontSize == 10.0f; }},
      {"[VISUALIZATION]\nTreeFontSize=0", [] { return gTreeFontSize == 8.0f; }},
      {"[VISUALIZATION]\nTreeFontSize=11,25", [] { return gTreeFontSize == 11.25f; }},
      {"[VISUALIZATION]\nFontName=", [] { return gFontName == "Courier New"; }},
      {"[VISUALIZATION]\nTreeFontName=  ", [] { return gTreeFontName == "MS Sans Serif"; }},
      {"[VISUALIZATION]\nFontName=  Lucida Console ", [] { return gFontName == "Lucida Console"; }},
      {"[VISUALIZATION]\nFontName=" + long300, [&] { return gFontName == long300.substr(0, 255); }},
      {"[VISUALIZATION]\nFontBold=2", [] { return gFontBold; }},
      {"[VISUALIZATION]\nFontBold=-1", [] { return gFontBold; }},
      {"[VISUALIZATION]\nFontBold=0.0", [] { return !gFontBold; }},
      {"[VISUALIZATION]\nFontItalic=0,5", [] { return !gFontItalic; }},  // no "," here
      {"[VISUALIZATION]\nTreeFontItalic=0.5", [] { return gTreeFontItalic; }},
      {"[VISUALIZATION]\nCol Publics=1.5", [] { return gColPublics == 2; }},
      {"[allgemein]\nWin32=1.5", [] { return gWin32 == 2; }},
      {"[ALLGEMEIN]\nWin32=0.5", [] { return gWin32 == 0; }},
      {"[ALLGEMEIN]\nWIN32=2.5", [] { return gWin32 == 2; }},
      {"[ALLGEMEIN]\nLoadLibs=0", [] { return gLoadLibs == 0; }},
      {"[ALLGEMEIN]\nProcVarsInTreeView=-3", [] { return gProcVarsInTreeView == -3; }},
      {"[ALLGEMEIN]\nLanguage=English", [] { return gText.Language() == "english"; }},
      {"[ALLGEMEIN]\nLanguage=german", [] { return gText.Language() == "german"; }},
      {"[ALLGEMEIN]\nLanguage= german ", [] { return gText.Language() == "german"; }},
      {"[ALLGEMEIN]\nLanguage=GERMAN", [] { return gText.Language() == "english"; }},
      {"[ALLGEMEIN]\nLanguage=french", [] { return gText.Language() == "english"; }},
      {"[ALLGEMEIN]\nLanguage=", [] { return gText.Language() == "english"; }},
      {"[ALLGEMEIN]\nOpenSaveDir=", [] { return gOpenSaveDir.empty(); }},
      {"[ALLGEMEIN]\nOpenSaveDir= /home/u/vb ", [] { return gOpenSaveDir == "/home/u/vb"; }},
      {"[ALLGEMEIN]\nOpenSaveDir=" + long1100, [&] { return gOpenSaveDir == long1100.substr(0, 1023); }},
  };
  for (const auto& c : cases) {
    ResetSettingsGlobals();
    gText = clsText();
    Write(c.line + "\n");
    Optionen_Ini_Load();
    EXPECT_TRUE(c.check()) << c.line;
  }
  EXPECT_TRUE(out_.errors.empty());
}

// A value out of its range is taken at the nearest usable one (a colour out
// of range at its default); a value that cannot be taken at all (beyond the
// range of its type) gives the key's default. Neither shows an error
// window: ReportSettingsFile says once which keys they were.
TEST_F(SettingsFile, OptionsOutOfRangeOrUnreadable) {
  const struct {
    std::string line;
    std::function<bool()> check;
    const char* noted;  // the key said to be damaged, or nullptr
  } cases[] = {
      {"[VISUALIZATION]\nFontSize=1e30", [] { return gFontSize == 512.0f; }, "FontSize"},
      {"[VISUALIZATION]\nFontSize=100000", [] { return gFontSize == 512.0f; }, "FontSize"},
      {"[VISUALIZATION]\nFontSize=1e39", [] { return gFontSize == 10.0f; }, "FontSize"},
      {"[VISUALIZATION]\nFontSize=1e400", [] { return gFontSize == 10.0f; }, "FontSize"},
      {"[VISUALIZATION]\nFontSize=-4", [] { return gFontSize == 1.0f; }, "FontSize"},
      {"[VISUALIZATION]\nFontSize=0,5", [] { return gFontSize == 1.0f; }, "FontSize"},
      {"[VISUALIZATION]\nFontSize=512", [] { return gFontSize == 512.0f; }, nullptr},
      {"[VISUALIZATION]\nFontSize=1", [] { return gFontSize == 1.0f; }, nullptr},
      {"[VISUALIZATION]\nFontSize=1e-400", [] { return gFontSize == 10.0f; }, nullptr},  // too small: 0
      {"[VISUALIZATION]\nTreeFontSize=-0.5", [] { return gTreeFontSize == 1.0f; }, "TreeFontSize"},
      {"[VISUALIZATION]\nTreeFontSize=99999999999", [] { return gTreeFontSize == 512.0f; }, "TreeFontSize"},
      {"[VISUALIZATION]\nFontBold=1e400", [] { return !gFontBold; }, "FontBold"},
      {"[VISUALIZATION]\nTreeFontItalic=-1e400", [] { return !gTreeFontItalic; }, "TreeFontItalic"},
      {"[VISUALIZATION]\nCol Privates=99999999999", [] { return gColPrivates == 0xFF8000; }, "Col Privates"},
      {"[VISUALIZATION]\nCol Privates=1e400", [] { return gColPrivates == 0xFF8000; }, "Col Privates"},
      {"[VISUALIZATION]\nCol String=-1", [] { return gColString == 0x969696; }, "Col String"},
      {"[VISUALIZATION]\nCol Publics=16777216", [] { return gColPublics == 255; }, "Col Publics"},
      {"[VISUALIZATION]\nCol Publics=16777215", [] { return gColPublics == 0xFFFFFF; }, nullptr},
      {"[VISUALIZATION]\nCol Comment=0", [] { return gColComment == 0; }, nullptr},
      {"[ALLGEMEIN]\nWin32=40000", [] { return gWin32 == 1; }, "Win32"},
      {"[ALLGEMEIN]\nWin32=-32768", [] { return gWin32 == -32768; }, nullptr},
      {"[ALLGEMEIN]\nLoadLibs=-1e10", [] { return gLoadLibs == 1; }, "LoadLibs"},
      {"[ALLGEMEIN]\nProcVarsInTreeView=1e400", [] { return gProcVarsInTreeView == 1; }, "ProcVarsInTreeView"},
  };
  for (const auto& c : cases) {
    ResetSettingsGlobals();
    Write(c.line + "\n");
    Optionen_Ini_Load();
    EXPECT_TRUE(c.check()) << c.line;
    ExpectSaid(c.noted, c.line);
  }
  EXPECT_TRUE(out_.errors.empty());
}

// A start with a damaged file: the options and the window's keys are read
// (the window's by the main window's load), then one message names every
// key whose value could not be used, and those keys get the values in use
// written back (a maximised window's rectangle too), so that the next start
// says nothing. No error window.
TEST_F(SettingsFile, ADamagedFileIsSaidOnce) {
  Write("; kept\r\n[ALLGEMEIN]\r\nWin32=40000\r\nWidth=1e12\r\nMaxSize=1\r\nSplitX_Content=1e39\r\nLoadLibs=0\r\n"
        "[VISUALIZATION]\r\nFontSize=1e39\r\nCol Publics=99999999999\r\nCol Privates=12\r\n");
  Optionen_Ini_Load();
  WindowLayoutValues v;
  SizeRestore_Read(v, 15, 15, kScreen, nullptr);
  EXPECT_EQ(gWin32, 1);
  EXPECT_EQ(gFontSize, 10.0f);
  EXPECT_EQ(gColPublics, 255);
  EXPECT_EQ(v.Width, 800 * 15);
  EXPECT_EQ(v.SplitX_Content, 200 * 15);
  // the keys after a damaged one are read as they stand
  EXPECT_EQ(gLoadLibs, 0);
  EXPECT_EQ(gColPrivates, 12);
  EXPECT_TRUE(v.Maximized);
  EXPECT_TRUE(out_.events.empty()) << "nothing is said while reading";
  ReportSettingsFile();
  ReportSettingsFile();
  ASSERT_EQ(out_.events.size(), 1u);
  EXPECT_NE(out_.events[0].find("\r\n\r\nWin32, FontSize, Col Publics, Width, SplitX_Content"), std::string::npos)
      << out_.events[0];
  EXPECT_EQ(Content(),
            "; kept\r\n[ALLGEMEIN]\r\nWin32=1\r\nWidth=12000\r\nMaxSize=1\r\nSplitX_Content=3000\r\nLoadLibs=0\r\n"
            "[VISUALIZATION]\r\nFontSize=10\r\nCol Publics=255\r\nCol Privates=12\r\n");

  out_.events.clear();
  Optionen_Ini_Load();
  SizeRestore_Read(v, 15, 15, kScreen, nullptr);
  ReportSettingsFile();
  EXPECT_TRUE(out_.events.empty()) << out_.events.front();
  EXPECT_TRUE(out_.errors.empty());
}

// A settings file above the size limit is not read (the defaults are
// taken), said once, and not written over: saving the options, the window
// or the project folder leaves it as it is. One at the limit is read, and
// a save that would take it beyond is not made.
TEST_F(SettingsFile, AFileAboveTheSizeLimitIsNeitherReadNorWritten) {
  Write("[VISUALIZATION]\r\nFontSize=12\r\n");
  std::filesystem::resize_file(gIniFile, kMaxOwnFileBytes + 1);
  gWin32 = 7;
  Optionen_Ini_Load();
  WindowLayoutValues v;
  SizeRestore_Read(v, 15, 15, kScreen, nullptr);
  EXPECT_EQ(gFontSize, 10.0f);
  EXPECT_EQ(gWin32, 1);
  EXPECT_EQ(v.Width, 800 * 15);
  ReportSettingsFile();
  ASSERT_EQ(out_.events.size(), 1u);
  EXPECT_NE(out_.events[0].find("larger than 16 MB"), std::string::npos) << out_.events[0];
  EXPECT_NE(out_.events[0].find(gIniFile), std::string::npos) << out_.events[0];

  gFontSize = 14;
  Optionen_Ini_Save();
  SizeSave_Write(v);
  gOpenSaveDir = "/home/u";
  Save_OpenDir();
  EXPECT_EQ(std::filesystem::file_size(gIniFile), kMaxOwnFileBytes + 1);
  EXPECT_EQ(Content().substr(0, 31), "[VISUALIZATION]\r\nFontSize=12\r\n\0"s);
  EXPECT_TRUE(out_.errors.empty());

  // At the limit: read.
  const std::string head = "[VISUALIZATION]\r\nFontSize=12\r\n; ";
  const std::string tail = "\r\n[VISUALIZATION]\r\nFontSize=11\r\n";
  Write(head + std::string(kMaxOwnFileBytes - head.size() - tail.size(), 'x') + tail);
  ASSERT_EQ(std::filesystem::file_size(gIniFile), kMaxOwnFileBytes);
  Optionen_Ini_Load();
  EXPECT_EQ(gFontSize, 12.0f) << "the first section of its name counts";
  out_.events.clear();
  ReportSettingsFile();
  EXPECT_TRUE(out_.events.empty());
  // and not taken past it by a save
  Optionen_Ini_Save();
  EXPECT_EQ(std::filesystem::file_size(gIniFile), kMaxOwnFileBytes);
  ASSERT_EQ(out_.events.size(), 1u);
  EXPECT_NE(out_.events[0].find("would grow beyond 16 MB"), std::string::npos) << out_.events[0];
}

// No save takes the file past the size limit, which would leave every
// setting at its default from the next start on and nothing saved ever
// again: a write that would pass it is not made and said once (with the
// damaged keys' message when it is their repair at start); a save that
// keeps within it is made. The next start reads the user's values. (The
// limit is 16 MB; the test sets 64 KB, so as not to write megabytes.)
TEST_F(SettingsFile, NoSaveTakesTheFileBeyondTheSizeLimit) {
  ASSERT_EQ(IniMaxBytes(), kMaxOwnFileBytes);
  const size_t limit = 64 * 1024;
  SetIniMaxBytes(limit);
  const std::string user = "[ALLGEMEIN]\r\nWin32=0\r\nWidth=9000\r\nOpenSaveDir=/home/a\r\n"
                           "[VISUALIZATION]\r\nFontSize=12\r\n";
  const std::string longFolder = "/home/u/" + std::string(150, 'p');
  const struct {
    const char* name;
    std::string keys;  // besides the user's
    size_t below;      // the file's size below the limit
    std::function<void()> write;
    bool made;
    bool atStart = false;
  } cases[] = {
      {"the options", "", 100, [] { Optionen_Ini_Save(); }, false},
      {"the window at exit", "", 100,
       [] {
         WindowLayoutValues v;
         SizeRestore_Read(v, 15, 15, kScreen, nullptr);
         SizeSave_Write(v);
       },
       false},
      {"the project folder", "", 100,
       [&] {
         gOpenSaveDir = longFolder;
         Save_OpenDir();
       },
       false},
      {"the repairs at start", "Col Publics=-1\r\n", 0,
       [] {
         Optionen_Ini_Load();
         ReportSettingsFile();
       },
       false, true},
      {"a save that keeps the size", "", 0,
       [] {
         gOpenSaveDir = "/home/b";
         Save_OpenDir();
       },
       true},
  };
  for (const auto& c : cases) {
    const std::string head = user + c.keys + "[Notes]\r\n; ";
    const std::string text = head + std::string(limit - c.below - head.size() - 2, 'x') + "\r\n";
    ASSERT_EQ(text.size(), limit - c.below);
    Write(text);
    ResetSettingsGlobals();
    gText = clsText();
    Optionen_Ini_Load();
    out_.events.clear();

    c.write();
    if (!c.atStart) c.write();  // said once a run
    const std::string after = Content();
    EXPECT_LE(after.size(), limit) << c.name;
    if (c.made) {
      EXPECT_NE(after, text) << c.name;
      EXPECT_TRUE(out_.events.empty()) << c.name << ": " << out_.events.front();
    } else {
      EXPECT_TRUE(after == text) << c.name << ": the file was changed";
      ASSERT_EQ(out_.events.size(), 1u) << c.name;
      EXPECT_NE(out_.events[0].find("would grow beyond 16 MB"), std::string::npos) << c.name << ": " << out_.events[0];
      EXPECT_EQ(out_.events[0].substr(out_.events[0].size() - gIniFile.size()), gIniFile) << c.name;
    }

    // The next start.
    ResetSettingsGlobals();
    gText = clsText();
    Optionen_Ini_Load();
    WindowLayoutValues v;
    SizeRestore_Read(v, 15, 15, kScreen, nullptr);
    EXPECT_EQ(gWin32, 0) << c.name;
    EXPECT_EQ(gFontSize, 12.0f) << c.name;
    EXPECT_EQ(v.Width, 9000) << c.name;
    EXPECT_EQ(gOpenSaveDir, c.made ? "/home/b" : "/home/a") << c.name;
  }
  EXPECT_TRUE(out_.errors.empty());
}

// A file that cannot be used gives every default and is said once, naming
// the file and what is wrong with it; it is never written over, and the
// writers say nothing more. Binary data: a NUL byte, which no Windows-1252
// text holds. UTF-16: its byte-order mark, or the NUL bytes of its first
// characters; UTF-16 further on is a NUL byte like any other.
TEST_F(SettingsFile, AFileThatCannotBeUsedIsSaidAndLeftAsItIs) {
  namespace fs = std::filesystem;
  const std::string ini = "[VISUALIZATION]\r\nFontSize=12\r\n";
  std::string utf16;
  for (char ch : ini) utf16 += std::string{ch, '\0'};
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* why;
  } cases[] = {
      {"binary data", [&](const fs::path& p) { WriteAll(p, ini + "\x01\0\x02"s); }, "binary data (NUL bytes)"},
      {"UTF-16 LE", [&](const fs::path& p) { WriteAll(p, "\xFF\xFE" + utf16); }, "UTF-16"},
      {"UTF-16 BE", [&](const fs::path& p) { WriteAll(p, "\xFE\xFF\0" + utf16.substr(0, utf16.size() - 1)); }, "UTF-16"},
      {"UTF-16 without a byte-order mark", [&](const fs::path& p) { WriteAll(p, utf16); }, "UTF-16"},
      {"UTF-16 in a comment", [&](const fs::path& p) { WriteAll(p, ini + "; " + utf16 + "\r\n"); },
       "binary data (NUL bytes)"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder, not a file"},
      {"a loop of links",
       [](const fs::path& p) {
         fs::create_symlink(p.filename().string() + ".2", p);
         fs::create_symlink(p.filename(), p.string() + ".2");
       },
       "symbolic links lead round in a loop"},
  };
  for (const auto& c : cases) {
    const fs::path path = fs::path(dir_.path().toStdString()) / c.name / "Zorvane.ini";
    fs::create_directories(path.parent_path());
    c.make(path);
    const std::string bytes = ReadBytes(path);
    gIniFile = path.string();
    ResetSettingsGlobals();
    out_.events.clear();

    Optionen_Ini_Load();
    WindowLayoutValues v;
    SizeRestore_Read(v, 15, 15, kScreen, nullptr);
    EXPECT_EQ(gFontSize, 10.0f) << c.name;
    EXPECT_EQ(v.Width, 800 * 15) << c.name;
    ReportSettingsFile();
    ASSERT_EQ(out_.events.size(), 1u) << c.name;
    const std::string& said = out_.events[0];
    EXPECT_EQ(said.rfind("message The settings file cannot be used", 0), 0u) << said;
    EXPECT_NE(said.find("\r\n" + gIniFile + "\r\n\r\n"), std::string::npos) << said;
    // What is wrong stands after the file's name (which names the case).
    EXPECT_NE(said.find(c.why, said.find(gIniFile) + gIniFile.size()), std::string::npos) << said;

    gFontSize = 14;
    Optionen_Ini_Save();
    SizeSave_Write(v);
    gOpenSaveDir = "/home/u";
    Save_OpenDir();
    EXPECT_EQ(out_.events.size(), 1u) << c.name << ": said again";
    EXPECT_TRUE(ReadBytes(path) == bytes) << c.name << ": written over";
    std::error_code ec;
    EXPECT_EQ(fs::is_directory(path, ec), std::string(c.name) == "a folder") << c.name;
    if (std::string(c.name) == "a folder") EXPECT_TRUE(fs::is_empty(path));
    if (std::string(c.name) == "a loop of links") EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
  }
  EXPECT_TRUE(out_.errors.empty());
}

// A file the user may not read. The suite may run as root, who reads every
// file whatever its mode: then the file system's user of this thread is
// changed to nobody while the file is read (setfsuid), so that its mode
// counts; where that is not allowed, the test is skipped.
TEST_F(SettingsFile, AFileTheUserMayNotReadIsSaidAndLeftAsItIs) {
  namespace fs = std::filesystem;
  Write("[VISUALIZATION]\r\nFontSize=12\r\n");
  fs::permissions(dir_.path().toStdString(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                 fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(gIniFile, fs::perms::none);
  struct AsNobody {
    bool root = ::geteuid() == 0, ok = true;
    AsNobody() {
      if (!root) return;
      ::setfsuid(65534);
      ok = ::setfsuid(static_cast<uid_t>(-1)) == 65534;
    }
    ~AsNobody() {
      if (root) ::setfsuid(0);
    }
  };
  {
    AsNobody nobody;
    if (!nobody.ok) GTEST_SKIP() << "running as root and the file system's user cannot be changed";
    Optionen_Ini_Load();
    ReportSettingsFile();
    Optionen_Ini_Save();
    gOpenSaveDir = "/home/u";
    Save_OpenDir();
  }
  fs::permissions(gIniFile, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(gFontSize, 10.0f);
  ASSERT_EQ(out_.events.size(), 1u);
  EXPECT_NE(out_.events[0].find("\r\n" + gIniFile + "\r\n\r\nYou may not read it"), std::string::npos)
      << out_.events[0];
  EXPECT_EQ(Content(), "[VISUALIZATION]\r\nFontSize=12\r\n");
  EXPECT_TRUE(out_.errors.empty());
}

// A file of lone CRs (as an old Mac editor writes them) is read line by
// line, as every other file of the program is, and keeps its line ends.
TEST_F(SettingsFile, AFileOfLoneCarriageReturnsIsReadLineByLine) {
  Write("; mine\r[ALLGEMEIN]\rWin32=0\r[VISUALIZATION]\rFontSize=12\rFontName=Lucida Console\r");
  Optionen_Ini_Load();
  EXPECT_EQ(gWin32, 0);
  EXPECT_EQ(gFontSize, 12.0f);
  EXPECT_EQ(gFontName, "Lucida Console");
  gFontSize = 14;
  Optionen_Ini_Save();
  const std::string text = Content();
  EXPECT_EQ(text.rfind("; mine\r[ALLGEMEIN]\rWin32=0\rLoadLibs=1\r", 0), 0u) << text;
  EXPECT_NE(text.find("\r[VISUALIZATION]\rFontSize=14\rFontName=Lucida Console\rFontBold=0\r"), std::string::npos)
      << text;
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  EXPECT_EQ(text.find("\rFontSize=", text.find("\rFontSize=") + 1), std::string::npos) << text;
}

// Reading and writing look at each line of the file once per load, not once
// per key: the start-up's reads and every save of a file of 100,000 lines
// of another tool look at about five times 100,000 lines in all (one key
// per scan of the file would be forty-odd times as many).
TEST_F(SettingsFile, EachLoadLooksAtEachLineOnce) {
  const long lines = 100000;
  std::string notes = "; notes of another tool\r\n";
  for (long i = 0; i < lines; ++i) notes += "Note" + std::to_string(i) + "=x\r\n";
  Write(notes + "[ALLGEMEIN]\r\nWin32=0\r\n[VISUALIZATION]\r\nFontSize=12\r\n");
  const unsigned long long before = IniLinesLookedAt();
  Optionen_Ini_Load();
  WindowLayoutValues v;
  SizeRestore_Read(v, 15, 15, kScreen, nullptr);
  Optionen_Ini_Save();
  SizeSave_Write(v);
  gOpenSaveDir = "/home/u";
  Save_OpenDir();
  const unsigned long long looked = IniLinesLookedAt() - before;
  EXPECT_LE(looked, 5u * (lines + 10) + 500) << looked;
  EXPECT_EQ(gWin32, 0);
  EXPECT_EQ(gFontSize, 12.0f);
  EXPECT_EQ(Content().substr(0, notes.size()), notes);
}

// ---------------------------------------------------------------------------
// Writing the options

TEST_F(SettingsFile, SaveKeepsForeignLinesAndLoadsBack) {
  Write(ReadBytes(ZV_FIXTURES "/settings/hand_edited.ini"));
  Optionen_Ini_Load();
  EXPECT_EQ(gOpenSaveDir, "/home/user/vb projects");
  EXPECT_EQ(gFontSize, 9.5f);
  EXPECT_EQ(gFontName, "Lucida Console");
  EXPECT_EQ(gColPublics, 16711680);

  gWin32 = 0;
  gFontSize = 11.25f;
  gFontName = "  DejaVu Sans Mono ";
  gTreeFontBold = true;
  gColString = 0x123456;
  gText.Language(" german ");
  Optionen_Ini_Save();

  const std::string text = Content();
  for (const char* kept : {"; Zorvane settings, edited by hand\r\n", "[allgemein]\r\n",
                           "OpenSaveDir = /home/user/vb projects  \r\n", "Unknown Key=keep me\r\n",
                           "[Other Tool]\r\nWin32=99\r\nFontSize=3\r\n\r\n; colours and fonts\r\n"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept;
  EXPECT_NE(text.find("Win32=0\r\nUnknown Key=keep me\r\nLoadLibs=1\r\nProcVarsInTreeView=1\r\n"
                      "Language=german\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("FontSize=11.25\r\nFontName=DejaVu Sans Mono\r\nCol Publics=16711680\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("TreeFontBold=1\r\n"), std::string::npos);
  EXPECT_NE(text.find("Col String=1193046\r\n"), std::string::npos);

  ResetSettingsGlobals();
  gText = clsText();
  Optionen_Ini_Load();
  EXPECT_EQ(gWin32, 0);
  EXPECT_EQ(gFontSize, 11.25f);
  EXPECT_EQ(gFontName, "DejaVu Sans Mono");
  EXPECT_TRUE(gTreeFontBold);
  EXPECT_EQ(gColString, 0x123456);
  EXPECT_EQ(gText.Language(), "german");
  EXPECT_TRUE(out_.errors.empty());
}

TEST_F(SettingsFile, SaveWritesWin32AndLoadReadsItAsWin32) {
  Optionen_Ini_Load();
  gWin32 = 0;
  Optionen_Ini_Save();
  const std::string text = Content();
  EXPECT_EQ(text.rfind("[ALLGEMEIN]\r\nwin32=0\r\nLoadLibs=1\r\n", 0), 0u) << text;
  gWin32 = 5;
  Optionen_Ini_Load();
  EXPECT_EQ(gWin32, 0);
  EXPECT_EQ(text.find("OpenSaveDir"), std::string::npos) << "not written by the options";
}

TEST_F(SettingsFile, SaveOpenDirTrimsAndTouchesNothingElse) {
  Write("[ALLGEMEIN]\r\nWin32=1\r\n");
  gOpenSaveDir = "  /home/u/projects/  ";
  Save_OpenDir();
  EXPECT_EQ(Content(), "[ALLGEMEIN]\r\nWin32=1\r\nOpenSaveDir=/home/u/projects/\r\n");
}

TEST_F(SettingsFile, SavingIntoAMissingFolderIsNotReported) {
  gIniFile = dir_.filePath("missing/Zorvane.ini").toStdString();
  Optionen_Ini_Load();
  Optionen_Ini_Save();
  Save_OpenDir();
  SizeSave_Write(WindowLayoutValues{});
  EXPECT_TRUE(out_.errors.empty());
}

// ---------------------------------------------------------------------------
// The main window's keys

TEST_F(SettingsFile, WindowKeysWithoutAFile) {
  WindowLayoutValues v;
  float askedWithHeight = -1;
  SizeRestore_Read(v, 15, 12, kScreen, [&](const WindowLayoutValues& now) {
    askedWithHeight = now.Height;
    return 6000.0f;
  });
  EXPECT_EQ(v.Left, 0);
  EXPECT_EQ(v.Top, 0);
  EXPECT_EQ(v.Width, 800 * 15);
  EXPECT_EQ(v.Height, 600 * 12);
  EXPECT_EQ(askedWithHeight, 600 * 12) << "the inner height is asked after the size is known";
  EXPECT_FALSE(v.Maximized);
  EXPECT_EQ(v.SplitX_Content, 200 * 15);
  EXPECT_EQ(v.SplitY_Content, 333 * 12);
  EXPECT_EQ(v.SplitX_Calls, 173 * 15);
  EXPECT_EQ(v.SplitY_Calls, 4000);
  EXPECT_FALSE(v.SplitX_Content_Hide || v.SplitY_Content_Hide || v.SplitX_Calls_Hide ||
               v.SplitY_Calls_Hide);
  EXPECT_TRUE(out_.errors.empty());
}

TEST_F(SettingsFile, WindowKeyRules) {
  const struct {
    const char* line;
    std::function<bool(const WindowLayoutValues&)> check;
  } cases[] = {
      {"SplitX_Content=0", [](auto& v) { return v.SplitX_Content == 3000; }},
      {"SplitX_Content=0.0", [](auto& v) { return v.SplitX_Content == 15; }},  // one pixel
      {"SplitX_Content=", [](auto& v) { return v.SplitX_Content == 15; }},
      {"SplitX_Content=2500,5", [](auto& v) { return v.SplitX_Content == 2500.5f; }},
      {"SplitY_Content=0", [](auto& v) { return v.SplitY_Content == 333 * 15; }},
      {"SplitX_Calls=0,5", [](auto& v) { return v.SplitX_Calls == 173 * 15; }},
      {"SplitX_Calls=-5", [](auto& v) { return v.SplitX_Calls == 173 * 15; }},
      {"SplitX_Calls=2500,5", [](auto& v) { return v.SplitX_Calls == 2500.5f; }},
      {"SplitY_Calls=0,9", [](auto& v) { return v.SplitY_Calls == 2000; }},
      {"SplitY_Calls=4321", [](auto& v) { return v.SplitY_Calls == 4321; }},
      {"Width=0", [](auto& v) { return v.Width == 12000; }},
      {"Width=0,4", [](auto& v) { return v.Width == 12000; }},
      {"Width=9000,5", [](auto& v) { return v.Width == 9000; }},
      {"Width=9001,5", [](auto& v) { return v.Width == 9002; }},
      {"Height=0", [](auto& v) { return v.Height == 9000; }},
      {"Height=7000", [](auto& v) { return v.Height == 7000; }},
      {"Left=12,5", [](auto& v) { return v.Left == 12.5f; }},
      {"Top=300", [](auto& v) { return v.Top == 300; }},
      {"MaxSize=1", [](auto& v) { return v.Maximized; }},
      {"MaxSize=2", [](auto& v) { return !v.Maximized; }},
      {"MaxSize=1.0", [](auto& v) { return v.Maximized; }},
      {"SplitY_Content_Hide=1", [](auto& v) { return v.SplitY_Content_Hide; }},
      {"SplitY_Content_Hide=0,6", [](auto& v) { return v.SplitY_Content_Hide; }},
      {"SplitY_Content_Hide=0,5", [](auto& v) { return !v.SplitY_Content_Hide; }},
      {"SplitX_Calls_Hide=-1", [](auto& v) { return v.SplitX_Calls_Hide; }},
      {"SplitY_Calls_Hide=abc", [](auto& v) { return !v.SplitY_Calls_Hide; }},
      {"SplitX_Content_Hide=1", [](auto& v) { return !v.SplitX_Content_Hide; }},  // never read
  };
  for (const auto& c : cases) {
    Write(std::string("[ALLGEMEIN]\r\n") + c.line + "\r\n");
    WindowLayoutValues v;
    SizeRestore_Read(v, 15, 15, kScreen, [](const WindowLayoutValues&) { return 3000.0f; });
    EXPECT_TRUE(c.check(v)) << c.line;
  }
  EXPECT_TRUE(out_.errors.empty());
}

// The window and its splitters stay on the screen: a size between the
// smallest usable one and the screen's, a place within the screen, splitters
// between one pixel (a split of 0 would be written as "0", which reads as
// the default) and the screen's width or height. The screen may have
// changed since the file was written: nothing is said. A value beyond the
// range of its type gives the key's default and is said by
// ReportSettingsFile.
TEST_F(SettingsFile, WindowKeysOnTheScreen) {
  const float W = kScreen.Width, H = kScreen.Height;
  const struct {
    const char* lines;
    std::function<bool(const WindowLayoutValues&)> check;
    const char* noted;  // the key said to be damaged, or nullptr
  } cases[] = {
      {"Height=2147483647", [=](auto& v) { return v.Height == H && v.Top == 0; }, nullptr},
      {"Width=1e12", [](auto& v) { return v.Width == 800 * 15; }, "Width"},
      {"Width=100", [](auto& v) { return v.Width == 320 * 15; }, nullptr},
      {"Height=-500", [](auto& v) { return v.Height == 240 * 15; }, nullptr},
      {"Left=-300", [](auto& v) { return v.Left == 0; }, nullptr},
      {"Left=1e30\r\nWidth=9000", [=](auto& v) { return v.Left == W - 9000; }, nullptr},
      {"Top=28000\r\nHeight=9000", [=](auto& v) { return v.Top == H - 9000; }, nullptr},
      {"Top=1e39", [](auto& v) { return v.Top == 0; }, "Top"},
      {"SplitX_Content=1e38", [=](auto& v) { return v.SplitX_Content == W; }, nullptr},
      {"SplitX_Content=1e39", [](auto& v) { return v.SplitX_Content == 200 * 15; }, "SplitX_Content"},
      {"SplitY_Content=-20", [](auto& v) { return v.SplitY_Content == 15; }, nullptr},
      {"SplitY_Content=0.0", [](auto& v) { return v.SplitY_Content == 15; }, nullptr},
      {"SplitY_Content=1e30", [=](auto& v) { return v.SplitY_Content == H; }, nullptr},
      {"SplitX_Calls=1e400", [](auto& v) { return v.SplitX_Calls == 173 * 15; }, "SplitX_Calls"},
      {"SplitY_Calls=1e38", [=](auto& v) { return v.SplitY_Calls == H; }, nullptr},
      {"SplitY_Calls=1e39", [](auto& v) { return v.SplitY_Calls == 2000; }, "SplitY_Calls"},
      {"SplitY_Content_Hide=1e12", [](auto& v) { return !v.SplitY_Content_Hide; }, "SplitY_Content_Hide"},
      {"MaxSize=1e400", [](auto& v) { return !v.Maximized; }, "MaxSize"},
  };
  for (const auto& c : cases) {
    Write(std::string("[ALLGEMEIN]\r\n") + c.lines + "\r\n");
    WindowLayoutValues v;
    SizeRestore_Read(v, 15, 15, kScreen, [](const WindowLayoutValues&) { return 3000.0f; });
    EXPECT_TRUE(c.check(v)) << c.lines;
    ExpectSaid(c.noted, c.lines);
  }
  // A desktop whose left screen lies left of the main one.
  Write("[ALLGEMEIN]\r\nLeft=-20000\r\nWidth=9000\r\n");
  WindowLayoutValues v;
  SizeRestore_Read(v, 15, 15, ScreenArea{-1280 * 15, 0, 3200 * 15, 1080 * 15}, nullptr);
  EXPECT_EQ(v.Left, -19200);
  EXPECT_TRUE(out_.errors.empty());
}

TEST_F(SettingsFile, SizeSaveWritesAndRestoresTheLayout) {
  WindowLayoutValues v;
  v.Left = 150;
  v.Top = 75.5f;
  v.Width = 9000;
  v.Height = 7000;
  v.SplitX_Content_Hide = true;
  v.SplitY_Content_Hide = true;
  v.SplitX_Content = 2500.5f;
  v.SplitY_Content = 4000;
  v.SplitX_Calls_Hide = false;
  v.SplitY_Calls_Hide = true;
  v.SplitX_Calls = 2595;
  v.SplitY_Calls = 3000.25f;
  SizeSave_Write(v);
  EXPECT_EQ(Content(),
            "[ALLGEMEIN]\r\nMaxSize=0\r\nTop=75.5\r\nLeft=150\r\nHeight=7000\r\nWidth=9000\r\n"
            "SplitX_Content_Hide=1\r\nSplitY_Content_Hide=1\r\nSplitX_Content=2500.5\r\n"
            "SplitY_Content=4000\r\nSplitX_Calls_Hide=0\r\nSplitY_Calls_Hide=1\r\n"
            "SplitX_Calls=2595\r\nSplitY_Calls=3000.25\r\n");

  WindowLayoutValues r;
  SizeRestore_Read(r, 15, 15, kScreen, nullptr);
  EXPECT_EQ(r.Left, 150);
  EXPECT_EQ(r.Top, 75.5f);
  EXPECT_EQ(r.Width, 9000);
  EXPECT_EQ(r.Height, 7000);
  EXPECT_FALSE(r.SplitX_Content_Hide) << "written, never read";
  EXPECT_TRUE(r.SplitY_Content_Hide);
  EXPECT_EQ(r.SplitX_Content, 2500.5f);
  EXPECT_EQ(r.SplitY_Content, 4000);
  EXPECT_TRUE(r.SplitY_Calls_Hide);
  EXPECT_EQ(r.SplitX_Calls, 2595);
  EXPECT_EQ(r.SplitY_Calls, 3000.25f);
}

TEST_F(SettingsFile, SavingMaximisedKeepsTheLastNormalRectangle) {
  Write("[ALLGEMEIN]\r\nTop=10\r\nLeft=20\r\nHeight=6000\r\nWidth=8000\r\n");
  WindowLayoutValues v;
  v.Maximized = true;
  v.Left = v.Top = -60;
  v.Width = v.Height = 30000;
  SizeSave_Write(v);
  const std::string text = Content();
  EXPECT_EQ(text.rfind("[ALLGEMEIN]\r\nTop=10\r\nLeft=20\r\nHeight=6000\r\nWidth=8000\r\nMaxSize=1\r\n",
                       0),
            0u)
      << text;
  WindowLayoutValues r;
  SizeRestore_Read(r, 15, 15, kScreen, nullptr);
  EXPECT_TRUE(r.Maximized);
  EXPECT_EQ(r.Left, 20);
  EXPECT_EQ(r.Width, 8000);
}

}  // namespace
