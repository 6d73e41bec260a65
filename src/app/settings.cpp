#include "app/settings.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/clsText.h"
#include "core/decimal_value.h"
#include "core/errors.h"
#include "core/filewrite.h"
#include "core/text1252.h"

// ---------------------------------------------------------------------------
// Profile file

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The line's text as the parser sees it: a byte-order mark in front of the
// file's first line is not part of it.
std::string_view Content(std::string_view text, size_t index) {
  if (index == 0 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return Trim(text);
}

bool IsHeader(std::string_view content) { return !content.empty() && content.front() == '['; }

std::string_view HeaderName(std::string_view content) {
  content.remove_prefix(1);
  size_t close = content.find(']');
  if (close != std::string_view::npos) content = content.substr(0, close);
  return Trim(content);
}

bool IsComment(std::string_view content) { return !content.empty() && content.front() == ';'; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower1252(a[i]) != Lower1252(b[i])) return false;
  return true;
}

std::string OneLine(std::string_view value) {
  std::string v(value);
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  return v;
}

}  // namespace

IniFile IniFile::FromText(std::string_view text) {
  IniFile f;
  bool styleSeen = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    Line line;
    if (nl == std::string_view::npos) {
      line.text = std::string(text.substr(pos));
      pos = text.size();
    } else {
      size_t end = nl;
      line.end = "\n";
      if (end > pos && text[end - 1] == '\r') {
        --end;
        line.end = "\r\n";
      }
      line.text = std::string(text.substr(pos, end - pos));
      pos = nl + 1;
      if (!styleSeen) {
        f.newline_ = line.end;
        styleSeen = true;
      }
    }
    f.lines_.push_back(std::move(line));
  }
  return f;
}

IniFile IniFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return IniFile();
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromText(text);
}

long IniFile::FindSection(std::string_view section) const {
  const std::string_view wanted = Trim(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view c = Content(lines_[i].text, i);
    if (IsHeader(c) && SameName(HeaderName(c), wanted)) return static_cast<long>(i);
  }
  return -1;
}

long IniFile::FindKey(long header, std::string_view key) const {
  const std::string_view wanted = Trim(key);
  for (size_t i = static_cast<size_t>(header) + 1; i < lines_.size(); ++i) {
    std::string_view c = Content(lines_[i].text, i);
    if (IsHeader(c)) break;
    if (c.empty() || IsComment(c)) continue;
    size_t eq = c.find('=');
    if (eq == std::string_view::npos) continue;
    if (SameName(Trim(c.substr(0, eq)), wanted)) return static_cast<long>(i);
  }
  return -1;
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
  long h = FindSection(section);
  return h >= 0 && FindKey(h, key) >= 0;
}

std::string IniFile::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue, size_t maxLength) const {
  long h = FindSection(section);
  long k = h >= 0 ? FindKey(h, key) : -1;
  if (k < 0) return std::string(defaultValue.substr(0, maxLength));
  std::string_view c = Content(lines_[static_cast<size_t>(k)].text, static_cast<size_t>(k));
  std::string_view v = Trim(c.substr(c.find('=') + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  v = v.substr(0, maxLength);
  return std::string(Trim(v));
}

void IniFile::SetString(std::string_view section, std::string_view key, std::string_view value) {
  const std::string entry = std::string(Trim(key)) + "=" + OneLine(value);
  long h = FindSection(section);
  if (h < 0) {
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = newline_;
    lines_.push_back({"[" + std::string(Trim(section)) + "]", newline_});
    lines_.push_back({entry, newline_});
    return;
  }
  long k = FindKey(h, key);
  if (k >= 0) {
    // Keep the key as the file spells it; only the value changes.
    Line& line = lines_[static_cast<size_t>(k)];
    std::string_view c = Content(line.text, static_cast<size_t>(k));
    std::string bom = (k == 0 && line.text.size() != c.size() &&
                       std::string_view(line.text).substr(0, 3) == "\xEF\xBB\xBF")
                          ? "\xEF\xBB\xBF"
                          : "";
    line.text = bom + std::string(Trim(c.substr(0, c.find('=')))) + "=" + OneLine(value);
    return;
  }
  // After the section's last entry, so blank lines and comments that lead
  // into the next section stay in front of it.
  size_t at = static_cast<size_t>(h);
  for (size_t i = at + 1; i < lines_.size(); ++i) {
    std::string_view c = Content(lines_[i].text, i);
    if (IsHeader(c)) break;
    if (!c.empty() && !IsComment(c)) at = i;
  }
  if (lines_[at].end.empty()) lines_[at].end = newline_;
  lines_.insert(lines_.begin() + static_cast<long>(at) + 1, Line{entry, newline_});
}

std::string IniFile::Text() const {
  std::string out;
  for (const Line& l : lines_) {
    out += l.text;
    out += l.end;
  }
  return out;
}

bool IniFile::Save(const std::string& path) const { return WriteFileReplacing(path, Text()); }

std::string GetProfileString(const std::string& file, std::string_view section,
                             std::string_view key, std::string_view defaultValue,
                             size_t maxLength) {
  return IniFile::Load(file).GetString(section, key, defaultValue, maxLength);
}

bool WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value) {
  IniFile f = IniFile::Load(file);
  f.SetString(section, key, value);
  return f.Save(file);
}

// ---------------------------------------------------------------------------
// Numbers

namespace ini {

[[noreturn]] static void Overflow() { Raise(6, "Overflow"); }

double Val(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') num += '-';
    ++i;
  }
  bool digits = false, dot = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      num += c;
    } else if (c == '.' && !dot) {
      dot = true;
      num += c;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
    size_t firstDigit = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') exp += s[j++];
    if (j > firstDigit) num += exp;  // "1e" alone: the "e" ends the number
  }
  const double value = DecimalValue(num);  // too small: 0
  if (std::isinf(value)) Overflow();
  return value;
}

