// The calls report: every line kind against hand-written expectations, the
// declarations-section forms, source lines taken from other modules and
// from continued statements, failures, and a whole analysed project against
// hand-checked golden files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/clsProjekt.h"
#include "analysis/reports.h"
#include "core/clsModul.h"
#include "core/errors.h"
#include "model/clsCall.h"
#include "model/clsControl.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "support/files.h"
#include "support/memory_reports.h"

namespace fs = std::filesystem;

namespace {

fs::path TestDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return fs::temp_directory_path() /
         ("zv_calls_report_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
}

// 1-based position of the n-th occurrence of what in text, plus offset.
long Pos(const std::string& text, const std::string& what, int n = 1, long offset = 0) {
  std::size_t at = std::string::npos;
  for (int i = 0; i < n; ++i) at = text.find(what, at == std::string::npos ? 0 : at + 1);
  if (at == std::string::npos) ADD_FAILURE() << "not found: " << what;
  return static_cast<long>(at) + 1 + offset;
}

std::string N(long n) { return std::to_string(n); }

class CallsReport : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TestDir();
    fs::remove_all(dir);
    fs::create_directories(dir);
    p = NewProject();
  }
  void TearDown() override {
    CloseProject();
    fs::remove_all(dir);
  }

  // A module made from text (lines ended by "\n"), read as the loader does,
  // with its file in the test's folder.
  clsModul* Module(const std::string& name, const std::string& kind, const std::string& text) {
    clsModul* m = calldump::AddModule(p, name, kind, text);
    m->FullPath = (dir / (name + (kind == "form" ? ".frm" : ".bas"))).string();
    return m;
  }
  std::string Report(clsModul* m) {
    m->AnalyseErgebnisCalls();
    return ReadBytes(m->FullPath + " Calls.txt");
  }
  clsProzedur* Proc(clsModul* m, const std::string& codePath) {
    clsProzedur* pr = m->MyProcs()->Find(codePath);
    EXPECT_NE(pr, nullptr) << codePath;
    return pr;
  }

  RecordingOutside rec;
  clsProjekt* p = nullptr;
  fs::path dir;
};

const char* const kFormA =
    "VERSION 5.00\n"
    "Begin VB.Form frmA\n"
    "   Caption = \"A\"\n"
    "   Begin VB.CommandButton cmdGo\n"
    "      Caption = \"Go\"\n"
    "   End\n"
    "End\n"
    "Attribute VB_Name = \"frmA\"\n"
    "Option Explicit\n"
    "Public Type TPoint\n"
    "    X As Long\n"
    "    Y As Long\n"
    "End Type\n"
    "Private Enum EKind\n"
    "    ekOne = 1\n"
    "    ekTwo = ekOne + 1\n"
    "End Enum\n"
    "Private Const LIMIT = 3\n"
    "Private Const TOP_LIMIT = LIMIT * 2\n"
    "Public Title As String\n"
    "Private Sub cmdGo_Click()\n"
    "    Title = \"Gr\xFC\xDF" "e\"\n"
    "    cmdGo.Caption = Title\n"
    "End Sub\n"
    "Public Function Area() As Long\n"
    "End Function\n"
    "Public Property Get Size() As Long\n"
    "End Property\n"
    "Public Property Let Size(ByVal v As Long)\n"
    "End Property\n"
    "Private Property Set Owner(ByVal o As Object)\n"
    "End Property\n";

const char* const kModB =
    "Option Explicit\n"
    "Private pt As TPoint\n"
    "Public Sub Go(o As Object)\n"
    "    pt.X = frmA.Area + o.Area\n"
    "End Sub\n";

