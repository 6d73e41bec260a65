// The graph toolbar's file commands in the main window: saving and opening
// graph files, exporting the bitmap, printing to a PDF file; the dialogs'
// cancel paths and the files that are refused.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/dialogs.h"
#include "app/menus.h"
#include "app/subsystems.h"
#include "graph/graph_picture.h"
#include "graph/qt/graph_output.h"
#include "graph/qt/graph_window.h"

namespace {

using Kind = dialogs::ScriptedDialogs::Kind;

class GraphFiles : public GraphWindow {
 protected:
  void SetUp() override {
    GraphWindow::SetUp();
    gGraphFileDir.clear();
    gGraphExportDir.clear();
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override {
    gGraphFileDir.clear();
    gGraphExportDir.clear();
    GraphWindow::TearDown();
  }
  QString Path(const char* name) const { return dir.filePath(name); }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // The boxes as "key@left,top", in the order of the box set.
  static QStringList Boxes() {
    QStringList out;
    for (const ctlGraphObj* b : TheGraph().Boxes())
      out << QString("%1@%2,%3").arg(QString::fromStdString(b->CodePath())).arg(b->Left()).arg(b->Top());
    return out;
  }
  void PutThree() {
    GraphObjCreate(Obj("drawing.main"), 3000, 3000, false);
    GraphObjCreate(Obj("geometry"), -600, 4500, false);
    GraphObjCreate(Obj("geometry.tpoint [type]"), 6000, -1215, false);
  }

  QTemporaryDir dir;
};

TEST_F(GraphFiles, SaveClearOpenGivesTheSameGraph) {
  OpenAnalysed();
  // An empty graph: the one line.
  dlg.files = {Path("empty.zvg")};
  w->CoolBarEdit_ButtonClick("Save");
  EXPECT_EQ(Bytes(Path("empty.zvg")), QByteArray("Version=1\r\n"));
  EXPECT_EQ(gGraphFileDir, QFile::encodeName(dir.path()).toStdString() + "/");

  PutThree();
  const QStringList before = Boxes();
  dlg.files = {Path("three.zvg")};
  w->CoolBarEdit_ButtonClick("Save");
  EXPECT_TRUE(Bytes(Path("three.zvg")).startsWith("Version=1\r\nBEGIN:\r\nCodePath=drawing.main\r\nLeft=3000\r\n"));
  EXPECT_FALSE(QFile::exists(Path("three.zvg.tmp")));
  const auto& request = dlg.calls.back().request;
  EXPECT_EQ(request.title, "Save X-Graph");
  EXPECT_EQ(request.filter, "X-Graph File (*.zvg)|*.zvg|");
  EXPECT_EQ(request.initialDir, dir.path() + "/") << "the folder of the file saved before";

  w->CoolBarEdit_ButtonClick("SelectAll");
  w->CoolBarEdit_ButtonClick("Delete");
  ASSERT_EQ(TheGraph().GraphObjects().Count(), 0);
  const int asked = dlg.Count(Kind::Ask);
  dlg.files = {Path("three.zvg")};
  w->CoolBarEdit_ButtonClick("Open");
  EXPECT_EQ(dlg.Count(Kind::Ask), asked) << "an empty graph asks nothing";
  EXPECT_EQ(Boxes(), before);
  EXPECT_FALSE(Canvas().Connections().empty()) << "redrawn";
  EXPECT_EQ(TheGraph().SelectedGraphObjects().Count(), 0);
  EXPECT_EQ(dlg.Count(Kind::Message), 0);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(GraphFiles, OpeningReplacesTheGraphOnlyWhenTheUserAgrees) {
  OpenAnalysed();
  Write(Path("other.zvg"),
        "Version=1\r\n"
        "BEGIN:\r\nCodePath=drawing.drawline\r\nLeft=150\r\nTop=300\r\nEND:\r\n"
        "BEGIN:\r\nCodePath=no.such.object\r\nLeft=1\r\nTop=2\r\nEND:\r\n"
        "BEGIN:\r\nCodePath=geometry.distance \r\nLeft=1\r\nTop=2\r\nEND:\r\n"
        "BEGIN:\r\nCodePath=\r\nLeft=1\r\nTop=2\r\nEND:\r\n"
        "BEGIN:\r\nCodePath=geometry\r\nTop=900\r\nEND:\r\n");
  PutThree();
  const QStringList before = Boxes();
  // No: the graph stays, and so does the remembered folder.
  dlg.files = {Path("other.zvg")};
  dlg.answers = {false};
  w->CoolBarEdit_ButtonClick("Open");
  ASSERT_EQ(dlg.Count(Kind::Ask), 2);  // the analysis, then the replace question
  EXPECT_EQ(dlg.calls.back().box.text, "This delete the actual graph!\r\nOpen the file?");
  EXPECT_EQ(Boxes(), before);
  EXPECT_TRUE(gGraphFileDir.empty());
  // Yes: the file's boxes; unknown code paths (and one with a trailing
  // blank) add nothing, and the message counts them; an empty code path
  // adds nothing and is no error; a record without Left takes the one
  // before.
  dlg.files = {Path("other.zvg")};
  dlg.answers = {true};
  const int messages = dlg.Count(Kind::Message);
  w->CoolBarEdit_ButtonClick("Open");
  EXPECT_EQ(Boxes(), (QStringList{"drawing.drawline@150,300", "geometry@1,900"}));
  EXPECT_FALSE(gGraphFileDir.empty());
  ASSERT_EQ(dlg.Count(Kind::Message), messages + 1);
  EXPECT_EQ(dlg.calls.back().box.text, T(361).arg(2).arg(4) + "\n" + Path("other.zvg"));
  // A cancelled dialog changes nothing.
  dlg.files = {QString()};
  w->CoolBarEdit_ButtonClick("Open");
  EXPECT_EQ(Boxes().size(), 2);
  EXPECT_TRUE(out.errors.empty());
}

// Read and matched before anything is asked: a file none of whose boxes
// names an object of the open project leaves the graph, and says so.
TEST_F(GraphFiles, AFileThatNamesNothingHereLeavesTheGraph) {
  OpenAnalysed();
  PutThree();
  const QStringList before = Boxes();
  Write(Path("elsewhere.zvg"),
        "Version=1\r\nBEGIN:\r\nCodePath=form1.command1_click\r\nLeft=15\r\nTop=30\r\nEND:\r\n"
        "BEGIN:\r\nCodePath=module9\r\nLeft=15\r\nTop=30\r\nEND:\r\n");
  Write(Path("junk.zvg"), "Dear reader,\r\nthis is no graph. Top=12\r\nLeft=3\r\n\xe4\xf6\xfc\r\n");
  Write(Path("nocodepath.zvg"), "Version=1\r\nBEGIN:\r\nCodePath=\r\nLeft=1\r\nTop=2\r\nEND:\r\n");
  Write(Path("oneline.zvg"), "drawing.main");
  for (const char* name : {"elsewhere.zvg", "junk.zvg", "nocodepath.zvg", "oneline.zvg"}) {
    const int messages = dlg.Count(Kind::Message), asked = dlg.Count(Kind::Ask);
    dlg.files = {Path(name)};
    dlg.answers = {true};
    w->CoolBarEdit_ButtonClick("Open");
    ASSERT_EQ(dlg.Count(Kind::Message), messages + 1) << name;
    EXPECT_EQ(dlg.calls.back().box.text, T(360) + "\n" + Path(name));
    EXPECT_EQ(dlg.Count(Kind::Ask), asked) << "nothing asked: " << name;
    EXPECT_EQ(Boxes(), before) << name;
    EXPECT_TRUE(gGraphFileDir.empty()) << name;
  }
  // The file of an empty graph empties it, without a message.
  Write(Path("empty.zvg"), "Version=1\r\n");
  const int messages = dlg.Count(Kind::Message);
  dlg.files = {Path("empty.zvg")};
  dlg.answers = {true};
  w->CoolBarEdit_ButtonClick("Open");
  EXPECT_TRUE(Boxes().isEmpty());
  EXPECT_EQ(dlg.Count(Kind::Message), messages);
  // Carriage returns alone end the lines of a file as well.
  Write(Path("mac.zvg"), "Version=1\rBEGIN:\rCodePath=geometry\rLeft=15\rTop=30\rEND:\r");
  dlg.files = {Path("mac.zvg")};
  w->CoolBarEdit_ButtonClick("Open");
  EXPECT_EQ(Boxes(), QStringList{"geometry@15,30"});
  EXPECT_EQ(dlg.Count(Kind::Message), messages);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(GraphFiles, AFileThatCannotBeTakenLeavesTheGraphWithOneMessage) {
  OpenAnalysed();
  PutThree();
  const QStringList before = Boxes();
  Write(Path("binary.zvg"), QByteArray("Version=1\r\nBEGIN:\r\n\0\x01\x02", 22));
  Write(Path("cut.zvg"), "Version=1\r\nBEGIN:\r\nCodePath=geometry\r\nLeft=5");
  Write(Path("empty.zvg"), "");
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.zvg"));
  const struct {
    const char* name;
    long why;
  } cases[] = {{"binary.zvg", 304}, {"cut.zvg", 305}, {"empty.zvg", 303}, {"folder.zvg", 302}, {"gone.zvg", 302}};
  for (const auto& c : cases) {
    const int messages = dlg.Count(Kind::Message), asked = dlg.Count(Kind::Ask);
    dlg.files = {Path(c.name)};
    w->CoolBarEdit_ButtonClick("Open");
    ASSERT_EQ(dlg.Count(Kind::Message), messages + 1) << c.name;
    const QString text = dlg.calls.back().box.text;
    EXPECT_TRUE(text.startsWith(T(301))) << text.toStdString();
    EXPECT_TRUE(text.contains(Path(c.name)));
    EXPECT_TRUE(text.endsWith(T(c.why))) << c.name << ": " << text.toStdString();
    EXPECT_EQ(dlg.Count(Kind::Ask), asked) << "no question before a file that cannot be taken";
    EXPECT_EQ(Boxes(), before) << c.name;
    EXPECT_TRUE(gGraphFileDir.empty()) << c.name;
  }
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(GraphFiles, SavingAsksBeforeReplacingAndNeverLeavesHalfAFile) {
  OpenAnalysed();
  PutThree();
  Write(Path("old.zvg"), "old contents");
  // Cancel on the question: the file and the remembered folder stay.
  dlg.files = {Path("old.zvg")};
  dlg.answers = {false};
  w->CoolBarEdit_ButtonClick("Save");
  EXPECT_EQ(dlg.calls.back().box.text, "File already exists!\r\nOverwrite?");
  EXPECT_EQ(Bytes(Path("old.zvg")), QByteArray("old contents"));
  EXPECT_TRUE(gGraphFileDir.empty());
  // A cancelled dialog: nothing.
  dlg.files = {QString()};
  w->CoolBarEdit_ButtonClick("Save");
  EXPECT_TRUE(gGraphFileDir.empty());
  // A name that cannot be written (a folder of that name; a missing
  // folder): one message, nothing replaced, no temporary file left.
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken.zvg"));
  for (const char* name : {"taken.zvg", "missing/graph.zvg"}) {
    const int messages = dlg.Count(Kind::Message);
    dlg.files = {Path(name)};
    dlg.answers = {true};
    w->CoolBarEdit_ButtonClick("Save");
    ASSERT_EQ(dlg.Count(Kind::Message), messages + 1) << name;
    EXPECT_TRUE(dlg.calls.back().box.text.startsWith(T(300)));
    EXPECT_FALSE(QFile::exists(Path(name) + ".tmp"));
  }
  EXPECT_TRUE(QFileInfo(Path("taken.zvg")).isDir());
  // Yes: replaced.
  dlg.files = {Path("old.zvg")};
  dlg.answers = {true};
  w->CoolBarEdit_ButtonClick("Save");
  EXPECT_TRUE(Bytes(Path("old.zvg")).startsWith("Version=1\r\n"));
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(GraphFiles, ExportWritesTheBoxesWithAMarginAsABitmap) {
  OpenAnalysed();
  ctlGraphObj* box = GraphObjCreate(Obj("drawing.main"), 3000, 3000, false);
  GraphSelectAll();
  GraphVerbindungen();
  const QString bmp = Path("graph.bmp");
  dlg.files = {bmp};
  w->CoolBarEdit_ButtonClick("Export");
  const auto& request = dlg.calls.back().request;
  EXPECT_EQ(request.title, "Export X-Graph");
  EXPECT_EQ(request.filter, "Windows Bitmap File (*.bmp)|*.bmp|");
  EXPECT_TRUE(request.initialDir.isEmpty()) << "the first export: the dialog's own default";
  ASSERT_TRUE(QFile::exists(bmp));
  EXPECT_TRUE(Bytes(bmp).startsWith("BM"));
  QImageReader reader(bmp);
  EXPECT_EQ(reader.format(), "bmp");
  const QImage img = reader.read();
  ASSERT_FALSE(img.isNull());
  const int bw = static_cast<int>(box->Width() / 15), bh = static_cast<int>(box->Height() / 15);
  EXPECT_EQ(img.size(), QSize(bw + 4, bh + 4));
  // The margin is background; the box starts at (2, 2): its picture in the
  // middle of its top row, its name's ink near the bottom; selected, it is
  // drawn like any other box (no yellow frame).
  for (int x = 0; x < img.width(); ++x) EXPECT_EQ(QColor(img.pixel(x, 0)), QColor(Qt::white)) << x;
  EXPECT_EQ(QColor(img.pixel(3, 3)), QColor(Qt::white));
  bool symbol = false;
  for (int y = 2; y < 18; ++y) symbol = symbol || QColor(img.pixel(2 + bw / 2, y)) != QColor(Qt::white);
  EXPECT_TRUE(symbol);
  bool ink = false;
  for (int x = 2; x < 2 + bw; ++x) ink = ink || QColor(img.pixel(x, bh - 2)).lightness() < 100;
  EXPECT_TRUE(ink) << "the name in black";
  // A standard reader agrees, where ImageMagick is installed.
  const QString identify = QStandardPaths::findExecutable("identify");
  if (!identify.isEmpty()) {
    QProcess p;
    p.start(identify, {bmp});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString said = QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_TRUE(said.contains(" BMP")) << said.toStdString();
    EXPECT_TRUE(said.contains(QString("%1x%2").arg(bw + 4).arg(bh + 4))) << said.toStdString();
  }
  EXPECT_EQ(gGraphExportDir, QFile::encodeName(dir.path()).toStdString() + "/");

  // A box left of and above the canvas is in the picture all the same.
  box->Move(-1500, -1500);
  dlg.files = {Path("outside.bmp")};
  w->CoolBarEdit_ButtonClick("Export");
  const QImage outside(Path("outside.bmp"));
  ASSERT_EQ(outside.size(), QSize(bw + 4, bh + 4));
  bool drawn = false;
  for (int y = 2; y < 18; ++y) drawn = drawn || QColor(outside.pixel(2 + bw / 2, y)) != QColor(Qt::white);
  EXPECT_TRUE(drawn);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(GraphFiles, ExportCancelPathsAndTheSizeLimitChangeNothing) {
  OpenAnalysed();
  ctlGraphObj* box = GraphObjCreate(Obj("drawing.main"), 3000, 3000, false);
  Write(Path("old.bmp"), "old");
  dlg.files = {QString()};
  w->CoolBarEdit_ButtonClick("Export");
  dlg.files = {Path("old.bmp")};
  dlg.answers = {false};
  w->CoolBarEdit_ButtonClick("Export");
  EXPECT_EQ(Bytes(Path("old.bmp")), QByteArray("old"));
  EXPECT_TRUE(gGraphExportDir.empty()) << "no folder remembered on a cancel";
  // Boxes far apart: a picture beyond the limit is refused with a message.
  GraphObjCreate(Obj("geometry"), 3000 + 15 * (kMaxPictureSide + 10), 3000, false);
  const int messages = dlg.Count(Kind::Message);
  dlg.files = {Path("huge.bmp")};
  w->CoolBarEdit_ButtonClick("Export");
  ASSERT_EQ(dlg.Count(Kind::Message), messages + 1);
  EXPECT_TRUE(dlg.calls.back().box.text.contains(QString::number(kMaxPictureSide)));
  EXPECT_FALSE(QFile::exists(Path("huge.bmp")));
  (void)box;
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(GraphFiles, PrintingToAPdfFileGivesOnePage) {
  OpenAnalysed();
  GraphObjCreate(Obj("drawing.main"), 3000, 3000, false);
  GraphObjCreate(Obj("geometry.movepoint"), 9000, 3000, false);
  GraphVerbindungen();
  QPrinter& printer = dialogs::ProgramPrinter();
  const QString pdf = Path("graph.pdf");
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  // A cancelled printer dialog: nothing printed, nothing said.
  dlg.printers = {false};
  w->CoolBarEdit_ButtonClick("Print");
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(dlg.Count(Kind::Message), 0);
  dlg.printers = {true};
  w->CoolBarEdit_ButtonClick("Print");
  const QByteArray bytes = Bytes(pdf);
  printer.setOutputFileName(QString());
  ASSERT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1)
      << "one page";
  EXPECT_EQ(w->CoolBarEdit->ToolTip("Print"), dlg.printerName);
  EXPECT_EQ(dlg.Count(Kind::Message), 0);
  // A printer that does not take the document: one message, and the
  // command ends.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Path("missing/graph.pdf"));
  dlg.printers = {true};
  w->CoolBarEdit_ButtonClick("Print");
  printer.setOutputFileName(QString());
  ASSERT_EQ(dlg.Count(Kind::Message), 1);
  EXPECT_TRUE(dlg.calls.back().box.text.startsWith(T(310)));
  EXPECT_TRUE(out.errors.empty());
}

}  // namespace
