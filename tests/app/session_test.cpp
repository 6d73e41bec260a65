// The shell as a user meets it: the real windows together, on real and
// generated projects, with the real message boxes and their nested event
// loops (a timer answers them as a person would).
#include "../../bench/vbgen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>

#include "views/qt/keytree_view.h"
#include "app/frmError.h"
#include "app/layout/panehost.h"
#include "app/menus.h"
#include "shell_fixture.h"

namespace {

// A generated project written into a temporary folder.
struct GeneratedProject {
  QTemporaryDir dir;
  QString vbp;
  vbgen::Result result;

  explicit GeneratedProject(int modules, std::uint64_t seed = 1) {
    vbgen::Options o;
    o.modules = modules;
    o.seed = seed;
    result = vbgen::Generate(o);
    for (const vbgen::File& f : result.files) {
      const QString path = dir.filePath(QString::fromStdString(f.path));
      QDir().mkpath(QFileInfo(path).path());
      QFile out(path);
      if (out.open(QIODevice::WriteOnly)) out.write(f.text.data(), static_cast<qint64>(f.text.size()));
    }
    vbp = dir.filePath(QString::fromStdString(result.files.front().path));
  }
};

// ---------------------------------------------------------------------------
// Analysing a project of more than 100 modules

TEST_F(Shell, AnalysingMoreThanAHundredModulesRaisesNoError) {
  GeneratedProject gen(150);
  ASSERT_GT(gen.result.forms + gen.result.modules, 100);
  dlg.files.push_back(gen.vbp);
  w->MainActions(1);
  ASSERT_NE(gProjekt, nullptr);
  ASSERT_TRUE(out.errors.empty()) << out.errors.front().message;
  dlg.answers = {true};
  w->MainActions(6);
  EXPECT_TRUE(out.errors.empty()) << out.errors.size() << " errors, the first: " << out.errors.front().message;
  EXPECT_EQ(w->Toolbar1->Image("Calls"), "CallsRead");
  EXPECT_EQ(gFrmProgress->Max(), gen.result.forms + gen.result.modules) << "the analysis counts every module";
  EXPECT_FALSE(gFrmProgress->isVisible());
}


// A key pressed and released on a widget, as the window system delivers it
// (an unused key travels on to the widget's parents).
void KeyClick(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(target, &release);
}

// ---------------------------------------------------------------------------
// Keys of the main window, with the real message boxes

TEST_F(Shell, OneCtrlDShowsOneStatisticsBoxWhereverTheFocusIs) {
  FakeLoader();
  OpenFixture();
  dialogs::Scoped realBoxes(nullptr);
  ModalAnswerer boxes;
  for (QWidget* target : {static_cast<QWidget*>(w->rtbCode), static_cast<QWidget*>(w->BaumProjekt),
                          static_cast<QWidget*>(w->MSFlexGrid1), static_cast<QWidget*>(w)}) {
    SCOPED_TRACE(target->objectName().toStdString());
    boxes.texts.clear();
    KeyClick(target, Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(boxes.texts.size(), 1) << boxes.texts.join(" | ").toStdString();
    EXPECT_TRUE(boxes.texts.front().contains(T(315)));
  }
  boxes.texts.clear();
  KeyClick(w->rtbCode, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(boxes.texts.isEmpty()) << "Ctrl+Shift+D does nothing";
}


// ---------------------------------------------------------------------------
// Layout

TEST_F(Shell, InTheCallsLayoutTheProjectLabelLiesBeneathTheButtons) {
  FakeLoader();
  OpenFixture();
  for (int code : {9, 7, 9}) {  // calls, content, calls again
    w->MainActions(code);
    w->Panes->relayout();
    for (QWidget* buttons : {static_cast<QWidget*>(w->cmdPrevious), static_cast<QWidget*>(w->cmdNext),
                             static_cast<QWidget*>(w->ToolbarPrTrw)}) {
      if (buttons->isHidden()) continue;
      SCOPED_TRACE(buttons->objectName().toStdString() + " after " + std::to_string(code));
      const QPoint centre = buttons->mapTo(w->Panes, buttons->rect().center());
      QWidget* hit = w->Panes->childAt(centre);
      ASSERT_NE(hit, nullptr);
      EXPECT_TRUE(hit == buttons || buttons->isAncestorOf(hit))
          << "a click there reaches " << hit->objectName().toStdString();
    }
  }
  EXPECT_EQ(gSplitMode, "Calls");
  EXPECT_TRUE(w->labProject->geometry().intersects(w->cmdPrevious->geometry()))
      << "the label spans the buttons in this layout";
}


// ---------------------------------------------------------------------------
// The keyboard after long operations

TEST_F(Shell, AfterALoadTheKeyboardReachesTheMainWindowAgain) {
  w->activateWindow();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), w);
  FakeLoader();
  bool owned = false;
  progress::SetDriver("ProjektStruktur_Anzeigen", [&] { owned = gFrmProgress->parentWidget() == w; });
  OpenFixture();
  QCoreApplication::processEvents();
  EXPECT_TRUE(owned) << "the progress window belongs to the main window";
  EXPECT_EQ(QApplication::activeWindow(), w) << "the main window is active again";
  // A window system's focus event that arrives late for the closed progress
  // window finds no window of it to give the keyboard to.
  EXPECT_FALSE(gFrmProgress->testAttribute(Qt::WA_WState_Created));
  // The analysis: its progress window runs modeless over the main window.
  w->BaumProjekt->setFocus();
  QCoreApplication::processEvents();
  dlg.answers = {true};
  w->MainActions(6);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), w);
  EXPECT_EQ(QApplication::focusWidget(), w->BaumProjekt) << "the focus is back where it was";
}


