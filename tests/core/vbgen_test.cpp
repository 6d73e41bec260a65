// Tests of the synthetic project generator used by the benchmarks.
#include "../../bench/vbgen.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using vbgen::File;
using vbgen::Options;
using vbgen::Result;

Result Gen(int modules, long long lines, std::uint64_t seed) {
  Options o;
  o.modules = modules;
  o.lines = lines;
  o.seed = seed;
  return vbgen::Generate(o);
}

// One mid-sized project shared by the structural tests.
const Result& Sample() {
  // A function-local static, so this project is generated once, on first use, and shared by every
  // test that calls Sample.
  static const Result r = Gen(120, 0, 11);
  return r;
}

// A larger one, sized by lines, for the checks whose faults are rare.
const Result& Large() {
  // A module count of 0 lets the target of 150000 lines decide how many modules are made. Like
  // Sample, it is built only once.
  static const Result r = Gen(0, 150000, 2);
  return r;
}

// Builds Options from the three knobs and generates. Tests pass 0 for modules or lines to leave
// that dimension to the generator, and the same seed must give the same bytes.
std::vector<std::string> PhysicalLines(const std::string& text) {
  std::vector<std::string> out;
  // Splits only on CRLF, so a lone LF stays inside a line. A final CRLF yields no empty last
  // element, because the loop ends when p reaches the size. Empty text gives an empty vector.
  std::size_t p = 0;
  while (p < text.size()) {
    const std::size_t q = text.find("\r\n", p);
    // No CRLF remains, so the rest is the last line.
    if (q == std::string::npos) {
      out.push_back(text.substr(p));
      break;
    }
    out.push_back(text.substr(p, q - p));
    // Skip both bytes of the separator.
    p = q + 2;
  }
  return out;
}

// rfind anchored at position 0 tests only that position; it never scans the whole string.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Trim(const std::string& s) {
  // Only spaces are trimmed. A line of nothing but spaces becomes empty.
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  // find_last_not_of cannot be npos here, since a already found a non-space.
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Code of one logical line: comment cut off, string contents emptied.
std::string CodeOf(const std::string& line) {
  std::string out;
  bool inString = false;
  for (char c : line) {
    // Quotes toggle and are kept, but the text between them is dropped. So MsgBox "it's" becomes
    // MsgBox "" and the apostrophe inside the literal does not start a comment. A doubled quote
    // toggles twice and leaves the state unchanged.
    if (c == '"') {
      inString = !inString;
      out += c;
    } else if (inString) {
      continue;
    } else if (c == '\'') {
      // An apostrophe outside a string starts a comment, so the rest of the line is cut off.
      break;
    } else {
      out += c;
    }
  }
  out = Trim(out);
  // A Rem statement counts as a comment. Returning empty makes CodeLines drop the line.
  if (out == "Rem" || StartsWith(out, "Rem ")) return "";
  return out;
}

struct Logical {
  int line;  // 1-based number of the first physical line
  std::string code;
};

// The code lines below the header (after the last Attribute line of the header),
// with continuations joined.
std::vector<Logical> CodeLines(const std::string& text, int* headerEnd = nullptr) {
  const std::vector<std::string> phys = PhysicalLines(text);
  std::size_t start = 0;
  // start ends one past the last line of the first run of Attribute VB_ lines; the first other
  // line after that run stops the scan. A form or class header comes before its attributes, so it
  // is skipped too. With no such line, start stays 0 and the whole text counts as code.
  for (std::size_t i = 0; i < phys.size(); ++i)
    if (StartsWith(phys[i], "Attribute VB_")) start = i + 1;
    else if (start) break;
  // Receives the 0-based index of the first code line, which equals the number of lines before it.
  if (headerEnd) *headerEnd = static_cast<int>(start);
  std::vector<Logical> out;
  for (std::size_t i = start; i < phys.size(); ++i) {
    // The number is taken before the join loop advances i, so a continued statement reports its
    // first physical line.
    Logical l{static_cast<int>(i) + 1, ""};
    std::string joined = phys[i];
    while (EndsWith(joined, " _") && i + 1 < phys.size()) joined = joined.substr(0, joined.size() - 1) + Trim(phys[++i]);
    l.code = CodeOf(joined);
    // Blank and comment-only lines are never returned.
    if (!l.code.empty()) out.push_back(l);
  }
  return out;
}

