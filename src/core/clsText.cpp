#include "core/clsText.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/errors.h"
#include "core/globals.h"
#include "core/text1252.h"

clsText gText;

namespace {

namespace fs = std::filesystem;

// The language file: the exact name first; failing that, a file in the
// folder whose name matches ignoring letter case (the settings may spell the
// language differently from the file, as a Windows file system would allow).
fs::path FindLanguageFile(const std::string& language) {
  fs::path folder = fs::path(gAppPath) / "Languages";
  std::string wanted = language + ".txt";
  fs::path exact = folder / wanted;
  std::error_code ec;
  if (fs::is_regular_file(exact, ec)) return exact;
  std::string lower = LCase(wanted);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (LCase(it->path().filename().string()) == lower && it->is_regular_file(ec)) return it->path();
  }
  return {};
}

// Splits at CR LF, lone LF and lone CR; a final line end closes the last
// line rather than starting an empty one.
std::vector<std::string> SplitLines(const std::string& data) {
  std::vector<std::string> lines;
  size_t i = 0;
  const size_t n = data.size();
  while (i < n) {
    size_t e = data.find_first_of("\r\n", i);
    if (e == std::string::npos) {
      lines.emplace_back(data.substr(i));
      break;
    }
    lines.emplace_back(data.substr(i, e - i));
    i = (data[e] == '\r' && e + 1 < n && data[e + 1] == '\n') ? e + 2 : e + 1;
  }
  return lines;
}

}  // namespace

void clsText::SetLanguage() {
  const char* trace = "clsText: SetLanguage";
  if (language_.empty()) language_ = "english";
  fs::path file;
  Trap(trace, [&] { file = FindLanguageFile(language_); });
  if (file.empty()) return;  // no such file: the table keeps what it held

  std::string data;
  bool read = Trap(trace, [&] {
    std::ifstream in(file, std::ios::binary);
    if (!in) Raise(70, "Permission denied");
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) Raise(62, "Input past end of file");
  });
  if (!read) return;

  std::vector<std::string> lines = SplitLines(data);
  if (lines.empty()) return;
  Trap(trace, [&] {
    texts_.resize(lines.size() + 1);
    texts_[0].clear();
    for (size_t k = 0; k < lines.size(); ++k) texts_[k + 1] = std::move(lines[k]);
  });
}

std::string clsText::TextNr(long n) const {
  if (n < 0) Raise(vberr::OutOfRange, "Subscript out of range");
  if (n >= static_cast<long>(texts_.size())) return {};
  return texts_[static_cast<size_t>(n)];
}

std::string clsText::TextOr(long n, const std::string& fallback) const {
  std::string t = TextNr(n);
  return t.empty() ? fallback : t;
}
