#pragma once
// A dump of every call record of a project, one line per record, for golden
// files and for comparing two analyses:
//
//   <kind> <caller> <line>:<column> <word> -> <target>
//
// kind is Really, MayBe or Use; caller is the calling procedure's code path
// as written, or [module] for a declarations section; line and column are
// 1-based in the caller's module, word is the name written there; target is
// the target's code path as written. Lines are sorted by caller module,
// position, kind and target, so the dump is a multiset of records without
// their running numbers.
#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "model/clsProjekt.h"
#include "model/clsTypeLib.h"
#include "core/clsModul.h"
#include "core/text1252.h"
#include "model/clsCall.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"

namespace calldump {

// Every record that some collection of the project holds, each once.
inline std::vector<clsCall*> AllRecords(clsProjekt& p) {
  std::set<clsCall*> seen;
  std::vector<clsCall*> out;
  auto take = [&](CallCollection* c) {
    if (!c) return;
    for (clsCall* r : c->Values())
      if (r && seen.insert(r).second) out.push_back(r);
  };
  auto vars = [&](clsCollection<clsVariable>* vs) {
    if (vs)
      for (clsVariable* v : vs->Values())
        if (v) take(v->CalledByAll());
  };
  auto module = [&](clsModul* m) {
    if (!m) return;
    take(m->CalledByAll());
    take(m->UsedByAll());
    take(m->UsesAll());
    take(m->CallsInDeclarations());
    vars(m->MyVars());
    for (clsProzedur* pr : m->MyProcs()->Values()) {
      take(pr->CalledByAll());
      take(pr->CallsAll());
      take(pr->UsesAll());
      vars(pr->MyVars());
    }
    for (clsControl* c : m->MyControls()->Values()) take(c->CalledByAll());
    for (clsType* t : m->myTypes()->Values()) {
      take(t->UsedByAll());
      take(t->UsesAll());
      vars(t->MyVars());
    }
    for (clsEnum* e : m->myEnums()->Values()) {
      take(e->UsedByAll());
      vars(e->MyVars());
    }
  };
  for (clsCollection<clsModul>* c : {p.Modules(), p.Formulare(), p.Klassenmodule(), p.UserControls()})
    for (clsModul* m : c->Values()) module(m);
  for (clsCollection<clsCodeObject>* c : {p.myProjectObjects(), p.myProjectReferences()})
    for (clsCodeObject* o : c->Values())
      if (o) take(o->UsedByAll());
  vars(p.FormVars());
  return out;
}

inline const char* KindName(long t) {
  return t == calltype::Really ? "Really" : t == calltype::MayBe ? "MayBe" : t == calltype::Use ? "Use" : "?";
}

// Line and column (1-based) of a position in a text with CR LF line ends.
inline std::pair<long, long> LineCol(const std::string& text, long pos) {
  long line = 1, col = 1;
  for (long i = 1; i < pos && static_cast<std::size_t>(i) <= text.size(); ++i) {
    if (text[static_cast<std::size_t>(i - 1)] == '\n') {
      ++line;
      col = 1;
    } else if (text[static_cast<std::size_t>(i - 1)] != '\r') {
      ++col;
    }
  }
  return {line, col};
}

// The name written at pos: letters, digits and "_" (after the "[" of a
// bracketed name).
inline std::string WordAt(const std::string& text, long pos) {
  std::string w;
  std::size_t from = static_cast<std::size_t>(pos > 0 ? pos - 1 : 0);
  if (from < text.size() && text[from] == '[') ++from;
  for (std::size_t i = from; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!(std::isalnum(c) || c == '_' || c >= 0x80)) break;
    w += static_cast<char>(c);
  }
  return w;
}

struct Entry {
  std::string module;  // the caller's module (lower case), "" when none
  long pos = 0;
  std::string line;
};

inline Entry Describe(const clsCall* r) {
  Entry e;
  std::string caller = "-";
  clsModul* m = CallerModule(r);
  if (r->CallProcedure()) caller = r->CallProcedure()->CodePathOrg();
  else if (r->CallModule()) caller = "[" + r->CallModule()->myNameOrg() + "]";
  std::string where = "?";
  if (m) {
    e.module = m->MyName();
    auto [line, col] = LineCol(m->ModulTextOrg, r->CallPos());
    where = std::to_string(line) + ":" + std::to_string(col) + " " + WordAt(m->ModulTextOrg, r->CallPos());
  }
  e.pos = r->CallPos();
  e.line = std::string(KindName(r->CallType())) + " " + caller + " " + where + " -> " +
           (r->Parent() ? r->Parent()->CodePathOrg() : std::string("(none)"));
  return e;
}