// Checks that every block of the module's code is closed, in order, by its own end.
std::string CheckBlocks(const File& f) {
  // Each entry holds the kind of open block and the line it opened on. The first mismatch returns
  // a message; an empty string means the module passed.
  std::vector<std::pair<std::string, int>> stack;
  // Group 4 holds Sub, Function or Property Get/Let/Set. Property kinds are folded to "Property"
  // below, so that "End Property".substr(4) matches.
  std::regex procHead(R"(^((Public|Private|Friend) )?(Static )?(Sub|Function|Property (Get|Let|Set)) \w+\(.*)");
  std::regex typeHead(R"(^((Public|Private) )?(Type|Enum) \w+$)");
  // Messages take the form "path:line: what: code".
  auto fail = [&](const Logical& l, const std::string& what) { return f.path + ":" + std::to_string(l.line) + ": " + what + ": " + l.code; };
  // Returns empty on an empty stack, so any close without an open fails its comparison.
  auto top = [&]() { return stack.empty() ? std::string() : stack.back().first; };
  int procs = 0;
  for (const Logical& l : CodeLines(f.text)) {
    const std::string& c = l.code;
    std::smatch m;
    // Preprocessor blocks share the stack with code blocks. A procedure head must find the stack
    // empty, so a procedure inside #If is rejected.
    if (StartsWith(c, "#If ")) stack.push_back({"#If", l.line});
    else if (StartsWith(c, "#ElseIf ") || c == "#Else") {
      if (top() != "#If") return fail(l, "#Else outside #If");
    } else if (c == "#End If") {
      if (top() != "#If") return fail(l, "#End If without #If");
      stack.pop_back();
    } else if (StartsWith(c, "#Const ")) {
      if (!stack.empty()) return fail(l, "#Const inside a block");
    } else if (std::regex_match(c, m, procHead)) {
      if (!stack.empty()) return fail(l, "procedure inside " + top());
      stack.push_back({m[4].str().substr(0, 3) == "Pro" ? "Property" : m[4].str(), l.line});
      ++procs;
    } else if (c == "End Sub" || c == "End Function" || c == "End Property") {
      // substr(4) strips "End ", leaving the kind to compare with the top entry.
      if (top() != c.substr(4)) return fail(l, "unexpected end of procedure, open: " + top());
      stack.pop_back();
    } else if (std::regex_match(c, m, typeHead)) {
      if (!stack.empty()) return fail(l, "Type or Enum inside a block");
      stack.push_back({m[3].str(), l.line});
    } else if (c == "End Type" || c == "End Enum") {
      if (top() != c.substr(4)) return fail(l, "unexpected " + c);
      stack.pop_back();
    } else if (StartsWith(c, "If ") && EndsWith(c, " Then")) {
      stack.push_back({"If", l.line});
    } else if (StartsWith(c, "ElseIf ") || c == "Else") {
      if (top() != "If") return fail(l, "Else outside If");
    } else if (c == "End If") {
      if (top() != "If") return fail(l, "End If without If");
      stack.pop_back();
    } else if (StartsWith(c, "Select Case ")) {
      stack.push_back({"Select", l.line});
    } else if (StartsWith(c, "Case ")) {
      if (top() != "Select") return fail(l, "Case outside Select");
    } else if (c == "End Select") {
      if (top() != "Select") return fail(l, "End Select without Select");
      stack.pop_back();
    } else if (StartsWith(c, "For ")) {
      stack.push_back({"For", l.line});
    } else if (c == "Next" || StartsWith(c, "Next ")) {
      if (top() != "For") return fail(l, "Next without For");
      stack.pop_back();
    } else if (c == "Do" || StartsWith(c, "Do While ") || StartsWith(c, "Do Until ")) {
      stack.push_back({"Do", l.line});
    } else if (c == "Loop" || StartsWith(c, "Loop ")) {
      if (top() != "Do") return fail(l, "Loop without Do");
      stack.pop_back();
    } else if (StartsWith(c, "While ")) {
      stack.push_back({"While", l.line});
    } else if (c == "Wend") {
      if (top() != "While") return fail(l, "Wend without While");
      stack.pop_back();
    } else if (StartsWith(c, "With ")) {
      stack.push_back({"With", l.line});
    } else if (c == "End With") {
      if (top() != "With") return fail(l, "End With without With");
      stack.pop_back();
    } else if (StartsWith(c, "Exit Sub") || StartsWith(c, "Exit Function") || StartsWith(c, "Exit Property")) {
      // Exit may sit inside If, For or other blocks, so the whole stack is searched for an
      // enclosing procedure, not just the top.
      bool inProc = false;
      for (const auto& s : stack) inProc = inProc || s.first == "Sub" || s.first == "Function" || s.first == "Property";
      if (!inProc) return fail(l, "Exit outside a procedure");
    }
  }
  // Reports the innermost unclosed block together with its opening line.
  if (!stack.empty()) return f.path + ": " + stack.back().first + " opened in line " + std::to_string(stack.back().second) + " is not closed";
  // A module without any procedure fails even when its blocks balance.
  if (procs == 0) return f.path + ": no procedure";
  return "";
}

