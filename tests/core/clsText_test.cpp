#include "core/clsText.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "core/errors.h"
#include "core/fileread.h"
#include "core/globals.h"
#include "support/fakes.h"
#include "support/files.h"

namespace {

// Points the program folder at the language fixtures for one test.
class LanguageFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gAppPath;
    gAppPath = ZV_FIXTURES "/languages";
  }
  void TearDown() override { gAppPath = saved_; }

  clsText Loaded(const std::string& language) {
    clsText t;
    t.Language(language);
    t.SetLanguage();
    return t;
  }

  RecordingOutside rec_;

 private:
  std::string saved_;
};

// Before any file is loaded, the built-in English texts answer: the
// English file the program was built with, line n text n.
TEST_F(LanguageFolder, NewTableAnswersTheBuiltInEnglishTexts) {
  clsText t;
  EXPECT_EQ(t.TextNr(0), "");
  EXPECT_EQ(t.TextNr(1), "Open project");
  EXPECT_EQ(t.TextNr(2), "&File");
  EXPECT_EQ(t.TextNr(5), "") << "an unused number";
  EXPECT_EQ(t.TextNr(5000), "");
  EXPECT_EQ(t.Count(), 0);
  std::ifstream file(ZV_FIXTURES "/../../Languages/english.txt", std::ios::binary);
  std::string line;
  long n = 0;
  while (std::getline(file, line)) {
    ++n;
    ASSERT_FALSE(line.empty() || line.back() != '\r') << n;
    line.pop_back();
    EXPECT_EQ(clsText::BuiltIn(n), line) << n;
  }
  EXPECT_EQ(clsText::BuiltInCount(), n);
  EXPECT_EQ(clsText::BuiltIn(n + 1), "");
}

TEST_F(LanguageFolder, LineNumberIsTextNumber) {
  clsText t = Loaded("long");
  EXPECT_EQ(t.Count(), 120);
  EXPECT_EQ(t.TextNr(0), "");
  EXPECT_EQ(t.TextNr(1), "long 1");
  EXPECT_EQ(t.TextNr(7), clsText::BuiltIn(7));  // an empty line gives no text: English stands in
  EXPECT_EQ(t.TextNr(8), "long 8");
  EXPECT_EQ(t.TextNr(120), "long 120");
  EXPECT_EQ(t.TextNr(121), clsText::BuiltIn(121));
  EXPECT_TRUE(rec_.errors.empty());
}

TEST_F(LanguageFolder, ShorterFileCutsTheTable) {
  clsText t = Loaded("long");
  t.Language("short");
  t.SetLanguage();
  EXPECT_EQ(t.Count(), 100);
  EXPECT_EQ(t.TextNr(7), "short 7");
  EXPECT_EQ(t.TextNr(100), "short 100");
  EXPECT_EQ(t.TextNr(101), clsText::BuiltIn(101));  // nothing of the longer file survives
  EXPECT_EQ(t.TextNr(120), clsText::BuiltIn(120));
}

TEST_F(LanguageFolder, MissingOrEmptyFileGivesTheEnglishTexts) {
  for (const char* language : {"klingon", "empty"}) {
    rec_.events.clear();
    clsText t = Loaded("short");
    t.Language(language);
    t.SetLanguage();
    EXPECT_EQ(t.Language(), language);
    EXPECT_EQ(t.Count(), 3) << language;
    EXPECT_EQ(t.TextNr(1), "Open") << language;
    EXPECT_EQ(t.TextNr(100), clsText::BuiltIn(100)) << language << ": nothing of the other language stays";
    ASSERT_EQ(rec_.events.size(), 1u) << language;
    EXPECT_NE(rec_.events[0].find(std::string(language) + ".txt"), std::string::npos) << rec_.events[0];
  }
  EXPECT_TRUE(rec_.errors.empty());  // a missing language is no error
}

TEST_F(LanguageFolder, NoLanguageMeansEnglish) {
  clsText t;
  t.SetLanguage();
  EXPECT_EQ(t.Language(), "english");
  EXPECT_EQ(t.Count(), 3);
  EXPECT_EQ(t.TextNr(3), "Gr\xF6\xDF" "e");  // Windows-1252 bytes as they stand
}

TEST_F(LanguageFolder, LanguageNameIgnoresLetterCase) {
  clsText t = Loaded("Short");
  EXPECT_EQ(t.Language(), "Short");
  EXPECT_EQ(t.Count(), 100);
}

TEST_F(LanguageFolder, AnyLineEndAndNoFinalLineEnd) {
  clsText t = Loaded("mixed");
  EXPECT_EQ(t.Count(), 3);
  EXPECT_EQ(t.TextNr(1), "one");
  EXPECT_EQ(t.TextNr(2), "two");
  EXPECT_EQ(t.TextNr(3), "three");
}

