#pragma once
// Readable dumps of what the lexical pre-pass made of a module, for golden
// files: the lines that are not compiled, the tokens by statement, the
// section starts.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/clsModul.h"
#include "support/files.h"

namespace lexdump {

// Control characters written visibly: \r \n \t.
inline std::string Visible(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '\r') r += "\\r";
    else if (c == '\n') r += "\\n";
    else if (c == '\t') r += "\\t";
    else r += c;
  }
  return r;
}

// One row per physical line of ModulTextOrg, the line's characters and its
// CR judged by NotCompile:
//   "X |" every character is not compiled,
//   "x |" not compiled from the first non-blank on, the indentation is,
//   ". |" everything is compiled,
//   "~ |" anything else, followed by a row " |" of x (not compiled) and .
// The last row tells whether position 0 is not compiled.
inline std::string NotCompiledLines(const clsModul& m) {
  std::string out;
  const std::string& t = m.ModulTextOrg;
  auto nc = [&](std::size_t pos1) {
    return pos1 < m.CharFlag.size() && m.CharFlag[pos1].NotCompile;
  };
  std::size_t b = 0;
  while (b < t.size()) {
    std::size_t e = t.find("\r\n", b);
    std::size_t end = e == std::string::npos ? t.size() : e + 1;  // CR included
    std::string line = t.substr(b, (e == std::string::npos ? t.size() : e) - b);
    std::string mask;
    for (std::size_t i = b; i < end; ++i) mask += nc(i + 1) ? 'x' : '.';
    std::size_t firstCode = line.find_first_not_of(' ');
    char mark;
    if (mask.find('.') == std::string::npos) {
      mark = 'X';
    } else if (mask.find('x') == std::string::npos) {
      mark = '.';
    } else if (firstCode != std::string::npos && firstCode > 0 &&
               mask.find('x') == firstCode && mask.find('.', firstCode) == std::string::npos) {
      mark = 'x';
    } else {
      mark = '~';
    }
    out += mark;
    out += " |";
    out += Visible(line);
    out += "\n";
    if (mark == '~') out += "  |" + mask + "\n";
    if (e == std::string::npos) break;
    b = e + 2;
  }
  out += std::string("position 0: ") + (nc(0) ? "not compiled" : "compiled") + "\n";
  return out;
}

inline std::string TokenText(const clsModul& m, long t) {
  const TokenRecord& r = m.Tokens[static_cast<std::size_t>(t)];
  if (r.Start < 1 || r.Length < 0) return "<" + std::to_string(r.Start) + "," + std::to_string(r.Length) + ">";
  return m.ModulText.substr(static_cast<std::size_t>(r.Start - 1), static_cast<std::size_t>(r.Length));
}

// One row per statement: its number and its tokens in brackets.
inline std::string Tokens(const clsModul& m) {
  std::string out;
  long stmt = -1;
  for (long t = 1; t < static_cast<long>(m.Tokens.size()); ++t) {
    const TokenRecord& r = m.Tokens[static_cast<std::size_t>(t)];
    if (r.StatementNr != stmt) {
      if (stmt != -1) out += "\n";
      stmt = r.StatementNr;
      out += std::to_string(stmt) + ":";
    }
    out += " [" + Visible(TokenText(m, t)) + "]";
  }
  if (stmt != -1) out += "\n";
  return out;
}

// Line and column (1-based) of a position of the text.
inline std::string LineCol(const clsModul& m, long pos) {
  long line = 1, col = 1;
  for (long i = 1; i < pos && i <= static_cast<long>(m.ModulText.size()); ++i) {
    if (m.ModulText[static_cast<std::size_t>(i - 1)] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", col " + std::to_string(col);
}

inline std::string SectionRow(const clsModul& m, const char* name, long tok, long pos) {
  std::string word = tok >= 1 && tok < static_cast<long>(m.Tokens.size()) ? TokenText(m, tok) : "";
  return std::string(name) + ": token " + std::to_string(tok) + " [" + Visible(word) + "] at " +
         std::to_string(pos) + " (" + LineCol(m, pos) + ")\n";
}

// The token count, the text length and both section starts.
inline std::string Sections(const clsModul& m) {
  std::string out = "tokens: " + std::to_string(m.Tokens.size() - 1) +
                    ", length: " + std::to_string(m.ModulText.size()) + "\n";
  out += SectionRow(m, "declarations", m.TokNrBeginnVarBereich, m.BeginnVarBereich);
  out += SectionRow(m, "procedures", m.TokNrBeginnProcBereich, m.BeginnProcBereich);
  return out;
}

// The module kind a file name stands for.
inline std::string KindOfFile(const std::string& path) {
  auto dot = path.rfind('.');
  std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
  if (ext == "frm") return "form";
  if (ext == "cls") return "class";
  if (ext == "ctl") return "usercontrol";
  return "module";
}

// A module read from a fixture file the way the project loader reads it.
inline std::unique_ptr<clsModul> ReadModule(const std::string& path) {
  auto m = std::make_unique<clsModul>();
  m->FullPath = path;
  m->ModulTyp = KindOfFile(path);
  m->Read_MyCodeName();
  return m;
}

}  // namespace lexdump
