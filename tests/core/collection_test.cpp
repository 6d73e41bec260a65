/*
 * Checks the keyed collection of pointers. Keys ignore case and must be unique: a second Add of
 * the same key throws VbError 457. Item looks up by key and ItemNr by 1-based position in
 * insertion order. Values returns a snapshot that later Remove and Clear calls leave untouched,
 * and gInstancesCollection counts live collections.
 */
#include "core/collection.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace {

struct Obj {
  int id;
};

TEST(Collection, KeysIgnoreCaseAndStayUnique) {
  Obj a{1}, b{2};
  clsCollection<Obj> c;
  EXPECT_FALSE(c.Contains("a"));
  c.Add("a", &a);
  EXPECT_THROW(c.Add("A", &b), VbError);
  EXPECT_EQ(c.Count(), 1);
  EXPECT_EQ(c.Item("A"), &a);
  EXPECT_TRUE(c.Contains("A"));
  // Adding the same key again to read the number on the thrown error; the failed Add left the
  // count at 1.
  try {
    c.Add("A", &b);
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), 457);
  }
  // Accented capitals fold too (Windows-1252).
  c.Add("\xC4rger", &b);
  EXPECT_EQ(c.Item("\xE4rger"), &b);
}

TEST(Collection, DigitKeysAreKeysNotPositions) {
  Obj a{1}, b{2};
  clsCollection<Obj> c;
  // Digit keys stay text. Item("2") finds key "2", and ItemNr(2) is b only because b was added
  // second; Item("1") throws because no key "1" exists, even though a position 1 does.
  c.Add("7", &a);
  c.Add("2", &b);
  EXPECT_EQ(c.Item("2"), &b);
  EXPECT_EQ(c.ItemNr(2), &b);
  EXPECT_THROW(c.Item("1"), VbError);
}

TEST(Collection, OrderAfterRemoval) {
  Obj x{1}, y{2}, z{3};
  clsCollection<Obj> c;
  c.Add("x", &x);
  c.Add("y", &y);
  c.Add("z", &z);
  c.Remove("Y");
  // Removing by "Y" finds "y" because keys ignore case, and z moves up from position 3 to 2;
  // positions 0 and 3 are then out of range.
  EXPECT_EQ(c.ItemNr(2), &z);
  EXPECT_EQ(c.Values(), (std::vector<Obj*>{&x, &z}));
  EXPECT_THROW(c.ItemNr(3), VbError);
  EXPECT_THROW(c.ItemNr(0), VbError);
  EXPECT_THROW(c.Remove("y"), VbError);
  c.Add("y", &y);  // a removed key can come back, at the end
  EXPECT_EQ(c.Values(), (std::vector<Obj*>{&x, &z, &y}));
}

TEST(Collection, SnapshotWalkWhileMembersRemoveThemselves) {
  std::vector<Obj> objs(100);
  clsCollection<Obj> c;
  for (int i = 0; i < 100; ++i) {
    objs[i].id = i;
    c.Add("k" + std::to_string(i), &objs[i]);
  }
  int seen = 0;
  // The loop walks the vector Values returned, so each Remove inside it changes only the
  // collection: all 100 entries are visited and the next key is still present.
  for (Obj* o : c.Values()) {
    ++seen;
    c.Remove("k" + std::to_string(o->id));
    if (o->id + 1 < 100) {
      EXPECT_TRUE(c.Contains("k" + std::to_string(o->id + 1)));
    }
  }
  EXPECT_EQ(seen, 100);
  EXPECT_EQ(c.Count(), 0);
}

TEST(Collection, ClearKeepsAWalkersSnapshotAndCountsInstances) {
  // Clear empties the collection but leaves the instance count alone; only leaving the block,
  // which destroys c, brings it back to before.
  long before = gInstancesCollection;
  {
    Obj a{1};
    clsCollection<Obj> c;
    EXPECT_EQ(gInstancesCollection, before + 1);
    c.Add("a", &a);
    auto snapshot = c.Values();
    c.Clear();
    EXPECT_EQ(snapshot.size(), 1u);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(gInstancesCollection, before + 1);
  }
  EXPECT_EQ(gInstancesCollection, before);
}

TEST(Collection, ManyRemovalsKeepPositionsRight) {
  std::vector<Obj> objs(1000);
  clsCollection<Obj> c;
  for (int i = 0; i < 1000; ++i) {
    objs[i].id = i;
    c.Add(std::to_string(i), &objs[i]);
  }
  for (int i = 0; i < 1000; i += 2) c.Remove(std::to_string(i));
  ASSERT_EQ(c.Count(), 500);
  // With the even keys gone, position n holds id 2n-1: n = 1 gives 1, n = 500 gives 999.
  for (long n = 1; n <= 500; ++n) EXPECT_EQ(c.ItemNr(n)->id, static_cast<int>(2 * n - 1));
  EXPECT_EQ(c.Item("999")->id, 999);
}

}  // namespace
