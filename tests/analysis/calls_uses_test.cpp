// Uses that real code makes and that the analysis must not lose: one
// fixture project (two standard modules, an MDI form, a class module entry
// that the loader leaves out) holds every case; a table names each use
// with its kind and target, and the dead-objects report of the project is
// compared with a golden file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/reports.h"
#include "model/clsProjekt.h"
#include "model/namespaces.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "support/analysed_copy.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace {

const std::string kUses = std::string(ZV_FIXTURES) + "/calls/uses/";

class CallsUses : public AnalysedCopy {
 protected:
  CallsUses() : AnalysedCopy(kUses, "Uses.vbp") {}
};

// Each use in the form of the record dump: kind, caller, line:column and
// the word written there, target.
struct Use {
  const char* item;  // what the case shows
  const char* record;
};

// Every record of the project, in the dump's order.
const std::vector<Use> kRecords = {
    {"form", "Really FormA.Flag [Get] 29:12 m_Flag -> FormA.m_Flag"},
    {"form", "Really FormA.Reset 33:5 m_Flag -> FormA.m_Flag"},
    {"form", "Really FormA.MDIForm_Load 37:9 m_Tick -> FormA.m_Tick"},
    {"form", "Really FormA.MDIForm_Unload 41:9 m_Tick -> FormA.m_Tick"},
    {"form", "Really FormA.picBar_Click 45:5 Reset -> FormA.Reset"},
    {"form", "Really FormA.m_Tick_Fired 49:5 m_Flag -> FormA.m_Flag"},
    {"string length in a declaration", "Really [ModA] 3:29 NAME_LEN -> ModB.NAME_LEN"},
    {"array bound in a declaration", "Really [ModA] 4:22 BUF_MAX -> ModB.BUF_MAX"},
    {"type of a local", "Use ModA.Main 7:36 Shade -> ModB.Shade [Enum]"},
    {"call without brackets", "Really ModA.Main 8:5 Show1 -> ModB.Show1"},
    {"its argument, a constant", "Really ModA.Main 8:11 LIMIT -> ModB.LIMIT"},
    {"call without brackets", "Really ModA.Main 9:5 Show2 -> ModB.Show2"},
    {"first argument, a variable in an expression", "Really ModA.Main 9:11 gCount -> ModB.gCount"},
    {"call without brackets", "Really ModA.Main 10:5 Show2 -> ModB.Show2"},
    {"second argument", "Really ModA.Main 10:14 gCount -> ModB.gCount"},
    {"call without brackets", "Really ModA.Main 11:5 Show1 -> ModB.Show1"},
    {"argument, an enum member", "Really ModA.Main 11:11 shDark -> ModB.Shade.shDark"},
    {"call without brackets", "Really ModA.Main 12:5 Show1 -> ModB.Show1"},
    {"argument on a continuation line", "Really ModA.Main 13:9 LIMIT -> ModB.LIMIT"},
    {"call without brackets", "Really ModA.Main 14:5 Show1 -> ModB.Show1"},
    {"argument after Not: the form", "Really ModA.Main 14:15 FormA -> FormA"},
    {"argument after Not: its property, read", "Really ModA.Main 14:21 Flag -> FormA.Flag [Get]"},
    {"declared [slLast], used slLast", "Really ModA.Main 15:9 slLast -> ModB.Slot.slLast"},
    {"declared slMid, used [slMid]", "Really ModA.Main 16:9 slMid -> ModB.Slot.slMid"},
    {"function called in an expression", "Really ModA.Main 17:9 Register -> ModB.Register"},
    {"AddressOf inside brackets", "Really ModA.Main 17:28 CbSub -> ModB.CbSub"},
    {"function called without brackets", "Really ModA.Main 18:5 Register -> ModB.Register"},
    {"AddressOf without brackets", "Really ModA.Main 18:24 CbSub2 -> ModB.CbSub2"},
    {"call after Else", "Really ModA.Main 19:30 Show1 -> ModB.Show1"},
    {"qualified call after Else: the module", "Really ModA.Main 20:30 ModB -> ModB"},
    {"qualified call after Else: the Sub", "Really ModA.Main 20:35 Helper -> ModB.Helper"},
    {"enum qualifying its member: the enum", "Use ModA.Main 21:9 Shade -> ModB.Shade [Enum]"},
    {"enum qualifying its member: the member", "Really ModA.Main 21:15 shDark -> ModB.Shade.shDark"},
    {"public Property Get of another module by its bare name", "Really ModA.Main 22:9 Level -> ModB.Level [Get]"},
    {"function", "Really ModA.Main 23:9 Fact -> ModB.Fact"},
    {"function that ReDims its own name", "Really ModA.Main 24:9 Names -> ModB.Names"},
    {"call", "Really ModA.Main 25:5 Configure -> ModA.Configure"},
    {"variable", "Really ModA.Main 26:5 m_Title -> ModA.m_Title"},
    {"variable", "Really ModA.Main 27:5 m_Items -> ModA.m_Items"},
    {"Optional default, a constant", "Really ModA.Configure 30:49 LIMIT -> ModB.LIMIT"},
    {"type of an argument", "Use ModA.Configure 30:70 Shade -> ModB.Shade [Enum]"},
    {"Optional default, an enum member", "Really ModA.Configure 30:78 shDark -> ModB.Shade.shDark"},
    {"value of a typed local Const", "Really ModA.Configure 31:23 LIMIT -> ModB.LIMIT"},
    // The statement after Else behind a New, t.Reset, calls a member of
    // clsTicker (t As clsTicker, a class module the loader leaves out): no
    // may-be call of FormA.Reset.
    {"array bound of a Type member", "Really [ModB] 23:16 BUF_MAX -> ModB.BUF_MAX"},
    {"string length of a Type member", "Really [ModB] 24:23 NAME_LEN -> ModB.NAME_LEN"},
    {"array bound of a module variable", "Really [ModB] 27:20 BUF_MAX -> ModB.BUF_MAX"},
    {"variable", "Really ModB.Helper 36:5 m_Buf -> ModB.m_Buf"},
    {"variable", "Really ModB.Level [Get] 40:13 gCount -> ModB.gCount"},
};

