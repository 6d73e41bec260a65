#include "app/settings.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <deque>
#include <optional>

#include "core/clsText.h"
#include "core/decimal_value.h"
#include "core/errors.h"
#include "core/filewrite.h"
#include "core/outside.h"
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

bool InQuotes(std::string_view v) {
  return v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
}

// A value as its line holds it: one line (line breaks become blanks),
// without the blanks around it (reading drops them), and a value that
// stands in quotes of its own in one more pair of double quotes, since
// reading takes one pair away.
std::string OneLine(std::string_view value) {
  std::string v(value);
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  v = std::string(Trim(v));
  if (InQuotes(v)) v = '"' + v + '"';
  return v;
}

unsigned long long gLinesLookedAt = 0;

// A name's hash without regard to letter case (Windows-1252), mixed with
// the number of the section it is looked up in.
std::uint32_t NameHash(std::string_view s, std::uint32_t section) {
  std::uint64_t h = 14695981039346656037ull ^ section;
  for (char c : s) h = (h ^ static_cast<unsigned char>(Lower1252(c))) * 1099511628211ull;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// An index of names: open addressing over 64-bit slots (the name's hash
// and the number of what it names), at most three quarters full. The names stay
// where they are; `same` tells whether number n bears the name asked for.
class NameIndex {
 public:
  template <class Same>
  long Find(std::uint32_t hash, Same same) const {
    if (slots_.empty()) return -1;
    for (size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      const std::uint64_t slot = slots_[i];
      if (slot == 0) return -1;
      const long n = static_cast<long>(slot & 0xFFFFFFFFu) - 1;
      if ((slot >> 32) == hash && same(static_cast<size_t>(n))) return n;
    }
  }
  // Files n under the hash (the caller has made sure the name is new: a
  // name filed twice is found as the one filed first).
  void Add(std::uint32_t hash, size_t n) {
    if (4 * (used_ + 1) > 3 * slots_.size()) Grow();
    Put(hash, n);
    ++used_;
  }

 private:
  void Put(std::uint32_t hash, size_t n) {
    size_t i = hash & (slots_.size() - 1);
    while (slots_[i] != 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = (static_cast<std::uint64_t>(hash) << 32) | static_cast<std::uint32_t>(n + 1);
  }
  void Grow() {
    std::vector<std::uint64_t> old = std::move(slots_);
    slots_.assign(std::max<size_t>(16, old.size() * 2), 0);
    for (std::uint64_t slot : old)
      if (slot != 0) Put(static_cast<std::uint32_t>(slot >> 32), (slot & 0xFFFFFFFFu) - 1);
  }
  std::vector<std::uint64_t> slots_;
  size_t used_ = 0;
};

}  // namespace

struct IniFile::Doc {
  std::string text;               // the file as read, never changed
  std::string newline = "\r\n";   // for added lines: the file's own style
  IniProblem problem = IniProblem::None;

  // A key line of the first section of its name (only the first line of
  // each key counts), or a line added by SetString.
  struct Entry {
    // The line's text in `text` (after a byte-order mark, before the line
    // end); kAdded for a line that is not in it.
    std::uint32_t start = 0, end = 0;
    std::uint32_t section = 0;
    std::int32_t line = -1;  // the line as rewritten or added: lines[line]
    bool Added() const { return start == kAdded; }
  };
  static constexpr std::uint32_t kAdded = 0xFFFFFFFFu;
  // The first section of each name, in the order of the file; then the
  // sections added at the end.
  struct Section {
    std::string_view name;
    size_t insertAt = 0;    // where its added keys go: after its last entry's line
    bool appended = false;  // added at the end of the file
  };
  std::vector<Entry> entries;
  std::vector<Section> sections;
  std::vector<std::string> lines;                // rewritten and added lines
  std::deque<std::string> names;                 // the names of added sections
  std::vector<std::pair<size_t, size_t>> added;  // (section, entry), in the order added
  NameIndex sectionIndex, entryIndex;

  // The entry's line as the parser sees it: blanks around it removed.
  std::string_view Content(const Entry& e) const {
    return Trim(e.line >= 0 ? std::string_view(lines[static_cast<size_t>(e.line)])
                            : std::string_view(text).substr(e.start, e.end - e.start));
  }
  static std::string_view KeyOf(std::string_view content) { return Trim(content.substr(0, content.find('='))); }

  long FindSection(std::string_view name) const {
    ++gLinesLookedAt;
    name = Trim(name);
    return sectionIndex.Find(NameHash(name, 0), [&](size_t n) { return SameName(sections[n].name, name); });
  }
  long FindEntry(long section, std::string_view key) const {
    if (section < 0) return -1;
    ++gLinesLookedAt;
    key = Trim(key);
    const auto s = static_cast<std::uint32_t>(section);
    return entryIndex.Find(NameHash(key, s), [&](size_t n) {
      return entries[n].section == s && SameName(KeyOf(Content(entries[n])), key);
    });
  }
  long AddSection(std::string_view name, size_t insertAt, bool appended) {
    sectionIndex.Add(NameHash(name, 0), sections.size());
    sections.push_back({name, insertAt, appended});
    return static_cast<long>(sections.size()) - 1;
  }
  void AddEntry(std::string_view key, const Entry& e) {
    entryIndex.Add(NameHash(key, e.section), entries.size());
    entries.push_back(e);
  }

  // One pass over the lines. (A text of 4 GB or more, which Load never
  // reads, is not indexed.) Lines end at CR LF, LF or a lone CR, as in
  // every other file the program reads.
  void Index() {
    const std::string_view t = text;
    if (t.size() >= kAdded) return;
    bool styleSeen = false, loneCr = false;
    long current = -1;  // the section whose lines these are, when it is the first of its name
    size_t pos = 0;
    for (size_t lineNo = 0; pos < t.size(); ++lineNo) {
      ++gLinesLookedAt;
      size_t end = pos;
      while (end < t.size() && t[end] != '\n' && t[end] != '\r') ++end;
      size_t next = end;
      if (end < t.size()) {
        const bool crlf = t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n';
        next = end + (crlf ? 2 : 1);
        if (t[end] == '\r' && !crlf) {
          loneCr = true;
        } else if (!styleSeen) {
          newline = crlf ? "\r\n" : "\n";
          styleSeen = true;
        }
      }
      size_t start = pos;
      if (lineNo == 0 && t.substr(pos, end - pos).substr(0, 3) == "\xEF\xBB\xBF") start += 3;
      const std::string_view c = Trim(t.substr(start, end - start));
      if (IsHeader(c)) {
        const std::string_view name = HeaderName(c);
        current = FindSection(name) < 0 ? AddSection(name, next, false) : -1;
      } else if (current >= 0 && !c.empty() && !IsComment(c)) {
        sections[static_cast<size_t>(current)].insertAt = next;
        if (c.find('=') != std::string_view::npos) {
          const std::string_view key = KeyOf(c);
          if (FindEntry(current, key) < 0)
            AddEntry(key, {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end),
                           static_cast<std::uint32_t>(current), -1});
        }
      }
      pos = next;
    }
    // A file of lone CRs keeps them; one that also has line feeds gets the
    // first of its CR LF and LF, so that an added line never ends in a CR
    // that a line feed after it would join.
    if (!styleSeen && loneCr) newline = "\r";
  }
};

