// The options window: the working copy, Apply / OK / Cancel, defaults, the
// platform constants, font sizes, the language, the colour swatches, the
// report buttons and the folder colours of the trees.
#include "app/frmOptions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/clsProjekt.h"
#include "app/dialogs.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/subsystems.h"
#include "app/win1252.h"
#include "core/clsModul.h"
#include "core/clsText.h"
#include "core/globals.h"
#include "model/clsProzedur.h"
#include "modal_answerer.h"
#include "support/fakes.h"
#include "support/files.h"
#include "views/trees/keytree.h"

namespace {

namespace fs = std::filesystem;

// A settings file someone has edited by hand: comments, an unknown key and
// section, values that differ from every default, LF line ends in places.
const char* const kStartIni =
    "; my settings\r\n"
    "[ALLGEMEIN]\r\n"
    "OpenSaveDir=/home/me/vb\r\n"
    "Win32=1\r\n"
    "LoadLibs=1\r\n"
    "ProcVarsInTreeView=0\r\n"
    "Language=english\r\n"
    "MaxSize=0\r\n"
    "Unknown=keep me\n"
    "[VISUALIZATION]\r\n"
    "FontSize=12\r\n"
    "FontName=DejaVu Sans Mono\r\n"
    "FontBold=1\r\n"
    "FontItalic=0\r\n"
    "TreeFontSize=9\r\n"
    "TreeFontName=DejaVu Sans\r\n"
    "TreeFontBold=0\r\n"
    "TreeFontItalic=1\r\n"
    "Col Publics=1\r\n"
    "Col Privates=2\r\n"
    "Col CallLocal=3\r\n"
    "Col CallIn=4\r\n"
    "Col CallOut=5\r\n"
    "Col CallMayBe=6\r\n"
    "Col CondCompile=7\r\n"
    "Col Comment=8\r\n"
    "Col String=9\r\n"
    "[Other]\r\n"
    "x=1\r\n";

// Joins the captions of both buttons, the three tabs, the platform frame, the library box and the
// two report labels with " | ". One comparison then checks the window's whole language at once.
// The language test takes this text before and after a switch, to see that captions change only on
// Apply and come back exactly when switched back.
std::string WindowTexts(const frmOptionen& w) {
  QStringList parts;
  parts << w.cmdOK->text() << w.cmdCancel->text() << w.SSTab1->tabText(0) << w.SSTab1->tabText(1)
        << w.SSTab1->tabText(2) << w.fraWin32->title() << w.chkLoadLibs->text()
        << w.labStructureCalls->text() << w.labDeathObjects->text();
  return parts.join(" | ").toStdString();
}

// A program folder with both language files, a settings file, the settings
// loaded from it, hooks and report commands that record what they are
// asked, every dialog answered from a script.
class OptionsWindow : public ::testing::Test {
 protected:
  // Gives the settings text that SetUp writes before loading. Subclasses override it. An empty
  // result skips the write and leaves the file absent, which OptionsFontSizes relies on because it
  // writes its own file for each case.
  virtual std::string IniAtStart() const { return kStartIni; }

  void SetUp() override {
    ASSERT_TRUE(app_.isValid());
    // The program-wide globals that the window touches are saved here and put back in TearDown.
    // Each test points the program at its own temporary folder and settings file.
    savedAppPath_ = gAppPath;
    savedIni_ = gIniFile;
    savedReports_ = CurrentReportCommands();
    // gAppPath gets a trailing slash, and the language texts are looked up under its Languages
    // folder. Both text files are therefore copied from the source tree before any text is loaded.
    gAppPath = app_.path().toStdString() + "/";
    gIniFile = app_.filePath("Zorvane.ini").toStdString();
    ASSERT_TRUE(QDir(app_.path()).mkpath("Languages"));
    for (const char* name : {"english.txt", "german.txt"})
      ASSERT_TRUE(QFile::copy(QString(ZV_SOURCE_DIR "/Languages/") + name,
                              app_.filePath(QString("Languages/") + name)));
    if (!IniAtStart().empty()) WriteIni(IniAtStart());
    // The settings globals are reset before loading, so values left by an earlier test can't show
    // through keys the file lacks. The text table is then rebuilt, and the language read from the
    // file is made current.
    ResetSettingsGlobals();
    gText = clsText();
    Optionen_Ini_Load();
    gText.SetLanguage();
    ResetCondConsts();
    // The constants table starts clean and gets one project constant. The platform tests can then
    // see that switching between Win32 and Win16 leaves other entries where they were.
    gCondConsts.push_back({"debugging", "1"});  // a project's own constant
    gCurrentProzedur = nullptr;

    OptionsHooks hooks;
    // Each hook writes a line to log instead of touching a main window. MainTexte records text 25
    // of the current language, so the order tests can tell whether the language had already been
    // switched when the hook ran.
    hooks.MainTexte = [this] {
      log.push_back("MainTexte " + gText.TextNr(25));
    };
    // ApplyFonts reads the font name back from the settings file, not from the globals. Its log
    // line therefore shows whether the file was already saved when the hook was called.
    hooks.ApplyFonts = [this] {
      log.push_back("ApplyFonts " + IniFile::Load(gIniFile).GetString("VISUALIZATION", "FontName", "?"));
    };
    // ShowMe only records whether it was handed the current procedure or some other one.
    hooks.ShowMe = [this](clsProzedur& p) { log.push_back(&p == gCurrentProzedur ? "ShowMe current" : "ShowMe other"); };
    // Besides logging, the hook recolours the test's tree when one is attached. That is how the
    // defaults test sees folder nodes take the new colours.
    hooks.RecolourFolders = [this] {
      log.push_back("RecolourFolders");
      if (tree) RecolourFolderNodes(*tree);
    };
    SetOptionsHooks(hooks);
    // logged builds a report command that records its name and returns an empty tally. The three
    // commands are passed in the order Structure, Calls, Deaths.
    auto logged = [this](const char* what) {
      return [this, what] {
        log.push_back(what);
        return ReportTally{};
      };
    };
    SetReportCommands({logged("Structure"), logged("Calls"), logged("Deaths")});
  }

