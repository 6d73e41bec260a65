// Queries and refresh of types and enumerations.
#include "model_builders.h"

using TypeTest = ModelTest;

// A type counts as called when one of its elements is called or, for the Use kind, when it is
// used. Anz_NotCalled_Vars counts the members that have no caller, so 3 elements drop to 2 once
// Left is called.
TEST_F(TypeTest, CalledByAsksTheMembersThenTheUses) {
  clsModul* m = Module("Shapes");
  clsProzedur* user = Proc(m, "Draw");
  clsType* rect = Type(m, "Rect");
  clsVariable* left = Element(rect, "Left");
  Element(rect, "Top");
  Element(rect, "Width");
  EXPECT_EQ(rect->Anz_NotCalled_Vars(), 3);
  EXPECT_FALSE(rect->Is_CalledBy(calltype::Really));

  Use(rect, user);
  EXPECT_FALSE(rect->Is_CalledBy(calltype::Really));
  EXPECT_TRUE(rect->Is_UsedBy(calltype::Use));
  EXPECT_TRUE(rect->Is_CalledBy(calltype::Use));
  EXPECT_FALSE(rect->Is_Uses(calltype::Use));
  // A type makes no calls of any of the kinds tried.
  for (int kind : {1, -1, 2}) EXPECT_FALSE(rect->Is_Calls(kind));

  p->NewCall()->CallCreateVar(left, user, calltype::MayBe, 3);
  EXPECT_TRUE(rect->Is_CalledBy(calltype::MayBe));
  EXPECT_EQ(rect->Anz_NotCalled_Vars(), 2);

  clsEnum* colors = Enum(m, "Colors");
  for (const char* n : {"Red", "Green", "Blue", "Black"}) Member(colors, n);
  EXPECT_EQ(colors->Anz_NotCalled_Vars(), 4);
  EXPECT_FALSE(colors->Is_CalledBy(calltype::Use));
  Use(colors, nullptr, m);
  EXPECT_FALSE(colors->Is_CalledBy(calltype::Really));
  EXPECT_TRUE(colors->Is_CalledBy(calltype::Use));
  // A type without members has nothing uncalled.
  EXPECT_EQ(Type(m, "Empty")->Anz_NotCalled_Vars(), 0);
  EXPECT_TRUE(out.errors.empty());
}

// With only ModA refreshed, CopyExternCalledBy keeps the records whose caller lies outside it: the
// use from ModB's declarations and Far's call of Left, but not Near's use.
TEST_F(TypeTest, RefreshUnlinksUsesAndMemberRecords) {
  clsModul* a = Module("ModA");
  clsModul* b = Module("ModB");
  clsProzedur* near = Proc(a, "Near");
  clsProzedur* far = Proc(b, "Far");
  clsType* rect = Type(a, "Rect");
  clsVariable* left = Element(rect, "Left");
  clsCall* useNear = Use(rect, near);
  clsCall* useFar = Use(rect, nullptr, b);
  clsCall* memberFar = p->NewCall();
  memberFar->CallCreateVar(left, far, calltype::Really, 4);

  ModulCollection refreshed;
  refreshed.Add(a->CodePath(), a);
  CallCollection kept;
  rect->CopyExternCalledBy(refreshed, kept);
  EXPECT_EQ(kept.Values(), (std::vector<clsCall*>{useFar, memberFar}));

  // CleanForRefresh unlinks every record at both ends but keeps the members.
  rect->CleanForRefresh();
  EXPECT_EQ(rect->UsedByAll()->Count(), 0);
  EXPECT_EQ(left->CalledByAll()->Count(), 0);
  EXPECT_FALSE(near->UsesAll()->Contains(useNear->Key()));
  EXPECT_FALSE(b->UsesAll()->Contains(useFar->Key()));
  EXPECT_FALSE(far->CallsAll()->Contains(memberFar->Key()));
  EXPECT_EQ(rect->MyVars()->Count(), 1);
  EXPECT_TRUE(out.errors.empty());
}