IniFile::IniFile() : doc_(std::make_unique<Doc>()) {}
IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

IniFile IniFile::FromText(std::string_view text) {
  IniFile f;
  f.doc_->text = std::string(text);
  f.doc_->Index();
  return f;
}

namespace {

std::size_t gMaxBytes = kMaxOwnFileBytes;

// What is wrong with a settings file that is there but could not be read.
IniProblem ProblemOf(const FileProblem& why) {
  switch (why.kind) {
    case FileProblem::Folder:
      return IniProblem::Folder;
    case FileProblem::LinkLoop:
      return IniProblem::LinkLoop;
    case FileProblem::Denied:
      return IniProblem::NoPermission;
    default:
      return IniProblem::ReadError;
  }
}

// Whether the bytes of a file read whole can be the settings file's text:
// Windows-1252 text holds no NUL byte; UTF-16 text is told by its
// byte-order mark or by the NUL bytes of its first characters, as a module
// file's is (LooksLikeUtf16); any other NUL byte makes it binary data.
// Anything else is taken as text.
IniProblem TextProblem(std::string_view bytes) {
  if (LooksLikeUtf16(bytes)) return IniProblem::Utf16;
  if (bytes.find('\0') != std::string_view::npos) return IniProblem::Binary;
  return IniProblem::None;
}

}  // namespace