  void TearDown() override {
    // The runner and hooks are cleared first, so nothing a test installed drives windows in later
    // tests. Report commands, project, globals, text table, Qt translations and constants then go
    // back to their starting state.
    frmOptionen::SetRunner(nullptr);
    SetOptionsHooks({});
    SetReportCommands(savedReports_);
    CloseProject();
    gCurrentProzedur = nullptr;
    gAppPath = savedAppPath_;
    gIniFile = savedIni_;
    ResetSettingsGlobals();
    gText = clsText();
    ApplyQtTranslations("english");
    ResetCondConsts();
  }

  // Everything the options can change in the program, as one text.
  static std::string State() {
    // Prints everything the options can change, including the constants table and OpenSaveDir, as
    // one string. A test compares it before and after to prove nothing moved.
    std::ostringstream s;
    s << "win32=" << gWin32 << " libs=" << gLoadLibs << " procvars=" << gProcVarsInTreeView
      << " lang=" << gText.Language() << " text25=" << gText.TextNr(25) << "\n"
      << "code=" << gFontName << "," << gFontSize << "," << gFontBold << gFontItalic
      << " tree=" << gTreeFontName << "," << gTreeFontSize << "," << gTreeFontBold
      << gTreeFontItalic << "\n"
      << "colours=" << gColPublics << "," << gColPrivates << "," << gColCallLocal << ","
      << gColCallIn << "," << gColCallOut << "," << gColCallMayBe << "," << gColCondCompile
      << "," << gColComment << "," << gColString << "\nconsts=";
    for (const CondConst& c : gCondConsts) s << "(" << c.Name << "," << c.Value << ")";
    s << "\nopensave=" << gOpenSaveDir;
    return s.str();
  }

  // Returns the raw bytes, line ends included, so a comparison also catches a rewrite that only
  // changes line ends or key order.
  std::string Ini() const { return ReadBytes(gIniFile); }
  static void WriteIni(const std::string& text) {
    // Binary mode and truncation keep CR LF and bare LF exactly as given.
    std::ofstream f(gIniFile, std::ios::binary | std::ios::trunc);
    f << text;
  }
  std::string IniValue(const char* section, const char* key) const {
    // "<missing>" can't be confused with any real value when a key or section is absent.
    return IniFile::Load(gIniFile).GetString(section, key, "<missing>");
  }

  // Runs the window through ShowOptions with `steps` as the user.
  void Show(const std::function<void(frmOptionen&)>& steps) {
    // Installs a runner that ShowOptions calls in place of its modal loop. The runner shows the
    // window, plays the steps as the user, and checks that the steps closed it. After ShowOptions
    // returns, the runner must have run and gFrmOptionen must be null again.
    bool ran = false;
    frmOptionen::SetRunner([&](frmOptionen& w) {
      ran = true;
      w.show();
      steps(w);
      EXPECT_TRUE(w.IsUnloaded()) << "the window should have been closed";
    });
    frmOptionen::ShowOptions(nullptr);
    EXPECT_TRUE(ran);
    EXPECT_EQ(gFrmOptionen, nullptr);
  }

