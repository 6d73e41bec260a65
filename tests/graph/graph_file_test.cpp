// The graph file without a window: Val, the numbers written, the writer and
// the reader with its rules, the files that are refused; the picture's
// extent and size.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "graph/graph_file.h"
#include "graph/graph_picture.h"
#include "model/model_builders.h"

namespace {

namespace fs = std::filesystem;
using graphfile::Problem;

// The cases show what Val accepts: blanks, tabs and line feeds inside a number are skipped (" 1 2"
// gives 12), &H and &o prefixes read hex and octal, D works as an exponent letter, a comma or a
// second point ends the number, and text that does not start with a number gives 0.
TEST(GraphFile, ValReadsTheLeadingNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"1.5E+3", 1500}, {"12,5", 12},   {"x1", 0},     {" 1 2", 12},  {"&H10", 16},   {"1D2", 100},
      {"&o17", 15},     {"-12.5", -12.5}, {"", 0},     {"1E", 1},     {"- 3", -3},    {"+7", 7},
      {"1.2.3", 1.2},   {"2e-2x", 0.02}, {"\t4\n5", 45}, {"&HfF", 255}, {"1 e 2", 100}, {"--5", 0},
      {"300 ", 300},    {"-0", 0},      {"1e-400", 0},  {"-0.0000000000000000000000000000000000000001E-300", 0},
  };
  // An overflow gives HUGE_VAL rather than a clamped value, and the reader turns that into
  // Problem::BadNumber, as the "too large for a double" case below shows.
  EXPECT_EQ(graphfile::Val("1e400"), HUGE_VAL) << "too large: refused by the reader";
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(graphfile::Val(c.text), c.value) << '"' << c.text << '"';
}

// Large values switch to an exponent with seven significant digits and a two-digit exponent
// (12345678 becomes 1.234568E+07); negative zero is written as plain 0.
TEST(GraphFile, NumbersAreWrittenWithAPoint) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{1500, "1500"},   {-300, "-300"}, {12.5f, "12.5"},           {0, "0"},
               {-0.0f, "0"},     {0.25f, "0.25"}, {12345678, "1.234568E+07"}, {1e-5f, "1E-05"}};
  for (const auto& c : cases) EXPECT_EQ(graphfile::NumberText(c.value), c.text);
}

// The locale name is copied into a std::string because the pointer setlocale returns may be
// overwritten by the next setlocale call.
TEST(GraphFile, NumbersIgnoreTheLocale) {
  // With a locale whose decimal separator is a comma, where one is installed.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE"))
    GTEST_SKIP() << "no German locale installed";
  // Both the writer and Val run while the comma locale is set; the locale is put back before any
  // expectation so that later tests run under the saved one.
  const std::string text = graphfile::NumberText(12.5f);
  const double back = graphfile::Val("12.5");
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(text, "12.5");
  EXPECT_DOUBLE_EQ(back, 12.5);
}

// TearDown empties the graph before ModelTest tears the model down, so no box outlives the objects
// it was made for.
class GraphFileBoxes : public ModelTest {
 protected:
  void TearDown() override {
    g.Reset();
    ModelTest::TearDown();
  }
  GraphModel g;
};

TEST_F(GraphFileBoxes, WritingAndReadingBackGiveTheSameBoxes) {
  // An empty graph writes only the version line, which the reader later treats as the file of an
  // empty graph.
  EXPECT_EQ(graphfile::GraphFileText(g), "Version=1\r\n") << "an empty graph";
  clsModul* m = Module("Module1");
  g.GraphObjCreate(Proc(m, "Main"), 1500, -300, false);
  g.GraphObjCreate(m, -4200.5f, 600, false);
  g.GraphObjCreate(Var(m, "Count"), 31000, 45000, false);
  const std::string text = graphfile::GraphFileText(g);
  // Records end with CR LF, and a procedure's code path is its module and name in lower case
  // joined by a point, so Module1 and Main give module1.main.
  const std::string first = "Version=1\r\nBEGIN:\r\nCodePath=module1.main\r\nLeft=1500\r\nTop=-300\r\nEND:\r\n";
  EXPECT_EQ(text.substr(0, first.size()), first);
  EXPECT_EQ(text.substr(text.size() - 6), "END:\r\n") << "nothing after the last record";
  const graphfile::Content c = graphfile::Parse(text);
  ASSERT_EQ(c.problem, Problem::None);
  ASSERT_EQ(c.boxes.size(), 3u);
  // Records come out in the order of g.Boxes(), here the order of creation; a module's code path
  // is its name alone.
  const char* keys[] = {"module1.main", "module1", "module1.count"};
  for (std::size_t i = 0; i < 3; ++i) {
    const ctlGraphObj* b = g.Boxes()[i];
    EXPECT_EQ(c.boxes[i].CodePath, keys[i]);
    EXPECT_EQ(c.boxes[i].Left, b->Left());
    EXPECT_EQ(c.boxes[i].Top, b->Top());
  }
}

