// The benchmark's ctags yardstick, run against small stand-in programs (the
// real universal-ctags is not needed by the tests): the tool is recognised
// by its version text, every file is handed over, and a failing run says
// why instead of giving a time.
#include "../../bench/ctags_compare.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Folder {
  fs::path path = fs::temp_directory_path() / ("zv_bench_ctags_" + std::to_string(::getpid()));
  Folder() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  // An executable shell script named `name` in the folder.
  std::string Script(const std::string& name, const std::string& body) const {
    const fs::path p = path / name;
    std::ofstream(p) << "#!/bin/sh\n" << body;
    chmod(p.c_str(), 0755);
    return p.string();
  }
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(BenchCtags, RecognisesTheToolAndHandsOverEveryFile) {
  Folder dir;
  const std::string copy = (dir.path / "seen.txt").string();
  // Answers --version like universal-ctags; otherwise copies the -L list.
  const std::string good = dir.Script(
      "good", "case \"$1\" in --version) echo 'Universal Ctags 5.9.0';; *) for a; do last=$a; done; cp \"$last\" " +
                  copy + ";; esac\n");
  const std::string other = dir.Script("other", "echo 'Exuberant Ctags 5.8'\n");
  const std::string failing = dir.Script("failing", "case \"$1\" in --version) echo 'Universal Ctags';; *) exit 3;; esac\n");

  EXPECT_EQ(zvbench::CtagsMissing(good), "");
  EXPECT_EQ(zvbench::CtagsMissing(other), zvbench::kCtagsHint);
  EXPECT_EQ(zvbench::CtagsMissing((dir.path / "absent").string()), zvbench::kCtagsHint);

  const std::vector<std::string> files = {"/a/Forms/frmMain.frm", "/a/Modules/mod Blank.bas"};
  const std::string list = (dir.path / "list.txt").string();
  const zvbench::CtagsRun ok = zvbench::RunCtags(files, list, good);
  EXPECT_TRUE(ok.ok) << ok.error;
  EXPECT_GT(ok.ms, 0);
  EXPECT_EQ(ReadAll(copy), "/a/Forms/frmMain.frm\n/a/Modules/mod Blank.bas\n");

  const zvbench::CtagsRun bad = zvbench::RunCtags(files, list, failing);
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("exited with 3"), std::string::npos) << bad.error;
}

}  // namespace