  QTemporaryDir app_;
  std::string savedAppPath_, savedIni_;
  ReportCommands savedReports_;
  // out records reported errors and busy/idle events. dlg answers colour and font dialogs from its
  // queues, and with nothing queued the dialog counts as cancelled, as the cancelled cases below
  // rely on.
  RecordingOutside out;
  dialogs::ScriptedDialogs dlg;
  std::vector<std::string> log;
  // Stays null unless a test attaches a tree; the RecolourFolders hook touches it only when set.
  KeyTree* tree = nullptr;
};

// ---------------------------------------------------------------------------
// Loading

TEST_F(OptionsWindow, LoadShowsTheSettings) {
  // Building the window registers it in gFrmOptionen and fills the working copy from the globals
  // loaded from kStartIni. Win32=1 ticks optWin32[1], english ticks optLanguage[0], and colour i
  // holds i + 1 because the file sets the nine colour keys to 1 through 9.
  frmOptionen w;
  EXPECT_EQ(gFrmOptionen, &w);
  EXPECT_EQ(w.windowTitle(), QString("Options"));
  EXPECT_EQ(w.SSTab1->count(), 3);
  EXPECT_EQ(w.SSTab1->currentIndex(), 0);
  EXPECT_TRUE(w.optWin32[1]->isChecked());
  EXPECT_FALSE(w.optWin32[0]->isChecked());
  EXPECT_TRUE(w.chkLoadLibs->isChecked());
  EXPECT_FALSE(w.chkProcVarsInTreeView->isChecked());
  EXPECT_TRUE(w.optLanguage[0]->isChecked());
  // Each swatch shows its colour twice: as its own value, and as the Window colour of its palette
  // after conversion through VbColor.
  for (int i = 0; i < frmOptionen::kColourCount; ++i) {
    EXPECT_EQ(w.Copy().Colours[i], i + 1);
    EXPECT_EQ(w.Swatch(static_cast<frmOptionen::ColourIndex>(i))->Colour(), i + 1);
    EXPECT_EQ(w.Swatch(static_cast<frmOptionen::ColourIndex>(i))->palette().color(QPalette::Window),
              VbColor(i + 1));
  }
  EXPECT_EQ(w.Copy().CodeFont.Name, "DejaVu Sans Mono");
  EXPECT_EQ(w.Copy().CodeFont.Size, 12);
  EXPECT_TRUE(w.Copy().CodeFont.Bold);
  EXPECT_TRUE(w.Copy().TreeFont.Italic);
  // The whole caption set is compared, so a missing or wrongly numbered text in the English file
  // shows up here. Both report labels end with the same second line.
  EXPECT_EQ(WindowTexts(w),
            "OK | Cancel | Settings | Visualization | Reports | Platform | Analyse libraries | "
            "Structure reports list the declarations and procedures of each module; calls "
            "reports list, for each of its objects, who calls or uses it and where.\nThe report "
            "files are written next to "
            "the module files and the project file. | The dead-objects report lists every object "
            "that nothing calls or uses.\nThe report files are written next to the module files "
            "and the project file.");
}

TEST_F(OptionsWindow, LoadOfUnusualValues) {
  struct Case {
    const char* name;
    int win32;
    const char* language;
    int win32Checked;  // which option is ticked, -1 none
    int languageChecked;
  };
  // Win32=2 is not 1, so only optWin32[0] (Win16) is ticked. An unknown language ticks neither
  // language button; -1 matches no index in the loop below.
  const Case cases[] = {
      {"Win16", 0, "english", 0, 0},
      {"Win32=2 (read from 1.5) shows Win16", 2, "german", 0, 1},
      {"an unknown language ticks neither", 1, "klingon", 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Setting the globals before constructing is enough, because the window reads them when it is
    // built.
    gWin32 = c.win32;
    gText.Language(c.language);
    frmOptionen w;
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(w.optWin32[i]->isChecked(), i == c.win32Checked);
      EXPECT_EQ(w.optLanguage[i]->isChecked(), i == c.languageChecked);
    }
  }
}

// Without a language file the window shows the built-in English texts
// rather than blank buttons.
TEST_F(OptionsWindow, EnglishCaptionsWithoutLanguageTexts) {
  // gText is emptied after SetUp loaded it, so the window has no language-file texts and must fall
  // back to its built-in English.
  gText = clsText();
  frmOptionen w;
  EXPECT_EQ(w.cmdOK->text(), QString("OK"));
  EXPECT_EQ(w.cmdCancel->text(), QString("Cancel"));
  EXPECT_EQ(w.SSTab1->tabText(0), QString("Settings"));
  EXPECT_EQ(w.fraWin32->title(), QString("Platform"));
  EXPECT_EQ(w.chkLoadLibs->text(), QString("Analyse libraries"));
  EXPECT_FALSE(w.labStructureCalls->text().trimmed().isEmpty());
  // The fallback is not treated as an error, so nothing is reported.
  EXPECT_TRUE(out.errors.empty());
}

// ---------------------------------------------------------------------------
// Ways out that change nothing

TEST_F(OptionsWindow, WaysOutWithoutApplyChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(frmOptionen&)> steps;
  };
  auto escape = [](frmOptionen& w) {
    // Escape is delivered as a key press straight to the window, the way a user's key would
    // arrive.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &key);
  };
  // Touches every control: both radio groups, both check boxes, the string swatch through a mouse
  // release at (3,3), and both font buttons. Each dialog is fed one answer, so the working copy
  // really changes before it is thrown away.
  auto editEverything = [this](frmOptionen& w) {
    w.optWin32[0]->click();
    w.optLanguage[1]->click();
    w.chkLoadLibs->click();
    w.chkProcVarsInTreeView->click();
    dlg.colors.push_back(0x123456);
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.picString, &click);
    dlg.fonts.push_back(dialogs::Font{"Serif", 20, true, true});
    w.cmdCodeFont->click();
    dlg.fonts.push_back(dialogs::Font{"Sans", 14, true, false});
    w.cmdTreeFont->click();
  };
  const Case cases[] = {
      {"Cancel", [](frmOptionen& w) { w.cmdCancel->click(); }},
      {"Defaults, Cancel", [](frmOptionen& w) { w.cmdDefaults->click(); w.cmdCancel->click(); }},
      {"close box", [](frmOptionen& w) { w.close(); }},
      {"Escape", escape},
      {"Defaults, Escape", [&](frmOptionen& w) { w.cmdDefaults->click(); escape(w); }},
      {"everything edited, Cancel",
       [&](frmOptionen& w) {
         editEverything(w);
         w.cmdDefaults->click();
         w.cmdCancel->click();
       }},
      {"a report without a project, Cancel",
       [](frmOptionen& w) {
         w.cmdReportStructure->click();
         w.cmdReportCalls->click();
         w.cmdReportDeaths->click();
         w.cmdCancel->click();
       }},
  };
  // For each case, the program state and the raw file bytes are taken before and compared after.
  // The log must stay empty, meaning no hook and no report command ran; log.front() is only
  // streamed when that expectation fails, so it is never read on an empty log.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string state = State();
    const std::string ini = Ini();
    log.clear();
    Show(c.steps);
    EXPECT_EQ(State(), state);
    EXPECT_EQ(Ini(), ini);
    EXPECT_TRUE(log.empty()) << log.front();
  }
  // Over all cases the colour dialog was answered once and the font dialog twice, all in the
  // everything-edited case.
  EXPECT_EQ(dlg.Count(dialogs::ScriptedDialogs::Kind::Color), 1);
  EXPECT_EQ(dlg.Count(dialogs::ScriptedDialogs::Kind::Font), 2);
  EXPECT_TRUE(out.errors.empty());
}

// ---------------------------------------------------------------------------
// Defaults and OK