// The boxes read, as "path@left,top".
std::vector<std::string> Boxes(const graphfile::Content& c) {
  std::vector<std::string> out;
  for (const graphfile::Box& b : c.boxes) {
    std::ostringstream s;
    // Floats use the stream's default format, so 1500 prints as 1500 and a negative zero as -0, as
    // in the case "a@0,-0".
    s << b.CodePath << '@' << b.Left << ',' << b.Top;
    out.push_back(s.str());
  }
  return out;
}

TEST(GraphFile, ReaderRules) {
  // Each Top= line closes a box from the code path and Left read so far, and a code path that
  // already has a box adds nothing; that is why the record without a code path and the
  // Top-before-Left record give the results below.
  const std::string text =
      "CodePath=first.line\r\n"              // line 1 is never a record
      "BEGIN:\r\n"
      "Top=200\r\n"                          // no code path read yet: no box
      "END:\r\n"
      "BEGIN:\r\nCodePath=m.p \r\n Left=77\r\nleft=88\r\nLeft =99\r\nLeft=1.5E+3\r\nTop=12,5\r\nEND:\r\n"
      "BEGIN:\r\nTop=-40\r\nEND:\r\n"          // no code path: the one before, which has its box
      "BEGIN:\r\nCodePath=q\r\nTop=7\r\nEND:\r\n"  // Top before Left: the left so far
      "Version=2\r\nunknown=5\r\n\r\n";
  const graphfile::Content c = graphfile::Parse(text);
  ASSERT_EQ(c.problem, Problem::None);
  // The value is untrimmed (a trailing blank stays); " Left=", "left=" and
  // "Left =" are passed over; a comma ends the number.
  EXPECT_EQ(Boxes(c), (std::vector<std::string>{"m.p @1500,12", "q@1500,7"}));
  // Lone line feeds end lines as well.
  EXPECT_EQ(graphfile::Parse("Version=1\nBEGIN:\nCodePath=a\nLeft=1\nTop=2\nEND:\n").boxes.size(), 1u);
}

// Files that are not as the program writes them: what is read from each.
TEST(GraphFile, FilesAsTheyAreRead) {
  const std::string one = "BEGIN:\r\nCodePath=a\r\nLeft=1\r\nTop=2\r\nEND:\r\n";
  // The NUL case is built with an explicit length of 33 so the byte after "a" stays in the string;
  // a C string literal alone would end there.
  const struct {
    const char* what;
    std::string text;
    Problem problem;
    std::vector<std::string> boxes;
  } cases[] = {
      {"an empty code path makes no box, and the records after it take none",
       "Version=1\r\nBEGIN:\r\nCodePath=\r\nLeft=1\r\nTop=2\r\nEND:\r\nBEGIN:\r\nLeft=3\r\nTop=4\r\nEND:\r\n" + one,
       Problem::None, {"a@1,2"}},
      {"a later record of the same code path adds nothing",
       "Version=1\r\n" + one + "BEGIN:\r\nCodePath=b\r\nLeft=5\r\nTop=6\r\nEND:\r\n" +
           "BEGIN:\r\nCodePath=a\r\nLeft=7\r\nTop=8\r\nEND:\r\nBEGIN:\r\nTop=9\r\nEND:\r\n",
       Problem::None, {"a@1,2", "b@5,6"}},
      {"carriage returns alone end lines", "Version=1\rBEGIN:\rCodePath=a\rLeft=1\rTop=2\rEND:\r", Problem::None,
       {"a@1,2"}},
      {"a number too small for a double is 0",
       "Version=1\r\nBEGIN:\r\nCodePath=a\r\nLeft=1e-400\r\nTop=-0." + std::string(400, '0') + "1\r\nEND:\r\n",
       Problem::None, {"a@0,-0"}},
      {"one too large for a single", "Version=1\r\nBEGIN:\r\nCodePath=a\r\nLeft=1E39\r\nTop=2\r\nEND:\r\n",
       Problem::BadNumber, {}},
      {"one too large for a double", "Version=1\r\nBEGIN:\r\nCodePath=a\r\nLeft=1\r\nTop=-1" + std::string(400, '0') +
       "E-5\r\nEND:\r\n", Problem::BadNumber, {}},
      {"cut inside a record", "Version=1\r\n" + one + "BEGIN:\r\nCodePath=b\r\nLef", Problem::Truncated, {}},
      {"cut inside BEGIN:", "Version=1\r\n" + one + "BEGI", Problem::Truncated, {}},
      {"cut after BEGIN", "Version=1\r\n" + one + "BEGIN", Problem::Truncated, {}},
      {"cut after BEGIN: and its CR", "Version=1\r\n" + one + "BEGIN:\r", Problem::Truncated, {}},
      {"cut inside END:", "Version=1\r\nBEGIN:\r\nCodePath=a\r\nLeft=1\r\nTop=2\r\nEN", Problem::Truncated, {}},
      {"cut after END: is whole", "Version=1\r\nBEGIN:\r\nCodePath=a\r\nLeft=1\r\nTop=2\r\nEND:", Problem::None,
       {"a@1,2"}},
      {"a NUL byte", std::string("Version=1\r\nBEGIN:\r\nCodePath=a\0b\r\n", 33), Problem::Binary, {}},
      {"nothing", "", Problem::Empty, {}},
      {"the empty graph", "Version=1\r\n", Problem::None, {}},
      {"the empty graph without its line end", "Version=1", Problem::None, {}},
  };
  // Whenever a case reports a problem other than None, its expected box list is empty, so no box
  // is kept from a refused file.
  for (const auto& c : cases) {
    const graphfile::Content got = graphfile::Parse(c.text);
    EXPECT_EQ(got.problem, c.problem) << c.what;
    EXPECT_EQ(Boxes(got), c.boxes) << c.what;
  }
}