std::size_t IniMaxBytes() { return gMaxBytes; }
void SetIniMaxBytes(std::size_t bytes) { gMaxBytes = bytes; }

IniFile IniFile::Load(const std::string& path) {
  std::string bytes;
  FileProblem why;
  const FileRead status = ReadFileCapped(path, gMaxBytes, bytes, &why);
  IniFile f;
  switch (status) {
    case FileRead::Read:
      f.doc_->problem = TextProblem(bytes);
      break;
    case FileRead::Missing:
      break;
    case FileRead::TooLarge:
      f.doc_->problem = IniProblem::TooLarge;
      break;
    case FileRead::Unreadable:
      f.doc_->problem = ProblemOf(why);
      break;
  }
  // A file that cannot be used gives the defaults: nothing of it is read.
  if (f.doc_->problem == IniProblem::None) {
    f.doc_->text = std::move(bytes);
    f.doc_->Index();
  }
  return f;
}

IniProblem IniFile::Problem() const { return doc_->problem; }

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
  return doc_->FindEntry(doc_->FindSection(section), key) >= 0;
}

std::string IniFile::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue, size_t maxLength) const {
  const long k = doc_->FindEntry(doc_->FindSection(section), key);
  if (k < 0) return std::string(defaultValue.substr(0, maxLength));
  std::string_view c = doc_->Content(doc_->entries[static_cast<size_t>(k)]);
  std::string_view v = Trim(c.substr(c.find('=') + 1));
  if (InQuotes(v)) v = v.substr(1, v.size() - 2);
  v = v.substr(0, maxLength);
  return std::string(Trim(v));
}

void IniFile::SetString(std::string_view section, std::string_view key, std::string_view value) {
  Doc& d = *doc_;
  long s = d.FindSection(section);
  if (s < 0) s = d.AddSection(d.names.emplace_back(Trim(section)), d.text.size(), true);
  const long k = d.FindEntry(s, key);
  if (k >= 0) {
    // Keep the key as the file spells it; only the value changes.
    Doc::Entry& e = d.entries[static_cast<size_t>(k)];
    std::string line = std::string(Doc::KeyOf(d.Content(e))) + "=" + OneLine(value);
    if (e.line < 0) {
      e.line = static_cast<std::int32_t>(d.lines.size());
      d.lines.push_back(std::move(line));
    } else {
      d.lines[static_cast<size_t>(e.line)] = std::move(line);
    }
    return;
  }
  d.lines.push_back(std::string(Trim(key)) + "=" + OneLine(value));
  const Doc::Entry e{Doc::kAdded, Doc::kAdded, static_cast<std::uint32_t>(s),
                     static_cast<std::int32_t>(d.lines.size() - 1)};
  d.added.push_back({static_cast<size_t>(s), d.entries.size()});
  // Found later by the key its line reads as (a key with "=" in it reads
  // as the part before), unless an earlier line has that key.
  const std::string_view name = Doc::KeyOf(d.Content(e));
  if (d.FindEntry(s, name) < 0)
    d.AddEntry(name, e);
  else
    d.entries.push_back(e);
}

