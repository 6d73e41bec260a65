// Reading a module file in one piece: every kind of line end becomes CR LF,
// nothing of the text is lost or added, also for a file larger than any
// stream buffer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/clsModul.h"
#include "support/fakes.h"

namespace {

namespace fs = std::filesystem;

struct TempFile {
  fs::path path;
  explicit TempFile(const std::string& bytes) {
    static int n = 0;
    path = fs::temp_directory_path() / ("zv_lineends_" + std::to_string(::getpid()) + "_" + std::to_string(++n) + ".bas");
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~TempFile() {
    std::error_code ec;
    fs::remove(path, ec);
  }
};

std::string ReadText(const std::string& bytes, std::string* lower = nullptr) {
  TempFile f(bytes);
  clsModul m;
  m.ModulTyp = "module";
  m.FullPath = f.path.string();
  m.Read_MyCodeName();
  if (lower) *lower = m.ModulText;
  return m.ModulTextOrg;
}

TEST(ModulReadLineEnds, EveryLineEndBecomesCrLf) {
  RecordingOutside rec;
  const struct {
    const char* file;
    const char* text;
  } cases[] = {
      {"", ""},
      {"x", "x\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\nb", "a\r\nb\r\n"},
      {"a\rb\r", "a\r\nb\r\n"},
      {"a\r\r\nb", "a\r\n\r\nb\r\n"},   // CR, then CR LF
      {"a\n\rb", "a\r\n\r\nb\r\n"},     // LF, then a lone CR
      {"\r\n\n\r", "\r\n\r\n\r\n"},
      {"a\r\n\r\n", "a\r\n\r\n"},
      {"\n", "\r\n"},
      {"a\r\nb\rc\r\n", "a\r\nb\r\nc\r\n"},  // one lone CR among CR LF
      {"a\r\nb\nc\r\n", "a\r\nb\r\nc\r\n"},  // one lone LF among CR LF
  };
  for (const auto& c : cases) EXPECT_EQ(ReadText(c.file), c.text) << testing::PrintToString(std::string(c.file));
  // Only the empty file is reported: a module without text is not loaded.
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0].trace, "clsModul: Read_MyCodeName");
  EXPECT_EQ(rec.errors[0].description.rfind("The module file is empty and is not loaded: ", 0), 0u);
}

TEST(ModulReadLineEnds, LargeFileIsReadWholeWithItsLowerCaseCopy) {
  RecordingOutside rec;
  std::string file;
  for (int i = 0; file.size() < 3 * 1024 * 1024; ++i)
    file += "Attribute X" + std::to_string(i) + " = \"\xC4rger\"" + ((i % 7) ? "\r\n" : "\n");
  std::string expected;
  for (std::size_t i = 0; i < file.size(); ++i) {
    if (file[i] == '\n' && (i == 0 || file[i - 1] != '\r')) expected += '\r';
    expected += file[i];
  }
  std::string lower;
  const std::string text = ReadText(file, &lower);
  EXPECT_EQ(text.size(), expected.size());
  EXPECT_TRUE(text == expected);
  ASSERT_EQ(lower.size(), text.size());
  EXPECT_EQ(lower.substr(0, 24), "attribute x0 = \"\xE4rger\"\r\n");
  EXPECT_TRUE(rec.errors.empty());
}

}  // namespace
