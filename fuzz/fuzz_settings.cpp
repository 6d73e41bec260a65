// Fuzz harness: the settings file and the language files, as the program
// reads them at start and writes them back. The input's bytes before its
// first NUL are the settings file Zorvane.ini, those after it the German
// language file (an input without a NUL is both).
//
// Settings: the options and the window's keys are read; every value must
// lie in its range, no error window may show and at most one message be
// said. The options, the window's keys and the project folder are saved and
// read again: the same values, and a second save writes the very same
// bytes; a file that cannot be used is said once and never written. The
// profile reader's index answers every key of the file as a plain scan of
// its lines does, and a few changes give the text the plain line list
// gives. Then the same file with the size limit a little above its size:
// no writer takes it past the limit, the limit is said at most once, and
// the next start reads the values in use.
//
// Language: german.txt is loaded beside a fixed English file: each text
// number answers the German line where it is not empty, else the English
// one, else the built-in English text; at most one message is said, and
// loading it again says nothing.
// Fixture seeds: *.ini english.txt german.txt
//
// An input costs several reads and saves of files on disk, and the faults
// worth finding (a file near the size limit, long sections, many keys,
// language files of hundreds of lines) need long inputs: libFuzzer's length
// control would keep the inputs at the size of the largest seed, so the
// length goes up to tools/fuzz's -max_len at once:
// Fuzz options: -len_control=0
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "core/clsText.h"
#include "core/globals.h"
#include "core/text1252.h"
#include "harness.h"
#include "support/files.h"

namespace {

struct Counting : outside::ErrorSink, outside::Prompts {
  long errors = 0, messages = 0, sizeMessages = 0;  // those about the size limit
  void ShowError(const outside::ErrorReport&) override { ++errors; }
  void Log(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return false; }
  void Message(const std::string& text) override {
    ++messages;
    if (text.find("16 MB") != std::string::npos) ++sizeMessages;
  }
  void Beep() override {}
};
Counting gOut;

const ScreenArea kScreen{-1280 * 15, 0, 3200 * 15, 1080 * 15};
constexpr int kEnglishTexts = 12;

// ---------------------------------------------------------------------------
// The plain reading of a profile file: a list of lines, each lookup a scan.

struct PlainIni {
  struct Line {
    std::string text, end;
  };
  std::vector<Line> lines;
  std::string newline = "\r\n";

