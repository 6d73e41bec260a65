#pragma once
// The settings file Zorvane.ini and the settings it holds.
//
// The file is in the classic profile format: sections opened by "[NAME]",
// one "key=value" per line, section and key names without regard to letter
// case, blanks around values ignored. Our own reader and writer keep every
// line they do not change as it stands (comments, unknown keys and sections,
// blank lines, line ends); a missing key is added at the end of its section
// and a missing section at the end of the file.
//
// Plain C++ on purpose: no Qt here, so the rules can be tested headless.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fileread.h"

// ---------------------------------------------------------------------------
// Profile file

// Why a settings file that is there cannot be used. Such a file gives the
// defaults and is never written over.
enum class IniProblem {
  None,          // read (or missing: an empty file)
  TooLarge,      // above the size limit (IniMaxBytes): not read
  Folder,        // a folder of that name
  LinkLoop,      // symbolic links that lead round in a loop
  NoPermission,  // the user may not read it
  ReadError,     // another failure to read it (a device, a pipe, an I/O error)
  Utf16,         // text in UTF-16 (a byte-order mark, or its first characters with NUL high bytes)
  Binary,        // no text: it holds NUL bytes, which no Windows-1252 text does
};

// What IniFile::Save did.
enum class IniSaved {
  Written,
  NotWritable,  // the file cannot be written (no folder, no permission, a full disk)
  Unusable,     // the file was there but could not be used when loaded: left as it is
  TooLarge,     // the text would be larger than IniMaxBytes: left as it is
};

// The largest settings file that is read or written: kMaxOwnFileBytes. Tests
// and the fuzz harness set a smaller one to reach it without megabytes.
std::size_t IniMaxBytes();
void SetIniMaxBytes(std::size_t bytes);

class IniFile {
 public:
  IniFile();
  ~IniFile();
  IniFile(IniFile&&) noexcept;
  IniFile& operator=(IniFile&&) noexcept;

  // Reads a file. A missing file gives an empty one; so does a file that
  // cannot be used (Problem tells why), which Save then leaves as it is.
  static IniFile Load(const std::string& path);
  // Parses text as read from a file (whatever bytes it holds).
  static IniFile FromText(std::string_view text);

  // Why the file that Load found cannot be used (None for FromText).
  IniProblem Problem() const;

  // The value of a key: the text after the first "=", blanks around it
  // removed, and one pair of matching quotes around it, cut to maxLength
  // characters. The default when the section or the key is missing; a key
  // with nothing after "=" gives the empty string. The first section of
  // that name counts, and its first line with that key. Lines end at CR LF,
  // LF or a lone CR.
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view defaultValue, size_t maxLength = 255) const;
  bool HasKey(std::string_view section, std::string_view key) const;

  // Sets a key: its line is rewritten in place; a missing key is added after
  // the last entry of its section, a missing section at the end. Line breaks
  // inside the value become blanks (a value is one line) and the blanks
  // around it go; a value in quotes of its own is put in one more pair, so
  // that it reads back as it was.
  void SetString(std::string_view section, std::string_view key, std::string_view value);

  // The whole file as it would be written. Added lines end as the file's
  // first CR LF or LF does (a lone CR in a file of lone CRs, CR LF in a file
  // without line ends); a line they follow that has no line end gets one,
  // and a lone CR before them becomes CR LF in a file of CR LFs.
  std::string Text() const;

  // Writes the file (WriteFileReplacing), unless the file was loaded from
  // there but could not be used, or the text would pass IniMaxBytes: the
  // old file then stays as it was.
  IniSaved Save(const std::string& path) const;

 private:
  // The file's text stays as read; the index says where each section and
  // each key of it is, and the changes are kept beside it until Text()
  // puts them in. Held apart so that the index's views into the text stay
  // valid when the file object moves.
  struct Doc;
  std::unique_ptr<Doc> doc_;
};

// Lines of settings text looked at so far by IniFile, in all (parsing a
// file looks at each line once, a lookup by key counts one): a running
// count that shows the reader's work does not grow with lines times keys.
unsigned long long IniLinesLookedAt();

// One-call forms, the way the classic profile functions work: each opens,
// reads or changes, and (for writing) saves the file.
std::string GetProfileString(const std::string& file, std::string_view section,
                             std::string_view key, std::string_view defaultValue,
                             size_t maxLength = 255);
bool WriteProfileString(const std::string& file, std::string_view section,
                        std::string_view key, std::string_view value);

// ---------------------------------------------------------------------------
// Numbers as the settings file holds them