std::string IniFile::Text() const {
  const Doc& d = *doc_;
  // The changes in the order of the text: rewritten lines in place, added
  // keys after their section's last entry, added sections at the end.
  struct Change {
    size_t from, to;
    long entry;    // a rewritten line, or
    long section;  // the section whose added keys go here
  };
  std::vector<Change> changes;
  std::vector<std::vector<size_t>> addedTo(d.sections.size());
  for (const auto& [section, entry] : d.added) {
    if (addedTo[section].empty() && !d.sections[section].appended)
      changes.push_back({d.sections[section].insertAt, d.sections[section].insertAt, -1, static_cast<long>(section)});
    addedTo[section].push_back(entry);
  }
  for (size_t i = 0; i < d.entries.size(); ++i) {
    const Doc::Entry& e = d.entries[i];
    if (e.line >= 0 && !e.Added()) changes.push_back({e.start, e.end, static_cast<long>(i), -1});
  }
  std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.from < b.from; });

  std::string out;
  out.reserve(d.text.size() + 64 * (changes.size() + 1));
  // A line is added after a line end: one is put in when the text so far
  // ends without one (a last line without its line end). A lone CR there
  // ends the line before as it stands; in a file of CR LFs it gets its line
  // feed, which the reader takes for the same line end.
  auto addLine = [&](std::string_view line) {
    if (!out.empty()) {
      if (out.back() == '\r') {
        if (d.newline == "\r\n") out += '\n';
      } else if (out.back() != '\n') {
        out += d.newline;
      }
    }
    out += line;
    out += d.newline;
  };
  auto lineOf = [&](size_t entry) -> const std::string& {
    return d.lines[static_cast<size_t>(d.entries[entry].line)];
  };
  size_t at = 0;
  for (const Change& c : changes) {
    out.append(d.text, at, c.from - at);
    if (c.entry >= 0) {
      out += lineOf(static_cast<size_t>(c.entry));
    } else {
      for (size_t i : addedTo[static_cast<size_t>(c.section)]) addLine(lineOf(i));
    }
    at = c.to;
  }
  out.append(d.text, at, std::string::npos);
  for (size_t s = 0; s < d.sections.size(); ++s) {
    if (!d.sections[s].appended) continue;
    addLine("[" + std::string(d.sections[s].name) + "]");
    for (size_t i : addedTo[s]) addLine(lineOf(i));
  }
  return out;
}

IniSaved IniFile::Save(const std::string& path) const {
  // A file that was there but could not be used is not replaced by what
  // little of it is known; a text above the limit would not be read again.
  if (doc_->problem != IniProblem::None) return IniSaved::Unusable;
  const std::string out = Text();
  if (out.size() > gMaxBytes) return IniSaved::TooLarge;
  return WriteFileReplacing(path, out) ? IniSaved::Written : IniSaved::NotWritable;
}

unsigned long long IniLinesLookedAt() { return gLinesLookedAt; }

std::string GetProfileString(const std::string& file, std::string_view section,
                             std::string_view key, std::string_view defaultValue,
                             size_t maxLength) {
  return IniFile::Load(file).GetString(section, key, defaultValue, maxLength);
}

bool WriteProfileString(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value) {
  IniFile f = IniFile::Load(file);
  f.SetString(section, key, value);
  return f.Save(file) == IniSaved::Written;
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

// What the readers met in the settings file, kept for ReportSettingsFile.
struct FileNotes {
  struct Repair {
    const char* section;
    const char* key;
    std::string value;  // the value in use, as it is written
  };
  std::string path;
  IniProblem problem = IniProblem::None;  // why the file could not be used
  std::vector<std::string> keys;  // whose values could not be used, each once
  std::vector<Repair> repairs;

  void File(const IniFile& f) {
    path = gIniFile;
    if (f.Problem() != IniProblem::None) problem = f.Problem();
  }
  void Key(const char* key) {
    if (!Noted(key)) keys.emplace_back(key);
  }
  bool Noted(std::string_view key) const {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return SameName(k, key); });
  }
};
FileNotes gNotes;

// What the run has said about the settings file, each thing once: that it
// cannot be used, that a save would have taken it past the size limit.
struct Said {
  bool unusable = false;
  bool tooLargeToSave = false;
};
Said gSaid;

// The message for a file that cannot be used: what it is, where, and why.
std::string UnusableText(IniProblem problem, const std::string& path) {
  if (problem == IniProblem::TooLarge)
    return gText.TextOr(373, "The settings file is larger than 16 MB. It is not read and not changed; the "
                             "program runs with the default settings:") +
           "\r\n" + path;
  std::string why;
  switch (problem) {
    case IniProblem::Folder: why = gText.TextOr(381, "It is a folder, not a file."); break;
    case IniProblem::LinkLoop: why = gText.TextOr(382, "Its symbolic links lead round in a loop."); break;
    case IniProblem::NoPermission: why = gText.TextOr(383, "You may not read it (no permission)."); break;
    case IniProblem::Utf16:
      why = gText.TextOr(385, "It is UTF-16 (Unicode) text; the settings file is read as Windows-1252 (ANSI) text.");
      break;
    case IniProblem::Binary: why = gText.TextOr(386, "It holds binary data (NUL bytes), not text."); break;
    default: why = gText.TextOr(384, "It could not be read."); break;
  }
  return gText.TextOr(380, "The settings file cannot be used; it is left as it is. The default settings stand "
                           "in for what it holds, and changed settings are not kept:") +
         "\r\n" + path + "\r\n\r\n" + why;
}

