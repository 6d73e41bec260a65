// The project file: reading its lines, finding its module files, and the
// project object's loader.
#include "analysis/project_file.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>

#include "model/clsProjekt.h"
#include "core/arena.h"
#include "core/clsText.h"
#include "core/condcomp.h"
#include "core/errors.h"
#include "core/fileread.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/outside.h"
#include "core/read_ahead.h"
#include "core/stopwatch.h"
#include "core/text1252.h"

namespace fs = std::filesystem;

namespace projectfile {
namespace {

// The code points of the Windows-1252 bytes 0x80..0x9F (0 where the byte
// has none).
constexpr char32_t k1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A UTF-8 file name as Windows-1252 text; false when it is no valid UTF-8
// or holds a character that Windows-1252 lacks.
bool Utf8To1252(const std::string& in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size();) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    char32_t cp;
    int extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else return false;
    if (i + static_cast<std::size_t>(extra) >= in.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(in[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    const char32_t* hit = std::find(std::begin(k1252High), std::end(k1252High), cp);
    if (cp == 0 || hit == std::end(k1252High)) return false;
    out += static_cast<char>(0x80 + (hit - std::begin(k1252High)));
  }
  return true;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

bool IsDrivePath(const std::string& p) {
  return p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

}  // namespace

std::vector<std::string> ReadLines(const std::string& path) {
  const std::string raw = ReadWholeFile(path);
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\r' && raw[i] != '\n') continue;
    lines.emplace_back(raw, from, i - from);
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    from = i + 1;
  }
  if (from < raw.size()) lines.emplace_back(raw, from);
  return lines;
}

std::string ResolveModulPath(const std::string& path) { return ModulPathResolver().Resolve(path); }

const std::unordered_map<std::string, std::string>& ModulPathResolver::Listing(const std::string& dir) {
  auto it = listings_.find(dir);
  if (it != listings_.end()) return it->second;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator d(fs::path(dir.empty() ? "." : dir), ec), end; !ec && d != end; d.increment(ec))
    names.push_back(d->path().filename().string());
  std::sort(names.begin(), names.end());
  std::unordered_map<std::string, std::string> byFolded;
  for (const std::string& name : names) {
    byFolded.emplace(LCase(name), name);
    std::string as1252;
    if (Utf8To1252(name, as1252)) byFolded.emplace(LCase(as1252), name);
  }
  return listings_.emplace(dir, std::move(byFolded)).first->second;
}

std::string ModulPathResolver::Resolve(const std::string& path) {
  if (IsDrivePath(path)) return path;
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');

  // The components, empty ones (repeated separators) dropped.
  std::vector<std::string> parts;
  for (std::size_t from = 0; from <= p.size();) {
    std::size_t slash = p.find('/', from);
    if (slash == std::string::npos) slash = p.size();
    if (slash > from) parts.emplace_back(p, from, slash - from);
    from = slash + 1;
  }
  const bool absolute = !p.empty() && p[0] == '/';
  std::string done = absolute ? "/" : "";
  auto join = [](const std::string& base, const std::string& part) {
    if (base.empty()) return part;
    return base.back() == '/' ? base + part : base + "/" + part;
  };

  for (std::size_t k = 0; k < parts.size(); ++k) {
    const std::string& part = parts[k];
    const std::string exact = join(done, part);
    const bool folder = k + 1 < parts.size();
    if (part == "." || part == ".." || (folder && folders_.count(exact)) || Exists(fs::path(exact))) {
      if (folder) folders_.insert(exact);
      done = exact;
      continue;
    }
    const auto& listing = Listing(done);
    auto hit = listing.find(LCase(part));
    if (hit == listing.end()) {
      // Not here: the rest stays as written.
      for (std::size_t r = k; r < parts.size(); ++r) done = join(done, parts[r]);
      return done;
    }
    done = join(done, hit->second);
  }
  return done;
}

std::string WhyNoProject(const std::string& path) {
  std::vector<std::string> lines;
  try {
    lines = ReadLines(path);
  } catch (const FileError& e) {
    return e.Description();
  }
  for (const std::string& line : lines) {
    bool entry = false;
    Quiet([&] {
      const std::string w = GetWortNrAusString(line, 1);
      entry = w == "Form" || w == "Module" || w == "Class" || w == "UserControl";
    });
    if (entry) return {};
  }
  return gText.TextOr(398, "The file lists no forms or modules and is not opened as a project") + ": " + path;
}

void CutCondConstsToBuiltIns() {
  if (gCondConsts.size() < 3)
    ResetCondConsts();
  else
    gCondConsts.resize(3);
}

}  // namespace projectfile

// ---------------------------------------------------------------------------
// The project object's operations on its file

namespace {

// The lines of the project file, or none (reported with the caller's trace)
// when it cannot be read.
std::vector<std::string> LinesOf(const std::string& path, const char* trace) {
  std::vector<std::string> lines;
  Trap(trace, [&] { lines = projectfile::ReadLines(path); });
  return lines;
}

// Splits s at every occurrence of sep.
std::vector<std::string> SplitAt(const std::string& s, const std::string& sep) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    std::size_t at = s.find(sep, from);
    if (at == std::string::npos) {
      out.push_back(s.substr(from));
      return out;
    }
    out.push_back(s.substr(from, at - from));
    from = at + sep.size();
  }
}

