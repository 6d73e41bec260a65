// Writing a file whole through a temporary file and a rename.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/filewrite.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

TEST(FileWrite, ReplacesWholeOrLeavesTheOldFile) {
  const fs::path dir = fs::temp_directory_path() / ("zv_filewrite_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = (dir / "a.txt").string();
  EXPECT_TRUE(WriteFileReplacing(file, "first"));
  EXPECT_EQ(ReadBytes(file), "first");
  EXPECT_TRUE(WriteFileReplacing(file, std::string("sec\0nd", 6)));
  EXPECT_EQ(ReadBytes(file), std::string("sec\0nd", 6));
  EXPECT_TRUE(WriteFileReplacing(file, ""));
  EXPECT_EQ(ReadBytes(file), "");
  // A folder of that name and a missing folder: refused, nothing left over.
  fs::create_directories(dir / "b.txt");
  EXPECT_FALSE(WriteFileReplacing((dir / "b.txt").string(), "x"));
  EXPECT_TRUE(fs::is_directory(dir / "b.txt"));
  EXPECT_FALSE(WriteFileReplacing((dir / "none" / "c.txt").string(), "x"));
  std::size_t entries = 0;
  for (const auto& e : fs::directory_iterator(dir)) entries += e.path().extension() == ".tmp";
  EXPECT_EQ(entries, 0u);
  fs::remove_all(dir);
}

}  // namespace
