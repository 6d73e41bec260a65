// The dialogs interface: the classic filter form, and the scripted dialogs
// that the widget tests answer with.
#include "app/dialogs.h"

#include <gtest/gtest.h>

#include "app/outside_qt.h"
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
