// Clicks in the code view without a window: the caret rows of the grid,
// and where a right click leads in the module view and the procedure view.
#include <gtest/gtest.h>

#include "browse_fixture.h"
#include "core/clsModul.h"
#include "model/clsType.h"
#include "model/clsVariable.h"
#include "views/code/activation.h"
#include "views/code/code_clicks.h"

namespace {

std::string Rows(const std::vector<std::pair<std::string, std::string>>& rows) {
  std::string s;
  for (const auto& [label, value] : rows) s += label + "=" + value + "; ";
  return s;
}

TEST(CaretRows, PositionsInTheModuleAndInTheProcedureOnScreen) {
  clsModul m;
  m.BeginnVarBereich = 30;
  ViewOnScreen proc;
  proc.Kind = ViewKind::Procedure;
  proc.Start = 120;
  EXPECT_EQ(Rows(TextPosRows(3, 4, 0, &m, proc)),
            "Zeile=3; SelStart=5 (34) (124); SelEnd=5 (34) (124); SelLength=0; ");
  EXPECT_EQ(Rows(TextPosRows(3, 4, 6, &m, proc)),
            "Zeile=3; SelStart=5 (34) (124); SelEnd=11 (40) (130); SelLength=6; ");
  // The module view (also while a Declare statement is current): the
  // module's positions only.
  m.BeginnVarBereich = 57;
  ViewOnScreen mod;
  mod.Kind = ViewKind::Module;
  mod.Start = 57;
  EXPECT_EQ(Rows(TextPosRows(1, 0, 0, &m, mod)), "Zeile=1; SelStart=1 (57); SelEnd=1 (57); SelLength=0; ");
  // No module current, nothing of ours on screen.
  EXPECT_EQ(Rows(TextPosRows(2, 9, 1, nullptr, ViewOnScreen{})), "Zeile=2; SelStart=10; SelEnd=11; SelLength=1; ");
}

class Clicks : public BrowseFixture {
 protected:
  // The source position of the n-th occurrence (from 1) of text in the
  // module's text.
  long Pos(const char* modul, const std::string& text, int n = 1) {
    const std::string& t = static_cast<clsModul*>(Obj(modul))->ModulTextOrg;
    std::size_t at = std::string::npos;
    for (int i = 0; i < n; ++i) at = t.find(text, at == std::string::npos ? 0 : at + 1);
    EXPECT_NE(at, std::string::npos) << text;
    return static_cast<long>(at) + 1;
  }
  static bool All(std::string_view) noexcept { return true; }
  static bool NoLocals(std::string_view key) noexcept {
    return key != "moda.main.total" && key != "moda.main.other";
  }
};

TEST_F(Clicks, ProcedureViewFollowsTheNameTheCaretStandsBefore) {
  auto& main = *static_cast<clsProzedur*>(Obj("moda.main"));
  const long s = main.DeclareStart();
  const long twice = Pos("moda", "Twice(gCount)");
  const struct {
    long offset;
    const char* select;
    bool activate;
  } cases[] = {
      {twice - s, "moda.twice", true},      // before its first character
      {twice - s + 4, "moda.twice", true},  // before its last
      {twice - s + 5, "", false},           // right after it: no hit
      {Pos("moda", "gCount)") - s, "moda.gcount", true},
      {Pos("moda", "Report total") - s, "modb.report", true},
      {Pos("moda", "Total = other") - s, "frmshow.total [let]", true},
      {Pos("moda", "total + 1") - s, "moda.main.total", true},
      {Pos("moda", "Dim total") - s, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    const ClickFollow f = ProzedurSelChanged(main, c.offset, s, &All);
    EXPECT_EQ(f.SelectKey, c.select);
    EXPECT_EQ(f.Activate, c.activate);
    EXPECT_EQ(f.MarkDeclaration, nullptr);
  }
  // A local without a node: its declaration is marked instead.
  const ClickFollow f = ProzedurSelChanged(main, Pos("moda", "total + 1") - s, s, &NoLocals);
  EXPECT_EQ(f.SelectKey, "");
  EXPECT_FALSE(f.Activate);
  EXPECT_EQ(f.MarkDeclaration, Obj("moda.main.total"));
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(Clicks, AMayBeCallLeadsNowhere) {
  auto& report = *static_cast<clsProzedur*>(Obj("modb.report"));
  const long s = report.DeclareStart();
  const ClickFollow f = ProzedurSelChanged(report, Pos("modb", "Total = shown") - s, s, &All);
  EXPECT_EQ(f.SelectKey, "");
  EXPECT_FALSE(f.Activate);
  // Its neighbour, a real use, does lead.
  EXPECT_EQ(ProzedurSelChanged(report, Pos("modb", "shown = Twice") - s, s, &All).SelectKey, "modb.report.shown");
}

TEST_F(Clicks, ModuleViewFollowsNamesAndTracksTheType) {
  auto& a = *static_cast<clsModul*>(Obj("moda"));
  const long s = a.BeginnVarBereich;
  clsType* item = a.Public_Type()->ItemNr(1);
  clsType* box = a.Public_Type()->ItemNr(2);
  // A constant in a declaration, the caret right after the name.
  long limit = Pos("moda", "LIMIT * 2");
  ClickFollow f = ModulSelChanged(a, limit - s + 5, s, nullptr, &All);
  EXPECT_EQ(f.SelectKey, "moda.limit");
  EXPECT_TRUE(f.Activate);
  // A type use in the section.
  f = ModulSelChanged(a, Pos("moda", "TItem\r\nPublic Declare") - s, s, nullptr, &All);
  EXPECT_EQ(f.SelectKey, item->CodePath());
  EXPECT_TRUE(f.Activate);
  // A type use inside a type.
  f = ModulSelChanged(a, Pos("moda", "Item As TItem") - s + 8, s, nullptr, &All);
  EXPECT_EQ(f.SelectKey, item->CodePath());
  EXPECT_TRUE(f.Activate);
  // Inside the block of TBox away from names: TBox becomes the current
  // type, selected without activation; again inside it: nothing changes.
  const long endBox = Pos("moda", "End Type", 2) - s;
  f = ModulSelChanged(a, endBox, s, nullptr, &All);
  EXPECT_EQ(f.CurrentType, box);
  EXPECT_EQ(f.SelectKey, box->CodePath());
  EXPECT_FALSE(f.Activate);
  EXPECT_TRUE(f.PathLine);
  f = ModulSelChanged(a, endBox + 2, s, box, &All);
  EXPECT_EQ(f.CurrentType, box);
  EXPECT_EQ(f.SelectKey, "");
  // Outside every type: no current type.
  f = ModulSelChanged(a, Pos("moda", "Public gCount") - s, s, box, &All);
  EXPECT_EQ(f.CurrentType, nullptr);
  EXPECT_EQ(f.SelectKey, "");
  // Inside a Declare statement away from names: its node, not activated.
  f = ModulSelChanged(a, Pos("moda", "Lib \"kernel32\"") - s, s, nullptr, &All);
  EXPECT_EQ(f.SelectKey, "moda.gettick");
  EXPECT_FALSE(f.Activate);
  EXPECT_TRUE(out.errors.empty());
}

TEST_F(Clicks, ProcedureAndTypeAtAPosition) {
  auto& a = *static_cast<clsModul*>(Obj("moda"));
  EXPECT_EQ(Get_ProcNachPos(a, Pos("moda", "GetTickCount")), Obj("moda.gettick"));
  EXPECT_EQ(Get_ProcNachPos(a, Pos("moda", "Public gCount")), nullptr);
  EXPECT_EQ(GetTypeNachZeichenPos(a, Pos("moda", "Size As Long")), a.Public_Type()->ItemNr(1));
  EXPECT_EQ(GetTypeNachZeichenPos(a, Pos("moda", "Public Enum")), nullptr);
}

// The Let and the Get of Item (tests/fixtures/panes) both have "index":
// one path, one node, under the Let (first in the source). A right click
// on the Get's index follows no node of the Let's: it marks the Get's
// declaration, as for a local without a node.
class PropertyClicks : public BrowseFixture {
 protected:
  const char* ProjectFile() const override { return "panes/Panes.vbp"; }
  void SetUp() override {
    BrowseFixture::SetUp();
    shown = &tree;
  }
  static bool Exists(std::string_view key) noexcept { return shown->Exists(key); }
  static clsCodeObject* NodeOf(std::string_view key) noexcept {
    const TreeNode* n = shown->Find(key);
    return n ? ObjectOfNode(*n) : nullptr;
  }
  ClickFollow ClickOn(const char* procedure, const std::string& text, NodeObject nodeOf) {
    auto& pr = *static_cast<clsProzedur*>(Obj(procedure));
    const std::string& t = pr.Modul()->ModulTextOrg;
    const long at = static_cast<long>(t.find(text, static_cast<std::size_t>(pr.DeclareStart()))) + 1;
    return ProzedurSelChanged(pr, at - pr.DeclareStart(), pr.DeclareStart(), &Exists, nodeOf);
  }
  static inline const KeyTree* shown = nullptr;
};

TEST_F(PropertyClicks, TheNodeOfAnotherProceduresLocalIsNotFollowed) {
  ClickFollow f = ClickOn("module.item [get]", "index\r\n", &NodeOf);
  EXPECT_EQ(f.SelectKey, "");
  EXPECT_FALSE(f.Activate);
  ASSERT_NE(f.MarkDeclaration, nullptr);
  EXPECT_EQ(f.MarkDeclaration->Prozedur(), Obj("module.item [get]"));
  // The Let's own index is its node's.
  f = ClickOn("module.item [let]", "index\r\n", &NodeOf);
  EXPECT_EQ(f.SelectKey, "module.item.index");
  EXPECT_TRUE(f.Activate);
  EXPECT_EQ(f.MarkDeclaration, nullptr);
  // Its other locals are found as ever.
  f = ClickOn("module.item [get]", "found = mName", &NodeOf);
  EXPECT_EQ(f.SelectKey, "module.item.found");
  EXPECT_TRUE(f.Activate);
  // Without a say on whose node it is, the key alone decides.
  EXPECT_EQ(ClickOn("module.item [get]", "index\r\n", nullptr).SelectKey, "module.item.index");
  EXPECT_TRUE(out.errors.empty());
}

}  // namespace
