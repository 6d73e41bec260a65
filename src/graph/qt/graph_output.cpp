#include "graph/qt/graph_output.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include "app/dialogs.h"
#include "app/frmMain.h"
#include "app/menus.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/win1252.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/filewrite.h"
#include "core/helpers.h"
#include "graph/graph_file.h"
#include "graph/graph_picture.h"
#include "graph/qt/graph_canvas.h"
#include "graph/qt/graph_pane.h"
#include "model/clsProjekt.h"
#include "model/namespaces.h"

std::string gGraphFileDir;
std::string gGraphExportDir;

namespace {

QString T(long n) { return win1252::ToQString(gText.TextNr(n)); }

std::string LocalPath(const QString& file) { return QFile::encodeName(file).toStdString(); }

void Warn(const QString& text) {
  dialogs::Box box;
  box.text = text;
  box.icon = dialogs::Icon::Warning;
  dialogs::Current().Message(box);
}

// The question before a file of that name is replaced (OK / Cancel);
// true to go on.
bool MayOverwrite(const QString& file) {
  if (!QFileInfo::exists(file)) return true;
  dialogs::Box box;
  box.text = QStringLiteral("File already exists!\r\nOverwrite?");
  box.icon = dialogs::Icon::Question;
  return dialogs::Current().AskOkCancel(box);
}

// The save and open dialogs of graph files: the dialog asks nothing about
// an existing file, the command does.
dialogs::FileRequest Request(const char* title, const std::string& folder, const char* label,
                             const char* extension) {
  dialogs::FileRequest r;
  r.title = QString::fromLatin1(title);
  r.initialDir = QFile::decodeName(folder.c_str());
  r.filter = QString::fromLatin1(label) + " (*." + extension + ")|*." + extension + "|";
  r.defaultExt = QStringLiteral("*.") + extension;
  r.fileName.clear();
  r.confirmOverwrite = false;
  return r;
}

long ProblemText(graphfile::Problem p) {
  switch (p) {
    case graphfile::Problem::Empty: return 303;
    case graphfile::Problem::Binary: return 304;
    case graphfile::Problem::Truncated: return 305;
    case graphfile::Problem::TooLarge: return 306;
    case graphfile::Problem::BadNumber: return 307;
    case graphfile::Problem::Unreadable:
    case graphfile::Problem::None: break;
  }
  return 302;
}

// The size of the last picture (the blank picture of an empty graph).
PictureSize& LastPicture() {
  static PictureSize size = InitialPicture(TheGraph().Units);
  return size;
}

// Where the picture goes on a paint device: its rectangle and the graph's
// part of it (inside the margin), at `scaleX` / `scaleY` device pixels per
// screen pixel.
struct Placement {
  QRectF picture;
  QRectF graph;
};
Placement Place(const PictureSize& size, const GraphExtent& e, const ScreenUnits& u, double left, double top,
                double scaleX, double scaleY) {
  Placement p;
  p.picture = QRectF(left, top, static_cast<double>(size.Width) * scaleX, static_cast<double>(size.Height) * scaleY);
  p.graph = QRectF(left + 2 * scaleX, top + 2 * scaleY, e.Width / u.TwipsPerPixelX * scaleX,
                   e.Height / u.TwipsPerPixelY * scaleY);
  return p;
}

QRectF Source(const GraphExtent& e, const ScreenUnits& u) {
  return QRectF(e.Left / u.TwipsPerPixelX, e.Top / u.TwipsPerPixelY, e.Width / u.TwipsPerPixelX,
                e.Height / u.TwipsPerPixelY);
}

// The extent and size of the picture, or false (with the message) when it
// is too large.
bool Measure(GraphExtent& extent, PictureSize& size) {
  const ScreenUnits& u = TheGraph().Units;
  extent = PictureExtent(TheGraph());
  size = extent.Empty ? LastPicture() : PicturePixels(extent, u);
  if (PictureTooLarge(size)) {
    Warn(T(309)
             .arg(size.Width)
             .arg(size.Height)
             .arg(kMaxPictureSide)
             .arg(kMaxPicturePixels));
    return false;
  }
  LastPicture() = size;
  return true;
}

}  // namespace

bool GraphPicture(QImage& picture) {
  GraphPane* pane = CurrentGraphPane();
  if (!pane) return false;
  GraphExtent e;
  PictureSize size;
  if (!Measure(e, size)) return false;
  picture = QImage(static_cast<int>(size.Width), static_cast<int>(size.Height), QImage::Format_RGB32);
  picture.fill(Qt::white);
  if (e.Empty) return true;
  QPainter painter(&picture);
  const Placement at = Place(size, e, TheGraph().Units, 0, 0, 1, 1);
  pane->Canvas().RenderArea(painter, at.graph, Source(e, TheGraph().Units), true);
  return true;
}