// Every line kind, in the order of the sections, with records from the
// module itself and from another one, from procedures and from
// declarations sections. The lower-case working texts are gone, as after
// the call analysis: the source lines come from the texts as read.
TEST_F(CallsReport, EveryLineKindInOrder) {
  clsModul* a = Module("frmA", "form", kFormA);
  clsModul* b = Module("modB", "module", kModB);
  calldump::Structure(p);
  const std::string& ta = a->ModulTextOrg;
  const std::string& tb = b->ModulTextOrg;

  clsType* point = a->myTypes()->Find("tpoint");
  clsEnum* kind = a->myEnums()->Find("ekind");
  ASSERT_TRUE(point && kind);
  clsVariable* x = point->MyVars()->Find("x");
  clsVariable* one = kind->MyVars()->Find("ekone");
  clsVariable* limit = a->MyVars()->Find("limit");
  clsVariable* title = a->MyVars()->Find("title");
  clsControl* go = a->MyControls()->Find("cmdgo");
  ASSERT_TRUE(x && one && limit && title && go);
  clsProzedur* click = Proc(a, "frma.cmdgo_click");
  clsProzedur* area = Proc(a, "frma.area");
  clsProzedur* sizeLet = Proc(a, "frma.size [let]");
  clsProzedur* goProc = Proc(b, "modb.go");

  const long xUse = Pos(tb, "pt.X", 1, 3), ptDecl = Pos(tb, "Private pt");
  const long oneUse = Pos(ta, "ekOne + 1"), limitUse = Pos(ta, "LIMIT * 2");
  const long titleUse = Pos(ta, "Title = "), goUse = Pos(ta, "cmdGo.Caption");
  const long areaMayBe = Pos(tb, "o.Area", 1, 2), areaReally = Pos(tb, "frmA.Area", 1, 5);
  p->NewCall()->CallCreateVar(x, goProc, calltype::Really, xUse);
  p->NewCall()->CallCreateVarInDecl(x, b, calltype::Really, ptDecl);  // a type member from a declarations section
  p->NewCall()->CallCreateVarInDecl(one, a, calltype::Really, oneUse);
  p->NewCall()->CallCreateVarInDecl(limit, a, calltype::Really, limitUse);
  p->NewCall()->CallCreateVar(title, click, calltype::Really, titleUse);
  p->NewCall()->CallCreateControl(go, click, calltype::Really, goUse);
  p->NewCall()->CallCreateProc(area, goProc, calltype::MayBe, areaMayBe);
  p->NewCall()->CallCreateProc(area, goProc, calltype::Really, areaReally);
  // A procedure reached from a declarations section.
  clsCall* fromDecl = p->NewCall();
  fromDecl->SetParent(sizeLet);
  fromDecl->SetCallModule(b);
  fromDecl->SetCallPos(ptDecl);
  fromDecl->SetCallType(calltype::Really);
  sizeLet->CalledByAll()->Add(fromDecl->Key(), fromDecl);
  a->ModulText.clear();
  b->ModulText.clear();

  const long goStart = Pos(tb, "Public Sub Go"), clickStart = Pos(ta, "Private Sub cmdGo_Click");
  const std::string goLine = "    pt.X = frmA.Area + o.Area";
  const std::string B3 = "\r\n\r\n\r\n";
  const std::string expected =
      "frmA\r\n" +
      B3 + "TPoint\tPublic Type\r\n" +
      "\r\n  - X\r\n" +
      "\t\tReally\t" + N(xUse - goStart + 1) + "\t" + N(xUse) + "\tmodB.Go\t" + goLine + "\r\n" +
      "\t\tReally\t" + N(ptDecl + 1) + "\t" + N(ptDecl) + "\tmodB\tPrivate pt As TPoint\r\n" +
      "\r\n  - Y\r\n" +
      B3 + "EKind\tPrivate Enum\r\n" +
      "\r\n  - ekOne\r\n" +
      "\t\tReally\t" + N(oneUse + 1) + "\t" + N(oneUse) + "\tfrmA\t    ekTwo = ekOne + 1\r\n" +
      "\r\n  - ekTwo\r\n" +
      // The module's MyVars holds the enumeration members too; Me is left out.
      B3 + "ekOne\tEnum member Const\r\n" +
      "\tReally\t" + N(oneUse) + "\tfrmA\t    ekTwo = ekOne + 1\r\n" +
      B3 + "ekTwo\tEnum member Const\r\n" +
      B3 + "LIMIT\tPrivate Const\r\n" +
      "\tReally\t" + N(limitUse) + "\tfrmA\tPrivate Const TOP_LIMIT = LIMIT * 2\r\n" +
      B3 + "TOP_LIMIT\tPrivate Const\r\n" +
      B3 + "Title\tPublic Variable\r\n" +
      "\tReally\t" + N(titleUse - clickStart + 1) + "\t" + N(titleUse) + "\tfrmA.cmdGo_Click\t    Title = \"Gr\xFC\xDF" "e\"\r\n" +
      B3 + "cmdGo\tvb.commandbutton\r\n" +
      "\tReally\t" + N(goUse - clickStart + 1) + "\t" + N(goUse) + "\tfrmA.cmdGo_Click\t    cmdGo.Caption = Title\r\n" +
      B3 + "cmdGo_Click\tPrivate Sub\r\n" +
      B3 + "Area\tPublic Function\r\n" +
      "\tMay be\t" + N(areaMayBe - goStart + 1) + "\t" + N(areaMayBe) + "\tmodB.Go\t" + goLine + "\r\n" +
      "\tReally\t" + N(areaReally - goStart + 1) + "\t" + N(areaReally) + "\tmodB.Go\t" + goLine + "\r\n" +
      B3 + "Size\tPublic Property Get\r\n" +
      B3 + "Size\tPublic Property Let\r\n" +
      "\tReally\t" + N(ptDecl) + "\tmodB\tPrivate pt As TPoint\r\n" +
      B3 + "Owner\tPrivate Property Set\r\n";
  EXPECT_EQ(Report(a), expected);
  for (const auto& e : rec.errors) ADD_FAILURE() << e.message;
  // Writing again gives the same bytes.
  EXPECT_EQ(Report(a), expected);
}

