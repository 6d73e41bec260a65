// The calls report: per module, a text file beside its source that lists
// the module's types (with their members), enumerations (with their
// members), variables and constants, controls and procedures, and under
// each of them every call record that reaches it: "Really" or "May be",
// where it stands, who makes it and the source line that holds it.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>

#include "model/clsProjekt.h"
#include "analysis/report_lines.h"
#include "analysis/reports.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "core/report_file.h"
#include "model/clsCall.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"

namespace {

const char* const kTrace = "clsModul: AnalyseErgebnisCalls";
// Stands where a continued statement's line break was, so that the whole
// statement stays on one report line.
const char kLineBreakMark = '\xAC';

// The most characters of source a call line shows: a longer logical line
// is cut to this many around the call, "..." standing for what was left
// out. (A line of thousands of calls would otherwise repeat the whole line
// under every one of them.)
constexpr long kMaxSource = 500;
const char* const kCut = "...";

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// "public" -> "Public".
std::string AccessWord(const std::string& zugriff) {
  std::string w = zugriff;
  if (!w.empty()) w[0] = UpperAscii(w[0]);
  return w;
}

// "sub" -> "Sub", "property get" -> "Property Get".
std::string KindWord(const std::string& prozedurTyp) {
  std::string w = AccessWord(prozedurTyp);
  if (w.compare(0, 9, "Property ") == 0 && w.size() > 9) w[9] = UpperAscii(w[9]);
  return w;
}

const char* Label(long callType) {
  if (callType == calltype::Really) return "Really";
  if (callType == calltype::MayBe) return "May be";
  return "";
}

// Position of the CR of the first CR LF at pos or later; 0 when none.
long CrLfFrom(const std::string& t, long pos) {
  std::size_t at = t.find("\r\n", static_cast<std::size_t>(pos < 1 ? 0 : pos - 1));
  return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

// Position of the CR of the last CR LF lying wholly within the first pos
// characters; 0 when none.
long CrLfBefore(const std::string& t, long pos) {
  if (pos < 2 || t.size() < 2) return 0;
  const long last = std::min<long>(pos, static_cast<long>(t.size())) - 2;
  std::size_t at = t.rfind("\r\n", static_cast<std::size_t>(last));
  return at == std::string::npos ? 0 : static_cast<long>(at) + 1;
}

// The line ended by the CR at cr goes on in the next one (" _" before it).
bool Continued(const std::string& t, long cr) {
  return cr >= 3 && t[static_cast<std::size_t>(cr - 3)] == ' ' && t[static_cast<std::size_t>(cr - 2)] == '_';
}

// Bounds of the logical line that holds pos (1-based): its first character
// and one past its last, without the final line end. A pos outside the text
// raises error 5.
void LineBounds(const std::string& t, long pos, long& start, long& end) {
  if (pos < 1 || static_cast<std::size_t>(pos) > t.size())
    Raise(vberr::InvalidCall, "Invalid procedure call or argument: position " + std::to_string(pos) +
                                  " lies outside the text (" + std::to_string(t.size()) + " characters)");
  long cr = CrLfBefore(t, pos);
  while (cr > 0 && Continued(t, cr)) cr = CrLfBefore(t, cr - 1);
  start = cr == 0 ? 1 : cr + 2;
  cr = CrLfFrom(t, pos);
  while (cr > 0 && Continued(t, cr)) cr = CrLfFrom(t, cr + 1);
  end = cr == 0 ? static_cast<long>(t.size()) + 1 : cr;  // no line end: to the end of the text
  if (end < start) end = start;
}

// The logical line last looked up: the records under one object often
// stand on one line, which is then found once.
struct LineCache {
  const std::string* text = nullptr;
  long start = 0, end = 0;
};

// The source field of a record: the logical line that holds pos in the
// text of the module that holds the reference ("" when the record names no
// such module), cut to kMaxSource characters around pos when it is longer.
// A cut never splits a CR LF.
std::string SourceText(const clsModul* holder, long pos, LineCache& cache) {
  if (!holder) return {};
  const std::string& t = holder->ModulTextOrg;
  if (cache.text != &t || pos < cache.start || pos >= cache.end) {
    cache.text = nullptr;
    LineBounds(t, pos, cache.start, cache.end);
    cache.text = &t;
  }
  long from = cache.start, to = cache.end;
  if (to - from <= kMaxSource) return t.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from));
  from = std::clamp(pos - kMaxSource / 2, cache.start, cache.end - kMaxSource);
  to = from + kMaxSource;
  if (from > cache.start && t[static_cast<std::size_t>(from - 1)] == '\n') ++from;
  if (to < cache.end && t[static_cast<std::size_t>(to - 2)] == '\r') --to;
  std::string out = from > cache.start ? kCut : "";
  out.append(t, static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from));
  if (to < cache.end) out += kCut;
  return out;
}

