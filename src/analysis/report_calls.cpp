// The calls report: per module, a text file beside its source that lists
// the module's types (with their members), enumerations (with their
// members), variables and constants, controls and procedures, and under
// each of them every call record that reaches it: "Really" or "May be",
// where it stands, who makes it and the source line that holds it.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <unordered_set>

#include "model/clsProjekt.h"
#include "analysis/report_lines.h"
#include "analysis/reports.h"
#include "core/clsModul.h"
#include "core/errors.h"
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

using report_lines::BlankLines;
using report_lines::Line;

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

// The source line of a record, taken from the text of the module that holds
// the reference; "" when the record names no such module.
std::string SourceText(const clsModul* holder, long pos) {
  if (!holder) return {};
  return LogicalLineAt(holder->ModulTextOrg, pos);
}

// One call line: under a type or enumeration member (member = true) with
// two leading TABs, else with one. A record made inside a procedure gives
// the position relative to the procedure's declaration and the absolute
// one; a record from a declarations section has no procedure and is
// written with its module: under a member with the position + 1 and the
// position, else with the position alone.
std::string CallLine(const clsCall* r, bool member) {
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
  Trap(kTrace, [&] { source = SourceText(holder, r->CallPos()); });
  line += source;

  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n') {
      out += kLineBreakMark;
      ++i;
    } else {
      out += line[i];
    }
  }
  return out;
}

// The call lines of every record that reaches obj, in the order of its
// CalledByAll.
void CallLines(std::string& out, clsCodeObject* obj, bool member) {
  CallCollection* calls = obj->CalledByAll();
  if (!calls) return;
  for (const clsCall* r : calls->Values()) {
    if (!r) continue;
    Trap(kTrace, [&] { Line(out, CallLine(r, member)); });
  }
}

// A type or an enumeration: three blank lines and its header, then per
// member a blank line, the member line and the member's call lines.
void TypeBlock(std::string& out, clsTypeBase* t, const char* kindWord) {
  Trap(kTrace, [&] {
    std::string header = t->myNameOrg() + "\t" + AccessWord(t->Zugriff()) + kindWord;
    BlankLines(out, 3);
    Line(out, header);
  });
  for (clsVariable* v : t->MyVars()->Values()) {
    if (!v) continue;
    Trap(kTrace, [&] {
      std::string member = "  - " + v->myNameOrg();
      BlankLines(out, 1);
      Line(out, member);
    });
    CallLines(out, v, true);
  }
}

// An object with a header and call lines at one TAB.
void ObjectBlock(std::string& out, clsCodeObject* obj, const std::string& header) {
  BlankLines(out, 3);
  Line(out, header);
  CallLines(out, obj, false);
}

}  // namespace

std::string LogicalLineAt(const std::string& t, long pos) {
  if (pos < 1 || static_cast<std::size_t>(pos) > t.size())
    Raise(vberr::InvalidCall, "Invalid procedure call or argument: position " + std::to_string(pos) +
                                  " lies outside the text (" + std::to_string(t.size()) + " characters)");
  long cr = CrLfBefore(t, pos);
  while (cr > 0 && Continued(t, cr)) cr = CrLfBefore(t, cr - 1);
  const long start = cr == 0 ? 1 : cr + 2;
  cr = CrLfFrom(t, pos);
  while (cr > 0 && Continued(t, cr)) cr = CrLfFrom(t, cr + 1);
  const long end = cr == 0 ? static_cast<long>(t.size()) + 1 : cr;  // no line end: to the end of the text
  if (end <= start) return {};
  return t.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - start));
}

std::string CallsReportText(clsModul& m) {
  std::string out;
  Trap(kTrace, [&] { Line(out, m.myNameOrg()); });
  for (clsType* t : m.myTypes()->Values())
    if (t) TypeBlock(out, t, " Type");
  for (clsEnum* e : m.myEnums()->Values())
    if (e) TypeBlock(out, e, " Enum");
  // The implicit Me of a form, class or user control is not listed.
  for (clsVariable* v : m.MyVars()->Values()) {
    if (!v || v->MyName() == "me") continue;
    Trap(kTrace, [&] {
      ObjectBlock(out, v, v->myNameOrg() + "\t" + AccessWord(v->Zugriff()) + (v->IsConst() ? " Const" : " Variable"));
    });
  }
  for (clsControl* c : m.MyControls()->Values()) {
    if (!c || c->MyName() == "me") continue;
    Trap(kTrace, [&] { ObjectBlock(out, c, c->myNameOrg() + "\t" + c->DatenTyp()); });
  }
  for (clsProzedur* p : m.MyProcs()->Values()) {
    if (!p) continue;
    Trap(kTrace, [&] {
      ObjectBlock(out, p, p->myNameOrg() + "\t" + AccessWord(p->Zugriff()) + " " + KindWord(p->ProzedurTyp()));
    });
  }
  return out;
}

void clsModul::AnalyseErgebnisCalls() {
  const std::string text = CallsReportText(*this);
  // A file that cannot be created is reported once; nothing more is tried.
  Trap(kTrace, [&] {
    const std::string path = FullPath + " Calls.txt";
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) Raise(75, "Path/File access error: " + path + " (" + std::strerror(errno) + ")");
    f.write(text.data(), static_cast<std::streamsize>(text.size()));
    f.close();
    if (!f) Raise(75, "Path/File access error: " + path);
  });
}

void AnalyseErgebnisCalls() {
  Trap("modMain: AnalyseErgebnisCalls", [] {
    if (!gProjekt) return;
    std::unordered_set<clsModul*> done;
    for (clsCollection<clsModul>* coll : {gProjekt->Modules(), gProjekt->Klassenmodule(), gProjekt->Formulare(),
                                          gProjekt->UserControls()})
      for (clsModul* m : coll->Values())
        if (m && done.insert(m).second) m->AnalyseErgebnisCalls();
  });
}
