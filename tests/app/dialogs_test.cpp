// The dialogs interface: the classic filter form, and the scripted dialogs
// that the widget tests answer with.
#include "app/dialogs.h"

#include <gtest/gtest.h>

#include <QMessageBox>

#include "analysis/statistics.h"
#include "app/modal_answerer.h"
#include "app/outside_qt.h"
#include "model/clsProjekt.h"
#include "core/clsText.h"
#include "core/globals.h"
#include "core/outside.h"
#include "support/fakes.h"

namespace {

using Kind = dialogs::ScriptedDialogs::Kind;

// The cases expect each classic filter to be read as description|pattern pairs, with a trailing
// bar ignored. Each pair becomes "description (patterns)", with semicolons between patterns turned
// into spaces, and pairs are joined by ";;". A description that already ends in its pattern, such
// as "Visual Basic projects (*.vbp)", is kept as it is, and an empty filter stays empty.
TEST(Dialogs, ClassicFiltersBecomeQtFilters) {
  const struct {
    const char* classic;
    const char* qt;
  } cases[] = {
      {"Visual Basic projects (*.vbp)|*.vbp|", "Visual Basic projects (*.vbp)"},
      {"Graphs|*.zvg|All files|*.*", "Graphs (*.zvg);;All files (*.*)"},
      {"Bitmaps (*.bmp)|*.bmp|Pictures|*.png;*.jpg|", "Bitmaps (*.bmp);;Pictures (*.png *.jpg)"},
      {"", ""},
  };
  // The classic string goes into the failure message, so a failing case names its input.
  for (const auto& c : cases) EXPECT_EQ(dialogs::QtFilter(c.classic), c.qt) << c.classic;
}

// The statistics box sets its columns with tabs: in the fixed-pitch box
// every count of a column starts in one character column, whatever the
// language.
TEST(Dialogs, TabbedMessagesLineUpTheirColumns) {
  struct Words {
    const char* language;
    const char* heading2;
    std::vector<const char*> firstColumn, secondColumn;  // lines 3.. and 3..6
  };
  // The box's words are German in every language.
  const Words languages[] = {
      {"english", "Code-Objekte", {"Module:", "Klassenmodule:", "Formulare:", "UserControls:", "Really-Aufrufe:",
                                   "MayBe-Aufrufe:"},
       {"Prozeduren:", "Variablen:", "Strukturen:", "Enums:"}},
      {"german", "Code-Objekte", {"Module:", "Klassenmodule:", "Formulare:", "UserControls:", "Really-Aufrufe:",
                                   "MayBe-Aufrufe:"},
       {"Prozeduren:", "Variablen:", "Strukturen:", "Enums:"}},
  };
  // gAppPath is a global. It is saved here and restored after the loop so later tests see the old
  // value.
  const std::string savedAppPath = gAppPath;
  gAppPath = ZV_SOURCE_DIR "/";
  for (const Words& words : languages) {
    SCOPED_TRACE(words.language);
    // The language is named first and then applied.
    gText.Language(words.language);
    gText.SetLanguage();
    // The text is taken from a fresh project, which is closed again before the box is built.
    clsProjekt* p = NewProject();
    const std::string stats = Statistics_Text(*p);
    CloseProject();
    QMessageBox box;
    dialogs::SetMessageText(box, QString::fromLatin1(stats.c_str()));
    ASSERT_EQ(box.textFormat(), Qt::RichText);
    QString shown = box.text();
    // SetMessageText is expected to wrap tabbed text in a pre block.
    ASSERT_TRUE(shown.startsWith("<pre>") && shown.endsWith("</pre>"));
    // Strips "<pre>" (5 characters) and "</pre>" (6 characters): 5 + 6 = 11 off the length.
    shown = shown.mid(5, shown.size() - 11);
    const QStringList lines = shown.split('\n');
    ASSERT_GE(lines.size(), 20);
    // The tabs must have been expanded into spaces, or the columns would not line up in the
    // fixed-pitch box.
    EXPECT_FALSE(shown.contains('\t'));
    // Lines are counted from 1. A missing label yields -1, which the expectation flags.
    auto column = [&](int line, const QString& what) {
      const int at = lines[line - 1].indexOf(what);
      EXPECT_GE(at, 0) << line << " " << what.toStdString();
      return at;
    };
    // Finds where the count starts: the end of the label plus the spaces after it. For "Module:
    // 12" that is the index of '1'.
    auto countColumn = [&](int line, const QString& label) {
      const QString& l = lines[line - 1];
      int at = column(line, label) + label.size();
      while (at < l.size() && l[at] == ' ') ++at;
      return at;
    };
    // The first block: labels, counts, labels, counts.
    const int counts = countColumn(3, words.firstColumn[0]);
    const int firstLines[] = {3, 4, 5, 6, 8, 9};
    for (std::size_t k = 0; k < words.firstColumn.size(); ++k)
      EXPECT_EQ(countColumn(firstLines[k], words.firstColumn[k]), counts) << words.firstColumn[k];
    for (const auto& [line, label] : std::initializer_list<std::pair<int, const char*>>{
             {14, "clsModul:"}, {15, "clsProzedur:"}, {16, "clsType:"}, {17, "clsEnum:"},
             {18, "clsVariable:"}, {19, "clsCall:"}})
      EXPECT_EQ(countColumn(line, label), counts) << label;
    const int labels = column(3, words.secondColumn[0]);
    EXPECT_EQ(column(1, words.heading2), labels);
    const int counts2 = countColumn(3, words.secondColumn[0]);
    // Starts at 1, because the label at index 0 sets the reference columns.
    for (std::size_t k = 1; k < words.secondColumn.size(); ++k) {
      EXPECT_EQ(column(static_cast<int>(k) + 3, words.secondColumn[k]), labels) << words.secondColumn[k];
      EXPECT_EQ(countColumn(static_cast<int>(k) + 3, words.secondColumn[k]), counts2) << words.secondColumn[k];
    }
  }
  // Resets gText to a default-constructed clsText so the language chosen here does not leak into
  // other tests.
  gText = clsText();
  gAppPath = savedAppPath;
  // Other texts are shown as they are.
  QMessageBox box;
  // Text without tabs is passed through unchanged and not wrapped in pre.
  dialogs::SetMessageText(box, "Plain <b>text</b>");
  EXPECT_EQ(box.text(), "Plain <b>text</b>");
  // With width 4, "ab" is padded by two spaces to column 4. The \r\n resets the column, so the tab
  // after it becomes four spaces.
  EXPECT_EQ(dialogs::ExpandTabs("ab\tc\r\n\tx", 4), "ab  c\r\n    x");
}

// Scripted answers are used up in order. Once they run out, AskYesNo answers No and OpenFileName
// cancels with "". Count includes the default answer too, hence 3.
TEST(Dialogs, ScriptedAnswersInOrderThenTheDefault) {
  dialogs::ScriptedDialogs dlg;
  dlg.answers = {true, false};
  dialogs::Box box;
  box.text = "Go?";
  EXPECT_TRUE(dialogs::Current().AskYesNo(box));
  EXPECT_FALSE(dialogs::Current().AskYesNo(box));
  EXPECT_FALSE(dialogs::Current().AskYesNo(box)) << "an empty script answers No";
  EXPECT_EQ(dlg.Count(Kind::Ask), 3);
  EXPECT_EQ(dialogs::Current().OpenFileName({}), "") << "an empty script cancels";
  dlg.files.push_back("/tmp/a.vbp");
  EXPECT_EQ(dialogs::Current().OpenFileName({}), "/tmp/a.vbp");
  long colour = 5;
  // A nullopt colour acts as Cancel: false is returned and the colour is left as it was.
  dlg.colors.push_back(std::nullopt);
  EXPECT_FALSE(dialogs::Current().ChooseColor(colour));
  EXPECT_EQ(colour, 5);
  dlg.colors.push_back(0xFF8000);
  EXPECT_TRUE(dialogs::Current().ChooseColor(colour));
  EXPECT_EQ(colour, 0xFF8000);
  dialogs::Font font{"Courier New", 10, false, false};
  dlg.fonts.push_back(dialogs::Font{"Mono", 12, true, false});
  EXPECT_TRUE(dialogs::Current().ChooseFont(font));
  EXPECT_EQ(font.name, "Mono");
}

// The two kinds of question: Yes/No and OK/Cancel, the first button true,
// Escape the second; a script records which kind was asked.
TEST(Dialogs, QuestionsShowTheirTwoButtons) {
  dialogs::Box box;
  box.text = "Go?";
  struct Case {
    bool okCancel;
    QMessageBox::StandardButton press;
    const char* buttons;
    bool answer;
  };
  // NoButton stands for pressing Escape, which must give the second, false answer.
  const Case cases[] = {{true, QMessageBox::Ok, "Cancel OK", true},
                        {true, QMessageBox::NoButton, "Cancel OK", false},
                        {false, QMessageBox::Yes, "No Yes", true}};
  for (const Case& c : cases) {
    QString buttons;
    // The button texts have their & mnemonics removed and are sorted, so the expected string does
    // not depend on button order.
    ModalAnswerer answer([&](QWidget* w) {
      if (auto* m = qobject_cast<QMessageBox*>(w)) {
        QStringList texts;
        for (QAbstractButton* b : m->buttons()) texts << b->text().remove('&');
        texts.sort();
        buttons = texts.join(' ');
      }
      if (c.press == QMessageBox::NoButton) ModalAnswerer::Key(w, Qt::Key_Escape);
      else ModalAnswerer::Press(w, c.press);
    });
    // Real boxes are shown here and answered by the ModalAnswerer.
    dialogs::QtDialogs real;
    EXPECT_EQ(c.okCancel ? real.AskOkCancel(box) : real.AskYesNo(box), c.answer) << c.buttons;
    EXPECT_EQ(buttons, c.buttons);
  }
  // Both kinds of question take from the one answer queue but are counted under their own kinds.
  dialogs::ScriptedDialogs dlg;
  dlg.answers = {true, false};
  EXPECT_TRUE(dialogs::Current().AskOkCancel(box));
  EXPECT_FALSE(dialogs::Current().AskYesNo(box));
  EXPECT_EQ(dlg.Count(Kind::AskOk), 1);
  EXPECT_EQ(dlg.Count(Kind::Ask), 1);
}

// A ScriptedDialogs makes itself Current while it lives and puts the previous one back when
// destroyed.
TEST(Dialogs, AScriptIsInstalledForItsLifetime) {
  dialogs::Dialogs* before = &dialogs::Current();
  {
    dialogs::ScriptedDialogs dlg;
    EXPECT_EQ(&dialogs::Current(), &dlg);
  }
  EXPECT_EQ(&dialogs::Current(), before);
}

TEST(Dialogs, TheCoresQuestionsGoThroughTheDialogs) {
  RecordingOutside out;
  // Routes the core's prompts through the dialogs interface, so the scripted dialogs below receive
  // them.
  InstallQtOutside();
  dialogs::ScriptedDialogs dlg;
  dlg.answers = {true};
  EXPECT_TRUE(outside::Current().prompts->AskYesNo("File not found: x\r\n\r\nLaden abbrechen?"));
  outside::Current().prompts->Message("Done\x85");  // Windows-1252 ellipsis
  ASSERT_EQ(dlg.calls.size(), 2u);
  EXPECT_EQ(dlg.calls[0].box.text, "File not found: x\r\n\r\nLaden abbrechen?");
  // The Windows-1252 byte 0x85 arrives decoded as the Unicode ellipsis.
  EXPECT_EQ(dlg.calls[1].box.text, QString::fromUtf8("Done…"));
  EXPECT_TRUE(dlg.calls[0].box.title.isEmpty()) << "message boxes carry the program's title";
}

}  // namespace