TEST_F(LanguageFolder, NegativeNumberIsTheCallersError) {
  clsText t = Loaded("short");
  Trap("frmTest: Texts", [&] { t.TextNr(-1); });
  ASSERT_EQ(rec_.errors.size(), 1u);
  EXPECT_EQ(rec_.errors[0].number, 9);
  EXPECT_EQ(rec_.errors[0].trace, "frmTest: Texts");
}

// A language folder made for each case: english.txt and german.txt as
// given (none when absent).
class MadeLanguages : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = gAppPath;
    dir_ = FreshTempFolder("zv_languages_" + std::to_string(::getpid()) + "_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    gAppPath = dir_.string();
  }
  void TearDown() override {
    gAppPath = saved_;
    std::filesystem::remove_all(dir_);
  }
  void Make(const char* language, const std::optional<std::string>& bytes) {
    const std::filesystem::path folder = dir_ / "Languages";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (std::string(language) + ".txt");
    std::filesystem::remove(file);
    if (bytes) std::ofstream(file, std::ios::binary) << *bytes;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> m;
    for (const std::string& e : rec_.events)
      if (e.rfind("message ", 0) == 0) m.push_back(e.substr(8));
    return m;
  }

  std::filesystem::path dir_;
  RecordingOutside rec_;

 private:
  std::string saved_;
};

const std::string kEnglish = "Open\r\nSave\r\nExit\r\nHelp\r\nAbout\r\n";
const std::string kGerman = "\xD6" "ffnen\r\nSpeichern\r\nBeenden\r\nHilfe\r\n\xDC" "ber\r\n";
const std::string kTooLarge = "too large";  // stands for a file above the size limit
const std::string kBuiltIn = "(built in)";   // stands for the built-in English text

