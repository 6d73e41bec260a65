// The error window and the application's error sink.
#include "app/frmError.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "app/links.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/globals.h"
#include "core/ifeval.h"
#include "modal_answerer.h"
#include "support/fakes.h"

namespace {

// The application's error sink in force, over recording fakes for the rest;
// an empty text table; nothing is launched and nothing ends the program.
class ErrorWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    gText = clsText();
    outside::Interfaces set = outside::Current();
    set.errors = &sink_;
    outside::Install(set);
    frmError::SetExitHandler([this] { ++exits_; });
    SetLinkOpener([this](const QUrl& url) {
      opened_.push_back(url);
      return true;
    });
    // Should a scripted answer miss its window, the modal loop must not
    // hang the run: the watchdog closes it (and the test then fails).
    watchdog_.setSingleShot(true);
    QObject::connect(&watchdog_, &QTimer::timeout, [] {
      ADD_FAILURE() << "the error window was left open";
      if (auto* w = QApplication::activeModalWidget()) w->close();
    });
    watchdog_.start(5000);
  }
  void TearDown() override {
    AppErrorSink::SetRunner(nullptr);
    AppErrorSink::SetLogger(nullptr);
    frmError::SetExitHandler(nullptr);
    SetLinkOpener(nullptr);
    gText = clsText();
  }

  RecordingOutside fakes_;  // restores the interfaces after the test
  AppErrorSink sink_;
  int exits_ = 0;
  std::vector<QUrl> opened_;
  QTimer watchdog_;
};

// Without a language file the built-in English texts stand in.
TEST_F(ErrorWindow, TextsWithoutLanguageFile) {
  frmError w;
  EXPECT_EQ(w.windowTitle(), QString("Zorvane  -  Error"));
  EXPECT_EQ(w.labMailTo->text(), QString("Mail this error to:"));
  EXPECT_EQ(w.cmdBeenden->text(), QString("E&xit"));
  EXPECT_EQ(w.cmdIgnore->text(), QString("&Ignore"));
  EXPECT_EQ(w.labMail->toolTip(),
            QString("Creates and opens a mail with the error text. You just need to send it!"));
  EXPECT_TRUE(w.labMail->text().contains(product::kSupportMail));
}

TEST_F(ErrorWindow, TextsFromTheLanguageFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("Languages"));
  QFile file(dir.filePath("Languages/german.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QByteArray lines;
  for (int n = 1; n <= 82; ++n) {
    if (n == 3) lines += "Beenden";
    if (n == 74) lines += "Fehler senden an:";
    if (n == 75) lines += "Ignorieren";
    if (n == 82) lines += "Erzeugt eine Mail mit dem Fehlertext (\xE4)";
    lines += "\r\n";
  }
  file.write(lines);
  file.close();
  const std::string savedPath = gAppPath;
  gAppPath = dir.path().toStdString();
  gText.Language("german");
  gText.SetLanguage();
  gAppPath = savedPath;

  frmError w;
  EXPECT_EQ(w.cmdBeenden->text(), QString("Beenden"));
  EXPECT_EQ(w.labMailTo->text(), QString("Fehler senden an:"));
  EXPECT_EQ(w.cmdIgnore->text(), QString("Ignorieren"));
  EXPECT_EQ(w.labMail->toolTip(), QString::fromUtf8("Erzeugt eine Mail mit dem Fehlertext (ä)"));
}

TEST_F(ErrorWindow, ShowsTheComposedErrorTextModal) {
  std::vector<QString> shown;
  AppErrorSink::SetRunner([&](frmError& w) {
    shown.push_back(w.txtError->toPlainText());
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(w.parentWidget(), nullptr);
    EXPECT_TRUE(AppErrorSink::Showing());
  });
  Report_Error("modMain: Optionen_Ini_Load", 6, "Overflow");
  Report_Error("clsProjekt: Projekt_Laden", -5, "Caf\xE9 \x80");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], QString("Error: 6: Overflow \n\n->> modMain: Optionen_Ini_Load"));
  EXPECT_EQ(shown[1], QString::fromUtf8("Error:-5: Café € \n\n->> clsProjekt: Projekt_Laden"));
  EXPECT_EQ(fakes_.beeps, 2);
  EXPECT_FALSE(AppErrorSink::Showing());
}