// ---------------------------------------------------------------------------
// The open dialog's start

TEST_F(Shell, AStoredFolderThatDoesNotExistCountsAsNone) {
  dialogs::Scoped realDialogs(nullptr);
  QString fileName, folder;
  ModalAnswerer answer([&](QWidget* d) {
    auto* fd = qobject_cast<QFileDialog*>(d);
    ASSERT_NE(fd, nullptr);
    if (auto* edit = fd->findChild<QLineEdit*>("fileNameEdit")) fileName = edit->text();
    folder = fd->directory().absolutePath();
    fd->reject();
  });
  ASSERT_EQ(gOpenSaveDir, "1") << "the settings' default";
  w->MainActions(1);
  ASSERT_EQ(answer.texts.size(), 1);
  EXPECT_EQ(fileName, "") << "the file-name box starts empty";
  EXPECT_FALSE(folder.endsWith("/1"));
  EXPECT_EQ(gProjekt, nullptr);

  // A folder that exists is where the dialog starts.
  gOpenSaveDir = QString(ZV_FIXTURES "/app/Project1/").toStdString();
  w->MainActions(1);
  ASSERT_EQ(answer.texts.size(), 2);
  EXPECT_EQ(fileName, "");
  EXPECT_EQ(QDir(folder), QDir(ZV_FIXTURES "/app/Project1"));
}


// ---------------------------------------------------------------------------
// Qt's own texts follow the language file's choice

// The texts of a question box's buttons.
QString ButtonTexts(QWidget* w) {
  QStringList texts;
  if (auto* box = qobject_cast<QMessageBox*>(w))
    for (QAbstractButton* b : box->buttons()) texts << b->text().remove('&');
  texts.sort();
  return texts.join(' ');
}

// The real question boxes, each answered No; the buttons of the last one.
struct QuestionsAnsweredNo {
  dialogs::Scoped realDialogs{nullptr};
  QString buttons;
  ModalAnswerer answer{[this](QWidget* box) {
    buttons = ButtonTexts(box);
    ModalAnswerer::Press(box, QMessageBox::No);
  }};
};

TEST_F(Shell, GermanChosenTheQuestionBoxesSayJaAndNein) {
  FakeLoader();
  OpenFixture();
  QuestionsAnsweredNo questions;
  w->MainActions(6);  // the analysis asks first
  ASSERT_EQ(questions.answer.texts.size(), 1);
  EXPECT_EQ(questions.buttons, "No Yes");

  for (const auto& [index, expected] : {std::pair{1, "Ja Nein"}, std::pair{0, "No Yes"}}) {
    frmOptionen options(w);
    options.optLanguage[index]->click();
    options.cmdOK->click();
    w->MainActions(6);
    EXPECT_EQ(questions.buttons, expected) << gText.Language();
  }
  EXPECT_EQ(questions.answer.texts.size(), 3);
}

class ShellGerman : public Shell {
 protected:
  QByteArray IniAtStart() const override { return "[ALLGEMEIN]\r\nLanguage=german\r\n"; }
};

TEST_F(ShellGerman, QuestionBoxesOfTheFirstStartSayJaAndNein) {
  FakeLoader();
  OpenFixture();
  QuestionsAnsweredNo questions;
  EXPECT_FALSE(w->close()) << "the question answered No keeps the window";
  ASSERT_EQ(questions.answer.texts.size(), 1);
  EXPECT_EQ(questions.answer.texts.front(), T(68));
  EXPECT_EQ(questions.buttons, "Ja Nein");
}


// ---------------------------------------------------------------------------
// The error window names where the failure happened

TEST_F(Shell, AnErrorInAModuleNamesItsFileAndLine) {
  if (!progress::DriverOf("Projekt_Laden")) GTEST_SKIP() << "the project loader is not built yet";
  AppErrorSink errorWindow;
  outside::Interfaces set = outside::Current();
  set.errors = &errorWindow;
  outside::Scoped withErrorWindow(set);
  ModalAnswerer answer([](QWidget* window) {
    auto* e = qobject_cast<frmError*>(window);
    ASSERT_NE(e, nullptr);
    e->cmdIgnore->click();
  });
  QString text;
  AppErrorSink::SetRunner([&](frmError& e) {
    text = e.txtError->toPlainText();
    e.exec();
  });
  dlg.files.push_back(ZV_FIXTURES "/app/Faulty/Faulty.vbp");
  w->MainActions(1);
  AppErrorSink::SetRunner(nullptr);
  ASSERT_EQ(answer.texts.size(), 1) << "one error: the duplicate argument";
  ASSERT_NE(gProjekt, nullptr);
  EXPECT_TRUE(text.contains("->> clsModul: Analyse_ReadProc")) << text.toStdString();
  // After the trace: the module's file, the line of the procedure, as in
  // ".../Faulty/Sums.bas:5".
  const QStringList lines = text.split('\n');
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(lines.last().startsWith("->> ")) << text.toStdString();
  EXPECT_TRUE(lines.last().endsWith("Faulty/Sums.bas:5")) << text.toStdString();
}

}  // namespace
