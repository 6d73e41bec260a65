// Loading with helper threads that read the modules ahead gives the same
// project, the same questions and the same messages in the same order as
// loading without them; a module that needs a question or a message is
// read by the loader itself, and a load cut short leaves nothing behind.
// The call analysis with helpers makes the same records in the same order.
#include "core/read_ahead.h"

#include "../../bench/vbgen.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/clsModul.h"
#include "core/globals.h"
#include "core/stopwatch.h"
#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "support/files.h"
#include "support/wide_text.h"

namespace fs = std::filesystem;

namespace {

// Everything the reading and the pre-pass leave in a module, and the
// procedures the structure pass found, as text.
std::string Dump(const clsModul& m) {
  std::string d = m.myNameOrg() + " " + m.ModulTyp + " " + m.FullPath + "\n";
  d += m.ModulTextOrg + "|" + m.ModulText + "\n";
  for (const TokenRecord& t : m.Tokens)
    d += std::to_string(t.Start) + "," + std::to_string(t.Length) + "," + std::to_string(t.StatementNr) + " ";
  d += "\n";
  for (const CharFlags& f : m.CharFlag) d += static_cast<char>('0' + f.IsString + 2 * f.IsComment + 4 * f.NotCompile);
  d += "\n";
  for (const CondCompileRange& r : m.CondCompileRanges)
    d += std::to_string(r.Start) + "-" + std::to_string(r.End) + " ";
  for (long v : {m.ModulTextLen, m.BeginnVarBereich, m.BeginnProcBereich, m.TokNrBeginnVarBereich,
                 m.TokNrBeginnProcBereich, m.AnzLineBlank, m.AnzLineComment, m.AnzLineCode})
    d += std::to_string(v) + " ";
  d += m.CodePathTaken ? "taken" : "own";
  d += m.PrepassDone ? " prepass-left-set\n" : "\n";
  for (const clsProzedur* p : const_cast<clsModul&>(m).MyProcs()->Values()) d += p->myNameOrg() + " ";
  return d + "\n";
}

struct Loaded {
  std::vector<std::string> events;  // questions, messages, progress texts, in order
  std::string modules;               // every module's dump, in the order of the project's collections
  long skipped = 0;
  long tokenizedHere = 0;            // modules the loader's thread cut into tokens itself
};

class ReadAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CloseProject();
    ResetCondConsts();
    gAbbruch = false;
    dir = FreshTempFolder(std::string("zv_read_ahead_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    ReadAhead::SetHelpers(-1);
    CloseProject();
    ResetCondConsts();
    gAbbruch = false;
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  static std::string Module(const std::string& name, const std::string& body) {
    return "Attribute VB_Name = \"" + name + "\"\r\n" + body;
  }

  // Loads the project with `helpers` helper threads and records what the
  // user would have seen; answers the missing-file questions with `answers`.
  Loaded LoadWith(int helpers, std::deque<bool> answers = {}) {
    ReadAhead::SetHelpers(helpers);
    RecordingOutside out;
    out.answers = std::move(answers);
    const long tokenized = gTimerTypAusName.StartCount;
    clsProjekt* p = NewProject();
    p->FullPath = (dir / "P.vbp").string();
    p->Projekt_Laden();
    Loaded r;
    for (const std::string& e : out.events)
      if (e.rfind("ask ", 0) == 0 || e.rfind("error ", 0) == 0 || e.rfind("text ", 0) == 0) r.events.push_back(e);
    for (const outside::ErrorReport& e : out.errors) r.events.push_back(e.message);
    for (clsCollection<clsModul>* c : {p->Modules(), p->Formulare()})
      for (clsModul* m : c->Values()) r.modules += Dump(*m);
    r.skipped = p->SkippedEntries;
    r.tokenizedHere = gTimerTypAusName.StartCount - tokenized;
    CloseProject();
    return r;
  }

  fs::path dir;
};

TEST_F(ReadAheadTest, SameProjectQuestionsAndMessagesInTheSameOrder) {
  std::string vbp;
  for (int k = 0; k < 14; ++k) {
    const std::string name = "mod" + std::to_string(k);
    std::string body = "Option Explicit\r\n#Const DEBUGGING = " + std::to_string(k % 2) +
                       "\r\nPublic Const C" + std::to_string(k) + " = 1 ' a \"comment\"\r\n";
    for (int j = 0; j < 40 * (k + 1); ++j)
      body += "Public Sub P" + std::to_string(j) + "(ByVal s As String)\r\n#If DEBUGGING Then\r\n  s = \"x: y\" & s\r\n"
              "#Else\r\n  s = s & _\r\n    \"z\"\r\n#End If\r\nEnd Sub\r\n";
    Write(name + ".bas", Module(name, body));
    vbp += "Module=" + name + "; " + name + ".bas\r\n";
  }
  // Modules that take the loader's own road: a failing #If (its message
  // names the module), a missing file, an empty file, a name an earlier
  // entry took, LF line ends, and a form with a control.
  Write("bad.bas", Module("modBad", "#If 1 + Then\r\nDim a\r\n#End If\r\nSub S()\r\nEnd Sub\r\n"));
  Write("empty.bas", "");
  Write("dup.bas", Module("mod3", "Sub Other()\r\nEnd Sub\r\n"));
  Write("lf.bas", "Attribute VB_Name = \"modLf\"\nSub L()\nEnd Sub");
  Write("frmA.frm",
        "VERSION 5.00\r\nBegin VB.Form frmA\r\n   Begin VB.CommandButton cmdGo\r\n   End\r\nEnd\r\n"
        "Attribute VB_Name = \"frmA\"\r\nPrivate Sub cmdGo_Click()\r\nEnd Sub\r\n");
  vbp += "Module=modBad; bad.bas\r\nModule=modGone; gone.bas\r\nModule=modEmpty; empty.bas\r\n"
         "Module=modDup; dup.bas\r\nModule=modLf; lf.bas\r\nForm=frmA.frm\r\n";
  Write("P.vbp", vbp);

  const Loaded alone = LoadWith(0);
  ASSERT_EQ(alone.skipped, 3);
  auto count = [&](const char* prefix) {
    return std::count_if(alone.events.begin(), alone.events.end(),
                         [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  };
  EXPECT_EQ(count("ask "), 1);
  EXPECT_EQ(count("error "), 3);  // the #If, the empty file, the name taken
  bool badNamed = false;
  for (const std::string& e : alone.events) badNamed |= e.find("in module modBad") != std::string::npos;
  EXPECT_TRUE(badNamed);
  EXPECT_EQ(alone.modules.find("prepass-left-set"), std::string::npos);
  EXPECT_EQ(alone.tokenizedHere, 14 + 4);  // every file with text
  // Helper threads race the loader differently every time.
  long fewest = alone.tokenizedHere;
  for (int helpers : {1, 3, 7}) {
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE("helpers " + std::to_string(helpers) + ", round " + std::to_string(round));
      const Loaded ahead = LoadWith(helpers);
      EXPECT_EQ(ahead.events, alone.events);
      EXPECT_EQ(ahead.modules, alone.modules);
      EXPECT_EQ(ahead.skipped, alone.skipped);
      fewest = std::min(fewest, ahead.tokenizedHere);
    }
  }
  // The helpers did read modules ahead (a helper's tokens are not timed).
  EXPECT_LT(fewest, alone.tokenizedHere - 5);
}

TEST_F(ReadAheadTest, StoppingAtAQuestionLeavesNothingBehind) {
  std::string vbp;
  for (int k = 0; k < 12; ++k) {
    const std::string name = "mod" + std::to_string(k);
    Write(name + ".bas", Module(name, "Public Sub S" + std::to_string(k) + "()\r\nEnd Sub\r\n"));
    vbp += "Module=" + name + "; " + name + ".bas\r\n";
    if (k == 2) vbp += "Module=modGone; gone.bas\r\n";
  }
  Write("P.vbp", vbp);
  const long before = gInstancesModul;
  const Loaded alone = LoadWith(0, {true});
  EXPECT_EQ(gInstancesModul, before);
  for (int round = 0; round < 5; ++round) {
    const Loaded ahead = LoadWith(4, {true});
    EXPECT_EQ(ahead.events, alone.events);
    EXPECT_EQ(ahead.modules, alone.modules);
    // The modules read ahead past the stop are gone with the load.
    EXPECT_EQ(gInstancesModul, before);
  }
  EXPECT_EQ(std::count(alone.modules.begin(), alone.modules.end(), '|'), 3);
}

// A module file of UTF-16 text, with or without its byte-order mark, is
// not read ahead as garbage: the helper hands it back, and the loader says
// it once, in its place, naming the file; it is left out and counted as
// skipped. A file that starts with the UTF-8 mark loads with its name,
// procedures and controls. Read ahead or not: the same project, the same
// messages in the same order.
TEST_F(ReadAheadTest, AModuleInUtf16IsSaidOnceInItsPlaceWithOrWithoutHelpers) {
  auto utf16 = [](const std::string& text, bool bigEndian) {
    std::string out;
    for (char ch : text) out += bigEndian ? std::string{'\0', ch} : std::string{ch, '\0'};
    return out;
  };
  std::string vbp;
  std::vector<std::string> wide, marked;
  for (int k = 0; k < 12; ++k) {
    const std::string name = "mod" + std::to_string(k);
    const std::string text = Module(name, "Public Sub S" + std::to_string(k) + "()\r\n  S0\r\nEnd Sub\r\n");
    const std::string file = name + ".bas";
    if (k % 4 == 1) {
      Write(file, (k % 8 == 1 ? "\xFF\xFE" : "") + utf16(text, false));
      wide.push_back(file);
    } else if (k % 4 == 3) {
      Write(file, "\xEF\xBB\xBF" + text);
      marked.push_back(name);
    } else {
      Write(file, text);
    }
    vbp += "Module=" + name + "; " + file + "\r\n";
  }
  const std::string form = "VERSION 5.00\r\nBegin VB.Form frmX\r\n   Begin VB.CommandButton cmdGo\r\n   End\r\nEnd\r\n"
                           "Attribute VB_Name = \"frmX\"\r\nPrivate Sub cmdGo_Click()\r\nEnd Sub\r\n";
  Write("frmWide.frm", "\xFE\xFF" + utf16(form, true));
  wide.push_back("frmWide.frm");
  Write("frmMarked.frm", "\xEF\xBB\xBF" + form);
  vbp += "Form=frmWide.frm\r\nForm=frmMarked.frm\r\n";
  Write("P.vbp", vbp);

  const Loaded alone = LoadWith(0);
  EXPECT_EQ(alone.skipped, static_cast<long>(wide.size()));
  std::vector<std::string> said;
  for (const std::string& e : alone.events)
    if (e.rfind("error ", 0) == 0 || e.rfind("ask ", 0) == 0) said.push_back(e);
  EXPECT_EQ(said, std::vector<std::string>(wide.size(), "error clsModul: Read_MyCodeName"));
  for (const std::string& file : wide) {
    const std::string named = "The module file is UTF-16 (Unicode) text, not the Windows-1252 (ANSI) text VB6 saves, "
                              "and is not loaded: " + (dir / file).string() + " ";
    EXPECT_EQ(std::count_if(alone.events.begin(), alone.events.end(),
                            [&](const std::string& e) { return e.find(named) != std::string::npos; }),
              1)
        << file;
  }
  // The modules with the UTF-8 mark: their names, procedures and controls.
  for (const std::string& name : marked) {
    EXPECT_NE(alone.modules.find(name + " module "), std::string::npos) << name;
    EXPECT_NE(alone.modules.find("\nS" + name.substr(3) + " \n"), std::string::npos) << name;
  }
  EXPECT_NE(alone.modules.find("frmX form "), std::string::npos);
  EXPECT_NE(alone.modules.find("\ncmdGo_Click \n"), std::string::npos);
  EXPECT_EQ(alone.modules.find("\xEF\xBB\xBF"), std::string::npos) << "the mark is no text";
  {
    clsProjekt* p = NewProject();
    RecordingOutside quiet;
    p->FullPath = (dir / "P.vbp").string();
    p->Projekt_Laden();
    clsModul* f = p->Formulare()->Find("frmx");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->MyControls()->Contains("cmdgo"));
    CloseProject();
  }
  for (int helpers : {1, 3}) {
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE("helpers " + std::to_string(helpers) + ", round " + std::to_string(round));
      const Loaded ahead = LoadWith(helpers);
      EXPECT_EQ(ahead.events, alone.events);
      EXPECT_EQ(ahead.modules, alone.modules);
      EXPECT_EQ(ahead.skipped, alone.skipped);
    }
  }
}

// The helpers count the processors the program may run on (its CPU
// affinity, as taskset or a container sets it), not those of the machine:
// on one processor there are none. A thread of its own narrows its
// affinity to one processor, then two, then gives back what it had.
TEST(ReadAheadHelpers, CountTheProcessorsThisProcessMayRunOn) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &all)) cpus.push_back(c);
  ASSERT_FALSE(cpus.empty());
  const unsigned n = static_cast<unsigned>(cpus.size());
  struct Seen {
    unsigned processors = 0, helpers = 0, fewModules = 0;
  };
  auto runOn = [&](std::size_t count) {
    Seen seen;
    std::thread t([&] {
      cpu_set_t set;
      CPU_ZERO(&set);
      for (std::size_t k = 0; k < count; ++k) CPU_SET(cpus[k], &set);
      ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof set, &set), 0);
      seen.processors = ReadAhead::Processors();
      seen.helpers = ReadAhead::HelpersFor(100);
      seen.fewModules = ReadAhead::HelpersFor(3);
    });
    t.join();
    return seen;
  };
  const Seen one = runOn(1);
  EXPECT_EQ(one.processors, 1u);
  EXPECT_EQ(one.helpers, 0u) << "none on one processor";
  if (n >= 2) {
    const Seen two = runOn(2);
    EXPECT_EQ(two.processors, 2u);
    EXPECT_EQ(two.helpers, 1u);
  }
  const Seen every = runOn(n);
  EXPECT_EQ(every.processors, n);
  EXPECT_EQ(every.helpers, std::min(n - 1, 7u));
  EXPECT_EQ(every.fewModules, 0u) << "none for a handful of modules";
}

