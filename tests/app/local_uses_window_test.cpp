// Arguments used only before ";" or after a tab, opened, analysed and
// browsed in the real main window, offscreen: selecting the procedure shows
// them alive (not struck out, their tree nodes not dead), and selecting one
// of them marks its use.
#include <QTextCursor>

#include "app/browse_fixture.h"
#include "model/clsVariable.h"
#include "views/trees/images.h"

namespace {

class LocalUsesWindow : public Browse {
 protected:
  const char* ProjectFile() const override { return "calls/locals/P.vbp"; }
  // Whether the character at a source position of the view on screen is
  // struck out.
  bool StruckAt(long sourcePos) const {
    QTextCursor c(w->rtbCode->document());
    c.setPosition(static_cast<int>(CodeViewMap().DocPos(sourcePos)) + 1);
    return c.charFormat().fontStrikeOut();
  }
};

TEST_F(LocalUsesWindow, UsedBeforeASemicolonAndAfterATab) {
  Activate_BaumProjekt_Node("b.missed");
  ASSERT_EQ(Current(), "b.missed");
  EXPECT_FALSE(StruckAt(Pos("b", "Txt As")));
  EXPECT_FALSE(StruckAt(Pos("b", "[a b] As")));
  for (const char* key : {"b.missed.txt", "b.missed.a b"}) {
    TreeNode* node = gTrees.BaumProjekt.Node(key);
    ASSERT_NE(node, nullptr) << key;
    EXPECT_EQ(node->Image(), ImageNumber("argument")) << key;
  }
  Activate_BaumProjekt_Node("b.missed.txt");
  EXPECT_TRUE(MarkedAt(Pos("b", "Txt;"))) << "the use before the semicolon is marked";
  Activate_BaumProjekt_Node("b.missed.a b");
  EXPECT_TRUE(MarkedAt(Pos("b", "\t[a b] = 1") + 1)) << "the use after the tab is marked";

  // The procedure whose unused argument and local stay struck out.
  Activate_BaumProjekt_Node("b.shown");
  EXPECT_TRUE(StruckAt(Pos("b", "unusedArg")));
  EXPECT_TRUE(StruckAt(Pos("b", "unusedLocal")));
  EXPECT_FALSE(StruckAt(Pos("b", "[p q] As")));
  EXPECT_EQ(gTrees.BaumProjekt.Node("b.shown.unusedarg")->Image(), ImageNumber("VariableDeath"));
  EXPECT_TRUE(out.errors.empty()) << out.errors.front().message;
}

}  // namespace