TEST_F(OptionsWindow, DefaultsThenOkResetExactlyColoursAndFonts) {
  // Win16 and german are saved to the file first. The defaults below can then be seen to leave
  // them alone while they replace colours and fonts.
  gWin32 = 0;  // Win16, and german, as if chosen earlier
  gText.Language("german");
  gText.SetLanguage();
  Optionen_Ini_Save();
  const std::string before = Ini();

  // The tree gets folder and non-folder nodes, all painted kOld first, so any node the recolouring
  // reaches shows a different value. pubProp, privSub and controls are folder keys; module, proc
  // and the bracketed key without a dot are not.
  KeyTree t;
  tree = &t;
  const long kOld = 0x030201;
  // Adds the node under its parent's key, or at the root for null, uses the key as its text, and
  // paints it kOld.
  auto node = [&](TreeNode* parent, const char* key) {
    TreeNode* n = t.Add(parent ? parent->Key() : std::string(), key, key);
    n->SetForeColor(kOld);
    return n;
  };
  TreeNode* module = node(nullptr, "module1");
  TreeNode* pubProp = node(module, "module1.Public_Property[]");
  TreeNode* privSub = node(module, "module1.Private_Sub[]");
  TreeNode* controls = node(module, "module1.Controls[]");
  TreeNode* proc = node(privSub, "module1.helper");
  TreeNode* group = node(nullptr, "module[]");

  Show([](frmOptionen& w) {
    w.cmdDefaults->click();
    w.cmdOK->click();
  });

  // Colours and fonts are the defaults, in the program and in the file.
  EXPECT_EQ(gColPublics, 255);
  EXPECT_EQ(gColPrivates, 0xFF8000);
  EXPECT_EQ(gColCallLocal, 0xFF8000);
  EXPECT_EQ(gColCallIn, 0x8080FF);
  EXPECT_EQ(gColCallOut, 255);
  EXPECT_EQ(gColCallMayBe, 0x800080);
  EXPECT_EQ(gColCondCompile, 0x8080);
  EXPECT_EQ(gColComment, 0x7800);
  EXPECT_EQ(gColString, 0x969696);
  EXPECT_EQ(gFontName, "Courier New");
  EXPECT_EQ(gFontSize, 10);
  EXPECT_FALSE(gFontBold || gFontItalic);
  EXPECT_EQ(gTreeFontName, "MS Sans Serif");
  EXPECT_EQ(gTreeFontSize, 8);
  EXPECT_FALSE(gTreeFontBold || gTreeFontItalic);
  EXPECT_EQ(IniValue("VISUALIZATION", "Col Privates"), "16744448");
  EXPECT_EQ(IniValue("VISUALIZATION", "Col String"), "9868950");
  EXPECT_EQ(IniValue("VISUALIZATION", "FontName"), "Courier New");
  EXPECT_EQ(IniValue("VISUALIZATION", "TreeFontItalic"), "0");

  // Platform, language and switches stay.
  EXPECT_EQ(gWin32, 0);
  EXPECT_EQ(gText.Language(), "german");
  EXPECT_EQ(gLoadLibs, 1);
  EXPECT_EQ(gProcVarsInTreeView, 0);
  EXPECT_EQ(IniValue("ALLGEMEIN", "win32"), "0");
  EXPECT_EQ(IniValue("ALLGEMEIN", "Language"), "german");
  EXPECT_EQ(IniValue("ALLGEMEIN", "ProcVarsInTreeView"), "0");
  // The rest of the file is as it was.
  EXPECT_EQ(IniValue("ALLGEMEIN", "OpenSaveDir"), "/home/me/vb");
  EXPECT_EQ(IniValue("ALLGEMEIN", "Unknown"), "keep me");
  EXPECT_EQ(IniValue("Other", "x"), "1");
  EXPECT_EQ(Ini().substr(0, 15), "; my settings\r\n");
  EXPECT_NE(Ini(), before);

  // The main window was told in order: texts before the file was saved,
  // fonts after it, then the folder colours.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "MainTexte Einstellungen");
  EXPECT_EQ(log[1], "ApplyFonts Courier New");
  EXPECT_EQ(log[2], "RecolourFolders");
  // Folder nodes took the new colours; the others kept theirs.
  EXPECT_EQ(pubProp->ForeColor(), 255);
  EXPECT_EQ(controls->ForeColor(), 255);
  EXPECT_EQ(privSub->ForeColor(), 0xFF8000);
  for (TreeNode* other : {module, proc, group}) EXPECT_EQ(other->ForeColor(), kOld) << other->Key();
  EXPECT_TRUE(out.errors.empty());
}

// Swatch_Click is called directly with a queued colour. Each Apply writes the globals and the file
// (0x0000FF is saved as 255, 0x00FF00 as 65280) and runs the hooks again, and the window stays
// visible. A later Cancel doesn't undo what was applied.
TEST_F(OptionsWindow, ApplyKeepsTheWindowOpenAndCanRepeat) {
  frmOptionen w;
  w.show();
  dlg.colors.push_back(0x0000FF);
  w.Swatch_Click(frmOptionen::kPublics);
  w.cmdApply->click();
  EXPECT_FALSE(w.IsUnloaded());
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(gColPublics, 0x0000FF);
  EXPECT_EQ(IniValue("VISUALIZATION", "Col Publics"), "255");
  dlg.colors.push_back(0x00FF00);
  w.Swatch_Click(frmOptionen::kPublics);
  w.cmdApply->click();
  EXPECT_EQ(gColPublics, 0x00FF00);
  EXPECT_EQ(IniValue("VISUALIZATION", "Col Publics"), "65280");
  EXPECT_EQ(std::count(log.begin(), log.end(), "RecolourFolders"), 2);
  w.cmdCancel->click();  // what was applied stays applied
  EXPECT_EQ(gColPublics, 0x00FF00);
}

// ---------------------------------------------------------------------------
// Platform