TEST(ReadAheadTake, OnlyTheSamePathAndKindOnce) {
  const fs::path file = TempPathOfThisProcess("zv_read_ahead_take.bas");
  std::ofstream(file, std::ios::binary) << "Attribute VB_Name = \"modT\"\r\nSub T()\r\nEnd Sub\r\n";
  const std::string path = file.string();
  {
    ReadAhead ahead({{path, "module"}, {path, "module"}, {path, "module"}, {path + "x", "module"}}, 2);
    EXPECT_EQ(ahead.Take(0, path, "form"), nullptr);  // another kind
    EXPECT_EQ(ahead.Take(1, path + "y", "module"), nullptr);  // another path
    std::unique_ptr<clsModul> m = ahead.Take(2, path, "module");
    if (m) {  // unless the loader's side got there before both helpers
      EXPECT_TRUE(m->PrepassDone);
      EXPECT_EQ(m->ModulText, "attribute vb_name = \"modt\"\r\nsub t()\r\nend sub\r\n");
      EXPECT_GT(m->Tokens.size(), 1u);
    }
    EXPECT_EQ(ahead.Take(2, path, "module"), nullptr);  // taken already
    EXPECT_EQ(ahead.Take(3, path + "x", "module"), nullptr);  // no such file
    EXPECT_EQ(ahead.Take(9, path, "module"), nullptr);  // no such entry
  }
  EXPECT_EQ(ReadAhead({{path, "module"}}, 0).Take(0, path, "module"), nullptr);  // no helpers
  fs::remove(file);
}

}  // namespace