std::string CommaToDot(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == ',') c = '.';
  return s;
}

double RoundHalfEven(double x) {
  double f = std::floor(x);
  double d = x - f;
  if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0)) f += 1;
  return f;
}

int CInt(double x) {
  double r = RoundHalfEven(x);
  if (!(r >= -32768.0 && r <= 32767.0)) Overflow();
  return static_cast<int>(r);
}

long CLng(double x) {
  double r = RoundHalfEven(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) Overflow();
  return static_cast<long>(r);
}

float CSng(double x) {
  if (!(std::fabs(x) <= static_cast<double>(FLT_MAX))) Overflow();
  return static_cast<float>(x);
}

std::string NumberText(long value) { return std::to_string(value); }

std::string NumberText(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  char buf[400];
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  int decimals = std::max(0, 6 - magnitude);
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  std::string s(buf, res.ptr);
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  if (s == "-0" || s.empty()) s = "0";
  return s;
}

}  // namespace ini

// ---------------------------------------------------------------------------
// The settings

std::string gIniFile;
std::string gOpenSaveDir;
int gWin32 = 0;
int gLoadLibs = 0;
int gProcVarsInTreeView = 0;
float gFontSize = 0;
std::string gFontName;
bool gFontBold = false;
bool gFontItalic = false;
float gTreeFontSize = 0;
std::string gTreeFontName;
bool gTreeFontBold = false;
bool gTreeFontItalic = false;
long gColPublics = 0;
long gColPrivates = 0;
long gColCallLocal = 0;
long gColCallIn = 0;
long gColCallOut = 0;
long gColCallMayBe = 0;
long gColCondCompile = 0;
long gColComment = 0;
long gColString = 0;

void ResetSettingsGlobals() {
  gOpenSaveDir.clear();
  gWin32 = gLoadLibs = gProcVarsInTreeView = 0;
  gFontSize = gTreeFontSize = 0;
  gFontName.clear();
  gTreeFontName.clear();
  gFontBold = gFontItalic = gTreeFontBold = gTreeFontItalic = false;
  gColPublics = gColPrivates = gColCallLocal = gColCallIn = gColCallOut = 0;
  gColCallMayBe = gColCondCompile = gColComment = gColString = 0;
}

namespace {

using namespace settings;
using ini::CInt;
using ini::CLng;
using ini::CommaToDot;
using ini::CSng;
using ini::NumberText;
using ini::Val;

struct Colour {
  const char* key;
  long* global;
  long fallback;
};

const Colour kColours[] = {
    {"Col Publics", &gColPublics, kDefaultColPublics},
    {"Col Privates", &gColPrivates, kDefaultColPrivates},
    {"Col CallLocal", &gColCallLocal, kDefaultColCallLocal},
    {"Col CallIn", &gColCallIn, kDefaultColCallIn},
    {"Col CallOut", &gColCallOut, kDefaultColCallOut},
    {"Col CallMayBe", &gColCallMayBe, kDefaultColCallMayBe},
    {"Col CondCompile", &gColCondCompile, kDefaultColCondCompile},
    {"Col Comment", &gColComment, kDefaultColComment},
    {"Col String", &gColString, kDefaultColString},
};

bool IsKnownLanguage(const std::string& name) { return name == "english" || name == "german"; }

}  // namespace

