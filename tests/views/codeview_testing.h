#pragma once
// Helpers of the code view tests: settings whose nine colours are all
// different, a readable dump of a view's attributes for golden files, and
// the analysed fixture project.
//
// Dump: a header line, then one line per stretch of equal attributes that
// differ from the plain style, cut at line ends:
//
//   view Procedure modView.Compute start 812 end 1004 background FFFFFF
//   1:17-1:17 "a" CallLocal
//   5:5-5:10 "Helper" CallIn bold underline
//
// Line and column are 1-based in the view (what the user sees).
#include <cstdio>
#include <string>

#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "support/calldump.h"
#include "views/code/codeview.h"

namespace codeviewtest {

inline CodeViewSettings Settings(bool bold = false, bool italic = false) {
  CodeViewSettings s;
  CodeColours& c = s.Colours;
  c.Publics = 0x000011;
  c.Privates = 0x000022;
  c.CallLocal = 0x000033;
  c.CallIn = 0x000044;
  c.CallOut = 0x000055;
  c.CallMayBe = 0x000066;
  c.CondCompile = 0x000077;
  c.Comment = 0x000088;
  c.String = 0x000099;
  s.Font = CodeFontSetting{"Courier New", 10, bold, italic};
  return s;
}

inline std::string ColourName(std::uint32_t colour) {
  const CodeColours c = Settings().Colours;
  const struct {
    long value;
    const char* name;
  } names[] = {{c.Publics, "Publics"},     {c.Privates, "Privates"},   {c.CallLocal, "CallLocal"},
               {c.CallIn, "CallIn"},       {c.CallOut, "CallOut"},     {c.CallMayBe, "CallMayBe"},
               {c.CondCompile, "CondCompile"}, {c.Comment, "Comment"}, {c.String, "String"},
               {kUnusedColour, "Red"},     {0, "black"}};
  for (const auto& n : names)
    if (static_cast<std::uint32_t>(n.value) == colour) return n.name;
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06X", colour);
  return buf;
}

inline std::string Hex(long v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06lX", v);
  return buf;
}

inline std::string Dump(const CodeView& v, const CodeFontSetting& font = Settings().Font) {
  CharAttr plain;
  plain.Bold = font.Bold;
  plain.Italic = font.Italic;
  std::string out = std::string("view ") +
                    (v.What.Kind == ViewKind::Module ? "Module" : v.What.Kind == ViewKind::Procedure ? "Procedure" : "None") +
                    " " + (v.What.Prozedur ? v.What.Prozedur->CodePathOrg() : v.What.Modul ? v.What.Modul->myNameOrg() : "-") +
                    " start " + std::to_string(v.What.Start) + " end " + std::to_string(v.What.End) + " background " +
                    Hex(v.Background) + "\n";
  long line = 1, col = 1;
  const long n = static_cast<long>(v.Text.size());
  long i = 0;
  while (i < n) {
    const char ch = v.Text[static_cast<std::size_t>(i)];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\n') {
        ++line;
        col = 1;
      }
      ++i;
      continue;
    }
    const CharAttr a = v.Attrs[static_cast<std::size_t>(i)];
    long j = i;
    while (j < n && v.Text[static_cast<std::size_t>(j)] != '\r' && v.Text[static_cast<std::size_t>(j)] != '\n' &&
           v.Attrs[static_cast<std::size_t>(j)] == a)
      ++j;
    if (!(a == plain)) {
      out += std::to_string(line) + ":" + std::to_string(col) + "-" + std::to_string(line) + ":" +
             std::to_string(col + (j - i) - 1) + " \"" + v.Text.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(j - i)) +
             "\" " + ColourName(a.Color);
      if (a.Bold != plain.Bold) out += a.Bold ? " bold" : " notbold";
      if (a.Italic != plain.Italic) out += a.Italic ? " italic" : " notitalic";
      if (a.Underline) out += " underline";
      if (a.Strike) out += " strike";
      out += "\n";
    }
    col += j - i;
    i = j;
  }
  return out;
}

inline const std::string kDir = std::string(ZV_FIXTURES) + "/codeview/";

// The fixture project, loaded and analysed.
inline clsProjekt* LoadAnalysed() {
  clsProjekt* p = calldump::LoadProject(kDir + "CodeView.vbp");
  p->Remove_All_Calls();
  p->Who_Calls_Who();
  return p;
}

inline clsModul* Modul(clsProjekt* p, const std::string& name) {
  for (clsCollection<clsModul>* c : {p->Modules(), p->Formulare(), p->Klassenmodule()})
    if (clsModul* m = c->Find(name)) return m;
  return nullptr;
}

inline clsProzedur* Proc(clsModul* m, const std::string& codePath) {
  return m ? m->MyProcs()->Find(codePath) : nullptr;
}

}  // namespace codeviewtest
