// Conditional compilation of a module: the #Const table, the #If chains and
// the positions that are not compiled.
//
// The pass reads every #Const line into the module's constant table, lists
// the directive lines of all chains with their nesting levels (evaluating
// each #If / #ElseIf condition as it is listed), settles which part of each
// chain is compiled, switches off the parts nested in parts that are not,
// turns the outcome into ranges of positions, adds the Attribute lines and
// marks every position of every range NotCompile.
//
// Chains that are not well formed (an #If without #End If, an #Else or
// #End If without #If) never send the walk back: a directive with no
// partner marks its own line only and the walk goes on after it.
#include "core/condcomp.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "core/clsModul.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/helpers.h"
#include "core/ifeval.h"
#include "core/walk_steps.h"

namespace {

const char* const kTraceInit = "clsModul: CondCompile_Initialisieren";

bool StartsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

std::string LTrim(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
  std::size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

// Every occurrence of what, left to right, replaced once (the result is not
// searched again).
std::string ReplaceAll(const std::string& s, std::string_view what, std::string_view with) {
  std::string r;
  r.reserve(s.size());
  std::size_t from = 0;
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, from)) {
    r.append(s, from, at - from);
    r.append(with);
    from = at + what.size();
  }
  r.append(s, from, std::string::npos);
  return r;
}

// Classic Mid over a 1-based start with a length: a negative length is an
// invalid argument.
std::string Mid(const std::string& s, long start, long length) {
  if (start < 1 || length < 0) Raise(vberr::InvalidCall, "Invalid procedure call or argument");
  if (static_cast<std::size_t>(start - 1) >= s.size()) return {};
  return s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length));
}

}  // namespace

std::string Get_Clean_VBZeile(std::string_view line) {
  std::string result;
  Trap("modMain: Get_Clean_VBZeile", [&] {
    std::string s = Get_ZeileOhneKommentar(line);
    static const std::string kCont = "_\r\n";
    if (s.find(kCont) == std::string::npos) {
      result = LTrim(s);
      return;
    }
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = s.find(kCont); at != std::string::npos; at = s.find(kCont, from)) {
      pieces.push_back(LTrim(std::string_view(s).substr(from, at - from)));
      from = at + kCont.size();
    }
    pieces.push_back(LTrim(std::string_view(s).substr(from)));
    for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
      const std::string& next = pieces[k + 1];
      if (!next.empty() && (next[0] == '(' || next[0] == '.')) pieces[k] = RTrim(pieces[k]);
    }
    std::string joined;
    for (const std::string& p : pieces) joined += p;
    joined = ReplaceAll(joined, "( ", "(");
    joined = ReplaceAll(joined, " )", ")");
    joined = ReplaceAll(joined, " ,", ",");
    joined = ReplaceAll(joined, ". ", ".");
    result = std::move(joined);
  });
  return result;
}