// Begin/End and BeginProperty/EndProperty of a form header nest properly.
std::string CheckFormHeader(const File& f) {
  // depth counts Begin/End and props counts BeginProperty/EndProperty; both are checked after
  // every line, so a close before its open fails at once. blocks counts every Begin.
  int depth = 0, props = 0, blocks = 0;
  for (const std::string& raw : PhysicalLines(f.text)) {
    const std::string l = Trim(raw);
    // The header ends at the first attribute line; the code below it is CheckBlocks' job.
    if (StartsWith(l, "Attribute VB_")) break;
    // "BeginProperty " never starts with "Begin " and "End" is compared whole, so the two counters
    // never take each other's lines.
    if (StartsWith(l, "BeginProperty ")) ++props;
    else if (l == "EndProperty") --props;
    else if (StartsWith(l, "Begin ")) ++depth, ++blocks;
    else if (l == "End") --depth;
    if (depth < 0 || props < 0) return f.path + ": unbalanced header at " + l;
  }
  if (depth != 0 || props != 0) return f.path + ": header not closed";
  // The form's own Begin block plus at least one control make two.
  if (blocks < 2) return f.path + ": form without controls";
  return "";
}

std::string ModuleName(const File& f) {
  const std::size_t p = f.text.find("Attribute VB_Name = \"");
  if (p == std::string::npos) return "";
  // 21 is the length of the searched prefix, up to and including the opening quote.
  const std::size_t a = p + 21;
  return f.text.substr(a, f.text.find('"', a) - a);
}

// With no dot, rfind gives npos and npos + 1 wraps to 0, so the whole path is returned.
std::string Ext(const File& f) { return f.path.substr(f.path.rfind('.') + 1); }

long long CountLines(const Result& r) {
  long long n = 0;
  // Starts at 1 to skip files[0], the project file, matching what moduleLines counts. Each LF ends
  // one line.
  for (std::size_t i = 1; i < r.files.size(); ++i)
    for (char c : r.files[i].text) n += c == '\n';
  return n;
}

TEST(VbGen, SameSeedGivesTheSameBytes) {
  const Result a = Gen(40, 0, 7), b = Gen(40, 0, 7), c = Gen(40, 0, 8);
  ASSERT_EQ(a.files.size(), b.files.size());
  for (std::size_t i = 0; i < a.files.size(); ++i) {
    EXPECT_EQ(a.files[i].path, b.files[i].path);
    // Compared with == inside EXPECT_TRUE, so a failure prints the path rather than two whole file
    // texts.
    EXPECT_TRUE(a.files[i].text == b.files[i].text) << a.files[i].path;
  }
  bool differs = false;
  // Seeds 7 and 8 need only differ in some module text; the project file is not compared.
  for (std::size_t i = 1; i < a.files.size() && i < c.files.size(); ++i) differs = differs || a.files[i].text != c.files[i].text;
  EXPECT_TRUE(differs);

  const Result d = Gen(0, 30000, 5), e = Gen(0, 30000, 5);
  ASSERT_EQ(d.files.size(), e.files.size());
  for (std::size_t i = 0; i < d.files.size(); ++i) EXPECT_TRUE(d.files[i].text == e.files[i].text) << d.files[i].path;
}

TEST(VbGen, ModuleCountAndMix) {
  struct Case {
    int modules, forms, standard, classes;
  };
  // Each case gives the module count, then the expected forms, standard modules and classes; 50
  // modules split 10, 30 and 10.
  for (const Case& c : {Case{1, 0, 1, 0}, Case{2, 1, 1, 0}, Case{3, 1, 1, 1}, Case{50, 10, 30, 10}}) {
    const Result r = Gen(c.modules, 0, 3);
    // One extra file for the project file. It also counts toward bytes below, but not toward
    // moduleLines.
    EXPECT_EQ(r.files.size(), static_cast<std::size_t>(c.modules) + 1) << c.modules;
    EXPECT_EQ(r.forms, c.forms) << c.modules;
    EXPECT_EQ(r.modules, c.standard) << c.modules;
    EXPECT_EQ(r.classes, c.classes) << c.modules;
    EXPECT_EQ(r.moduleLines, CountLines(r));
    long long bytes = 0;
    for (const auto& f : r.files) bytes += static_cast<long long>(f.text.size());
    EXPECT_EQ(r.bytes, bytes);
  }
}

TEST(VbGen, LineCountMeetsTheTarget) {
  for (long long target : {300LL, 2000LL, 25000LL}) {
    const Result r = Gen(0, target, 9);
    EXPECT_EQ(r.moduleLines, CountLines(r));
    // The tolerance is 1% of the target, so 300 lines may come out between 297 and 303.
    EXPECT_NEAR(static_cast<double>(r.moduleLines), static_cast<double>(target), target * 0.01) << target;
  }
  // Both given: the module count holds and the lines are shared among them.
  const Result r = Gen(40, 30000, 2);
  // 40 modules plus the project file.
  EXPECT_EQ(r.files.size(), 41u);
  // 300 is 1% of 30000.
  EXPECT_NEAR(static_cast<double>(r.moduleLines), 30000.0, 300.0);
  // About 800 lines a module when only the line count is given: 400000 lines make 500 modules.
  EXPECT_EQ(Gen(0, 40000, 1).files.size(), 51u);
}