// The quoted text of the project file's last line whose first word is key;
// "" without one or without file.
std::string LastQuotedValue(const std::string& path, const char* key, const char* trace) {
  std::string value;
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(path), ec)) return value;
  for (const std::string& line : LinesOf(path, trace)) {
    Trap(trace, [&] {
      if (GetWortNrAusString(line, 1) == key) value = GetStringContent(line);
    });
  }
  return value;
}

}  // namespace

// Whether m entered the project's collection of its kind.
bool clsProjekt::Holds(const clsModul* m) {
  for (clsCollection<clsModul>* c : {&modules_, &formulare_, &klassenmodule_, &userControls_})
    if (m && c->Find(m->CodePath()) == m) return true;
  return false;
}

std::string clsProjekt::Get_ProjektName() {
  return LastQuotedValue(FullPath, "Name", "clsProjekt: Get_ProjektName");
}

std::string clsProjekt::Get_Startup() { return LastQuotedValue(FullPath, "Startup", "clsProjekt: Get_Startup"); }

bool clsProjekt::IsStartupProc(const clsProzedur* proc) const {
  if (!proc || !proc->Modul() || proc->Modul()->ModulTyp != "module") return false;
  return LCase(Startup) == "sub main" && proc->MyName() == "main" && proc->ProzedurTyp() == "sub";
}

std::string clsProjekt::Get_Pfad_Aus_ModulEintrag(const std::string& projectFolder, const std::string& line) {
  std::string result;
  Trap("clsProjekt: Get_Pfad_Aus_ModulEintrag", [&] {
    // start: 1-based position after which the file part begins.
    std::size_t start;
    if (line.compare(0, 4, "Form") == 0 || line.compare(0, 11, "UserControl") == 0) {
      const std::size_t eq = line.find('=');
      start = eq == std::string::npos ? 0 : eq + 1;
    } else {
      const std::size_t semi = line.find("; ");
      start = (semi == std::string::npos ? 0 : semi + 1) + 1;
    }
    const std::string filePart = start < line.size() ? line.substr(start) : std::string();
    const std::size_t from = start == 0 ? 0 : start - 1;
    if (line.find(":\\", from) != std::string::npos)
      result = filePart;
    else
      result = projectFolder + filePart;
  });
  return result;
}

long clsProjekt::GetAnzahlModule() {
  const char* trace = "clsProjekt: GetAnzahlModule";
  long n = 0;
  for (const std::string& line : LinesOf(FullPath, trace)) {
    Trap(trace, [&] {
      const std::string w = GetWortNrAusString(line, 1);
      if (w == "Form" || w == "Module" || w == "Class" || w == "UserControl") ++n;
    });
  }
  return n;
}

long clsProjekt::GetAnzahlComponents() {
  const char* trace = "clsProjekt: GetAnzahlComponents";
  long n = 0;
  for (const std::string& line : LinesOf(FullPath, trace)) {
    Trap(trace, [&] {
      if (LCase(GetWortNrAusString(line, 1)) == "object") ++n;
    });
  }
  return n;
}