namespace {

// Calls found(position of "#const", its logical line cleaned) for every
// logical line that opens with #Const, at the line's first "#const": a
// line is read once, however many times the word stands on it.
template <class Found>
void ForEachConstLine(const clsModul& m, const char* trace, Found found) {
  const std::string& t = m.ModulText;
  clsModul::LineBounds line;
  for (std::size_t at = t.find("#const"); at != std::string::npos; at = t.find("#const", at + 1)) {
    const long p = static_cast<long>(at) + 1;
    if (!m.Get_VBZeile_Bounds(p, line)) continue;
    Trap(trace, [&] {
      std::string clean = Get_Clean_VBZeile(m.Get_VBZeile_Text(line));
      if (StartsWith(clean, "#const")) found(p, clean, line);
    });
  }
}

// The procedures of a module as its text shows them before it is parsed:
// for each header line (Sub, Function or Property, after the words of
// access, Static or Friend) its first position, the position of the line
// that ends it (End Sub, End Function, End Property; 0 when none does) and
// its name as written. Only an error report needs them: they are read once
// per module, when a report first asks.
struct ProcLine {
  long start = 0;
  long end = 0;
  std::string name;
};

std::vector<ProcLine> ProcLines(const clsModul& m) {
  std::vector<ProcLine> procs;
  const std::string& t = m.ModulText;
  const long n = static_cast<long>(t.size());
  auto isWordChar = [](char c) { return c != ' ' && c != '\t' && c != '(' && c != '\r' && c != '\n'; };
  long p = 1;
  while (p <= n) {
    clsModul::LineBounds line;
    m.Get_VBZeile_Bounds(p, line);
    if (line.start < 1) break;
    const long next = line.end == 0 ? n + 1 : line.end + 2;
    const std::string_view text = m.Get_VBZeile_Text(line);
    // The words at the line's start, each up to a blank, a tab or a
    // bracket; blanks, tabs and line continuations stand between them.
    std::size_t i = 0;
    auto skipBlanks = [&] {
      for (;;) {
        if (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        else if (text.substr(i, 3) == "_\r\n") i += 3;
        else return;
      }
    };
    auto word = [&]() -> std::string_view {
      skipBlanks();
      const std::size_t from = i;
      while (i < text.size() && isWordChar(text[i])) ++i;
      return text.substr(from, i - from);
    };
    std::string_view w = word();
    if (w == "end") {
      w = word();
      if ((w == "sub" || w == "function" || w == "property") && !procs.empty() && procs.back().end == 0)
        procs.back().end = line.start;
    } else {
      while (w == "public" || w == "private" || w == "friend" || w == "global" || w == "static") w = word();
      if (w == "sub" || w == "function" || w == "property") {
        if (w == "property") {
          const std::size_t back = i;
          const std::string_view kind = word();
          if (kind != "get" && kind != "let" && kind != "set") i = back;
        }
        skipBlanks();
        const std::size_t from = i;
        word();
        if (i > from) {
          const std::size_t at = static_cast<std::size_t>(line.start - 1) + from;
          ProcLine proc;
          proc.start = line.start;
          proc.name = m.ModulTextOrg.substr(at, i - from);
          if (!procs.empty() && procs.back().end == 0) procs.back().end = line.start;
          procs.push_back(std::move(proc));
        }
      }
    }
    p = next;
  }
  return procs;
}

// The name of the procedure that holds position pos; "" when none does.
std::string_view ProcAt(const std::vector<ProcLine>& procs, long pos) {
  auto it = std::upper_bound(procs.begin(), procs.end(), pos, [](long p, const ProcLine& proc) { return p < proc.start; });
  if (it == procs.begin()) return {};
  --it;
  return it->end == 0 || pos <= it->end ? std::string_view(it->name) : std::string_view();
}

}  // namespace

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A letter of a name: A to Z, a to z and the letters of Windows-1252.
bool IsNameLetter(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  if (c >= 0xC0) return c != 0xD7 && c != 0xF7;
  return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F;
}

bool IsConstName(std::string_view name) {
  if (name.empty() || name.size() > 255 || !IsNameLetter(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!IsNameLetter(static_cast<unsigned char>(c)) && !(c >= '0' && c <= '9') && c != '_') return false;
  // A word of the condition language (And, True, Mod ...) names nothing:
  // the engine refuses it as the target of an assignment.
  return Quiet([&] {
    condeval::clsCondScript engine;
    engine.AddCode(std::string(name) + "=0");
  });
}

bool IsIntegerValue(std::string_view value) {
  std::string_view digits = value;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.remove_prefix(1);
  if (digits.empty()) return false;
  long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
    if (n > 32768) return false;
  }
  return negative ? n <= 32768 : n <= 32767;
}

}  // namespace

std::vector<ProjectCondPart> ReadProjectCondConsts(std::string_view quoted) {
  std::vector<ProjectCondPart> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t colon = quoted.find(':', from);
    const std::string_view piece =
        TrimBlanks(quoted.substr(from, colon == std::string_view::npos ? std::string_view::npos : colon - from));
    if (!piece.empty()) {
      ProjectCondPart part;
      part.written = std::string(piece);
      const std::size_t eq = piece.find('=');
      if (eq == std::string_view::npos) {
        part.fault = ProjectCondFault::NotNameValue;
      } else {
        const std::string_view name = TrimBlanks(piece.substr(0, eq));
        const std::string_view value = TrimBlanks(piece.substr(eq + 1));
        if (!IsConstName(name)) part.fault = ProjectCondFault::BadName;
        else if (!IsIntegerValue(value)) part.fault = ProjectCondFault::BadValue;
        else part.constant = CondConst{LCase(name), std::string(value)};
      }
      parts.push_back(std::move(part));
    }
    if (colon == std::string_view::npos) return parts;
    from = colon + 1;
  }
}