TEST_F(OptionsWindow, PlatformSetsTheConditionalCompilationConstants) {
  // Each case starts from a given gWin32 and constants table, optionally clicks a platform button,
  // applies, and compares the table printed as (name,value) pairs.
  struct Case {
    const char* name;
    int gWin32Before;
    std::vector<CondConst> constsBefore;
    int click;  // optWin32 index clicked, -1 none
    int gWin32After;
    std::string constsAfter;
  };
  // standard begins with an empty entry. From the cases, win32 and win16 take -1 for the chosen
  // platform and 0 for the other.
  const std::vector<CondConst> standard{{}, {"win32", "-1"}, {"win16", "0"}, {"debugging", "1"}};
  // From these cases, existing entries are updated in place whatever the case of their names, and
  // other entries stay. An empty table gets an empty first entry followed by win32 and win16. A
  // stored 2 is applied as Win16, giving gWin32 0.
  const Case cases[] = {
      {"Win32 to Win16", 1, standard, 0, 0, "(,)(win32,0)(win16,-1)(debugging,1)"},
      {"Win16 to Win32", 0, {{}, {"win32", "0"}, {"win16", "-1"}}, 1, 1, "(,)(win32,-1)(win16,0)"},
      {"Win16 kept, the table still says Win32", 0, standard, -1, 0,
       "(,)(win32,0)(win16,-1)(debugging,1)"},
      {"Win32=2 shows and applies Win16", 2, standard, -1, 0,
       "(,)(win32,0)(win16,-1)(debugging,1)"},
      {"names are left as they are", 1, {{}, {"WIN32", "0"}, {"Win16", "-1"}}, -1, 1,
       "(,)(WIN32,-1)(Win16,0)"},
      {"an empty table gets its two entries", 0, {}, -1, 0, "(,)(win32,0)(win16,-1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gWin32 = c.gWin32Before;
    gCondConsts = c.constsBefore;
    frmOptionen w;
    if (c.click >= 0) w.optWin32[c.click]->click();
    w.cmdApply->click();
    EXPECT_EQ(gWin32, c.gWin32After);
    std::string consts;
    for (const CondConst& k : gCondConsts) consts += "(" + k.Name + "," + k.Value + ")";
    EXPECT_EQ(consts, c.constsAfter);
    EXPECT_EQ(IniValue("ALLGEMEIN", "Win32"), std::to_string(c.gWin32After));
  }
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(OptionsWindow, SwitchesFollowTheirBoxes) {
  frmOptionen w;
  // Each click flips a box that kStartIni set: LoadLibs starts at 1 and ProcVarsInTreeView at 0.
  w.chkLoadLibs->click();            // 1 -> 0
  w.chkProcVarsInTreeView->click();  // 0 -> 1
  w.cmdApply->click();
  EXPECT_EQ(gLoadLibs, 0);
  EXPECT_EQ(gProcVarsInTreeView, 1);
  EXPECT_EQ(IniValue("ALLGEMEIN", "LoadLibs"), "0");
  EXPECT_EQ(IniValue("ALLGEMEIN", "ProcVarsInTreeView"), "1");
}

// ---------------------------------------------------------------------------
// Fonts

class OptionsFontSizes : public OptionsWindow {
 protected:
  // ini_ stays empty, so SetUp writes no file; each case writes its own.
  std::string IniAtStart() const override { return ini_; }
  std::string ini_;
};

TEST_F(OptionsFontSizes, SizesAreRoundedHalfToEven) {
  struct Case {
    const char* fontSize;
    const char* treeFontSize;
    long code, tree;  // whole points in the window and saved
  };
  // From the cases: halves round to the even whole number (9.5 to 10, 8.5 to 8, 12.5 to 12), and a
  // comma is accepted as the decimal sign. Zero falls back to 10 for code and 8 for tree.
  // Out-of-range sizes end at the nearest usable size: -2.5 and 0,5 become 1, and 1e30 becomes
  // 512.
  const Case cases[] = {
      {"9.5", "8.5", 10, 8},  {"9,5", "7.5", 10, 8},   {"10.49", "10.51", 10, 11},
      {"11.5", "12.5", 12, 12}, {"0", "0", 10, 8},     {"-2.5", "3", 1, 3},
      {"1e30", "0,5", 512, 1},  // read at the nearest usable size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fontSize) + " / " + c.treeFontSize);
    {
      // The stream lives in its own block so the file is flushed and closed before
      // Optionen_Ini_Load reads it.
      std::ofstream f(gIniFile, std::ios::binary | std::ios::trunc);
      f << "[VISUALIZATION]\r\nFontSize=" << c.fontSize << "\r\nTreeFontSize=" << c.treeFontSize
        << "\r\n";
    }
    ResetSettingsGlobals();
    Optionen_Ini_Load();
    frmOptionen w;
    EXPECT_EQ(w.Copy().CodeFont.Size, c.code);
    EXPECT_EQ(w.Copy().TreeFont.Size, c.tree);
    w.cmdOK->click();
    // The size globals are float and are compared to the whole number. The file gets the integer
    // text with no decimals.
    EXPECT_EQ(gFontSize, static_cast<float>(c.code));
    EXPECT_EQ(gTreeFontSize, static_cast<float>(c.tree));
    EXPECT_EQ(IniValue("VISUALIZATION", "FontSize"), std::to_string(c.code));
    EXPECT_EQ(IniValue("VISUALIZATION", "TreeFontSize"), std::to_string(c.tree));
  }
}

TEST_F(OptionsWindow, FontDialogs) {
  frmOptionen w;
  // Cancelled: nothing changes.
  w.cmdCodeFont->click();
  EXPECT_EQ(w.Copy().CodeFont.Name, "DejaVu Sans Mono");
  EXPECT_EQ(w.Copy().CodeFont.Size, 12);
  // Chosen: size rounded, halves to even; each button its own font.
  dlg.fonts.push_back(dialogs::Font{"Liberation Mono", 12.5, false, true});
  w.cmdCodeFont->click();
  dlg.fonts.push_back(dialogs::Font{QString::fromUtf8("Caf\u00e9 Sans"), 13.5, true, false});
  w.cmdTreeFont->click();
  EXPECT_EQ(w.Copy().CodeFont.Name, "Liberation Mono");
  EXPECT_EQ(w.Copy().CodeFont.Size, 12);
  EXPECT_FALSE(w.Copy().CodeFont.Bold);
  EXPECT_TRUE(w.Copy().CodeFont.Italic);
  EXPECT_EQ(w.Copy().TreeFont.Name, "Caf\xe9 Sans");  // Windows-1252 inside
  EXPECT_EQ(w.Copy().TreeFont.Size, 14);
  EXPECT_TRUE(w.Copy().TreeFont.Bold);
  // The globals keep the loaded name until Apply.
  EXPECT_EQ(gFontName, "DejaVu Sans Mono");  // nothing applied yet
  w.cmdApply->click();
  EXPECT_EQ(gFontName, "Liberation Mono");
  EXPECT_EQ(gFontSize, 12);
  EXPECT_TRUE(gFontItalic);
  EXPECT_EQ(gTreeFontName, "Caf\xe9 Sans");
  EXPECT_EQ(gTreeFontSize, 14);
  EXPECT_TRUE(gTreeFontBold);
  EXPECT_EQ(IniValue("VISUALIZATION", "TreeFontName"), "Caf\xe9 Sans");
}

// ---------------------------------------------------------------------------
// Colours

TEST_F(OptionsWindow, EachSwatchEditsOnlyItsOwnColour) {
  // globals and keys follow ColourIndex order, so index k pairs a swatch, its global and its key.
  long* const globals[] = {&gColPublics,   &gColPrivates,    &gColCallLocal,
                           &gColCallIn,    &gColCallOut,     &gColCallMayBe,
                           &gColCondCompile, &gColComment,   &gColString};
  const char* const keys[] = {"Col Publics",  "Col Privates",    "Col CallLocal",
                              "Col CallIn",   "Col CallOut",     "Col CallMayBe",
                              "Col CondCompile", "Col Comment",  "Col String"};
  for (int i = 0; i < frmOptionen::kColourCount; ++i) {
    SCOPED_TRACE(keys[i]);
    // Each pass rewrites kStartIni and reloads, because the previous pass's OK saved 0xABCDEF.
    WriteIni(kStartIni);
    ResetSettingsGlobals();
    Optionen_Ini_Load();  // colours 1..9 again
    frmOptionen w;
    ColourSwatch* swatch = w.Swatch(static_cast<frmOptionen::ColourIndex>(i));
    // A cancelled dialog leaves the colour.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(swatch, &click);
    EXPECT_EQ(swatch->Colour(), i + 1);
    dlg.colors.push_back(0xABCDEF);
    QApplication::sendEvent(swatch, &click);
    for (int k = 0; k < frmOptionen::kColourCount; ++k) {
      const long expected = k == i ? 0xABCDEF : k + 1;
      EXPECT_EQ(w.Copy().Colours[k], expected) << k;
      EXPECT_EQ(w.Swatch(static_cast<frmOptionen::ColourIndex>(k))->palette().color(QPalette::Window),
                VbColor(expected))
          << k;
    }
    w.cmdOK->click();
    for (int k = 0; k < frmOptionen::kColourCount; ++k) {
      EXPECT_EQ(*globals[k], k == i ? 0xABCDEF : k + 1) << keys[k];
      // 0xABCDEF is 11259375 in decimal, the form the file stores; every other key keeps k + 1.
      EXPECT_EQ(IniValue("VISUALIZATION", keys[k]), k == i ? "11259375" : std::to_string(k + 1));
    }
  }
}

TEST(OptionsFolderColours, KeysToColours) {
  // FolderNodeColour says whether a key names a folder and, if so, sets rgb to the public or the
  // private colour. An expected value of 0 marks a non-folder, which works because 111 and 222 are
  // nonzero.
  struct Case {
    const char* key;
    long expected;  // 0: keeps its colour
  };
  const long kPub = 111, kPriv = 222;
  // Folders are a module name, a dot, Private_ or Public_ with Type, Enum, Variable, Property,
  // Function or Sub, then "[]"; Controls[] takes the public colour. A lowercase prefix, missing
  // brackets, no module part or an empty key are not folders.
  const Case cases[] = {
      {"module1.Private_Type[]", kPriv},     {"module1.Public_Type[]", kPub},
      {"module1.Private_Enum[]", kPriv},     {"module1.Public_Enum[]", kPub},
      {"module1.Private_Variable[]", kPriv}, {"module1.Public_Variable[]", kPub},
      {"module1.Private_Property[]", kPriv}, {"module1.Public_Property[]", kPub},
      {"module1.Private_Function[]", kPriv}, {"module1.Public_Function[]", kPub},
      {"module1.Private_Sub[]", kPriv},      {"module1.Public_Sub[]", kPub},
      {"form1.Controls[]", kPub},            {"module1", 0},
      {"module[]", 0},                       {"module1.public_sub[]", 0},
      {"module1.Public_Sub", 0},             {"", 0},
  };
  for (const Case& c : cases) {
    long rgb = 0;
    const bool folder = FolderNodeColour(c.key, kPub, kPriv, rgb);
    EXPECT_EQ(folder, c.expected != 0) << c.key;
    if (folder) {
      EXPECT_EQ(rgb, c.expected) << c.key;
    }
  }
}

// ---------------------------------------------------------------------------
// Language

TEST_F(OptionsWindow, LanguageRecaptionsBothWindowsAtOnce) {
  // Ticking German alone changes no caption. Apply sets and saves the language and recaptions this
  // window, and MainTexte already sees German text 25. ApplyFonts still logs the unchanged code
  // font.
  frmOptionen w;
  w.show();
  const std::string english = WindowTexts(w);
  w.optLanguage[1]->click();
  EXPECT_EQ(WindowTexts(w), english);  // not before Apply
  w.cmdApply->click();
  EXPECT_EQ(gText.Language(), "german");
  EXPECT_EQ(IniValue("ALLGEMEIN", "Language"), "german");
  EXPECT_EQ(w.SSTab1->tabText(0), QString("Einstellungen"));
  EXPECT_EQ(w.SSTab1->tabText(2), QString("Berichte"));
  EXPECT_EQ(w.cmdCancel->text(), QString("Abbrechen"));
  EXPECT_EQ(w.chkLoadLibs->text(), QString("Bibliotheken analysieren"));
  // A calls report lists under each object who calls or uses it.
  EXPECT_TRUE(w.labStructureCalls->text().contains(
      QString::fromUtf8("Aufrufberichte zeigen zu jedem seiner Objekte, wer es aufruft oder verwendet und wo.")));
  EXPECT_TRUE(w.labDeathObjects->text().startsWith("Der Bericht"));
  EXPECT_TRUE(w.labDeathObjects->text().contains("\nDie Berichtsdateien"));
  EXPECT_EQ(log, std::vector<std::string>({"MainTexte Einstellungen", "ApplyFonts DejaVu Sans Mono",
                                           "RecolourFolders"}));
  EXPECT_TRUE(w.isVisible());

  // Switching back and applying gives exactly the English captions again, and MainTexte sees the
  // English text.
  log.clear();
  w.optLanguage[0]->click();
  w.cmdApply->click();
  EXPECT_EQ(WindowTexts(w), english);
  EXPECT_EQ(log.front(), "MainTexte Settings");
}

// ---------------------------------------------------------------------------
// The current procedure

TEST_F(OptionsWindow, CodeViewRedrawnOnlyWithACurrentProcedure) {
  {
    // The first window lives in its own scope, so it is destroyed before the second is built.
    // Without a current procedure no ShowMe is logged; with one, ShowMe comes between ApplyFonts
    // and RecolourFolders.
    frmOptionen w;
    w.cmdApply->click();
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), "ShowMe current"), 0);
  clsProzedur proc;
  gCurrentProzedur = &proc;
  log.clear();
  frmOptionen w;
  w.cmdApply->click();
  EXPECT_EQ(log, std::vector<std::string>({"MainTexte Settings", "ApplyFonts DejaVu Sans Mono",
                                           "ShowMe current", "RecolourFolders"}));
  // Cleared while proc still exists, so the global never points at a destroyed procedure.
  gCurrentProzedur = nullptr;
}