long clsProjekt::GetAnzahlReferences() {
  const char* trace = "clsProjekt: GetAnzahlReferences";
  long n = 0;
  for (const std::string& line : LinesOf(FullPath, trace)) {
    Trap(trace, [&] {
      if (LCase(GetWortNrAusString(line, 1)) == "reference") ++n;
    });
  }
  return n;
}

void clsProjekt::CondComp_Init() {
  const char* trace = "clsProjekt: CondComp_Init";
  const std::vector<std::string> lines = LinesOf(FullPath, trace);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    Trap(trace, [&] {
      if (GetWortNrAusString(lines[k], 1) != "CondComp") return;
      // A report names the project file and the line.
      const ErrorPlace at(FullPath, ErrorPlace::Line{static_cast<long>(k) + 1});
      CondComps_Sammeln(lines[k]);
    });
  }
}

void clsProjekt::CondComps_Sammeln(const std::string& line) {
  const char* trace = "clsProjekt: CondComps_Sammeln";
  const std::string value = GetStringContent(line);
  if (value.empty()) return;
  // A constant VB6 would not take is said once, here, and left out: in the
  // table it would break the evaluation of every #If of the project.
  std::vector<CondConst> found;
  for (const ProjectCondPart& part : ReadProjectCondConsts(value)) {
    Trap(trace, [&] {
      if (part.fault == ProjectCondFault::None) {
        found.push_back(part.constant);
        return;
      }
      const long reason = part.fault == ProjectCondFault::NotNameValue ? 411
                          : part.fault == ProjectCondFault::BadName    ? 412
                                                                       : 413;
      static const char* const kReason[] = {"it is not written as name = value", "the name is no valid name",
                                            "the value must be a whole number from -32768 to 32767"};
      Raise(vberr::InvalidCall, gText.TextOr(410, "Conditional compilation constant of the project left out") +
                                    ": \"" + part.written + "\" (" + gText.TextOr(reason, kReason[reason - 411]) +
                                    ")");
    });
  }
  Trap(trace, [&] {
    if (gCondConsts.size() < 3) gCondConsts.resize(3);
    gCondConsts.resize(3 + found.size());
    for (std::size_t k = 0; k < found.size(); ++k) gCondConsts[3 + k] = found[k];
  });
}

