#include "core/clsText.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/errors.h"
#include "core/fileread.h"
#include "core/globals.h"
#include "core/outside.h"
#include "core/text1252.h"

clsText gText;

namespace {

#include "english_texts.inc"

namespace fs = std::filesystem;

// The languages the program ships. Their files hold the same text numbers,
// so the longest of them tells how many texts a complete file has.
constexpr const char* kLanguages[] = {"english", "german"};

fs::path LanguageFolder() { return fs::path(gAppPath) / "Languages"; }

// The language file: the exact name first; failing that, a file in the
// folder whose name matches ignoring letter case (the settings may spell the
// language differently from the file, as a Windows file system would allow).
// Whatever stands under the exact name is taken, a folder or a link too, so
// that reading it says what is wrong with it.
fs::path FindLanguageFile(const std::string& language) {
  const fs::path folder = LanguageFolder();
  std::string wanted = language + ".txt";
  fs::path exact = folder / wanted;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  std::string lower = LCase(wanted);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (LCase(it->path().filename().string()) == lower && it->is_regular_file(ec)) return it->path();
  }
  return {};
}

struct LanguageFile {
  fs::path path;  // where it is, or where it was looked for
  FileRead status = FileRead::Missing;
  FileProblem problem;  // why it was not read
  std::string bytes;
};

LanguageFile ReadLanguageFile(const std::string& language) {
  LanguageFile f;
  f.path = FindLanguageFile(language);
  if (f.path.empty()) {
    f.path = LanguageFolder() / (language + ".txt");
    return f;
  }
  f.status = ReadFileCapped(f.path.string(), kMaxOwnFileBytes, f.bytes, &f.problem);
  return f;
}

// Where the line that starts at i ends (CR LF, lone LF or lone CR), and
// where the next one starts.
size_t NextLine(const std::string& d, size_t i, size_t& lineEnd) {
  lineEnd = d.find_first_of("\r\n", i);
  if (lineEnd == std::string::npos) {
    lineEnd = d.size();
    return d.size();
  }
  return (d[lineEnd] == '\r' && lineEnd + 1 < d.size() && d[lineEnd + 1] == '\n') ? lineEnd + 2 : lineEnd + 1;
}

}  // namespace

// Splits at CR LF, lone LF and lone CR; a final line end closes the last
// line rather than starting an empty one. One pass counts, one records.
clsText::Lines clsText::Lines::Split(std::string bytes) {
  Lines l;
  l.bytes = std::move(bytes);
  size_t count = 0, end = 0;
  for (size_t i = 0; i < l.bytes.size(); i = NextLine(l.bytes, i, end)) ++count;
  l.starts.reserve(count);
  for (size_t i = 0; i < l.bytes.size(); i = NextLine(l.bytes, i, end)) l.starts.push_back(static_cast<std::uint32_t>(i));
  return l;
}

std::string clsText::Lines::Line(long k) const {
  size_t end = 0;
  const size_t start = starts[static_cast<size_t>(k - 1)];
  NextLine(bytes, start, end);
  return bytes.substr(start, end - start);
}

const clsText::Lines& clsText::BuiltInLines() {
  static const Lines lines = Lines::Split(
      std::string(reinterpret_cast<const char*>(kBuiltInEnglish), static_cast<std::size_t>(kBuiltInEnglishSize)));
  return lines;
}

std::string clsText::BuiltIn(long n) {
  const Lines& l = BuiltInLines();
  return n >= 1 && n <= l.Count() ? l.Line(n) : std::string();
}

long clsText::BuiltInCount() { return BuiltInLines().Count(); }

void clsText::SetLanguage() {
  const char* trace = "clsText: SetLanguage";
  if (language_.empty()) language_ = "english";
  const std::string name = LCase(language_);
  const bool english = name == "english";

  LanguageFile own;
  Trap(trace, [&] { own = ReadLanguageFile(language_); });
  Lines ownLines;
  if (own.status == FileRead::Read) ownLines = Lines::Split(std::move(own.bytes));
  Lines englishLines;
  if (!english) {
    Trap(trace, [&] {
      LanguageFile e = ReadLanguageFile("english");
      if (e.status == FileRead::Read) englishLines = Lines::Split(std::move(e.bytes));
    });
  }
  // How many texts a complete file has: as many as the longest language
  // file of the program.
  long expected = std::max(ownLines.Count(), englishLines.Count());
  for (const char* other : kLanguages) {
    if (name == other || std::string(other) == "english") continue;
    Trap(trace, [&] {
      LanguageFile o = ReadLanguageFile(other);
      if (o.status == FileRead::Read) expected = std::max(expected, Lines::Split(std::move(o.bytes)).Count());
    });
  }

  const long ownCount = ownLines.Count();
  if (ownCount > 0) {
    texts_ = std::move(ownLines);
    english_ = std::move(englishLines);
  } else {  // the English file, or else the built-in texts alone
    texts_ = std::move(englishLines);
    english_ = Lines();
  }

  // Said once for a file, not at every load of the same file.
  std::string why;
  if (own.status == FileRead::TooLarge)
    why = TextOr(372, "The language file is larger than 16 MB and is not read:");
  else if (own.status == FileRead::Unreadable)
    why = TextOr(404, "The language file cannot be read") + " (" + own.problem.Text() + "):";
  else if (ownCount < std::max(expected, 1L))
    why = TextOr(370, "The language file is missing or incomplete:");
  if (why.empty()) {
    said_.clear();
    return;
  }
  const std::string file = own.path.string();
  if (said_ == file) return;
  said_ = file;
  // The English file's texts, or the built-in ones, stand in.
  const std::string text = why + "\r\n" + file + "\r\n\r\n" + TextOr(371, "The texts it lacks are shown in English.");
  Trap(trace, [&] { outside::Current().prompts->Message(text); });
}

std::string clsText::TextNr(long n) const {
  if (n < 0) Raise(vberr::OutOfRange, "Subscript out of range");
  if (n == 0) return {};
  if (n <= texts_.Count()) {
    std::string t = texts_.Line(n);
    if (!t.empty()) return t;
  }
  if (n <= english_.Count()) {
    std::string t = english_.Line(n);
    if (!t.empty()) return t;
  }
  return BuiltIn(n);
}

std::string clsText::TextOr(long n, const std::string& fallback) const {
  std::string t = TextNr(n);
  return t.empty() ? fallback : t;
}

long clsText::Count() const { return std::max(texts_.Count(), english_.Count()); }
