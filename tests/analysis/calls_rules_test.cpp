// How VB6 names things, where real code relies on it: one fixture project
// (two forms, six standard modules) holds a case of each rule. A table names
// each use that a rule decides by its caller, position and word, with the
// record it gives (or none); the records that no rule below touches are
// listed apart, so that together they are every record of the project.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "model/clsProjekt.h"
#include "model/clsProzedur.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "support/analysed_copy.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace {

const std::string kRules = std::string(ZV_FIXTURES) + "/calls/rules/";

class CallsRules : public AnalysedCopy {
 protected:
  CallsRules() : AnalysedCopy(kRules, "Rules.vbp") {}
};

// A use: the caller, line:column and word written there (as in the record
// dump), and the one record made there, in the dump's form; "" for none.
struct Use {
  const char* rule;
  const char* at;
  const char* record;
};

const std::vector<Use> kUses = {
    // A form's Public variable is reached from another module only through
    // the form (FrmTotal.Total); a bare name there is a standard module's
    // public variable.
    {"bare name: the standard module's variable", "ModUse.Totals 5:5 Total",
     "Really ModUse.Totals 5:5 Total -> ModShared.Total"},
    {"bare name: the standard module's variable", "ModUse.Totals 5:13 Total",
     "Really ModUse.Totals 5:13 Total -> ModShared.Total"},

    // The name after ReDim, Load, Unload, Next and Input # is an operand,
    // never a call: a use of the variable (or of the form it names).
    {"ReDim", "ModUse.Statements 10:11 gList", "Really ModUse.Statements 10:11 gList -> ModShared.gList"},
    {"ReDim Preserve", "ModUse.Statements 11:20 gList", "Really ModUse.Statements 11:20 gList -> ModShared.gList"},
    {"Load", "ModUse.Statements 12:10 gFrm", "Really ModUse.Statements 12:10 gFrm -> ModShared.gFrm"},
    {"Unload", "ModUse.Statements 13:12 gFrm", "Really ModUse.Statements 13:12 gFrm -> ModShared.gFrm"},
    {"Next", "ModUse.Statements 15:10 gI", "Really ModUse.Statements 15:10 gI -> ModShared.gI"},
    {"Input #: the file number", "ModUse.Statements 16:12 gI", "Really ModUse.Statements 16:12 gI -> ModShared.gI"},
    {"Unload: a form", "ModUse.Statements 17:12 FrmTotal", "Really ModUse.Statements 17:12 FrmTotal -> FrmTotal"},

    // A module-level Const without Public or Global is private to its
    // module (as Dim is): another module's vbKeyUp is VB's own constant.
    {"Const without access word", "ModUse.Keys 22:9 vbKeyUp", ""},

    // A bracketed name runs to its closing bracket, blanks included.
    {"bracketed enumeration member", "ModUse.Looks 29:9 Look", "Really ModUse.Looks 29:9 Look -> ModShared.Look.Look Raised"},
    {"bracketed member after its enumeration", "ModUse.Looks 30:14 Look",
     "Really ModUse.Looks 30:14 Look -> ModShared.Look.Look Flat"},

    // A form's procedure section starts at its first procedure, also one
    // written without Public or Private right after the Attribute lines.
    {"form's first procedure, without access word", "FrmRefill.Refill 15:5 gCount",
     "Really FrmRefill.Refill 15:5 gCount -> ModShared.gCount"},
    {"form's first procedure, without access word", "FrmRefill.Refill 15:14 gCount",
     "Really FrmRefill.Refill 15:14 gCount -> ModShared.gCount"},
    {"form's first procedure, called", "FrmRefill.Form_Load 19:5 Refill",
     "Really FrmRefill.Form_Load 19:5 Refill -> FrmRefill.Refill"},

    // A tab is a blank; an operator or a separator ends the name before it,
    // and the name after it starts afresh: * / \ ^ + < > <= >= <> , ;
    // (- and = did so already).
    {"statement indented with a tab", "ModUse.Layout 35:2 gText", "Really ModUse.Layout 35:2 gText -> ModShared.gText"},
    {"Print list: ; after the name", "ModUse.Layout 36:17 gText", "Really ModUse.Layout 36:17 gText -> ModShared.gText"},
    {"Print list: ; ends the statement", "ModUse.Layout 37:17 gText",
     "Really ModUse.Layout 37:17 gText -> ModShared.gText"},
    {"a,b", "ModUse.Layout 38:20 gCount", "Really ModUse.Layout 38:20 gCount -> ModShared.gCount"},
    {"declared with a tab before As", "ModUse.Layout 39:5 gTab", "Really ModUse.Layout 39:5 gTab -> ModShared.gTab"},
    {"a*b", "ModUse.Layout 40:12 gCount", "Really ModUse.Layout 40:12 gCount -> ModShared.gCount"},
    {"a/b", "ModUse.Layout 41:12 gCount", "Really ModUse.Layout 41:12 gCount -> ModShared.gCount"},
    {"a\\b", "ModUse.Layout 42:9 gI", "Really ModUse.Layout 42:9 gI -> ModShared.gI"},
    {"a\\b", "ModUse.Layout 42:12 gCount", "Really ModUse.Layout 42:12 gCount -> ModShared.gCount"},
    {"a^b", "ModUse.Layout 43:9 gI", "Really ModUse.Layout 43:9 gI -> ModShared.gI"},
    {"a^b", "ModUse.Layout 43:12 gCount", "Really ModUse.Layout 43:12 gCount -> ModShared.gCount"},
    {"a+b", "ModUse.Layout 44:12 gCount", "Really ModUse.Layout 44:12 gCount -> ModShared.gCount"},
    {"a<b", "ModUse.Layout 45:8 gI", "Really ModUse.Layout 45:8 gI -> ModShared.gI"},
    {"a<b", "ModUse.Layout 45:11 gCount", "Really ModUse.Layout 45:11 gCount -> ModShared.gCount"},
    {"a>b", "ModUse.Layout 46:8 gI", "Really ModUse.Layout 46:8 gI -> ModShared.gI"},
    {"a>b", "ModUse.Layout 46:11 gCount", "Really ModUse.Layout 46:11 gCount -> ModShared.gCount"},
    {"a<=b", "ModUse.Layout 47:8 gI", "Really ModUse.Layout 47:8 gI -> ModShared.gI"},
    {"a>=b", "ModUse.Layout 48:8 gI", "Really ModUse.Layout 48:8 gI -> ModShared.gI"},
    {"a<>b", "ModUse.Layout 49:8 gI", "Really ModUse.Layout 49:8 gI -> ModShared.gI"},
    {"a<>b", "ModUse.Layout 49:12 gCount", "Really ModUse.Layout 49:12 gCount -> ModShared.gCount"},

    // #.Member inside a With block is the With object's member, as
    // Close .Member is.
    {"Open ... As #.FileNum", "ModUse.Files 55:34 FileNum",
     "Really ModUse.Files 55:34 FileNum -> ModShared.FileRec.FileNum"},
    {"Get #.FileNum", "ModUse.Files 56:15 FileNum", "Really ModUse.Files 56:15 FileNum -> ModShared.FileRec.FileNum"},
    {"Put #.FileNum", "ModUse.Files 57:15 FileNum", "Really ModUse.Files 57:15 FileNum -> ModShared.FileRec.FileNum"},

    // Only Attribute VB_... (or Attribute Name.VB_...) is a directive: a
    // Type member named Attribute is a member.
    {"Type member named Attribute", "ModUse.Tags 64:7 Attribute",
     "Really ModUse.Tags 64:7 Attribute -> ModShared.Tag.Attribute"},

    // A declaration is no use of itself only in its own module: Go in
    // ModGoB stands where Public Sub Go() has its name in ModGoA.
    {"use at the position of a declaration in another module", "ModGoB.T 3:3 Go", "Really ModGoB.T 3:3 Go -> ModGoA.Go"},

    // The words that only the Open statement knows: Output, Append, Binary,
    // Random, Access and Read are names to VB6 (a variable may bear them)
    // and keywords only in an Open statement's mode clause, from For to As;
    // Input, Write, Lock and Shared are reserved words, never names.
    {"Output as a variable", "ModOpen.Files 12:5 Output", "Really ModOpen.Files 12:5 Output -> ModOpen.Output"},
    {"Output as a variable in a Print list", "ModOpen.Files 19:15 Output",
     "Really ModOpen.Files 19:15 Output -> ModOpen.Output"},
    {"For Append", "ModOpen.Files 15:20 Append", ""},
    {"Access Write", "ModOpen.Files 15:27 Access", ""},
    {"For Binary", "ModOpen.Files 16:20 Binary", ""},
    {"Access Read Write", "ModOpen.Files 16:27 Access", ""},
    {"Access Read Write", "ModOpen.Files 16:34 Read", ""},
    {"Lock Read", "ModOpen.Files 16:50 Read", ""},
    {"For Random", "ModOpen.Files 17:20 Random", ""},
    {"Access Read", "ModOpen.Files 18:26 Access", ""},
    {"Access Read", "ModOpen.Files 18:33 Read", ""},

    // After the As of Open and of Name an operand follows, never a type:
    // the file number (written without #) and the new path are read.
    {"Open ... As filenumber without #", "ModEnd.Numbers 13:30 gF", "Really ModEnd.Numbers 13:30 gF -> ModEnd.gF"},
    {"Open without a mode", "ModEnd.Numbers 14:19 gF", "Really ModEnd.Numbers 14:19 gF -> ModEnd.gF"},
    {"Name ... As newpath", "ModEnd.Numbers 16:19 gNew", "Really ModEnd.Numbers 16:19 gNew -> ModEnd.gNew"},

    // End With is one statement: the End statement (which ends the
    // program) on the line before a With closes no block.
    {"With after If ... Then End", "ModEnd.Quit 28:10 Tag", "Really ModEnd.Quit 28:10 Tag -> ModEnd.TBox.Tag"},
    {"With after a lone End", "ModEnd.Quit 32:10 Tag", "Really ModEnd.Quit 32:10 Tag -> ModEnd.TBox.Tag"},
};

