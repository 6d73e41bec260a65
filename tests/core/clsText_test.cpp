#include "core/clsText.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/globals.h"
#include "support/fakes.h"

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

TEST_F(LanguageFolder, NewTableAnswersEmpty) {
  clsText t;
  EXPECT_EQ(t.TextNr(0), "");
  EXPECT_EQ(t.TextNr(1), "");
  EXPECT_EQ(t.TextNr(5000), "");
  EXPECT_EQ(t.Count(), 0);
}

TEST_F(LanguageFolder, LineNumberIsTextNumber) {
  clsText t = Loaded("long");
  EXPECT_EQ(t.Count(), 120);
  EXPECT_EQ(t.TextNr(0), "");
  EXPECT_EQ(t.TextNr(1), "long 1");
  EXPECT_EQ(t.TextNr(7), "");  // an empty line is an empty text
  EXPECT_EQ(t.TextNr(8), "long 8");
  EXPECT_EQ(t.TextNr(120), "long 120");
  EXPECT_EQ(t.TextNr(121), "");
  EXPECT_TRUE(rec_.errors.empty());
}

TEST_F(LanguageFolder, ShorterFileCutsTheTable) {
  clsText t = Loaded("long");
  t.Language("short");
  t.SetLanguage();
  EXPECT_EQ(t.Count(), 100);
  EXPECT_EQ(t.TextNr(7), "short 7");
  EXPECT_EQ(t.TextNr(100), "short 100");
  EXPECT_EQ(t.TextNr(101), "");  // nothing of the longer file survives
  EXPECT_EQ(t.TextNr(120), "");
}

TEST_F(LanguageFolder, MissingOrEmptyFileKeepsTheTable) {
  clsText t = Loaded("short");
  for (const char* language : {"klingon", "empty"}) {
    t.Language(language);
    t.SetLanguage();
    EXPECT_EQ(t.Language(), language);
    EXPECT_EQ(t.Count(), 100) << language;
    EXPECT_EQ(t.TextNr(100), "short 100") << language;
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

TEST(LanguageTexts, ProgramFolderComesFromTheApplication) {
  std::string saved = gAppPath;
  gAppPath = "/nonexistent-folder-of-zorvane";
  clsText t;
  t.SetLanguage();
  EXPECT_EQ(t.Count(), 0);
  gAppPath = saved;
}

}  // namespace
