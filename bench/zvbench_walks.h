// The walks that must stay linear in their input, on inputs made to strain
// them, at a size of one's choosing: settling deep #If nesting (three
// shapes), the dotted expression search deep in brackets and at the end of
// a long chain of calls, splitting a long statement, the pre-pass of a
// module of one very long line (every "#" or apostrophe on it a candidate
// of a scan), the #If lines of a module of as many #Const lines, and the
// call analysis of a statement of names joined without a blank (a#a#a#...,
// each name at the statement's head, looking ahead for an "=").
//
// The tests count the steps of each walk at two sizes (core/walk_steps.h)
// and show that the count grows with the size, no faster; `zvbench --walks`
// times the same walks at the same sizes and prints the times and their
// ratio (nothing is checked: a time depends on how busy the machine is).
//
// Header-only; used by bench/zvbench.cpp and the tests of the walks.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/clsModul.h"
#include "core/clsStatement.h"
#include "core/globals.h"
#include "core/text1252.h"
#include "model/clsProjekt.h"

namespace zvbench::walks {

// A standard module of the given text, read as far as the walks need: its
// lower-case text, comment and string flags.
inline std::unique_ptr<clsModul> ModuleFromText(const std::string& text) {
  auto m = std::make_unique<clsModul>();
  m->SetModulName("modTest");
  m->ModulTyp = "module";
  m->ModulTextOrg = text;
  m->ModulText = LCase(text);
  m->ModulTextLen = static_cast<long>(text.size());
  m->CharFlag.assign(text.size() + 1, CharFlags{});
  m->Comments_Initialisieren();
  m->Strings_Initialisieren();
  return m;
}

// ---------------------------------------------------------------- #If nesting

// A chain around deep nesting: outer runs up to the part that holds the
// nesting, inner is one level of it, repeated; then "y = 1", the levels'
// "#End If"s, the outer chain's "#End If" and "z = 2". The outer chain's
// first part is never compiled (Win16); the nested parts are compiled when
// innerCompiled.
struct NestingShape {
  const char* name;
  const char* outer;
  const char* inner;
  bool innerCompiled;
};

inline const std::array<NestingShape, 3>& NestingShapes() {
  // The first two reach the chain's own parts over everything nested in
  // them; in the third, one part switched off encloses all the others.
  static const std::array<NestingShape, 3> shapes{{
      {"#If in #Else", "#If Win16 Then\r\nw = 0\r\n#Else\r\n", "#If Win32 Then\r\n", true},
      {"#ElseIf in #Else", "#If Win16 Then\r\nw = 0\r\n#Else\r\n", "#If Win16 Then\r\n#ElseIf Win32 Then\r\n", true},
      {"#If in a dead #If", "#If Win16 Then\r\nw = 0\r\n", "#If Win32 Then\r\n", false},
  }};
  return shapes;
}

inline std::string NestedIfs(const NestingShape& shape, int nested) {
  std::string text = shape.outer;
  for (int i = 0; i < nested; ++i) text += shape.inner;
  text += "y = 1\r\n";
  for (int i = 0; i < nested; ++i) text += "#End If\r\n";
  text += "#End If\r\nz = 2\r\n";
  return text;
}

// ------------------------------------------------------ the expression search

// The word z after a call nested depth brackets deep
// (x = f(a, f(a, ... f(a, 1)...)).z), or at the end of a chain depth calls
// long (x = o.m(a, b).o.m(a, b)....z); every bracket holds a blank the
// search passes over. The expression searched for is the text from after
// "x = " to before the line end.
inline std::string BracketText(int depth, bool chain) {
  std::string text = "x = ";
  if (chain) {
    for (int i = 0; i < depth; ++i) text += "o.m(a, b).";
    text += "z\r\n";
  } else {
    for (int i = 0; i < depth; ++i) text += "f(a, ";
    text += "1";
    text += std::string(static_cast<std::size_t>(depth), ')');
    text += ".z\r\n";
  }
  return text;
}

// A statement prepared on the last z of m's text, ready for the search.
inline clsStatement StatementAtLastZ(clsModul& m) {
  clsStatement st;
  st.MyModule = &m;
  st.Initialisieren(static_cast<long>(m.ModulText.rfind('z')) + 1);
  return st;
}

// ------------------------------------------------------- the long statement

// One call statement of 3,000 * scale arguments "aN,", then an argument
// "obj." joined over 500 * scale runs of two blanks to "x,", then a literal
// of 6,250 * scale ":=" (each a candidate the ":=" search must pass over)
// and "b:=1". Its parts: "foo", the arguments, "obj. ... x,", the literal,
// "b:" and "1".
inline std::string LongStatement(int scale) {
  std::string text = "Foo";
  for (int i = 0; i < 3000 * scale; ++i) text += " a" + std::to_string(i % 10) + ",";
  text += " obj.";
  for (int i = 0; i < 500 * scale; ++i) text += "  ";
  text += "x, \"";
  for (int i = 0; i < 6250 * scale; ++i) text += ":=";
  text += "\", b:=1\r\n";
  return text;
}

// A statement split at the last "b" of m's text.
inline void SplitAtLastB(clsModul& m, clsStatement& st) {
  st.MyModule = &m;
  st.Initialisieren(static_cast<long>(m.ModulText.rfind('b')) + 1);
}

// ------------------------------------------------------- the long line

// One line of `count` copies of `unit` between a first line and a last
// one: a binary file, or one whose line ends were lost, is such a module.
inline std::string LongLine(std::string_view unit, int count) {
  std::string text = "Attribute VB_Name = \"modTest\"\r\n";
  text.reserve(text.size() + unit.size() * static_cast<std::size_t>(count) + 16);
  for (int i = 0; i < count; ++i) text += unit;
  text += "\r\nx = 1\r\n";
  return text;
}

// A standard module of the given text before its pre-pass: its texts only.
inline std::unique_ptr<clsModul> UnreadModule(const std::string& text) {
  auto m = std::make_unique<clsModul>();
  m->SetModulName("modTest");
  m->ModulTyp = "module";
  m->ModulTextOrg = text;
  m->ModulText = LCase(text);
  return m;
}

// --------------------------------------------------- #Const and #If lines

// count #Const lines "#Const Ck = k Mod 2", then count chains
// "#If Ck Then / xk = 1 / #End If": every #If reads a constant of its own.
inline std::string ConstsAndIfs(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "#Const C" + std::to_string(i) + " = " + std::to_string(i % 2) + "\r\n";
  for (int i = 0; i < count; ++i)
    text += "#If C" + std::to_string(i) + " Then\r\nx" + std::to_string(i) + " = 1\r\n#End If\r\n";
  return text;
}

// --------------------------------------------- names joined without a blank

// A statement of names that no blank parts: a#a#a#..., rs!a!a!a..., and
// the same after a type character, a closing bracket, a bracketed name,
// Call and Then. Every name stands at the statement's head, where the walk
// looks ahead for what tells how it is used.
struct JoinedShape {
  const char* name;
  const char* head;  // what the statement starts with
  const char* unit;  // repeated
};

inline const std::array<JoinedShape, 11>& JoinedShapes() {
  static const std::array<JoinedShape, 11> shapes{{
      {"a#", "", "a#"},
      {"rs!a", "rs", "!a"},
      {"a$", "", "a$"},
      {"a&", "", "a&"},
      {"a%", "", "a%"},
      {"a@", "", "a@"},
      {"a!", "", "a!"},
      {"a(1)", "", "a(1)"},
      {"[a]", "", "[a]"},
      {"Call a#", "Call ", "a#"},
      {"Then a#", "If x Then ", "a#"},
  }};
  return shapes;
}

// A standard module whose one procedure holds the statement of count units.
inline std::string JoinedNames(const JoinedShape& shape, int count) {
  std::string text = "Attribute VB_Name = \"modTest\"\r\nPublic Sub P()\r\n    ";
  text += shape.head;
  for (int i = 0; i < count; ++i) text += shape.unit;
  text += "\r\nEnd Sub\r\n";
  return text;
}

// Reads the module of the text into a project of its own as the loader
// does, parses its procedures, runs `analyse` on it (the call analysis)
// and closes the project; answers what analyse answers.
template <class F>
auto InProjectOfItsOwn(const std::string& text, F&& analyse) {
  clsProjekt* p = NewProject();
  clsModul* m = p->NewModul();
  m->ModulTyp = "module";
  m->SetModulName("modTest");
  m->FullPath = "/nonexistent/modTest.bas";
  m->ModulTextOrg = text;
  m->ModulText = LCase(text);
  m->Modul_Einlesen();
  m->Analyse_BereichProc();
  auto result = analyse(*m);
  CloseProject();
  return result;
}

// ------------------------------------------------------------------ timing

// One walk of the list: its name, its two sizes, and what makes the input
// of a size and gives back a run of the walk on it, which answers the
// milliseconds the walk took (what the run prepares is not timed).
struct Walk {
  std::string name;
  int small = 0, large = 0;
  std::function<std::function<double()>(int size)> prepare;
};

inline double MsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

inline std::vector<Walk> Walks() {
  using Clock = std::chrono::steady_clock;
  std::vector<Walk> list;
  for (const NestingShape& shape : NestingShapes())
    list.push_back({std::string("#If nesting, ") + shape.name, 2500, 20000, [&shape](int size) {
                      return std::function<double()>([text = NestedIfs(shape, size)] {
                        std::unique_ptr<clsModul> m = ModuleFromText(text);
                        const Clock::time_point t0 = Clock::now();
                        m->CondCompile_Initialisieren();
                        return MsSince(t0);
                      });
                    }});
  for (bool chain : {false, true})
    list.push_back({chain ? "expression search, chain of calls" : "expression search, nested brackets", 2000, 8000,
                    [chain](int size) {
                      std::shared_ptr<clsModul> m = ModuleFromText(BracketText(size, chain));
                      auto st = std::make_shared<clsStatement>(StatementAtLastZ(*m));
                      return std::function<double()>([m, st] {
                        const Clock::time_point t0 = Clock::now();
                        st->Get_Prop_With_Parents(st->PosInSplit());
                        return MsSince(t0);
                      });
                    }});
  // The whole pre-pass of a module of one long line (KB of "#" and of
  // apostrophes inside a literal).
  for (const char* unit : {"#", "'"})
    list.push_back({std::string("pre-pass, a line of ") + (unit[0] == '#' ? "#" : "' in a literal") + " (KB)", 100, 400,
                    [unit](int size) {
                      std::string line = LongLine(unit, size * 1024);
                      if (unit[0] == '\'') line.insert(line.find("\r\n") + 2, "s = \"");
                      return std::function<double()>([text = std::move(line)] {
                        std::unique_ptr<clsModul> m = UnreadModule(text);
                        const Clock::time_point t0 = Clock::now();
                        m->Modul_Aufbau_Lesen();
                        return MsSince(t0);
                      });
                    }});
  list.push_back({"#Const lines and as many #If lines", 5000, 20000, [](int size) {
                    return std::function<double()>([text = ConstsAndIfs(size)] {
                      std::unique_ptr<clsModul> m = ModuleFromText(text);
                      const Clock::time_point t0 = Clock::now();
                      m->CondCompile_Initialisieren();
                      return MsSince(t0);
                    });
                  }});
  list.push_back({"calls, names joined: a#a#... (thousands)", 20, 80, [](int size) {
                    return std::function<double()>([text = JoinedNames(JoinedShapes()[0], size * 1000)] {
                      return InProjectOfItsOwn(text, [](clsModul& m) {
                        const Clock::time_point t0 = Clock::now();
                        m.Analyse_Calls();
                        return MsSince(t0);
                      });
                    });
                  }});
  list.push_back({"splitting a long statement (scale)", 1, 4, [](int size) {
                    std::shared_ptr<clsModul> m = ModuleFromText(LongStatement(size));
                    return std::function<double()>([m] {
                      const Clock::time_point t0 = Clock::now();
                      clsStatement st;
                      SplitAtLastB(*m, st);
                      return MsSince(t0);
                    });
                  }});
  return list;
}

// Times every walk at its two sizes, the best of `runs` runs each, and
// prints one line per walk: the sizes, the times and their ratio. The
// #If walks read the built-in constants (win32 -1, win16 0).
inline void PrintWalkTimes(int runs = 3) {
  ResetCondConsts();
  std::printf("%-40s %7s %7s %10s %10s %6s\n", "walk", "small", "large", "small ms", "large ms", "ratio");
  for (const Walk& w : Walks()) {
    double best[2] = {1e300, 1e300};
    const int sizes[2] = {w.small, w.large};
    for (int k = 0; k < 2; ++k) {
      const std::function<double()> once = w.prepare(sizes[k]);
      for (int r = 0; r < runs; ++r) best[k] = std::min(best[k], once());
    }
    std::printf("%-40s %7d %7d %10.2f %10.2f %6.1f\n", w.name.c_str(), w.small, w.large, best[0], best[1],
                best[0] > 0 ? best[1] / best[0] : 0.0);
  }
}

}  // namespace zvbench::walks