// The records that none of the rules above decides.
const std::vector<const char*> kOtherRecords = {
    "Really FrmTotal.Form_Load 18:5 Total -> FrmTotal.Total",
    "Really ModOpen.Files 13:5 Append -> ModOpen.Append",
    "Really ModOpen.Files 13:17 Binary -> ModOpen.Binary",
    "Really ModOpen.Files 13:29 Random -> ModOpen.Random",
    "Really ModOpen.Files 13:41 Access -> ModOpen.Access",
    "Really ModOpen.Files 13:53 Read -> ModOpen.Read",
    "Really ModOpen.Files 14:10 gPath -> ModOpen.gPath",
    "Really ModOpen.Files 15:10 gPath -> ModOpen.gPath",
    "Really ModOpen.Files 16:10 gPath -> ModOpen.gPath",
    "Really ModOpen.Files 17:10 gPath -> ModOpen.gPath",
    "Really ModOpen.Files 17:46 Read -> ModOpen.Read",
    "Really ModOpen.Files 18:10 gPath -> ModOpen.gPath",
    "Really ModOpen.Files 19:23 Append -> ModOpen.Append",
    "Really ModEnd.Numbers 12:5 gF -> ModEnd.gF",
    "Really ModEnd.Numbers 13:10 gPath -> ModEnd.gPath",
    "Really ModEnd.Numbers 14:10 gPath -> ModEnd.gPath",
    "Really ModEnd.Numbers 15:11 gF -> ModEnd.gF",
    "Really ModEnd.Numbers 16:10 gPath -> ModEnd.gPath",
    "Really ModEnd.Quit 23:10 gBox -> ModEnd.gBox",
    "Really ModEnd.Quit 24:10 Tag -> ModEnd.TBox.Tag",
    "Really ModEnd.Quit 24:16 gPath -> ModEnd.gPath",
    "Really ModEnd.Quit 26:8 gPath -> ModEnd.gPath",
    "Really ModEnd.Quit 27:10 gBox -> ModEnd.gBox",
    "Really ModEnd.Quit 28:16 gPath -> ModEnd.gPath",
    "Really ModEnd.Quit 31:10 gBox -> ModEnd.gBox",
    "Really ModEnd.Quit 32:16 gPath -> ModEnd.gPath",
    "Use [ModEnd] 7:17 TBox -> ModEnd.TBox [Type]",
    "Use [ModShared] 23:16 FileRec -> ModShared.FileRec [Type]",
    "Really ModShared.Keys 27:9 vbKeyUp -> ModShared.vbKeyUp",
    "Really ModShared.Keys 27:19 mHidden -> ModShared.mHidden",
    "Really ModUse.Totals 6:5 FrmTotal -> FrmTotal",
    "Really ModUse.Totals 6:14 Total -> FrmTotal.Total",
    "Really ModUse.Statements 11:26 gI -> ModShared.gI",
    "Really ModUse.Statements 14:9 gI -> ModShared.gI",
    "Really ModUse.Statements 16:16 gText -> ModShared.gText",
    "Really ModUse.Keys 24:5 gCount -> ModShared.gCount",
    "Use ModUse.Looks 28:14 Look -> ModShared.Look [Enum]",
    "Use ModUse.Looks 30:9 Look -> ModShared.Look [Enum]",
    "Really ModUse.Layout 38:17 gI -> ModShared.gI",
    "Really ModUse.Layout 40:9 gI -> ModShared.gI",
    "Really ModUse.Layout 41:9 gI -> ModShared.gI",
    "Really ModUse.Layout 44:9 gI -> ModShared.gI",
    "Really ModUse.Layout 47:12 gCount -> ModShared.gCount",
    "Really ModUse.Layout 48:12 gCount -> ModShared.gCount",
    "Really ModUse.Files 54:10 gRec -> ModShared.gRec",
    "Really ModUse.Files 58:16 FileNum -> ModShared.FileRec.FileNum",
    "Use ModUse.Tags 63:14 Tag -> ModShared.Tag [Type]",
    "Really ModUse.Tags 65:7 Kind -> ModShared.Tag.Kind",
};

