#pragma once
// The one way to ask the user anything: questions, message boxes, the file,
// font, colour and printer dialogs. Windows never call QMessageBox or
// QFileDialog themselves; they go through dialogs::Current(), so that widget
// tests answer every dialog from a script without a person.
//
// Texts are QStrings here (this is the Qt side of the boundary); callers
// convert their Windows-1252 texts with win1252::ToQString.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QMessageBox;
class QPrinter;
class QWidget;

namespace dialogs {

// The application's title, which message boxes carry when they have no
// title of their own.
QString AppTitle();

enum class Icon { None, Question, Information, Warning, Critical };

// A question (Yes/No or OK/Cancel) or a message box.
struct Box {
  QString text;
  QString title;          // empty: the application's title
  Icon icon = Icon::None;
  bool defaultNo = false;  // No (Cancel) is the default button
};

// An open or save dialog.
struct FileRequest {
  QString title;
  // The classic filter form: "Name (*.vbp)|*.vbp|Other (*.x)|*.x|".
  QString filter;
  QString initialDir;   // a folder that does not exist counts as none
  QString defaultExt;   // "*.vbp", ".vbp" or "vbp"
  QString fileName;     // proposed name
  bool confirmOverwrite = true;  // save dialogs: ask before replacing a file
};

// The Qt form of a classic filter ("Name (*.vbp)|*.vbp|" ->
// "Name (*.vbp)"); several pairs become ";;"-separated entries.
QString QtFilter(const QString& classicFilter);

// A message text whose columns are set with tabs (the statistics box) is
// shown in a fixed-pitch font, its tabs expanded to stops every
// kMessageTabCells character cells: a proportional font would leave the
// columns ragged. Other texts are shown as they are.
inline constexpr int kMessageTabCells = 11;
QString ExpandTabs(const QString& text, int cells);
// The text and text format of a message box for text.
void SetMessageText(QMessageBox& box, const QString& text);

struct Font {
  QString name;
  double size = 0;
  bool bold = false;
  bool italic = false;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // True for Yes.
  virtual bool AskYesNo(const Box& box) = 0;
  // A question with the buttons OK and Cancel; true for OK.
  virtual bool AskOkCancel(const Box& box) = 0;
  virtual void Message(const Box& box) = 0;
  // The chosen file's full path; "" when the user cancelled.
  virtual QString OpenFileName(const FileRequest& request) = 0;
  virtual QString SaveFileName(const FileRequest& request) = 0;
  // False when the user cancelled; `font` is then unchanged.
  virtual bool ChooseFont(Font& font) = 0;
  // Colours in the packed 0x00BBGGRR form. False on cancel.
  virtual bool ChooseColor(long& rgb) = 0;
  // The printer dialog; false on cancel.
  virtual bool ChoosePrinter(QPrinter& printer) = 0;
  // The name of the current printer (the program's printer once one was
  // chosen, else the system's default); a short text when there is none.
  virtual QString PrinterName() = 0;
};

// The installed dialogs (the Qt dialogs unless a test installed others).
Dialogs& Current();

// The program's own printer for this run: it starts as the system's
// default printer, the printer dialog sets it up, printing uses it. The
// system's default printer is never changed.
QPrinter& ProgramPrinter();
// Installs a set; null goes back to the Qt dialogs.
void Install(Dialogs* set);

class Scoped {
 public:
  explicit Scoped(Dialogs* set);
  ~Scoped();
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;

 private:
  Dialogs* saved_;
};

// The real dialogs.
class QtDialogs : public Dialogs {
 public:
  bool AskYesNo(const Box& box) override;
  bool AskOkCancel(const Box& box) override;
  void Message(const Box& box) override;
  QString OpenFileName(const FileRequest& request) override;
  QString SaveFileName(const FileRequest& request) override;
  bool ChooseFont(Font& font) override;
  bool ChooseColor(long& rgb) override;
  bool ChoosePrinter(QPrinter& printer) override;
  QString PrinterName() override;
};

// Dialogs answered from a script, for tests. Every call is recorded; the
// answers are taken from the queues in order, and an empty queue gives the
// default (No, cancel). A responder, when set, answers questions instead of
// the queue and may act on the program meanwhile (as a person would while
// the box is open). Both kinds of question (Ask: Yes/No, AskOk: OK/Cancel)
// take their answers from the same queue; true is Yes or OK.
class ScriptedDialogs : public Dialogs {
 public:
  enum class Kind { Ask, AskOk, Message, Open, Save, Font, Color, Printer };
  struct Call {
    Kind kind;
    Box box;               // Ask, AskOk, Message
    FileRequest request;   // Open, Save
  };

  std::vector<Call> calls;
  std::deque<bool> answers;
  bool defaultAnswer = false;
  std::function<bool(const Box&)> responder;
  std::deque<QString> files;       // "" = cancel
  std::deque<std::optional<Font>> fonts;
  std::deque<std::optional<long>> colors;
  std::deque<bool> printers;
  QString printerName = "Test Printer";

  // Installs itself for its lifetime.
  ScriptedDialogs();
  ~ScriptedDialogs() override;

  bool AskYesNo(const Box& box) override;
  bool AskOkCancel(const Box& box) override;
  void Message(const Box& box) override;
  QString OpenFileName(const FileRequest& request) override;
  QString SaveFileName(const FileRequest& request) override;
  bool ChooseFont(Font& font) override;
  bool ChooseColor(long& rgb) override;
  bool ChoosePrinter(QPrinter& printer) override;
  QString PrinterName() override;

  // The texts of the recorded calls of a kind, in order.
  QStringList Texts(Kind kind) const;
  int Count(Kind kind) const;

 private:
  bool Answer(Kind kind, const Box& box);
  Dialogs* saved_;
};

}  // namespace dialogs