// ---------------------------------------------------------------------------
// The call analysis with helper threads that walk the procedures ahead makes
// the same records, with the same numbers, in the same collections and
// order, and reports the same errors, as the walk on one thread.

namespace {

struct Analysed {
  std::string records;  // every record with its number, in collection order
  std::vector<std::string> errors;
  long lookupsHere = 0;  // name lookups on this thread (a helper's are not timed)
};

Analysed AnalyseWith(const std::string& vbp, int helpers) {
  ReadAhead::SetHelpers(helpers);
  RecordingOutside out;
  clsProjekt* p = NewProject();
  p->FullPath = vbp;
  p->Projekt_Laden();
  p->Remove_All_Calls();
  const long lookups = gTimerObjektAusName.StartCount;
  p->Who_Calls_Who();
  Analysed a;
  a.lookupsHere = gTimerObjektAusName.StartCount - lookups;
  // Record numbers run on from one analysis to the next: counted from the
  // first record of this one.
  const std::vector<clsCall*> records = calldump::AllRecords(*p);
  long long first = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const long long n = std::stoll(std::string(records[i]->Key()));
    if (i == 0 || n < first) first = n;
  }
  for (clsCall* r : records)
    a.records += std::to_string(std::stoll(std::string(r->Key())) - first) + " " + calldump::Describe(r).line + "\n";
  for (const outside::ErrorReport& e : out.errors) a.errors.push_back(e.message);
  CloseProject();
  ReadAhead::SetHelpers(-1);
  return a;
}

}  // namespace