// Whether a file without a box is the file of an empty graph (which opening
// takes) or something else (which it refuses).
TEST(GraphFile, OnlyTheVersionLineIsAnEmptyGraph) {
  const struct {
    const char* text;
    bool empty;
  } cases[] = {
      {"Version=1\r\n", true},
      {"Version=1", true},
      {"Version=1 \r\n\r\n\r\n", true},
      {"Version=1\r\nBEGIN:\r\nCodePath=\r\nTop=1\r\nEND:\r\n", false},
      {"Version=1\r\nsome text\r\n", false},
      {"The quick brown fox\r\n", false},
      {"Version=2\r\n", false},
      {"Version=1\r\nBEGIN:\r\nCodePath=a\r\nTop=1\r\nEND:\r\n", false},
  };
  // EmptyGraph holds only for a file whose version line reads Version=1, trailing blanks and blank
  // lines allowed; any other text, any record (even one that makes no box) or another version is
  // not empty.
  for (const auto& c : cases) EXPECT_EQ(graphfile::Parse(c.text).EmptyGraph, c.empty) << c.text;
}

// One long code path before many "Top=" lines: what is kept grows with the
// file, not with the records times the path.
TEST(GraphFile, ALongCodePathIsKeptOnce) {
  // A code path of 10,000 characters, then 2,000 Top= lines in one record.
  std::string text = "Version=1\r\nBEGIN:\r\nCodePath=" + std::string(10000, 'x') + "\r\n";
  for (int i = 0; i < 2000; ++i) text += "Top=" + std::to_string(i) + "\r\n";
  text += "END:\r\n";
  const graphfile::Content c = graphfile::Parse(text);
  ASSERT_EQ(c.problem, Problem::None);
  std::size_t kept = 0;
  for (const graphfile::Box& b : c.boxes) kept += b.CodePath.size();
  // If each Top= line kept its own copy of the path, the total would be about 2,000 × 10,000
  // characters, far more than the file itself.
  EXPECT_LE(kept, text.size());
  ASSERT_EQ(c.boxes.size(), 1u);
  // Every Top= line after the first repeats the same code path and is dropped, so only Top=0
  // remains.
  EXPECT_EQ(c.boxes[0].Top, 0) << "the first record of a code path counts";
}