// A hook that fails is reported and the rest of Apply goes on.
TEST_F(OptionsWindow, FailingHookIsReportedAndApplyGoesOn) {
  // Only MainTexte is replaced; the other hooks are kept. Its exception is reported once under the
  // trace frmOptionen.Optionen_Apply. The defaults still reach the globals and the file,
  // RecolourFolders still runs, and OK still closes the window.
  OptionsHooks hooks = CurrentOptionsHooks();
  hooks.MainTexte = [] { throw std::runtime_error("no main window"); };
  SetOptionsHooks(hooks);
  frmOptionen w;
  w.cmdDefaults->click();
  w.cmdOK->click();
  ASSERT_EQ(out.errors.size(), 1u);
  EXPECT_EQ(out.errors[0].trace, "frmOptionen.Optionen_Apply");
  EXPECT_EQ(gFontName, "Courier New");
  EXPECT_EQ(IniValue("VISUALIZATION", "FontName"), "Courier New");
  EXPECT_EQ(log.back(), "RecolourFolders");
  EXPECT_TRUE(w.IsUnloaded());
}

// ---------------------------------------------------------------------------
// Reports

TEST_F(OptionsWindow, ReportButtonsNeedAProject) {
  struct Case {
    const char* name;
    // A member pointer lets one loop click each report button in turn.
    QPushButton* frmOptionen::*button;
    const char* command;
  };
  const Case cases[] = {
      {"structure", &frmOptionen::cmdReportStructure, "Structure"},
      {"calls", &frmOptionen::cmdReportCalls, "Calls"},
      {"deaths", &frmOptionen::cmdReportDeaths, "Deaths"},
  };
  // Without a project, a click runs no command, sends no busy/idle event, and leaves the window
  // open. With a project, two clicks on each of two showings run the command four times, and the
  // events begin with busy and end with idle.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseProject();
    log.clear();
    out.events.clear();
    Show([&](frmOptionen& w) {
      (w.*c.button)->click();
      EXPECT_FALSE(w.IsUnloaded());
      w.cmdCancel->click();
    });
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(out.events.empty());

    NewProject();
    out.events.clear();
    // Twice on one showing, and again on the next showing.
    for (int showing = 0; showing < 2; ++showing) {
      Show([&](frmOptionen& w) {
        (w.*c.button)->click();
        (w.*c.button)->click();
        EXPECT_FALSE(w.IsUnloaded());
        w.cmdCancel->click();
      });
    }
    EXPECT_EQ(log, std::vector<std::string>(4, c.command));
    EXPECT_EQ(out.events.front(), "busy");
    EXPECT_EQ(out.events.back(), "idle");
  }
}

