#pragma once
// The error window, and the application's error sink that shows it.
//
// Every trapped failure reaches AppErrorSink::ShowError, which fills the
// error window and shows it modal: "Ignore" (or the close box) returns, and
// the failed operation goes on with its next step; "Exit" ends the program
// at once, without unloading any window or saving anything. The mail link
// composes a mail to the support address with the error text as its body.
#include <QDialog>
#include <functional>

#include "core/outside.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmError : public QDialog {
  Q_OBJECT

 public:
  explicit frmError(QWidget* parent = nullptr);

  QPlainTextEdit* txtError;   // the error text (read-only; it goes into the mail)
  QPushButton* cmdBeenden;    // "Exit"
  QPushButton* cmdIgnore;     // "Ignore"
  QLabel* labMailTo;          // "Mail this Error to:"
  QLabel* labMail;            // the support address, a link

  // The error text as the core composes it (Windows-1252; CR LF as line
  // end). A text above kErrorWindowChars is shown cut (CutForWindow): its
  // start and end, with a note of what was left out.
  void SetErrorText(const std::string& message);

  // The window's texts from the language table, with their English literals
  // where a text is missing. Run by the constructor.
  void Form_Load();

  void cmdBeenden_Click();
  void cmdIgnore_Click();
  void labMail_Click();

  // "Zorvane <version>  - Error": the subject of the mail.
  static QString MailSubject();

  // How "Exit" ends the program (by default at once, exit code 0). Tests
  // install their own; when it returns, the window closes as on "Ignore".
  // An empty function puts the default back.
  static void SetExitHandler(std::function<void()> handler);

 protected:
  void showEvent(QShowEvent* event) override;  // focus on the text
};

// The error sink of the application: one error window at a time, modal,
// without an owner.
class AppErrorSink final : public outside::ErrorSink {
 public:
  void ShowError(const outside::ErrorReport& report) override;
  void Log(const std::string& text) override;

  // How the filled window is shown; by default its modal exec(). Tests
  // install a runner that answers it. An empty function puts exec() back.
  using Runner = std::function<void(frmError&)>;
  static void SetRunner(Runner runner);

  // True while the error window is on screen.
  static bool Showing();

  // Where the log goes: standard error by default. The log takes the
  // errors held back while an operation runs (ErrorRun) and the whole text
  // of a message the window shows cut. An empty function puts the default
  // back.
  using Logger = std::function<void(const std::string&)>;
  static void SetLogger(Logger logger);
};