// The records made at a use: the dump's lines whose caller, position and
// word are the use's.
std::vector<std::string> RecordsAt(const std::vector<std::string>& lines, const std::string& at) {
  std::vector<std::string> found;
  for (const std::string& l : lines) {
    const std::size_t afterKind = l.find(' ') + 1;
    if (l.compare(afterKind, at.size() + 4, at + " -> ") == 0) found.push_back(l);
  }
  return found;
}

TEST_F(CallsRules, EachUseGivesTheRecordOfItsRule) {
  const std::vector<std::string> lines = calldump::Lines(*p);
  for (const Use& u : kUses) {
    const std::vector<std::string> expected = *u.record ? std::vector<std::string>{u.record} : std::vector<std::string>{};
    EXPECT_EQ(RecordsAt(lines, u.at), expected) << u.rule << ": " << u.at;
  }
  EXPECT_TRUE(calldump::HalfLinked(*p).empty());
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

// No use is lost and none is made up: the records are exactly those of
// the two tables.
TEST_F(CallsRules, NoOtherRecords) {
  std::vector<std::string> expected(kOtherRecords.begin(), kOtherRecords.end());
  for (const Use& u : kUses)
    if (*u.record) expected.push_back(u.record);
  std::vector<std::string> lines = calldump::Lines(*p);
  std::sort(lines.begin(), lines.end());
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> made, lost;
  std::set_difference(lines.begin(), lines.end(), expected.begin(), expected.end(), std::back_inserter(made));
  std::set_difference(expected.begin(), expected.end(), lines.begin(), lines.end(), std::back_inserter(lost));
  for (const std::string& l : made) ADD_FAILURE() << "made up: " << l;
  for (const std::string& l : lost) ADD_FAILURE() << "lost: " << l;
}

// What the declarations hold: access by the rules of VB6, names that run
// to their closing bracket and hold no tab, a Type member named Attribute,
// a form's first procedure.
TEST_F(CallsRules, Declarations) {
  clsModul* shared = p->Modules()->Find("modshared");
  clsModul* refill = p->Formulare()->Find("frmrefill");
  ASSERT_TRUE(shared && refill);
  auto access = [&](const char* name) {
    const clsVariable* v = shared->MyVars()->Find(name);
    return v ? v->Zugriff() : std::string("(none)");
  };
  EXPECT_EQ(access("vbkeyup"), "private");  // Const
  EXPECT_EQ(access("mhidden"), "private");  // Dim
  EXPECT_EQ(access("gcount"), "public");    // Global
  EXPECT_EQ(access("gtab"), "public");      // Public gTab<tab>As Long
  auto names = [](const clsCollection<clsVariable>* vars) {
    std::string s;
    for (const clsVariable* v : vars->Values()) s += (s.empty() ? "" : "|") + v->myNameOrg();
    return s;
  };
  clsEnum* look = shared->myEnums()->Find("look");
  clsType* tag = shared->myTypes()->Find("tag");
  ASSERT_TRUE(look && tag);
  EXPECT_EQ(names(look->MyVars()), "Look Flat|Look Raised");
  EXPECT_EQ(names(tag->MyVars()), "Attribute|Kind");
  const clsProzedur* proc = refill->MyProcs()->Find("frmrefill.refill");
  ASSERT_NE(proc, nullptr);
  EXPECT_EQ(proc->Zugriff(), "public");
  EXPECT_EQ(refill->MyProcs()->Count(), 2);
  for (const auto& e : out.errors) ADD_FAILURE() << e.message;
}

}  // namespace