  static std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
  }
  static bool Same(std::string_view a, std::string_view b) { return LCase(std::string(a)) == LCase(std::string(b)); }
  static std::string_view Content(std::string_view t, size_t i) {
    if (i == 0 && t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
    return Trim(t);
  }
  static std::string_view Header(std::string_view c) {
    c.remove_prefix(1);
    return Trim(c.substr(0, c.find(']')));
  }
  static bool IsHeader(std::string_view c) { return !c.empty() && c.front() == '['; }

  // Lines end at CR LF, LF or a lone CR. Added lines end as the first CR LF
  // or LF does, in a file of lone CRs with a CR, else with CR LF.
  explicit PlainIni(std::string_view t) {
    bool seen = false, loneCr = false;
    size_t pos = 0;
    while (pos < t.size()) {
      size_t e = t.find_first_of("\r\n", pos);
      Line l;
      if (e == std::string_view::npos) {
        l.text = t.substr(pos);
        pos = t.size();
      } else {
        l.text = t.substr(pos, e - pos);
        l.end = t.substr(e, t.substr(e, 2) == "\r\n" ? 2 : 1);
        pos = e + l.end.size();
        if (l.end == "\r") {
          loneCr = true;
        } else if (!seen) {
          newline = l.end, seen = true;
        }
      }
      lines.push_back(l);
    }
    if (!seen && loneCr) newline = "\r";
  }
  // A line that an added line follows: one without a line end gets one, a
  // lone CR becomes CR LF in a file of CR LFs.
  void Close(Line& l) const {
    if (l.end.empty() || (l.end == "\r" && newline == "\r\n")) l.end = newline;
  }
  long Section(std::string_view s) const {
    for (size_t i = 0; i < lines.size(); ++i) {
      std::string_view c = Content(lines[i].text, i);
      if (IsHeader(c) && Same(Header(c), Trim(s))) return static_cast<long>(i);
    }
    return -1;
  }
  long Key(long h, std::string_view k) const {
    for (size_t i = static_cast<size_t>(h) + 1; i < lines.size(); ++i) {
      std::string_view c = Content(lines[i].text, i);
      if (IsHeader(c)) break;
      if (c.empty() || c.front() == ';' || c.find('=') == std::string_view::npos) continue;
      if (Same(Trim(c.substr(0, c.find('='))), Trim(k))) return static_cast<long>(i);
    }
    return -1;
  }
  void Set(std::string_view s, std::string_view k, std::string_view value) {
    std::string v(value);
    for (char& c : v)
      if (c == '\r' || c == '\n') c = ' ';
    v = std::string(Trim(v));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = '"' + v + '"';
    const std::string entry = std::string(Trim(k)) + "=" + v;
    long h = Section(s);
    if (h < 0) {
      if (!lines.empty()) Close(lines.back());
      lines.push_back({"[" + std::string(Trim(s)) + "]", newline});
      lines.push_back({entry, newline});
      return;
    }
    long i = Key(h, k);
    if (i >= 0) {
      Line& l = lines[static_cast<size_t>(i)];
      std::string_view c = Content(l.text, static_cast<size_t>(i));
      const bool bom = i == 0 && l.text.size() != c.size() && l.text.substr(0, 3) == "\xEF\xBB\xBF";
      l.text = (bom ? "\xEF\xBB\xBF" : "") + std::string(Trim(c.substr(0, c.find('=')))) + "=" + v;
      return;
    }
    size_t at = static_cast<size_t>(h);
    for (size_t j = at + 1; j < lines.size(); ++j) {
      std::string_view c = Content(lines[j].text, j);
      if (IsHeader(c)) break;
      if (!c.empty() && c.front() != ';') at = j;
    }
    Close(lines[at]);
    lines.insert(lines.begin() + static_cast<long>(at) + 1, Line{entry, newline});
  }
  std::string Text() const {
    std::string out;
    for (const Line& l : lines) out += l.text + l.end;
    return out;
  }
  std::string Get(std::string_view s, std::string_view k) const {
    long h = Section(s), i = h >= 0 ? Key(h, k) : -1;
    if (i < 0) return "<none>";
    std::string_view c = Content(lines[static_cast<size_t>(i)].text, static_cast<size_t>(i));
    std::string_view v = Trim(c.substr(c.find('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return std::string(Trim(v.substr(0, 255)));
  }
};

// The keys of the text (each key line after a header), as the sections and
// keys a plain reader finds them by.
std::vector<std::pair<std::string, std::string>> KeysOf(const PlainIni& f) {
  std::vector<std::pair<std::string, std::string>> keys;
  std::string section;
  for (size_t i = 0; i < f.lines.size() && keys.size() < 200; ++i) {
    std::string_view c = PlainIni::Content(f.lines[i].text, i);
    if (PlainIni::IsHeader(c)) {
      section = PlainIni::Header(c);
    } else if (c.find('=') != std::string_view::npos && c.front() != ';') {
      keys.emplace_back(section, PlainIni::Trim(c.substr(0, c.find('='))));
    }
  }
  return keys;
}

void CheckIndex(std::string_view text) {
  const IniFile f = IniFile::FromText(text);
  const PlainIni plain(text);
  std::vector<std::pair<std::string, std::string>> keys = KeysOf(plain);
  keys.push_back({"ALLGEMEIN", "Win32"});
  keys.push_back({"VISUALIZATION", "FontSize"});
  for (const auto& [section, key] : keys) {
    const std::string a = f.GetString(section, key, "<none>"), b = plain.Get(section, key);
    if (a != b) fuzz::Broken("the index answers a key otherwise than a scan", static_cast<long>(a.size()));
  }
}

// ---------------------------------------------------------------------------
// Settings

std::string Saved() { return ReadBytes(gIniFile); }

void CheckRanges(const WindowLayoutValues& v) {
  for (float size : {gFontSize, gTreeFontSize})
    if (!(size >= settings::kMinFontSize && size <= settings::kMaxFontSize)) fuzz::Broken("font size out of range", static_cast<long>(size));
  for (long c : {gColPublics, gColPrivates, gColCallLocal, gColCallIn, gColCallOut, gColCallMayBe, gColCondCompile, gColComment, gColString})
    if (c < 0 || c > settings::kMaxColour) fuzz::Broken("colour out of range", c);
  if (gFontName.empty() || gTreeFontName.empty() || gFontName.size() > 255) fuzz::Broken("font name", static_cast<long>(gFontName.size()));
  if (gOpenSaveDir.size() > 1023) fuzz::Broken("folder longer than 1023", static_cast<long>(gOpenSaveDir.size()));
  if (gText.Language() != "english" && gText.Language() != "german") fuzz::Broken("language", 0);
  const float right = kScreen.Left + kScreen.Width, bottom = kScreen.Top + kScreen.Height;
  if (!(v.Width >= 320 * 15 && v.Width <= kScreen.Width && v.Height >= 240 * 15 && v.Height <= kScreen.Height))
    fuzz::Broken("window size off the screen", static_cast<long>(v.Width));
  if (!(v.Left >= kScreen.Left && v.Left + v.Width <= right && v.Top >= kScreen.Top && v.Top + v.Height <= bottom))
    fuzz::Broken("window place off the screen", static_cast<long>(v.Left));
  for (float x : {v.SplitX_Content, v.SplitX_Calls})
    if (!(x >= 15 && x <= kScreen.Width)) fuzz::Broken("splitter off the screen", static_cast<long>(x));
  for (float y : {v.SplitY_Content, v.SplitY_Calls})
    if (!(y >= 15 && y <= kScreen.Height)) fuzz::Broken("splitter off the screen", static_cast<long>(y));
}

WindowLayoutValues ReadAll() {
  ResetSettingsGlobals();
  gText = clsText();
  Optionen_Ini_Load();
  WindowLayoutValues v;
  SizeRestore_Read(v, 15, 15, kScreen, [](const WindowLayoutValues& r) { return r.Height - 300; });
  return v;
}

// The writers of a run: the options, the window at exit, the project folder.
void SaveAll(const WindowLayoutValues& v) {
  Optionen_Ini_Save();
  SizeSave_Write(v);
  Save_OpenDir();
}

void RunSettings(std::string_view ini) {
  const fuzz::fs::path path = fuzz::WorkDir() / "Zorvane.ini";
  fuzz::WriteFile(path, ini);
  gIniFile = path.string();
  CheckIndex(ini);

  gOut.errors = gOut.messages = 0;
  const bool usable = IniFile::Load(gIniFile).Problem() == IniProblem::None;
  const WindowLayoutValues v = ReadAll();
  CheckRanges(v);
  ReportSettingsFile();
  if (gOut.errors != 0 || gOut.messages > 1) fuzz::Broken("reading said more than one thing", gOut.errors + gOut.messages);
  if (!usable) {
    // Said at start, then neither changed nor said again.
    if (gOut.messages != 1) fuzz::Broken("a file that cannot be used is not said", gOut.messages);
    gOut.messages = 0;
    SaveAll(v);
    if (Saved() != ini) fuzz::Broken("a file that cannot be used was written", static_cast<long>(Saved().size()));
    if (gOut.messages != 0) fuzz::Broken("a file that cannot be used said twice", gOut.messages);
    return;
  }

  // Changes to a key of the file, to one of the program, to a section of
  // its own: where the plain line list puts them.
  {
    IniFile f = IniFile::FromText(ini);
    PlainIni plain(ini);
    std::vector<std::pair<std::string, std::string>> keys = KeysOf(plain);
    keys.resize(std::min<size_t>(keys.size(), 3));
    keys.push_back({"ALLGEMEIN", "Win32"});
    keys.push_back({"Zorvane Fuzz", "Key"});
    const char* values[] = {"1", "'q'", " a b ", "\"\"", "x\ry"};
    size_t i = 0;
    for (const auto& [section, key] : keys) {
      const char* value = values[i++ % 5];
      f.SetString(section, key, value);
      plain.Set(section, key, value);
    }
    if (f.Text() != plain.Text()) fuzz::Broken("a change lands elsewhere than in the plain line list", static_cast<long>(f.Text().size()));
  }
  SaveAll(v);
  const std::string first = Saved();
  gOut.messages = 0;
  const WindowLayoutValues again = ReadAll();
  CheckRanges(again);
  ReportSettingsFile();
  if (gOut.messages != 0) fuzz::Broken("a file the program wrote is said to be damaged", gOut.messages);
  SaveAll(again);
  if (Saved() != first) fuzz::Broken("a second save wrote other bytes", static_cast<long>(Saved().size()));
  CheckIndex(first);
  if (gOut.errors != 0) fuzz::Broken("an error window", gOut.errors);
}

// What a save of the settings in use writes into a file of its own: the
// values as the program keeps them (a maximised window's rectangle too).
std::string InUse(const WindowLayoutValues& v) {
  const std::string saved = gIniFile;
  const size_t limit = IniMaxBytes();
  gIniFile = (fuzz::WorkDir() / "in use.ini").string();
  fuzz::fs::remove(gIniFile);
  SetIniMaxBytes(kMaxOwnFileBytes);
  WindowLayoutValues normal = v;
  normal.Maximized = false;
  SaveAll(normal);
  std::string text = Saved() + (v.Maximized ? "maximised" : "");
  SetIniMaxBytes(limit);
  gIniFile = saved;
  return text;
}

// The same file with the size limit a little above it (up to a kilobyte,
// chosen by the input's bytes), as a file of nearly 16 MB has it: the
// repairs at start and every writer keep the file within the limit, the
// limit is said at most once, and the next start reads the values in use.
void RunNearTheLimit(std::string_view ini) {
  std::uint32_t h = 2166136261u;
  for (char c : ini) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  const size_t limit = ini.size() + h % 1024;
  SetIniMaxBytes(limit);
  const fuzz::fs::path path = fuzz::WorkDir() / "Zorvane.ini";
  fuzz::WriteFile(path, ini);
  gIniFile = path.string();
  auto withinTheLimit = [&](const char* after) {
    if (fuzz::fs::file_size(path) > limit) fuzz::Broken(after, static_cast<long>(fuzz::fs::file_size(path) - limit));
  };

  gOut.errors = gOut.messages = gOut.sizeMessages = 0;
  const WindowLayoutValues v = ReadAll();
  ReportSettingsFile();
  withinTheLimit("the repairs at start passed the size limit");
  const std::string before = InUse(v);
  Optionen_Ini_Save();
  withinTheLimit("saving the options passed the size limit");
  SizeSave_Write(v);
  withinTheLimit("saving the window passed the size limit");
  Save_OpenDir();
  withinTheLimit("saving the project folder passed the size limit");
  if (gOut.sizeMessages > 1) fuzz::Broken("the size limit said more than once", gOut.sizeMessages);

  const WindowLayoutValues next = ReadAll();
  if (InUse(next) != before) fuzz::Broken("the next start reads other values", 0);
  if (gOut.errors != 0) fuzz::Broken("an error window", gOut.errors);
  SetIniMaxBytes(kMaxOwnFileBytes);
}

// ---------------------------------------------------------------------------
// Language

std::vector<std::string> PlainLines(std::string_view d) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < d.size()) {
    size_t e = d.find_first_of("\r\n", i);
    if (e == std::string_view::npos) {
      lines.emplace_back(d.substr(i));
      break;
    }
    lines.emplace_back(d.substr(i, e - i));
    i = (d[e] == '\r' && e + 1 < d.size() && d[e + 1] == '\n') ? e + 2 : e + 1;
  }
  return lines;
}

void RunLanguage(std::string_view german) {
  const fuzz::fs::path folder = fuzz::WorkDir() / "Languages";
  fuzz::WriteFile(folder / "german.txt", german);
  gOut.messages = 0;
  clsText t;
  t.Language("german");
  t.SetLanguage();
  t.SetLanguage();
  if (gOut.messages > 1) fuzz::Broken("the language file said more than once", gOut.messages);
  const std::vector<std::string> lines = PlainLines(german);
  const long own = static_cast<long>(lines.size());
  if ((own < kEnglishTexts) != (gOut.messages == 1)) fuzz::Broken("an incomplete file said or a complete one", own);
  for (long n = 1; n <= std::max<long>(own, kEnglishTexts) + 1; ++n) {
    const std::string mine = n <= own ? lines[static_cast<size_t>(n - 1)] : std::string();
    const std::string expected = !mine.empty()         ? mine
                                 : n <= kEnglishTexts ? "e" + std::to_string(n)
                                                      : clsText::BuiltIn(n);
    if (t.TextNr(n) != expected) fuzz::Broken("text number answered wrongly", n);
  }
  if (gOut.errors != 0) fuzz::Broken("an error window", gOut.errors);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    outside::Interfaces set = outside::Headless();
    set.errors = &gOut;
    set.prompts = &gOut;
    outside::Install(set);
    const fuzz::fs::path folder = fuzz::WorkDir() / "Languages";
    fuzz::fs::create_directories(folder);
    std::string english;
    for (int n = 1; n <= kEnglishTexts; ++n) english += "e" + std::to_string(n) + "\r\n";
    fuzz::WriteFile(folder / "english.txt", english);
    gAppPath = fuzz::WorkDir().string();
    return true;
  }();
  (void)ready;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  RunSettings(input.substr(0, nul));
  RunNearTheLimit(input.substr(0, nul));
  RunLanguage(nul == std::string_view::npos ? input : input.substr(nul + 1));
  return 0;
}
