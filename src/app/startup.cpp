#include "app/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>
#include <memory>

#include "app/frmError.h"
#include "app/frmMain.h"
#include "app/outside_qt.h"
#include "app/settings.h"
#include "app/subsystems.h"
#include "app/win1252.h"
#include "core/clsText.h"
#include "core/globals.h"
#include "core/outside.h"
#include "core/stopwatch.h"
#include "model/namespaces.h"

frmMain* gFrmMain = nullptr;
int gGraphFilterLevel = 0;
std::string gSplitMode;
std::string gContentKind;
std::array<std::string, 13> gGroupKeySuffixes;

namespace {

constexpr const char* kIniName = "Zorvane.ini";

std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

struct AppWindowSystem final : outside::WindowSystem {
  void ProcessEvents() override { QCoreApplication::processEvents(); }
};

// Set and reset, not a stack: a second SetBusy(true) changes nothing.
struct AppBusyCursor final : outside::BusyCursor {
  bool busy = false;
  void SetBusy(bool on) override {
    if (on == busy) return;
    busy = on;
    if (on)
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QGuiApplication::restoreOverrideCursor();
  }
};

}  // namespace

StartPaths DefaultStartPaths() {
  return {QCoreApplication::applicationDirPath(),
          QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)};
}

std::string Get_AppPath() { return NativePath(QCoreApplication::applicationDirPath()) + "/"; }

bool IniWritableIn(const QString& appDir) {
  QFileInfo file(QDir(appDir).filePath(kIniName));
  if (file.exists()) return file.isWritable();
  QFileInfo dir(appDir);
  return dir.isDir() && dir.isWritable();
}

QString ChooseIniFile(const QString& appDir, const QString& configDir, bool appDirWritable) {
  if (appDirWritable || configDir.isEmpty()) return QDir(appDir).filePath(kIniName);
  return QDir(configDir).filePath(kIniName);
}

std::vector<std::string> GetAllKeys(long /*key*/, const std::string& /*subKey*/) { return {}; }

void InstallAppOutside() {
  static AppErrorSink errors;
  static AppWindowSystem windows;
  static AppBusyCursor cursor;
  // Messages of the start itself (a damaged settings file, an incomplete
  // language file) go through the dialogs too.
  static DialogPrompts prompts;
  outside::Interfaces set = outside::Current();
  set.errors = &errors;
  set.prompts = &prompts;
  set.windows = &windows;
  set.cursor = &cursor;
  outside::Install(set);
}

namespace {
// The languages of the language files and the locale of Qt's translations
// for each ("" for Qt's own English).
struct QtLanguage {
  const char* language;
  const char* locale;
};
constexpr QtLanguage kQtLanguages[] = {{"english", ""}, {"german", "de"}};
}  // namespace

bool ApplyQtTranslations(const std::string& language) {
  static std::unique_ptr<QTranslator> installed;
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  const char* locale = "";
  for (const QtLanguage& l : kQtLanguages)
    if (language == l.language) locale = l.locale;
  if (!*locale) return true;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_") + QLatin1String(locale),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  QCoreApplication::installTranslator(translator.get());
  installed = std::move(translator);
  return true;
}

void Globals_Init(const StartPaths& paths) {
  // 1. The window texts: empty until the language file is loaded.
  gText = clsText();
  // 2.-6. The global name space, the ticked objects and the call graph's
  // objects start empty (the selection of the graph lives with the graph).
  gNameSpace.Clear();
  gCheckedObjects.Clear();
  ResetGraphObjects();
  // The stopwatches of loading and analysing start anew.
  gQueryTimer1 = clsQueryTimer();
  gQueryTimer2 = clsQueryTimer();
  // 7.
  gGraphFilterLevel = 2;
  // 8. The main window; the options, about and progress windows are created
  // by their own modules when first shown.
  delete gFrmMain;
  gFrmMain = new frmMain();
  // 12. The program's folder and the settings file.
  gAppPath = NativePath(QDir::cleanPath(paths.appDir));
  const bool writable = IniWritableIn(paths.appDir);
  const QString ini = ChooseIniFile(paths.appDir, paths.configDir, writable);
  if (!writable && !paths.configDir.isEmpty()) {
    // An installed program: the user's own copy, seeded from the one beside
    // the executable when there is one.
    QDir().mkpath(paths.configDir);
    const QString shipped = QDir(paths.appDir).filePath(kIniName);
    if (!QFileInfo::exists(ini) && QFileInfo::exists(shipped)) QFile::copy(shipped, ini);
  }
  gIniFile = NativePath(ini);
  // 13.-15.
  gSplitMode = "Content";
  gContentKind = "Code";
  for (size_t i = 0; i < kGroupKeySuffixes.size(); ++i) gGroupKeySuffixes[i] = kGroupKeySuffixes[i];
}

void StartIn(const StartPaths& paths) {
  Globals_Init(paths);
  Optionen_Ini_Load();
  gText.SetLanguage();
  ApplyQtTranslations(gText.Language());
  gFrmMain->show();
  // What the settings file's readers met (the options above, the window's
  // size in the window's load), said once and in the language just loaded.
  ReportSettingsFile();
}

void Main() {
  InstallAppOutside();
  StartIn(DefaultStartPaths());
}

QColor VbColor(long rgb) {
  const unsigned long v = static_cast<unsigned long>(rgb);
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF));
}

long VbColorValue(const QColor& color) {
  return static_cast<long>(color.red()) | (static_cast<long>(color.green()) << 8) |
         (static_cast<long>(color.blue()) << 16);
}

namespace {
QFont MakeFont(const std::string& name, float size, float fallbackSize, bool bold, bool italic) {
  QFont f(win1252::ToQString(name));
  const float points = size == 0 ? fallbackSize : size;
  if (points > 0) f.setPointSizeF(points);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}
}  // namespace

QFont CodeFont() {
  return MakeFont(gFontName, gFontSize, settings::kDefaultFontSize, gFontBold, gFontItalic);
}

QFont TreeFont() {
  // The tree font's bold setting is kept in the settings but never applied.
  return MakeFont(gTreeFontName, gTreeFontSize, settings::kDefaultTreeFontSize, false, gTreeFontItalic);
}