std::string TooLargeToSaveText(const std::string& path) {
  return gText.TextOr(387, "A change of the settings is not saved: the settings file would grow beyond 16 MB, "
                           "the largest that is read. The file is left as it is:") +
         "\r\n" + path;
}

void Say(const char* trace, const std::string& text) {
  if (!text.empty()) Trap(trace, [&] { outside::Current().prompts->Message(text); });
}

// Saves what a writer changed. A save that is not made because the file
// cannot be used or would pass the size limit is said, once a run each; a
// file that cannot be written is not (the settings are simply not kept).
void SaveSettingsFile(const IniFile& f, const char* trace) {
  IniSaved saved = IniSaved::Written;
  Trap(trace, [&] { saved = f.Save(gIniFile); });
  if (saved == IniSaved::TooLarge && !gSaid.tooLargeToSave) {
    gSaid.tooLargeToSave = true;
    Say(trace, TooLargeToSaveText(gIniFile));
  } else if (saved == IniSaved::Unusable && !gSaid.unusable) {
    gSaid.unusable = true;
    Say(trace, UnusableText(f.Problem(), gIniFile));
  }
}

// The option keys in the order Optionen_Ini_Save writes them, each with the
// text of its global as written.
struct OptionKey {
  const char* section;
  const char* key;
  std::function<std::string()> text;
};

const std::vector<OptionKey>& OptionKeys() {
  static const std::vector<OptionKey> keys = [] {
    std::vector<OptionKey> k = {
        {kGeneral, "win32", [] { return NumberText(gWin32); }},
        {kGeneral, "LoadLibs", [] { return NumberText(gLoadLibs); }},
        {kGeneral, "ProcVarsInTreeView", [] { return NumberText(gProcVarsInTreeView); }},
        {kGeneral, "Language", [] { return std::string(Trim(gText.Language())); }},
        {kVisual, "FontName", [] { return std::string(Trim(gFontName)); }},
        {kVisual, "FontSize", [] { return NumberText(double{gFontSize}); }},
        {kVisual, "FontBold", [] { return ini::BoolText(gFontBold); }},
        {kVisual, "FontItalic", [] { return ini::BoolText(gFontItalic); }},
        {kVisual, "TreeFontName", [] { return std::string(Trim(gTreeFontName)); }},
        {kVisual, "TreeFontSize", [] { return NumberText(double{gTreeFontSize}); }},
        {kVisual, "TreeFontBold", [] { return ini::BoolText(gTreeFontBold); }},
        {kVisual, "TreeFontItalic", [] { return ini::BoolText(gTreeFontItalic); }},
    };
    for (const Colour& c : kColours) k.push_back({kVisual, c.key, [&c] { return NumberText(*c.global); }});
    return k;
  }();
  return keys;
}

// The window's keys in the order SizeSave writes them (all in "ALLGEMEIN"),
// each with the text of its value as written.
struct WindowKey {
  const char* key;
  bool rectangle;  // not written while the window is maximised
  std::string (*text)(const WindowLayoutValues&);
};

const WindowKey kWindowKeys[] = {
    {"MaxSize", false, [](const WindowLayoutValues& v) { return std::string(v.Maximized ? "1" : "0"); }},
    {"Top", true, [](const WindowLayoutValues& v) { return NumberText(double{v.Top}); }},
    {"Left", true, [](const WindowLayoutValues& v) { return NumberText(double{v.Left}); }},
    {"Height", true, [](const WindowLayoutValues& v) { return NumberText(double{v.Height}); }},
    {"Width", true, [](const WindowLayoutValues& v) { return NumberText(double{v.Width}); }},
    {"SplitX_Content_Hide", false, [](const WindowLayoutValues& v) { return ini::BoolText(v.SplitX_Content_Hide); }},
    {"SplitY_Content_Hide", false, [](const WindowLayoutValues& v) { return ini::BoolText(v.SplitY_Content_Hide); }},
    {"SplitX_Content", false, [](const WindowLayoutValues& v) { return NumberText(double{v.SplitX_Content}); }},
    {"SplitY_Content", false, [](const WindowLayoutValues& v) { return NumberText(double{v.SplitY_Content}); }},
    {"SplitX_Calls_Hide", false, [](const WindowLayoutValues& v) { return ini::BoolText(v.SplitX_Calls_Hide); }},
    {"SplitY_Calls_Hide", false, [](const WindowLayoutValues& v) { return ini::BoolText(v.SplitY_Calls_Hide); }},
    {"SplitX_Calls", false, [](const WindowLayoutValues& v) { return NumberText(double{v.SplitX_Calls}); }},
    {"SplitY_Calls", false, [](const WindowLayoutValues& v) { return NumberText(double{v.SplitY_Calls}); }},
};

