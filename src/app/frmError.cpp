/*
 * Builds the error window and the application's error sink that shows it. ShowError fills a new
 * stack-local frmError with the report's text and runs it modal, through the installed runner or
 * exec(). A flag held for the whole showing sends any report that arrives meanwhile to the log
 * instead of a second window. The exit handler, runner and logger are function-local statics that
 * tests may replace, and an empty function brings the default back. Window texts come from the
 * language table, with English literals where the table gives none.
 */
#include "app/frmError.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

#include "app/links.h"
#include "app/win1252.h"
#include "core/clsText.h"
#include "core/errors.h"

namespace {

// Function-local static, so it is built on first use whatever the order of static initialisation;
// while empty, "Exit" ends the process through EndProgramNow.
std::function<void()>& ExitHandler() {
  static std::function<void()> handler;
  return handler;
}

AppErrorSink::Runner& ErrorRunner() {
  static AppErrorSink::Runner runner;
  return runner;
}

AppErrorSink::Logger& ErrorLogger() {
  static AppErrorSink::Logger logger;
  return logger;
}

// Set from entry into ShowError until the window has closed, and also cleared when the runner or
// exec() throws; Showing() reads it.
bool gErrorShowing = false;

// A language text, or the literal when the table has none.
QString TextOr(long n, const char* literal) {
  std::string t;
  Quiet([&] { t = gText.TextNr(n); });
  // An empty lookup result, for a missing text, gives the literal, e.g. TextOr(75, "Ignore") with
  // no text 75 shows "Ignore".
  return t.empty() ? QString::fromLatin1(literal) : win1252::ToQString(t);
}

void EndProgramNow() {
  // std::_Exit runs no atexit handlers and flushes no streams, so every open C output stream is
  // flushed first; the exit code is 0.
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace

frmError::frmError(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Zorvane  -  Error"));
  setWindowModality(Qt::ApplicationModal);

  txtError = new QPlainTextEdit(this);
  txtError->setObjectName("txtError");
  txtError->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Read and copied, never edited: Enter goes on to the default button.
  txtError->setReadOnly(true);
  txtError->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  cmdBeenden = new QPushButton(QStringLiteral("Exit"), this);
  cmdBeenden->setObjectName("cmdBeenden");
  // Only Ignore is ever default: Enter answers Ignore even when the Exit button has the focus, so
  // a stray Enter cannot end the program.
  cmdBeenden->setAutoDefault(false);
  cmdIgnore = new QPushButton(QStringLiteral("Ignore"), this);
  cmdIgnore->setObjectName("cmdIgnore");
  cmdIgnore->setDefault(true);
  labMailTo = new QLabel(QStringLiteral("Mail this Error to:"), this);
  labMailTo->setObjectName("labMailTo");
  labMail = new QLabel(this);
  labMail->setObjectName("labMail");
  labMail->setTextFormat(Qt::RichText);
  // The href is only a marker: links are not opened by Qt (setOpenExternalLinks(false)), and
  // activation runs labMail_Click.
  labMail->setText(QStringLiteral("<a href=\"mail\">%1</a>")
                       .arg(QString::fromLatin1(product::kSupportMail).toHtmlEscaped()));
  labMail->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  labMail->setOpenExternalLinks(false);
  labMail->setCursor(Qt::PointingHandCursor);

  auto* mail = new QHBoxLayout;
  mail->addWidget(labMailTo);
  mail->addWidget(labMail);
  mail->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdIgnore);
  buttons->addWidget(cmdBeenden);
  auto* all = new QVBoxLayout(this);
  all->addWidget(txtError, 1);
  all->addLayout(mail);
  all->addLayout(buttons);
  resize(520, 260);

  connect(cmdBeenden, &QPushButton::clicked, this, &frmError::cmdBeenden_Click);
  connect(cmdIgnore, &QPushButton::clicked, this, &frmError::cmdIgnore_Click);
  connect(labMail, &QLabel::linkActivated, this, [this] { labMail_Click(); });

  Form_Load();
}

void frmError::Form_Load() {
  labMailTo->setText(TextOr(74, "Mail this Error to:"));
  labMail->setToolTip(
      TextOr(82, "Creates and opens a mail with the error text. You just need to send it!"));
  cmdBeenden->setText(TextOr(3, "Exit"));
  cmdIgnore->setText(TextOr(75, "Ignore"));
}

void frmError::SetErrorText(const std::string& message) {
  // Cut first, on the Windows-1252 text, then converted; CR LF becomes LF so no stray CR shows in
  // the text box.
  QString text = win1252::ToQString(CutForWindow(message, kErrorWindowChars));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  txtError->setPlainText(text);
}

void frmError::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  txtError->setFocus();
}

void frmError::cmdBeenden_Click() {
  if (ExitHandler()) {
    ExitHandler()();
    reject();  // only reached when a test's handler returns
    return;
  }
  EndProgramNow();
}

void frmError::cmdIgnore_Click() { reject(); }

QString frmError::MailSubject() {
  return QString::fromLatin1(product::kName) + " " + product::VersionText() + " " +
         QStringLiteral(" - Error");
}

void frmError::labMail_Click() {
  Send_Mail(this, QString::fromLatin1(product::kSupportMail), MailSubject(),
            txtError->toPlainText());
}

void frmError::SetExitHandler(std::function<void()> handler) {
  ExitHandler() = std::move(handler);
}

// ---------------------------------------------------------------------------

void AppErrorSink::SetRunner(Runner runner) { ErrorRunner() = std::move(runner); }

bool AppErrorSink::Showing() { return gErrorShowing; }

void AppErrorSink::ShowError(const outside::ErrorReport& report) {
  // A failure while the window is open (a paint or timer handler that fails
  // over and over) must not stack windows: it goes to the log.
  if (gErrorShowing) {
    Log(report.message);
    return;
  }
  gErrorShowing = true;
  // The window shows a long text cut; the log keeps it whole.
  if (report.message.size() > kErrorWindowChars) Log(report.message);
  // An hourglass of a long operation would hide that the window waits for
  // an answer.
  const bool busy = QGuiApplication::overrideCursor() != nullptr;
  // Pushes the arrow over the long operation's cursor; the later restore pops just this one, so
  // the operation's cursor returns.
  if (busy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  // The catch clears the flag and the cursor before rethrowing; without it a throwing runner would
  // leave every later report only logged.
  try {
    // No parent: the window is modal over the whole application and is destroyed at the end of
    // this block, before the flag is cleared.
    frmError window;
    window.SetErrorText(report.message);
    if (ErrorRunner())
      ErrorRunner()(window);
    else
      window.exec();
  } catch (...) {
    gErrorShowing = false;
    if (busy) QGuiApplication::restoreOverrideCursor();
    throw;
  }
  if (busy) QGuiApplication::restoreOverrideCursor();
  gErrorShowing = false;
}

void AppErrorSink::Log(const std::string& text) {
  // With no logger installed each text goes to standard error as one line, ended by a newline.
  if (ErrorLogger())
    ErrorLogger()(text);
  else
    std::fprintf(stderr, "%s\n", text.c_str());
}

void AppErrorSink::SetLogger(Logger logger) { ErrorLogger() = std::move(logger); }