void Optionen_Ini_Load() {
  const char* trace = "modMain: Optionen_Ini_Load";
  IniFile f;
  Trap(trace, [&] { f = IniFile::Load(gIniFile); });
  auto general = [&](const char* key, std::string_view def) {
    return f.GetString(kGeneral, key, def, kMaxValue);
  };
  auto visual = [&](const char* key, std::string_view def) {
    return f.GetString(kVisual, key, def, kMaxValue);
  };

  Trap(trace, [&] { gOpenSaveDir = f.GetString(kGeneral, "OpenSaveDir", "1", kMaxOpenSaveDir); });
  Trap(trace, [&] { gWin32 = CInt(Val(general("Win32", "1"))); });
  Trap(trace, [&] { gLoadLibs = CInt(Val(general("LoadLibs", "1"))); });
  Trap(trace, [&] { gProcVarsInTreeView = CInt(Val(general("ProcVarsInTreeView", "1"))); });
  Trap(trace, [&] {
    gText.Language(general("Language", "english"));
    if (!IsKnownLanguage(gText.Language())) gText.Language("english");
  });

  Trap(trace, [&] {
    gFontSize = CSng(Val(CommaToDot(visual("FontSize", NumberText(double{kDefaultFontSize})))));
  });
  if (gFontSize == 0) gFontSize = kDefaultFontSize;
  Trap(trace, [&] { gFontName = visual("FontName", kDefaultFontName); });
  if (gFontName.empty()) gFontName = kDefaultFontName;
  Trap(trace, [&] { gFontBold = Val(visual("FontBold", "0")) != 0; });
  Trap(trace, [&] { gFontItalic = Val(visual("FontItalic", "0")) != 0; });

  Trap(trace, [&] {
    gTreeFontSize =
        CSng(Val(CommaToDot(visual("TreeFontSize", NumberText(double{kDefaultTreeFontSize})))));
  });
  if (gTreeFontSize == 0) gTreeFontSize = kDefaultTreeFontSize;
  Trap(trace, [&] { gTreeFontName = visual("TreeFontName", kDefaultTreeFontName); });
  if (gTreeFontName.empty()) gTreeFontName = kDefaultTreeFontName;
  Trap(trace, [&] { gTreeFontBold = Val(visual("TreeFontBold", "0")) != 0; });
  Trap(trace, [&] { gTreeFontItalic = Val(visual("TreeFontItalic", "0")) != 0; });

  for (const Colour& c : kColours)
    Trap(trace, [&] { *c.global = CLng(Val(visual(c.key, NumberText(c.fallback)))); });
}

void Optionen_Ini_Save() {
  const char* trace = "modMain: Optionen_Ini_Save";
  IniFile f;
  Trap(trace, [&] { f = IniFile::Load(gIniFile); });
  Trap(trace, [&] {
    f.SetString(kGeneral, "win32", NumberText(gWin32));
    f.SetString(kGeneral, "LoadLibs", NumberText(gLoadLibs));
    f.SetString(kGeneral, "ProcVarsInTreeView", NumberText(gProcVarsInTreeView));
    f.SetString(kGeneral, "Language", Trim(gText.Language()));
    f.SetString(kVisual, "FontName", Trim(gFontName));
    f.SetString(kVisual, "FontSize", NumberText(double{gFontSize}));
    f.SetString(kVisual, "FontBold", ini::BoolText(gFontBold));
    f.SetString(kVisual, "FontItalic", ini::BoolText(gFontItalic));
    f.SetString(kVisual, "TreeFontName", Trim(gTreeFontName));
    f.SetString(kVisual, "TreeFontSize", NumberText(double{gTreeFontSize}));
    f.SetString(kVisual, "TreeFontBold", ini::BoolText(gTreeFontBold));
    f.SetString(kVisual, "TreeFontItalic", ini::BoolText(gTreeFontItalic));
    for (const Colour& c : kColours) f.SetString(kVisual, c.key, NumberText(*c.global));
  });
  // A file that cannot be written is not reported: the settings are simply
  // not kept.
  Trap(trace, [&] { f.Save(gIniFile); });
}