// The value that `take` reads for a key; the default, and the key noted,
// when the number is beyond the range of its type (6, Overflow).
template <class T, class F>
T Take(const char* key, T fallback, F take) {
  try {
    return take();
  } catch (const VbError& e) {
    if (e.Number() != 6) throw;
    gNotes.Key(key);
    return fallback;
  }
}

// A font size: 0 (or no number) gives the default; a size out of the
// usable range the nearest usable one.
float FontSize(const char* key, float fallback, const std::string& text) {
  float size = Take(key, fallback, [&] { return CSng(Val(CommaToDot(text))); });
  if (size == 0) return fallback;
  if (size < kMinFontSize || size > kMaxFontSize) {
    gNotes.Key(key);
    size = std::clamp(size, kMinFontSize, kMaxFontSize);
  }
  return size;
}

// A colour: its default when it is no colour value.
long ColourValue(const char* key, long fallback, const std::string& text) {
  const long colour = Take(key, fallback, [&] { return CLng(Val(text)); });
  if (colour >= 0 && colour <= kMaxColour) return colour;
  gNotes.Key(key);
  return fallback;
}

}  // namespace

void ResetSettingsGlobals() {
  gOpenSaveDir.clear();
  gWin32 = gLoadLibs = gProcVarsInTreeView = 0;
  gFontSize = gTreeFontSize = 0;
  gFontName.clear();
  gTreeFontName.clear();
  gFontBold = gFontItalic = gTreeFontBold = gTreeFontItalic = false;
  gColPublics = gColPrivates = gColCallLocal = gColCallIn = gColCallOut = 0;
  gColCallMayBe = gColCondCompile = gColComment = gColString = 0;
  gNotes = {};
  gSaid = {};
}

void Optionen_Ini_Load() {
  const char* trace = "modMain: Optionen_Ini_Load";
  gNotes = {};
  gSaid = {};
  IniFile f;
  Trap(trace, [&] { f = IniFile::Load(gIniFile); });
  gNotes.File(f);
  auto general = [&](const char* key, std::string_view def) {
    return f.GetString(kGeneral, key, def, kMaxValue);
  };
  auto visual = [&](const char* key, std::string_view def) {
    return f.GetString(kVisual, key, def, kMaxValue);
  };
  // The 16-bit switches take any Integer: only 1 (or not 0) means on.
  auto integer = [&](const char* key) {
    return Take(key, 1, [&] { return CInt(Val(general(key, "1"))); });
  };
  auto flag = [&](const char* key) {
    return Take(key, false, [&] { return Val(visual(key, "0")) != 0; });
  };

  Trap(trace, [&] { gOpenSaveDir = f.GetString(kGeneral, "OpenSaveDir", "1", kMaxOpenSaveDir); });
  Trap(trace, [&] { gWin32 = integer("Win32"); });
  Trap(trace, [&] { gLoadLibs = integer("LoadLibs"); });
  Trap(trace, [&] { gProcVarsInTreeView = integer("ProcVarsInTreeView"); });
  Trap(trace, [&] {
    gText.Language(general("Language", "english"));
    if (!IsKnownLanguage(gText.Language())) gText.Language("english");
  });

  Trap(trace, [&] {
    gFontSize = FontSize("FontSize", kDefaultFontSize, visual("FontSize", NumberText(double{kDefaultFontSize})));
  });
  Trap(trace, [&] { gFontName = visual("FontName", kDefaultFontName); });
  if (gFontName.empty()) gFontName = kDefaultFontName;
  Trap(trace, [&] { gFontBold = flag("FontBold"); });
  Trap(trace, [&] { gFontItalic = flag("FontItalic"); });

  Trap(trace, [&] {
    gTreeFontSize = FontSize("TreeFontSize", kDefaultTreeFontSize,
                             visual("TreeFontSize", NumberText(double{kDefaultTreeFontSize})));
  });
  Trap(trace, [&] { gTreeFontName = visual("TreeFontName", kDefaultTreeFontName); });
  if (gTreeFontName.empty()) gTreeFontName = kDefaultTreeFontName;
  Trap(trace, [&] { gTreeFontBold = flag("TreeFontBold"); });
  Trap(trace, [&] { gTreeFontItalic = flag("TreeFontItalic"); });

  for (const Colour& c : kColours)
    Trap(trace, [&] { *c.global = ColourValue(c.key, c.fallback, visual(c.key, NumberText(c.fallback))); });
  // The keys noted get the values in use written back.
  Trap(trace, [&] {
    for (const OptionKey& k : OptionKeys())
      if (gNotes.Noted(k.key)) gNotes.repairs.push_back({k.section, k.key, k.text()});
  });
}