// The default report commands write the files of the open project.
TEST_F(OptionsWindow, DefaultReportCommandsWriteTheFiles) {
  // savedReports_ holds the commands that were in place before SetUp replaced them, so the real
  // reports run here. The module must be read and analysed before the structure report can list
  // Main and Greet.
  SetReportCommands(savedReports_);
  ASSERT_TRUE(CurrentReportCommands().Structure);
  const fs::path dir = fs::path(app_.path().toStdString()) / "project";
  fs::create_directories(dir);
  fs::copy_file(ZV_FIXTURES "/app/Project1/Module1.bas", dir / "Module1.bas");
  clsProjekt* p = NewProject();
  p->FullPath = (dir / "Project1.vbp").string();
  clsModul* m = p->NewModul();
  m->ModulTyp = "module";
  m->FullPath = (dir / "Module1.bas").string();
  m->Read_MyCodeName();
  m->Modul_Einlesen();
  m->Analyse_BereichProc();
  frmOptionen w;
  w.cmdReportStructure->click();
  // Module reports are written next to the module file, named after it plus " Structure.txt" or "
  // Calls.txt". The dead-objects report is written next to the project file.
  const std::string report = ReadBytes((dir / "Module1.bas Structure.txt").string());
  EXPECT_NE(report.find("Main"), std::string::npos) << report;
  EXPECT_NE(report.find("Greet"), std::string::npos) << report;
  w.cmdReportCalls->click();
  EXPECT_TRUE(fs::exists(dir / "Module1.bas Calls.txt"));
  w.cmdReportDeaths->click();
  EXPECT_TRUE(fs::exists(p->FullPath + " Deaths.txt")) << p->FullPath;
  EXPECT_TRUE(out.errors.empty());
}

// ---------------------------------------------------------------------------
// ShowOptions

TEST_F(OptionsWindow, ShowOptionsIsModalAndFresh) {
  // First showing: a change applied with OK.
  Show([this](frmOptionen& w) {
    // The first OK stores the comment colour. The second showing starts from that global, and its
    // change is dropped by Cancel. The third showing proves it.
    EXPECT_EQ(w.windowModality(), Qt::ApplicationModal);
    dlg.colors.push_back(0x010203);
    w.Swatch_Click(frmOptionen::kComment);
    w.cmdOK->click();
  });
  // Next showing starts from the globals; a change dropped with Cancel.
  Show([this](frmOptionen& w) {
    EXPECT_EQ(w.Copy().Colours[frmOptionen::kComment], 0x010203);
    dlg.colors.push_back(0x040506);
    w.Swatch_Click(frmOptionen::kComment);
    w.cmdCancel->click();
  });
  Show([](frmOptionen& w) {
    EXPECT_EQ(w.Copy().Colours[frmOptionen::kComment], 0x010203);
    w.cmdCancel->click();
  });
  EXPECT_EQ(gColComment, 0x010203);
}

