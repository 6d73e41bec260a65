// Golden files of the lexical pre-pass: which lines are not compiled, the
// tokens by statement and the section starts of small fixture modules.
// Each .golden file was written from the reading rules and checked by hand.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "support/fakes.h"
#include "support/lexdump.h"

namespace {

// Golden fixtures lie under the fixture root itself, not under its modules directory.
std::string Fixture(const std::string& name) { return std::string(ZV_FIXTURES) + "/" + name; }

// The extension is replaced, so "condcomp/chains.bas" is compared with "condcomp/chains.golden"; a
// name without a dot gets ".golden" appended.
std::string GoldenOf(const std::string& file) {
  return ReadBytes(Fixture(file.substr(0, file.rfind('.')) + ".golden"));
}

// Conditional compilation alone: the flags up to the not-compiled marks.
std::string NotCompiledDump(const std::string& file) {
  auto m = lexdump::ReadModule(Fixture(file));
  // Without Modul_Aufbau_Lesen the flag array is sized and filled here, one entry per 1-based
  // position plus index 0. Comments and strings are flagged before conditional compilation runs.
  m->CharFlag.assign(m->ModulText.size() + 1, CharFlags{});
  m->Comments_Initialisieren();
  m->Strings_Initialisieren();
  m->CondCompile_Initialisieren();
  return lexdump::NotCompiledLines(*m);
}

std::string TokenDump(const std::string& file) {
  auto m = lexdump::ReadModule(Fixture(file));
  // Modul_Aufbau_Lesen runs the whole pre-pass on the text, including tokens and section starts.
  m->Modul_Aufbau_Lesen();
  return lexdump::Tokens(*m);
}

std::string SectionDump(const std::string& file) {
  auto m = lexdump::ReadModule(Fixture(file));
  m->Modul_Aufbau_Lesen();
  return lexdump::Sections(*m);
}

class GoldenTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Resetting before and after each test means no project constant left in gCondConsts changes
  // another test's dump.
  void SetUp() override { ResetCondConsts(); }
  void TearDown() override { ResetCondConsts(); }
};

class CondCompileGolden : public GoldenTest {};
class TokenGolden : public GoldenTest {};
class SectionGolden : public GoldenTest {};

TEST_P(CondCompileGolden, NotCompiledLines) {
  RecordingOutside rec;
  std::string file = GetParam();
  std::string actual = NotCompiledDump(file);
  EXPECT_EQ(actual, GoldenOf(file)) << "actual dump of " << file << ":\n" << actual;
  // The streamed message is only evaluated when the check fails, so front() is only called on a
  // non-empty list.
  EXPECT_TRUE(rec.errors.empty()) << rec.errors.front().message;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CondCompileGolden,
                         ::testing::Values("condcomp/chains.bas", "condcomp/nested.bas",
                                           "condcomp/unclosed.bas", "condcomp/orphans.bas"));

TEST(CondCompileGoldenProject, ProjectConstantOverridesModuleConstant) {
  ResetCondConsts();
  // The project constant "mode" is set to 2 before the module is read, and its golden file expects
  // this value to decide over the module's own #Const.
  gCondConsts.push_back({"mode", "2"});
  RecordingOutside rec;
  std::string actual = NotCompiledDump("condcomp/projectconsts.bas");
  // The table is reset before the checks, so it is empty again whatever they find.
  ResetCondConsts();
  EXPECT_EQ(actual, GoldenOf("condcomp/projectconsts.bas")) << actual;
  EXPECT_TRUE(rec.errors.empty());
}

TEST_P(TokenGolden, TokensByStatement) {
  RecordingOutside rec;
  std::string file = GetParam();
  std::string actual = TokenDump(file);
  EXPECT_EQ(actual, GoldenOf(file)) << "actual dump of " << file << ":\n" << actual;
  EXPECT_TRUE(rec.errors.empty()) << rec.errors.front().message;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TokenGolden,
                         ::testing::Values("tokens/table.bas", "tokens/condlines.bas", "tokens/runs.bas"));

TEST_P(SectionGolden, SectionStarts) {
  RecordingOutside rec;
  std::string file = GetParam();
  std::string actual = SectionDump(file);
  EXPECT_EQ(actual, GoldenOf(file)) << "actual dump of " << file << ":\n" << actual;
  EXPECT_TRUE(rec.errors.empty()) << rec.errors.front().message;
}

// The section fixtures cover standard modules, a class and two forms, one of them with a header
// only.
INSTANTIATE_TEST_SUITE_P(Fixtures, SectionGolden,
                         ::testing::Values("sections/noproc.bas", "sections/procs.bas",
                                           "sections/endsub.bas", "sections/static.bas",
                                           "sections/klasse.cls", "sections/form1.frm",
                                           "sections/headeronly.frm",
                                           "sections/optionexplicit.bas"));

}  // namespace