void Save_OpenDir() {
  Trap("modMain: Save_OpenDir",
       [] { WriteProfileString(gIniFile, kGeneral, "OpenSaveDir", Trim(gOpenSaveDir)); });
}

// ---------------------------------------------------------------------------
// The main window's keys

void SizeRestore_Read(WindowLayoutValues& v, float twipsPerPixelX, float twipsPerPixelY,
                      const std::function<float(const WindowLayoutValues&)>& scaleHeight) {
  const char* trace = "modMain: SizeSave";
  IniFile f;
  Trap(trace, [&] { f = IniFile::Load(gIniFile); });
  auto text = [&](const char* key) { return f.GetString(kGeneral, key, "0", kMaxValue); };
  auto number = [&](const char* key) { return Val(CommaToDot(text(key))); };
  auto flag = [&](const char* key) { return CLng(number(key)) != 0; };

  Trap(trace, [&] { v.Left = CSng(number("Left")); });
  Trap(trace, [&] { v.Top = CSng(number("Top")); });
  Trap(trace, [&] {
    long w = CLng(number("Width"));
    v.Width = w == 0 ? 800 * twipsPerPixelX : static_cast<float>(w);
  });
  Trap(trace, [&] {
    long h = CLng(number("Height"));
    v.Height = h == 0 ? 600 * twipsPerPixelY : static_cast<float>(h);
  });
  Trap(trace, [&] { v.SplitY_Content_Hide = flag("SplitY_Content_Hide"); });
  Trap(trace, [&] {
    std::string t = text("SplitX_Content");
    v.SplitX_Content = t == "0" ? 200 * twipsPerPixelX : CSng(Val(CommaToDot(t)));
  });
  Trap(trace, [&] {
    std::string t = text("SplitY_Content");
    v.SplitY_Content = t == "0" ? 333 * twipsPerPixelY : CSng(Val(CommaToDot(t)));
  });
  Trap(trace, [&] { v.SplitX_Calls_Hide = flag("SplitX_Calls_Hide"); });
  Trap(trace, [&] { v.SplitY_Calls_Hide = flag("SplitY_Calls_Hide"); });
  Trap(trace, [&] {
    std::string t = text("SplitX_Calls");
    v.SplitX_Calls = Val(t) <= 0 ? 173 * twipsPerPixelX : CSng(Val(CommaToDot(t)));
  });
  Trap(trace, [&] {
    std::string t = text("SplitY_Calls");
    if (Val(t) <= 0)
      v.SplitY_Calls = 2 * (scaleHeight ? scaleHeight(v) : v.Height) / 3;
    else
      v.SplitY_Calls = CSng(Val(CommaToDot(t)));
  });
  Trap(trace, [&] { v.Maximized = Val(text("MaxSize")) == 1; });
}

void SizeSave_Write(const WindowLayoutValues& v) {
  const char* trace = "modMain: SizeSave";
  IniFile f;
  Trap(trace, [&] { f = IniFile::Load(gIniFile); });
  Trap(trace, [&] {
    f.SetString(kGeneral, "MaxSize", v.Maximized ? "1" : "0");
    if (!v.Maximized) {
      f.SetString(kGeneral, "Top", NumberText(double{v.Top}));
      f.SetString(kGeneral, "Left", NumberText(double{v.Left}));
      f.SetString(kGeneral, "Height", NumberText(double{v.Height}));
      f.SetString(kGeneral, "Width", NumberText(double{v.Width}));
    }
    f.SetString(kGeneral, "SplitX_Content_Hide", ini::BoolText(v.SplitX_Content_Hide));
    f.SetString(kGeneral, "SplitY_Content_Hide", ini::BoolText(v.SplitY_Content_Hide));
    f.SetString(kGeneral, "SplitX_Content", NumberText(double{v.SplitX_Content}));
    f.SetString(kGeneral, "SplitY_Content", NumberText(double{v.SplitY_Content}));
    f.SetString(kGeneral, "SplitX_Calls_Hide", ini::BoolText(v.SplitX_Calls_Hide));
    f.SetString(kGeneral, "SplitY_Calls_Hide", ini::BoolText(v.SplitY_Calls_Hide));
    f.SetString(kGeneral, "SplitX_Calls", NumberText(double{v.SplitX_Calls}));
    f.SetString(kGeneral, "SplitY_Calls", NumberText(double{v.SplitY_Calls}));
  });
  Trap(trace, [&] { f.Save(gIniFile); });
}