TEST_F(ErrorWindow, IgnoreReturnsAndTheOperationGoesOn) {
  // The real modal loop, answered by a click on "Ignore" once it runs.
  bool answered = false;
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<frmError*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->focusWidget(), w->txtError);
    answered = true;
    w->cmdIgnore->click();
  });
  int stepsRun = 0;
  Trap("frmMain: Test", [&] { Raise(53, "File not found"); });
  ++stepsRun;
  EXPECT_TRUE(answered);
  EXPECT_EQ(stepsRun, 1);
  EXPECT_EQ(exits_, 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ErrorWindow, CloseBoxActsAsIgnore) {
  QTimer::singleShot(0, [] {
    if (auto* w = QApplication::activeModalWidget()) w->close();
  });
  Report_Error("t", 5, "x");
  EXPECT_EQ(exits_, 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ErrorWindow, ExitEndsTheProgramWithoutAsking) {
  QTimer::singleShot(0, [] {
    auto* w = qobject_cast<frmError*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    w->cmdBeenden->click();
  });
  Report_Error("t", 5, "x");
  EXPECT_EQ(exits_, 1);
  EXPECT_TRUE(fakes_.events.empty()) << "no question, no other window";
}

TEST_F(ErrorWindow, AnErrorWhileTheWindowIsOpenIsLoggedNotStacked) {
  int windows = 0;
  AppErrorSink::SetRunner([&](frmError&) {
    ++windows;
    Report_Error("inner", 9, "Subscript out of range");
  });
  Report_Error("outer", 5, "x");
  EXPECT_EQ(windows, 1);
}

TEST_F(ErrorWindow, MailLinkCarriesTheErrorText) {
  AppErrorSink::SetRunner([](frmError& w) {
    w.txtError->appendPlainText("a & b # 100% ?");
    w.labMail_Click();
    w.labMail_Click();  // may be used any number of times
  });
  Report_Error("frmMain: Projekt_Oeffnen", 76, "Path not found");
  ASSERT_EQ(opened_.size(), 2u);
  const QUrl& url = opened_[0];
  EXPECT_EQ(url.scheme(), "mailto");
  EXPECT_EQ(url.path(), QString(product::kSupportMail));
  const QString link = QString::fromUtf8(url.toEncoded());
  const QString subject = "Zorvane " + product::VersionText() + "  - Error";
  EXPECT_TRUE(link.startsWith("mailto:" + QString(product::kSupportMail) +
                              "?subject=" + MailtoEncode(subject) + "&body="))
      << link.toStdString();
  const QString body = QString::fromUtf8(QByteArray::fromPercentEncoding(
      link.mid(link.indexOf("&body=") + 6).toUtf8()));
  EXPECT_EQ(body,
            QString("Error: 76: Path not found \r\n\r\n->> frmMain: Projekt_Oeffnen\r\na & b # 100% ?"));
  EXPECT_EQ(fakes_.events, (std::vector<std::string>{"busy", "idle", "busy", "idle"}));
}


// Enter in the shown window presses the default button "Ignore": the modal
// loop ends, and the message is not edited on the way.
TEST_F(ErrorWindow, EnterPressesIgnoreAndLeavesTheMessageAlone) {
  QString textAtEnter, textAfter;
  bool stillOpen = false;
  ModalAnswerer answer([&](QWidget* window) {
    auto* e = qobject_cast<frmError*>(window);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->focusWidget(), e->txtError) << "the focus starts on the message";
    textAtEnter = e->txtError->toPlainText();
    ModalAnswerer::Key(window, Qt::Key_Return);
    textAfter = e->txtError->toPlainText();
    stillOpen = window->isVisible();
    if (stillOpen) e->reject();
  });
  Report_Error("clsModul: Analyse_ReadProc", 457, "This key is already associated with an element of this collection");
  ASSERT_EQ(answer.texts.size(), 1);
  EXPECT_FALSE(stillOpen) << "Enter did not close the window";
  EXPECT_EQ(textAfter, textAtEnter);
  EXPECT_EQ(exits_, 0);
}

// An error text without bound (an #If of 100,000 Not: the whole condition
// stands in the trace) is shown cut, with its start and its end and a note
// of what was left out; the log has it whole.
TEST_F(ErrorWindow, ALongErrorTextIsShownCutAndTheLogHasItWhole) {
  std::vector<std::string> logged;
  AppErrorSink::SetLogger([&](const std::string& text) { logged.push_back(text); });
  QStringList shown;
  AppErrorSink::SetRunner([&](frmError& w) { shown << w.txtError->toPlainText(); });
  std::string condition;
  for (int i = 0; i < 100000; ++i) condition += "Not ";
  condition += "Win32";
  EXPECT_FALSE(IF_is_TRUE("module", "Deep", condition, {}));
  ASSERT_EQ(shown.size(), 1);
  const QString text = shown[0];
  EXPECT_LE(static_cast<std::size_t>(text.size()), kErrorWindowChars);
  EXPECT_TRUE(text.startsWith("Error: 28: Out of stack space \n\n->> ")) << text.left(80).toStdString();
  EXPECT_TRUE(text.contains(" characters are left out here; the whole text is in the log.]"));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_GT(logged[0].size(), 400000u);
  EXPECT_NE(logged[0].find(condition), std::string::npos);
  EXPECT_TRUE(text.endsWith(QString::fromStdString(logged[0].substr(logged[0].size() - 30))));
  // A short text is shown whole and not logged.
  Report_Error("t", 5, "x");
  EXPECT_EQ(shown.back(), "Error: 5: x \n\n->> t");
  EXPECT_EQ(logged.size(), 1u);
}

}  // namespace
