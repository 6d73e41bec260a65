#pragma once
// A started program for widget tests of the main window: a program folder
// with the language files, the start routine run against it, every dialog
// answered from a script, errors recorded, and everything put back
// afterwards.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "model/clsProjekt.h"
#include "app/dialogs.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/frmOptions.h"
#include "app/frmProgress.h"
#include "app/links.h"
#include "app/outside_qt.h"
#include "app/progress_actions.h"
#include "app/settings.h"
#include "app/startup.h"
#include "core/clsText.h"
#include "core/globals.h"
#include "core/outside.h"
#include "modal_answerer.h"
#include "views/code/current_objects.h"
#include "views/trees/main_trees.h"
#include "support/fakes.h"

class Shell : public ::testing::Test {
 protected:
  // Whether the start copies the language files into the program folder.
  virtual bool WithLanguageFiles() const { return true; }
  // Settings file text to start with ("" = none).
  virtual QByteArray IniAtStart() const { return {}; }

  void SetUp() override {
    ASSERT_TRUE(app_.isValid());
    ASSERT_TRUE(config_.isValid());
    savedAppPath_ = gAppPath;
    savedIni_ = gIniFile;
    ResetSettingsGlobals();
    if (WithLanguageFiles()) {
      ASSERT_TRUE(QDir(app_.path()).mkpath("Languages"));
      for (const char* name : {"english.txt", "german.txt"})
        ASSERT_TRUE(QFile::copy(QString(ZV_SOURCE_DIR "/Languages/") + name,
                                app_.filePath(QString("Languages/") + name)));
    }
    if (!IniAtStart().isEmpty()) {
      QFile ini(app_.filePath("Zorvane.ini"));
      ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
      ini.write(IniAtStart());
    }
    InstallQtOutside();  // questions through the scripted dialogs, progress to its window
    frmMain::SetExitHandler([this] { ++exits; });
    frmOptionen::SetRunner([this](frmOptionen&) { ++optionsShown; });
    frmAbout::SetRunner([this](frmAbout&) { ++aboutShown; });
    SetLinkOpener([this](const QUrl& url) {
      links.push_back(url.toString());
      return true;
    });
    StartIn({app_.path(), config_.path()});
    ASSERT_NE(gFrmMain, nullptr);
    w = gFrmMain;
  }

  void TearDown() override {
    if (gFrmProgress && gFrmProgress->IsLoaded()) {
      gFrmProgress->Tag = "exit";
      gFrmProgress->Unload();
    }
    if (gFrmProgress) gFrmProgress->Busy = false;
    delete gFrmMain;
    gFrmMain = nullptr;
    CloseProject();
    // The trees outlive the window, as they do in the program; a test that
    // runs after this one in the same process starts on empty trees.
    for (KeyTree* t : {&gTrees.BaumProjekt, &gTrees.BaumCalls, &gTrees.BaumCalledBy, &gTrees.BaumDLL}) t->Clear();
    ClearCurrentObjects();
    gCalledObject = nullptr;
    progress::ResetDrivers();
    frmMain::SetExitHandler(nullptr);
    SetLinkOpener(nullptr);
    frmOptionen::SetRunner(nullptr);
    frmAbout::SetRunner(nullptr);
    gAbbruch = false;
    gProgressAction.clear();
    gAppPath = savedAppPath_;
    gIniFile = savedIni_;
    ResetSettingsGlobals();
    gText = clsText();
    ApplyQtTranslations("english");
  }

  // A driver for "Projekt_Laden" as the loader would behave: it reads the
  // project's name and counts, reports progress per module and stops when
  // the load is cancelled. `during` runs after the first module (a user
  // acting while the window is open).
  void FakeLoader(std::function<void()> during = nullptr, int modules = 3) {
    progress::SetDriver("Projekt_Laden", [this, during, modules] {
      ++loads;
      gAbbruch = false;
      frmProgress& p = ProgressWindow();
      p.SetCaption(gProjekt->FullPath);
      p.SetProgressInfo(gText.TextNr(19));
      p.SetMax(modules);
      loaderSawModal = p.isVisible() && p.windowModality() == Qt::ApplicationModal;
      for (int i = 1; i <= modules; ++i) {
        p.SetModul("Module" + std::to_string(i));
        outside::YieldNow();
        if (gAbbruch) return;
        p.Progressiere_mal();
        valuesSeen.push_back(p.Value());
        if (i == 1 && during) during();
      }
      clsProjekt& v = *gProjekt;
      v.MyName = "Project1";
      v.TimeForStructure = "00:00:01";
      v.AnzCodeZeilen = 120;
      v.AnzCommentZeilen = 15;
      v.AnzBlankZeilen = 7;
    });
  }

  // Records every run of an action.
  void Record(const std::string& action) {
    progress::SetDriver(action, [this, action] {
      runs.push_back(action + (ProgressWindow().windowModality() == Qt::ApplicationModal ? " modal"
                                                                                           : " modeless"));
    });
  }

  // Opens the fixture project through the open dialog.
  void OpenFixture() {
    dlg.files.push_back(FixtureVbp());
    w->MainActions(1);
  }

  static QString FixtureVbp() { return QString(ZV_FIXTURES "/app/Project1/Project1.vbp"); }

  QString IniText() const {
    QFile f(QString::fromStdString(gIniFile));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll());
  }

  static QString T(long n) { return QString::fromLatin1(gText.TextNr(n).c_str()); }

  QTemporaryDir app_, config_;
  std::string savedAppPath_, savedIni_;
  RecordingOutside out;
  dialogs::ScriptedDialogs dlg;
  frmMain* w = nullptr;
  int exits = 0;
  int optionsShown = 0;
  int aboutShown = 0;
  QStringList links;
  int loads = 0;
  bool loaderSawModal = false;
  std::vector<long> valuesSeen;
  std::vector<std::string> runs;
};
