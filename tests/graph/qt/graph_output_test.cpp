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
#include <QRegularExpression>
#include <QTransform>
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

// What the page of a PDF file written by the printer paints, read from its
// content stream: the page's MediaBox, and in points on the page the
// rectangle of every picture drawn, the start of every text shown and
// every point of every path filled or stroked (clipping paths left out).
struct PdfPage {
  QRectF mediaBox;
  std::vector<QRectF> pictures;
  std::vector<QPointF> texts;
  std::vector<QPointF> painted;
  bool read = false;
};

PdfPage ReadPdfPage(const QByteArray& pdf) {
  PdfPage page;
  const QRegularExpression media(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])");
  const QRegularExpressionMatch mb = media.match(QString::fromLatin1(pdf));
  const QRegularExpressionMatch contents =
      QRegularExpression(R"(/Contents\s+(\d+)\s+0\s+R)").match(QString::fromLatin1(pdf));
  if (!mb.hasMatch() || !contents.hasMatch()) return page;
  page.mediaBox = QRectF(QPointF(mb.captured(1).toDouble(), mb.captured(2).toDouble()),
                         QPointF(mb.captured(3).toDouble(), mb.captured(4).toDouble()));
  const qsizetype obj = pdf.indexOf(QByteArray("\n" + contents.captured(1).toLatin1() + " 0 obj"));
  const qsizetype streamAt = pdf.indexOf("stream", obj);
  const qsizetype endAt = pdf.indexOf("endstream", streamAt);
  if (obj < 0 || streamAt < 0 || endAt < 0) return page;
  qsizetype begin = streamAt + 6;
  if (pdf[begin] == '\r') ++begin;
  if (pdf[begin] == '\n') ++begin;
  QByteArray data = pdf.mid(begin, endAt - begin);
  if (pdf.mid(obj, streamAt - obj).contains("/FlateDecode")) {
    const quint32 guess = static_cast<quint32>(data.size()) * 16 + 1024;
    QByteArray sized(4, '\0');
    for (int i = 0; i < 4; ++i) sized[i] = static_cast<char>((guess >> (24 - 8 * i)) & 0xFF);
    data = qUncompress(sized + data);
  }

  // The operators that place what is painted; operands are numbers.
  QTransform ctm, tm, tlm;
  std::vector<QTransform> saved;
  std::vector<double> args;
  std::vector<QPointF> path;
  auto num = [&](std::size_t i) { return args.size() > i ? args[args.size() - 1 - i] : 0.0; };
  const QList<QByteArray> words = data.simplified().split(' ');
  for (const QByteArray& word : words) {
    bool isNumber = false;
    const double v = word.toDouble(&isNumber);
    if (isNumber) {
      args.push_back(v);
      continue;
    }
    if (word == "q") {
      saved.push_back(ctm);
    } else if (word == "Q") {
      if (!saved.empty()) ctm = saved.back(), saved.pop_back();
    } else if (word == "cm") {
      ctm = QTransform(num(5), num(4), num(3), num(2), num(1), num(0)) * ctm;
    } else if (word == "m" || word == "l") {
      path.push_back(ctm.map(QPointF(num(1), num(0))));
    } else if (word == "re") {
      const QRectF r(num(3), num(2), num(1), num(0));
      for (const QPointF& p : {r.topLeft(), r.bottomRight()}) path.push_back(ctm.map(p));
    } else if (word == "f" || word == "f*" || word == "F" || word == "B" || word == "B*" || word == "b" ||
               word == "b*" || word == "S" || word == "s") {
      page.painted.insert(page.painted.end(), path.begin(), path.end());
      path.clear();
    } else if (word == "n") {
      path.clear();
    } else if (word == "Do") {
      page.pictures.push_back(ctm.mapRect(QRectF(0, 0, 1, 1)));
    } else if (word == "BT") {
      tm = tlm = QTransform();
    } else if (word == "Tm") {
      tm = tlm = QTransform(num(5), num(4), num(3), num(2), num(1), num(0));
    } else if (word == "Td" || word == "TD") {
      tm = tlm = QTransform::fromTranslate(num(1), num(0)) * tlm;
    } else if (word == "Tj" || word == "TJ") {
      page.texts.push_back((tm * ctm).map(QPointF(0, 0)));
    }
    if (!word.isEmpty() && word[0] != '/' && word[0] != '<' && word[0] != '(' && word[0] != '[') args.clear();
  }
  page.read = true;
  return page;
}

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
  const int asked = dlg.Count(Kind::AskOk);
  dlg.files = {Path("three.zvg")};
  w->CoolBarEdit_ButtonClick("Open");
  EXPECT_EQ(dlg.Count(Kind::AskOk), asked) << "an empty graph asks nothing";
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
  // Cancel: the graph stays, and so does the remembered folder.
  dlg.files = {Path("other.zvg")};
  dlg.answers = {false};
  w->CoolBarEdit_ButtonClick("Open");
  ASSERT_EQ(dlg.Count(Kind::AskOk), 1) << "the replace question has OK and Cancel";
  EXPECT_EQ(dlg.calls.back().kind, Kind::AskOk);
  EXPECT_EQ(dlg.calls.back().box.text, "This delete the actual graph!\r\nOpen the file?");
  EXPECT_EQ(Boxes(), before);
  EXPECT_TRUE(gGraphFileDir.empty());
  // OK: the file's boxes; unknown code paths (and one with a trailing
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
    const int messages = dlg.Count(Kind::Message), asked = dlg.Count(Kind::AskOk);
    dlg.files = {Path(name)};
    dlg.answers = {true};
    w->CoolBarEdit_ButtonClick("Open");
    ASSERT_EQ(dlg.Count(Kind::Message), messages + 1) << name;
    EXPECT_EQ(dlg.calls.back().box.text, T(360) + "\n" + Path(name));
    EXPECT_EQ(dlg.Count(Kind::AskOk), asked) << "nothing asked: " << name;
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
    const int messages = dlg.Count(Kind::Message), asked = dlg.Count(Kind::AskOk);
    dlg.files = {Path(c.name)};
    w->CoolBarEdit_ButtonClick("Open");
    ASSERT_EQ(dlg.Count(Kind::Message), messages + 1) << c.name;
    const QString text = dlg.calls.back().box.text;
    EXPECT_TRUE(text.startsWith(T(301))) << text.toStdString();
    EXPECT_TRUE(text.contains(Path(c.name)));
    EXPECT_TRUE(text.endsWith(T(c.why))) << c.name << ": " << text.toStdString();
    EXPECT_EQ(dlg.Count(Kind::AskOk), asked) << "no question before a file that cannot be taken";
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
  EXPECT_EQ(dlg.calls.back().kind, Kind::AskOk) << "OK and Cancel";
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
  EXPECT_EQ(dlg.calls.back().kind, Kind::AskOk) << "OK and Cancel";
  EXPECT_EQ(dlg.calls.back().box.text, "File already exists!\r\nOverwrite?");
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