TEST(VbGen, ProjectFileListsEveryModule) {
  const Result& r = Sample();
  const std::string& vbp = r.files[0].text;
  EXPECT_TRUE(StartsWith(vbp, "Type=Exe\r\n"));
  EXPECT_NE(vbp.find("\r\nName=\"" + r.projectName + "\"\r\n"), std::string::npos);
  EXPECT_NE(vbp.find("\r\nCondComp=\"DEBUGMODE = 1 : LEVEL = 2\"\r\n"), std::string::npos);
  EXPECT_NE(vbp.find("\r\nReference=*\\G{"), std::string::npos);
  EXPECT_NE(vbp.find("\r\nObject={831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0; MSCOMCTL.OCX\r\n"), std::string::npos);
  EXPECT_NE(vbp.find("\r\nStartup=\"Sub Main\"\r\n"), std::string::npos);
  std::set<std::string> names;
  for (std::size_t i = 1; i < r.files.size(); ++i) {
    const File& f = r.files[i];
    const std::string name = ModuleName(f);
    ASSERT_FALSE(name.empty()) << f.path;
    std::string win = f.path;
    // Project entries use backslashes, while File paths use slashes.
    for (char& ch : win)
      if (ch == '/') ch = '\\';
    std::string entry;
    // Forms are listed by path alone; standard and class modules are listed as "Name; path".
    if (Ext(f) == "frm") entry = "Form=" + win;
    else if (Ext(f) == "bas") entry = "Module=" + name + "; " + win;
    else entry = "Class=" + name + "; " + win;
    EXPECT_NE(vbp.find("\r\n" + entry + "\r\n"), std::string::npos) << entry;
    EXPECT_TRUE(EndsWith(f.path, "/" + name + "." + Ext(f))) << f.path;
    std::string lower = name;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Uniqueness ignores ASCII case; insert returns false on a repeat.
    EXPECT_TRUE(names.insert(lower).second) << "duplicate module name " << name;
  }
  // The project's Startup entry is Sub Main, and a module named modMain, in any case, must exist.
  EXPECT_TRUE(names.count("modmain"));
}

TEST(VbGen, TextIsWindows1252WithCrLf) {
  const Result& r = Sample();
  int high = 0;
  for (const File& f : r.files) {
    const std::string& t = f.text;
    ASSERT_TRUE(EndsWith(t, "\r\n")) << f.path;
    for (std::size_t i = 0; i < t.size(); ++i) {
      // Unsigned, so bytes above 0x7F compare as 128 to 255.
      const auto c = static_cast<unsigned char>(t[i]);
      if (c == '\n') {
        ASSERT_TRUE(i > 0 && t[i - 1] == '\r') << f.path << " lone LF at " << i;
      }
      if (c == '\r') {
        ASSERT_TRUE(i + 1 < t.size() && t[i + 1] == '\n') << f.path << " lone CR at " << i;
      }
      // no UTF-8 sequences: our texts have no capital letters with accents
      if ((c == 0xC2 || c == 0xC3 || c == 0xE2) && i + 1 < t.size() && (static_cast<unsigned char>(t[i + 1]) & 0xC0) == 0x80)
        FAIL() << f.path << " looks like UTF-8 at " << i;
      // Requiring more than 100 high bytes across the sample shows that single-byte accented text
      // is present and not stripped.
      if (c >= 0x80) ++high;
      ASSERT_NE(c, '\t') << f.path;
    }
  }
  EXPECT_GT(high, 100);
  EXPECT_NE(r.files[0].text.find("M\xFCller"), std::string::npos);
}

TEST(VbGen, EveryBlockIsClosed) {
  // Both projects are checked; Large supplies enough code to reach constructs that are rarely
  // generated.
  for (const Result* r : {&Sample(), &Large()}) {
    for (std::size_t i = 1; i < r->files.size(); ++i) {
      const File& f = r->files[i];
      EXPECT_EQ(CheckBlocks(f), "");
      if (Ext(f) == "frm") {
        // Forms, classes and standard modules must each begin with the header their extension
        // calls for.
        EXPECT_TRUE(StartsWith(f.text, "VERSION 5.00\r\n")) << f.path;
        EXPECT_EQ(CheckFormHeader(f), "");
      } else if (Ext(f) == "cls") {
        EXPECT_TRUE(StartsWith(f.text, "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\n")) << f.path;
      } else {
        EXPECT_TRUE(StartsWith(f.text, "Attribute VB_Name = \"")) << f.path;
      }
    }
  }
}

