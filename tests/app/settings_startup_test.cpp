// A settings file the program cannot use, met by a real start: the windows
// and dialogs the program installs, the main window shown and closed.
#include <filesystem>
#include <ostream>
#include <string>

#include "core/filewrite.h"
#include "shell_fixture.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

struct UnusableFile {
  const char* name;
  const char* bytes;  // the file's bytes (size below), or nullptr
  size_t size;
  const char* kind;  // otherwise: "folder" or "loop"
  long why;          // the text that says what is wrong
};

void PrintTo(const UnusableFile& f, std::ostream* os) { *os << f.name; }

// Started with a settings file that cannot be used: one message names the
// file and what is wrong, the window comes up with the defaults, and the
// file is as it was once the window has closed (which saves the window's
// keys) and the options and the project folder have been saved.
class ShellUnusableSettings : public Shell, public ::testing::WithParamInterface<UnusableFile> {
 protected:
  void SetUp() override {
    const UnusableFile& c = GetParam();
    path_ = fs::path(app_.path().toStdString()) / "Zorvane.ini";
    if (c.bytes) {
      ASSERT_TRUE(WriteFileReplacing(path_.string(), std::string_view(c.bytes, c.size)));
    } else if (std::string(c.kind) == "folder") {
      fs::create_directory(path_);
    } else {
      fs::create_symlink("Zorvane.ini.2", path_);
      fs::create_symlink("Zorvane.ini", path_.string() + ".2");
    }
    before_ = ReadBytes(path_);
    Shell::SetUp();
  }

  fs::path path_;
  std::string before_;
};

TEST_P(ShellUnusableSettings, SaidOnceAndLeftAsItIs) {
  const UnusableFile& c = GetParam();
  ASSERT_EQ(gIniFile, path_.string());
  const QStringList said = dlg.Texts(dialogs::ScriptedDialogs::Kind::Message);
  ASSERT_EQ(said.size(), 1) << said.join("\n").toStdString();
  EXPECT_EQ(said[0], T(380) + "\r\n" + QString::fromStdString(gIniFile) + "\r\n\r\n" + T(c.why));
  EXPECT_FALSE(T(380).isEmpty());
  EXPECT_EQ(gFontSize, 10.0f);
  EXPECT_TRUE(out.errors.empty());

  gFontSize = 14;
  Optionen_Ini_Save();
  gOpenSaveDir = "/home/u";
  Save_OpenDir();
  ASSERT_TRUE(w->close());
  EXPECT_EQ(dlg.Texts(dialogs::ScriptedDialogs::Kind::Message).size(), 1) << "said again";
  EXPECT_TRUE(ReadBytes(path_) == before_) << "written over";
  if (c.bytes) EXPECT_EQ(fs::file_size(path_), c.size);
  if (!c.bytes && std::string(c.kind) == "folder") EXPECT_TRUE(fs::is_directory(path_) && fs::is_empty(path_));
  if (!c.bytes && std::string(c.kind) == "loop") EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path_)));
}

constexpr char kBinary[] = "[VISUALIZATION]\r\nFontSize=12\r\n\0\x01\x02";
constexpr char kUtf16[] = "\xFF\xFE[\0V\0]\0\r\0\n\0F\0=\0\x31\0\r\0\n\0";

INSTANTIATE_TEST_SUITE_P(
    Files, ShellUnusableSettings,
    ::testing::Values(UnusableFile{"BinaryData", kBinary, sizeof kBinary - 1, nullptr, 386},
                      UnusableFile{"Utf16", kUtf16, sizeof kUtf16 - 1, nullptr, 385},
                      UnusableFile{"AFolder", nullptr, 0, "folder", 381},
                      UnusableFile{"ALoopOfLinks", nullptr, 0, "loop", 382}),
    [](const ::testing::TestParamInfo<UnusableFile>& i) { return std::string(i.param.name); });

}  // namespace