// A use at 540 inside a procedure declared at 500 is 41 characters into it.
TEST_F(CallsReport, RelativePositionCountsFromTheDeclaration) {
  const std::string head = "Private mCount As Long\n";
  const std::string pad = "'" + std::string(500 - 1 - (head.size() + 1) - 2 - 1, '-') + "\n";
  clsModul* m = Module("modR", "module",
                       head + pad + "Public Sub Go()\n    Dim q As Long\n    mCount = 1\nEnd Sub\n");
  calldump::Structure(p);
  clsProzedur* go = Proc(m, "modr.go");
  ASSERT_EQ(go->DeclareStart(), 500);
  ASSERT_EQ(Pos(m->ModulTextOrg, "mCount = 1"), 540);
  p->NewCall()->CallCreateVar(m->MyVars()->Find("mcount"), go, calltype::Really, 540);
  EXPECT_EQ(Report(m), "modR\r\n\r\n\r\n\r\nmCount\tPrivate Variable\r\n\tReally\t41\t540\tmodR.Go\t    mCount = 1\r\n"
                       "\r\n\r\n\r\nGo\tPublic Sub\r\n");
}

TEST_F(CallsReport, LogicalLines) {
  const std::string t = "a = 1\r\nb = f(x, _\r\n  y, _\r\n  z)\r\nc = 2";
  struct Case {
    long pos;
    std::string line;
  } cases[] = {
      {1, "a = 1"},
      {6, "a = 1"},                                  // the CR belongs to the line it ends
      {7, "b = f(x, _\r\n  y, _\r\n  z)"},           // the LF to the next one
      {Pos(t, "y"), "b = f(x, _\r\n  y, _\r\n  z)"},  // a continued line: the whole statement
      {Pos(t, "z)"), "b = f(x, _\r\n  y, _\r\n  z)"},
      {Pos(t, "c ="), "c = 2"},                      // no line end: up to the end of the text
      {static_cast<long>(t.size()), "c = 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogicalLineAt(t, c.pos), c.line) << "pos " << c.pos;
  EXPECT_EQ(LogicalLineAt("x _\r\ny", 5), "x _\r\ny");  // continued into a last line without line end
  for (long bad : {0L, -3L, static_cast<long>(t.size()) + 1}) {
    try {
      LogicalLineAt(t, bad);
      ADD_FAILURE() << "no error for pos " << bad;
    } catch (const VbError& e) {
      EXPECT_EQ(e.Number(), vberr::InvalidCall);
    }
  }
}

// A call inside a statement continued over three lines gives one report
// line: each line break becomes 0xAC right after the " _". A statement on a
// last line that no line break ends is taken whole, without an error.
TEST_F(CallsReport, ContinuedStatementAndLastLineWithoutLineEnd) {
  clsModul* m = Module("modC", "module",
                       "Public Sub Add(a, b, c)\nEnd Sub\n"
                       "Public Sub Run()\n    Add 1, _\n        2, _\n        3\nEnd Sub\n");
  // The same procedure is also called from a module whose text lacks its
  // final line end.
  clsModul* other = Module("modD", "module", "Public Sub Last()\nEnd Sub\n");
  calldump::Structure(p);
  clsProzedur* add = Proc(m, "modc.add");
  clsProzedur* run = Proc(m, "modc.run");
  const std::string& t = m->ModulTextOrg;
  const long use = Pos(t, "Add 1");
  p->NewCall()->CallCreateProc(add, run, calltype::Really, use);
  clsProzedur* last = Proc(other, "modd.last");
  other->ModulTextOrg += "Sub Tail()\r\n    Add 4, 5, 6";
  const long tail = Pos(other->ModulTextOrg, "Add 4");
  p->NewCall()->CallCreateProc(add, last, calltype::MayBe, tail);

  const std::string report = Report(m);
  EXPECT_NE(report.find("\tReally\t" + N(use - run->DeclareStart() + 1) + "\t" + N(use) +
                        "\tmodC.Run\t    Add 1, _\xAC        2, _\xAC        3\r\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("\tMay be\t" + N(tail - last->DeclareStart() + 1) + "\t" + N(tail) + "\tmodD.Last\t    Add 4, 5, 6\r\n"),
            std::string::npos)
      << report;
  EXPECT_TRUE(rec.errors.empty());
}

// Thousands of calls on one long line: every call line shows 500 characters
// of the line around its own call, "..." where a part was left out (a line
// break is never cut in two), instead of the whole line each time.
TEST_F(CallsReport, LongLineOfManyCallsShowsAWindowAroundEachCall) {
  std::string body = "    X";
  for (int i = 1; i < 2000; ++i) body += i % 100 == 0 ? ": _\n    X" : ": X";
  clsModul* m = Module("modL", "module", "Public Sub X()\nEnd Sub\nPublic Sub Run()\n" + body + "\nEnd Sub\n");
  calldump::Structure(p);
  clsProzedur* x = Proc(m, "modl.x");
  clsProzedur* run = Proc(m, "modl.run");
  const std::string& t = m->ModulTextOrg;
  const long lineStart = Pos(t, "    X: X");
  const long lineEnd = Pos(t, "\r\nEnd Sub", 2);
  ASSERT_GT(lineEnd - lineStart, 6000);
  std::vector<long> calls;
  for (long at = lineStart; at < lineEnd; ++at)
    if (t[static_cast<std::size_t>(at - 1)] == 'X') calls.push_back(at);
  ASSERT_EQ(calls.size(), 2000u);
  for (long at : calls) p->NewCall()->CallCreateProc(x, run, calltype::Really, at);

  const std::string report = Report(m);
  EXPECT_TRUE(rec.errors.empty());
  EXPECT_LT(report.size(), 2000u * 600u) << "the line is not repeated whole under every call";
  // The source field of each call line, in record order.
  std::vector<std::string> fields;
  for (std::size_t at = report.find("\tReally\t"); at != std::string::npos; at = report.find("\tReally\t", at + 1)) {
    const std::size_t end = report.find("\r\n", at);
    const std::string line = report.substr(at, end - at);
    fields.push_back(line.substr(line.rfind('\t') + 1));
  }
  ASSERT_EQ(fields.size(), calls.size());
  auto shown = [&](long from, long to) {  // 1-based, to exclusive; CR LF as 0xAC
    std::string s = t.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from));
    for (std::size_t k; (k = s.find("\r\n")) != std::string::npos;) s.replace(k, 2, "\xAC");
    return s;
  };
  // The first call: the line's first 500 characters; the last: its last 500.
  EXPECT_EQ(fields.front(), shown(lineStart, lineStart + 500) + "...");
  EXPECT_EQ(fields.back(), "..." + shown(lineEnd - 500, lineEnd));
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const std::string& f = fields[i];
    ASSERT_LE(f.size(), 506u) << i;
    const long at = calls[i];
    // The window holds its own call, with 250 characters before it where
    // the line has them (less one where a cut would split a line break).
    if (at - lineStart > 250 && lineEnd - at > 250) {
      const long from = at - 250 + (t[static_cast<std::size_t>(at - 251)] == '\n' ? 1 : 0);
      long to = at + 250;
      if (t[static_cast<std::size_t>(to - 2)] == '\r') --to;
      ASSERT_EQ(f, "..." + shown(from, to) + "...") << "call " << i;
    }
  }
}