void clsProjekt::Projekt_Laden() {
  const char* trace = "clsProjekt: Projekt_Laden";
  outside::Interfaces& out = outside::Current();

  // The constants of a project opened before decide nothing here.
  Trap(trace, [] { projectfile::CutCondConstsToBuiltIns(); });
  // 1.-2.
  Trap(trace, [&] { out.graph->ClearGraph(); });
  clsQueryTimer timer;
  Trap(trace, [&] { timer.Start(); });
  // 3.-6.
  PlayAnimationOverBar(trace);
  outside::YieldNow();
  gAbbruch = false;
  Trap(trace, [&] { out.window->SetCodeViewVisible(false); });

  // 7. The project file must be readable; it was just chosen.
  const std::string folder = DirOrFileName(FullPath, 1);
  // One report, saying why, for a file that cannot be read.
  bool readable = false;
  Trap(trace, [&] {
    projectfile::ReadLines(FullPath);
    readable = true;
  });
  if (!readable) return;

  // 8.-9.
  Trap(trace, [&] { MyName = Get_ProjektName(); });
  Trap(trace, [&] { Startup = Get_Startup(); });
  long components = 0, references = 0, moduleEntries = 0;
  Trap(trace, [&] { components = GetAnzahlComponents(); });
  Trap(trace, [&] { references = GetAnzahlReferences(); });
  Trap(trace, [&] { moduleEntries = GetAnzahlModule(); });
  if (moduleEntries == 0) return;

  // 10.-11.
  CondComp_Init();
  Trap(trace, [&] {
    out.progress->ShowElementLine(true);
    out.progress->SetCaption(FullPath);
    out.progress->SetInfo(gText.TextNr(19));
    ProgressStart(components + references + moduleEntries);
  });

  // 12. Form and Module entries are loaded; the other kinds were counted.
  const std::vector<std::string> lines = LinesOf(FullPath, trace);
  projectfile::ModulPathResolver paths;
  // Helper threads read the module files ahead and run their pre-pass;
  // the entries' paths are worked out for them here, quietly (the loop
  // below works them out again, with its messages, and takes a module
  // read ahead only for the same path).
  std::vector<ReadAhead::Entry> ahead;
  Quiet([&] {
    ErrorCapture quiet;
    for (const std::string& line : lines) {
      const std::string word = GetWortNrAusString(line, 1);
      if (word != "Module" && word != "Form") continue;
      ReadAhead::Entry e;
      e.kind = LCase(word);
      Quiet([&] { e.path = paths.Resolve(Get_Pfad_Aus_ModulEintrag(folder, line)); });
      ahead.push_back(std::move(e));
    }
  });
  const unsigned helpers = ReadAhead::HelpersFor(ahead.size());
  auto readAhead = std::make_unique<ReadAhead>(std::move(ahead), helpers);
  // The declarations and the structure pass fill fresh large blocks.
  const arena::PrefaultScope blocksAhead;
  std::size_t entry = 0;
  bool reachedEnd = true;
  for (const std::string& line : lines) {
    std::string word;
    Trap(trace, [&] { word = GetWortNrAusString(line, 1); });
    if (word == "Class") ++ClassEntries;
    if (word == "UserControl") ++UserControlEntries;
    if (word == "Module" || word == "Form") {
      clsModul* m = nullptr;
      bool read = false;
      Trap(trace, [&] {
        // A module read ahead is taken only when its path came out here
        // without a fault; a path with a fault is worked out again, with
        // its messages.
        std::string path;
        bool pathOk = false;
        {
          ErrorCapture quiet;
          pathOk = Quiet([&] { path = paths.Resolve(Get_Pfad_Aus_ModulEintrag(folder, line)); }) && quiet.Count() == 0;
        }
        std::unique_ptr<clsModul> readEarlier = pathOk ? readAhead->Take(entry, path, LCase(word)) : nullptr;
        read = readEarlier != nullptr;
        m = read ? Adopt(std::move(readEarlier)) : NewModul();
        m->ModulTyp = LCase(word);
        m->FullPath = pathOk ? path : paths.Resolve(Get_Pfad_Aus_ModulEintrag(folder, line));
      });
      ++entry;
      if (m) {
        const ErrorPlace at(m->FullPath, m->ModulTextOrg);
        if (read)
          Trap(trace, [&] { m->Read_ModulName(); });
        else
          Trap(trace, [&] { m->Read_MyCodeName(); });
        Trap(trace, [&] { out.progress->SetText(m->myNameOrg()); });
        outside::YieldNow();
        Trap(trace, [&] { m->Modul_Einlesen(); });
        Trap(trace, [&] {
          if (!Holds(m)) ++SkippedEntries;
        });
        Trap(trace, [&] {
          AnzCodeZeilen += m->AnzLineCode;
          AnzCommentZeilen += m->AnzLineComment;
          AnzBlankZeilen += m->AnzLineBlank;
        });
      }
      Trap(trace, [&] { Progressiere_mal(); });
    }
    if (gAbbruch) {
      reachedEnd = false;
      break;
    }
  }

  // The helpers are done; what they read and was not taken goes now.
  readAhead.reset();

  // 13.-14.
  if (reachedEnd) Alle_ModulStrukturen_Generieren();
  ReleaseUnusedArenaPages();
  Trap(trace, [&] {
    timer.Halt();
    TimeForStructure = timer.Get_TotalStr();
  });
  // 15.-16.
  if (!gAbbruch) Trap(trace, [&] { out.window->ClearCodeView(); });
  Trap(trace, [&] {
    out.window->SetToolbarButtonEnabled("Structure", false);
    out.window->SetMenuItemEnabled("mnuStrukturGenU", 0, false);
    out.window->SetToolbarButtonEnabled("Calls", true);
    out.window->SetToolbarButtonEnabled("CallsModule", true);
  });
}