namespace ini {

// The leading number of a text: blanks skipped, optional sign, digits with
// at most one "." and an optional exponent; the first other character ends
// it. A text without a leading number gives 0. Raises 6 (Overflow) when the
// number is beyond the range of a double.
double Val(std::string_view text);

// Every "," replaced by "." (for the keys that accept both separators).
std::string CommaToDot(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour.
double RoundHalfEven(double x);

// The classic conversions: round half to even and raise 6 (Overflow) when
// the result does not fit a 16-bit Integer, a 32-bit Long, a Single.
int CInt(double x);
long CLng(double x);
float CSng(double x);

// A number as the file stores it: plain decimal, "." as separator whatever
// the locale, "-" for negatives, no thousands separators, a fraction only
// where the value has one, at most seven significant digits.
std::string NumberText(double value);
std::string NumberText(long value);
inline std::string NumberText(int value) { return NumberText(static_cast<long>(value)); }
inline std::string BoolText(bool value) { return value ? "1" : "0"; }

}  // namespace ini

// ---------------------------------------------------------------------------
// The settings

// Full path of the settings file (set at start).
extern std::string gIniFile;

// Section "ALLGEMEIN".
extern std::string gOpenSaveDir;    // folder of the last opened project
extern int gWin32;                  // 1 = 32-bit platform constants
extern int gLoadLibs;               // 1 = load referenced libraries
extern int gProcVarsInTreeView;     // 1 = procedures' variables in the tree

// Section "VISUALIZATION": code view and tree fonts, colours (0x00BBGGRR).
extern float gFontSize;
extern std::string gFontName;
extern bool gFontBold;
extern bool gFontItalic;
extern float gTreeFontSize;
extern std::string gTreeFontName;
extern bool gTreeFontBold;
extern bool gTreeFontItalic;
extern long gColPublics;
extern long gColPrivates;
extern long gColCallLocal;
extern long gColCallIn;
extern long gColCallOut;
extern long gColCallMayBe;
extern long gColCondCompile;
extern long gColComment;
extern long gColString;

namespace settings {
inline constexpr const char* kGeneral = "ALLGEMEIN";
inline constexpr const char* kVisual = "VISUALIZATION";
inline constexpr size_t kMaxValue = 255;       // every key but OpenSaveDir
inline constexpr size_t kMaxOpenSaveDir = 1023;

inline constexpr float kDefaultFontSize = 10;
inline constexpr const char* kDefaultFontName = "Courier New";
inline constexpr float kDefaultTreeFontSize = 8;
inline constexpr const char* kDefaultTreeFontName = "MS Sans Serif";
inline constexpr long kDefaultColPublics = 255;
inline constexpr long kDefaultColPrivates = 0xFF8000;
inline constexpr long kDefaultColCallLocal = 0xFF8000;
inline constexpr long kDefaultColCallIn = 0x8080FF;
inline constexpr long kDefaultColCallOut = 255;
inline constexpr long kDefaultColCallMayBe = 0x800080;
inline constexpr long kDefaultColCondCompile = 0x8080;
inline constexpr long kDefaultColComment = 0x7800;
inline constexpr long kDefaultColString = 0x969696;

// The usable ranges of the numbers read. Font sizes: what the font dialog
// offers (1 to 512 points). Colours: red, green and blue, nothing above.
// A window: at least 320 x 240 pixels and within the screen, as are the
// splitters.
inline constexpr float kMinFontSize = 1;
inline constexpr float kMaxFontSize = 512;
inline constexpr long kMaxColour = 0xFFFFFF;
inline constexpr float kMinWindowWidthPixels = 320;
inline constexpr float kMinWindowHeightPixels = 240;
}  // namespace settings

// Puts every settings global back to its zero value (as before the first
// load): empty texts, 0, false; forgets what the readers noted and what was
// said about the file.
void ResetSettingsGlobals();

// Reads the options of both sections into the globals and the language name
// into gText. A value that cannot be taken (a number beyond the range of
// its type) gives the key's default, a font size or colour out of its range
// the nearest size or the default colour; such keys are noted for
// ReportSettingsFile, not reported one by one. A file that cannot be used
// (IniProblem) gives every default and is noted too. Called once at start:
// what the run has said about the file starts anew here.
void Optionen_Ini_Load();

// Says in one message what the settings file's readers (Optionen_Ini_Load,
// SizeRestore_Read) met since the last report: a file that cannot be used,
// naming what is wrong with it (the defaults are used and the file is left
// as it is), or the keys whose values could not be used; those get the
// values in use written back, so that the next start finds them sound (a
// write that the size limit stops is said in the same message). Says
// nothing when all was well.
void ReportSettingsFile();

// The writers below save the file only when it could be used and stays
// within the size limit. A save stopped because the file would pass the
// limit is said once a run, as is one stopped because the file cannot be
// used (unless the start has said so already); a file that cannot be
// written (a read-only folder) is not said: the settings are simply not
// kept.

// Writes the option keys of both sections from the globals.
void Optionen_Ini_Save();

// Writes "OpenSaveDir" = gOpenSaveDir.
void Save_OpenDir();

// ---------------------------------------------------------------------------
// The main window's keys (its size, state and splitters)

struct WindowLayoutValues {
  float Left = 0, Top = 0, Width = 0, Height = 0;  // twips
  bool Maximized = false;
  bool SplitX_Content_Hide = false;  // written, never read back
  bool SplitY_Content_Hide = false;
  bool SplitX_Calls_Hide = false;
  bool SplitY_Calls_Hide = false;
  float SplitX_Content = 0, SplitY_Content = 0;  // twips
  float SplitX_Calls = 0, SplitY_Calls = 0;
};

// The part of the desktop that windows may take (all screens), in twips.
struct ScreenArea {
  float Left = 0, Top = 0, Width = 0, Height = 0;
};

// What SizeRestore reads, in its order, with the defaults of a first start:
// 800 x 600 pixels, splitters at 200 and 333 pixels ("Content") and 173
// pixels and two thirds of the inner height ("Calls"). The window is kept
// on the screen: its size at least the smallest usable one and at most the
// screen's, its place such that it lies within the screen; the splitters
// lie between one pixel and the screen's width or height. `scaleHeight` is asked
// for the window's inner height (twips) only when "SplitY_Calls" has no
// value of its own, once Left, Top, Width and Height are in `values`: the
// caller works it out from them. The caller applies the rectangle whatever
// the other keys hold. A value that cannot be taken gives the key's default
// and is noted for ReportSettingsFile.
void SizeRestore_Read(WindowLayoutValues& values, float twipsPerPixelX, float twipsPerPixelY,
                      const ScreenArea& screen,
                      const std::function<float(const WindowLayoutValues&)>& scaleHeight);

// What SizeSave writes: "MaxSize"; the rectangle only when not maximised
// (a maximised window keeps the last normal one in the file); the splitters.
void SizeSave_Write(const WindowLayoutValues& values);
