// Reading a module file: text, lower-case copy, file date, names, line counts.
#include <algorithm>
#include <cstring>

#include "core/clsModul.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/fileread.h"
#include "core/helpers.h"
#include "core/outside.h"
#include "core/text1252.h"

namespace {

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

// True when every line of the text ends with CR LF, the last one too (the
// layout VB6 writes): then nothing needs changing.
bool LineEndsNormal(const std::string& t) {
  if (t.empty()) return true;
  if (t.size() < 2 || t[t.size() - 2] != '\r' || t.back() != '\n') return false;
  const char* s = t.data();
  const char* end = s + t.size();
  std::size_t lf = 0;
  for (const char* p = s; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))); ++p) {
    if (p == s || p[-1] != '\r') return false;
    ++lf;
  }
  return static_cast<std::size_t>(std::count(s, end, '\r')) == lf;
}

}  // namespace

void clsModul::Read_MyCodeName() {
  const char* trace = "clsModul: Read_MyCodeName";
  // A file that cannot be opened (missing, a folder, a pipe or a device, a
  // link loop, no permission): the module stays empty (the loader counts
  // the entry as skipped) and the user may stop loading.
  FileProblem cannotOpen;
  Trap(trace, [&] {
    try {
      if (FullPath.empty()) {
        cannotOpen.kind = FileProblem::Missing;
        return;
      }
      ReadText();
    } catch (const FileError& e) {
      ModulTextOrg.clear();  // nothing of a file that could not be read
      if (e.Problem().kind == FileProblem::ReadFailed) throw;  // opened, then failed: reported
      cannotOpen = e.Problem();
      return;
    } catch (...) {
      ModulTextOrg.clear();
      throw;
    }
    // An empty text is what a module that is not loaded keeps.
    if (ModulTextOrg.empty())
      Raise(vberr::InvalidCall, gText.TextOr(236, "The module file is empty and is not loaded") + ": " + FullPath);
  });
  if (cannotOpen) {
    Trap(trace, [&] {
      const std::string question = cannotOpen.Describe(FullPath) + "\r\n\r\n" + gText.TextOr(231, "Cancel loading?");
      if (outside::Current().prompts->AskYesNo(question)) gAbbruch = true;
    });
    return;
  }
  LowerText();
  Read_ModulName();
}

void clsModul::ReadText() {
  ReadWholeFile(FullPath, ModulTextOrg, &DateLastModified);
  // VB6 saves its modules as Windows-1252 (ANSI) text; read byte by byte,
  // UTF-16 text is garbage with a NUL in every other place, and nothing of
  // it could be found. It is said and not loaded, as an empty file is.
  if (LooksLikeUtf16(ModulTextOrg)) {
    ModulTextOrg.clear();
    Raise(vberr::InvalidCall, gText.TextOr(460, "The module file is UTF-16 (Unicode) text, not the Windows-1252 "
                                                "(ANSI) text VB6 saves, and is not loaded") +
                                  ": " + FullPath);
  }
  // The UTF-8 byte-order mark, which VB6 never writes but an editor may
  // put in front of a module, is no text: read as Windows-1252 it would
  // stand as three characters in front of the first line, and a form's
  // header (VERSION, Begin) would no longer be found there, nor its
  // controls. The rest is read as VB6 reads it.
  if (ModulTextOrg.compare(0, 3, "\xEF\xBB\xBF") == 0) ModulTextOrg.erase(0, 3);
  if (!LineEndsNormal(ModulTextOrg)) ModulTextOrg = NormaliseLineEnds(ModulTextOrg);
}

void clsModul::LowerText() {
  // The lower-case copy, made in one pass.
  ModulText.resize(ModulTextOrg.size());
  LowerInto(ModulText.data(), ModulTextOrg.data(), ModulTextOrg.size());
}

bool clsModul::Read_TextAhead() noexcept {
  try {
    if (FullPath.empty()) return false;
    ReadText();
    if (ModulTextOrg.empty()) return false;
    LowerText();
    return true;
  } catch (...) {
    ModulTextOrg.clear();
    ModulText.clear();
    return false;
  }
}

void clsModul::Read_ModulName() {
  const char* trace = "clsModul: Read_MyCodeName";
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