// One call line: under a type or enumeration member (member = true) with
// two leading TABs, else with one. A record made inside a procedure gives
// the position relative to the procedure's declaration and the absolute
// one; a record from a declarations section has no procedure and is
// written with its module: under a member with the position + 1 and the
// position, else with the position alone.
std::string CallLine(const clsCall* r, bool member, LineCache& cache) {
  std::string line = member ? "\t\t" : "\t";
  line += Label(r->CallType());
  const clsModul* holder = nullptr;
  if (const clsProzedur* pr = r->CallProcedure()) {
    line += "\t" + std::to_string(r->CallPos() - pr->DeclareStart() + 1);
    line += "\t" + std::to_string(r->CallPos());
    line += "\t" + pr->CodePathOrg();
    holder = pr->Modul();
  } else {
    const clsModul* m = r->CallModule();
    if (member) line += "\t" + std::to_string(r->CallPos() + 1);
    line += "\t" + std::to_string(r->CallPos());
    line += "\t" + (m ? m->CodePathOrg() : std::string());
    holder = m;
  }
  line += "\t";
  // A source line that cannot be taken is reported; the call line is
  // written with an empty last field.
  std::string source;
  Trap(kTrace, [&] { source = SourceText(holder, r->CallPos(), cache); });
  line += source;
  // Every CR LF becomes one mark.
  if (line.find("\r\n") == std::string::npos) return line;
  std::string out;
  out.reserve(line.size());
  std::size_t from = 0;
  for (std::size_t at; (at = line.find("\r\n", from)) != std::string::npos; from = at + 2) {
    out.append(line, from, at - from);
    out += kLineBreakMark;
  }
  out.append(line, from, std::string::npos);
  return out;
}

// The call lines of every record that reaches obj, in the order of its
// CalledByAll; none once writing has failed.
void CallLines(ReportWriter& out, clsCodeObject* obj, bool member, LineCache& cache) {
  CallCollection* calls = obj->CalledByAll();
  if (!calls) return;
  for (const clsCall* r : calls->Values()) {
    if (out.Failed()) return;
    if (!r) continue;
    Trap(kTrace, [&] { out.Line(CallLine(r, member, cache)); });
  }
}

// A type or an enumeration: three blank lines and its header, then per
// member a blank line, the member line and the member's call lines.
void TypeBlock(ReportWriter& out, clsTypeBase* t, const char* kindWord, LineCache& cache) {
  Trap(kTrace, [&] {
    std::string header = t->myNameOrg() + "\t" + AccessWord(t->Zugriff()) + kindWord;
    out.BlankLines(3);
    out.Line(header);
  });
  for (clsVariable* v : t->MyVars()->Values()) {
    if (out.Failed()) return;
    if (!v) continue;
    Trap(kTrace, [&] {
      std::string member = "  - " + v->myNameOrg();
      out.BlankLines(1);
      out.Line(member);
    });
    CallLines(out, v, true, cache);
  }
}

// An object with a header and call lines at one TAB.
void ObjectBlock(ReportWriter& out, clsCodeObject* obj, const std::string& header, LineCache& cache) {
  out.BlankLines(3);
  out.Line(header);
  CallLines(out, obj, false, cache);
}

}  // namespace

std::string LogicalLineAt(const std::string& t, long pos) {
  long start = 0, end = 0;
  LineBounds(t, pos, start, end);
  return t.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start));
}

void WriteCallsReport(clsModul& m, ReportWriter& out) {
  LineCache cache;
  Trap(kTrace, [&] { out.Line(m.myNameOrg()); });
  for (clsType* t : m.myTypes()->Values())
    if (t && !out.Failed()) TypeBlock(out, t, " Type", cache);
  for (clsEnum* e : m.myEnums()->Values())
    if (e && !out.Failed()) TypeBlock(out, e, " Enum", cache);
  // The implicit Me of a form, class or user control is not listed.
  for (clsVariable* v : m.MyVars()->Values()) {
    if (!v || v->MyName() == "me" || out.Failed()) continue;
    Trap(kTrace, [&] {
      ObjectBlock(out, v, v->myNameOrg() + "\t" + AccessWord(v->Zugriff()) + (v->IsConst() ? " Const" : " Variable"),
                  cache);
    });
  }
  for (clsControl* c : m.MyControls()->Values()) {
    if (!c || c->MyName() == "me" || out.Failed()) continue;
    Trap(kTrace, [&] { ObjectBlock(out, c, c->myNameOrg() + "\t" + c->DatenTyp(), cache); });
  }
  for (clsProzedur* p : m.MyProcs()->Values()) {
    if (!p || out.Failed()) continue;
    Trap(kTrace, [&] {
      ObjectBlock(out, p, p->myNameOrg() + "\t" + AccessWord(p->Zugriff()) + " " + KindWord(p->ProzedurTyp()), cache);
    });
  }
}

bool clsModul::AnalyseErgebnisCalls() {
  // The report is written as it goes and becomes the file when complete. A
  // file that cannot be started, or the first failure to write it, is
  // reported once and ends the report; an earlier file stays as it was.
  std::unique_ptr<ReportWriter> out;
  if (!Trap(kTrace, [&] { out = std::make_unique<ReportWriter>(FullPath + " Calls.txt", ReportWriter::Mode::Create); }))
    return false;
  WriteCallsReport(*this, *out);
  return Trap(kTrace, [&] { out->Commit(); });
}

ReportTally AnalyseErgebnisCalls() {
  ReportTally tally;
  Trap("modMain: AnalyseErgebnisCalls", [&] {
    if (!gProjekt) return;
    std::unordered_set<clsModul*> done;
    for (clsCollection<clsModul>* coll : {gProjekt->Modules(), gProjekt->Klassenmodule(), gProjekt->Formulare(),
                                          gProjekt->UserControls()})
      for (clsModul* m : coll->Values())
        if (m && done.insert(m).second) tally.Count(m->FullPath + " Calls.txt", m->AnalyseErgebnisCalls());
  });
  return tally;
}