// No use is lost and none is made up: the records are exactly the table's.
// Loading raises no error (the ReDim of a Function's own name included).
TEST_F(CallsUses, EveryUseIsRecordedWithItsTargetAndKind) {
  EXPECT_EQ(loadErrors, 0u);
  const std::vector<std::string> lines = calldump::Lines(*p);
  for (const Use& u : kRecords)
    EXPECT_NE(std::find(lines.begin(), lines.end(), u.record), lines.end()) << u.item << ": " << u.record;
  for (const std::string& l : lines)
    EXPECT_TRUE(std::any_of(kRecords.begin(), kRecords.end(), [&](const Use& u) { return l == u.record; }))
        << "not expected: " << l;
  EXPECT_TRUE(calldump::HalfLinked(*p).empty());
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

// What must not be there: a #Const is no object; a Function's own name in
// its body is its return variable (its self-call and its ReDim make no
// record, and no local of that name); the MDI form's own block is no
// control; its MDIForm_, WithEvents and Implements procedures handle
// events.
TEST_F(CallsUses, DeclarationsAndHandlers) {
  clsModul* a = p->Modules()->Find("moda");
  clsModul* b = p->Modules()->Find("modb");
  clsModul* f = p->Formulare()->Find("forma");
  ASSERT_TRUE(a && b && f);
  EXPECT_EQ(b->MyVars()->Find("debug_on"), nullptr);
  EXPECT_EQ(gNameSpace.Entry("debug_on"), nullptr);
  clsProzedur* names = b->MyProcs()->Find("modb.names");
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->MyVars()->Count(), 1);
  EXPECT_EQ(names->MyVars()->Find("names")->Zugriff(), "argument");
  EXPECT_EQ(names->CallsAll()->Count(), 0);
  EXPECT_EQ(b->MyProcs()->Find("modb.fact")->CallsAll()->Count(), 0);
  EXPECT_TRUE(f->IsMDIForm);
  EXPECT_EQ(f->MyControls()->Count(), 1);
  EXPECT_TRUE(f->MyVars()->Find("m_tick")->IsWithEvents());
  for (const char* h : {"forma.mdiform_load", "forma.mdiform_unload", "forma.picbar_click", "forma.m_tick_fired",
                        "forma.isubclass_windowmsg"})
    EXPECT_TRUE(f->MyProcs()->Find(h)->IsEvent()) << h;
  EXPECT_FALSE(f->MyProcs()->Find("forma.reset")->IsEvent());
  EXPECT_EQ(p->Startup, "Sub Main");
}

// The dead-objects report of the project: enumeration members once, under
// their enumeration; handlers of the MDI form, of the WithEvents variable
// and of the interface, and the startup Sub Main, are not dead; FROM_CLASS
// is used only by the class module, which is not loaded, so it is listed.
TEST_F(CallsUses, DeadObjectsReport) {
  AnalyseErgebnisDeaths();
  std::string text = ReadBytes((dir / "Uses.vbp Deaths.txt").string());
  const std::string folder = dir.string() + "/";
  for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at + 5))
    text.replace(at, folder.size(), "{DIR}");
  EXPECT_TRUE(calldump::MatchesGolden(text, kUses + "golden/Uses.vbp Deaths.txt")) << text;
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

// The ReDim of a Function's own name changes nothing of what is recorded.
TEST(CallsUsesRedim, SameRecordsWithAndWithoutTheRedim) {
  RecordingOutside out;
  auto records = [](const std::string& body) {
    clsProjekt* p = NewProject();
    calldump::AddModule(p, "modC", "module", "Public Const N = 2\n");
    calldump::AddModule(p, "modR", "module",
                        "Public Function Names() As String()\n" + body + "    Names(0) = N\nEnd Function\n");
    calldump::Structure(p);
    p->Remove_All_Calls();
    p->Who_Calls_Who();
    std::vector<std::string> lines = calldump::Lines(*p);
    CloseProject();
    return lines;
  };
  const auto without = records("");
  const auto with = records("    ReDim Names(N) As String\n    ReDim Preserve Names(N + 1)\n");
  ASSERT_EQ(without.size(), 1u);
  EXPECT_EQ(without[0], "Really modR.Names 2:16 N -> modC.N");
  // The same record, two lines further down; and the bounds are read.
  EXPECT_EQ(with, (std::vector<std::string>{"Really modR.Names 2:17 N -> modC.N", "Really modR.Names 3:26 N -> modC.N",
                                            "Really modR.Names 4:16 N -> modC.N"}));
  EXPECT_TRUE(out.errors.empty()) << out.errors.front().message;
}

}  // namespace