void clsModul::CondCompile_ModulKonstanten() {
  const char* const trace = "clsModul: CondCompile_ModulKonstanten";
  Trap(trace, [&] { CondConsts.assign(1, CondConst{}); });
  // Every #If line runs the constants in text order (IF_is_TRUE). They are
  // run once here in the same order: a constant that cannot be run (no
  // "=", a value beyond its type, a word of the language as its name) is
  // said once, at its line, and left out of the table, where it would fail
  // again at every #If line and decide nothing.
  condeval::clsCondScript engine;
  ForEachConstLine(*this, trace, [&](long p, const std::string& clean, const LineBounds&) {
    // #Const name = expression: the name ends at the first "=", the value
    // is the whole rest of the line, so an "=" inside it is a comparison
    // (#Const Big = (Win64 = 0)).
    const std::string rest = clean.size() > 7 ? clean.substr(7) : std::string();
    const std::size_t eq = rest.find('=');
    CondConst c{Trim(rest.substr(0, eq)), eq == std::string::npos ? std::string() : Trim(rest.substr(eq + 1))};
    const ErrorPlace at(FullPath, ModulTextOrg, p);
    bool sound = false;
    Trap(trace, [&] {
      try {
        if (eq == std::string::npos) Raise(vberr::OutOfRange, "Subscript out of range");
        // A constant that fails leaves nothing behind: the table then runs
        // as it ran here.
        engine.AddCodeOrNothing(c.Name + "=" + c.Value);
        sound = true;
      } catch (const VbError& e) {
        long start = 0, length = 0;
        std::string written;
        Get_VBZeile_Nach_Pos_Org(p, start, length, written);
        Raise(e.Number(), gText.TextOr(415, "Conditional compilation constant of the module left out") + ": \"" +
                              Trim(Get_Clean_VBZeile(written)) + "\" (" + e.Description() + ")");
      }
    });
    if (sound) CondConsts.push_back(std::move(c));
  });
}

void clsModul::CondCompile_IFs_lesen() {
  const char* const trace = "clsModul: CondCompile_IFs_lesen";
  Trap(trace, [&] { CondCompileParts.assign(1, CondCompilePart{}); });
  long level = 0;
  // The constants are run once for all the conditions of the module, when
  // the first one is met.
  std::unique_ptr<IfConditions> conditions;
  // The procedures, for a report's place; read when the first is made.
  std::unique_ptr<std::vector<ProcLine>> procs;
  LineBounds line;
  const std::string& t = ModulText;
  for (std::size_t at = t.find('#'); at != std::string::npos; at = t.find('#', at + 1)) {
    const long p = static_cast<long>(at) + 1;
    // A line is judged at its first "#" only: a directive yields one part,
    // and a further "#" on it (in its condition or comment) yields nothing.
    if (!Get_VBZeile_Bounds(p, line)) continue;
    walksteps::Add(walksteps::kCondCompile);
    const std::string s = Trim(Get_Clean_VBZeile(Get_VBZeile_Text(line)));

    auto append = [&](const char* keyword) -> CondCompilePart& {
      CondCompileParts.push_back(CondCompilePart{});
      CondCompilePart& part = CondCompileParts.back();
      part.Keyword = keyword;
      part.Level = level;
      part.Start = p;
      part.LineEnd = line.end;
      return part;
    };
    auto evaluate = [&](long head) {
      const std::size_t nr = CondCompileParts.size() - 1;
      bool truth = false;
      auto judge = [&] {
        Trap(trace, [&] {
          std::string condition = Mid(s, head + 1, static_cast<long>(s.size()) - head - 5);
          if (!conditions) conditions = std::make_unique<IfConditions>(CondConsts);
          truth = conditions->IsTrue(ModulTyp, myNameOrg(), condition);
        });
      };
      // A report names the line and the procedure it stands in: the line is
      // judged quietly first, and again with its place only when something
      // is to be reported.
      long failed = 0;
      {
        const ErrorCapture quiet;
        judge();
        failed = quiet.Count();
      }
      if (failed > 0) {
        Trap(trace, [&] {
          if (!procs) procs = std::make_unique<std::vector<ProcLine>>(ProcLines(*this));
        });
        const ErrorPlace place(FullPath, ModulTextOrg, p, procs ? ProcAt(*procs, p) : std::string_view());
        judge();
      }
      CondCompileParts[nr].IsTrue = truth;
    };

    if (StartsWith(s, "#if ")) {
      ++level;
      append("if");
      evaluate(4);
    } else if (StartsWith(s, "#elseif ")) {
      append("elseif");
      evaluate(8);
    } else if (StartsWith(s, "#else")) {
      append("else");
    } else if (StartsWith(s, "#end if")) {
      append("end if");
      --level;
    }
  }
}