// ---------------------------------------------------------------------------
// The graph file

void GraphSave() {
  Trap("frmMain: GraphSave", [] {
    const QString file =
        dialogs::Current().SaveFileName(Request("Save X-Graph", gGraphFileDir, "X-Graph File", "zvg"));
    if (file.isEmpty() || !MayOverwrite(file)) return;
    const std::string path = LocalPath(file);
    gGraphFileDir = DirOrFileName(path, 1);
    if (!WriteFileReplacing(path, graphfile::GraphFileText(TheGraph()))) Warn(T(300) + "\n" + file);
  });
}

void GraphOpen() {
  Trap("frmMain: GraphOpen", [] {
    const QString file =
        dialogs::Current().OpenFileName(Request("Open X-Graph", gGraphFileDir, "X-Graph File", "zvg"));
    if (file.isEmpty()) return;
    const std::string path = LocalPath(file);
    // The whole file first, matched against the project: a file that
    // cannot be taken, or none of whose boxes names an object of the
    // project, leaves the graph.
    const graphfile::Content content = graphfile::Read(path);
    if (content.problem != graphfile::Problem::None) {
      Warn(T(301) + "\n" + file + "\n\n" + T(ProblemText(content.problem)));
      return;
    }
    const graphfile::Matched matched = graphfile::Match(content);
    if (matched.found.empty() && !content.EmptyGraph) {
      Warn(T(360) + "\n" + file);
      return;
    }
    if (TheGraph().GraphObjects().Count() > 0) {
      dialogs::Box box;
      box.text = QStringLiteral("This delete the actual graph!\r\nOpen the file?");
      box.icon = dialogs::Icon::Question;
      if (!dialogs::Current().AskOkCancel(box)) return;
    }
    gGraphFileDir = DirOrFileName(path, 1);
    GraphSelectAll();
    DeleteSelectedGraphObjects();
    graphfile::Place(TheGraph(), matched);
    GraphVerbindungen();
    if (matched.leftOut > 0)
      Warn(T(361).arg(static_cast<qulonglong>(matched.leftOut)).arg(static_cast<qulonglong>(content.boxes.size())) +
           "\n" + file);
  });
}

// ---------------------------------------------------------------------------
// Bitmap and printer

void GraphExport() {
  Trap("frmMain: GraphExport", [] {
    const QString file = dialogs::Current().SaveFileName(
        Request("Export X-Graph", gGraphExportDir, "Windows Bitmap File", "bmp"));
    if (file.isEmpty() || !MayOverwrite(file)) return;
    const std::string path = LocalPath(file);
    gGraphExportDir = DirOrFileName(path, 1);
    QImage picture;
    if (!GraphPicture(picture)) return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP") || !WriteFileReplacing(path, std::string_view(bytes.constData(), bytes.size())))
      Warn(T(308) + "\n" + file);
  });
}

void GraphPrint() {
  Trap("frmMain: GraphPrint", [] {
    QPrinter& printer = dialogs::ProgramPrinter();
    // A cancelled printer dialog ends the command silently.
    if (!dialogs::Current().ChoosePrinter(printer)) return;
    if (gFrmMain) gFrmMain->CoolBarEdit->SetToolTip("Print", dialogs::Current().PrinterName());
    GraphPane* pane = CurrentGraphPane();
    if (!pane) return;
    GraphExtent e;
    PictureSize size;
    if (!Measure(e, size)) return;
    const QString where = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    QPainter painter;
    if (!painter.begin(&printer)) {
      Warn(T(310) + "\n" + where);
      return;
    }
    // The picture at its own size (twips on screen are twips on paper),
    // centred on the page; one larger than the printable area is scaled
    // down to fit it, keeping its proportions.
    const ScreenUnits& u = TheGraph().Units;
    double scaleX = printer.logicalDpiX() * u.TwipsPerPixelX / 1440.0;
    double scaleY = printer.logicalDpiY() * u.TwipsPerPixelY / 1440.0;
    const double fit = FitOnPage(static_cast<double>(size.Width) * scaleX, static_cast<double>(size.Height) * scaleY,
                                 printer.width(), printer.height());
    scaleX *= fit;
    scaleY *= fit;
    const double w = static_cast<double>(size.Width) * scaleX, h = static_cast<double>(size.Height) * scaleY;
    const Placement at = Place(size, e, u, (printer.width() - w) / 2, (printer.height() - h) / 2, scaleX, scaleY);
    painter.fillRect(at.picture, Qt::white);
    if (!e.Empty) pane->Canvas().RenderArea(painter, at.graph, Source(e, u), true);
    if (!painter.end()) Warn(T(310) + "\n" + where);
  });
}
