// Start-up: the globals, the settings file's place, and a first start
// without settings file and language files.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>

#include "app/frmMain.h"
#include "app/settings.h"
#include "core/clsText.h"
#include "core/globals.h"
#include "support/fakes.h"

namespace {

// Everything a start changes, put back afterwards.
class StartUp : public ::testing::Test {
 protected:
  // Saves the two path globals before StartIn overwrites them, and resets the settings globals so
  // the default checks below see no values left by an earlier test in the same process.
  void SetUp() override {
    ASSERT_TRUE(app_.isValid());
    ASSERT_TRUE(config_.isValid());
    savedAppPath_ = gAppPath;
    savedIni_ = gIniFile;
    ResetSettingsGlobals();
  }
  // Deletes the window StartIn created, then puts back the paths, the settings globals and the
  // language texts, so a later test starts from the defaults again.
  void TearDown() override {
    delete gFrmMain;
    gFrmMain = nullptr;
    gAppPath = savedAppPath_;
    gIniFile = savedIni_;
    ResetSettingsGlobals();
    gText = clsText();
  }

  QTemporaryDir app_, config_;
  std::string savedAppPath_, savedIni_;
  // The tests read its errors and its events; a message shown at start arrives as one event
  // beginning with "message ".
  RecordingOutside out_;
};

TEST_F(StartUp, FirstStartWithoutSettingsAndLanguageFiles) {
  // The settings file path is expected in the program folder, not in the config folder.
  StartIn({app_.path(), config_.path()});

  EXPECT_TRUE(out_.errors.empty());
  EXPECT_EQ(gAppPath, app_.path().toStdString());
  EXPECT_EQ(gIniFile, app_.filePath("Zorvane.ini").toStdString());
  EXPECT_FALSE(QFile::exists(app_.filePath("Zorvane.ini"))) << "a start writes nothing";
  // the settings' defaults
  EXPECT_EQ(gText.Language(), "english");
  EXPECT_EQ(gFontName, "Courier New");
  EXPECT_EQ(gFontSize, 10.0f);
  EXPECT_EQ(gTreeFontName, "MS Sans Serif");
  EXPECT_EQ(gTreeFontSize, 8.0f);
  EXPECT_EQ(gWin32, 1);
  EXPECT_EQ(gOpenSaveDir, "1");
  EXPECT_EQ(gColPublics, 255);
  // no language file: the built-in English texts, and it is said once
  EXPECT_EQ(gText.TextNr(1), "Open project");
  EXPECT_EQ(gText.TextNr(75), "&Ignore");
  // Exactly one event: the missing-language-file message, and no other message during the start.
  ASSERT_EQ(out_.events.size(), 1u);
  EXPECT_EQ(out_.events[0], "message The language file is missing or incomplete:\r\n" +
                                (std::filesystem::path(app_.path().toStdString()) / "Languages" / "english.txt").string() +
                                "\r\n\r\nThe texts it lacks are shown in English.");
  // the global state
  EXPECT_EQ(gSplitMode, "Content");
  EXPECT_EQ(gContentKind, "Code");
  EXPECT_EQ(gGraphFilterLevel, 2);
  EXPECT_EQ(gGroupKeySuffixes.front(), ".Private_Type[]");
  EXPECT_EQ(gGroupKeySuffixes[6], ".Private_Property[]");
  EXPECT_EQ(gGroupKeySuffixes.back(), ".Controls[]");
  ASSERT_NE(gFrmMain, nullptr);
  EXPECT_TRUE(gFrmMain->isVisible());
  EXPECT_FALSE(gFrmMain->isModal());
}

TEST_F(StartUp, SettingsAndLanguageOfAnEarlierRun) {
  QFile ini(app_.filePath("Zorvane.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // Only Language and FontSize are set, with CR LF line ends; every other option keeps its
  // default.
  ini.write("[ALLGEMEIN]\r\nLanguage=german\r\n[VISUALIZATION]\r\nFontSize=12\r\n");
  ini.close();
  ASSERT_TRUE(QDir(app_.path()).mkpath("Languages"));
  QFile lang(app_.filePath("Languages/german.txt"));
  ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
  // Line n of a language file is text n, so text 2 and text 3 are checked below; the literal is
  // split so the hex escape ends after F6, since 'f' is itself a hex digit.
  lang.write("Datei\r\nProjekt \xF6" "ffnen\r\nBeenden\r\n");
  lang.close();

  StartIn({app_.path(), config_.path()});
  EXPECT_EQ(gText.Language(), "german");
  EXPECT_EQ(gText.TextNr(3), "Beenden");
  EXPECT_EQ(gText.TextNr(2), "Projekt \xF6" "ffnen");
  EXPECT_EQ(gFontSize, 12.0f);
  EXPECT_TRUE(out_.errors.empty());
}

// A damaged settings file: the options and the window's size are read with
// their defaults or nearest usable values, and once the window is up one
// message, in the language loaded, names every key that could not be used;
// those keys are written back with the values in use.
TEST_F(StartUp, ADamagedSettingsFileIsSaidOnce) {
  QFile ini(app_.filePath("Zorvane.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  // Every value is unusable: Win32 and Width too large, FontSize beyond a float, Col Privates
  // beyond 32 bits.
  ini.write("[ALLGEMEIN]\r\nLanguage=german\r\nWin32=40000\r\nWidth=1e12\r\n"
            "[VISUALIZATION]\r\nFontSize=1e39\r\nCol Privates=99999999999\r\n");
  ini.close();
  ASSERT_TRUE(QDir(app_.path()).mkpath("Languages"));
  for (const char* language : {"english", "german"})
    ASSERT_TRUE(QFile::copy(QString(ZV_SOURCE_DIR "/Languages/") + language + ".txt",
                            app_.filePath(QString("Languages/") + language + ".txt")));

  StartIn({app_.path(), config_.path()});
  EXPECT_TRUE(out_.errors.empty());
  EXPECT_EQ(gWin32, 1);
  EXPECT_EQ(gFontSize, 10.0f);
  // The default 0xFF8000 is 16744448 in decimal, the number expected in the file written back.
  EXPECT_EQ(gColPrivates, 0xFF8000);
  ASSERT_EQ(out_.events.size(), 1u);
  const std::string& said = out_.events[0];
  // rfind(prefix, 0) == 0 is a starts-with check: text 374 in the loaded language, the settings
  // file path, then a blank line.
  EXPECT_EQ(said.rfind("message " + gText.TextNr(374) + "\r\n" + gIniFile + "\r\n\r\n", 0), 0u) << said;
  EXPECT_NE(gText.TextNr(374).find("Einstellungsdatei"), std::string::npos);
  // The options' keys come first and Width last, since the window's size is read after the
  // options.
  EXPECT_EQ(said.substr(said.find("\r\n\r\n") + 4), "Win32, FontSize, Col Privates, Width");
  // and written back with the values in use
  QFile after(app_.filePath("Zorvane.ini"));
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  // Width is capped at 12000 rather than reset; the file keeps its sections, key order and CR LF
  // line ends.
  EXPECT_EQ(after.readAll().toStdString(),
            "[ALLGEMEIN]\r\nLanguage=german\r\nWin32=1\r\nWidth=12000\r\n"
            "[VISUALIZATION]\r\nFontSize=10\r\nCol Privates=16744448\r\n");
}

TEST(StartUpPaths, SettingsFileBesideTheProgramOrInTheUsersFolder) {
  // Third argument true puts the file beside the program, false puts it in the user's folder; an
  // empty user folder falls back to the program folder.
  EXPECT_EQ(ChooseIniFile("/opt/zorvane", "/home/u/.config/Zorvane", true),
            QString("/opt/zorvane/Zorvane.ini"));
  EXPECT_EQ(ChooseIniFile("/opt/zorvane", "/home/u/.config/Zorvane", false),
            QString("/home/u/.config/Zorvane/Zorvane.ini"));
  EXPECT_EQ(ChooseIniFile("/opt/zorvane", "", false), QString("/opt/zorvane/Zorvane.ini"));
  QTemporaryDir dir;
  EXPECT_TRUE(IniWritableIn(dir.path()));
  EXPECT_FALSE(IniWritableIn(dir.filePath("no such folder")));
}

TEST(StartUpPaths, AppPathEndsWithItsSeparator) {
  const std::string p = Get_AppPath();
  // Unlike gAppPath after StartIn (the folder without a separator), this ends with "/".
  EXPECT_EQ(p, QCoreApplication::applicationDirPath().toStdString() + "/");
}

TEST(StartUpPaths, NoRegistryNoKeys) {
  EXPECT_TRUE(GetAllKeys(0, "CLSID").empty());
}

// Red is the low byte, then green, then blue: 0xFF8000 gives red 0, green 0x80, blue 0xFF, and
// VbColorValue packs it back to the same number.
TEST(StartUpColours, PackedValuesAreRedGreenBlueFromTheLowByte) {
  const struct {
    long value;
    int r, g, b;
  } cases[] = {{255, 255, 0, 0}, {0xFF8000, 0, 0x80, 0xFF}, {0x8080FF, 0xFF, 0x80, 0x80},
               {0x7800, 0, 0x78, 0}, {0x969696, 0x96, 0x96, 0x96}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    const QColor q = VbColor(c.value);
    EXPECT_EQ(q.red(), c.r) << c.value;
    EXPECT_EQ(q.green(), c.g) << c.value;
    EXPECT_EQ(q.blue(), c.b) << c.value;
    EXPECT_EQ(VbColorValue(q), c.value);
  }
}

TEST(StartUpFonts, FromTheSettings) {
  gFontName = "Courier New";
  gFontSize = 9.5f;
  gFontBold = true;
  gTreeFontName = "MS Sans Serif";
  // A tree font size of 0 comes out as 8 points in TreeFont.
  gTreeFontSize = 0;
  gTreeFontItalic = true;
  gTreeFontBold = true;
  const QFont code = CodeFont();
  EXPECT_EQ(code.family(), QString("Courier New"));
  EXPECT_DOUBLE_EQ(code.pointSizeF(), 9.5);
  EXPECT_TRUE(code.bold());
  const QFont tree = TreeFont();
  EXPECT_DOUBLE_EQ(tree.pointSizeF(), 8.0);
  EXPECT_TRUE(tree.italic());
  EXPECT_FALSE(tree.bold()) << "the tree font's bold setting is not applied";
  // This test has no fixture, so it resets the font globals it changed itself, for the tests after
  // it.
  ResetSettingsGlobals();
}

}  // namespace
