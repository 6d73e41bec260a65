// Reading a module file: text, lower-case copy, file date, names, line counts.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/clsModul.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/outside.h"
#include "core/text1252.h"

namespace {

namespace fs = std::filesystem;

// Lone LF and lone CR become CR LF; a text that does not end with a line
// end gets one. The empty text stays empty.
std::string NormaliseLineEnds(const std::string& raw) {
  std::string out;
  out.reserve(raw.size() + raw.size() / 16 + 2);
  // Copied a line at a time: the stretch up to the next CR or LF, then CR LF.
  const char* s = raw.data();
  const std::size_t n = raw.size();
  std::size_t i = 0;
  while (i < n) {
    std::size_t j = i;
    while (j < n && s[j] != '\r' && s[j] != '\n') ++j;
    out.append(s + i, j - i);
    if (j == n) break;
    out += "\r\n";
    j += (s[j] == '\r' && j + 1 < n && s[j + 1] == '\n') ? 2 : 1;
    i = j;
  }
  if (!out.empty() && (out.size() < 2 || out.compare(out.size() - 2, 2, "\r\n") != 0)) out += "\r\n";
  return out;
}

std::chrono::system_clock::time_point FileDate(const fs::path& p) {
  auto ft = fs::last_write_time(p);
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      ft - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
}

}  // namespace

void clsModul::Read_MyCodeName() {
  const char* trace = "clsModul: Read_MyCodeName";
  bool exists = false;
  Trap(trace, [&] {
    std::error_code ec;
    exists = !FullPath.empty() && fs::is_regular_file(fs::path(FullPath), ec);
  });
  if (!exists) {
    // Missing, a folder, a device or a pipe: the module stays empty (the
    // loader counts the entry as skipped); the user may stop loading.
    Trap(trace, [&] {
      const std::string question = gText.TextOr(230, "File not found") + ": " + FullPath + "\r\n\r\n" +
                                   gText.TextOr(231, "Cancel loading?");
      if (outside::Current().prompts->AskYesNo(question)) gAbbruch = true;
    });
    return;
  }

  Trap(trace, [&] {
    std::ifstream in(fs::path(FullPath), std::ios::binary);
    if (!in) Raise(vberr::PathNotFound, "Path/File access error: " + FullPath);
    // The whole file in one read (a byte-wise stream copy costs more than
    // everything else the loader does with the text).
    std::string raw;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0 && in) {
      raw.resize(static_cast<std::size_t>(size));
      in.read(raw.data(), static_cast<std::streamsize>(size));
      raw.resize(static_cast<std::size_t>(in.gcount()));
    } else {
      in.clear();
      in.seekg(0, std::ios::beg);
      raw.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad()) Raise(vberr::PathNotFound, "Path/File access error: " + FullPath);
    ModulTextOrg = NormaliseLineEnds(raw);
    // An empty text is what a module that is not loaded keeps.
    if (ModulTextOrg.empty())
      Raise(vberr::InvalidCall, gText.TextOr(236, "The module file is empty and is not loaded") + ": " + FullPath);
  });
  ModulText = LCase(ModulTextOrg);
  Trap(trace, [&] { DateLastModified = FileDate(fs::path(FullPath)); });

  std::string name;
  Trap(trace, [&] {
    static const std::string kAttr = "attribute vb_name = ";
    std::size_t at = ModulText.find(kAttr);
    if (at != std::string::npos) {
      long p = static_cast<long>(at) + 1;
      long e = Get_VBZeilenEnde(p);
      if (e == 0) e = static_cast<long>(ModulText.size()) + 1;
      long from = p + static_cast<long>(kAttr.size());  // the value after the attribute
      name = from < e ? ModulTextOrg.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(e - from))
                      : std::string();
      name = GetCodeAusString(name);
    } else {
      name = DirOrFileName(FullPath, 2);
      name = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    }
    if (!name.empty() && name.back() == '"') name.pop_back();
    if (!name.empty() && name.front() == '"') name.erase(0, 1);
    SetModulName(name);
  });
}

void clsModul::Modul_Zeilen_Lesen() {
  AnzLineBlank = 0;
  AnzLineComment = 0;
  AnzLineCode = 0;
  Trap("clsModul: Modul_Zeilen_Lesen", [&] {
    // The text in memory holds the file's lines with CR LF after each.
    const std::string& t = ModulTextOrg;
    std::size_t from = 0;
    while (from < t.size()) {
      std::size_t cr = t.find("\r\n", from);
      if (cr == std::string::npos) cr = t.size();
      std::size_t a = from, b = cr;
      while (a < b && t[a] == ' ') ++a;
      while (b > a && t[b - 1] == ' ') --b;
      if (a == b)
        ++AnzLineBlank;
      else if (t[a] == '\'')
        ++AnzLineComment;
      else
        ++AnzLineCode;
      from = cr + 2;
    }
  });
}
