// Opening files for reading: what is wrong with a file that cannot be read
// is told apart and said with the file's name.
#include "core/fileread.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/files.h"
#include "support/wide_text.h"

namespace fs = std::filesystem;

namespace {

class FileProblems : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = FreshTempFolder(std::string("zv_fileread_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::ofstream(dir / "plain.txt", std::ios::binary) << "one\r\ntwo\r\n";
    std::ofstream(dir / "secret.txt", std::ios::binary) << "not for you\r\n";
    fs::create_directories(dir / "folder.txt");
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
    fs::create_symlink(dir / "loopB.txt", dir / "loopA.txt");
    fs::create_symlink(dir / "loopA.txt", dir / "loopB.txt");
    fs::create_symlink(dir / "nowhere.txt", dir / "dangling.txt");
  }
  void TearDown() override {
    SetFileProblemForTests(nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

// Every kind of file that cannot be read is told apart; the message names
// the file and says why, with the classic number. A pipe is never waited on.
// The file the user may not read is met through the injected failure: the
// suite runs as root in CI, whom permissions do not stop (the real chmod
// case follows below and runs where it can).
TEST_F(FileProblems, EachKindOfFileThatCannotBeReadIsNamedWithItsCause) {
  SetFileProblemForTests([this](const std::string& path) {
    return path == (dir / "secret.txt").string() ? FileProblem::Denied : FileProblem::None;
  });
  const struct Case {
    const char* file;
    FileProblem::Kind kind;
    long number;
    const char* why;  // what the message says after the file cannot be read
    FileRead read;    // what ReadFileCapped answers
  } cases[] = {
      {"plain.txt", FileProblem::None, 0, "", FileRead::Read},
      {"gone.txt", FileProblem::Missing, 53, "", FileRead::Missing},
      {"dangling.txt", FileProblem::Missing, 53, "", FileRead::Missing},
      {"secret.txt", FileProblem::Denied, 70, "permission denied", FileRead::Unreadable},
      {"folder.txt", FileProblem::Folder, 75, "it is a folder, not a file", FileRead::Unreadable},
      {"pipe.txt", FileProblem::NotPlainFile, 75, "it is no plain file (a pipe, a device or a socket)",
       FileRead::Unreadable},
      {"loopA.txt", FileProblem::LinkLoop, 75, "its symbolic links lead round in a loop", FileRead::Unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = (dir / c.file).string();
    FileProblem problem;
    const int fd = OpenPlainFile(path, problem);
    if (fd >= 0) ::close(fd);
    EXPECT_EQ(fd >= 0, c.kind == FileProblem::None);
    EXPECT_EQ(problem.kind, c.kind);
    if (c.kind != FileProblem::None) {
      EXPECT_EQ(problem.Number(), c.number);
      const std::string expected = c.kind == FileProblem::Missing
                                       ? "File not found: " + path
                                       : "The file cannot be read (" + std::string(c.why) + "): " + path;
      EXPECT_EQ(problem.Describe(path), expected);
      try {
        ReadWholeFile(path);
        ADD_FAILURE() << "read";
      } catch (const FileError& e) {
        EXPECT_EQ(e.Number(), c.number);
        EXPECT_EQ(e.Description(), expected);
        EXPECT_EQ(e.Problem().kind, c.kind);
      }
    } else {
      EXPECT_EQ(ReadWholeFile(path), "one\r\ntwo\r\n");
    }
    std::string bytes;
    FileProblem why;
    EXPECT_EQ(ReadFileCapped(path, kMaxOwnFileBytes, bytes, &why), c.read);
    EXPECT_EQ(why.kind, c.kind);
  }
}

// Without the injection: a file the user may not read. Root reads it all
// the same, so the case can only be met as another user.
TEST_F(FileProblems, AFileWithoutReadPermission) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions";
  const std::string path = (dir / "secret.txt").string();
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  FileProblem problem;
  EXPECT_EQ(OpenPlainFile(path, problem), -1);
  EXPECT_EQ(problem.kind, FileProblem::Denied);
  EXPECT_EQ(problem.Describe(path), "The file cannot be read (permission denied): " + path);
  ::chmod(path.c_str(), 0600);
}

// UTF-16 text is told from the Windows-1252 text the program reads, and
// from binary data: by its byte-order mark, or by its first characters,
// each with a NUL byte in the same one of its two places. NUL bytes
// further on, even many in the first kilobyte, do not make it UTF-16.
TEST(TextKind, Utf16IsToldByItsMarkOrItsNulBytes) {
  auto utf16 = [](const std::string& text, bool bigEndian) {
    std::string out;
    for (char ch : text) out += bigEndian ? std::string{'\0', ch} : std::string{ch, '\0'};
    return out;
  };
  const std::string module = "Attribute VB_Name = \"Module1\"\r\nPublic Sub Main()\r\nEnd Sub\r\n";
  const std::string form = "VERSION 5.00\r\nBegin VB.Form frmMain\r\nEnd\r\nAttribute VB_Name = \"frmMain\"\r\n";
  std::string longText;
  while (longText.size() < 3000) longText += module;
  const struct {
    const char* name;
    std::string bytes;
    bool utf16;
  } cases[] = {
      {"little-endian mark", "\xFF\xFE" + utf16(module, false), true},
      {"big-endian mark", "\xFE\xFF" + utf16(module, true), true},
      {"a mark alone", "\xFF\xFE", true},
      {"little-endian, no mark", utf16(module, false), true},
      {"big-endian, no mark", utf16(module, true), true},
      {"one character", std::string("A\0", 2), true},
      {"umlauts and U+0100 (a NUL low byte)", utf16("M\xE4rz ", false) + std::string("\0\x01", 2) + utf16(module, false),
       true},
      {"past the first 512 characters", utf16(longText, false), true},
      {"Windows-1252 text", module + "' M\xE4rz\r\n", false},
      {"UTF-8 text with its mark", "\xEF\xBB\xBF" + module, false},
      {"empty", "", false},
      {"one byte", "A", false},
      {"binary data", std::string("MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF\0\0\xB8\0\0\0\0\0\0\0", 24), false},
      {"NUL bytes in both places", std::string(64, '\0'), false},
      {"a stray NUL in text", module + std::string(1, '\0') + module, false},
      // UTF-16 characters in a comment of a Windows-1252 module, in its
      // first kilobyte: its first characters have no NUL byte.
      {"UTF-16 in a comment near the start", ModuleWithUtf16InAComment(), false},
      {"UTF-16 in the second line", "Attribute VB_Name = \"M\"\r\n" + utf16(longText, false), false},
      {"a form, little-endian, no mark", utf16(form, false), true},
      {"a form, big-endian, no mark", utf16(form, true), true},
      {"a comment first, big-endian, no mark", utf16("' Fuzz\r\n" + module, true), true},
  };
  for (const auto& c : cases) EXPECT_EQ(LooksLikeUtf16(c.bytes), c.utf16) << c.name;
}

}  // namespace