namespace {

// The next part after nr of the same level, 0 when none; the previous one
// likewise. Built once per pass so that the chain lookups walk only the
// parts of their own level.
struct LevelLinks {
  std::vector<long> next, prev;

  explicit LevelLinks(const std::vector<CondCompilePart>& parts) {
    const long count = static_cast<long>(parts.size()) - 1;
    next.assign(parts.size(), 0);
    prev.assign(parts.size(), 0);
    std::unordered_map<long, long> last;
    walksteps::Add(walksteps::kCondCompile, static_cast<std::uint64_t>(std::max(count, 0L)));
    for (long i = 1; i <= count; ++i) {
      auto it = last.find(parts[i].Level);
      if (it != last.end()) {
        prev[i] = it->second;
        next[it->second] = i;
      }
      last[parts[i].Level] = i;
    }
  }
};

}  // namespace

long clsModul::CondCompile_Next_TruePartNr(long nr) const {
  long r = 0;
  Trap("clsModul: CondCompile_Next_TruePartNr", [&] {
    const long level = CondCompileParts.at(nr).Level;
    for (long j = nr + 1; j < static_cast<long>(CondCompileParts.size()); ++j) {
      const CondCompilePart& part = CondCompileParts[j];
      if (part.Level == level && (part.Keyword == "end if" || part.IsTrue)) {
        r = j;
        return;
      }
    }
  });
  return r;
}

long clsModul::CondCompile_Next_PartNr_ProEbene(long nr) const {
  long r = 0;
  Trap("clsModul: CondCompile_Next_PartNr_ProEbene", [&] {
    if (CondCompileParts.at(nr).Keyword == "end if") {
      r = nr;
      return;
    }
    for (long j = nr + 1; j < static_cast<long>(CondCompileParts.size()); ++j) {
      if (CondCompileParts[j].Level == CondCompileParts[nr].Level) {
        r = j;
        return;
      }
    }
  });
  return r;
}

long clsModul::CondCompile_Prev_PartNr_ProEbene(long nr) const {
  long r = 0;
  Trap("clsModul: CondCompile_Prev_PartNr_ProEbene", [&] {
    if (CondCompileParts.at(nr).Keyword == "if") {
      r = nr;
      return;
    }
    for (long j = nr - 1; j >= 1; --j) {
      if (CondCompileParts[j].Level == CondCompileParts[nr].Level) {
        r = j;
        return;
      }
    }
  });
  return r;
}

void clsModul::CondCompile_IFBlock_Klar(long nr, const std::vector<long>& sameLevelNext) {
  Trap("clsModul: CondCompile_IFBlock_Klar", [&] {
    CondCompileParts.at(nr);
    // The chain's parts are the parts of its level from the "#If" on, up to
    // its "#End If": the links step over whatever is nested.
    bool found = false;
    for (long j = nr; j != 0; j = sameLevelNext[static_cast<std::size_t>(j)]) {
      walksteps::Add(walksteps::kCondCompile);
      CondCompilePart& part = CondCompileParts[static_cast<std::size_t>(j)];
      if (part.Keyword == "if") {
        if (part.IsTrue) found = true;
      } else if (part.Keyword == "elseif") {
        if (found) part.IsTrue = false;
        else if (part.IsTrue) found = true;
      } else if (part.Keyword == "else") {
        if (!found) {
          part.IsTrue = true;
          found = true;
        }
      } else if (part.Keyword == "end if") {
        return;
      }
    }
  });
}

