#pragma once
// Start-up and the global state of the application.
//
// Main installs the application's error window, questions and messages,
// yield and busy cursor (the progress, tree and graph sinks of the windows
// come from InstallQtOutside, app/outside_qt.h, called after it), creates
// the globals (Globals_Init), reads the settings file, loads the language
// file, shows the main window without modality and says once what was wrong
// with the settings file. The program is then driven by the main window's
// events.
#include <QColor>
#include <QFont>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "views/trees/treekeys.h"

class frmMain;

// The folders the program starts with.
struct StartPaths {
  QString appDir;     // the program's folder: language files, and the settings file when writable
  QString configDir;  // the user's configuration folder: the settings file otherwise
};

// The executable's folder and the user's configuration folder.
StartPaths DefaultStartPaths();

// The start routine: InstallAppOutside, then StartIn(DefaultStartPaths()).
// Returns at once; the caller runs the event loop.
void Main();

// Main's steps with the given folders: Globals_Init, Optionen_Ini_Load,
// gText.SetLanguage, show gFrmMain, ReportSettingsFile. The error sink and
// the prompts in force report what fails on the way.
void StartIn(const StartPaths& paths);

// Creates and sets the program-wide globals (see below); the settings
// globals are left to the settings load.
void Globals_Init(const StartPaths& paths);

// The folder of the running program followed by "/", whatever the folder
// text ends with.
std::string Get_AppPath();

// The settings file: Zorvane.ini in the program's folder when it can be
// written there, else in the user's configuration folder.
QString ChooseIniFile(const QString& appDir, const QString& configDir, bool appDirWritable);
// Whether the settings file in that folder can be written (the file itself
// when it exists, otherwise the folder).
bool IniWritableIn(const QString& appDir);

// The sub-keys of a registry key. There is no registry here: always empty.
std::vector<std::string> GetAllKeys(long key, const std::string& subKey);

// Installs the application's error window, questions and messages (through
// the dialogs), the window system's event processing and the busy cursor
// over the interfaces in force.
void InstallAppOutside();

// Qt's own texts (the buttons of message boxes, the file, font and colour
// dialogs) in the language of the language file ("english", "german"):
// Qt's translations of that language replace those installed before. True
// when Qt's translations were found (English needs none).
bool ApplyQtTranslations(const std::string& language);

// ---------------------------------------------------------------------------
// Global state of the application (besides the settings of app/settings.h
// and the analyser's globals of the core).

extern frmMain* gFrmMain;         // the one main window
extern int gGraphFilterLevel;     // callee kinds the calls-chain commands add (1..6)
extern std::string gSplitMode;    // "Content" or "Calls"
extern std::string gContentKind;  // "Code", "Chart" or "Graph"

// Suffixes of a module's tree-folder keys, in their order.
inline constexpr const auto& kGroupKeySuffixes = treekeys::kFolderSuffixes;
extern std::array<std::string, 13> gGroupKeySuffixes;

// ---------------------------------------------------------------------------
// Colours and fonts of the settings

// A colour value 0x00BBGGRR (red in the lowest byte) as a QColor, and back.
QColor VbColor(long rgb);
long VbColorValue(const QColor& color);

// The code view's and the trees' fonts from the settings globals (a size of
// 0 gives 10 and 8 points). The trees are never bold: their bold setting is
// saved, not applied.
QFont CodeFont();
QFont TreeFont();