// The report is handed on in blocks as it is written, never whole; the first
// failure to write is reported once and ends the report, which then does
// not replace the file.
TEST_F(CallsReport, WrittenInBlocksAndStoppedAtTheFirstFailure) {
  std::string decl;
  for (int i = 0; i < 6000; ++i) decl += "Public Variable" + std::to_string(i) + " As Long\n";
  clsModul* m = Module("modBig", "module", decl);
  calldump::Structure(p);
  const std::string path = m->FullPath + " Calls.txt";
  {
    MemoryReports mem;
    m->AnalyseErgebnisCalls();
    ASSERT_EQ(mem.files.count(path), 1u);
    const std::size_t size = mem.files[path].size();
    ASSERT_GT(size, 200000u);
    EXPECT_GT(mem.writes.size(), 2u);
    for (std::size_t w : mem.writes) EXPECT_LT(w, 70000u);
    EXPECT_TRUE(rec.errors.empty());

    mem.files[path] = "older\r\n";
    mem.writes.clear();
    mem.written = 0;
    mem.failAfter = 100000;
    m->AnalyseErgebnisCalls();
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(rec.errors[0].trace, "clsModul: AnalyseErgebnisCalls");
    EXPECT_EQ(rec.errors[0].number, 75);
    EXPECT_NE(rec.errors[0].description.find("No space left on device"), std::string::npos);
    EXPECT_LE(mem.written, 100000);
    EXPECT_EQ(mem.files[path], "older\r\n");
  }
  EXPECT_FALSE(fs::exists(path)) << "nothing went to disk";
}