TEST_F(GraphFiles, APrintedGraphLargerThanThePageIsScaledDownOntoIt) {
  OpenAnalysed();
  QPrinter& printer = dialogs::ProgramPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  auto print = [&](const char* name) {
    printer.setOutputFileName(Path(name));
    dlg.printers = {true};
    w->CoolBarEdit_ButtonClick("Print");
    printer.setOutputFileName(QString());
    return ReadPdfPage(Bytes(Path(name)));
  };
  // On a page every picture, text and painted point lies on the page; one
  // picture (the symbol) per box.
  auto expectOnPage = [&](const PdfPage& page, long boxes) {
    ASSERT_TRUE(page.read);
    const QRectF onPage = page.mediaBox.adjusted(-0.5, -0.5, 0.5, 0.5);
    EXPECT_EQ(static_cast<long>(page.pictures.size()), boxes);
    for (const QRectF& r : page.pictures) EXPECT_TRUE(onPage.contains(r)) << r.x() << "," << r.y();
    EXPECT_GE(page.texts.size(), 2u * boxes) << "two captions a box";
    for (const QPointF& p : page.texts) EXPECT_TRUE(onPage.contains(p)) << p.x() << "," << p.y();
    for (const QPointF& p : page.painted) EXPECT_TRUE(onPage.contains(p)) << p.x() << "," << p.y();
  };

  // A small graph: at its own size, the 16-pixel symbol 240 twips, 12
  // points.
  GraphObjCreate(Obj("drawing.main"), 3000, 3000, false);
  GraphObjCreate(Obj("geometry.movepoint"), 9000, 3000, false);
  GraphVerbindungen();
  const PdfPage small = print("small.pdf");
  expectOnPage(small, 2);
  ASSERT_FALSE(small.pictures.empty());
  EXPECT_NEAR(small.pictures[0].width(), 12, 0.05);
  EXPECT_NEAR(small.pictures[0].height(), 12, 0.05);

  // Far wider and taller than any page: every box on it, smaller, square
  // symbols still square.
  GraphObjCreate(Obj("geometry"), 30000, 3000, false);
  GraphObjCreate(Obj("drawing.drawline"), 3000, 40000, false);
  GraphObjCreate(Obj("geometry.distance"), 30000, 40000, false);
  GraphVerbindungen();
  const PdfPage large = print("large.pdf");
  expectOnPage(large, 5);
  ASSERT_FALSE(large.pictures.empty());
  EXPECT_LT(large.pictures[0].width(), 6);
  EXPECT_NEAR(large.pictures[0].width(), large.pictures[0].height(), 0.01);
  EXPECT_EQ(dlg.Count(Kind::Message), 0);
  EXPECT_TRUE(out.errors.empty());
}

}  // namespace
