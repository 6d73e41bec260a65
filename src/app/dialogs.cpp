/*
 * Routes every user dialog through one replaceable set: Current() returns whatever Install() last
 * stored, or a function-local QtDialogs when nothing is installed. QtDialogs opens modal Qt boxes
 * and file, font, colour and printer dialogs over the active modal widget or window. On the way it
 * converts pipe-separated filters, tabbed message texts and packed colours. ScriptedDialogs
 * records each call in calls and answers from its deques, front first. It installs itself on
 * construction and restores the previous set on destruction, as Scoped does for any set, so nested
 * sets must end in reverse order of creation.
 */
#include "app/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace dialogs {
namespace {

// The Qt set is built on first use and lives for the whole run, so Current() can always fall back
// to it.
QtDialogs& QtSet() {
  static QtDialogs set;
  return set;
}

// Returned by reference so Install and the save-and-restore in Scoped and ScriptedDialogs all read
// and write the same slot; null stands for the Qt set.
Dialogs*& Installed() {
  static Dialogs* set = nullptr;
  return set;
}

// An open modal dialog is preferred so a new box stacks over it rather than over the window
// beneath; with neither, the parent is null and the box is top-level.
QWidget* ParentWindow() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return QApplication::activeWindow();
}

QString TitleOf(const Box& box) { return box.title.isEmpty() ? AppTitle() : box.title; }

// Icon::None, and any value outside the enum, fall through to NoIcon.
QMessageBox::Icon QtIcon(Icon icon) {
  switch (icon) {
    case Icon::Question: return QMessageBox::Question;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

// "*.vbp", ".vbp" and "vbp" all mean the extension "vbp".
QString PlainExtension(const QString& ext) {
  // Trimmed first, so " *.vbp " also yields "vbp"; the loop strips every leading star and dot, so
  // "**..vbp" yields "vbp" too.
  QString e = ext.trimmed();
  while (e.startsWith('*') || e.startsWith('.')) e.remove(0, 1);
  return e;
}

// The folder a file dialog starts in: a folder that does not exist counts
// as none (the dialog would take its name for a file name).
QString StartFolder(const QString& folder) { return QFileInfo(folder).isDir() ? folder : QString(); }

}  // namespace

// Falls back to a fixed name when the application has none set, so boxes never get an empty title.
QString AppTitle() {
  const QString name = QApplication::applicationName();
  return name.isEmpty() ? QStringLiteral("Zorvane") : name;
}

// Reads the filter as name/pattern pairs: "Text (*.txt)|*.txt;*.log|All|*.*|" gives "Text (*.txt)"
// (its name already carries parentheses, so its patterns are not used) and "All (*.*)", joined as
// "Text (*.txt);;All (*.*)".
QString QtFilter(const QString& classicFilter) {
  const QStringList parts = classicFilter.split('|');
  QStringList entries;
  // Stepping by two pairs each name with the part after it; the empty part after a final '|' and a
  // last name with no pattern part are never visited.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString name = parts[i].trimmed();
    QString patterns = parts[i + 1].trimmed();
    // Skips empty pairs, such as one formed by "||||".
    if (name.isEmpty() && patterns.isEmpty()) continue;
    // Qt separates several patterns with blanks where the classic form uses semicolons:
    // "*.txt;*.log" becomes "*.txt *.log".
    patterns.replace(';', ' ');
    // Qt reads the patterns from the parentheses of the entry's name.
    if (name.contains('(') && name.endsWith(')'))
      entries << name;
    else
      entries << QStringLiteral("%1 (%2)").arg(name, patterns);
  }
  // A filter without any '|' forms no pair, so it is passed to Qt as it stands; an empty or blank
  // filter yields an empty string.
  if (entries.isEmpty() && !classicFilter.trimmed().isEmpty()) entries << classicFilter.trimmed();
  return entries.join(QStringLiteral(";;"));
}

// Stops fall on multiples of cells: with 11, a tab at column 3 pads 8 blanks to reach 11, and one
// at column 11 pads a full 11. '\n' and '\r' reset the column. cells must be positive, since it is
// a divisor.
QString ExpandTabs(const QString& text, int cells) {
  QString out;
  out.reserve(text.size() * 2);
  int column = 0;
  for (const QChar c : text) {
    if (c == QLatin1Char('\t')) {
      const int next = (column / cells + 1) * cells;
      out.append(QString(next - column, QLatin1Char(' ')));
      column = next;
    } else {
      out.append(c);
      column = c == QLatin1Char('\n') || c == QLatin1Char('\r') ? 0 : column + 1;
    }
  }
  return out;
}