TEST(VbGen, CoversTheLanguage) {
  std::string all;
  // Module texts only; starting at 1 leaves out the project file.
  for (std::size_t i = 1; i < Sample().files.size(); ++i) all += Sample().files[i].text;
  const char* needles[] = {
      "Private Declare Function ", "Public Declare Function ", "Declare Sub ", " Lib \"kernel32\" Alias \"",
      "#If Win32 Then\r\n", "Public Type ", "Private Type ", "End Type\r\n", "Public Enum ", "Private Enum ",
      "End Enum\r\n", "Public Event ", "RaiseEvent ", "Private WithEvents ", "Optional ByVal ", "ParamArray ",
      "ByRef ", "Public Property Get ", "Public Property Let ", "Public Property Set ", "Friend Function ",
      "Friend Sub ", "Global g", "Public Const ", "Private Const ", "#Const ", "#ElseIf LEVEL > ", "#Else\r\n",
      " _\r\n", "\r\n    Rem ", "\"\"settings.ini\"\"", "= New cls", "As New cls", "\r\n    With ", "With .Address\r\n",
      "Call ", "BeginProperty Font \r\n", "BeginProperty Panels {", "      Index           =   1\r\n",
      "Begin VB.Frame ", "Begin VB.Menu ", "Begin MSComctlLib.ListView ", "_Click()\r\n", "_Click(Index As Integer)\r\n",
      "Private Sub Form_Load()\r\n", "Private Sub Class_Initialize()\r\n", "Static ", "Select Case ", "Case Else\r\n",
      "For Each ", "Do While ", "Loop Until ", "\r\n    While ", "Wend\r\n", "On Error GoTo ErrHandler\r\n",
      "\r\nErrHandler:\r\n", "On Error Resume Next\r\n", "ReDim Preserve ", "Attribute Item.VB_UserMemId = 0\r\n",
      "mCol.[_NewEnum]", ".Show vbModal", "Unload ", "LogError \"", "Set NewEnum = ", "Option Compare Text\r\n",
      "Exit For", "Exit Do", "Debug.Print ", "MsgBox ", ":=", "Line Input #", "Split(", "Dim i As Long\r\n"};
  // Each needle must occur somewhere in the joined modules. Needles containing \r\n also pin the
  // line break or indentation around them.
  for (const char* n : needles) EXPECT_NE(all.find(n), std::string::npos) << "missing: " << n;
  // Line patterns: each must occur somewhere.
  std::vector<std::pair<const char*, std::regex>> patterns;
  // Patterns are matched per physical line, so ^ and $ anchor to one line and continuations are
  // not joined.
  for (const char* p : {
           R"(As String \* \d+)",                        // fixed-length strings
           R"(^    Dim \w+\$(,|$))",                      // type suffixes
           R"(^Private m\w+%)",                           // ... at module level too
           R"(Const \w+( As \w+)? = [^,]+, \w+)",         // several constants on one line
           R"(^(    )?(Private|Dim) m?v\w+, \w+ As )",     // Dim a, b As Integer: a is a Variant
           R"(\w+\(1 To \d+\) As )",                      // arrays with bounds
           R"(^    \w+ = \w+\.\w+\()",                   // function results of other modules in expressions
           R"(^    [ol]\w+\.(Refresh|Init|Clear|Display|Reset)$)",  // members of late-bound objects
       })
    patterns.emplace_back(p, std::regex(p));
  // Once a pattern has matched, found lets it skip further regex work.
  std::vector<bool> found(patterns.size());
  for (std::size_t i = 1; i < Sample().files.size(); ++i)
    for (const std::string& line : PhysicalLines(Sample().files[i].text))
      for (std::size_t k = 0; k < patterns.size(); ++k)
        if (!found[k] && std::regex_search(line, patterns[k].second)) found[k] = true;
  for (std::size_t k = 0; k < patterns.size(); ++k) EXPECT_TRUE(found[k]) << "missing pattern: " << patterns[k].first;
}

// Names after the commas of "Public a As Long, b As String" (public lines only).
std::vector<std::string> MoreNames(const std::string& code) {
  std::vector<std::string> out;
  // Only Public and Global lines are scanned, so private multi-declarations add nothing.
  if (!StartsWith(code, "Public ") && !StartsWith(code, "Global ")) return out;
  std::size_t p = 0;
  // The identifier after each ", " is read up to the first non-word character: "Public Const A =
  // 1, B = 2" yields {"B"}.
  while ((p = code.find(", ", p)) != std::string::npos) {
    p += 2;
    std::size_t e = p;
    while (e < code.size() && (std::isalnum(static_cast<unsigned char>(code[e])) || code[e] == '_')) ++e;
    if (e > p) out.push_back(code.substr(p, e - p));
  }
  return out;
}