void ReportSettingsFile() {
  const FileNotes notes = std::move(gNotes);
  gNotes = {};
  const char* trace = "modMain: Optionen_Ini_Load";
  std::string text;
  if (notes.problem != IniProblem::None) {
    if (!gSaid.unusable) text = UnusableText(notes.problem, notes.path);
    gSaid.unusable = true;
  } else if (!notes.keys.empty()) {
    text = gText.TextOr(374, "The settings file holds values that cannot be used. Their defaults, or the "
                             "nearest usable values, are taken and written to the file:") +
           "\r\n" + notes.path + "\r\n\r\n";
    for (size_t i = 0; i < notes.keys.size(); ++i) text += (i ? ", " : "") + notes.keys[i];
    // Said once: the values in use stand in the file from now on (a file
    // that cannot be written simply keeps its values; one that would pass
    // the size limit is said here too).
    IniSaved saved = IniSaved::Written;
    Trap(trace, [&] {
      IniFile f = IniFile::Load(notes.path);
      for (const FileNotes::Repair& r : notes.repairs) f.SetString(r.section, r.key, r.value);
      if (!notes.repairs.empty()) saved = f.Save(notes.path);
    });
    if (saved == IniSaved::TooLarge && !gSaid.tooLargeToSave) {
      gSaid.tooLargeToSave = true;
      text += "\r\n\r\n" + TooLargeToSaveText(notes.path);
    }
  }
  Say(trace, text);
}

void Optionen_Ini_Save() {
  const char* trace = "modMain: Optionen_Ini_Save";
  IniFile f;
  Trap(trace, [&] { f = IniFile::Load(gIniFile); });
  Trap(trace, [&] {
    for (const OptionKey& k : OptionKeys()) f.SetString(k.section, k.key, k.text());
  });
  SaveSettingsFile(f, trace);
}

void Save_OpenDir() {
  const char* trace = "modMain: Save_OpenDir";
  IniFile f;
  Trap(trace, [&] {
    f = IniFile::Load(gIniFile);
    f.SetString(kGeneral, "OpenSaveDir", Trim(gOpenSaveDir));
  });
  SaveSettingsFile(f, trace);
}

// ---------------------------------------------------------------------------
// The main window's keys