TEST_F(ReadAheadTest, CallAnalysisMakesTheSameRecordsInTheSameOrder) {
  // Every fixture project, and a generated one of every construct the
  // generator writes.
  std::vector<std::string> projects;
  for (const auto& f : fs::recursive_directory_iterator(ZV_FIXTURES))
    if (f.path().extension() == ".vbp") projects.push_back(f.path().string());
  vbgen::Options o;
  o.modules = 24;
  o.seed = 5;
  const vbgen::Result gen = vbgen::Generate(o);
  for (const vbgen::File& f : gen.files) {
    fs::create_directories((dir / f.path).parent_path());
    Write(f.path, f.text);
  }
  projects.push_back((dir / gen.files[0].path).string());
  std::sort(projects.begin(), projects.end());

  long compared = 0, lookupsAlone = 0, lookupsAhead = 0;
  for (const std::string& vbp : projects) {
    SCOPED_TRACE(vbp);
    const Analysed alone = AnalyseWith(vbp, 0);
    for (int helpers : {2, 7}) {
      const Analysed ahead = AnalyseWith(vbp, helpers);
      EXPECT_EQ(ahead.records, alone.records);
      EXPECT_EQ(ahead.errors, alone.errors);
      if (helpers == 7) lookupsAhead += ahead.lookupsHere;
    }
    lookupsAlone += alone.lookupsHere;
    compared += std::count(alone.records.begin(), alone.records.end(), '\n');
  }
  EXPECT_GT(compared, 2000);  // the generated project alone makes thousands
  // The helpers did walk procedures: most lookups were theirs.
  EXPECT_LT(lookupsAhead, lookupsAlone / 2);
}

// A Windows-1252 module with UTF-16 characters in a comment near its start
// is no UTF-16 text: read ahead or by the loader itself, it loads without
// a word, and another module's call of its Main is found.
TEST_F(ReadAheadTest, AModuleWithUtf16InACommentLoadsAndIsCalledWithOrWithoutHelpers) {
  Write("Fuzz.bas", ModuleWithUtf16InAComment());
  Write("Caller.bas", Module("Caller", "Public Sub Go()\r\n  Main\r\nEnd Sub\r\n"));
  Write("P.vbp", "Type=Exe\r\nModule=Fuzz; Fuzz.bas\r\nModule=Caller; Caller.bas\r\n");
  for (int helpers : {0, 1, 3}) {
    SCOPED_TRACE("helpers " + std::to_string(helpers));
    const Analysed a = AnalyseWith((dir / "P.vbp").string(), helpers);
    EXPECT_EQ(a.errors, std::vector<std::string>{});
    EXPECT_NE(a.records.find(" Really Caller.Go 3:3 Main -> Fuzz.Main\n"), std::string::npos) << a.records;
  }
}