void clsModul::CondCompile_IFPart_UnterebenenAus(long nr, long stop) {
  Trap("clsModul: CondCompile_IFPart_UnterebenenAus", [&] {
    const CondCompilePart& own = CondCompileParts.at(nr);
    if (own.IsTrue) return;
    if (stop > nr + 1) walksteps::Add(walksteps::kCondCompile, static_cast<std::uint64_t>(stop - nr - 1));
    // The parts nested in this one run up to the next part of its level (or
    // of an enclosing level). A part with no such partner encloses nothing:
    // its text stays compiled, and so do the chains after it.
    for (long j = nr + 1; j < stop; ++j) CondCompileParts[static_cast<std::size_t>(j)].IsTrue = false;
  });
}

void clsModul::CondCompile_IfPart_Integrieren(long nr) {
  Trap("clsModul: CondCompile_IfPart_Integrieren", [&] {
    const CondCompilePart& part = CondCompileParts.at(nr);
    CondCompileRanges.push_back(CondCompileRange{part.Start, part.LineEnd});
  });
}

void clsModul::CondCompile_Delete(long nr) {
  Trap("clsModul: CondCompile_Delete", [&] {
    const long count = static_cast<long>(CondCompileRanges.size()) - 1;
    if (nr < 1 || nr > count) Raise(vberr::OutOfRange, "Subscript out of range");
    CondCompileRanges.erase(CondCompileRanges.begin() + nr);
  });
}

void clsModul::CondCompile_Add_Attributes() {
  const char* const trace = "clsModul: CondCompile_Add_Attributes";
  long p = -1;
  LineBounds line;
  for (;;) {
    long found = 0;
    if (!Trap(trace, [&] { found = Suche_GanzesWort_Im_Code(p + 1, "attribute"); })) break;
    if (found < 1 || found <= p) break;
    p = found;
    // A line is judged at its first "attribute" only.
    if (!Get_VBZeile_Bounds(p, line)) continue;
    Trap(trace, [&] {
      if (IsAttributeDirective(Get_Clean_VBZeile(Get_VBZeile_Text(line))))
        CondCompileRanges.push_back(CondCompileRange{line.start, line.end});
    });
  }
}