// The sorted lines of the project's records.
inline std::vector<std::string> Lines(clsProjekt& p) {
  std::vector<Entry> entries;
  for (clsCall* r : AllRecords(p)) entries.push_back(Describe(r));
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.module, a.pos, a.line) < std::tie(b.module, b.pos, b.line);
  });
  std::vector<std::string> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) out.push_back(e.line);
  return out;
}

inline std::string Dump(clsProjekt& p) {
  std::string s;
  for (const std::string& l : Lines(p)) s += l + "\n";
  return s;
}

// Records that do not stand at both of their ends under their key.
inline std::vector<std::string> HalfLinked(clsProjekt& p) {
  std::vector<std::string> bad;
  for (clsCall* r : AllRecords(p)) {
    const bool use = r->CallType() == calltype::Use;
    CallCollection* in = r->Parent() ? (use ? r->Parent()->UsedByAll() : r->Parent()->CalledByAll()) : nullptr;
    CallCollection* outColl = nullptr;
    if (r->CallProcedure()) outColl = use ? r->CallProcedure()->UsesAll() : r->CallProcedure()->CallsAll();
    else if (r->CallModule()) outColl = use ? r->CallModule()->UsesAll() : r->CallModule()->CallsInDeclarations();
    const bool inOk = in && in->Find(r->Key()) == r;
    const bool outOk = !outColl ? (!r->CallProcedure() && !r->CallModule()) : outColl->Find(r->Key()) == r;
    if (!inOk || !outOk) bad.push_back(Describe(r).line);
  }
  return bad;
}

}  // namespace calldump

#include <fstream>
#include <sstream>

#include "core/globals.h"
#include "support/files.h"

namespace calldump {

// Opens the project file as the open command does and loads it; class
// module files (which the project loader leaves out) are read, prepared
// and parsed after it, in the order given.
inline clsProjekt* LoadProject(const std::string& vbp, const std::vector<std::string>& classFiles = {}) {
  ResetCondConsts();
  clsProjekt* p = NewProject();
  p->FullPath = vbp;
  p->Projekt_Laden();
  const std::string folder = vbp.substr(0, vbp.find_last_of('/') + 1);
  for (const std::string& f : classFiles) {
    clsModul* m = p->NewModul();
    m->ModulTyp = "class";
    m->FullPath = folder + f;
    m->Read_MyCodeName();
    m->Modul_Einlesen();
    m->Analyse_BereichProc();
  }
  return p;
}

// Compares text with the golden file; with ZV_UPDATE_GOLDEN set in the
// environment the file is written instead (review the difference by hand).
inline bool MatchesGolden(const std::string& text, const std::string& path) {
  if (std::getenv("ZV_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << text;
    return true;
  }
  return ReadBytes(path) == text;
}

}  // namespace calldump

namespace calldump {

// A module made from text (lines ended by "\n", made CR LF here), read and
// prepared as the loader does and filed in the project under its kind
// ("module", "form", "class"). Call Structure afterwards.
inline clsModul* AddModule(clsProjekt* p, const std::string& name, const std::string& kind, const std::string& text) {
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += "\r\n";
    else crlf += c;
  }
  if (crlf.size() < 2 || crlf.compare(crlf.size() - 2, 2, "\r\n") != 0) crlf += "\r\n";
  clsModul* m = p->NewModul();
  m->ModulTyp = kind;
  m->SetModulName(name);
  m->FullPath = "/nonexistent/" + name;
  m->ModulTextOrg = crlf;
  m->ModulText = LCase(crlf);
  m->Modul_Einlesen();
  return m;
}

// The structure pass over every module made so far.
inline void Structure(clsProjekt* p) {
  for (clsCollection<clsModul>* c : {p->Modules(), p->Formulare(), p->Klassenmodule()})
    for (clsModul* m : c->Values()) m->Analyse_BereichProc();
}

// The records that proc makes, as "word:kind:target" in text order.
inline std::vector<std::string> CallsOf(clsProzedur* proc) {
  std::vector<clsCall*> rs = proc->CallsAll()->Values();
  for (clsCall* r : proc->UsesAll()->Values()) rs.push_back(r);
  std::stable_sort(rs.begin(), rs.end(), [](const clsCall* a, const clsCall* b) { return a->CallPos() < b->CallPos(); });
  std::vector<std::string> out;
  for (clsCall* r : rs)
    out.push_back(WordAt(proc->Modul()->ModulTextOrg, r->CallPos()) + ":" + KindName(r->CallType()) + ":" +
                  (r->Parent() ? r->Parent()->CodePathOrg() : std::string("(none)")));
  return out;
}

}  // namespace calldump