// A record whose position lies outside its caller's text is reported; its
// line is written with an empty source field and the report goes on.
TEST_F(CallsReport, UnreadableSourceLineLeavesAnEmptyField) {
  clsModul* m = Module("modE", "module", "Public Sub A()\nEnd Sub\nPublic Sub B()\n    A\nEnd Sub\n");
  calldump::Structure(p);
  clsProzedur* a = Proc(m, "mode.a");
  clsProzedur* b = Proc(m, "mode.b");
  p->NewCall()->CallCreateProc(a, b, calltype::Really, 9999);
  p->NewCall()->CallCreateProc(a, b, calltype::Really, Pos(m->ModulTextOrg, "    A", 1, 4));
  const std::string report = Report(m);
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0].trace, "clsModul: AnalyseErgebnisCalls");
  EXPECT_NE(report.find("\tReally\t" + N(9999 - b->DeclareStart() + 1) + "\t9999\tmodE.B\t\r\n\tReally\t"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("\tmodE.B\t    A\r\n"), std::string::npos) << report;
}

// A record with neither a calling procedure nor a calling module is written
// in the declarations-section form with empty caller and source fields.
TEST_F(CallsReport, RecordWithoutCaller) {
  clsModul* m = Module("modF", "module", "Public Counter As Long\n");
  calldump::Structure(p);
  p->NewCall()->CallCreateVar(m->MyVars()->Find("counter"), nullptr, calltype::Really, 8);
  EXPECT_EQ(Report(m), "modF\r\n\r\n\r\n\r\nCounter\tPublic Variable\r\n\tReally\t8\t\t\r\n");
  EXPECT_TRUE(rec.errors.empty());
}