TEST(GraphFile, FilesThatCannotBeRead) {
  // The process id in the folder name keeps test runs running at the same time out of each other's
  // files.
  const fs::path dir = fs::temp_directory_path() / ("zv_graphfile_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  EXPECT_EQ(graphfile::Read((dir / "missing.zvg").string()).problem, Problem::Unreadable);
  EXPECT_EQ(graphfile::Read(dir.string()).problem, Problem::Unreadable) << "a folder";
  const fs::path big = dir / "big.zvg";
  { std::ofstream(big) << "Version=1\r\n"; }
  // resize_file pads the file with zero bytes, which the content check would call Binary; getting
  // TooLarge shows that the size is judged before the content.
  fs::resize_file(big, graphfile::kMaxFileBytes + 1);
  EXPECT_EQ(graphfile::Read(big.string()).problem, Problem::TooLarge);
  const fs::path good = dir / "good.zvg";
  { std::ofstream(good, std::ios::binary) << "Version=1\r\nBEGIN:\r\nCodePath=a\r\nLeft=1\r\nTop=2\r\nEND:\r\n"; }
  EXPECT_EQ(graphfile::Read(good.string()).boxes.size(), 1u);
  fs::remove_all(dir);
}

TEST_F(GraphFileBoxes, MatchingFindsTheObjectsOfTheOpenProject) {
  clsModul* m = Module("Module1");
  clsProzedur* main = Proc(m, "Main");
  // The module's box is on the graph before the file is placed; placing neither moves it nor adds
  // a second box for module1.
  g.GraphObjCreate(m, 0, 0, false);  // on the graph before: stays where it is
  const graphfile::Content c = graphfile::Parse(
      "Version=1\r\n"
      "BEGIN:\r\nCodePath=module1.main\r\nLeft=10\r\nTop=20\r\nEND:\r\n"
      "BEGIN:\r\nCodePath=module2.main\r\nLeft=30\r\nTop=40\r\nEND:\r\n"
      "BEGIN:\r\nCodePath=module1\r\nLeft=70\r\nTop=80\r\nEND:\r\n");
  ASSERT_EQ(c.boxes.size(), 3u);
  const graphfile::Matched found = graphfile::Match(c);
  // Only module2.main has no object in the open project, so one record is left out.
  EXPECT_EQ(found.leftOut, 1u);
  ASSERT_EQ(found.found.size(), 2u);
  EXPECT_EQ(found.found[0].Object, main);
  EXPECT_EQ(found.found[0].Left, 10);
  EXPECT_EQ(found.found[1].Object, m);
  // Place adds the found object that has no box yet at the file's position, which gives two boxes
  // in all.
  graphfile::Place(g, found);
  ASSERT_EQ(g.Boxes().size(), 2u);
  EXPECT_EQ(g.Boxes()[0]->Left(), 0);
  EXPECT_EQ(g.Boxes()[1]->CodePath(), "module1.main");
  EXPECT_EQ(g.Boxes()[1]->Left(), 10);
  EXPECT_EQ(g.Boxes()[1]->Top(), 20);
  // Without a project nothing is found.
  clsProjekt* open = gProjekt;
  // Match looks objects up in gProjekt; with it unset all three records are left out, and it is
  // restored so the fixture tears down the project it opened.
  gProjekt = nullptr;
  EXPECT_EQ(graphfile::Match(c).leftOut, 3u);
  gProjekt = open;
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
  // The pixel size is the extent in twips divided by 15 and truncated, plus 4 pixels of margin.
  EXPECT_EQ(s1.Width, static_cast<std::int64_t>(a->Width() / 15) + 4);
  EXPECT_EQ(s1.Height, static_cast<std::int64_t>(a->Height() / 15) + 4);
  // A box left of and above the canvas widens the extent.
  ctlGraphObj* b = g.GraphObjCreate(m, -600, -900, false);
  const GraphExtent two = PictureExtent(g);
  EXPECT_EQ(two.Left, -600);
  EXPECT_EQ(two.Top, -900);
  // The extent runs from the box at -600 to the right edge of the box at 1500, so its width is
  // 1500 + width + 600.
  EXPECT_EQ(two.Width, 1500 + a->Width() + 600);
  EXPECT_EQ(two.Height, 3000 + a->Height() + 900);
  EXPECT_FALSE(PictureTooLarge(PicturePixels(two, {15, 15})));
  // Far apart: refused above the limits.
  b->Move(-3e6f, 0);
  EXPECT_TRUE(PictureTooLarge(PicturePixels(PictureExtent(g), {15, 15})));
  // A side above kMaxPictureSide is refused, and so is a 10,000 × 10,000 picture, while a side
  // exactly at the limit with a height of 1000 is accepted.
  EXPECT_TRUE(PictureTooLarge({kMaxPictureSide + 1, 10}));
  EXPECT_TRUE(PictureTooLarge({10000, 10000}));
  EXPECT_FALSE(PictureTooLarge({kMaxPictureSide, 1000}));
  EXPECT_EQ(InitialPicture({15, 15}).Width, 57);
  EXPECT_EQ(InitialPicture({15, 15}).Height, 49);
}

}  // namespace