// The real modal loop: the window is closed from inside it.
TEST_F(OptionsWindow, ShowOptionsRunsTheModalLoop) {
  // No runner is set, so ShowOptions enters the real modal loop; the zero-delay timer fires inside
  // it and clicks OK. The watchdog rejects the window after 5000 ms, so a stuck window fails the
  // test instead of hanging it.
  QTimer::singleShot(0, [] {
    if (gFrmOptionen) gFrmOptionen->cmdOK->click();
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    ADD_FAILURE() << "the options window was left open";
    if (gFrmOptionen) gFrmOptionen->reject();
  });
  watchdog.start(5000);
  frmOptionen::ShowOptions(nullptr);
  EXPECT_EQ(gFrmOptionen, nullptr);
  EXPECT_EQ(log.back(), "RecolourFolders");
}

// Pictures of the window for the documentation: run with
// ZV_DIALOG_SHOTS=<folder> to write options.png (the three tabs side by side).
TEST_F(OptionsWindow, Screenshot) {
  const QByteArray dir = qgetenv("ZV_DIALOG_SHOTS");
  if (dir.isEmpty()) GTEST_SKIP() << "set ZV_DIALOG_SHOTS to write the picture";
  // Globals reset and the file removed, so the picture shows the default settings.
  ResetSettingsGlobals();
  std::filesystem::remove(gIniFile);
  Optionen_Ini_Load();
  frmOptionen w;
  w.show();
  std::vector<QPixmap> tabs;
  for (int i = 0; i < w.SSTab1->count(); ++i) {
    w.SSTab1->setCurrentIndex(i);
    tabs.push_back(w.grab());
  }
  // The sheet is three tab widths plus two 10-pixel gaps wide, and tab i is drawn at i times
  // (width + 10).
  QPixmap sheet(tabs[0].width() * 3 + 20, tabs[0].height());
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  for (int i = 0; i < 3; ++i) p.drawPixmap(i * (tabs[0].width() + 10), 0, tabs[i]);
  p.end();
  EXPECT_TRUE(sheet.save(QString::fromLocal8Bit(dir) + "/options.png"));
}


// The real font dialog, with a stored code font that has no family of that
// exact name here ("Courier New" is drawn with a substitute).
class OptionsRealFontDialog : public OptionsWindow {
 protected:
  // Sets the code font globals after the base SetUp loaded DejaVu Sans Mono, and before any window
  // is built. realDialogs_ is built with nullptr for the length of each test, and the tests below
  // expect a real QFontDialog that ModalAnswerer can answer.
  void SetUp() override {
    OptionsWindow::SetUp();
    gFontName = "Courier New";
    gFontSize = 10;
    gFontBold = false;
    gFontItalic = false;
  }
  dialogs::Scoped realDialogs_{nullptr};
};

TEST_F(OptionsRealFontDialog, OkWithoutAChangeKeepsTheStoredFont) {
  // Names without a family of that exact name here, and a family with an
  // "Oblique" style beside its upright one.
  for (const char* name : {"Courier New", "MS Sans Serif", "DejaVu Sans Mono"}) {
    SCOPED_TRACE(name);
    gFontName = name;
    // Each name is accepted unchanged in the dialog. The copy must keep the stored name, not a
    // substitute, with size 10 and neither bold nor italic, and OK must save them.
    frmOptionen w;
    QString shown;
    ModalAnswerer answer([&](QWidget* d) {
      auto* fd = qobject_cast<QFontDialog*>(d);
      ASSERT_NE(fd, nullptr);
      shown = fd->currentFont().family();
      fd->accept();
    });
    w.cmdCodeFont->click();
    ASSERT_EQ(answer.texts.size(), 1);
    // Both names are resolved through QFontInfo, because the dialog may open on a substitute
    // family; the check is that both draw with the same family.
    EXPECT_EQ(QFontInfo(QFont(shown)).family(), QFontInfo(QFont(name)).family())
        << "the dialog starts on the font in use, not on " << shown.toStdString();
    const frmOptionen::FontFields& f = w.Copy().CodeFont;
    EXPECT_EQ(f.Name, name);
    EXPECT_EQ(f.Size, 10);
    EXPECT_FALSE(f.Bold);
    EXPECT_FALSE(f.Italic) << "no style of the dialog's own choosing sets italic";
    w.cmdOK->click();
    EXPECT_EQ(gFontName, name);
    EXPECT_EQ(IniValue("VISUALIZATION", "FontName"), name);
    EXPECT_EQ(IniValue("VISUALIZATION", "FontItalic"), "0");
  }
}

TEST_F(OptionsRealFontDialog, WhatTheUserChangesIsTaken) {
  frmOptionen w;
  // The answerer picks a font in the dialog and accepts. Family, size and bold are taken from that
  // font, and italic stays off.
  ModalAnswerer answer([&](QWidget* d) {
    auto* fd = qobject_cast<QFontDialog*>(d);
    ASSERT_NE(fd, nullptr);
    QFont f("DejaVu Serif");
    f.setPointSize(14);
    f.setBold(true);
    fd->setCurrentFont(f);
    fd->accept();
  });
  w.cmdCodeFont->click();
  const frmOptionen::FontFields& f = w.Copy().CodeFont;
  EXPECT_EQ(f.Name, "DejaVu Serif");
  EXPECT_EQ(f.Size, 14);
  EXPECT_TRUE(f.Bold);
  EXPECT_FALSE(f.Italic);
}

TEST_F(OptionsWindow, TheTreeFontsBoldIsSavedButNotApplied) {
  // The main window's own application of the fonts is in frmMain_test; here
  // the saved value.
  frmOptionen w;
  // Bold chosen in the tree font dialog reaches gTreeFontBold, and it is saved to the file as 1.
  dlg.fonts.push_back(dialogs::Font{"DejaVu Sans", 9, true, false});
  w.cmdTreeFont->click();
  w.cmdOK->click();
  EXPECT_TRUE(gTreeFontBold);
  EXPECT_EQ(IniValue("VISUALIZATION", "TreeFontBold"), "1");
}

}  // namespace