TEST_F(CallsReport, EmptyModuleAndUncreatableFile) {
  clsModul* m = Module("modEmpty", "module", "Option Explicit\n");
  calldump::Structure(p);
  EXPECT_EQ(Report(m), "modEmpty\r\n");
  // Run twice: the file is replaced, not appended to.
  EXPECT_EQ(Report(m), "modEmpty\r\n");

  clsModul* lost = Module("modLost", "module", "Public A As Long\nPublic B As Long\n");
  calldump::Structure(p);
  lost->FullPath = (dir / "missing" / "modLost.bas").string();
  lost->AnalyseErgebnisCalls();
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0].trace, "clsModul: AnalyseErgebnisCalls");
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(CallsReport, CommandWritesEveryModuleOnceAndNothingWithoutProject) {
  clsModul* m = Module("modOnce", "module", "Public A As Long\n");
  clsModul* f = Module("frmOnce", "form", "Public B As Long\n");
  // A module filed under two kinds is written once: its file cannot be
  // created, and that is reported once.
  p->Klassenmodule()->Add(m->CodePath(), m);
  m->FullPath = (dir / "missing" / "modOnce.bas").string();
  AnalyseErgebnisCalls();
  ASSERT_EQ(rec.errors.size(), 1u);
  EXPECT_EQ(rec.errors[0].trace, "clsModul: AnalyseErgebnisCalls");
  EXPECT_EQ(ReadBytes(f->FullPath + " Calls.txt"), "frmOnce\r\n\r\n\r\n\r\nB\tPublic Variable\r\n");

  const std::string path = f->FullPath;
  fs::remove(path + " Calls.txt");
  CloseProject();
  AnalyseErgebnisCalls();
  EXPECT_FALSE(fs::exists(path + " Calls.txt"));
  EXPECT_EQ(rec.errors.size(), 1u);
  p = NewProject();
}

// ----------------------------------------------------- the fixture project

const char* const kModuleFiles[] = {"modMain.bas", "modData.bas", "frmMain.frm"};
const std::string kGolden = std::string(ZV_FIXTURES) + "/reports/basic/golden/";

// The fixture project copied into the test's folder and loaded.
clsProjekt* LoadCopy(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(fs::path(ZV_FIXTURES "/reports/basic")))
    if (e.is_regular_file()) fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
  return calldump::LoadProject((dir / "Reports.vbp").string());
}

// The golden text without its call lines (the lines that start with a TAB).
std::string WithoutCallLines(const std::string& text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    end = end == std::string::npos ? text.size() : end + 2;
    if (text[at] != '\t') out += text.substr(at, end - at);
    at = end;
  }
  return out;
}

TEST_F(CallsReport, FixtureProjectMatchesGoldenFiles) {
  CloseProject();
  p = LoadCopy(dir);
  ASSERT_EQ(p->Modules()->Count(), 2);
  ASSERT_EQ(p->Formulare()->Count(), 1);

  // Before any analysis: headers and member lines only.
  AnalyseErgebnisCalls();
  for (const char* f : kModuleFiles) {
    const std::string report = std::string(f) + " Calls.txt";
    const std::string golden = ReadBytes(kGolden + report);
    ASSERT_FALSE(golden.empty()) << report;
    EXPECT_EQ(ReadBytes(dir / report), WithoutCallLines(golden)) << report;
  }

  p->Remove_All_Calls();
  p->Who_Calls_Who();
  for (int run = 1; run <= 2; ++run) {
    AnalyseErgebnisCalls();
    for (const char* f : kModuleFiles) {
      const std::string report = std::string(f) + " Calls.txt";
      EXPECT_EQ(ReadBytes(dir / report), ReadBytes(kGolden + report)) << report << ", run " << run;
    }
  }
  for (const auto& e : rec.errors) ADD_FAILURE() << e.message;
}

}  // namespace