void SetMessageText(QMessageBox& box, const QString& text) {
  // Texts without tabs keep Qt's automatic choice between plain and rich text.
  if (!text.contains(QLatin1Char('\t'))) {
    box.setTextFormat(Qt::AutoText);
    box.setText(text);
    return;
  }
  // Carriage returns are dropped since '\n' alone breaks lines inside <pre>; escaping keeps any
  // '<' or '&' in the text from being read as markup.
  QString lines = ExpandTabs(text, kMessageTabCells);
  lines.remove(QLatin1Char('\r'));
  box.setTextFormat(Qt::RichText);
  // The pre block is drawn in a fixed-pitch font, which keeps the expanded columns aligned.
  box.setText(QStringLiteral("<pre>") + lines.toHtmlEscaped() + QStringLiteral("</pre>"));
}

QPrinter& ProgramPrinter() {
  // Lives as long as the program; never destroyed after the application
  // object is gone.
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

// Falls back to the Qt set whenever the stored pointer is null, which is also what
// Install(nullptr) leaves.
Dialogs& Current() {
  Dialogs* set = Installed();
  return set ? *set : QtSet();
}

void Install(Dialogs* set) { Installed() = set; }

// Remembers the set installed before and puts it back on destruction, so nested scopes unwind to
// the outer set when they end in reverse order.
Scoped::Scoped(Dialogs* set) : saved_(Installed()) { Install(set); }
Scoped::~Scoped() { Install(saved_); }

// ---------------------------------------------------------------------------
// The Qt dialogs

namespace {
// A question with two buttons: true for the first.
bool Ask(const Box& box, QMessageBox::StandardButton yes, QMessageBox::StandardButton no) {
  // Escape maps to the negative button, so Esc or closing the box counts as No or Cancel; any
  // result other than the first button gives false.
  QMessageBox m(QtIcon(box.icon), TitleOf(box), box.text, yes | no, ParentWindow());
  m.setDefaultButton(box.defaultNo ? no : yes);
  m.setEscapeButton(no);
  return m.exec() == yes;
}
}  // namespace

bool QtDialogs::AskYesNo(const Box& box) { return Ask(box, QMessageBox::Yes, QMessageBox::No); }

bool QtDialogs::AskOkCancel(const Box& box) { return Ask(box, QMessageBox::Ok, QMessageBox::Cancel); }

void QtDialogs::Message(const Box& box) {
  // Built with an empty text because SetMessageText chooses the text format along with the text.
  QMessageBox m(QtIcon(box.icon), TitleOf(box), QString(), QMessageBox::Ok, ParentWindow());
  SetMessageText(m, box.text);
  m.exec();
}

QString QtDialogs::OpenFileName(const FileRequest& request) {
  // A folder that does not exist becomes an empty start folder, and the filter is turned into Qt's
  // form.
  QFileDialog d(ParentWindow(), request.title, StartFolder(request.initialDir), QtFilter(request.filter));
  d.setAcceptMode(QFileDialog::AcceptOpen);
  d.setFileMode(QFileDialog::ExistingFile);
  // Qt appends the default suffix to a typed name that has none and expects it bare, which
  // PlainExtension provides.
  d.setDefaultSuffix(PlainExtension(request.defaultExt));
  if (!request.fileName.isEmpty()) d.selectFile(request.fileName);
  // A cancelled dialog, or one with no selection, gives the empty string that callers read as
  // cancel.
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  return d.selectedFiles().first();
}

QString QtDialogs::SaveFileName(const FileRequest& request) {
  QFileDialog d(ParentWindow(), request.title, StartFolder(request.initialDir), QtFilter(request.filter));
  d.setAcceptMode(QFileDialog::AcceptSave);
  d.setFileMode(QFileDialog::AnyFile);
  d.setDefaultSuffix(PlainExtension(request.defaultExt));
  // Overwrite confirmation is switched off only when the request asks for none.
  d.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  if (!request.fileName.isEmpty()) d.selectFile(request.fileName);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  return d.selectedFiles().first();
}

bool QtDialogs::ChooseFont(Font& font) {
  // The dialog lists only the families that exist here. It starts on the
  // font the stored one is drawn with (a stored "Courier New" may be drawn
  // with a substitute), not on whatever it would pick for an unknown name.
  QFont stored(font.name);
  // A size of zero or less means none is stored, so the dialog starts on the size the resolved
  // font actually has.
  if (font.size > 0) stored.setPointSizeF(font.size);
  // QFontInfo reports the family and size actually matched for the stored font.
  const QFontInfo inUse(stored);
  QFont initial(inUse.family());
  initial.setPointSizeF(font.size > 0 ? font.size : inUse.pointSizeF());
  initial.setBold(font.bold);
  initial.setItalic(font.italic);
  QFontDialog d(initial, ParentWindow());
  // What the dialog shows at its start, style included: it may pick a style
  // of its own (an "Oblique" for a family without an upright one).
  const QFont start = d.currentFont();
  // Each property is compared with the dialog's start, not with the stored value, so a family the
  // dialog substituted is written back only if the user changed it.
  if (d.exec() != QDialog::Accepted) return false;
  const QFont chosen = d.selectedFont();
  // What the user left as it was keeps its stored value.
  if (chosen.family() != start.family()) font.name = chosen.family();
  if (chosen.pointSizeF() != start.pointSizeF()) font.size = chosen.pointSizeF();
  if (chosen.bold() != start.bold()) font.bold = chosen.bold();
  // Any style other than normal, oblique included, counts as italic.
  if (chosen.style() != start.style()) font.italic = chosen.style() != QFont::StyleNormal;
  return true;
}

bool QtDialogs::ChooseColor(long& rgb) {
  // The packed form keeps red in the low byte: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
  const QColor initial(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  const QColor c = QColorDialog::getColor(initial, ParentWindow());
  // getColor gives an invalid colour on cancel, leaving rgb unchanged.
  if (!c.isValid()) return false;
  rgb = static_cast<long>(c.red()) | (static_cast<long>(c.green()) << 8) |
        (static_cast<long>(c.blue()) << 16);
  return true;
}

bool QtDialogs::ChoosePrinter(QPrinter& printer) {
  // The dialog edits the passed printer directly, so accepted settings stay in it.
  QPrintDialog d(&printer, ParentWindow());
  return d.exec() == QDialog::Accepted;
}

QString QtDialogs::PrinterName() {
  const QString chosen = ProgramPrinter().printerName();
  // A program printer without a name falls back to the system default; with no printer at all a
  // fixed text is returned.
  const QString name = chosen.isEmpty() ? QPrinterInfo::defaultPrinterName() : chosen;
  return name.isEmpty() ? QStringLiteral("(no printer)") : name;
}

// ---------------------------------------------------------------------------
// Scripted dialogs

ScriptedDialogs::ScriptedDialogs() : saved_(Installed()) { Install(this); }
ScriptedDialogs::~ScriptedDialogs() { Install(saved_); }

bool ScriptedDialogs::AskYesNo(const Box& box) { return Answer(Kind::Ask, box); }

bool ScriptedDialogs::AskOkCancel(const Box& box) { return Answer(Kind::AskOk, box); }

// The call is recorded before it is answered, so a responder that raises further dialogs finds
// this one already in calls. The responder takes priority; otherwise answers are used front first,
// then defaultAnswer once the queue is empty.
bool ScriptedDialogs::Answer(Kind kind, const Box& box) {
  calls.push_back({kind, box, {}});
  if (responder) return responder(box);
  if (answers.empty()) return defaultAnswer;
  const bool a = answers.front();
  answers.pop_front();
  return a;
}

// Messages are only recorded; they have no answer.
void ScriptedDialogs::Message(const Box& box) { calls.push_back({Kind::Message, box, {}}); }

// An empty string in files, like an exhausted queue, reads as a cancel.
QString ScriptedDialogs::OpenFileName(const FileRequest& request) {
  calls.push_back({Kind::Open, {}, request});
  if (files.empty()) return {};
  QString f = files.front();
  files.pop_front();
  return f;
}

QString ScriptedDialogs::SaveFileName(const FileRequest& request) {
  calls.push_back({Kind::Save, {}, request});
  if (files.empty()) return {};
  QString f = files.front();
  files.pop_front();
  return f;
}

// An empty optional in fonts scripts a cancel and leaves font untouched, as does an exhausted
// queue.
bool ScriptedDialogs::ChooseFont(Font& font) {
  calls.push_back({Kind::Font, {}, {}});
  if (fonts.empty()) return false;
  const auto f = fonts.front();
  fonts.pop_front();
  if (!f) return false;
  font = *f;
  return true;
}

bool ScriptedDialogs::ChooseColor(long& rgb) {
  calls.push_back({Kind::Color, {}, {}});
  if (colors.empty()) return false;
  const auto c = colors.front();
  colors.pop_front();
  if (!c) return false;
  rgb = *c;
  return true;
}

// The printer passed in is never touched; only the queued answer decides.
bool ScriptedDialogs::ChoosePrinter(QPrinter&) {
  calls.push_back({Kind::Printer, {}, {}});
  if (printers.empty()) return false;
  const bool ok = printers.front();
  printers.pop_front();
  return ok;
}

QString ScriptedDialogs::PrinterName() { return printerName; }

// File dialogs report their request title and every other kind its box text; kinds with neither,
// such as Font, add one empty string per call.
QStringList ScriptedDialogs::Texts(Kind kind) const {
  QStringList out;
  for (const Call& c : calls) {
    if (c.kind != kind) continue;
    out << ((kind == Kind::Open || kind == Kind::Save) ? c.request.title : c.box.text);
  }
  return out;
}

int ScriptedDialogs::Count(Kind kind) const {
  int n = 0;
  // A match adds one, since the bool converts to 1.
  for (const Call& c : calls) n += c.kind == kind;
  return n;
}

}  // namespace dialogs
