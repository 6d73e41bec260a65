// Replacing a file whole through a temporary file and a rename: the
// settings file, the graph files and bitmaps (WriteFileReplacing) and the
// text reports (DiskReports) share the way.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/filewrite.h"
#include "core/report_file.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

// The process id and the test name make each folder distinct, so concurrent runs and separate
// tests never share files.
fs::path TestFolder() {
  return FreshTempFolder("zv_filewrite_" + std::to_string(::getpid()) + "_" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

void Put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Keeps the permission bits plus setuid, setgid and sticky; gives 0 when stat fails, so a missing
// file never matches an expected mode.
mode_t Mode(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// umask can only be read by setting it, so this sets 022 for a moment and puts the old mask
// straight back.
mode_t Umask() {
  const mode_t m = ::umask(022);
  ::umask(m);
  return m;
}

// The two writers, each replacing `path` with `bytes`; false when refused.
struct Writer {
  const char* name;
  std::function<bool(const std::string& path, const std::string& bytes)> write;
};
// Every case below runs once through each writer, so both ways of replacing a file must pass the
// same checks.
const Writer kWriters[] = {
    {"WriteFileReplacing", [](const std::string& p, const std::string& b) { return WriteFileReplacing(p, b); }},
    {"report file",
     [](const std::string& p, const std::string& b) {
       std::string why;
       std::unique_ptr<outside::ReportOut> out = DiskReports().Create(p, why);
       // The && chain stops at the first failure: a null report from Create, a failed Write or a
       // failed Commit each give false.
       return out && out->Write(b, why) && out->Commit(why);
     }},
};

TEST(FileWrite, ReplacesWholeOrLeavesTheOldFile) {
  const fs::path dir = TestFolder();
  const std::string file = (dir / "a.txt").string();
  EXPECT_TRUE(WriteFileReplacing(file, "first"));
  EXPECT_EQ(ReadBytes(file), "first");
  EXPECT_TRUE(WriteFileReplacing(file, std::string("sec\0nd", 6)));
  EXPECT_EQ(ReadBytes(file), std::string("sec\0nd", 6));
  // An empty write still replaces the file, leaving it with zero bytes.
  EXPECT_TRUE(WriteFileReplacing(file, ""));
  EXPECT_EQ(ReadBytes(file), "");
  // A folder of that name and a missing folder: refused, nothing left over.
  fs::create_directories(dir / "b.txt");
  EXPECT_FALSE(WriteFileReplacing((dir / "b.txt").string(), "x"));
  EXPECT_TRUE(fs::is_directory(dir / "b.txt"));
  EXPECT_FALSE(WriteFileReplacing((dir / "none" / "c.txt").string(), "x"));
  // The refused writes must leave no ".tmp" file behind in the folder.
  std::size_t entries = 0;
  for (const auto& e : fs::directory_iterator(dir)) entries += e.path().extension() == ".tmp";
  EXPECT_EQ(entries, 0u);
  fs::remove_all(dir);
}

// What is beside and behind the file stays the user's: a file of the
// temporary file's obvious name, the link the file is reached through (the
// file it leads to takes the bytes), the file's permission bits.
TEST(FileWrite, TheUsersFilesLinksAndModesStay) {
  // Each case builds its own files in a fresh folder and checks them after "new" was written to
  // the returned path.
  const struct Case {
    const char* name;
    // Sets the scene in dir; returns the path to write.
    std::function<fs::path(const fs::path& dir)> scene;
    // Checks dir after "new" was written to the path.
    std::function<void(const fs::path& dir)> check;
  } cases[] = {
      {"a file named like the temporary file",
       [](const fs::path& d) {
         // The user's own file with the ".tmp" name must come through unchanged, so the writer may
         // neither write to it nor remove it.
         Put(d / "Zorvane.ini", "old");
         Put(d / "Zorvane.ini.tmp", "the user's own");
         return d / "Zorvane.ini";
       },
       [](const fs::path& d) {
         EXPECT_EQ(ReadBytes(d / "Zorvane.ini"), "new");
         EXPECT_EQ(ReadBytes(d / "Zorvane.ini.tmp"), "the user's own");
       }},
      {"a link into a dotfiles folder",
       [](const fs::path& d) {
         fs::create_directories(d / "dotfiles");
         Put(d / "dotfiles" / "zorvane.ini", "old");
         // A relative link: after the write the link itself must still exist with the same target
         // text, and the bytes must land in the file it points to.
         fs::create_symlink("dotfiles/zorvane.ini", d / "Zorvane.ini");
         return d / "Zorvane.ini";
       },
       [](const fs::path& d) {
         EXPECT_TRUE(fs::is_symlink(d / "Zorvane.ini"));
         std::error_code ec;
         EXPECT_EQ(fs::read_symlink(d / "Zorvane.ini", ec), "dotfiles/zorvane.ini");
         EXPECT_EQ(ReadBytes(d / "dotfiles" / "zorvane.ini"), "new");
       }},
      {"a link to a link, by full path",
       [](const fs::path& d) {
         Put(d / "real.ini", "old");
         fs::create_symlink(d / "real.ini", d / "middle.ini");
         fs::create_symlink(d / "middle.ini", d / "Zorvane.ini");
         return d / "Zorvane.ini";
       },
       [](const fs::path& d) {
         EXPECT_TRUE(fs::is_symlink(d / "Zorvane.ini"));
         EXPECT_TRUE(fs::is_symlink(d / "middle.ini"));
         EXPECT_EQ(ReadBytes(d / "real.ini"), "new");
       }},
      {"a link to a file not made yet",
       [](const fs::path& d) {
         fs::create_directories(d / "dotfiles");
         // A dangling link: the write must create the file at the link's target rather than
         // replacing the link with a plain file.
         fs::create_symlink("dotfiles/zorvane.ini", d / "Zorvane.ini");
         return d / "Zorvane.ini";
       },
       [](const fs::path& d) {
         EXPECT_TRUE(fs::is_symlink(d / "Zorvane.ini"));
         EXPECT_EQ(ReadBytes(d / "dotfiles" / "zorvane.ini"), "new");
       }},
      {"a private file",
       [](const fs::path& d) {
         Put(d / "Zorvane.ini", "old");
         // Owner read and write only, 0600; the replaced file must keep these bits.
         fs::permissions(d / "Zorvane.ini", fs::perms::owner_read | fs::perms::owner_write);
         return d / "Zorvane.ini";
       },
       [](const fs::path& d) {
         EXPECT_EQ(ReadBytes(d / "Zorvane.ini"), "new");
         EXPECT_EQ(Mode(d / "Zorvane.ini"), 0600u);
       }},
      {"a file the group may write, reached through a link",
       [](const fs::path& d) {
         Put(d / "real.ini", "old");
         ::chmod((d / "real.ini").c_str(), 0664);
         fs::create_symlink("real.ini", d / "Zorvane.ini");
         return d / "Zorvane.ini";
       },
       [](const fs::path& d) {
         EXPECT_EQ(ReadBytes(d / "real.ini"), "new");
         EXPECT_EQ(Mode(d / "real.ini"), 0664u);
       }},
      {"a new file",
       [](const fs::path& d) { return d / "Zorvane.ini"; },
       [](const fs::path& d) {
         EXPECT_EQ(ReadBytes(d / "Zorvane.ini"), "new");
         // A new file takes the default 0666 less the umask: with a umask of 022 that is 0644.
         EXPECT_EQ(Mode(d / "Zorvane.ini"), 0666u & ~Umask());
       }},
  };
  for (const Writer& w : kWriters) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.name) + ": " + c.name);
      const fs::path dir = TestFolder();
      std::vector<std::string> before;
      const fs::path target = c.scene(dir);
      // Everything in the folder before the write, nested entries included, to compare with the
      // listing taken afterwards.
      for (const auto& e : fs::recursive_directory_iterator(dir)) before.push_back(e.path().string());
      ASSERT_TRUE(w.write(target.string(), "new"));
      c.check(dir);
      std::vector<std::string> after;
      for (const auto& e : fs::recursive_directory_iterator(dir)) after.push_back(e.path().string());
      // Nothing left over besides what the write made.
      for (const std::string& p : after)
        EXPECT_TRUE(std::find(before.begin(), before.end(), p) != before.end() || ReadBytes(p) == "new") << p;
      fs::remove_all(dir);
    }
  }
}

TEST(FileWrite, ALoopOfLinksIsRefused) {
  const fs::path dir = TestFolder();
  fs::create_symlink("b.ini", dir / "a.ini");
  fs::create_symlink("a.ini", dir / "b.ini");
  // Links that point to each other never reach a file; both writers must refuse rather than follow
  // or replace them.
  for (const Writer& w : kWriters) EXPECT_FALSE(w.write((dir / "a.ini").string(), "new")) << w.name;
  EXPECT_TRUE(fs::is_symlink(dir / "a.ini"));
  EXPECT_TRUE(fs::is_symlink(dir / "b.ini"));
  std::size_t entries = 0;
  // Only the two links may remain, so any entry that is not a symlink counts as a leftover.
  for (const auto& e : fs::directory_iterator(dir)) entries += !e.is_symlink();
  EXPECT_EQ(entries, 0u);
  fs::remove_all(dir);
}

}  // namespace