void clsModul::CondCompile_Initialisieren() {
  // 1. and 2. The constants, then the parts with their conditions.
  CondCompile_ModulKonstanten();
  CondCompile_IFs_lesen();
  Trap(kTraceInit, [&] { CondCompileRanges.assign(1, CondCompileRange{0, 0}); });

  const long count = static_cast<long>(CondCompileParts.size()) - 1;
  auto kw = [&](long i) -> const std::string& { return CondCompileParts[i].Keyword; };

  // Levels do not change from here on: the links to the next part of the
  // same level, and to the first later part of the same or an enclosing
  // level, are made once (deep nesting stays linear).
  LevelLinks links(CondCompileParts);
  std::vector<long> stops(CondCompileParts.size(), 0);
  {
    std::vector<long> open;  // later parts, levels rising from the bottom
    walksteps::Add(walksteps::kCondCompile, static_cast<std::uint64_t>(std::max(count, 0L)));
    for (long i = count; i >= 1; --i) {
      const long level = CondCompileParts[static_cast<std::size_t>(i)].Level;
      while (!open.empty() && CondCompileParts[static_cast<std::size_t>(open.back())].Level > level) open.pop_back();
      stops[static_cast<std::size_t>(i)] = open.empty() ? 0 : open.back();
      open.push_back(i);
    }
  }

  // 3. Settle each chain.
  walksteps::Add(walksteps::kCondCompile, static_cast<std::uint64_t>(std::max(count, 0L)));
  for (long i = 1; i <= count; ++i)
    if (kw(i) == "if") CondCompile_IFBlock_Klar(i, links.next);

  // 4. Switch off what is nested in parts that are not compiled, outer
  //    parts first. Once a part is switched off with all it encloses, the
  //    parts inside it have nothing left to switch off.
  for (long i = 1; i <= count; ++i) {
    walksteps::Add(walksteps::kCondCompile);
    if (kw(i) != "if" && kw(i) != "elseif" && kw(i) != "else") continue;
    const long stop = stops[static_cast<std::size_t>(i)];
    CondCompile_IFPart_UnterebenenAus(i, stop);
    if (!CondCompileParts[static_cast<std::size_t>(i)].IsTrue && stop > i) i = stop - 1;
  }

  // 5. Ranges. The walk only ever moves forward.
  Trap(kTraceInit, [&] {
    auto nextTrue = [&](long nr) -> long {
      for (long j = links.next[nr]; j != 0; j = links.next[j]) {
        walksteps::Add(walksteps::kCondCompile);
        if (kw(j) == "end if" || CondCompileParts[j].IsTrue) return j;
      }
      return 0;
    };
    auto nextSame = [&](long nr) -> long { return kw(nr) == "end if" ? nr : links.next[nr]; };
    auto prevSame = [&](long nr) -> long { return kw(nr) == "if" ? nr : links.prev[nr]; };
    // Whether the last range reaches over the "#" of part nr (the range of
    // the part before it in its chain).
    auto lastCovers = [&](long nr) {
      const CondCompileRange& r = CondCompileRanges.back();
      return CondCompileRanges.size() > 1 && r.Start <= CondCompileParts[nr].Start &&
             CondCompileParts[nr].Start <= r.End;
    };
    for (long i = 1; i <= count; ++i) {
      walksteps::Add(walksteps::kCondCompile);
      const CondCompilePart& part = CondCompileParts[i];
      if (part.Keyword == "if") {
        CondCompile_IfPart_Integrieren(i);
        if (!part.IsTrue) {
          long j = nextTrue(i);
          if (j > i) {
            CondCompileRanges.back().End = CondCompileParts[j].LineEnd;
            i = j - 1;
          }
        }
      } else if (part.Keyword == "elseif" || part.Keyword == "else") {
        if (part.IsTrue) {
          if (lastCovers(i)) CondCompileRanges.back().End = part.LineEnd;
          else CondCompile_IfPart_Integrieren(i);
        } else {
          CondCompile_IfPart_Integrieren(i);
          long j = nextSame(i);
          if (j > i) {
            CondCompileRanges.back().End = CondCompileParts[j].LineEnd;
            i = j - 1;
          }
        }
      } else if (part.Keyword == "end if") {
        long k = prevSame(i);
        if (k == 0 || CondCompileParts[k].IsTrue || !lastCovers(i)) CondCompile_IfPart_Integrieren(i);
        else CondCompileRanges.back().End = part.LineEnd;
      }
    }
  });

  // 6. Attribute lines, and the #Const lines: like the other directives
  //    they are no code (a #Const is no constant of the module).
  CondCompile_Add_Attributes();
  ForEachConstLine(*this, kTraceInit, [&](long p, const std::string&, const LineBounds& line) {
    CondCompileRanges.push_back(CondCompileRange{p, line.end});
  });

  // 7. Mark.
  Trap(kTraceInit, [&] {
    if (CharFlag.size() < ModulText.size() + 1) CharFlag.resize(ModulText.size() + 1);
    const long last = static_cast<long>(CharFlag.size()) - 1;
    for (const CondCompileRange& r : CondCompileRanges) {
      const long from = std::max<long>(0, r.Start), to = std::min<long>(last, r.End);
      for (long pos = from; pos <= to; ++pos) CharFlag[static_cast<std::size_t>(pos)].NotCompile = true;
    }
  });

  // 8. The constants and the parts are no longer needed.
  Trap(kTraceInit, [&] {
    CondConsts.assign(1, CondConst{});
    CondCompileParts.assign(1, CondCompilePart{});
  });
}
