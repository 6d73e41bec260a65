// The dialogs interface: the classic filter form, and the scripted dialogs
// that the widget tests answer with.
#include "app/dialogs.h"

#include <gtest/gtest.h>

#include <QMessageBox>

#include "analysis/statistics.h"
#include "app/outside_qt.h"
#include "model/clsProjekt.h"
#include "core/outside.h"
#include "support/fakes.h"

namespace {

using Kind = dialogs::ScriptedDialogs::Kind;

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
  for (const auto& c : cases) EXPECT_EQ(dialogs::QtFilter(c.classic), c.qt) << c.classic;
}

// The statistics box sets its columns with tabs: in the fixed-pitch box
// every count of a column starts in one character column.
TEST(Dialogs, TabbedMessagesLineUpTheirColumns) {
  clsProjekt* p = NewProject();
  const std::string stats = Statistics_Text(*p);
  CloseProject();
  QMessageBox box;
  dialogs::SetMessageText(box, QString::fromStdString(stats));
  ASSERT_EQ(box.textFormat(), Qt::RichText);
  QString shown = box.text();
  ASSERT_TRUE(shown.startsWith("<pre>") && shown.endsWith("</pre>"));
  shown = shown.mid(5, shown.size() - 11);
  const QStringList lines = shown.split('\n');
  ASSERT_GE(lines.size(), 20);
  EXPECT_FALSE(shown.contains('\t'));
  auto column = [&](int line, const QString& what) {
    const int at = lines[line - 1].indexOf(what);
    EXPECT_GE(at, 0) << line << " " << what.toStdString();
    return at;
  };
  auto countColumn = [&](int line, const QString& label) {
    const QString& l = lines[line - 1];
    int at = column(line, label) + label.size();
    while (at < l.size() && l[at] == ' ') ++at;
    return at;
  };
  // The first block: labels, counts, labels, counts.
  const int counts = countColumn(3, "Module:");
  for (const auto& [line, label] : std::initializer_list<std::pair<int, const char*>>{
           {4, "Klassenmodule:"}, {5, "Formulare:"}, {8, "Really-Aufrufe:"}, {9, "MayBe-Aufrufe:"},
           {14, "clsModul:"}, {15, "clsProzedur:"}, {16, "clsType:"}, {17, "clsEnum:"},
           {18, "clsVariable:"}, {19, "clsCall:"}})
    EXPECT_EQ(countColumn(line, label), counts) << label;
  const int labels = column(3, "Prozeduren:");
  EXPECT_EQ(column(1, "Code-Objekte"), labels);
  const int counts2 = countColumn(3, "Prozeduren:");
  for (const auto& [line, label] : std::initializer_list<std::pair<int, const char*>>{
           {4, "Variablen:"}, {5, "Strukturen:"}, {6, "Enums:"}}) {
    EXPECT_EQ(column(line, label), labels) << label;
    EXPECT_EQ(countColumn(line, label), counts2) << label;
  }
  // Other texts are shown as they are.
  dialogs::SetMessageText(box, "Plain <b>text</b>");
  EXPECT_EQ(box.text(), "Plain <b>text</b>");
  EXPECT_EQ(dialogs::ExpandTabs("ab\tc\r\n\tx", 4), "ab  c\r\n    x");
}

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
  InstallQtOutside();
  dialogs::ScriptedDialogs dlg;
  dlg.answers = {true};
  EXPECT_TRUE(outside::Current().prompts->AskYesNo("File not found: x\r\n\r\nLaden abbrechen?"));
  outside::Current().prompts->Message("Done\x85");  // Windows-1252 ellipsis
  ASSERT_EQ(dlg.calls.size(), 2u);
  EXPECT_EQ(dlg.calls[0].box.text, "File not found: x\r\n\r\nLaden abbrechen?");
  EXPECT_EQ(dlg.calls[1].box.text, QString::fromUtf8("Done…"));
  EXPECT_TRUE(dlg.calls[0].box.title.isEmpty()) << "message boxes carry the program's title";
}

}  // namespace
