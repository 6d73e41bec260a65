#pragma once
// The keys of the nodes of the project tree and the two dependency trees.
//
// - A code object's node: its CodePath (lower case).
// - A module's node: its MyName (equal to its CodePath).
// - A group node (project tree) and a kind folder (dependency trees): the
//   kind followed by "[]": "form[]", "module[]", "class[]",
//   "usercontrol[]", and in the project tree "component[]",
//   "reference[]". A module named like its kind ("Module") therefore never
//   meets its group's key.
// - A module folder (all three trees): the module's MyName followed by one
//   of the 13 folder suffixes (".Private_Type[]" ... ".Controls[]"); for a
//   module of a library, the library's MyName and "." in front.
// - A library's type and enumeration folders: its CodePath followed by
//   " type []" or " enum []".
//
// What readers of keys may rely on: a key ending in "[]" names a group or
// a folder, never a code object; every folder suffix begins with "." and
// holds no other ".", so a folder key without its last "." part is its
// module's key, and for the project's own modules the part of any key
// before its first "." is the module's key. Keys are lower case except the
// fixed suffixes.
#include <array>
#include <string>
#include <string_view>

class clsModul;

namespace treekeys {

// The 13 module folders, in the order of their suffixes.
enum class Folder {
  Private_Type, Public_Type, Private_Enum, Public_Enum,
  Private_Variable, Public_Variable, Private_Property, Public_Property,
  Private_Function, Public_Function, Private_Sub, Public_Sub, Controls
};
inline constexpr int kFolderCount = 13;

inline constexpr std::array<const char*, kFolderCount> kFolderSuffixes = {
    ".Private_Type[]",     ".Public_Type[]",     ".Private_Enum[]",     ".Public_Enum[]",
    ".Private_Variable[]", ".Public_Variable[]", ".Private_Property[]", ".Public_Property[]",
    ".Private_Function[]", ".Public_Function[]", ".Private_Sub[]",      ".Public_Sub[]",
    ".Controls[]"};

inline const char* Suffix(Folder f) { return kFolderSuffixes[static_cast<int>(f)]; }
// Private folders take the colour "Col Privates", the others "Col Publics".
inline bool IsPrivateFolder(Folder f) {
  return f != Folder::Controls && static_cast<int>(f) % 2 == 0;
}

// The 13 folder keys of one module, in suffix order: MyName & suffix, with
// the library's MyName & "." in front for a module of a library.
std::array<std::string, kFolderCount> FolderKeys(const clsModul& modul);
std::string FolderKey(const clsModul& modul, Folder folder);

// The group node (project tree) or kind folder (dependency trees) of a
// module kind or library kind: kind & "[]".
std::string GroupKey(std::string_view kind);
// The module kinds and library kinds whose group keys these are.
inline constexpr std::array<std::string_view, 6> kGroupKinds = {
    "component", "reference", "form", "module", "class", "usercontrol"};
// True for the key of a group or kind folder ("form[]", ..., "reference[]").
bool IsGroupKey(std::string_view key);
// True for a key naming a group or a folder (it ends in "[]").
bool IsFolderOrGroupKey(std::string_view key);
// The folder of a module folder key (".Private_Sub[]" and the like), and
// whether the key is one.
bool IsModuleFolderKey(std::string_view key, Folder* folder = nullptr);
// A module folder key without its last "." part: its module's key ("" when
// the key holds no ".").
std::string_view ModuleKeyOfFolder(std::string_view folderKey);
// The part of a key before its first ".": the module's key for the
// objects and folders of the project's own modules.
std::string_view ModuleKeyOf(std::string_view key);

// A library's type and enumeration folders.
std::string LibraryTypeFolderKey(std::string_view libraryCodePath);
std::string LibraryEnumFolderKey(std::string_view libraryCodePath);

}  // namespace treekeys