// What a language file lacks comes from the English file, and is said once:
// a file that is missing, empty, cut short or too large. An empty line of a
// file gives no text either. What the English file lacks too, or all of it
// when that file is missing, comes from the built-in English texts.
TEST_F(MadeLanguages, WhatAFileLacksComesFromEnglishAndIsSaidOnce) {
  const struct Case {
    const char* name;
    const char* language;
    std::optional<std::string> english, german;
    std::vector<std::string> texts;  // texts 1 to 6
    std::vector<std::string> said;   // pieces of the one message; none: nothing is said
  } cases[] = {
      {"complete", "german", kEnglish, kGerman,
       {"\xD6" "ffnen", "Speichern", "Beenden", "Hilfe", "\xDC" "ber", kBuiltIn}, {}},
      {"an empty line is filled in", "german", kEnglish, "\xD6" "ffnen\r\n\r\nBeenden\r\nHilfe\r\n\xDC" "ber\r\n",
       {"\xD6" "ffnen", "Save", "Beenden", "Hilfe", "\xDC" "ber", kBuiltIn}, {}},
      {"an empty line of both", "german", "Open\r\n\r\n", "\xD6" "ffnen\r\n\r\nBeenden\r\n",
       {"\xD6" "ffnen", kBuiltIn, "Beenden", kBuiltIn, kBuiltIn, kBuiltIn}, {}},
      {"cut short", "german", kEnglish, "\xD6" "ffnen\r\nSpeichern\r\nBeen",
       {"\xD6" "ffnen", "Speichern", "Been", "Help", "About", kBuiltIn},
       {"incomplete", "german.txt", "shown in English"}},
      {"empty", "german", kEnglish, "", {"Open", "Save", "Exit", "Help", "About", kBuiltIn},
       {"incomplete", "german.txt", "shown in English"}},
      {"missing", "german", kEnglish, std::nullopt, {"Open", "Save", "Exit", "Help", "About", kBuiltIn},
       {"missing", "german.txt", "shown in English"}},
      {"too large", "german", kEnglish, kTooLarge, {"Open", "Save", "Exit", "Help", "About", kBuiltIn},
       {"larger than 16 MB", "german.txt", "shown in English"}},
      {"German and English missing", "german", std::nullopt, std::nullopt,
       {kBuiltIn, kBuiltIn, kBuiltIn, kBuiltIn, kBuiltIn, kBuiltIn}, {"missing", "german.txt", "shown in English"}},
      {"English cut short", "english", "Open\r\nSave\r\n", kGerman, {"Open", "Save", kBuiltIn, kBuiltIn, kBuiltIn, kBuiltIn},
       {"incomplete", "english.txt", "shown in English"}},
      {"English too large", "english", kTooLarge, kGerman, {kBuiltIn, kBuiltIn, kBuiltIn, kBuiltIn, kBuiltIn, kBuiltIn},
       {"larger than 16 MB", "english.txt", "shown in English"}},
      {"no English file", "english", std::nullopt, kGerman, {kBuiltIn, kBuiltIn, kBuiltIn, kBuiltIn, kBuiltIn, kBuiltIn},
       {"missing", "english.txt", "shown in English"}},
      {"longer than the English file", "german", "Open\r\n", kGerman,
       {"\xD6" "ffnen", "Speichern", "Beenden", "Hilfe", "\xDC" "ber", kBuiltIn}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.events.clear();
    for (const auto& [language, bytes] : {std::pair{"english", c.english}, std::pair{"german", c.german}}) {
      Make(language, bytes == kTooLarge ? std::optional<std::string>("") : bytes);
      if (bytes == kTooLarge)
        std::filesystem::resize_file(dir_ / "Languages" / (std::string(language) + ".txt"), kMaxOwnFileBytes + 1);
    }
    clsText t;
    t.Language(c.language);
    t.SetLanguage();
    t.SetLanguage();  // the same file again: nothing more is said
    for (long n = 1; n <= static_cast<long>(c.texts.size()); ++n) {
      const std::string& want = c.texts[static_cast<size_t>(n - 1)];
      EXPECT_EQ(t.TextNr(n), want == kBuiltIn ? clsText::BuiltIn(n) : want) << n;
    }
    const std::vector<std::string> said = Messages();
    if (c.said.empty()) {
      EXPECT_TRUE(said.empty()) << said.front();
    } else {
      ASSERT_EQ(said.size(), 1u);
      for (const std::string& piece : c.said) EXPECT_NE(said[0].find(piece), std::string::npos) << piece << " in " << said[0];
    }
    EXPECT_TRUE(rec_.errors.empty());
  }
}

// A language file that cannot be read is said once, naming it and saying
// why, and the English texts stand in; it is no failure of the program (no
// error window). The user who may not read the file is injected: the suite
// runs as root in CI, whom permissions do not stop.
TEST_F(MadeLanguages, AFileThatCannotBeReadIsNamedWithItsCause) {
  Make("english", kEnglish);
  const std::filesystem::path german = dir_ / "Languages" / "german.txt";
  const struct Case {
    const char* name;
    bool folder;  // german.txt is a folder; else a file the user may not read
    const char* why;
  } cases[] = {{"a folder", true, "it is a folder, not a file"}, {"no permission", false, "permission denied"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.events.clear();
    std::filesystem::remove_all(german);
    if (c.folder) {
      std::filesystem::create_directories(german);
    } else {
      Make("german", kGerman);
      SetFileProblemForTests([&](const std::string& path) {
        return path == german.string() ? FileProblem::Denied : FileProblem::None;
      });
    }
    clsText t;
    t.Language("german");
    t.SetLanguage();
    t.SetLanguage();  // the same file again: nothing more is said
    SetFileProblemForTests(nullptr);
    EXPECT_EQ(t.TextNr(1), "Open");
    EXPECT_EQ(t.TextNr(5), "About");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"The language file cannot be read (" + std::string(c.why) + "):\r\n" +
                                                    german.string() + "\r\n\r\nThe texts it lacks are shown in English."}));
    EXPECT_TRUE(rec_.errors.empty());
  }
}

// The message takes the loaded texts: the language's own, or English.
TEST_F(MadeLanguages, TheMessageIsInTheLanguageLoaded) {
  std::string english, german;
  for (int n = 1; n <= 371; ++n) {
    english += n == 370 ? "EN incomplete:" : n == 371 ? "EN in English." : "e" + std::to_string(n);
    english += "\r\n";
    if (n == 371) break;  // one text short of the English file
    german += n == 370 ? "DE unvollst\xE4ndig:" : "d" + std::to_string(n);
    german += "\r\n";
  }
  Make("english", english);
  Make("german", german);
  clsText t;
  t.Language("german");
  t.SetLanguage();
  EXPECT_EQ(t.TextNr(371), "EN in English.");
  const std::vector<std::string> said = Messages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "DE unvollst\xE4ndig:\r\n" + (dir_ / "Languages" / "german.txt").string() + "\r\n\r\nEN in English.");
}

TEST(LanguageTexts, ProgramFolderComesFromTheApplication) {
  RecordingOutside rec;
  std::string saved = gAppPath;
  gAppPath = "/nonexistent-folder-of-zorvane";
  clsText t;
  t.SetLanguage();
  EXPECT_EQ(t.Count(), 0);
  gAppPath = saved;
}

}  // namespace
