// The tree-key scheme: folder keys of a module, group keys, and what a
// reader can take from a key.
#include <gtest/gtest.h>

#include "core/clsModul.h"
#include "model/clsTypeLib.h"
#include "views/trees/treekeys.h"

using namespace treekeys;

// Each folder key is the lower-cased module name followed by the folder's suffix, in Folder order,
// so casting a Folder to int indexes its key.
TEST(TreeKeys, FolderKeysOfAModuleInSuffixOrder) {
  clsModul m;
  m.SetModulName("Main");
  const auto keys = FolderKeys(m);
  EXPECT_EQ(keys.front(), "main.Private_Type[]");
  EXPECT_EQ(keys[static_cast<int>(Folder::Public_Sub)], "main.Public_Sub[]");
  EXPECT_EQ(keys.back(), "main.Controls[]");
  EXPECT_EQ(FolderKey(m, Folder::Private_Variable), "main.Private_Variable[]");
  // A class of a library: the library's name in front.
  clsTypeLib lib;
  lib.SetNames("Excel", "Excel");
  // With a library set, the library's lower-cased name and a dot go in front of the module name.
  m.SetMyLibrary(&lib);
  EXPECT_EQ(FolderKey(m, Folder::Private_Type), "excel.main.Private_Type[]");
  // Clearing the pointer means m no longer points at lib, which is destroyed before m.
  m.SetMyLibrary(nullptr);
}

TEST(TreeKeys, PrivateFoldersAreTheEvenOnesButControls) {
  int privates = 0;
  for (int i = 0; i < kFolderCount; ++i) {
    const auto f = static_cast<Folder>(i);
    // A folder counts as private when its suffix begins with the nine characters ".Private_".
    const bool isPrivate = std::string_view(Suffix(f)).substr(0, 9) == ".Private_";
    EXPECT_EQ(IsPrivateFolder(f), isPrivate) << Suffix(f);
    privates += isPrivate;
  }
  EXPECT_EQ(privates, 6);
}

TEST(TreeKeys, GroupKeysNeverMeetAModuleNamedLikeItsKind) {
  EXPECT_EQ(GroupKey("module"), "module[]");
  // A group key is a known kind name followed by "[]".
  for (const char* key : {"form[]", "module[]", "class[]", "usercontrol[]", "component[]", "reference[]"})
    EXPECT_TRUE(IsGroupKey(key)) << key;
  // Bare kind names, folder keys, unknown kinds and the empty string are all rejected.
  for (const char* key : {"module", "form", "main.Public_Sub[]", "x[]", ""})
    EXPECT_FALSE(IsGroupKey(key)) << key;
  EXPECT_TRUE(IsFolderOrGroupKey("main.Controls[]"));
  EXPECT_FALSE(IsFolderOrGroupKey("main.go"));
}

TEST(TreeKeys, ReadersTakeTheModuleFromAKey) {
  Folder f{};
  // On success the parsed folder is written through the pointer.
  EXPECT_TRUE(IsModuleFolderKey("main.Private_Sub[]", &f));
  EXPECT_EQ(f, Folder::Private_Sub);
  EXPECT_FALSE(IsModuleFolderKey("main.go"));
  EXPECT_FALSE(IsModuleFolderKey("module[]"));
  EXPECT_EQ(ModuleKeyOfFolder("excel.main.Public_Sub[]"), "excel.main");
  // The key is cut at the dot; a key with no dot comes back whole.
  EXPECT_EQ(ModuleKeyOf("main.value [get]"), "main");
  EXPECT_EQ(ModuleKeyOf("main"), "main");
  EXPECT_EQ(LibraryTypeFolderKey("excel"), "excel type []");
  EXPECT_EQ(LibraryEnumFolderKey("excel"), "excel enum []");
}
