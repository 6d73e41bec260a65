// The graph file without a window: Val, the numbers written, the writer and
// the reader with its rules, the files that are refused; the picture's
// extent and size.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "graph/graph_file.h"
#include "graph/graph_picture.h"
#include "model/model_builders.h"

namespace {

namespace fs = std::filesystem;
using graphfile::Problem;

TEST(GraphFile, ValReadsTheLeadingNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1.5E+3", 1500}, {"12,5", 12},   {"x1", 0},     {" 1 2", 12},  {"&H10", 16},   {"1D2", 100},
      {"&o17", 15},     {"-12.5", -12.5}, {"", 0},     {"1E", 1},     {"- 3", -3},    {"+7", 7},
      {"1.2.3", 1.2},   {"2e-2x", 0.02}, {"\t4\n5", 45}, {"&HfF", 255}, {"1 e 2", 100}, {"--5", 0},
      {"300 ", 300},    {"-0", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(graphfile::Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(GraphFile, NumbersAreWrittenWithAPoint) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{1500, "1500"},   {-300, "-300"}, {12.5f, "12.5"},           {0, "0"},
               {-0.0f, "0"},     {0.25f, "0.25"}, {12345678, "1.234568E+07"}, {1e-5f, "1E-05"}};
  for (const auto& c : cases) EXPECT_EQ(graphfile::NumberText(c.value), c.text);
}

TEST(GraphFile, NumbersIgnoreTheLocale) {
  // With a locale whose decimal separator is a comma, where one is installed.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE"))
    GTEST_SKIP() << "no German locale installed";
  const std::string text = graphfile::NumberText(12.5f);
  const double back = graphfile::Val("12.5");
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(text, "12.5");
  EXPECT_DOUBLE_EQ(back, 12.5);
}

class GraphFileBoxes : public ModelTest {
 protected:
  void TearDown() override {
    g.Reset();
    ModelTest::TearDown();
  }
  GraphModel g;
};

TEST_F(GraphFileBoxes, WritingAndReadingBackGiveTheSameBoxes) {
  EXPECT_EQ(graphfile::GraphFileText(g), "Version=1\r\n") << "an empty graph";
  clsModul* m = Module("Module1");
  g.GraphObjCreate(Proc(m, "Main"), 1500, -300, false);
  g.GraphObjCreate(m, -4200.5f, 600, false);
  g.GraphObjCreate(Var(m, "Count"), 31000, 45000, false);
  const std::string text = graphfile::GraphFileText(g);
  const std::string first = "Version=1\r\nBEGIN:\r\nCodePath=module1.main\r\nLeft=1500\r\nTop=-300\r\nEND:\r\n";
  EXPECT_EQ(text.substr(0, first.size()), first);
  EXPECT_EQ(text.substr(text.size() - 6), "END:\r\n") << "nothing after the last record";
  const graphfile::Content c = graphfile::Parse(text);
  ASSERT_EQ(c.problem, Problem::None);
  ASSERT_EQ(c.boxes.size(), 3u);
  const char* keys[] = {"module1.main", "module1", "module1.count"};
  for (std::size_t i = 0; i < 3; ++i) {
    const ctlGraphObj* b = g.Boxes()[i];
    EXPECT_EQ(c.boxes[i].CodePath, keys[i]);
    EXPECT_TRUE(c.boxes[i].HasCodePath);
    EXPECT_EQ(c.boxes[i].Left, b->Left());
    EXPECT_EQ(c.boxes[i].Top, b->Top());
  }
}

TEST(GraphFile, ReaderRules) {
  const std::string text =
      "CodePath=first.line\r\n"              // line 1 is never a record
      "BEGIN:\r\n"
      "Top=200\r\n"                          // Top before Left: the left so far (0)
      "END:\r\n"
      "BEGIN:\r\nCodePath=m.p \r\n Left=77\r\nleft=88\r\nLeft =99\r\nLeft=1.5E+3\r\nTop=12,5\r\nEND:\r\n"
      "BEGIN:\r\nTop=-40\r\nEND:\r\n"          // no code path: the one before
      "Version=2\r\nunknown=5\r\n\r\n";
  const graphfile::Content c = graphfile::Parse(text);
  ASSERT_EQ(c.problem, Problem::None);
  ASSERT_EQ(c.boxes.size(), 3u);
  EXPECT_FALSE(c.boxes[0].HasCodePath) << "the first line's code path is never read";
  EXPECT_EQ(c.boxes[0].Left, 0);
  EXPECT_EQ(c.boxes[0].Top, 200);
  EXPECT_EQ(c.boxes[1].CodePath, "m.p ") << "the value untrimmed: a trailing blank stays";
  EXPECT_EQ(c.boxes[1].Left, 1500) << "\" Left=\", \"left=\" and \"Left =\" are passed over";
  EXPECT_EQ(c.boxes[1].Top, 12);
  EXPECT_EQ(c.boxes[2].CodePath, "m.p ");
  EXPECT_EQ(c.boxes[2].Left, 1500);
  EXPECT_EQ(c.boxes[2].Top, -40);
  // Lone line feeds end lines as well.
  EXPECT_EQ(graphfile::Parse("Version=1\nBEGIN:\nCodePath=a\nLeft=1\nTop=2\nEND:\n").boxes.size(), 1u);
}

TEST(GraphFile, FilesThatAreRefused) {
  const struct {
    std::string text;
    Problem problem;
  } cases[] = {
      {"", Problem::Empty},
      {std::string("Version=1\r\nBEGIN:\r\nCodePath=a\0b\r\n", 33), Problem::Binary},
      {"Version=1\r\nBEGIN:\r\nCodePath=a\r\nLeft=1\r\nTop=2\r\nEND:\r\nBEGIN:\r\nCodePath=b\r\nLef", Problem::Truncated},
      {"Version=1\r\nBEGIN:\r\nCodePath=a\r\nLeft=1E39\r\nTop=2\r\nEND:\r\n", Problem::BadNumber},
      {"Version=1\r\n", Problem::None},
      {"Version=1", Problem::None},
  };
  for (const auto& c : cases) {
    const graphfile::Content got = graphfile::Parse(c.text);
    EXPECT_EQ(got.problem, c.problem) << c.text;
    if (c.problem != Problem::None) {
      EXPECT_TRUE(got.boxes.empty());
    }
  }

  const fs::path dir = fs::temp_directory_path() / ("zv_graphfile_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  EXPECT_EQ(graphfile::Read((dir / "missing.zvg").string()).problem, Problem::Unreadable);
  EXPECT_EQ(graphfile::Read(dir.string()).problem, Problem::Unreadable) << "a folder";
  const fs::path big = dir / "big.zvg";
  { std::ofstream(big) << "Version=1\r\n"; }
  fs::resize_file(big, graphfile::kMaxFileBytes + 1);
  EXPECT_EQ(graphfile::Read(big.string()).problem, Problem::TooLarge);
  const fs::path good = dir / "good.zvg";
  { std::ofstream(good, std::ios::binary) << "Version=1\r\nBEGIN:\r\nCodePath=a\r\nLeft=1\r\nTop=2\r\nEND:\r\n"; }
  EXPECT_EQ(graphfile::Read(good.string()).boxes.size(), 1u);
  fs::remove_all(dir);
}

TEST_F(GraphFileBoxes, ThePictureEnclosesTheBoxesWithAMargin) {
  EXPECT_TRUE(PictureExtent(g).Empty);
  clsModul* m = Module("Module1");
  ctlGraphObj* a = g.GraphObjCreate(Proc(m, "Main"), 1500, 3000, false);
  const GraphExtent one = PictureExtent(g);
  EXPECT_FALSE(one.Empty);
  EXPECT_EQ(one.Left, 1500);
  EXPECT_EQ(one.Width, a->Width());
  const PictureSize s1 = PicturePixels(one, {15, 15});
  EXPECT_EQ(s1.Width, static_cast<std::int64_t>(a->Width() / 15) + 4);
  EXPECT_EQ(s1.Height, static_cast<std::int64_t>(a->Height() / 15) + 4);
  // A box left of and above the canvas widens the extent.
  ctlGraphObj* b = g.GraphObjCreate(m, -600, -900, false);
  const GraphExtent two = PictureExtent(g);
  EXPECT_EQ(two.Left, -600);
  EXPECT_EQ(two.Top, -900);
  EXPECT_EQ(two.Width, 1500 + a->Width() + 600);
  EXPECT_EQ(two.Height, 3000 + a->Height() + 900);
  EXPECT_FALSE(PictureTooLarge(PicturePixels(two, {15, 15})));
  // Far apart: refused above the limits.
  b->Move(-3e6f, 0);
  EXPECT_TRUE(PictureTooLarge(PicturePixels(PictureExtent(g), {15, 15})));
  EXPECT_TRUE(PictureTooLarge({kMaxPictureSide + 1, 10}));
  EXPECT_TRUE(PictureTooLarge({10000, 10000}));
  EXPECT_FALSE(PictureTooLarge({kMaxPictureSide, 1000}));
  EXPECT_EQ(InitialPicture({15, 15}).Width, 57);
  EXPECT_EQ(InitialPicture({15, 15}).Height, 49);
}

}  // namespace