void SizeRestore_Read(WindowLayoutValues& v, float twipsPerPixelX, float twipsPerPixelY,
                      const ScreenArea& screen,
                      const std::function<float(const WindowLayoutValues&)>& scaleHeight) {
  const char* trace = "modMain: SizeSave";
  IniFile f;
  Trap(trace, [&] { f = IniFile::Load(gIniFile); });
  gNotes.File(f);
  auto text = [&](const char* key) { return f.GetString(kGeneral, key, "0", kMaxValue); };
  auto number = [&](const char* key) { return Val(CommaToDot(text(key))); };
  auto flag = [&](const char* key) { return Take(key, false, [&] { return CLng(number(key)) != 0; }); };
  auto single = [&](const char* key, float fallback) { return Take(key, fallback, [&] { return CSng(number(key)); }); };
  const bool onScreen = screen.Width > 0 && screen.Height > 0;

  Trap(trace, [&] { v.Left = single("Left", 0); });
  Trap(trace, [&] { v.Top = single("Top", 0); });
  Trap(trace, [&] {
    const long w = Take("Width", 0L, [&] { return CLng(number("Width")); });
    v.Width = w == 0 ? 800 * twipsPerPixelX : static_cast<float>(w);
  });
  Trap(trace, [&] {
    const long h = Take("Height", 0L, [&] { return CLng(number("Height")); });
    v.Height = h == 0 ? 600 * twipsPerPixelY : static_cast<float>(h);
  });
  // The window on the screen: at least the smallest usable size, at most
  // the screen's, and within it.
  v.Width = std::max(v.Width, settings::kMinWindowWidthPixels * twipsPerPixelX);
  v.Height = std::max(v.Height, settings::kMinWindowHeightPixels * twipsPerPixelY);
  if (onScreen) {
    v.Width = std::min(v.Width, screen.Width);
    v.Height = std::min(v.Height, screen.Height);
    v.Left = std::min(std::max(v.Left, screen.Left), screen.Left + screen.Width - v.Width);
    v.Top = std::min(std::max(v.Top, screen.Top), screen.Top + screen.Height - v.Height);
  }

  Trap(trace, [&] { v.SplitY_Content_Hide = flag("SplitY_Content_Hide"); });
  Trap(trace, [&] {
    const std::string t = text("SplitX_Content");
    const float fallback = 200 * twipsPerPixelX;
    v.SplitX_Content = t == "0" ? fallback : Take("SplitX_Content", fallback, [&] { return CSng(Val(CommaToDot(t))); });
  });
  Trap(trace, [&] {
    const std::string t = text("SplitY_Content");
    const float fallback = 333 * twipsPerPixelY;
    v.SplitY_Content = t == "0" ? fallback : Take("SplitY_Content", fallback, [&] { return CSng(Val(CommaToDot(t))); });
  });
  Trap(trace, [&] { v.SplitX_Calls_Hide = flag("SplitX_Calls_Hide"); });
  Trap(trace, [&] { v.SplitY_Calls_Hide = flag("SplitY_Calls_Hide"); });
  Trap(trace, [&] {
    const std::string t = text("SplitX_Calls");
    const float fallback = 173 * twipsPerPixelX;
    v.SplitX_Calls = Take("SplitX_Calls", fallback, [&] { return Val(t) <= 0 ? fallback : CSng(Val(CommaToDot(t))); });
  });
  Trap(trace, [&] {
    const std::string t = text("SplitY_Calls");
    std::optional<float> saved = Take("SplitY_Calls", std::optional<float>(), [&] {
      return Val(t) <= 0 ? std::optional<float>() : std::optional<float>(CSng(Val(CommaToDot(t))));
    });
    v.SplitY_Calls = saved ? *saved : 2 * (scaleHeight ? scaleHeight(v) : v.Height) / 3;
  });
  // The splitters on the screen, at least one pixel from its edge: a split
  // of 0 would be written as "0", which reads as the default.
  for (float* split : {&v.SplitX_Content, &v.SplitX_Calls, &v.SplitY_Content, &v.SplitY_Calls}) {
    const bool across = split == &v.SplitX_Content || split == &v.SplitX_Calls;
    *split = std::max(*split, across ? twipsPerPixelX : twipsPerPixelY);
    if (onScreen) *split = std::min(*split, across ? screen.Width : screen.Height);
  }
  Trap(trace, [&] { v.Maximized = Take("MaxSize", false, [&] { return Val(text("MaxSize")) == 1; }); });
  Trap(trace, [&] {
    for (const WindowKey& k : kWindowKeys)
      if (gNotes.Noted(k.key)) gNotes.repairs.push_back({kGeneral, k.key, k.text(v)});
  });
}

void SizeSave_Write(const WindowLayoutValues& v) {
  const char* trace = "modMain: SizeSave";
  IniFile f;
  Trap(trace, [&] { f = IniFile::Load(gIniFile); });
  Trap(trace, [&] {
    for (const WindowKey& k : kWindowKeys)
      if (!(k.rectangle && v.Maximized)) f.SetString(kGeneral, k.key, k.text(v));
  });
  SaveSettingsFile(f, trace);
}