// Names used across modules exist where the code looks for them.
TEST(VbGen, CrossModuleReferencesResolve) {
  const Result& r = Sample();
  std::map<std::string, std::set<std::string>> publics;  // module -> public members
  std::map<std::string, std::set<std::string>> all;      // module -> every procedure
  // kind maps each module name to its file extension.
  std::map<std::string, std::string> kind;
  // Holds the non-private procedures of .bas modules and the Public API declarations, all callable
  // without a qualifier.
  std::set<std::string> globalProcs;
  std::regex proc(R"(^((Public|Private|Friend) )?(Static )?(Sub|Function|Property (Get|Let|Set)) (\w+)\()");
  std::regex var(R"(^(Public|Global) (WithEvents )?(\w+))");
  std::regex decl(R"(^(Public|Private)? ?(Const|Declare (Function|Sub)) (\w+))");
  std::regex apiDecl(R"(^(Public|Private) Declare (Function|Sub) (\w+))");
  for (std::size_t i = 1; i < r.files.size(); ++i) {
    const File& f = r.files[i];
    const std::string name = ModuleName(f);
    kind[name] = Ext(f);
    for (const Logical& l : CodeLines(f.text)) {
      std::smatch m;
      // The branch order is: procedures, then API declarations, then Const or Declare, then public
      // variables. Each line lands in one branch only.
      if (std::regex_search(l.code, m, proc)) {
        all[name].insert(m[6]);
        // m[1] keeps its trailing space and is empty when no modifier is written, so a procedure
        // without a modifier counts as public.
        if (m[1].str() != "Private ") {
          publics[name].insert(m[6]);
          if (Ext(f) == "bas") globalProcs.insert(m[6]);
        }
      } else if (std::regex_search(l.code, m, apiDecl)) {
        all[name].insert(m[3]);
        if (m[1] == "Public") globalProcs.insert(m[3]);
      } else if (std::regex_search(l.code, m, decl)) {
        // Only Public constants are recorded, though MoreNames still adds the names after commas
        // on a Public line.
        if (m[1] == "Public") publics[name].insert(m[4]);
        for (const std::string& more : MoreNames(l.code)) publics[name].insert(more);
      } else if (std::regex_search(l.code, m, var)) {
        publics[name].insert(m[3]);
        for (const std::string& more : MoreNames(l.code)) publics[name].insert(more);
      }
    }
  }
  // Modules are recognised here only by their mod or frm prefix; class names are checked through
  // New below.
  std::regex qualified(R"(\b((mod|frm)\w+)\.(\w+))");
  std::regex callStmt(R"(^Call (\w+)(\(|$))");
  std::regex newClass(R"(\bNew (cls\w+))");
  int checked = 0;
  for (std::size_t i = 1; i < r.files.size(); ++i) {
    const File& f = r.files[i];
    const std::string self = ModuleName(f);
    for (const Logical& l : CodeLines(f.text)) {
      // A cheap substring test that can skip the regex. A default sregex_iterator is the end
      // iterator, so the loop then runs zero times.
      const bool mayQualify = l.code.find("mod") != std::string::npos || l.code.find("frm") != std::string::npos;
      for (std::sregex_iterator it = mayQualify ? std::sregex_iterator(l.code.begin(), l.code.end(), qualified) : std::sregex_iterator(), end;
           it != end; ++it) {
        const std::string mod = (*it)[1], member = (*it)[3];
        ASSERT_TRUE(kind.count(mod)) << f.path << ":" << l.line << " unknown module " << mod;
        // Show and Hide are accepted on forms without being declared in the module.
        const bool ok = publics[mod].count(member) || (kind[mod] == "frm" && (member == "Show" || member == "Hide"));
        EXPECT_TRUE(ok) << f.path << ":" << l.line << " " << mod << "." << member << " is not public";
        ++checked;
      }
      std::smatch m;
      if (StartsWith(l.code, "Call ") && std::regex_search(l.code, m, callStmt)) {
        const std::string target = m[1];
        // A Call target must be one of this module's procedures, private ones included, or a
        // global procedure.
        EXPECT_TRUE(all[self].count(target) || globalProcs.count(target)) << f.path << ":" << l.line << " Call " << target;
        ++checked;
      }
      const bool hasNew = l.code.find("New cls") != std::string::npos;
      for (std::sregex_iterator it = hasNew ? std::sregex_iterator(l.code.begin(), l.code.end(), newClass) : std::sregex_iterator(), end;
           it != end; ++it) {
        EXPECT_EQ(kind[(*it)[1]], "cls") << f.path << ":" << l.line << " New " << (*it)[1];
        ++checked;
      }
    }
  }
  // Fails if the checks silently matched almost nothing.
  EXPECT_GT(checked, 1000);
}

struct Signature {
  std::vector<std::string> names;  // lower case
  // Counts the parameters before the first Optional; names holds every parameter except the
  // ParamArray.
  int required = 0;
  bool paramArray = false;
};

std::vector<std::string> SplitTopLevel(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  int depth = 0;
  for (char c : s) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    // Commas split only outside parentheses. CodeOf has emptied string literals, so quoted commas
    // never reach here. "F(a, b), c" gives {"F(a, b)", "c"}.
    if (c == ',' && depth == 0) {
      out.push_back(Trim(cur));
      cur.clear();
      continue;
    }
    cur += c;
  }
  // Empty input gives no pieces, but "a," keeps its empty last piece, so an empty argument still
  // counts.
  if (!Trim(cur).empty() || !out.empty()) out.push_back(Trim(cur));
  return out;
}

std::string LowerAscii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool IsProcStart(std::string code) {
  for (const char* w : {"Public ", "Private ", "Friend "})
    if (StartsWith(code, w)) code = code.substr(std::string(w).size());
  if (StartsWith(code, "Static ")) code = code.substr(7);
  // "Property " covers Get, Let and Set. Declare lines begin with Declare, so they never match.
  return StartsWith(code, "Sub ") || StartsWith(code, "Function ") || StartsWith(code, "Property ");
}

// Parameter lists are well formed, and `Call` statements pass what the called procedure takes.
TEST(VbGen, CallsMatchTheirProcedures) {
  // Both projects run the whole check, and the signature tables are rebuilt for each.
  for (const Result* project : {&Sample(), &Large()}) {
  const Result& r = *project;
  // Property Let and Set heads don't match, so a property name maps to its Get signature. Group 6
  // is the raw parameter list.
  std::regex head(R"(^((Public|Private|Friend) )?(Static )?(Sub|Function|Property Get) (\w+)\((.*)\)( As [\w.]+)?$)");
  std::map<std::string, std::map<std::string, Signature>> own;  // module -> procedure -> signature
  std::map<std::string, Signature> global;                        // public procedures of standard modules
  for (std::size_t i = 1; i < r.files.size(); ++i) {
    const File& f = r.files[i];
    const std::string mod = ModuleName(f);
    for (const Logical& l : CodeLines(f.text)) {
      std::smatch m;
      if (!std::regex_match(l.code, m, head)) continue;
      Signature s;
      bool optional = false;
      const std::vector<std::string> params = SplitTopLevel(m[6]);
      for (std::size_t k = 0; k < params.size(); ++k) {
        std::string p = params[k];
        // Checked at the top of each iteration, so any parameter after a ParamArray fails.
        ASSERT_FALSE(s.paramArray) << f.path << ":" << l.line << " ParamArray is not last";
        if (StartsWith(p, "ParamArray ")) {
          ASSERT_FALSE(optional) << f.path << ":" << l.line << " ParamArray with Optional";
          s.paramArray = true;
          continue;
        }
        const bool isOptional = StartsWith(p, "Optional ");
        // Once one Optional parameter is seen, every later one must be Optional too.
        ASSERT_TRUE(isOptional || !optional) << f.path << ":" << l.line << " required after Optional";
        optional = optional || isOptional;
        // 9 and 6 are the lengths of "Optional " and of "ByVal " or "ByRef ".
        if (isOptional) p = p.substr(9);
        if (StartsWith(p, "ByVal ") || StartsWith(p, "ByRef ")) p = p.substr(6);
        // The name is the text up to the first space: "n As Long" gives "n".
        s.names.push_back(LowerAscii(p.substr(0, p.find(' '))));
        if (!isOptional) ++s.required;
      }
      // Keys are lower-cased because calls are matched case-insensitively.
      own[LowerAscii(mod)][LowerAscii(m[5])] = s;
      // m[2] has no trailing space; when it is empty, meaning no modifier, the procedure counts as
      // public.
      if (Ext(f) == "bas" && m[2] != "Private") global[LowerAscii(m[5])] = s;
    }
  }
  int checked = 0;
  auto check = [&](const File& f, const Logical& l, const std::string& mod, const std::string& qual, const std::string& name,
                   const std::vector<std::string>& args) {
    const Signature* s = nullptr;
    // Unqualified or Me calls look in the caller's own module first.
    if (qual.empty() || qual == "me") {
      if (own[mod].count(name)) s = &own[mod][name];  // a private name hides a public one elsewhere
      else if (global.count(name)) s = &global[name];
    } else if (own.count(qual) && own[qual].count(name)) {
      s = &own[qual][name];
    }
    if (!s) return;  // methods of objects, arrays, controls, built-in functions
    int positional = 0;
    std::size_t named = 0;
    for (const std::string& a : args) {
      const std::size_t p = a.find(":=");
      // An argument is named only when := comes before any "(" or space. So "n:=5" is named but
      // "G(a:=1)" counts as positional. When neither "(" nor a space occurs, npos compares greater
      // than p.
      if (p != std::string::npos && a.find_first_of("( ") > p) {
        ++named;
        const std::string pname = LowerAscii(a.substr(0, p));
        EXPECT_NE(std::find(s->names.begin(), s->names.end(), pname), s->names.end()) << f.path << ":" << l.line << " " << l.code;
      } else {
        ++positional;
      }
    }
    // Example: Sub F(a, Optional b) has required 1 and two names. "Call F(1, b:=2)" gives
    // positional 1 and named 1, which passes both checks.
    EXPECT_GE(positional, s->required) << f.path << ":" << l.line << " " << name << " in " << l.code;
    if (!s->paramArray) {
      // With a ParamArray, any number of extra arguments is allowed.
      EXPECT_LE(positional + named, s->names.size()) << f.path << ":" << l.line << " " << name << " in " << l.code;
    }
    ++checked;
  };
  auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  // Lower-case leading words that begin statements rather than procedure calls.
  static const std::set<std::string> kStatements = {"if", "set", "debug", "msgbox", "redim", "erase", "unload", "load", "open",
                                                    "close", "line", "exit", "next", "loop", "do", "end", "else", "elseif", "case",
                                                    "select", "with", "for", "on", "raiseevent", "while", "wend", "static", "dim"};
  for (std::size_t i = 1; i < r.files.size(); ++i) {
    const File& f = r.files[i];
    const std::string mod = LowerAscii(ModuleName(f));
    bool inProc = false;
    for (const Logical& l : CodeLines(f.text)) {
      std::string code = l.code;
      // The header line itself is skipped, so parameter lists are not read as calls. Module-level
      // lines stay unchecked because inProc is false there.
      if (IsProcStart(code)) {
        inProc = true;
        continue;
      }
      if (code == "End Sub" || code == "End Function" || code == "End Property") inProc = false;
      // code[0] is safe here because CodeLines never returns empty code.
      if (!inProc || code[0] == '#' || StartsWith(code, "Dim ") || StartsWith(code, "Static ") || StartsWith(code, "Attribute "))
        continue;
      // statement calls: "Call [Q.]Name(args)" and "[Q.]Name args"
      std::string st = code;
      const std::size_t then = st.find(" Then ");
      // For a single-line If, the statement after " Then " is the one checked.
      if (StartsWith(st, "If ") && then != std::string::npos) st = st.substr(then + 6);
      const bool viaCall = StartsWith(st, "Call ");
      if (viaCall) st = st.substr(5);
      std::size_t e = 0;
      while (e < st.size() && (isWord(st[e]) || st[e] == '.')) ++e;
      const std::string target = st.substr(0, e);
      const std::string rest = st.substr(e);
      // A target may hold at most one dot. What follows must be nothing; "(" after Call; or,
      // without Call, a space that is not an assignment " = ". "modUtil.LogError x, y" gives
      // qualifier modutil, name logerror and arguments "x, y".
      if (!target.empty() && !kStatements.count(LowerAscii(target)) && std::count(target.begin(), target.end(), '.') <= 1 &&
          (rest.empty() || (viaCall && rest[0] == '(') || (!viaCall && rest[0] == ' ' && rest.compare(0, 3, " = ") != 0))) {
        const std::size_t dot = target.find('.');
        const std::string qual = dot == std::string::npos ? "" : LowerAscii(target.substr(0, dot));
        const std::string name = LowerAscii(dot == std::string::npos ? target : target.substr(dot + 1));
        // Drops the separating space or the opening parenthesis.
        std::string args = rest.empty() ? "" : rest.substr(1);
        // With Call, the closing ")" is removed too, so "Call F(a, b)" leaves "a, b".
        if (viaCall && !args.empty()) args.pop_back();
        check(f, l, mod, qual, name, args.empty() ? std::vector<std::string>{} : SplitTopLevel(args));
      }
      // function calls inside expressions: [Q.]Name(args)
      for (std::size_t p = 0; p < code.size(); ++p) {
        // Starts only at an identifier not preceded by a word character or a dot, so "a.b.c" is
        // seen only from "a".
        if (!isWord(code[p]) || (p > 0 && (isWord(code[p - 1]) || code[p - 1] == '.'))) continue;
        std::size_t q = p;
        while (q < code.size() && isWord(code[q])) ++q;
        std::string qual, name = code.substr(p, q - p);
        // A dot after the first word makes that word the qualifier and the next word the name.
        if (q < code.size() && code[q] == '.') {
          std::size_t q2 = q + 1;
          while (q2 < code.size() && isWord(code[q2])) ++q2;
          qual = name;
          name = code.substr(q + 1, q2 - q - 1);
          q = q2;
        }
        // Skips the Call target itself, already checked above, which sits just after "Call ".
        if (q < code.size() && code[q] == '(' && !(viaCall && p == code.find(st.substr(0, e)) && p <= 5)) {
          int depth = 1;
          std::size_t k = q + 1;
          while (k < code.size() && depth) depth += code[k] == '(' ? 1 : code[k] == ')' ? -1 : 0, ++k;
          const std::string inner = code.substr(q + 1, k - q - 2);
          check(f, l, mod, LowerAscii(qual), LowerAscii(name), inner.empty() ? std::vector<std::string>{} : SplitTopLevel(inner));
        }
        // Resumes at q, past the name but before "(", so calls nested in the arguments are checked
        // on later iterations.
        p = q - 1;
      }
    }
  }
  // Counted per project, so Sample and Large must each yield more than 3000 checked calls.
  EXPECT_GT(checked, 3000);
  }
}

}  // namespace
